#include "requestkinds.h"

#include "link/frame.h"

#include <initializer_list>
#include <vector>

namespace {

constexpr int kAny = -1;

// A read request's bytes before its CRC-8; kAny stands for an address or a
// value the request may carry.
struct ReadForm
{
    std::vector<int> head;
};

const ReadForm kReads[] = {
    {{0x31, 0xFF}},                      // the bus search
    {{0x31, kAny, 0xF0}},                // a device's data
    {{0x31, kAny, 0xFC}},                // serial number and firmware version
    {{0x31, kAny, 0xA0}},                // the online unit's status
    {{0x31, kAny, 0xA6}},                // the BLE base's advertising list
    {{0x31, kAny, 0xEF}},                // the wired fuel sensor's own table
    {{0x3E, 0xDE, 0xEE, kAny}},          // the indicator's table and settings
    {{0x3E, 0xCA, 0xA2, 0, 0, 0, 0, 0}}, // the online unit's configuration
    {{0x3E, 0xCA, 0xA7}},                // the online unit's IMEI and SIM
};

bool isStart(char byte)
{
    return quint8(byte) == 0x31 || quint8(byte) == 0x3E;
}

bool crcEnds(const QByteArray &stream, int at, int length)
{
    return frame::calc_crc8(reinterpret_cast<const uchar *>(stream.constData() + at), length - 1) ==
           quint8(stream.at(at + length - 1));
}

int readLength(const QByteArray &stream, int at)
{
    for (const ReadForm &form : kReads) {
        const int length = int(form.head.size()) + 1;
        if (at + length > stream.size())
            continue;
        bool fits = true;
        for (size_t i = 0; i < form.head.size() && fits; ++i)
            fits = form.head[i] == kAny || form.head[i] == quint8(stream.at(at + int(i)));
        if (fits && crcEnds(stream, at, length))
            return length;
    }
    return 0;
}

int otherLength(const QByteArray &stream, int at)
{
    const bool framed = isStart(stream.at(at));
    for (int length = 1; at + length < stream.size(); ++length) {
        if (framed ? (length >= 3 && crcEnds(stream, at, length)) || readLength(stream, at + length)
                   : isStart(stream.at(at + length)))
            return length;
    }
    return stream.size() - at;
}

} // namespace

namespace requestkinds {

QList<Frame> cut(const QByteArray &stream)
{
    QList<Frame> frames;
    for (int at = 0; at < stream.size();) {
        const int read = readLength(stream, at);
        const int length = read ? read : otherLength(stream, at);
        frames << Frame{at, stream.mid(at, length), read > 0};
        at += length;
    }
    return frames;
}

} // namespace requestkinds
