// Firmware files: the checks a file must pass before a download starts, and
// the frames the download cuts from it, for every model and both bootloader
// dialects, as the updater takes them step by step.
#include "fuzztargets.h"

#include "devices/firmware/downloadsteps.h"
#include "devices/firmware/firmwareimage.h"

#include <algorithm>
#include <utility>

namespace {

using fwimage::Model;

// Takes the whole stream in blocks the way the updater does and checks each
// frame it would send; returns the number of blocks.
int sendAll(QByteArray stream, bool blockDialect)
{
    const QByteArray data = stream;
    const int blockSize = blockDialect ? fwimage::kBlockSize : fwimage::kRomBlockSize;
    QByteArray sent;
    int blocks = 0;
    for (;;) {
        const fwimage::Block block = fwimage::takeBlock(stream, blockSize);
        fuzz::require(block.bytes.size() == blockSize, "firmware: a block of another size than the dialect's");
        ++blocks;
        sent += block.bytes;
        if (blockDialect) {
            fuzz::require(fwimage::dataBlockFrame(block.bytes).size() == blockSize + 3,
                          "firmware: a block frame of a wrong length");
        } else {
            fuzz::require(fwimage::romBlockWrite(block.bytes).size() == blockSize + 2,
                          "firmware: a block write of a wrong length");
        }
        if (block.last)
            break;
        fuzz::require(blocks <= data.size() / blockSize + 1, "firmware: the download does not end");
    }
    fuzz::require(sent.left(data.size()) == data && sent.mid(data.size()).count('\0') == sent.size() - data.size(),
                  "firmware: the blocks sent are not the file's data");
    return blocks;
}

// The step machine fed the input's bytes, arriving and read in pieces, each
// frame written at once, ticks some step intervals apart: in the block
// dialect the first data block goes with nothing in front of it, and one that
// ends in the sync byte only once an acknowledge arrived after the last sync
// byte was written.
void driveSteps(const QByteArray &input, bool blockDialect)
{
    const QByteArray sync(1, char(fwimage::kSync));
    bool answered = false;
    bool dataSent = false;
    qint64 arrived = 0;
    qint64 nowMs = 0;
    QList<QPair<qint64, DownloadSteps::Written>> writes; // handed end, where and when written
    qint64 handed = 0;
    DownloadSteps steps(
        {[&](const QByteArray &frame) {
             if (frame == sync) {
                 answered = false;
             } else if (blockDialect && !std::exchange(dataSent, true)) {
                 fuzz::require(frame.startsWith(QByteArray::fromHex("a570")) &&
                                   (quint8(frame.back()) != fwimage::kSync || answered),
                               "firmware: a first block that could be taken for the sync went "
                               "unproven");
             }
             handed += frame.size();
             writes.append({handed, DownloadSteps::Written{arrived, nowMs}});
             return std::optional<DownloadSteps::Mark>({0, handed});
         },
         [&](const DownloadSteps::Mark &mark) -> std::optional<DownloadSteps::Written> {
             for (const auto &write : writes) {
                 if (write.first >= mark.handed)
                     return DownloadSteps::Written{write.second.arrivedFrom, nowMs - write.second.msAgo};
             }
             return std::nullopt;
         },
         [] { return false; },
         {},
         [](int) { return true; }});
    steps.begin(input.left(4 * fwimage::kBlockSize), blockDialect, fwimage::RomLayout());
    for (const QByteArray &read : input.left(4096).split('\0')) {
        arrived += read.size();
        const DownloadSteps::Heard heard = steps.take(read, arrived);
        if (heard == DownloadSteps::Heard::NotAtStart)
            break;
        answered = answered || (heard == DownloadSteps::Heard::Acknowledge && steps.syncing());
        if (read.size() % 2 != 0)
            continue;
        nowMs += 50 * (1 + read.size() % 8);
        if (steps.nextTurn() == DownloadSteps::Turn::Step)
            steps.runStep();
    }
}

} // namespace

void fuzz::fuzzFirmware(const QByteArray &input)
{
    // The file's name decides the model; a name of these bytes is judged too.
    fwimage::modelOfPath(QString::fromUtf8(input));

    for (int i = -1; i <= int(fwimage::kOptionAddresses.size()); ++i)
        fwimage::optionByte(input, i);
    // The checksum's bounds, on the file's head (over the whole file it would
    // only repeat the same loop at the cost of every byte).
    const QByteArray head = input.left(fwimage::kRomBlockSize);
    for (int len : {-1, 0, head.size() - 1, head.size(), head.size() + 1})
        fwimage::xorChecksum(head, len);

    // The window of one sync byte: the bootloader's answer only when it holds
    // nothing but the bootloader's bytes, and the one that came last decides.
    for (const QByteArray &window : input.left(4096).split('\0')) {
        const fwimage::SyncAnswer said = fwimage::syncAnswer(window);
        const bool ownBytes = std::all_of(window.begin(), window.end(), [](char byte) {
            return fwimage::isAcknowledge(quint8(byte)) || quint8(byte) == fwimage::kRefusal;
        });
        require((said == fwimage::SyncAnswer::Noise) == !ownBytes &&
                    (said != fwimage::SyncAnswer::Acknowledge || fwimage::isAcknowledge(quint8(window.back()))),
                "firmware: a window taken as the sync byte's answer where it cannot be one");
    }

    for (bool blockDialect : {false, true})
        driveSteps(input, blockDialect);

    // Each model's file as the updater takes it; models of the same layout
    // and dialect cut the same stream, which is sent once.
    const Model models[] = {Model::QF210,  Model::QF260,  Model::QF410,     Model::QF470,
                            Model::Online, Model::PLM300, Model::AngleMeter};
    QList<QPair<int, bool>> sent;
    for (Model model : models) {
        const fwimage::RomLayout layout = fwimage::romLayoutOf(model).value_or(fwimage::RomLayout());
        // The online unit's page asks for the block dialect whatever the file's name says.
        for (bool blockDialect : {fwimage::isBlockModel(model), true}) {
            if (!fwimage::isUsableFile(input, blockDialect, layout))
                continue;
            const int start = blockDialect ? 0 : fwimage::romDataStart(layout);
            const int blockSize = blockDialect ? fwimage::kBlockSize : fwimage::kRomBlockSize;
            const QByteArray data = blockDialect ? input : fwimage::romData(input, layout);
            require(!data.isEmpty() && data == input.mid(start), "firmware: a usable file gives no data or other data");
            const int steps = fwimage::progressSteps(input, blockDialect, layout);
            require(steps ==
                        (blockDialect ? 0 : fwimage::kRomStepsBeforeData) + fwimage::blockCount(data.size(), blockSize),
                    "firmware: the progress bar does not end full");
            if (sent.contains({start, blockDialect}))
                continue;
            sent.append({start, blockDialect});
            require(sendAll(data, blockDialect) == fwimage::blockCount(data.size(), blockSize),
                    "firmware: the download sends another number of blocks than it counts");
        }
    }
}
