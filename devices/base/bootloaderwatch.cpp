#include "devices/base/bootloaderwatch.h"

#include "devices/firmware/firmwareimage.h"

#include <algorithm>
#include <utility>

void BootloaderWatch::set(std::function<bool()> held, std::function<void()> answered)
{
    isHeld = std::move(held);
    tellAnswered = std::move(answered);
}

void BootloaderWatch::sensorAnswered()
{
    if (answeredInSession)
        return;
    answeredInSession = true;
    if (tellAnswered)
        tellAnswered();
}

QByteArray BootloaderWatch::searchAnswer(const QByteArray &chunk) const
{
    const auto bootloaderByte = [](char byte) {
        return fwimage::isAcknowledge(quint8(byte)) || quint8(byte) == fwimage::kRefusal;
    };
    if (held() && std::all_of(chunk.begin(), chunk.end(), bootloaderByte))
        return QByteArray();
    return chunk;
}
