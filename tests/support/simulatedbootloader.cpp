/*
 * Simulates a wired sensor that a signed reset request restarts into a serial bootloader, which
 * takes a firmware download in the ROM or the block dialect and then runs as a sensor again. While
 * the sensor runs, bytes and requests go to the base class or to an attached application.
 * Otherwise takeBytes lets the restart swallow bytes and counts their sync bytes. It then stamps
 * each remaining byte with its arrival time on a line of the set baud and queues it. takeRom or
 * takeBlocks consume that queue, and answer() schedules replies one after another. bootGeneration
 * is bumped by every reset, start and power cycle, so timers left from an earlier phase do
 * nothing.
 */
#include "simulatedbootloader.h"

#include "link/frame.h"

#include <QTimer>

#include <cmath>

namespace {

constexpr quint8 kRequestStart = 0x31;
constexpr quint8 kReset = 0x88;
// The reset request carries these three bytes at offsets 3 to 5.
const QByteArray &kSignature = SimulatedDevice::writeSignature();
constexpr int kResetLength = 7; // start, address, command, signature, CRC

constexpr quint8 kSync = 0x7F;
// ROM dialect: commands travel with their complement.
constexpr quint8 kErase = 0x43;
constexpr quint8 kWrite = 0x31;
constexpr quint8 kGo = 0x21;
// Option bytes and flash the ROM dialect may write.
constexpr quint32 kOptionStart = 0x4800;
// Both ranges include their start and exclude their end, as acceptsAddress tests them.
constexpr quint32 kOptionEnd = 0x4880;
constexpr quint32 kFlashStart = 0x8000;
constexpr quint32 kFlashEnd = 0x28000;

// Block dialect: header byte, dialect byte, 64 bytes, CRC-8.
constexpr quint8 kDataHeader = 0xA5;
constexpr quint8 kEndHeader = 0xD2;
constexpr quint8 kDialectByte = 0x70;
constexpr int kBlockPayload = 64;
// 67 bytes: header, dialect byte, 64 payload bytes and the CRC-8.
constexpr int kBlockFrame = kBlockPayload + 3;

quint8 byteAt(const QByteArray &bytes, int i)
{
    return static_cast<quint8>(bytes.at(i));
}

// Returns the count of leading sync bytes: 0 for an empty array, the size when every byte is a
// sync byte.
int firstNoSync(const QByteArray &bytes)
{
    int i = 0;
    while (i < bytes.size() && byteAt(bytes, i) == kSync)
        ++i;
    return i;
}

} // namespace

SimulatedBootloader::SimulatedBootloader(Dialect dialect, QObject *parent) : SimulatedFls(parent), dialect(dialect)
{
    // Every arrival and due time below is in milliseconds on this clock.
    clock.start();
}

void SimulatedBootloader::powerCycle()
{
    // Any pending boot, noise or start timer compares its captured generation with this one and
    // drops out.
    ++bootGeneration;
    state = Mode::Sensor;
    incoming.clear();
}

QByteArray SimulatedBootloader::flash(quint32 from, int length) const
{
    QByteArray out;
    for (int i = 0; i < length; ++i)
        out.append(static_cast<char>(memory.value(from + quint32(i), 0xFF)));
    return out;
}

void SimulatedBootloader::clearRecord()
{
    memory.clear();
    blockAddresses.clear();
    blockData.clear();
    blockArrivalsMs.clear();
    dataBlocks = 0;
    refusals = 0;
    erased = false;
    downloadsCompleted = 0;
    rawReceived.clear();
    rawSent.clear();
}

int SimulatedBootloader::requestLength(quint8 start, quint8 address, quint8 command) const
{
    // A reset to any address but 0xFF is cut at exactly 7 bytes, so its frame needs no CRC search.
    if (start == kRequestStart && command == kReset && address != 0xFF)
        return kResetLength;
    if (application)
        return application->requestLength(start, address, command);
    return SimulatedFls::requestLength(start, address, command);
}

