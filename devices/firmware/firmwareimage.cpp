/*
 * Builds the frames of both bootloader dialects and cuts firmware files into what they carry. ROM
 * commands travel with their complement; ROM address, one-byte and block writes end in an XOR from
 * xorChecksum. Block-dialect frames get a header, a dialect byte and a CRC-8 from frame::withCrc.
 * A path picks a model through a fixed word table, and the model's RomLayout decides where
 * romDataStart cuts the data. takeBlock consumes a stream the caller owns, while blockCount and
 * progressSteps count the same blocks ahead of time.
 */
#include "devices/firmware/firmwareimage.h"

#include "link/frame.h"

#include <algorithm>

namespace fwimage {

namespace {

// One row of the table: a word searched for case insensitively, and the model it names.
struct ModelWord
{
    const char *word;
    Model model;
};

// Tested in this order; the first word found decides, so a name naming two
// models is taken as the earlier one.
constexpr ModelWord kModelWords[] = {
    {"QF210", Model::QF210},   {"QF260", Model::QF260},   {"QF410", Model::QF410},           {"QF470", Model::QF470},
    {"ONLINE", Model::Online}, {"PLM300", Model::PLM300}, {"ANGLEMETER", Model::AngleMeter},
};

constexpr quint8 kEraseCommand = 0x43;
constexpr quint8 kWriteCommand = 0x31;
constexpr quint8 kGoCommand = 0x21;
constexpr quint8 kGlobalErase[2] = {0xFF, 0x00};
constexpr quint8 kBlockHeader = 0xA5;
constexpr quint8 kEndHeader = 0xD2;
constexpr quint8 kBlockDialectByte = 0x70;

// A ROM command travels with its complement, so that a bootloader can tell a
// command from line noise.
QByteArray command(quint8 code)
{
    QByteArray out;
    out.append(char(code));
    // The complement is cut to one byte, so 0x31 gives 31 CE and 0x43 gives 43 BC.
    out.append(char(quint8(~code)));
    return out;
}

QByteArray blockFrame(quint8 header, const QByteArray &block)
{
    // A block of any other size gives an empty frame rather than a short one, for data blocks and
    // the end frame alike.
    if (block.size() != kBlockSize)
        return QByteArray();
    QByteArray out;
    out.append(char(header));
    out.append(char(kBlockDialectByte));
    out.append(block);
    return frame::withCrc(out);
}

} // namespace

Model modelOfPath(const QString &path)
{
    const auto firstWordIn = [](const QString &text) {
        for (const ModelWord &entry : kModelWords) {
            if (text.contains(QLatin1String(entry.word), Qt::CaseInsensitive))
                return entry.model;
        }
        return Model::None;
    };
    // The file's own name outweighs the folder it was put in: another
    // model's file kept in a folder named after this one is still the other
    // model's firmware.
    const int nameStart = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
    // With no separator, both lastIndexOf calls give -1 and the whole path counts as the name. A
    // name such as "qf210_v2.bin" in a folder "QF410" gives QF210; a name naming no model falls
    // back to the whole path.
    const Model named = firstWordIn(path.mid(nameStart));
    return named != Model::None ? named : firstWordIn(path);
}

bool isBlockModel(Model model)
{
    return model == Model::QF260 || model == Model::QF470 || model == Model::Online;
}

bool isWiredSensorModel(Model model)
{
    return model == Model::QF210 || model == Model::QF260 || model == Model::QF410 || model == Model::QF470;
}

std::optional<RomLayout> romLayoutOf(Model model)
{
    switch (model) {
    case Model::QF210:
        return RomLayout{0x8A00, 0x4A40, 1, 1};
    case Model::QF410:
        return RomLayout{0x9000, 0x5040, 8, 8};
    case Model::PLM300:
    case Model::AngleMeter:
        // With a data offset of 0, romDataStart clamps the negative rest to 0, so the data starts
        // right after the 64-byte header.
        return RomLayout{0x9000, 0, 0, 0};
    default:
        return std::nullopt;
    }
}

bool isAcknowledge(quint8 answer)
{
    return answer == kAcknowledge || answer == kAcknowledgeAlt;
}

SyncAnswer syncAnswer(const QByteArray &window)
{
    if (window.isEmpty())
        return SyncAnswer::None;
    const auto bootloaderByte = [](char byte) { return isAcknowledge(quint8(byte)) || quint8(byte) == kRefusal; };
    // A single byte other than 0x79, 0xA5 or 0x1F makes the whole window noise, even one ending in
    // an acknowledge.
    if (!std::all_of(window.begin(), window.end(), bootloaderByte))
        return SyncAnswer::Noise;
    // The last byte decides: 1F 79 acknowledges, 79 1F gives AcknowledgedThenRefused, 1F 1F is a
    // refusal.
    if (isAcknowledge(quint8(window.back())))
        return SyncAnswer::Acknowledge;
    const bool acknowledgedFirst =
        std::any_of(window.begin(), window.end(), [](char byte) { return isAcknowledge(quint8(byte)); });
    return acknowledgedFirst ? SyncAnswer::AcknowledgedThenRefused : SyncAnswer::Refusal;
}

QByteArray eraseCommand()
{
    return command(kEraseCommand);
}

QByteArray globalErase()
{
    return QByteArray(reinterpret_cast<const char *>(kGlobalErase), sizeof kGlobalErase);
}

QByteArray writeCommand()
{
    return command(kWriteCommand);
}

QByteArray goCommand()
{
    return command(kGoCommand);
}

QByteArray addressFrame(quint32 address)
{
    QByteArray out;
    frame::appendBe32(out, address);
    // out.size() is 4 here; xorChecksum clamps it to index 3, so all four address bytes count.
    // 0x00008A00 gives 00 00 8A 00 8A.
    out.append(char(xorChecksum(out, out.size())));
    return out;
}

QByteArray oneByteWrite(quint8 value)
{
    QByteArray out;
    out.append('\0');
    out.append(char(value));
    out.append(char(xorChecksum(out, out.size())));
    return out;
}

QByteArray romBlockWrite(const QByteArray &block)
{
    if (block.size() != kRomBlockSize)
        return QByteArray();
    QByteArray out;
    out.append(char(kRomBlockSize - 1));
    out.append(block);
    out.append(char(xorChecksum(out, out.size())));
    return out;
}

quint8 xorChecksum(const QByteArray &bytes, int len)
{
    if (len < 0)
        return 0;
    quint8 sum = 0;
    // Only the positions the array has contribute; the ones past it count as 0.
    const int last = qMin(len, bytes.size() - 1);
    for (int i = 0; i <= last; ++i)
        sum ^= quint8(bytes.at(i));
    return sum;
}

quint8 optionByte(const QByteArray &file, int index)
{
    if (index < 0 || index >= int(kOptionAddresses.size()))
        return 0;
    // Index 0 reads file offset 19 and index 3 reads offset 22.
    return frame::readU8(file, kFirstOptionByte + index).value_or(0);
}

int romDataStart(const RomLayout &layout)
{
    const int skipped = kHeaderSize + qMax(0, layout.skipBlocks) * kRomBlockSize;
    // For QF410, skipped is 64 + 8*128 = 1088 and rest is 0x5040 - 64 - 1024 = 19456, so the start
    // is 20544, which is 0x5040. For QF210 it is likewise 0x4A40.
    const int rest = layout.dataOffset - kHeaderSize - layout.extraBlocks * kRomBlockSize;
    return skipped + qMax(0, rest);
}

QByteArray romData(const QByteArray &file, const RomLayout &layout)
{
    const int start = romDataStart(layout);
    return start < file.size() ? file.mid(start) : QByteArray();
}

QByteArray dataBlockFrame(const QByteArray &block)
{
    return blockFrame(kBlockHeader, block);
}

QByteArray endFrame()
{
    return blockFrame(kEndHeader, QByteArray(kBlockSize, '\0'));
}

Block takeBlock(QByteArray &stream, int blockSize)
{
    Block block;
    if (blockSize <= 0)
        return block;
    block.bytes = stream.left(blockSize);
    // Only the bytes taken are removed, so a short stream is left empty.
    stream.remove(0, block.bytes.size());
    // A 100-byte stream in 64-byte blocks gives 64 bytes, then 36 bytes padded with 28 zeros and
    // marked last.
    if (block.bytes.size() < blockSize) {
        block.bytes.append(QByteArray(blockSize - block.bytes.size(), '\0'));
        block.last = true;
    }
    return block;
}

int blockCount(int dataSize, int blockSize)
{
    if (blockSize <= 0)
        return 0;
    // With 64-byte blocks, 100 bytes give 2 blocks, 128 give 3 (the last all zeros) and 0 give 1,
    // matching the calls takeBlock needs until it returns last.
    return qMax(0, dataSize) / blockSize + 1;
}

int progressSteps(const QByteArray &file, bool blockDialect, const RomLayout &layout)
{
    if (blockDialect)
        return blockCount(file.size(), kBlockSize);
    return kRomStepsBeforeData + blockCount(romData(file, layout).size(), kRomBlockSize);
}

bool isUsableFile(const QByteArray &file, bool blockDialect, const RomLayout &layout)
{
    if (blockDialect)
        return file.size() >= kBlockSize;
    // Strictly more than the data start, so romData is never empty for a usable ROM file.
    return file.size() > romDataStart(layout);
}

} // namespace fwimage
