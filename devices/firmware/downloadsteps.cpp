#include "devices/firmware/downloadsteps.h"

#include <utility>

DownloadSteps::DownloadSteps(Line way) : line(std::move(way)) {}

namespace {

const QByteArray &syncByte()
{
    static const QByteArray sync(1, char(fwimage::kSync));
    return sync;
}

bool holdsAcknowledge(const QByteArray &window)
{
    const fwimage::SyncAnswer said = fwimage::syncAnswer(window);
    return said == fwimage::SyncAnswer::Acknowledge || said == fwimage::SyncAnswer::AcknowledgedThenRefused;
}

} // namespace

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
    curStep = kStepSync;
    sendFrame(syncByte());
}

void DownloadSteps::stop()
{
    curStep = kStepDone;
}

void DownloadSteps::clear()
{
    stream.clear();
    heardBootloader = false;
    answer = 0;
    answerRefused = false;
    last = Sent();
    before = Sent();
    heardSinceTick = false;
    layout = fwimage::RomLayout();
    writeAddress = 0;
    lastBlockSent = false;
    progressCount = 0;
}

void DownloadSteps::sendFrame(const QByteArray &frame, bool furtherSync)
{
    // What arrives from now until the line wrote the new frame is the last
    // one's: keep where the last one was written while the line still says.
    noteWritten(last);
    before = last;
    last = Sent();
    last.further = furtherSync;
    if (line.send)
        last.mark = line.send(frame);
}

void DownloadSteps::noteWritten(Sent &sent)
{
    if (!sent.written && sent.mark && line.written)
        sent.written = line.written(*sent.mark);
}

void DownloadSteps::placeRead(const QByteArray &read, qint64 end, QByteArray &toLast, QByteArray &toBefore)
{
    noteWritten(last);
    noteWritten(before);
    const qint64 start = end - read.size();
    for (int i = 0; i < read.size(); ++i) {
        const qint64 place = start + i;
        if (last.written && place >= last.written->arrivedFrom) {
            toLast.append(read.at(i));
            last.ways.append(wayOf(last, place));
        } else if (before.written && place >= before.written->arrivedFrom) {
            toBefore.append(read.at(i));
            before.ways.append(wayOf(before, place));
        }
        // Anything else came before the program's frames: no answer.
    }
    last.answer.append(toLast);
    before.answer.append(toBefore);
}

qint64 DownloadSteps::wayOf(const Sent &sent, qint64 place) const
{
    // Both asked now: the difference is the way, however late the read.
    const std::optional<Written> written = sent.mark && line.written ? line.written(*sent.mark) : std::nullopt;
    const std::optional<qint64> arrived = line.arrivedAgo ? line.arrivedAgo(place) : std::nullopt;
    if (!written || !arrived)
        return -1;
    return qMax<qint64>(0, written->msAgo - *arrived);
}

fwimage::SyncAnswer DownloadSteps::judged(const Sent &sent) const
{
    // Of the bootloader's bytes the last decides, and it must have come as
    // the line's answers come: a byte off that way is noise that happens to
    // look like an answer.
    const fwimage::SyncAnswer said = fwimage::syncAnswer(sent.answer);
    if (said == fwimage::SyncAnswer::None || said == fwimage::SyncAnswer::Noise)
        return said;
    const qint64 way = sent.ways.isEmpty() ? -1 : sent.ways.back();
    const bool tooLate = lineWay && way > lineWay->middleMs + kWayLeewayMs;
    return tooLate || answeredTooSoon(sent) ? fwimage::SyncAnswer::Noise : said;
}

bool DownloadSteps::answeredTooSoon(const Sent &sent) const
{
    // A device's own firmware may answer slower than its bootloader: only
    // the block dialect, whose first block may complete a sync, holds a
    // proof to the line's shortest way. The ROM dialect's erase tells noise
    // from the bootloader (syncAgain()).
    const qint64 way = sent.ways.isEmpty() ? -1 : sent.ways.back();
    return blockDialect && lineWay && way >= 0 && way < lineWay->shortestMs - kWayLeewayMs;
}

qint64 DownloadSteps::answerWay(bool confirming) const
{
    if (lineWay)
        return lineWay->middleMs + kWayLeewayMs;
    return confirming ? kFurtherWayMs : kSyncWayMs;
}

DownloadSteps::Heard DownloadSteps::take(const QByteArray &read, qint64 end)
{
    // Before the sync byte the line brings what the device sent before its
    // restart, which is no answer; after the download nothing is asked.
    if (read.isEmpty() || !begun())
        return Heard::Nothing;
    heardSinceTick = true;
    const bool wasRefused = refusedAtStart();
    QByteArray toLast, toBefore;
    placeRead(read, end, toLast, toBefore);
    if (syncing()) {
        // The sync byte's answer is told at the step's tick; a refusal at once.
        answer = 0;
        if (!wasRefused && refusedAtStart())
            return Heard::NotAtStart;
        return holdsAcknowledge(last.answer) ? Heard::Acknowledge : Heard::Nothing;
    }
    // A late answer to an earlier frame answers no step.
    if (toLast.isEmpty())
        return Heard::Nothing;
    answer = quint8(toLast.at(0));
    if (fwimage::isAcknowledge(answer))
        return Heard::Acknowledge;
    answerRefused = true;
    return Heard::Refusal;
}

