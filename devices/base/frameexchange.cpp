#include "devices/base/frameexchange.h"

#include <utility>

FrameExchange::FrameExchange(Line onLine) : line(std::move(onLine)) {}

bool FrameExchange::exchange(Procedure &run, const QByteArray &frame)
{
    run.holdLine();
    return sendForAnswer(run, frame);
}

bool FrameExchange::sendForAnswer(Procedure &run, const QByteArray &frame)
{
    return ask(run, frame, false);
}

bool FrameExchange::ask(Procedure &run, const QByteArray &frame, bool outcome)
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
    line.send(frame, outcome);
    return line.awaitAnswer(run);
}

std::optional<FrameExchange::Outcome> FrameExchange::sendForOutcome(Procedure &run, const QByteArray &frame)
{
    if (!ask(run, frame, true))
        return std::nullopt;
    return outcomeBeforeNext(run);
}

void FrameExchange::outcomeSaid(Outcome said)
{
    awaited.said(said);
}

std::optional<FrameExchange::Outcome> FrameExchange::passwordExchange(Procedure &run, OpenedSensors &opened,
                                                                      const OpenedSensors::Sensor &to, quint32 password,
                                                                      bool sets, const QByteArray &frame)
{
    if (!run.alive())
        return std::nullopt;
    const OpenedSensors::Sent sent = opened.sent(to, password);
    run.holdLine();
    if (!ask(run, frame, true))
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
