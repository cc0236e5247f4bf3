#include "devices/base/frameexchange.h"

#include "devices/base/sessionwaits.h"

#include <utility>

namespace {

// A sensor answers a password or a write within its answer time, but a busy
// machine may take that answer in much later: until then the frame is not
// told unanswered. An answer that comes sooner ends the wait.
constexpr int kLateOutcomeMs = 2000;

} // namespace

FrameExchange::FrameExchange(SessionWaits &sessionWaits, Line onLine) : waits(sessionWaits), line(std::move(onLine)) {}

bool FrameExchange::exchange(Procedure &run, const QByteArray &frame)
{
    run.holdLine();
    return sendForAnswer(run, frame);
}

bool FrameExchange::sendForAnswer(Procedure &run, const QByteArray &frame)
{
    if (!run.alive())
        return false;
    // Its turn on the line first: the answer to the frame before it came,
    // or had its way.
    if (line.awaitTurn && !line.awaitTurn(run))
        return false;
    // An answer already on its way (to a poll, to an earlier frame) must not
    // be taken for the answer to this frame.
    line.take();
    line.forgetAnswer();
    awaitOutcome();
    line.send(frame);
    return line.awaitAnswer(run);
}

std::optional<FrameExchange::Outcome> FrameExchange::sendForOutcome(Procedure &run, const QByteArray &frame)
{
    if (!sendForAnswer(run, frame) || !awaitLateOutcome(run))
        return std::nullopt;
    return outcomeBeforeNext(run);
}

void FrameExchange::outcomeSaid(Outcome said)
{
    if (awaited.said(said))
        waits.wakeOutcomeWait();
}

bool FrameExchange::awaitLateOutcome(Procedure &run)
{
    if (!run.alive())
        return false;
    if (awaited.now() == Outcome::None) {
        waits.sleep(kLateOutcomeMs, false, true);
        if (!run.alive())
            return false;
        line.take();
    }
    return run.alive();
}

std::optional<FrameExchange::Outcome> FrameExchange::passwordExchange(Procedure &run, OpenedSensors &opened,
                                                                      const OpenedSensors::Sensor &to, quint32 password,
                                                                      bool sets, const QByteArray &frame)
{
    if (!run.alive())
        return std::nullopt;
    const OpenedSensors::Sent sent = opened.sent(to, password);
    if (!exchange(run, frame) || !awaitLateOutcome(run))
        return std::nullopt;
    const std::optional<Outcome> said = outcomeBeforeNext(run);
    if (!said)
        return std::nullopt;
    if (*said == Outcome::Refused)
        opened.refused(sent);
    else if (*said == Outcome::Taken && sets)
        opened.took(sent);
    return said;
}

std::optional<FrameExchange::Outcome> FrameExchange::outcomeBeforeNext(Procedure &run)
{
    if (!run.alive())
        return std::nullopt;
    // An answer already here may be the refusal.
    line.take();
    if (!run.alive())
        return std::nullopt;
    return awaited.now();
}
