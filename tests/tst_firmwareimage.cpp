/*
 * Tests the fwimage helpers used for firmware downloads, each against fixed numbers. The helpers
 * cover picking a model from a file path and finding where a model's ROM data starts. They also
 * build bootloader frames with XOR checksums, cut data into padded blocks, build CRC-8 block
 * frames, and sort the bytes that answer a sync. Most tests pair a _data slot that fills a table
 * with a body that reads each row through QFETCH. countingFile gives files in which a wrong offset
 * shows up, padded gives the stream a whole download should carry, and one seeded random run cuts
 * files of many sizes in both dialects.
 */
#include "devices/firmware/firmwareimage.h"
#include "link/frame.h"

#include <QRandomGenerator>
#include <QtTest>

using fwimage::Model;

// Lets Model be a QtTest column type, so addColumn<Model> and QFETCH(Model, ...) compile.
Q_DECLARE_METATYPE(fwimage::Model)

namespace {

// Expected frames are written as hex text and turned into raw bytes here.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(text);
}

// A file whose every byte tells its own offset apart from its neighbours.
QByteArray countingFile(int size)
{
    // The i / 256 term matters: 7 * 256 is 0 mod 256, so without it byte 256 would equal byte 0;
    // with it byte 0 is 0x00 and byte 256 is 0x01.
    QByteArray out(size, '\0');
    for (int i = 0; i < size; ++i)
        out[i] = char((i * 7 + i / 256) & 0xFF);
    return out;
}

// What the blocks of a download carry: the data, a short tail padded with
// zeros, or one all-zero block after data that fills whole blocks.
QByteArray padded(const QByteArray &data, int blockSize)
{
    QByteArray out = data;
    // A size that is a whole number of blocks gets a full zero block: 256 bytes in 128-byte blocks
    // grow to 384. A tail is filled up instead: 200 grow to 256, and 0 grows to one zero block of
    // 128.
    out.append(QByteArray(blockSize - data.size() % blockSize, '\0'));
    return out;
}

} // namespace

// QtTest runs each _data slot and then its same-named test once per row.
class TestFirmwareImage : public QObject
{
    Q_OBJECT
private slots:
    void theFileNameDecidesBeforeItsFolders_data();
    void theFileNameDecidesBeforeItsFolders();
    void romDataStartsWhereTheModelKeepsIt_data();
    void romDataStartsWhereTheModelKeepsIt();
    void romFramesCarryTheirChecksums_data();
    void romFramesCarryTheirChecksums();
    void xorChecksumCountsPastTheEightBitRange_data();
    void xorChecksumCountsPastTheEightBitRange();
    void optionBytesPastTheEndOfAShortFileAreZero();
    void blocksPadTheTailOrAddAZeroBlock_data();
    void blocksPadTheTailOrAddAZeroBlock();
    void blockDialectFramesAreHeaderDataAndCrc();
    void filesWithoutDataAreNotUsable_data();
    void filesWithoutDataAreNotUsable();
    void anyFileIsCutIntoBlocksWithinItsBounds();
    void onlyTheBootloadersOwnByteAnswersTheSync_data();
    void onlyTheBootloadersOwnByteAnswersTheSync();
};

void TestFirmwareImage::theFileNameDecidesBeforeItsFolders_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Model>("model");
    QTest::newRow("file name") << "/fw/QF210_v3.bin" << Model::QF210;
    QTest::newRow("folder in lower case") << "/home/user/qf210/release.cri" << Model::QF210;
    // The folder word QF470 and the file word QF210 both appear, and QF210 wins.
    QTest::newRow("two words: the earlier in the list") << "/fw/QF470/QF210.bin" << Model::QF210;
    QTest::newRow("the file's word over its folder's") << "/fw/qf210dir/ANGLEMETER_fw.bin" << Model::AngleMeter;
    QTest::newRow("QF260") << "C:/fw/Qf260.bin" << Model::QF260;
    QTest::newRow("QF410") << "/fw/qf410-2.1.bin" << Model::QF410;
    QTest::newRow("QF470") << "/fw/QF470.cri" << Model::QF470;
    QTest::newRow("online device") << "/fw/Online_1.2.bin" << Model::Online;
    QTest::newRow("PLM300") << "/fw/plm300.bin" << Model::PLM300;
    QTest::newRow("angle sensor") << "/fw/AngleMeter.bin" << Model::AngleMeter;
    QTest::newRow("no word") << "/fw/sensor.bin" << Model::None;
    // Underscores between the characters break the word, so no model matches.
    QTest::newRow("a word cut in two") << "/fw/QF2_10.bin" << Model::None;
    // An empty path is what a closed file dialog returns.
    QTest::newRow("cancelled dialog") << QString() << Model::None;
}

