/*
 * Builds the wired tag reader's request frames and reads its answers. Each request goes through
 * frame::request with the network number and a command, and writes add a one-byte or a big-endian
 * four-byte payload. The answer readers check the frame's length before reading a field, so a
 * short frame gives nothing. searchAnswerIn uses the lengths from answerLengths to cut whole late
 * answers off a search chunk before bus::listedNumbers reads what is left.
 */
#include "devices/other/wiredtagprotocol.h"

#include "link/bus.h"
#include "link/frame.h"

namespace wiredtag {

namespace {

// The read answer puts 20 bytes before the mode byte, then the mode byte and its CRC-8, which
// makes 22 bytes.
constexpr int kModeAt = 20;
constexpr int kReadTagIdAt = 4;
constexpr int kSetTagIdAt = 3;

// Answer lengths on the line. The read answer ends with the mode byte and
// its CRC-8: a form no sensor family's data answer has (the online unit's
// level answer has it), so that a sensor at the reader's number is never
// taken for a reader. The serial answer is the sensors' own.
constexpr int kReadLength = kModeAt + 2;
// A 0x06 answer is 4 bytes before the tag ID, 4 ID bytes and the CRC-8, which makes 9; a 0xE1
// answer is 3+4+1, which makes 8.
constexpr int kReadTagIdLength = kReadTagIdAt + 4 + 1;
constexpr int kSetTagIdLength = kSetTagIdAt + 4 + 1;
constexpr int kSerialAndFirmwareLength = 10;
constexpr int kShortLength = 4; // start, address, command, CRC-8

QByteArray oneByte(quint8 value)
{
    return QByteArray(1, static_cast<char>(value));
}

QByteArray word32(quint32 value)
{
    QByteArray out;
    frame::appendBe32(out, value);
    return out;
}

} // namespace

Mode modeFromByte(quint8 byte)
{
    // Zero is tested before the odd bit: 0x00 gives Tag, 0x03 gives Reader and 0x02 gives Unknown.
    if (byte == kModeTagByte)
        return Mode::Tag;
    if (byte & 1)
        return Mode::Reader;
    return Mode::Unknown;
}

QByteArray readRequest(quint8 net)
{
    return frame::request(net, kReadCommand);
}

QByteArray modeWrite(quint8 net, bool reader)
{
    return frame::request(net, kSetModeCommand, oneByte(reader ? kModeReaderByte : kModeTagByte));
}

QByteArray serialWrite(quint8 net, quint32 serial)
{
    return frame::request(net, kSetSerialCommand, word32(serial));
}

QByteArray netNumWrite(quint8 net, quint8 newNet)
{
    return frame::request(net, kSetNetNumCommand, oneByte(newNet));
}

bool isReadRequest(const QByteArray &frame)
{
    const std::optional<quint8> net = frame::readU8(frame, 1);
    // The whole frame must equal a request rebuilt for the number at byte 1, so a frame with a
    // payload or any other command does not count.
    return net && (frame == readRequest(*net) || frame == readTagIdRequest(*net));
}

QByteArray readTagIdRequest(quint8 net)
{
    return frame::request(net, kReadTagIdCommand);
}

QByteArray tagIdWrite(quint8 net, quint32 tagId)
{
    return frame::request(net, kSetTagIdCommand, word32(tagId));
}

int minimumAnswerLength(quint8 command)
{
    switch (command) {
    case kReadCommand:
        return kModeAt + 2;
    case kReadTagIdCommand:
        return kReadTagIdLength;
    case kSetTagIdCommand:
        return kSetTagIdLength;
    case kSerialAndFirmwareCommand:
        return kSerialAndFirmwareLength;
    case kPasswordAcceptedCommand:
        return kShortLength;
    // Here 0 makes every frame long enough, and decodeTagId still refuses those commands by their
    // command byte.
    default:
        return 0;
    }
}

std::vector<int> answerLengths(quint8 command)
{
    switch (command) {
    case kReadCommand:
        return {kReadLength};
    case kReadTagIdCommand:
        return {kReadTagIdLength};
    case kSetTagIdCommand:
        return {kSetTagIdLength};
    case kSerialAndFirmwareCommand:
        return {kSerialAndFirmwareLength};
    default:
        // Acknowledgements of the writes and the password answer.
        return {kShortLength};
    }
}

std::optional<QByteArray> searchAnswerIn(const QByteArray &chunk)
{
    QByteArray rest = chunk;
    // Each pass reads the command at byte 2 of what remains and removes the first length that
    // makes a valid answer; the loop stops when nothing is removed or no command byte can be read.
    for (bool dropped = true; dropped;) {
        dropped = false;
        const std::optional<quint8> command = frame::readU8(rest, 2);
        if (!command)
            break;
        for (int length : answerLengths(*command)) {
            if (length <= rest.size() && frame::isValidAnswer(rest.left(length))) {
                rest.remove(0, length);
                dropped = true;
                break;
            }
        }
    }
    if (rest.isEmpty())
        return std::nullopt;
    return bus::listedNumbers(rest);
}

bool isReaderAnswer(const QByteArray &frame)
{
    // A frame with no command byte falls to the default and is refused.
    switch (frame::readU8(frame, 2).value_or(0)) {
    case kReadCommand:
        return frame.size() == kReadLength;
    case kReadTagIdCommand:
        return frame.size() == kReadTagIdLength;
    case kSetTagIdCommand:
        return frame.size() == kSetTagIdLength;
    default:
        return false;
    }
}

std::optional<quint8> decodeMode(const QByteArray &frame)
{
    if (frame.size() < minimumAnswerLength(kReadCommand))
        return std::nullopt;
    return frame::readU8(frame, kModeAt);
}

std::optional<quint32> decodeTagId(const QByteArray &frame)
{
    const std::optional<quint8> command = frame::readU8(frame, 2);
    if (!command || frame.size() < minimumAnswerLength(*command))
        return std::nullopt;
    if (*command == kReadTagIdCommand)
        return frame::readLe32(frame, kReadTagIdAt);
    if (*command == kSetTagIdCommand)
        return frame::readLe32(frame, kSetTagIdAt);
    return std::nullopt;
}

QString tagIdText(quint32 id, bool decimal)
{
    // Base 16 gives lower-case digits without a prefix: 255 becomes "ff".
    return QString::number(id, decimal ? 10 : 16);
}

std::optional<quint32> parseTagId(const QString &text, bool decimal)
{
    bool ok = false;
    // toUInt fails on empty text, on other characters and on values above 32 bits.
    const uint value = text.toUInt(&ok, decimal ? 10 : 16);
    if (!ok)
        return std::nullopt;
    return value;
}

QString convertTagIdText(const QString &text, bool toDecimal)
{
    const bool fromDecimal = !toDecimal;
    // Example: "ff" going to decimal reads as 255 and becomes "255"; text that does not read
    // becomes "0".
    return tagIdText(parseTagId(text, fromDecimal).value_or(0), toDecimal);
}

} // namespace wiredtag
