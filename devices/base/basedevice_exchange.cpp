// The page base's exchanges that decide a procedure's next step: a frame and
// its answer, and what became of a password frame.
#include "devices/base/basedevice.h"

#include <QTimer>

namespace {

// A sensor answers a password frame within its answer time, but a busy
// machine may take that answer in much later: until then the frame is not
// told unanswered. An answer that comes sooner ends the wait.
constexpr int kLateOutcomeMs = 2000;

} // namespace

bool BaseDevice::exchange(Procedure &run, const QByteArray &frame, int waitMs)
{
    run.holdLine();
    return sendForAnswer(run, frame, waitMs);
}

bool BaseDevice::sendForAnswer(Procedure &run, const QByteArray &frame, int waitMs)
{
    if (!run.alive())
        return false;
    // An answer already on its way (to a poll, to an earlier frame) must not
    // be taken for the answer to this frame.
    emit signalCheckIncommingData();
    forgetLastAnswer();
    awaitOutcome();
    emit writeData(frame);
    return run.waitAndTake(waitMs);
}

void BaseDevice::awaitOutcome()
{
    awaited.await();
}

void BaseDevice::outcomeSaid(Outcome said)
{
    if (awaited.said(said))
        waits.wakeOutcomeWait();
}

bool BaseDevice::awaitLateOutcome(Procedure &run)
{
    if (!run.alive())
        return false;
    if (awaited.now() == Outcome::None) {
        waits.sleep(kLateOutcomeMs, false, true);
        if (!run.alive())
            return false;
        emit signalCheckIncommingData();
    }
    return run.alive();
}

std::optional<BaseDevice::Outcome> BaseDevice::passwordExchange(Procedure &run, const OpenedSensors::Sensor &to,
                                                                quint32 password, bool sets, const QByteArray &frame,
                                                                int waitMs)
{
    if (!run.alive())
        return std::nullopt;
    const OpenedSensors::Sent sent = openedSensors.sent(to, password);
    if (!exchange(run, frame, waitMs) || !awaitLateOutcome(run))
        return std::nullopt;
    const std::optional<Outcome> said = outcomeBeforeNext(run);
    if (!said)
        return std::nullopt;
    if (*said == Outcome::Refused)
        openedSensors.refused(sent);
    else if (*said == Outcome::Taken && sets)
        openedSensors.took(sent);
    return said;
}

std::optional<BaseDevice::Outcome> BaseDevice::outcomeBeforeNext(Procedure &run)
{
    if (!run.alive())
        return std::nullopt;
    // An answer already here may be the refusal.
    emit signalCheckIncommingData();
    if (!run.alive())
        return std::nullopt;
    return awaited.now();
}
