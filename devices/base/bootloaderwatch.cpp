#include "devices/base/bootloaderwatch.h"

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
