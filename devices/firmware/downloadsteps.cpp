#include "devices/firmware/downloadsteps.h"

#include <utility>

namespace {

// What the first block drew: an answer to the sync byte in front of it may
// come before the block's own, so the answer byte that came last decides.
// A read holding none is refused by its first byte.
quint8 lastAnswerIn(const QByteArray &read)
{
    for (int i = read.size() - 1; i >= 0; --i) {
        const quint8 byte = quint8(read.at(i));
        if (fwimage::isAcknowledge(byte) || byte == fwimage::kRefusal)
            return byte;
    }
    return quint8(read.at(0));
}

} // namespace

DownloadSteps::DownloadSteps(Line way) : line(std::move(way)) {}

void DownloadSteps::restart()
{
    clear();
    curStep = 0;
}

void DownloadSteps::begin(const QByteArray &file, bool blockDialectFile, const fwimage::RomLayout &romLayout)
{
    clear();
    blockDialect = blockDialectFile;
    layout = romLayout;
    writeAddress = romLayout.writeAddress;
    stream = file;
    syncWatch = fwimage::SyncWatch(blockDialect);
    syncMark.reset();
    syncWentOut = false;
    quiet = true;
    curStep = kStepSync;
    sendSync();
}

void DownloadSteps::stop()
{
    curStep = kStepDone;
}

void DownloadSteps::clear()
{
    stream.clear();
    answer = 0;
    answerRefused = false;
    quietAwaited = false;
    layout = fwimage::RomLayout();
    writeAddress = 0;
    lastBlockSent = false;
    progressCount = 0;
}

DownloadSteps::Heard DownloadSteps::take(const QByteArray &read)
{
    // Before the sync byte the line brings what the device sent before its
    // restart, which is no answer; after the download nothing is asked.
    if (read.isEmpty() || !begun())
        return Heard::Nothing;
    quiet = false;
    if (syncing())
        return takeSyncAnswer(read);
    answer = quietAwaited ? lastAnswerIn(read) : quint8(read.at(0));
    if (fwimage::isAcknowledge(answer))
        return Heard::Acknowledge;
    answerRefused = true;
    return Heard::Refusal;
}

DownloadSteps::Heard DownloadSteps::takeSyncAnswer(const QByteArray &read)
{
    // The sync byte's answer is told by the watch, at the step's tick.
    answer = 0;
    if (!syncOnLine())
        return Heard::Nothing;
    switch (syncWatch.take(read)) {
    case fwimage::SyncAnswer::Refusal:
        // A bootloader that holds part of an image already (it was filling
        // a block when a download was left): every block sent now would
        // land after it.
        return Heard::NotAtStart;
    case fwimage::SyncAnswer::Acknowledge:
        return Heard::Acknowledge;
    case fwimage::SyncAnswer::None:
        break;
    }
    return Heard::Nothing;
}

DownloadSteps::Turn DownloadSteps::nextTurn()
{
    if (!begun())
        return Turn::Wait;
    // An answer still unread must not meet another sync byte: a bootloader
    // may take a repeated one for a command and refuse it.
    if (line.takeInput)
        line.takeInput();
    if (!begun())
        return Turn::Wait;
    const bool wasQuiet = std::exchange(quiet, true);
    if (syncing())
        return syncTurn();
    if (!fwimage::isAcknowledge(answer)) {
        answer = 0;
        return Turn::Wait;
    }
    if (quietAwaited && !wasQuiet)
        return Turn::Wait;
    quietAwaited = false;
    answer = 0;
    answerRefused = false;
    return curStep == kStepEnd ? Turn::Finish : Turn::Step;
}

DownloadSteps::Turn DownloadSteps::syncTurn()
{
    switch (syncWatch.tick()) {
    case fwimage::SyncWatch::Step::SendSync:
        sendSync();
        return Turn::SentSync;
    case fwimage::SyncWatch::Step::Wait:
        return Turn::Wait;
    case fwimage::SyncWatch::Step::Synchronised:
        break;
    }
    answer = 0;
    answerRefused = false;
    curStep = blockDialect ? kStepBlocks : kStepErase;
    return Turn::Step;
}