QByteArray SimulatedBootloader::answerFor(const QByteArray &request)
{
    // While booting, listening, silent or starting, the device answers no request.
    if (state != Mode::Sensor)
        return QByteArray();
    // A reset needs exactly 7 bytes, the start byte, the reset command, the signature at bytes 3
    // to 5, and the CRC-8 of the first six bytes in byte 6.
    const bool reset = request.size() == kResetLength && byteAt(request, 0) == kRequestStart &&
                       byteAt(request, 2) == kReset && request.mid(3, 3) == kSignature &&
                       frame::calc_crc8(reinterpret_cast<const uchar *>(request.constData()), kResetLength - 1) ==
                           byteAt(request, kResetLength - 1);
    if (!reset)
        return application ? application->answerFor(request) : SimulatedFls::answerFor(request);
    const Sensor *s = sensorAt(byteAt(request, 1));
    // An unknown address, or a silent device or sensor, ignores the reset and stays in Sensor
    // mode.
    if (silent || !s || s->silent)
        return QByteArray();
    // The answer leaves before booting starts, as if it were already on the line when the reset
    // came.
    if (lateAnswer)
        sendRaw(allDataAnswer(*s));
    startBooting();
    return QByteArray(); // a sensor restarting sends nothing
}

void SimulatedBootloader::startBooting()
{
    const int generation = ++bootGeneration;
    state = Mode::Booting;
    rom = RomState::Sync;
    synced = false;
    incoming.clear();
    blockAddresses.clear();
    blockData.clear();
    blockArrivalsMs.clear();
    dataBlocks = 0;
    refusals = 0;
    // Sync bytes are counted afresh from this reset.
    bootSyncs = 0;
    const auto listen = [this, generation] {
        if (generation == bootGeneration && state == Mode::Booting) {
            sendRaw(restartChunk);
            state = Mode::Bootloader;
        }
    };
    // Timed noise applies only when noiseAfterSyncs is unset. With the defaults, three noise bytes
    // leave at 750, 810 and 870 ms.
    for (int i = 0; noiseAfterSyncs <= 0 && i < bootNoise.size(); ++i) {
        QTimer::singleShot(bootNoiseMs + 60 * i, this, [this, generation, byte = bootNoise.mid(i, 1)] {
            if (generation == bootGeneration && state == Mode::Booting)
                sendRaw(byte);
        });
    }
    // In these cases takeBytes switches to Bootloader mode, so no timer is needed.
    if (listenAfterSyncs > 0 || listensFromFirstFrame)
        return;
    if (bootDelayMs <= 0)
        listen();
    else
        QTimer::singleShot(bootDelayMs, this, listen);
}

void SimulatedBootloader::startApplication(double arrivalMs)
{
    // The download counts as completed at once, before any start delay.
    ++downloadsCompleted;
    endArrivalMs = arrivalMs;
    const int generation = ++bootGeneration;
    state = Mode::Starting;
    incoming.clear();
    const auto run = [this, generation] {
        // A reset or power cycle during the delay makes this a no-op.
        if (generation == bootGeneration)
            state = Mode::Sensor;
    };
    if (startDelayMs <= 0)
        run();
    else
        QTimer::singleShot(startDelayMs, this, run);
}

