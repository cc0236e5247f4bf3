#include "devices/base/linedoor.h"

#include "link/frame.h"
#include "link/portconnection.h"

#include <QTimer>

#include <utility>

LineDoor::LineDoor(int answerWay, Judge rules, QObject *parent)
    : QObject(parent), wayMs(answerWay), judge(std::move(rules)), turn(new QTimer(this)),
      heard({questionOf(frame::searchRequest())})
{
    // Looked at as often as the port looks for the end of an answer.
    turn->setSingleShot(true);
    turn->setInterval(PortConnection::kReadTickMs);
    connect(turn, &QTimer::timeout, this, &LineDoor::letGo);
}

quint64 LineDoor::pass(const QByteArray &frame, bool read, bool outcomeAwaited)
{
    if (frame.isEmpty())
        return 0;
    if (waiting.empty() && lineFree()) {
        write({frame, read, ++handed, outcomeAwaited}, false);
        return handed;
    }
    // A read that already waits asks the same once it goes: a poll of a
    // silent device, whose turns come faster than its answers' ways pass,
    // would otherwise heap up and keep every other frame off the line.
    if (read) {
        for (const Waiting &next : waiting) {
            if (next.read && next.frame == frame)
                return next.ticket;
        }
    }
    waiting.push_back({frame, read, ++handed, outcomeAwaited});
    if (!turn->isActive())
        turn->start();
    return handed;
}

bool LineDoor::settled(quint64 ticket) const
{
    // Frames leave in their order, each once the turn before it was over:
    // one that left after it tells that its turn is over too.
    return ticket == 0 || ticket < left || (ticket == left && lineFree());
}

void LineDoor::passAtOnce(const QByteArray &frame)
{
    // The download judges its own answers: what they show says nothing of
    // the page's questions.
    asked.reset();
    waitsLongest = false;
    if (line.write && !frame.isEmpty())
        line.write(frame);
}

void LineDoor::clear()
{
    waiting.clear();
    left = handed;
    turn->stop();
    // The next session may reach other devices at these numbers.
    asked.reset();
    waitsLongest = false;
    heard = {questionOf(frame::searchRequest())};
}

bool LineDoor::searchWaits() const
{
    const QByteArray search = frame::searchRequest();
    for (const Waiting &next : waiting) {
        if (next.frame == search)
            return true;
    }
    return false;
}

quint16 LineDoor::questionOf(const QByteArray &frame)
{
    return quint16(frame::readU8(frame, 1).value_or(0) << 8 | frame::readU8(frame, 2).value_or(0));
}

int LineDoor::answerWayMs() const
{
    return line.answerWayMs ? line.answerWayMs() : wayMs;
}

int LineDoor::waitMs() const
{
    const int way = answerWayMs();
    return waitsLongest ? qMax(way, PortConnection::kLongestAnswerWayMs) : way;
}

int LineDoor::longestTurnMs() const
{
    return qMax(answerWayMs(), PortConnection::kLongestAnswerWayMs) + (kLateAnswerWays - 1) * answerWayMs();
}

bool LineDoor::answerOnItsWay() const
{
    // An answer cut by a pause: a question now would cross its rest with its
    // own answer. Its start is kept no longer than an answer's way.
    if (line.restOnItsWay && line.restOnItsWay() && !(line.untaken && line.untaken()))
        return true;
    // Its wait after the last frame no answer is owed any more: a silent
    // device never keeps the line.
    const std::optional<qint64> since = line.unanswered ? line.unanswered() : std::nullopt;
    if (!since)
        return false;
    // Bytes still coming in are that answer, read late by a loaded machine:
    // a question now would glue its answer to them. A line that never falls
    // quiet keeps the door a few answers' ways more at most.
    const int wait = waitMs();
    return *since < wait ||
           (*since < wait + (kLateAnswerWays - 1) * answerWayMs() && line.gathering && line.gathering());
}

bool LineDoor::lineFree() const
{
    return !answerOnItsWay() && !(line.untaken && line.untaken());
}

void LineDoor::letGo()
{
    while (!waiting.empty() && !answerOnItsWay()) {
        // The page takes the answer before the next question goes; what it
        // takes may hand the door frames of its own, behind these.
        if (line.untaken && line.untaken() && line.take) {
            line.take();
            if (waiting.empty())
                break;
        }
        if (!lineFree())
            break;
        const Waiting next = waiting.front();
        waiting.pop_front();
        write(next, true);
    }
    if (!waiting.empty())
        turn->start();
}

void LineDoor::write(const Waiting &next, bool waited)
{
    left = next.ticket;
    if (!next.read && judge.allows && !judge.allows(next.frame)) {
        if (judge.refused)
            judge.refused(next.frame);
        return;
    }
    if (waited && next.frame == frame::searchRequest() && line.dropUnread)
        line.dropUnread();
    // The frame before it had its turn: it was answered, or not.
    if (asked) {
        if (line.unanswered && line.unanswered())
            heard.remove(*asked);
        else
            heard.insert(*asked);
    }
    asked = questionOf(next.frame);
    waitsLongest = next.outcomeAwaited || heard.contains(*asked);
    ++asks;
    if (line.write)
        line.write(next.frame);
}