void TestFirmwareImage::theFileNameDecidesBeforeItsFolders()
{
    QFETCH(QString, path);
    QFETCH(Model, model);
    QCOMPARE(fwimage::modelOfPath(path), model);
}

void TestFirmwareImage::romDataStartsWhereTheModelKeepsIt_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<int>("start"); // file offset of the first byte written, -1: no ROM layout
    QTest::newRow("QF210") << Model::QF210 << 0x4A40;
    QTest::newRow("QF410") << Model::QF410 << 0x5040;
    QTest::newRow("PLM300: right after the header") << Model::PLM300 << 64;
    QTest::newRow("angle sensor: right after the header") << Model::AngleMeter << 64;
    QTest::newRow("QF260 speaks the block dialect") << Model::QF260 << -1;
    QTest::newRow("QF470 speaks the block dialect") << Model::QF470 << -1;
    QTest::newRow("online device speaks the block dialect") << Model::Online << -1;
}

void TestFirmwareImage::romDataStartsWhereTheModelKeepsIt()
{
    QFETCH(Model, model);
    QFETCH(int, start);
    const std::optional<fwimage::RomLayout> layout = fwimage::romLayoutOf(model);
    // Models without a ROM layout are exactly the block-dialect ones, marked -1 in the table.
    QCOMPARE(fwimage::isBlockModel(model), start < 0);
    if (start < 0) {
        QVERIFY(!layout);
        return;
    }
    QVERIFY(layout);
    QCOMPARE(fwimage::romDataStart(*layout), start);
    // With 300 bytes past the start, romData must return exactly those bytes; a file cut at the
    // start has no data.
    const QByteArray file = countingFile(start + 300);
    QCOMPARE(fwimage::romData(file, *layout), file.mid(start));
    // A file that ends before its data has none.
    QVERIFY(fwimage::romData(file.left(start), *layout).isEmpty());
    QVERIFY(fwimage::romData(QByteArray(), *layout).isEmpty());
}

void TestFirmwareImage::romFramesCarryTheirChecksums_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("expected");
    // Each command byte is followed by its complement, so the pair XORs to 0xFF: 0x43 ^ 0xBC =
    // 0xFF, 0x31 ^ 0xCE = 0xFF.
    QTest::newRow("erase") << fwimage::eraseCommand() << hex("43bc");
    QTest::newRow("global erase") << fwimage::globalErase() << hex("ff00");
    QTest::newRow("write") << fwimage::writeCommand() << hex("31ce");
    QTest::newRow("go") << fwimage::goCommand() << hex("21de");
    // The address is sent as four big-endian bytes closed by their XOR: 0x00 ^ 0x00 ^ 0x48 ^ 0x03
    // = 0x4B.
    QTest::newRow("first option byte address") << fwimage::addressFrame(0x4803) << hex("000048034b");
    QTest::newRow("last option byte address") << fwimage::addressFrame(0x4809) << hex("0000480941");
    QTest::newRow("first block address") << fwimage::addressFrame(0x8A00) << hex("00008a008a");
    // 0x8A ^ 0x80 = 0x0A, so one bit changed in the address changes the checksum.
    QTest::newRow("second block address") << fwimage::addressFrame(0x8A80) << hex("00008a800a");
    // As in the block rows below, the first byte is one less than the count of data bytes (0x00
    // for one byte, 0x7F for 128), and the checksum XORs it with the data.
    QTest::newRow("one byte") << fwimage::oneByteWrite(0xC5) << hex("00c5c5");
    QTest::newRow("one zero byte") << fwimage::oneByteWrite(0) << hex("000000");
    QTest::newRow("zero block") << fwimage::romBlockWrite(QByteArray(128, '\0'))
                                << (hex("7f") + QByteArray(128, '\0') + hex("7f"));
    QByteArray block(128, '\0');
    block[0] = char(0x11);
    block[127] = char(0x22);
    // 0x7F ^ 0x11 ^ 0x22 = 0x4C; the zero bytes between them do not change it.
    QTest::newRow("data block") << fwimage::romBlockWrite(block) << (hex("7f") + block + hex("4c"));
    // A block write takes exactly 128 bytes; 127 or 129 give an empty frame.
    QTest::newRow("short block is no frame") << fwimage::romBlockWrite(QByteArray(127, '\1')) << QByteArray();
    QTest::newRow("long block is no frame") << fwimage::romBlockWrite(QByteArray(129, '\1')) << QByteArray();
}