void SimulatedBootloader::takeBytes(const QByteArray &bytes)
{
    if (state == Mode::Sensor) {
        SimulatedFls::takeBytes(bytes);
        return;
    }
    // Bytes are recorded in every mode but Sensor, including Silent and Starting.
    rawReceived.append(bytes);
    int heardFrom = 0;
    if (state == Mode::Booting) {
        // heardFrom counts the bytes the restarting device swallows. That is only the leading sync
        // bytes with listensFromFirstFrame, otherwise the whole chunk.
        heardFrom = listensFromFirstFrame ? firstNoSync(bytes) : int(bytes.size());
        const int before = bootSyncs;
        bootSyncs += bytes.left(heardFrom).count(char(kSync));
        // Fires only for the chunk whose sync bytes cross the threshold, so the noise goes out
        // once.
        if (noiseAfterSyncs > 0 && noiseLagsMs.isEmpty() && before < noiseAfterSyncs && bootSyncs >= noiseAfterSyncs)
            sendRaw(bootNoise);
        for (int i = 0; noiseAfterSyncs > 0 && i < qMin(int(noiseLagsMs.size()), int(bootNoise.size())); ++i) {
            // Lag i belongs to sync number noiseAfterSyncs + i. With noiseAfterSyncs 2 and a chunk
            // taking bootSyncs from 1 to 3, lags 0 and 1 are scheduled and lag 2 is not.
            if (before >= noiseAfterSyncs + i || bootSyncs < noiseAfterSyncs + i)
                continue;
            // Each lag runs from this chunk's arrival, with the generation captured now.
            QTimer::singleShot(noiseLagsMs.at(i), Qt::PreciseTimer, this,
                               [this, generation = bootGeneration, byte = bootNoise.mid(i, 1)] {
                                   if (generation == bootGeneration && state == Mode::Booting)
                                       sendRaw(byte);
                               });
        }
        if (listenAfterSyncs > 0 && bootSyncs >= listenAfterSyncs) {
            sendRaw(restartChunk);
            state = Mode::Bootloader;
            return; // what came so far went by the restarting device
        }
        if (heardFrom == bytes.size())
            return;
        // The bytes from heardFrom on reach the bootloader in this same call.
        state = Mode::Bootloader;
    }
    if (state != Mode::Bootloader)
        return; // nothing listens while the device restarts or keeps quiet
    const double now = double(clock.nsecsElapsed()) / 1e6;
    // Ten bits a byte: at 9600 baud a byte takes about 1.04 ms. With baud 0, every byte arrives at
    // now.
    const double byteMs = baud > 0 ? 10000.0 / baud : 0.0;
    // Bytes still on the line from an earlier write delay these ones behind them.
    double arrival = qMax(now, lineFreeMs);
    for (char b : bytes.mid(heardFrom)) {
        arrival += byteMs;
        incoming.append({b, arrival});
    }
    lineFreeMs = arrival;
    if (dialect == Dialect::Rom)
        takeRom();
    else
        takeBlocks();
}

void SimulatedBootloader::answer(quint8 byte, double arrivalMs, const QByteArray &before)
{
    const double byteMs = baud > 0 ? 10000.0 / baud : 0.0;
    // Answers queue on the line back to the program. With arrival 10, latency 5, answerFreeMs 12
    // and 1.04 ms a byte, the answer is due at 16.04.
    const double due = qMax(arrivalMs + latencyMs, answerFreeMs) + byteMs;
    answerFreeMs = due;
    const double wait = due - double(clock.nsecsElapsed()) / 1e6;
    // Only the answer byte is recorded in rawSent, not what goes before it.
    const QByteArray out(1, static_cast<char>(byte));
    const auto send = [this, out, before] {
        sendRaw(before + out);
        rawSent.append(out);
    };
    // Below half a millisecond the byte is sent at once; otherwise the timer rounds up to whole
    // milliseconds.
    if (wait < 0.5)
        send();
    else
        QTimer::singleShot(int(std::ceil(wait)), Qt::PreciseTimer, this, send);
}

bool SimulatedBootloader::acceptsAddress(quint32 at, int length) const
{
    // The sum is taken in 64 bits so an address near the top cannot wrap. A zero length still
    // checks one byte. At 0x27FC0, 64 bytes end at 0x28000 and pass, while 65 bytes fail.
    const quint64 end = quint64(at) + quint64(qMax(length, 1));
    return (at >= kOptionStart && end <= kOptionEnd) || (at >= kFlashStart && end <= kFlashEnd);
}

void SimulatedBootloader::takeRom()
{
    // Each state takes what it needs off the front, or waits for more.
    bool more = true;
    // The loop stops when a state waits for bytes, when go or silence leaves Bootloader mode, or
    // when the queue is empty.
    while (more && state == Mode::Bootloader && !incoming.isEmpty()) {
        switch (rom) {
        case RomState::Sync:
            more = romSync();
            break;
        case RomState::Command:
            more = romCommand();
            break;
        case RomState::EraseArguments:
            more = romEraseArguments();
            break;
        case RomState::Address:
            more = romAddress();
            break;
        case RomState::Data:
            more = romData();
            break;
        }
    }
}

