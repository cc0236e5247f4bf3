/*
 * Applies the shared answer rules to raw bytes, using the frame helpers for bounds-checked reads,
 * CRC-8 checks and request building, and keeps no state.
 */
#include "link/bus.h"

#include "link/frame.h"

namespace bus {

std::optional<QByteArray> decodeSearchAnswer(const QByteArray &chunk)
{
    if (chunk.isEmpty())
        return std::nullopt;
    if (static_cast<quint8>(chunk.at(0)) == frame::kAnswerStart) {
        if (chunk.size() != 2)
            return std::nullopt;
        // A lone device answers with a frame start; its number is taken as 0.
        return QByteArray(1, '\0');
    }
    // Any other chunk is read as bare numbers: 05 05 FF 07 gives 05 07.
    return listedNumbers(chunk);
}

std::optional<QByteArray> listedNumbers(const QByteArray &numbers)
{
    QByteArray once;
    for (char net : numbers) {
        if (quint8(net) != frame::kSearchCommand && !once.contains(net))
            once.append(net);
    }
    if (once.isEmpty())
        return std::nullopt;
    return once;
}

std::optional<AnswerHead> acceptAnswer(const QByteArray &frame)
{
    if (!frame::isValidAnswer(frame))
        return std::nullopt;
    // isValidAnswer already ensured at least four bytes, so these reads succeed.
    const auto net = frame::readU8(frame, 1);
    const auto command = frame::readU8(frame, 2);
    if (!net || !command)
        return std::nullopt;
    return AnswerHead{*net, *command};
}

std::optional<SerialAndFirmware> decodeSerialAndFirmware(const QByteArray &frame)
{
    if (frame.size() < kSerialAndFirmwareLength)
        return std::nullopt;
    const auto serial = frame::readLe32(frame, 3);
    // Serial is bytes 3 to 6, firmware bytes 7 and 8; byte 9 is the CRC-8.
    const auto firmware = frame::readLe16(frame, 7);
    if (!serial || !firmware)
        return std::nullopt;
    return SerialAndFirmware{*serial, *firmware};
}

bool hasItsForm(const QByteArray &frame)
{
    // A frame too short to have byte 2 reads as nothing, which is not the serial command, so it
    // passes.
    return frame::readU8(frame, 2) != kSerialAndFirmwareCommand || frame.size() == kSerialAndFirmwareLength;
}

QString firmwareText(quint16 version)
{
    // 1234 gives "2.3.4": (1234/100)%10 = 2, (1234/10)%10 = 3, 1234%10 = 4.
    return QStringLiteral("%1.%2.%3").arg(version / 100 % 10).arg(version / 10 % 10).arg(version % 10);
}

QString serialText(quint32 serial)
{
    // 0xFFFFFFFF shows as "-1".
    return QStringLiteral("%1").arg(static_cast<qint32>(serial));
}

bool isReadRequest(const QByteArray &frame)
{
    if (frame == frame::searchRequest())
        return true;
    // The request is rebuilt from its own byte 1 and compared whole, so any payload makes it no
    // read request.
    const std::optional<quint8> net = frame::readU8(frame, 1);
    return net &&
           (frame == frame::request(*net, kAllDataCommand) || frame == frame::request(*net, kSerialAndFirmwareCommand));
}

} // namespace bus