void TestFirmwareImage::romFramesCarryTheirChecksums()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, expected);
    // Comparing spaced hex makes a failing row print readable bytes.
    QCOMPARE(frame.toHex(' '), expected.toHex(' '));
}

void TestFirmwareImage::xorChecksumCountsPastTheEightBitRange_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("len");
    QTest::addColumn<int>("sum");
    // The rows show that len is the last position taken, inclusive and clamped to the end, and
    // that a negative len gives 0: len 0 on 12 34 56 gives 0x12, while len 2 and len 50 on 12 34
    // both give 0x26.
    QTest::newRow("empty") << QByteArray() << 0 << 0;
    QTest::newRow("negative length") << hex("1234") << -1 << 0;
    QTest::newRow("two bytes, length = size") << hex("1234") << 2 << 0x26;
    QTest::newRow("one byte") << hex("5a") << 1 << 0x5a;
    QTest::newRow("length past the end") << hex("1234") << 50 << 0x26;
    QTest::newRow("only the first") << hex("123456") << 0 << 0x12;
    // 256 bytes of 0x01 and then 0x80: the positions 0 to 255 take the 256
    // ones (an even count, 0); a counter of eight bits never got past 255.
    QTest::newRow("position 255 included") << (QByteArray(256, '\1') + hex("80")) << 255 << 0x00;
    QTest::newRow("position 256 included") << (QByteArray(256, '\1') + hex("80")) << 256 << 0x80;
    // Positions 0 to 128 hold 0x7F and 128 bytes of 0x03; the even count of threes cancels,
    // leaving 0x7F.
    QTest::newRow("a whole block frame") << (hex("7f") + QByteArray(128, '\3')) << 129 << 0x7f;
}

void TestFirmwareImage::xorChecksumCountsPastTheEightBitRange()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, len);
    QFETCH(int, sum);
    QCOMPARE(int(fwimage::xorChecksum(bytes, len)), sum);
}

void TestFirmwareImage::optionBytesPastTheEndOfAShortFileAreZero()
{
    // Option byte i is read from file offset 19 + i, so 23 bytes hold all four.
    QByteArray file = countingFile(23);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(fwimage::optionByte(file, i), quint8(file.at(19 + i)));
    // Cut to 21 bytes, only offsets 19 and 20 remain; indices 2 and 3, index 4 and a negative
    // index all read as 0.
    file.truncate(21);
    QCOMPARE(fwimage::optionByte(file, 1), quint8(file.at(20)));
    QCOMPARE(fwimage::optionByte(file, 2), quint8(0));
    QCOMPARE(fwimage::optionByte(file, 3), quint8(0));
    QCOMPARE(fwimage::optionByte(countingFile(19), 0), quint8(0));
    QCOMPARE(fwimage::optionByte(file, 4), quint8(0));
    QCOMPARE(fwimage::optionByte(file, -1), quint8(0));
}

void TestFirmwareImage::blocksPadTheTailOrAddAZeroBlock_data()
{
    QTest::addColumn<int>("dataSize");
    QTest::addColumn<int>("blockSize");
    QTest::addColumn<int>("blocks");
    // Each count is size / blockSize plus one (the padded tail or the zero block): 256 / 128 + 1 =
    // 3, 200 / 128 + 1 = 2, 32768 / 64 + 1 = 513.
    QTest::newRow("two whole ROM blocks, then a zero block") << 256 << 128 << 3;
    QTest::newRow("ROM block and a padded tail of 72") << 200 << 128 << 2;
    QTest::newRow("no ROM data: one zero block") << 0 << 128 << 1;
    QTest::newRow("130 bytes: 64, 64, then 2 padded") << 130 << 64 << 3;
    QTest::newRow("128 bytes: two blocks, then a zero block") << 128 << 64 << 3;
    QTest::newRow("one byte") << 1 << 64 << 1;
    QTest::newRow("32 KiB in 64-byte blocks") << 32768 << 64 << 513;
}