bool DownloadSteps::readyForNextStep() const
{
    return begun() && !syncing() && !quietAwaited && fwimage::isAcknowledge(answer);
}

void DownloadSteps::sendSync()
{
    // Once one of them was written, whatever the line brings later came
    // after a sync byte of the program's.
    syncWentOut = syncOnLine();
    syncMark = line.send(QByteArray(1, char(fwimage::kSync)));
}

bool DownloadSteps::syncOnLine() const
{
    return syncWentOut || (syncMark && (!line.written || line.written(*syncMark)));
}

bool DownloadSteps::runStep()
{
    if (!blockDialect)
        return runRomStep();
    runBlockStep();
    return true;
}

QByteArray DownloadSteps::closingFrame() const
{
    return blockDialect ? fwimage::endFrame() : fwimage::goCommand();
}

bool DownloadSteps::runRomStep()
{
    const quint8 step = curStep;
    if (step == kStepBlockData) {
        if (!sendRomBlock())
            return false;
    } else if (const std::optional<QByteArray> frame = romFrame(step)) {
        line.send(*frame);
        if (romStepCounts(step))
            ++progressCount;
        // From here on the stream holds the data written to flash.
        if (step == kStepLastOption)
            stream = fwimage::romData(stream, layout);
    } else {
        return true;
    }
    curStep = romStepAfter(step);
    return true;
}

std::optional<QByteArray> DownloadSteps::romFrame(quint8 step) const
{
    switch (step) {
    case kStepErase:
        return fwimage::eraseCommand();
    case kStepGlobalErase:
        return fwimage::globalErase();
    case kStepFirstWrite:
    case kStepBlockWrite:
        return fwimage::writeCommand();
    case kStepBlockAddress:
        return fwimage::addressFrame(writeAddress);
    default:
        break;
    }
    if (step < kStepFirstOption || step > kStepLastOption)
        return std::nullopt;
    // Each option byte takes three steps: its address, the byte, then the
    // write command of the next one (none after the last).
    const int option = (step - kStepFirstOption) / 3;
    switch ((step - kStepFirstOption) % 3) {
    case 0:
        return fwimage::addressFrame(fwimage::kOptionAddresses[size_t(option)]);
    case 1:
        return fwimage::oneByteWrite(fwimage::optionByte(stream, option));
    default:
        return fwimage::writeCommand();
    }
}

bool DownloadSteps::romStepCounts(quint8 step)
{
    // The erase and the option bytes count up to the data; the block loop
    // counts each block once it is programmed.
    return step != kStepLastOption && step != kStepBlockWrite && step != kStepBlockAddress;
}

quint8 DownloadSteps::romStepAfter(quint8 step) const
{
    // Steps 5 and 6 do not exist; the option bytes lead into the block loop,
    // and the loop runs until the last block went out.
    switch (step) {
    case kStepFirstWrite:
        return kStepFirstOption;
    case kStepLastOption:
        return kStepBlockWrite;
    case kStepBlockData:
        return lastBlockSent ? kStepEnd : kStepBlockWrite;
    default:
        return quint8(step + 1);
    }
}

bool DownloadSteps::sendRomBlock()
{
    const fwimage::Block block = fwimage::takeBlock(stream, fwimage::kRomBlockSize);
    lastBlockSent = block.last;
    line.send(fwimage::romBlockWrite(block.bytes));
    if (line.pause && !line.pause(kBlockProgramMs))
        return false;
    writeAddress += fwimage::kRomBlockSize;
    ++progressCount;
    return true;
}

void DownloadSteps::runBlockStep()
{
    if (curStep != kStepBlocks)
        return;
    const fwimage::Block block = fwimage::takeBlock(stream, fwimage::kBlockSize);
    lastBlockSent = block.last;
    QByteArray frame = fwimage::dataBlockFrame(block.bytes);
    if (progressCount == 0) {
        frame.prepend(char(fwimage::kSync));
        quietAwaited = true;
    }
    line.send(frame);
    ++progressCount;
    curStep = lastBlockSent ? kStepEnd : kStepBlocks;
}
