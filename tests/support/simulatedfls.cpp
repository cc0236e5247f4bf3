/*
 * Simulates a bus of fuel level sensors for tests. answerFor screens each incoming request by
 * start byte, CRC and network number, frameFor builds the matching answer or applies a write to
 * the addressed Sensor, and spoil then applies the bus-wide fault switches to the finished frame.
 * Answer frames are assembled from Sensor fields through Body, which drops any field that would
 * land on or past the CRC, so one builder serves every answer length. requestLength reports the
 * expected byte count of each request kind to the base class, with -1 where the length varies.
 * Writes change the Sensor in place and are recorded in appliedWrites, and the received requests
 * are read back through requests().
 */
#include "simulatedfls.h"

#include "link/frame.h"

#include <QTimer>

namespace {

// Requests start with 0x31 and answers with 0x3E; each answer echoes its command byte at index 2,
// except refusals, which carry 0xFD there.
constexpr quint8 kRequestStart = 0x31;
constexpr quint8 kAnswerStart = 0x3E;
constexpr quint8 kSearch = 0xFF;
constexpr quint8 kAllData = 0xF0;
constexpr quint8 kSerial = 0xFC;
constexpr quint8 kConfigWrite = 0xF2;
constexpr quint8 kSendSerNum = 0xD0;
constexpr quint8 kFullFromLevel = 0xF5;
constexpr quint8 kEmptyFromLevel = 0xFA;
constexpr quint8 kFullValue = 0xEC;
constexpr quint8 kEmptyValue = 0xED;
constexpr quint8 kHorizon = 0xAA;
constexpr quint8 kPasswordSet = 0xF7;
constexpr quint8 kPasswordEnter = 0xF8;
constexpr quint8 kRefused = 0xFD;
constexpr quint8 kTableRead = 0xEF;
constexpr quint8 kTableWrite = 0xF1;
// The table holds 20 level words and 20 value words, so a table write carries 80 payload bytes: 3
// header bytes, 3 signature bytes, 80 and the CRC make 87.
constexpr int kTableRows = 20;
constexpr int kTableWriteLength = 87; // start, address, command, signature, 40 words, CRC
constexpr quint8 kNetNumWrite = 0xFB;
constexpr quint8 kAlarmLevelWrite = 0xEE;
constexpr quint8 kSerialWrite = 0xF6;

// Lengths of the writes whose form never varies: start, address, command,
// signature, payload, CRC.
constexpr int kBareWriteLength = 7;
// The byte form adds one payload byte to the bare seven; the word form adds four bytes, which be32
// reads big-endian.
constexpr int kByteWriteLength = 8;
constexpr int kWordWriteLength = 11;

// Every write carries this signature at bytes 3 to 5, and frameFor compares request.mid(3, 3)
// against it.
const QByteArray &kSignature = SimulatedDevice::writeSignature();

// Frames cut short by the short-frame fault keep this many bytes, CRC included.
constexpr int kShortAllData = 12;
// Cutting to 12 keeps bytes 0 to 10 of an all-data answer (up to the low byte of empty) plus a
// fresh CRC; cutting to 7 keeps the serial answer's header and three of its four serial bytes.
constexpr int kShortSerial = 7;

// Little-endian: 512 becomes 00 02 at positions at and at + 1, so the caller must have sized out
// to hold both bytes.
void putLe16(QByteArray &out, int at, quint16 value)
{
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>(value >> 8);
}

void putLe32(QByteArray &out, int at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

// Writes a field only when it lies before the CRC position of the frame.
class Body
{
public:
    // The length counts the CRC, so the buffer holds length - 1 body bytes and finished adds the
    // CRC; a length under 4 still leaves room for the three header bytes. For form 24 the buffer
    // spans indices 0 to 22, so a write at 23 is dropped.
    explicit Body(int length) : bytes(qMax(length, 4) - 1, '\0') {}
    void u8(int at, quint8 value)
    {
        if (at < bytes.size())
            bytes[at] = static_cast<char>(value);
    }
    void le16(int at, quint16 value)
    {
        // A field must fit whole: with 23 body bytes, a le16 at 22 is dropped rather than
        // half-written.
        if (at + 2 <= bytes.size())
            putLe16(bytes, at, value);
    }
    void le32(int at, quint32 value)
    {
        if (at + 4 <= bytes.size())
            putLe32(bytes, at, value);
    }
    QByteArray finished() const
    {
        QByteArray out = bytes;
        // The CRC covers every body byte and is appended as the last byte.
        out.append(static_cast<char>(SimulatedDevice::crcOf(out, out.size())));
        return out;
    }

private:
    QByteArray bytes;
};

// Four-byte acknowledgement: start, network number, the command (or 0xFD for a refusal) and a CRC
// over the first three bytes.
QByteArray shortAnswer(quint8 net, quint8 command)
{
    QByteArray bytes;
    bytes.append(static_cast<char>(kAnswerStart));
    bytes.append(static_cast<char>(net));
    bytes.append(static_cast<char>(command));
    bytes.append(static_cast<char>(SimulatedDevice::crcOf(bytes, bytes.size())));
    return bytes;
}

// Big-endian, unlike the answer fields: the bytes 00 01 E2 40 give 123456. Callers make sure four
// bytes follow at.
quint32 be32(const QByteArray &bytes, int at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<quint8>(bytes.at(at + i));
    return value;
}

} // namespace

SimulatedFls::SimulatedFls(QObject *parent) : SimulatedDevice(parent)
{
    // sensor() with its default index 0 relies on this entry existing.
    sensors.append(Sensor());
}

SimulatedFls::Sensor *SimulatedFls::sensorAt(quint8 netNum)
{
    // Returns the first sensor with that number, so among duplicates the later ones never answer
    // addressed requests; returns null when none matches.
    for (Sensor &s : sensors) {
        if (s.netNum == netNum)
            return &s;
    }
    return nullptr;
}

QByteArray SimulatedFls::allDataAnswer(const Sensor &s)
{
    Body body(s.form);
    body.u8(0, kAnswerStart);
    body.u8(1, s.netNum);
    body.u8(2, kAllData);
    // The signed temperature goes out as its two's-complement byte, so -5 is sent as 0xFB.
    body.u8(3, static_cast<quint8>(s.temperature));
    quint16 level = s.level;
    // A level fault replaces the level word with 6500 or 7000 instead of setting a separate flag.
    if (s.levelFault == LevelFault::BrokenTube)
        level = kLevelBrokenTube;
    else if (s.levelFault == LevelFault::ShortCircuit)
        level = kLevelShortCircuit;
    body.le16(4, level);
    body.le32(6, static_cast<quint32>(s.count));
    body.le32(10, static_cast<quint32>(s.empty));
    body.le32(14, static_cast<quint32>(s.full));
    // Bytes 18 and 19 are never written and stay zero.
    body.u8(20, s.configA);
    body.u8(21, s.lampThreshold);
    body.u8(22, s.configB);
    // Byte 23 carries configuration byte C, or the serial-number output byte
    // of a QF260.
    body.u8(23, s.model == kModelQF260 ? s.sendSerNum : s.configC);
    // The model byte sits where the answer form puts it.
    if (s.form == 24)
        body.u8(21, s.model);
    else if (s.form == 25)
        body.u8(23, s.model);
    else if (s.form == 29 || s.form == 45)
        body.u8(27, s.model);
    // The model writes come after the configuration bytes and overwrite them: form 24 puts the
    // model over the lamp threshold at 21, form 25 over byte 23, and forms 29 and 45 at 27,
    // leaving bytes 28 to 43 of form 45 zero. Any other form carries no model byte.
    return body.finished();
}

QByteArray SimulatedFls::serialAnswer(const Sensor &s)
{
    // Ten bytes: header, serial little-endian at 3 to 6, firmware at 7 and 8, CRC at 9.
    Body body(10);
    body.u8(0, kAnswerStart);
    body.u8(1, s.netNum);
    body.u8(2, kSerial);
    body.le32(3, s.serial);
    body.le16(7, s.firmware);
    return body.finished();
}

QByteArray SimulatedFls::tableAnswer(const Sensor &s)
{
    // All levels, then all values, most significant byte first.
    QByteArray out;
    out.append(static_cast<char>(kAnswerStart));
    out.append(static_cast<char>(s.netNum));
    out.append(static_cast<char>(kTableRead));
    // Levels come first, then values, each word high byte first, giving 3 + 80 + 1 = 84 bytes; the
    // table write in frameFor reads the same layout.
    for (const auto *column : {&s.tableLevels, &s.tableValues}) {
        for (quint16 word : *column) {
            out.append(static_cast<char>(word >> 8));
            out.append(static_cast<char>(word & 0xFF));
        }
    }
    out.append(static_cast<char>(SimulatedDevice::crcOf(out, out.size())));
    return out;
}

QByteArray SimulatedFls::searchAnswer() const
{
    QByteArray numbers;
    for (const Sensor &s : sensors) {
        // Silent sensors are left out, but onlySearched ones are listed, which is how they show up
        // in the search and nowhere else.
        if (!s.silent)
            numbers.append(static_cast<char>(s.netNum));
    }
    // The search answer is bare network numbers with no start byte or CRC; this switch replaces it
    // with 3E 00 only when exactly one listed sensor has number 0.
    if (searchAnswerAsFrame && numbers == QByteArray(1, '\0'))
        return QByteArray::fromHex("3e00");
    return numbers;
}

QList<QByteArray> SimulatedFls::requestsTo(quint8 netNum, quint8 command) const
{
    QList<QByteArray> out;
    // Searches are three bytes long and never match here; each request to netNum with that command
    // is returned, oldest first.
    for (const Request &r : requests()) {
        if (r.bytes.size() >= 4 && static_cast<quint8>(r.bytes.at(0)) == kRequestStart &&
            static_cast<quint8>(r.bytes.at(1)) == netNum && static_cast<quint8>(r.bytes.at(2)) == command)
            out.append(r.bytes);
    }
    return out;
}

int SimulatedFls::searchCount() const
{
    int n = 0;
    for (const Request &r : requests()) {
        // Matches the whole search frame byte for byte, so a search whose last byte differs is not
        // counted.
        if (r.bytes == QByteArray::fromHex("31ffdc"))
            ++n;
    }
    return n;
}

int SimulatedFls::requestLength(quint8 start, quint8 address, quint8 command) const
{
    if (start != kRequestStart)
        return SimulatedDevice::requestLength(start, address, command);
    // A request to the search address is three bytes whatever its command byte.
    if (address == kSearch)
        return 3;
    switch (command) {
    case kAllData:
    case kSerial:
        return 4;
    case kSendSerNum:
        return 8; // start, address, command, signature, the byte, CRC
    case kTableRead:
        return 4;
    case kTableWrite:
        // Its 80 table bytes may hold a byte that looks like a CRC early on.
        return kTableWriteLength;
    case kNetNumWrite:
    case kAlarmLevelWrite:
        return kByteWriteLength;
    case kFullFromLevel:
    case kEmptyFromLevel:
    case kHorizon:
        return kBareWriteLength;
    case kFullValue:
    case kEmptyValue:
    case kPasswordSet:
    case kPasswordEnter:
    case kSerialWrite:
        return kWordWriteLength;
    default:
        // Writes differ in length (a configuration write carries byte C only
        // for some sensors): the frame ends where its CRC fits.
        return -1;
    }
}

QByteArray SimulatedFls::answerFor(const QByteArray &request)
{
    if (silent || request.size() < 3 || static_cast<quint8>(request.at(0)) != kRequestStart)
        return QByteArray();
    // A sensor ignores a request whose CRC does not fit.
    if (!crcFits(request))
        return QByteArray();
    // The search is told apart by length and address; a three-byte request to any other address
    // falls to the size check below and gets no answer.
    if (request.size() == 3 && static_cast<quint8>(request.at(1)) == kSearch)
        return searchAnswer();
    if (request.size() < 4)
        return QByteArray();
    // Sensors marked onlySearched appear in the search answer but stay quiet here.
    Sensor *s = sensorAt(static_cast<quint8>(request.at(1)));
    if (!s || s->silent || s->onlySearched)
        return QByteArray();
    const QByteArray answer = frameFor(*s, request);
    // An empty result means no answer, including a delayed table acknowledgement, so spoil runs
    // only on frames that leave now.
    return answer.isEmpty() ? answer : spoil(answer);
}

QByteArray SimulatedFls::frameFor(Sensor &s, const QByteArray &request)
{
    const quint8 command = static_cast<quint8>(request.at(2));
    // An 8-byte 0xD0 request has the signature at 3 to 5 and a one-byte payload, byte 6, before
    // its CRC.
    const bool signed_ = request.mid(3, 3) == kSignature;
    // Payload of a write: what lies between the signature and the CRC.
    const QByteArray payload = signed_ ? request.mid(6, request.size() - 7) : QByteArray();
    // Locked means a password is set and has not been entered since; refuseWrites and locked both
    // answer 0xFD and leave the sensor unchanged.
    const bool locked = s.password.has_value() && !s.unlocked;

    switch (command) {
    case kAllData: {
        // Reads must be exactly four bytes: start, address, command and CRC.
        if (request.size() != 4)
            return QByteArray();
        if (!shortFrames)
            return allDataAnswer(s);
        // Cut from the finished frame, then sealed with a CRC over the kept bytes, so the frame is
        // short but passes a CRC check.
        QByteArray cut = allDataAnswer(s).left(kShortAllData - 1);
        cut.append(static_cast<char>(SimulatedDevice::crcOf(cut, cut.size())));
        return cut;
    }
    case kSerial: {
        // serialSilent suppresses only this request; the all-data request still gets its answer.
        if (request.size() != 4 || s.serialSilent)
            return QByteArray();
        if (!shortFrames)
            return serialAnswer(s);
        QByteArray cut = serialAnswer(s).left(kShortSerial - 1);
        cut.append(static_cast<char>(SimulatedDevice::crcOf(cut, cut.size())));
        return cut;
    }
    // Unsigned writes and payloads of the wrong size go unanswered, whereas a refused write still
    // gets an 0xFD answer; a two-byte payload leaves configC as it was.
    case kConfigWrite:
        // A, B and, for sensors that keep it, C.
        if (!signed_ || (payload.size() != 2 && payload.size() != 3))
            return QByteArray();
        if (refuseWrites || locked)
            return shortAnswer(s.netNum, kRefused);
        s.configA = static_cast<quint8>(payload.at(0));
        s.configB = static_cast<quint8>(payload.at(1));
        if (payload.size() == 3)
            s.configC = static_cast<quint8>(payload.at(2));
        appliedWrites.append(request);
        return shortAnswer(s.netNum, kConfigWrite);
    case kSendSerNum:
        if (!signed_ || payload.size() != 1)
            return QByteArray();
        if (refuseWrites || locked)
            return shortAnswer(s.netNum, kRefused);
        s.sendSerNum = static_cast<quint8>(payload.at(0));
        appliedWrites.append(request);
        return shortAnswer(s.netNum, kSendSerNum);
    case kFullFromLevel:
    case kEmptyFromLevel:
    case kHorizon:
        if (!signed_ || !payload.isEmpty())
            return QByteArray();
        if (refuseWrites || locked)
            return shortAnswer(s.netNum, kRefused);
        // Calibrating from level copies the current count: with count 15000, full or empty becomes
        // 15000.
        if (command == kFullFromLevel)
            s.full = s.count;
        else if (command == kEmptyFromLevel)
            s.empty = s.count;
        else
            ++s.horizonCalibrations;
        appliedWrites.append(request);
        return shortAnswer(s.netNum, command);
    case kFullValue:
    case kEmptyValue:
        // The four payload bytes form one big-endian count, so 00 00 4E 20 sets full or empty to
        // 20000.
        if (!signed_ || payload.size() != 4)
            return QByteArray();
        if (refuseWrites || locked)
            return shortAnswer(s.netNum, kRefused);
        (command == kFullValue ? s.full : s.empty) = static_cast<qint32>(be32(payload, 0));
        appliedWrites.append(request);
        return shortAnswer(s.netNum, command);
    case kNetNumWrite:
    case kAlarmLevelWrite:
    case kSerialWrite: {
        if (!signed_ || payload.size() != (command == kSerialWrite ? 4 : 1))
            return QByteArray();
        if (refuseWrites || locked)
            return shortAnswer(s.netNum, kRefused);
        // The acknowledgement still comes from the number the request went to.
        const quint8 answeredFrom = s.netNum;
        // After a network number change, later requests must use the new number, because sensorAt
        // no longer finds the old one.
        if (command == kNetNumWrite)
            s.netNum = static_cast<quint8>(payload.at(0));
        else if (command == kAlarmLevelWrite)
            s.lampThreshold = static_cast<quint8>(payload.at(0));
        else
            s.serial = be32(payload, 0);
        appliedWrites.append(request);
        return shortAnswer(answeredFrom, command);
    }
    case kPasswordEnter:
        // Entering a password is blocked neither by refuseWrites nor by the locked state, and with
        // no password set any value opens the sensor.
        if (!signed_ || payload.size() != 4)
            return QByteArray();
        // A wrong password locks a sensor that was open.
        if (s.password && *s.password != be32(payload, 0)) {
            s.unlocked = false;
            return shortAnswer(s.netNum, kRefused);
        }
        s.unlocked = true;
        return shortAnswer(s.netNum, kPasswordEnter);
    case kPasswordSet: {
        if (!signed_ || payload.size() != 4)
            return QByteArray();
        if (refuseWrites || locked)
            return shortAnswer(s.netNum, kRefused);
        // Password 0 is none: it removes the password of an open sensor and
        // leaves an unprotected one as it is. Any other number protects the
        // sensor at once; the next write needs the password entered.
        const quint32 value = be32(payload, 0);
        if (value == 0) {
            s.password.reset();
        } else {
            s.password = value;
            s.unlocked = false;
        }
        // Password requests are answered but not recorded in appliedWrites.
        return shortAnswer(s.netNum, kPasswordSet);
    }
    case kTableRead:
        if (request.size() != 4)
            return QByteArray();
        return tableAnswer(s);
    case kTableWrite: {
        // silentTableWrites drops the request before anything is checked or stored.
        if (!signed_ || payload.size() != 4 * kTableRows || silentTableWrites)
            return QByteArray();
        if (refuseWrites || locked)
            return shortAnswer(s.netNum, kRefused);
        // Words are big-endian pairs: payload bytes 0 and 1 form level 0 and bytes 40 and 41 form
        // value 0, matching tableAnswer.
        const auto word = [&payload](int i) {
            return static_cast<quint16>((static_cast<quint8>(payload.at(2 * i)) << 8) |
                                        static_cast<quint8>(payload.at(2 * i + 1)));
        };
        for (int r = 0; r < kTableRows; ++r) {
            s.tableLevels[size_t(r)] = word(r);
            s.tableValues[size_t(r)] = word(kTableRows + r);
        }
        appliedWrites.append(request);
        const QByteArray ack = shortAnswer(s.netNum, kTableWrite);
        // The table is stored at once and only the acknowledgement waits; spoil runs when the
        // timer fires, so any fault switch set in the meantime applies to it.
        if (tableWriteAnswerMs > 0) {
            // The table goes into the sensor's flash before it answers.
            QTimer::singleShot(tableWriteAnswerMs, this, [this, ack] { sendRaw(spoil(ack)); });
            // Returning empty keeps answerFor from sending anything now.
            return QByteArray();
        }
        return ack;
    }
    default:
        return QByteArray();
    }
}

QByteArray SimulatedFls::spoil(QByteArray answer) const
{
    // foreignNetNum rewrites byte 1 and recomputes the CRC so the frame stays valid for the other
    // number; badCrc runs after it, so the two combine into a frame that fails its check.
    if (foreignNetNum && answer.size() >= 2) {
        answer[1] = static_cast<char>(*foreignNetNum);
        answer[answer.size() - 1] = static_cast<char>(SimulatedDevice::crcOf(answer, answer.size() - 1));
    }
    if (badCrc)
        answer[answer.size() - 1] = static_cast<char>(answer.at(answer.size() - 1) ^ 0x5A);
    return answer;
}
