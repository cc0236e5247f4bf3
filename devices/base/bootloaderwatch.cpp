/*
 * Separates a page's search answers from a bootloader's own bytes while the line holds one. Bytes
 * dropped from a chunk become numbers in doubt until a framed answer confirms them, and the
 * sensor's answer is passed to the callback. set() supplies both callbacks; newSession() clears
 * the per-session state.
 */
#include "devices/base/bootloaderwatch.h"

#include "devices/firmware/firmwareimage.h"
#include "link/bus.h"
#include "link/frame.h"

#include <algorithm>
#include <iterator>
#include <utility>

void BootloaderWatch::set(std::function<bool()> held, std::function<void(quint8)> answered)
{
    isHeld = std::move(held);
    tellAnswered = std::move(answered);
}

void BootloaderWatch::sensorAnswered(quint8 netNum)
{
    // A repeat of the last told number is skipped; a different number is told again and replaces
    // it.
    if (toldInSession == netNum)
        return;
    toldInSession = netNum;
    if (tellAnswered)
        tellAnswered(netNum);
}

namespace {

bool bootloaderByte(char byte)
{
    return fwimage::isAcknowledge(quint8(byte)) || quint8(byte) == fwimage::kRefusal;
}

} // namespace

void BootloaderWatch::newSession()
{
    toldInSession.reset();
    doubts.clear();
    doubtOnLine = false;
}

QByteArray BootloaderWatch::doubt(const QByteArray &chunk)
{
    doubts.clear();
    if (!held())
        return doubts;
    for (char byte : chunk) {
        if (bootloaderByte(byte) && !doubts.contains(byte))
            doubts.append(byte);
    }
    return doubts;
}

void BootloaderWatch::written(const QByteArray &frame)
{
    const std::optional<quint8> net = frame::readU8(frame, 1);
    // Set only when byte 1 is a number in doubt and the frame equals the all-data request to it;
    // any other frame clears it.
    doubtOnLine = net && doubts.contains(char(*net)) && frame == frame::request(*net, bus::kAllDataCommand);
}

bool BootloaderWatch::confirm(quint8 net)
{
    const int at = doubts.indexOf(char(net));
    if (at < 0)
        return false;
    doubts.remove(at, 1);
    return true;
}

QByteArray BootloaderWatch::searchAnswer(const QByteArray &chunk) const
{
    if (!held())
        return chunk;
    QByteArray numbers;
    std::copy_if(chunk.begin(), chunk.end(), std::back_inserter(numbers),
                 [](char byte) { return !bootloaderByte(byte); });
    return numbers;
}
