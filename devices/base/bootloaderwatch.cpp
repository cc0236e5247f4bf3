#include "devices/base/bootloaderwatch.h"

#include "devices/firmware/firmwareimage.h"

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
    if (toldInSession == netNum)
        return;
    toldInSession = netNum;
    if (tellAnswered)
        tellAnswered(netNum);
}

QByteArray BootloaderWatch::searchAnswer(const QByteArray &chunk) const
{
    const auto bootloaderByte = [](char byte) {
        return fwimage::isAcknowledge(quint8(byte)) || quint8(byte) == fwimage::kRefusal;
    };
    if (!held())
        return chunk;
    QByteArray numbers;
    std::copy_if(chunk.begin(), chunk.end(), std::back_inserter(numbers),
                 [&](char byte) { return !bootloaderByte(byte); });
    return numbers;
}