bool DownloadSteps::refusedAtStart() const
{
    if (!syncing())
        return false;
    using fwimage::SyncAnswer;
    const SyncAnswer lastSaid = judged(last);
    const SyncAnswer beforeSaid = judged(before);
    // A block bootloader that refuses a sync byte holds part of an image
    // already (it was filling a block when a download was left): every block
    // sent now would land after it.
    if (blockDialect) {
        const auto refusal = [](SyncAnswer said) {
            return said == SyncAnswer::Refusal || said == SyncAnswer::AcknowledgedThenRefused;
        };
        return refusal(lastSaid) || refusal(beforeSaid);
    }
    // A ROM bootloader refuses a sync byte that follows the one it
    // acknowledged; one it refused with no acknowledge before is not at the
    // start of a download.
    return beforeSaid == SyncAnswer::Refusal || (lastSaid == SyncAnswer::Refusal && !holdsAcknowledge(before.answer));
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
    heardBootloader = true;
    return curStep == kStepEnd ? Turn::Finish : Turn::Step;
}

DownloadSteps::Turn DownloadSteps::syncTurn()
{
    noteWritten(last);
    noteWritten(before);
    if (refusedAtStart()) {
        stop();
        return Turn::Wait;
    }
    // Nothing goes while an answer is still coming in, and an answer counts
    // once a whole tick went by with nothing more from the line: noise
    // brings more bytes after it, the bootloader none.
    if (line.gathering && line.gathering())
        return Turn::Wait;
    if (std::exchange(heardSinceTick, false) || !last.written)
        return Turn::Wait;
    using fwimage::SyncAnswer;
    const SyncAnswer said = judged(last);
    // Acknowledged in the line's way, the sync byte before was taken; off it
    // (a busy machine sees bytes late, a device's firmware may answer slower
    // than its bootloader), it may have been, and a bootloader that lets the
    // next one go says no more.
    const bool provenBefore = judged(before) == SyncAnswer::Acknowledge;
    const bool acknowledgedBefore = holdsAcknowledge(before.answer);
    if (said == SyncAnswer::None) {
        // Quiet counts once the answer's whole way went by: the longer one
        // where quiet would leave the block dialect's sync unproven.
        const bool confirming = blockDialect && (last.further || acknowledgedBefore);
        const std::optional<Written> now = line.written ? line.written(*last.mark) : last.written;
        const qint64 msAgo = now ? now->msAgo : last.written->msAgo;
        if (msAgo < answerWay(confirming))
            return Turn::Wait;
        // The sync byte before was acknowledged: this one was let go.
        if (last.further || acknowledgedBefore)
            return synchronised(false);
        sendFrame(syncByte());
        return Turn::SentSync;
    }
    switch (said) {
    case SyncAnswer::Acknowledge:
        if (!blockDialect || last.further || provenBefore)
            return synchronised(true);
        // The block dialect's further sync byte: a bootloader listening but
        // not yet synchronised answers it.
        sendFrame(syncByte(), true);
        return Turn::SentSync;
    case SyncAnswer::Refusal:
    case SyncAnswer::AcknowledgedThenRefused:
        // A ROM bootloader refused a sync byte repeated after the one it
        // acknowledged: it listens, synchronised.
        return synchronised(true);
    case SyncAnswer::Noise:
    case SyncAnswer::None:
        break;
    }
    // Noise: the bootloader's answer is still to come, to another sync byte.
    sendFrame(syncByte());
    return Turn::SentSync;
}

DownloadSteps::Turn DownloadSteps::synchronised(bool proven)
{
    if (blockDialect && !proven && firstFrameMaySynchronise()) {
        stop();
        return Turn::SyncUnproven;
    }
    answer = 0;
    answerRefused = false;
    heardBootloader = proven;
    curStep = blockDialect ? kStepBlocks : kStepErase;
    return Turn::Step;
}

bool DownloadSteps::syncAgain()
{
    // The erase is the first frame after the ROM dialect's sync; a listening
    // bootloader acknowledges it at once. A bootloader that does not listen
    // yet takes no harm of it, and takes the sync byte once it listens.
    if (blockDialect || curStep != kStepGlobalErase || answer != 0 || answerRefused)
        return false;
    curStep = kStepSync;
    heardBootloader = false;
    heardSinceTick = false;
    progressCount = 0;
    sendFrame(syncByte());
    return true;
}

bool DownloadSteps::firstFrameMaySynchronise() const
{
    // The ROM dialect's first frame after the sync is the erase command,
    // 43 BC: it never ends in the sync byte, and its sync is never left
    // unproven.
    QByteArray rest = stream;
    const QByteArray first = fwimage::dataBlockFrame(fwimage::takeBlock(rest, fwimage::kBlockSize).bytes);
    return quint8(first.back()) == fwimage::kSync;
}

bool DownloadSteps::readyForNextStep() const
{
    return begun() && !syncing() && fwimage::isAcknowledge(answer);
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
        sendFrame(*frame);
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
    sendFrame(fwimage::romBlockWrite(block.bytes));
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
    sendFrame(fwimage::dataBlockFrame(block.bytes));
    ++progressCount;
    curStep = lastBlockSent ? kStepEnd : kStepBlocks;
}
