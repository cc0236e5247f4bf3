/*
 * Keeps per-number records for the page's search list: which numbers answered and in what order,
 * which were asked and how often, and which count as silent. listTaken() clears them all and
 * starts the timer, whose timeout emits watchDue. judgeUnanswered() then marks each asked number
 * that never answered. isSilent() weighs three things: a fall recorded against the answer counter,
 * the watch's verdict, and the time since the kSilentAsks-th question.
 */
#include "devices/base/answerednumbers.h"

#include <QTimer>

AnsweredNumbers::AnsweredNumbers(int answerWay, QObject *parent)
    : QObject(parent), answerWayMs(answerWay), unanswered(new QTimer(this))
{
    // silentAsk stamps are times on this clock, read back by isSilent().
    clock.start();
    connect(unanswered, &QTimer::timeout, this, &AnsweredNumbers::watchDue);
}

void AnsweredNumbers::clear()
{
    answeredNetNums.clear();
    lastAnswer.clear();
    fallen.clear();
    askedNetNums.clear();
    asks.clear();
    silentAsk.clear();
    judgedSilent.clear();
}

void AnsweredNumbers::asked(char net)
{
    // Silence counts from the question that made the count: a question
    // still waiting its turn when the number was named silent, going later,
    // must not make it a sensor again for an answer's way.
    if (++asks[net] == kSilentAsks)
        silentAsk.insert(net, clock.elapsed());
}

void AnsweredNumbers::judgeUnanswered()
{
    for (auto it = asks.cbegin(); it != asks.cend(); ++it) {
        if (!answeredNetNums.contains(it.key()) && !judgedSilent.contains(it.key()))
            judgedSilent.append(it.key());
    }
}

bool AnsweredNumbers::isSilent(char net) const
{
    // fallen keeps the answer counter at the fall. For example, a fall at answers 4 with
    // lastAnswer 4 is silent; the next answer gives it 5 and clears that.
    if (fallen.contains(net) && lastAnswer.value(net) <= fallen.value(net))
        return true;
    if (answeredNetNums.contains(net))
        return false;
    return judgedSilent.contains(net) ||
           (silentAsk.contains(net) && clock.elapsed() - silentAsk.value(net) >= answerWayMs);
}

void AnsweredNumbers::listTaken(quint64 turn, int watchMs)
{
    clear();
    listedAt = turn;
    unanswered->start(watchMs);
}

void AnsweredNumbers::stopWatch()
{
    unanswered->stop();
}

void AnsweredNumbers::answered(char net)
{
    if (!answeredNetNums.contains(net))
        answeredNetNums.append(net);
    // One counter serves every number, so answeredAfter() compares order. A number never heard
    // reads 0.
    lastAnswer.insert(net, ++answers);
}

bool AnsweredNumbers::answeredAfter(char net, char than) const
{
    return lastAnswer.value(net) > lastAnswer.value(than);
}

bool AnsweredNumbers::haveAskedAnswered(const QByteArray &polled) const
{
    // With both lists empty, this returns true.
    for (char net : polled + askedNetNums) {
        if (!answeredNetNums.contains(net))
            return false;
    }
    return true;
}

std::optional<quint8> AnsweredNumbers::nextUnheard(const QByteArray &listed, const QByteArray &polled)
{
    for (char net : listed) {
        if (polled.contains(net) || answeredNetNums.contains(net) || askedNetNums.contains(net))
            continue;
        askedNetNums.append(net);
        return quint8(net);
    }
    return std::nullopt;
}
