#include "devices/firmware/downloadsteps.h"

#include <utility>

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
    syncProven = false;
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
    if (syncing())
        return takeSyncAnswer(read);
    answer = quint8(read.at(0));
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
    // Only what came once the further sync byte was written answers it.
    const bool answersConfirmation = syncWatch.confirming() && lastSyncWritten();
    switch (syncWatch.take(read)) {
    case fwimage::SyncAnswer::Refusal:
        // A bootloader that holds part of an image already (it was filling
        // a block when a download was left): every block sent now would
        // land after it.
        return Heard::NotAtStart;
    case fwimage::SyncAnswer::Acknowledge:
        syncProven = syncProven || answersConfirmation;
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
    if (syncing())
        return syncTurn();
    if (!fwimage::isAcknowledge(answer)) {
        answer = 0;
        return Turn::Wait;
    }
    answer = 0;
    answerRefused = false;
    return curStep == kStepEnd ? Turn::Finish : Turn::Step;
}

DownloadSteps::Turn DownloadSteps::syncTurn()
{
    switch (syncWatch.tick()) {
    case fwimage::SyncWatch::Step::SendSync:
        // Whatever proved the sync before is undone, or is yet to answer
        // this byte.
        syncProven = false;
        sendSync();
        return Turn::SentSync;
    case fwimage::SyncWatch::Step::Wait:
        return Turn::Wait;
    case fwimage::SyncWatch::Step::Synchronised:
        break;
    }
    if (firstFrameMaySynchronise()) {
        stop();
        return Turn::SyncUnproven;
    }
    answer = 0;
    answerRefused = false;
    curStep = blockDialect ? kStepBlocks : kStepErase;
    return Turn::Step;
}

bool DownloadSteps::firstFrameMaySynchronise() const
{
    // The ROM dialect's first frame after the sync is the erase command,
    // 43 BC: it never ends in the sync byte, so a bootloader still waiting
    // for its sync takes nothing of it for one, and no rule is needed there.
    if (!blockDialect || syncProven)
        return false;
    QByteArray rest = stream;
    const QByteArray first = fwimage::dataBlockFrame(fwimage::takeBlock(rest, fwimage::kBlockSize).bytes);
    return quint8(first.back()) == fwimage::kSync;
}

bool DownloadSteps::readyForNextStep() const
{
    return begun() && !syncing() && fwimage::isAcknowledge(answer);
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
    return syncWentOut || lastSyncWritten();
}

bool DownloadSteps::lastSyncWritten() const
{
    return syncMark && (!line.written || line.written(*syncMark));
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
    line.send(fwimage::dataBlockFrame(block.bytes));
    ++progressCount;
    curStep = lastBlockSent ? kStepEnd : kStepBlocks;
}
