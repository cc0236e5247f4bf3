/*
 * Simulates one or more wired tag readers on one bus. answerFor checks a request's start byte and
 * CRC-8, answers a search with the network number of each reader that is not silent, and hands any
 * other request to the first such reader at the addressed number, whose frameFor builds the answer
 * and may change that reader's fields. spoil then applies the short-frame and bad-CRC switches,
 * and with glued set an answer frame is kept in held and sent in front of the next answer.
 * requestLength tells the base class how long each request with start byte 0x31 is.
 */
#include "simulatedwiredtag.h"

#include "link/frame.h"

namespace {

// Start byte of every request; an address byte of kSearch in its place makes the request a search.
constexpr quint8 kRequestStart = 0x31;
constexpr quint8 kSearch = 0xFF;
constexpr quint8 kRead = 0xF0;
constexpr quint8 kSerial = 0xFC;
constexpr quint8 kReadTagId = 0x06;
constexpr quint8 kSetTagId = 0xE1;
constexpr quint8 kSetMode = 0xF2;
constexpr quint8 kSetSerial = 0xF6;
constexpr quint8 kSetNetNum = 0xFB;

// With readLength 22 the read answer has 3 header bytes, 18 data bytes and the CRC-8, so byte 20
// is data index 17, which is kModeAt - 3.
constexpr int kModeAt = 20;

// Low byte first: le(0x12345678, 4) gives 78 56 34 12, and le(123, 2) gives 7b 00.
QByteArray le(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

// Most significant byte first, read from offset `at`; when readBe32 yields no value, the result is
// 0.
quint32 be32(const QByteArray &bytes, int at)
{
    return frame::readBe32(bytes, at).value_or(0);
}

} // namespace

SimulatedWiredTag::SimulatedWiredTag(QObject *parent) : SimulatedDevice(parent)
{
    readers.append(Reader());
}

// Silent readers are passed over, so they never answer. When two readers share a number, the
// earlier one in the list answers.
SimulatedWiredTag::Reader *SimulatedWiredTag::readerAt(quint8 netNum)
{
    for (Reader &r : readers) {
        if (r.netNum == netNum && !r.silent)
            return &r;
    }
    return nullptr;
}

QList<QByteArray> SimulatedWiredTag::requestsWith(quint8 command) const
{
    QList<QByteArray> out;
    for (const Request &r : requests()) {
        // The size check leaves out 3-byte searches, whose byte 2 is the CRC rather than a
        // command.
        if (r.bytes.size() >= 4 && static_cast<quint8>(r.bytes.at(2)) == command)
            out.append(r.bytes);
    }
    return out;
}

int SimulatedWiredTag::requestLength(quint8 start, quint8 address, quint8 command) const
{
    // Other start bytes belong to the base class's framing.
    if (start != kRequestStart)
        return SimulatedDevice::requestLength(start, address, command);
    // A search is start, 0xFF and CRC-8: 3 bytes whatever follows.
    if (address == kSearch)
        return 3;
    switch (command) {
    case kRead:
    case kSerial:
    case kReadTagId:
        // 4 is start, address, command and CRC-8; 5 adds one payload byte and 8 adds four. An
        // unknown command gives -1.
        return 4;
    case kSetMode:
    case kSetNetNum:
        return 5;
    case kSetSerial:
    case kSetTagId:
        return 8;
    default:
        return -1;
    }
}

QByteArray SimulatedWiredTag::answerFor(const QByteArray &request)
{
    if (request.size() < 3 || static_cast<quint8>(request.at(0)) != kRequestStart)
        return QByteArray();
    // The CRC-8 covers every byte but the last, which must equal it. A request that fails this
    // gets no answer.
    if (frame::calc_crc8(request.left(request.size() - 1)) != static_cast<quint8>(request.back()))
        return QByteArray();

    QByteArray answer;
    // Every reader that is not silent adds its number, in list order: readers 1 and 5 answer 01
    // 05.
    if (request.size() == 3 && static_cast<quint8>(request.at(1)) == kSearch) {
        for (const Reader &r : qAsConst(readers)) {
            if (!r.silent)
                answer.append(static_cast<char>(r.netNum));
        }
    } else if (Reader *r = readerAt(static_cast<quint8>(request.at(1)))) {
        answer = spoil(frameFor(*r, request));
    }
    if (answer.isEmpty())
        return answer;
    // The search answer is never held: nothing would ask again before it came.
    if (glued && held.isEmpty() && answer.size() >= 4) {
        held = answer;
        return QByteArray();
    }
    // The held frame goes first. With glued on, the first request gets nothing, the second gets
    // both frames in one answer, and the third is held again.
    answer.prepend(held);
    held.clear();
    return answer;
}

QByteArray SimulatedWiredTag::frameFor(Reader &r, const QByteArray &request)
{
    const quint8 command = static_cast<quint8>(request.at(2));
    // Payload is what lies between the command byte and the CRC-8, e.g. 4 for an 8-byte set
    // request.
    const int payload = request.size() - 4;
    switch (command) {
    case kRead: {
        QByteArray data(readLength - 4, '\0');
        data[kModeAt - 3] = static_cast<char>(r.mode);
        return answerFrame(r.netNum, kRead, data);
    }
    case kSerial:
        return answerFrame(r.netNum, kSerial, le(r.serial, 4) + le(r.firmware, 2));
    case kReadTagId:
        // Byte 3 carries nothing the program reads.
        return answerFrame(r.netNum, kReadTagId, QByteArray(1, '\0') + le(r.tagId, 4));
    case kSetTagId:
        if (payload != 4)
            return QByteArray();
        // The request carries the ID most significant byte first and the answer echoes it low byte
        // first: 12 34 56 78 in gives 78 56 34 12 back.
        r.tagId = be32(request, 3);
        return answerFrame(r.netNum, kSetTagId, le(r.tagId, 4));
    case kSetMode: {
        const quint8 mode = static_cast<quint8>(request.at(3));
        // Only modes 0 and 1 are taken; any other value goes unanswered and the reader keeps its
        // mode.
        if (payload != 1 || mode > 1)
            return QByteArray();
        r.mode = mode;
        return answerFrame(r.netNum, kSetMode, QByteArray());
    }
    case kSetSerial:
        if (payload != 4)
            return QByteArray();
        r.serial = be32(request, 3);
        return answerFrame(r.netNum, kSetSerial, QByteArray());
    case kSetNetNum: {
        const quint8 newNet = static_cast<quint8>(request.at(3));
        // 255 is the search's place in a request; no reader takes it.
        if (payload != 1 || newNet == kSearch)
            return QByteArray();
        // From here on the reader answers only at the new number.
        r.netNum = newNet;
        // Renumbered, the reader names itself as it does to a search.
        return QByteArray(1, static_cast<char>(newNet));
    }
    default:
        return QByteArray();
    }
}

QByteArray SimulatedWiredTag::spoil(QByteArray answer) const
{
    // A lone network number is no frame: the faults below are a frame's.
    if (answer.size() < 4)
        return answer;
    // The cut frame keeps start, address and command and gets a fresh CRC-8, so it is 4 bytes long
    // and passes the CRC check.
    if (shortFrames)
        answer = frame::withCrc(answer.left(3));
    // XOR with a nonzero constant always changes the byte. When both switches are on, the short
    // frame's fresh CRC is the one spoiled.
    if (badCrc)
        answer[answer.size() - 1] = static_cast<char>(answer.at(answer.size() - 1) ^ 0x5A);
    return answer;
}