void TestFirmwareImage::blocksPadTheTailOrAddAZeroBlock()
{
    QFETCH(int, dataSize);
    QFETCH(int, blockSize);
    QFETCH(int, blocks);
    const QByteArray data = countingFile(dataSize);
    QCOMPARE(fwimage::blockCount(dataSize, blockSize), blocks);

    QByteArray stream = data;
    QByteArray sent;
    int taken = 0;
    // takeBlock removes its bytes from stream. The loop ends on the block marked last, and
    // QVERIFY2 stops it if no block is ever marked last.
    for (;;) {
        const fwimage::Block block = fwimage::takeBlock(stream, blockSize);
        QCOMPARE(block.bytes.size(), blockSize);
        sent.append(block.bytes);
        ++taken;
        if (block.last)
            break;
        QVERIFY2(taken <= blocks, "no last block");
    }
    QCOMPARE(taken, blocks);
    QVERIFY(stream.isEmpty());
    // The blocks sent, taken together, must be the data followed by exactly the padding that
    // padded predicts.
    QCOMPARE(sent, padded(data, blockSize));
}

void TestFirmwareImage::blockDialectFramesAreHeaderDataAndCrc()
{
    const QByteArray block = countingFile(64);
    // A data frame is 67 bytes: the header a5 70, the 64-byte block, then a CRC-8 over the first
    // 66 bytes.
    const QByteArray f = fwimage::dataBlockFrame(block);
    QCOMPARE(f.size(), 67);
    QCOMPARE(f.left(2), hex("a570"));
    QCOMPARE(f.mid(2, 64), block);
    QCOMPARE(quint8(f.at(66)), frame::calc_crc8(f.left(66)));

    // The end frame has the same shape, with header d2 70 and 64 zero bytes.
    const QByteArray end = fwimage::endFrame();
    QCOMPARE(end.size(), 67);
    QCOMPARE(end.left(2), hex("d270"));
    QCOMPARE(end.mid(2, 64), QByteArray(64, '\0'));
    QCOMPARE(quint8(end.at(66)), frame::calc_crc8(end.left(66)));

    // A block one byte short or one byte long yields no frame.
    QVERIFY(fwimage::dataBlockFrame(block.left(63)).isEmpty());
    QVERIFY(fwimage::dataBlockFrame(block + "x").isEmpty());
}

void TestFirmwareImage::filesWithoutDataAreNotUsable_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("usable");
    // A ROM-model file is usable only with at least one byte past its data start; a block-model
    // file needs a whole 64-byte block.
    QTest::newRow("QF210, empty") << Model::QF210 << 0 << false;
    QTest::newRow("QF210, header only") << Model::QF210 << 64 << false;
    QTest::newRow("QF210, ends where its data starts") << Model::QF210 << 0x4A40 << false;
    QTest::newRow("QF210, one data byte") << Model::QF210 << 0x4A41 << true;
    QTest::newRow("QF410, ends where its data starts") << Model::QF410 << 0x5040 << false;
    QTest::newRow("PLM300, header only") << Model::PLM300 << 64 << false;
    QTest::newRow("PLM300, one data byte") << Model::PLM300 << 65 << true;
    QTest::newRow("QF470, empty") << Model::QF470 << 0 << false;
    QTest::newRow("QF470, less than a block") << Model::QF470 << 63 << false;
    QTest::newRow("QF470, one block") << Model::QF470 << 64 << true;
}

void TestFirmwareImage::filesWithoutDataAreNotUsable()
{
    QFETCH(Model, model);
    QFETCH(int, size);
    QFETCH(bool, usable);
    // value_or gives block models, which have no layout, a default RomLayout; the dialect flag is
    // passed beside it.
    const fwimage::RomLayout layout = fwimage::romLayoutOf(model).value_or(fwimage::RomLayout());
    QCOMPARE(fwimage::isUsableFile(countingFile(size), fwimage::isBlockModel(model), layout), usable);
}

