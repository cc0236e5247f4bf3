/*
 * Builds the wired angle sensor's request frames, takes its answers apart, checks settings text
 * and picks the pictures its page shows. Requests wrap a command byte and an optional payload
 * through frame::request or frame::writeRequest. Decoders read fields through frame readers whose
 * empty result turns a short frame into nothing. decodeSearchAnswer uses answerLengths to cut
 * glued answers out of a search chunk. fieldValue gates each edited field before a write, and
 * anglePicture feeds pictureFile, which gives an empty path for a mode and picture that do not
 * belong together.
 */
#include "devices/angle/kv380protocol.h"

#include "link/bus.h"
#include "link/frame.h"

#include <QStringList>

#include <cstdlib>

namespace kv380 {

namespace {

// Data answer fields.
constexpr int kAngleAt = 4;
// Offsets from the frame start: angle, delayOn and delayOff are 16-bit, down and up 32-bit, and
// mode and the two Kov delays one byte. The last field ends at byte 26, which leaves byte 27 for
// the CRC-8 of a 28-byte answer.
constexpr int kDownAt = 10;
constexpr int kUpAt = 14;
constexpr int kModeAt = 20;
constexpr int kDelayOnKovAt = 21;
constexpr int kDelayOffKovAt = 22;
constexpr int kDelayOnAt = 23;
constexpr int kDelayOffAt = 25;

constexpr int kSearchLoneSensor = 2; // frame start and the number 0

QByteArray oneByte(quint8 value)
{
    return QByteArray(1, static_cast<char>(value));
}

QByteArray twoBytes(quint16 value)
{
    QByteArray out;
    frame::appendBe16(out, value);
    return out;
}

// Mode picks both command and width: one byte through bucketCommand, or two big-endian bytes
// through bladeCommand. Value 300 gives nothing in bucket mode (above 0xFF) and goes out as 0x01
// 0x2C in blade mode. Mode is compared whole, so a byte with the master bit set matches neither
// and gives nothing.
std::optional<QByteArray> delayWrite(quint8 net, quint8 mode, int value, quint8 bucketCommand, quint8 bladeCommand)
{
    if (value < 0)
        return std::nullopt;
    if (mode == kModeBucket) {
        if (value > 0xFF)
            return std::nullopt;
        return frame::writeRequest(net, bucketCommand, oneByte(quint8(value)));
    }
    if (mode == kModeBlade) {
        if (value > 0xFFFF)
            return std::nullopt;
        return frame::writeRequest(net, bladeCommand, twoBytes(quint16(value)));
    }
    return std::nullopt;
}

} // namespace

std::optional<QByteArray> decodeSearchAnswer(const QByteArray &chunk)
{
    if (chunk.isEmpty())
        return std::nullopt;
    // A poll that crossed the search glues its answer to the numbers: the
    // numbers count, and only a chunk of answers alone names their sender.
    const frame::SearchChunk parts = frame::splitSearchChunk(chunk, answerLengths);
    // Answers but no numbers: the sender's number is the byte after the frame start of the first
    // answer.
    if (!parts.answers.isEmpty() && parts.numbers.isEmpty())
        return oneByte(quint8(parts.answers.first().at(1)));
    // Numbers are present, so the glued answers are dropped and only the numbers are listed.
    if (!parts.answers.isEmpty())
        return bus::listedNumbers(parts.numbers);
    // Nothing was cut and the chunk does not open with a frame start, so the whole chunk is read
    // as numbers.
    if (quint8(chunk.at(0)) != frame::kAnswerStart)
        return bus::listedNumbers(chunk);
    // A lone frame start tells of no sensor.
    if (chunk.size() == 1)
        return std::nullopt;
    // A whole answer frame names the sensor that sent it (an answer to a data
    // request that crossed the search).
    if (chunk.size() > kSearchLoneSensor && frame::isValidAnswer(chunk))
        return oneByte(quint8(chunk.at(1)));
    // Reached by a frame start followed by anything that is not a valid answer. The two-byte chunk
    // [start, 0] lands here as the single number 0.
    return oneByte(0);
}

// Write commands and the refusal share the 4-byte acknowledgement. An unknown command gives an
// empty list, so nothing is cut out for it.
std::vector<int> answerLengths(quint8 command)
{
    switch (command) {
    case kDataCommand:
        return {kDataAnswerLength};
    case kSerialCommand:
        return {kSerialAnswerLength};
    case kSetZeroCommand:
    case kModeCommand:
    case kUpCommand:
    case kDownCommand:
    case kNetNumCommand:
    case kBucketDelayOnCommand:
    case kBucketDelayOffCommand:
    case kBladeDelayOnCommand:
    case kBladeDelayOffCommand:
    case kRefusedCommand:
        return {kAckLength};
    default:
        return {};
    }
}

bool isAngleSensorData(const QByteArray &frame)
{
    // Only the length and the command byte at offset 2 are checked here.
    return frame.size() == kDataAnswerLength && frame::readU8(frame, 2) == kDataCommand;
}

std::optional<Data> decodeData(const QByteArray &frame)
{
    // Every field lies before the CRC-8; a shorter frame carries none of them
    // for sure, so none is taken.
    if (frame.size() < kDataAnswerLength)
        return std::nullopt;
    const auto angle = frame::readLe16(frame, kAngleAt);
    const auto down = frame::readLe32(frame, kDownAt);
    const auto up = frame::readLe32(frame, kUpAt);
    const auto mode = frame::readU8(frame, kModeAt);
    const auto delayOnKov = frame::readU8(frame, kDelayOnKovAt);
    const auto delayOffKov = frame::readU8(frame, kDelayOffKovAt);
    const auto delayOn = frame::readLe16(frame, kDelayOnAt);
    const auto delayOff = frame::readLe16(frame, kDelayOffAt);
    // A read that gives nothing drops the whole answer rather than returning a partly filled Data.
    if (!angle || !down || !up || !mode || !delayOnKov || !delayOffKov || !delayOn || !delayOff)
        return std::nullopt;
    Data d;
    d.angle = *angle;
    // The 32-bit threshold reads are cast to signed 32-bit values.
    d.down = static_cast<qint32>(*down);
    d.up = static_cast<qint32>(*up);
    d.mode = *mode;
    d.delayOnKov = *delayOnKov;
    d.delayOffKov = *delayOffKov;
    d.delayOn = *delayOn;
    d.delayOff = *delayOff;
    return d;
}

std::optional<SerialAndFirmware> decodeSerialAndFirmware(const QByteArray &frame)
{
    // The shared 0xFC layout; this sensor's serial is a signed number.
    const std::optional<bus::SerialAndFirmware> id = bus::decodeSerialAndFirmware(frame);
    if (!id)
        return std::nullopt;
    return SerialAndFirmware{static_cast<qint32>(id->serial), id->firmware};
}

KV380Param paramOf(const Data &data, quint8 net)
{
    KV380Param p;
    p.up = data.up;
    p.down = data.down;
    p.delayOn = data.delayOn;
    p.delayOff = data.delayOff;
    p.delayOnKov = data.delayOnKov;
    p.delayOffKov = data.delayOffKov;
    p.netNum = net;
    p.mode = data.mode;
    return p;
}

namespace {

// The order and spelling of these keys set both log lines.
QStringList settingsFields(const KV380Param &p)
{
    return {QStringLiteral("Down=%1").arg(p.down),
            QStringLiteral("Up=%1").arg(p.up),
            QStringLiteral("DelayOn=%1").arg(p.delayOn),
            QStringLiteral("DelayOff=%1").arg(p.delayOff),
            QStringLiteral("delayOffKov=%1").arg(p.delayOffKov),
            QStringLiteral("delayOnKov=%1").arg(p.delayOnKov),
            QStringLiteral("Mode=%1").arg(p.mode)};
}

} // namespace

QString paramLogLine(const KV380Param &p)
{
    // Joined without a space, e.g. Down=10,Up=70,...
    return settingsFields(p).join(QLatin1Char(','));
}

QString connectionLogSettings(const KV380Param &p)
{
    // NetNum leads, then the same fields joined by comma and space: NetNum=5, Down=10, Up=70, ...
    return (QStringList{QStringLiteral("NetNum=%1").arg(p.netNum)} + settingsFields(p)).join(QStringLiteral(", "));
}

QByteArray dataRequest(quint8 net)
{
    return frame::request(net, kDataCommand);
}

QByteArray modeWrite(quint8 net, quint8 mode)
{
    return frame::writeRequest(net, kModeCommand, oneByte(mode));
}

QByteArray setZeroWrite(quint8 net)
{
    // The command byte alone, with no payload.
    return frame::writeRequest(net, kSetZeroCommand);
}

// Thresholds go out as two big-endian bytes, though the data answer reports them as four
// little-endian bytes.
QByteArray upWrite(quint8 net, quint16 degrees)
{
    return frame::writeRequest(net, kUpCommand, twoBytes(degrees));
}

QByteArray downWrite(quint8 net, quint16 degrees)
{
    return frame::writeRequest(net, kDownCommand, twoBytes(degrees));
}

std::optional<QByteArray> delayOnWrite(quint8 net, quint8 mode, int value)
{
    return delayWrite(net, mode, value, kBucketDelayOnCommand, kBladeDelayOnCommand);
}

std::optional<QByteArray> delayOffWrite(quint8 net, quint8 mode, int value)
{
    return delayWrite(net, mode, value, kBucketDelayOffCommand, kBladeDelayOffCommand);
}

// Addressed to net, the number the sensor has before the change.
QByteArray netNumWrite(quint8 net, quint8 newNet)
{
    return frame::writeRequest(net, kNetNumCommand, oneByte(newNet));
}

std::optional<int> fieldValue(const QString &text, FieldRange range)
{
    // Plain decimal digits only: no sign, blank or other base, which
    // toUInt would let through or read differently.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    // At most nine digits keep toInt inside int range (999999999 at most). Leading zeros pass, so
    // 007 reads as 7.
    const int value = text.toInt();
    // Both ends are inclusive: with kThresholdRange, 180 passes and 181 gives nothing.
    if (value < range.min || value > range.max)
        return std::nullopt;
    return value;
}

Picture anglePicture(quint8 mode, int angle, qint32 down, qint32 up)
{
    switch (mode) {
    case kMode1:
    case kModeBlade:
        // A threshold itself counts as Mid: with down 10 and up 70, angle 70 is Mid, 71 is Up and
        // 9 is Down.
        if (angle > up)
            return Picture::Up;
        if (angle < down)
            return Picture::Down;
        return Picture::Mid;
    case kMode2:
        // Band tops are inclusive: 20 is Tipper20, 21 is Tipper40, anything above 60 is Tipper80,
        // and 0 or below is Tipper0.
        if (angle <= 0)
            return Picture::Tipper0;
        if (angle <= 20)
            return Picture::Tipper20;
        if (angle <= 40)
            return Picture::Tipper40;
        if (angle <= 60)
            return Picture::Tipper60;
        return Picture::Tipper80;
    case kMode3:
        return Picture::Frequency;
    case kModeBucket:
        return Picture::Down;
    // The mode byte is matched whole, so a raw byte with the master bit set lands here unless
    // modeOf stripped the bit first.
    default:
        return Picture::Unchanged;
    }
}

QString pictureFile(quint8 mode, Picture picture, bool dark)
{
    const char *base = nullptr;
    switch (picture) {
    case Picture::Up:
    case Picture::Mid:
    case Picture::Down: {
        // Only these three modes have up, mid and down pictures. The name joins a machine part and
        // a position, e.g. kModeBlade with Mid gives otvalMid. The dark theme takes the .png, the
        // other the .svg.
        const char *machine = mode == kMode1        ? "kamaz"
                              : mode == kModeBlade  ? "otval"
                              : mode == kModeBucket ? "ex"
                                                    : nullptr;
        if (!machine)
            return QString();
        const char *position = picture == Picture::Up ? "Up" : picture == Picture::Mid ? "Mid" : "Down";
        const QString name = QLatin1String(machine) + QLatin1String(position);
        return QStringLiteral(":/images/") + name +
               (dark ? QStringLiteral(".png") : QStringLiteral("_white_theme.svg"));
    }
    case Picture::Tipper0:
        base = "samos0";
        break;
    case Picture::Tipper20:
        base = "samos20";
        break;
    case Picture::Tipper40:
        base = "samos40";
        break;
    case Picture::Tipper60:
        base = "samos60";
        break;
    case Picture::Tipper80:
        base = "samos80";
        break;
    case Picture::Frequency:
        base = "proff";
        break;
    case Picture::Unchanged:
        return QString();
    }
    const bool tipper = picture != Picture::Frequency;
    // Tipper pictures belong only to kMode2 and the frequency picture only to kMode3. Any other
    // pairing gives an empty path.
    if ((tipper && mode != kMode2) || (!tipper && mode != kMode3))
        return QString();
    return QStringLiteral(":/images/") + QLatin1String(base) +
           (dark ? QStringLiteral(".png") : QStringLiteral("_white_theme.svg"));
}

QString masterSlaveMovieFile(bool dark)
{
    return dark ? QStringLiteral(":/images/m-s.gif") : QStringLiteral(":/images/m-s_white_theme.gif");
}

bool isBucketMoving(quint16 previous, quint16 now)
{
    // Both values are widened to int before subtracting, so the difference can go negative. From
    // 100 to 95 is a move of 5, not moving; from 100 to 111 is 11, moving.
    return std::abs(int(now) - int(previous)) > kBucketMovement;
}

} // namespace kv380
