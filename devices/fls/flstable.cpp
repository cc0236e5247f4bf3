/*
 * Builds and reads the frames of the sensor's own table. A read is a bare request with the table
 * command; a write sends all 20 levels and then all 20 values as big-endian words in an 0xF1 write
 * request; decodeTable reads that same column layout back from an 84-byte answer.
 */
#include "devices/fls/flstable.h"

#include "link/frame.h"

namespace fls {

namespace {

// The first data word follows the start, net and command bytes.
constexpr int kFirstWord = 3;

} // namespace

QByteArray tableReadRequest(quint8 net)
{
    return frame::request(net, kCalibrationTableCommand);
}

bool isTableReadRequest(const QByteArray &frame)
{
    const std::optional<quint8> net = frame::readU8(frame, 1);
    // The request is rebuilt for the frame's own net byte, so any network number matches, but only
    // the exact bytes of a read request do.
    return net && frame == tableReadRequest(*net);
}

QByteArray tableWriteRequest(quint8 net, const SensorTarTable &table)
{
    QByteArray payload;
    for (quint16 level : table.levels)
        frame::appendBe16(payload, level);
    for (quint16 value : table.values)
        frame::appendBe16(payload, value);
    return frame::writeRequest(net, kTableWriteCommand, payload);
}

std::optional<SensorTarTable> decodeTable(const QByteArray &frame)
{
    if (frame.size() != kTableAnswerLength)
        return std::nullopt;
    const auto command = frame::readU8(frame, 2);
    if (!command || *command != kCalibrationTableCommand)
        return std::nullopt;
    SensorTarTable table;
    for (int r = 0; r < kTableRows; ++r) {
        const auto level = frame::readBe16(frame, kFirstWord + 2 * r);
        // Values follow all the levels: for row 0 the value starts at byte 3 + 2 × 20 = 43, and
        // row 19 ends at byte 82, just before the CRC-8 at 83.
        const auto value = frame::readBe16(frame, kFirstWord + 2 * (kTableRows + r));
        if (!level || !value)
            return std::nullopt;
        table.levels[size_t(r)] = *level;
        table.values[size_t(r)] = *value;
    }
    return table;
}

} // namespace fls