// Files of any size and content, cut in either dialect and with any model's
// layout: every block is whole, the cutting ends, nothing is read outside the
// file (the sanitizers watch).
void TestFirmwareImage::anyFileIsCutIntoBlocksWithinItsBounds()
{
    // The fixed seed makes every run cut the same files.
    QRandomGenerator random(14);
    const Model models[] = {Model::QF210, Model::QF410, Model::PLM300, Model::QF470};
    for (int round = 0; round < 300; ++round) {
        // The first 40 rounds cover every size from 0 to 39; later rounds pick sizes below 0x6000.
        const int size = round < 40 ? round : int(random.bounded(0x6000));
        QByteArray file(size, Qt::Uninitialized);
        for (char &c : file)
            c = char(random.bounded(256));
        const Model model = models[round % 4];
        const fwimage::RomLayout layout = fwimage::romLayoutOf(model).value_or(fwimage::RomLayout());
        const bool blockDialect = fwimage::isBlockModel(model);
        // ROM models cut only the bytes from their data start on; block models cut the whole file.
        QByteArray stream = blockDialect ? file : fwimage::romData(file, layout);
        const int blockSize = blockDialect ? fwimage::kBlockSize : fwimage::kRomBlockSize;
        const int expected = fwimage::blockCount(stream.size(), blockSize);
        int blocks = 0;
        bool last = false;
        // The bound blocks <= expected ends a cut that never marks a block last, and the QCOMPARE
        // below then fails it.
        while (!last && blocks <= expected) {
            const fwimage::Block block = fwimage::takeBlock(stream, blockSize);
            QCOMPARE(block.bytes.size(), blockSize);
            QVERIFY(
                !(blockDialect ? fwimage::dataBlockFrame(block.bytes) : fwimage::romBlockWrite(block.bytes)).isEmpty());
            last = block.last;
            ++blocks;
        }
        QCOMPARE(blocks, expected);
        // The results are dropped; these calls are here so the sanitizers check their reads. The
        // lengths run from size - 150 to size + 149, so they include negative lengths and lengths
        // past the end.
        for (int i = 0; i < 4; ++i)
            fwimage::optionByte(file, i);
        fwimage::xorChecksum(file, size + int(random.bounded(300)) - 150);
    }
}

void TestFirmwareImage::onlyTheBootloadersOwnByteAnswersTheSync_data()
{
    // The bytes that arrived after one sync byte was written, in hex.
    QTest::addColumn<QByteArray>("window");
    QTest::addColumn<int>("said");
    using fwimage::SyncAnswer;
    QTest::newRow("nothing") << QByteArray() << int(SyncAnswer::None);
    QTest::newRow("an acknowledge") << QByteArray("79") << int(SyncAnswer::Acknowledge);
    QTest::newRow("the other acknowledge") << QByteArray("a5") << int(SyncAnswer::Acknowledge);
    QTest::newRow("a refusal") << QByteArray("1f") << int(SyncAnswer::Refusal);
    // A refusal followed by the acknowledge still counts as acknowledged.
    QTest::newRow("a refusal, then the acknowledge") << QByteArray("1f79") << int(SyncAnswer::Acknowledge);
    QTest::newRow("an acknowledge, then a repeat refused")
        << QByteArray("79791f1f") << int(SyncAnswer::AcknowledgedThenRefused);
    // An acknowledge counts only as the whole window: after or before another byte it is noise.
    QTest::newRow("noise ending in an acknowledge") << QByteArray("00a5") << int(SyncAnswer::Noise);
    QTest::newRow("an acknowledge followed by more") << QByteArray("7900") << int(SyncAnswer::Noise);
    QTest::newRow("inside a sensor's answer") << QByteArray("3e01a500") << int(SyncAnswer::Noise);
    QTest::newRow("a refusal behind another byte") << QByteArray("001f") << int(SyncAnswer::Noise);
}

void TestFirmwareImage::onlyTheBootloadersOwnByteAnswersTheSync()
{
    QFETCH(QByteArray, window);
    QFETCH(int, said);
    // The window column holds hex text and is decoded to bytes only here.
    QCOMPARE(int(fwimage::syncAnswer(QByteArray::fromHex(window))), said);
}

// Runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestFirmwareImage)
#include "tst_firmwareimage.moc"