QByteArray SimulatedBootloader::takeIncoming(int n)
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out.append(incoming.takeFirst().byte);
    return out;
}

bool SimulatedBootloader::romSync()
{
    const Incoming in = incoming.takeFirst();
    // A byte that is no sync byte is dropped, one per call, and the loop goes on.
    if (quint8(in.byte) == kSync) {
        synced = true;
        rom = RomState::Command;
        // beforeSyncAnswer leaves only with the answer to the first sync byte.
        answer(acknowledge, in.arrivalMs, beforeSyncAnswer);
    }
    return true;
}

bool SimulatedBootloader::romCommand()
{
    // A sync byte where a command should start is taken alone as a repeated sync.
    if (quint8(incoming.first().byte) == kSync) {
        repeatedSyncCame(incoming.takeFirst().arrivalMs);
        return true;
    }
    if (incoming.size() < 2)
        return false;
    const double at = incoming.at(1).arrivalMs;
    const QByteArray cmd = takeIncoming(2);
    const quint8 code = byteAt(cmd, 0);
    // The second byte must be the complement of the first: 0x43 then 0xBC XORs to 0xFF. A refused
    // command leaves the state at Command.
    if (quint8(code ^ byteAt(cmd, 1)) != 0xFF || (code != kErase && code != kWrite && code != kGo)) {
        ++refusals;
        answer(kRefusal, at);
        return true;
    }
    answer(acknowledge, at);
    if (code == kGo) {
        startApplication(at);
        // startApplication has cleared the queue, and the mode is no longer Bootloader.
        return false;
    }
    rom = code == kErase ? RomState::EraseArguments : RomState::Address;
    return true;
}

void SimulatedBootloader::repeatedSyncCame(double arrivalMs)
{
    // LetGo ignores the byte with no answer.
    if (repeatedSync == RepeatedSync::Refused) {
        ++refusals;
        answer(kRefusal, arrivalMs);
    } else if (repeatedSync == RepeatedSync::Acknowledged) {
        answer(acknowledge, arrivalMs);
    }
}

bool SimulatedBootloader::romEraseArguments()
{
    if (incoming.size() < 2)
        return false;
    const double at = incoming.at(1).arrivalMs;
    const QByteArray args = takeIncoming(2);
    rom = RomState::Command;
    // Only the erase of the whole flash is known here.
    if (byteAt(args, 0) == 0xFF && byteAt(args, 1) == 0x00) {
        memory.clear();
        erased = true;
        answer(acknowledge, at);
    } else {
        ++refusals;
        answer(kRefusal, at);
    }
    return true;
}

bool SimulatedBootloader::romAddress()
{
    if (incoming.size() < 5)
        return false;
    const double at = incoming.at(4).arrivalMs;
    const QByteArray a = takeIncoming(5);
    // The address is read big-endian and checked with the XOR of its four bytes. 00 00 80 00 gives
    // 0x8000 with checksum 0x80.
    quint32 value = 0;
    quint8 x = 0;
    for (int i = 0; i < 4; ++i) {
        value = (value << 8) | byteAt(a, i);
        x ^= byteAt(a, i);
    }
    // Only the start address is checked here; the data's length is checked when it arrives.
    if (x != byteAt(a, 4) || !acceptsAddress(value, 1)) {
        rom = RomState::Command;
        ++refusals;
        answer(kRefusal, at);
    } else {
        address = value;
        rom = RomState::Data;
        answer(acknowledge, at);
    }
    return true;
}

bool SimulatedBootloader::romData()
{
    // A count byte N means N + 1 data bytes, so 0x3F gives 64 data bytes and a 66-byte frame. The
    // loop guarantees at least one byte is queued.
    const int count = quint8(incoming.first().byte) + 1;
    const int length = count + 2; // count byte, data, checksum
    if (incoming.size() < length)
        return false;
    const double at = incoming.at(length - 1).arrivalMs;
    // The state returns to Command before the write, so that refusal or success alike leads on to
    // the next command.
    rom = RomState::Command;
    return romDataWrite(takeIncoming(length), at);
}

