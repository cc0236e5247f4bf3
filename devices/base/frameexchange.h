#ifndef FRAMEEXCHANGE_H
#define FRAMEEXCHANGE_H

#include "devices/base/frameoutcome.h"
#include "devices/base/procedure.h"
#include "link/openedsensors.h"

#include <QByteArray>

#include <functional>
#include <optional>

// A procedure's frame whose answer decides its next step (a password, the
// question of a number), and what became of it. The rules it keeps:
// - Only what answers the frame is judged: what already arrived is taken,
//   and the page forgets its last answer, before the frame goes out.
// - The frame's answer is waited for as long as the line's door holds the
//   line for it (Procedure::awaitAnswer()), by the one rule of every wait
//   for an answer: a slow converter's answer, or one a busy machine reads
//   late, is never taken for none, and a write's is waited for as long as
//   the re-read after it.
// - What the intake's answers said of the awaited frame counts from the
//   moment it went (FrameOutcome): a refusal stands, whatever came after it.
//   The sensor may take the password while its answer is lost, so it counts
//   as taken from the moment it goes until the sensor refuses it.
// - Nothing is taken, sent or told once the procedure's session ended.
class FrameExchange
{
public:
    using Procedure = BaseDevice::Procedure;
    using Outcome = FrameOutcome::Outcome;

    // What the exchange does on the page's line.
    struct Line
    {
        // What the line brought is taken now (the page's intake).
        std::function<void()> take;
        // The page forgets the answer it took last.
        std::function<void()> forgetAnswer;
        // Sends a frame; `outcome`: what its answer says is told the user.
        std::function<void(const QByteArray &, bool outcome)> send;
        // Waits until the line is free for the next question (LineDoor);
        // false when the session ended meanwhile.
        std::function<bool(Procedure &)> awaitTurn;
        // Waits for the answer to the frame sent last, as long as the door
        // would hold the line for it (Procedure::awaitAnswer()).
        std::function<bool(Procedure &)> awaitAnswer;
    };

    explicit FrameExchange(Line line);

    // `run` holds the line, then sendForAnswer().
    bool exchange(Procedure &run, const QByteArray &frame);
    // `frame` goes out as above and `run` waits for its answer (its whole
    // wait), taking what came meanwhile. False when the session ended.
    bool sendForAnswer(Procedure &run, const QByteArray &frame);
    // A frame whose outcome is awaited goes out now: what was said before
    // is of other frames. The session's end forgets it too.
    void awaitOutcome() { awaited.await(); }
    // A frame whose answer says whether the sensor took it (a write): sent
    // as sendForAnswer(), then what became of it told (None: no answer).
    // Nothing when the session ended.
    std::optional<Outcome> sendForOutcome(Procedure &run, const QByteArray &frame);
    // What an answer said of the awaited frame (None: a report of something
    // else).
    void outcomeSaid(Outcome said);
    // The last look before a frame that may go only once the sensor took the
    // awaited one: what the line brought is taken, then what became of that
    // frame is told; nothing when the session ended.
    std::optional<Outcome> outcomeBeforeNext(Procedure &run);
    // A password frame (`password` to `to`, a set when `sets`) by
    // exchange(), and what became of it, recorded in `opened`. Nothing when
    // the session ended.
    std::optional<Outcome> passwordExchange(Procedure &run, OpenedSensors &opened, const OpenedSensors::Sensor &to,
                                            quint32 password, bool sets, const QByteArray &frame);

private:
    // sendForAnswer(); `outcome`: the frame's outcome is awaited.
    bool ask(Procedure &run, const QByteArray &frame, bool outcome);

    Line line;
    FrameOutcome awaited;
};

#endif // FRAMEEXCHANGE_H
