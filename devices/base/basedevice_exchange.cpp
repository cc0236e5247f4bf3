// The page base's procedures: the one that runs, the line lent to one outside
// the session, and the frames whose answers decide a procedure's next step
// (FrameExchange).
#include "devices/base/basedevice.h"

#include "devices/base/frameexchange.h"

#include <utility>

bool BaseDevice::exchange(Procedure &run, const QByteArray &frame, int waitMs)
{
    return exchanges->exchange(run, frame, waitMs);
}

bool BaseDevice::sendForAnswer(Procedure &run, const QByteArray &frame, int waitMs)
{
    return exchanges->sendForAnswer(run, frame, waitMs);
}

std::optional<BaseDevice::Outcome> BaseDevice::sendForOutcome(Procedure &run, const QByteArray &frame, int waitMs)
{
    return exchanges->sendForOutcome(run, frame, waitMs);
}

void BaseDevice::outcomeSaid(Outcome said)
{
    exchanges->outcomeSaid(said);
}

std::optional<BaseDevice::Outcome> BaseDevice::passwordExchange(Procedure &run, const OpenedSensors::Sensor &to,
                                                                quint32 password, bool sets, const QByteArray &frame,
                                                                int waitMs)
{
    return exchanges->passwordExchange(run, openedSensors, to, password, sets, frame, waitMs);
}

void BaseDevice::tellAfterProcedure(std::function<void()> tell)
{
    if (running && isProcedureRunning() && running->alive()) {
        running->tellAfter(std::move(tell));
        return;
    }
    tell();
}

void BaseDevice::lendLine(std::function<void()> tell)
{
    lineLent = true;
    lentTell = std::move(tell);
}

void BaseDevice::takeLineBack()
{
    lineLent = false;
    lentTell = nullptr;
}