bool SimulatedBootloader::romDataWrite(const QByteArray &bytes, double arrivalMs)
{
    quint8 x = 0;
    // The XOR covers the count byte and the data, but not the checksum itself.
    for (int i = 0; i < bytes.size() - 1; ++i)
        x ^= byteAt(bytes, i);
    const QByteArray data = bytes.mid(1, bytes.size() - 2);
    if (x != byteAt(bytes, bytes.size() - 1) || !acceptsAddress(address, data.size())) {
        ++refusals;
        answer(kRefusal, arrivalMs);
        return true;
    }
    // Option-byte writes are not data blocks, so they never count toward the refused, late or
    // silent block.
    const bool flashBlock = address >= kFlashStart;
    // The counter rises before the refusal. With refuseBlock 2, the second block is refused, and
    // its resend is block 3 and gets written.
    if (flashBlock && ++dataBlocks == refuseBlock) {
        ++refusals;
        answer(kRefusal, arrivalMs);
        return true;
    }
    for (int i = 0; i < data.size(); ++i)
        memory.insert(address + quint32(i), byteAt(data, i));
    if (flashBlock) {
        blockAddresses.append(address);
        blockArrivalsMs.append(arrivalMs);
    }
    answer(acknowledge, arrivalMs + (flashBlock && dataBlocks == lateBlock ? lateMs : 0));
    if (flashBlock && dataBlocks == silentAfterBlock) {
        // Nothing leaves Silent but a power cycle: answerFor ignores requests and takeBytes queues
        // nothing in this mode.
        state = Mode::Silent;
        return false;
    }
    return true;
}

void SimulatedBootloader::takeBlocks()
{
    // Until a sync byte comes, every other byte is discarded.
    while (state == Mode::Bootloader && !synced && !incoming.isEmpty()) {
        const Incoming in = incoming.takeFirst();
        if (quint8(in.byte) == kSync) {
            synced = true;
            answer(acknowledge, in.arrivalMs);
        }
    }
    // takeBlock returns false once a frame is incomplete or the end frame has been taken.
    while (state == Mode::Bootloader && synced && takeBlock()) {
    }
}

bool SimulatedBootloader::takeBlock()
{
    // Anything before a frame header is no frame; a repeated sync byte
    // there is taken as such.
    while (!incoming.isEmpty() && quint8(incoming.first().byte) != kDataHeader &&
           quint8(incoming.first().byte) != kEndHeader) {
        const Incoming in = incoming.takeFirst();
        if (quint8(in.byte) == kSync)
            repeatedSyncCame(in.arrivalMs);
    }
    // The queue now starts with a header byte or is empty.
    if (incoming.size() < kBlockFrame)
        return false;
    const double at = incoming.at(kBlockFrame - 1).arrivalMs;
    const QByteArray f = takeIncoming(kBlockFrame);
    const bool whole = byteAt(f, 1) == kDialectByte && frame::calc_crc8(reinterpret_cast<const uchar *>(f.constData()),
                                                                        kBlockFrame - 1) == byteAt(f, kBlockFrame - 1);
    const QByteArray payload = f.mid(2, kBlockPayload);
    // An end frame must carry 64 zero bytes.
    if (!whole || (byteAt(f, 0) == kEndHeader && payload != QByteArray(kBlockPayload, '\0'))) {
        ++refusals;
        answer(kRefusal, at);
        return true;
    }
    if (byteAt(f, 0) == kEndHeader) {
        startApplication(at); // the new firmware runs; the end frame gets no answer
        return false;
    }
    // This counts as in the ROM dialect: a refused block still uses up its number.
    if (++dataBlocks == refuseBlock) {
        ++refusals;
        answer(kRefusal, at);
        return true;
    }
    blockData.append(payload);
    blockArrivalsMs.append(at);
    answer(acknowledge, at + (dataBlocks == lateBlock ? lateMs : 0));
    // Acknowledged first, then silent. takeBlocks stops because the mode is no longer Bootloader.
    if (dataBlocks == silentAfterBlock)
        state = Mode::Silent;
    return true;
}
