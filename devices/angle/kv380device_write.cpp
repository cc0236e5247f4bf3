// The write of the wired angle sensor's settings fields: the edited ones in
// their order, a new number looked for on the bus, and the re-read after.
#include "devices/angle/kv380device.h"

namespace {

// Pauses of the write: between two setting commands, and around the re-read.
constexpr int kBetweenCommandsMs = 700;
constexpr int kStepMs = 250;
constexpr int kBeforeResumeMs = 1000;
// After a new number was sent: the sensor settles, then the search starts,
// and the write goes on a moment later.
constexpr int kNewNumberSettleMs = 500;
constexpr int kAfterSearchStartMs = 250;

} // namespace

bool KV380Device::writeEditedSettings(Procedure &run, const std::function<bool(Setting)> &send,
                                      const std::function<void()> &numberTaken)
{
    run.holdLine();
    timerIntervalGetDataStop();
    // The fields edited when the write began, and only those.
    QList<Setting> queue;
    for (Setting setting : {Setting::Up, Setting::Down, Setting::DelayOn, Setting::DelayOff, Setting::NetNum}) {
        if (isEdited(setting))
            queue.append(setting);
    }
    for (Setting setting : queue) {
        // The sensor answers under its new number only: it is marked
        // written once it was looked for there.
        if (send(setting) && setting == Setting::NetNum) {
            if (!searchUnderNewNumber(run))
                return false;
            setEdited(setting, false);
            numberTaken();
        }
        if (!run.wait(kBetweenCommandsMs))
            return false;
    }
    return true;
}

bool KV380Device::readBackAfterWrite(Procedure &run, const std::function<void()> &request,
                                     const std::function<void()> &take)
{
    if (!run.wait(kStepMs))
        return false;
    setSyncSwitchesWithDevice(true);
    if (!run.wait(kStepMs))
        return false;
    request();
    // The answer is waited for its whole way, however slow the converter.
    if (!run.wait(kStepMs) || !run.awaitAnswer())
        return false;
    take();
    return run.wait(kBeforeResumeMs);
}

bool KV380Device::searchUnderNewNumber(Procedure &run)
{
    if (!run.wait(kNewNumberSettleMs))
        return false;
    startSearchDevices(false);
    return run.wait(kAfterSearchStartMs);
}
