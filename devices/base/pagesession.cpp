#include "devices/base/pagesession.h"

#include <QTimer>

#include <utility>

PageSession::PageSession(std::function<int()> holdAfter, QObject *parent)
    : QObject(parent), holdAfterMs(std::move(holdAfter)), poll(new QTimer(this)), check(new QTimer(this)),
      watchdog(new QTimer(this)), look(new QTimer(this))
{
    // Wired once; the timers themselves only run inside a session.
    connect(poll, &QTimer::timeout, this, [this] {
        noteTick();
        // A tick while the line still waits for the answer it waited for at
        // the tick before asked nothing: the device missed no turn. Counting
        // such ticks would name a sensor silent while a slow line, or the
        // longest wait of a question it answered before, brings its answer.
        const std::optional<quint64> awaited = questionOnLine ? questionOnLine() : std::nullopt;
        if (!awaited || awaited != awaitedAtTick)
            sessionTurns.countTurn();
        awaitedAtTick = awaited;
        emit pollTurn();
        // A watchdog that ran out before the page could ask enough is
        // judged at the turns that follow.
        if (isRunning && sessionTurns.due() && !heardOnLine() && sessionTurns.dueRanOut(pace()))
            tellSilent();
    });
    connect(check, &QTimer::timeout, this, [this] {
        noteTick();
        emit checkTurn();
    });
    connect(look, &QTimer::timeout, this, &PageSession::lookTurn);
    connect(watchdog, &QTimer::timeout, this, [this] {
        if (!heardOnLine() && sessionTurns.watchdogRanOut(pace()))
            tellSilent();
    });
}

void PageSession::begin()
{
    ++number;
    holds = 0;
    mutes = 0;
    isRunning = true;
    poll->start(periods.poll);
    check->start(periods.check);
    look->start(periods.lookAround);
}

void PageSession::end()
{
    ++number;
    holds = 0;
    mutes = 0;
    isRunning = false;
    poll->stop();
    check->stop();
    look->stop();
    stopWatchdog();
    // The ticks stop: the pause until the next session is no hold.
    sessionTurns.stopTicks();
}

void PageSession::restoreWatchdog()
{
    if (!isRunning)
        return;
    ++hearings;
    sessionTurns.heard();
    watchdog->blockSignals(false);
    watchdog->start(periods.watchdog);
}

void PageSession::stopWatchdog()
{
    watchdog->blockSignals(true);
    watchdog->stop();
    sessionTurns.forgetDue();
}

void PageSession::resetWatchdog()
{
    if (!isRunning)
        return;
    ++hearings;
    sessionTurns.heard();
    watchdog->start(periods.watchdog);
}

void PageSession::startData(int checkMs, int pollMs)
{
    if (!isRunning)
        return;
    check->start(checkMs);
    poll->start(pollMs);
}

void PageSession::stopData()
{
    check->stop();
    poll->stop();
    sessionTurns.stopTicks();
}

void PageSession::setCheckInterval(int ms)
{
    // An answer taken after the port closed sets no period going.
    if (isRunning)
        check->start(ms);
}

void PageSession::pausePolling()
{
    poll->stop();
}

void PageSession::resumePolling()
{
    // A procedure holding the line resumes polling itself when it ends.
    if (isRunning && holds == 0)
        poll->start(periods.poll);
}

bool PageSession::polling() const
{
    return poll->isActive();
}

int PageSession::pollMs() const
{
    return poll->interval();
}

int PageSession::checkMs() const
{
    return check->interval();
}

void PageSession::hold()
{
    if (!isRunning)
        return;
    ++holds;
    stopWatchdog();
    poll->stop();
}

void PageSession::release(int checkMs, int pollMs)
{
    // A hold of a session that ended counts for none that came after it.
    if (!isRunning || holds == 0 || --holds > 0)
        return;
    if (mutes == 0)
        restoreWatchdog();
    if (pollMs > 0) {
        startData(checkMs, pollMs);
        return;
    }
    // The check keeps the period the page gave it (setCheckInterval()).
    check->start();
    poll->start(periods.poll);
}

void PageSession::mute()
{
    if (!isRunning)
        return;
    ++mutes;
    stopWatchdog();
}

void PageSession::unmute()
{
    if (!isRunning || mutes == 0 || --mutes > 0 || holds > 0)
        return;
    restoreWatchdog();
}

SessionTurns::Pace PageSession::pace() const
{
    return {poll->isActive(), poll->interval(), periods.watchdog};
}

void PageSession::noteHold()
{
    if (check->isActive())
        noteTick();
}

bool PageSession::heardOnLine()
{
    // The check takes what the line brought only at its turn: answers that
    // came since lie unread, and a device that answered is not silent.
    if (!check->isActive())
        return false;
    const quint64 before = hearings;
    emit checkTurn();
    // What was taken may have stopped the watchdog or ended the session.
    return hearings != before || !isRunning || !watchdog->isActive() || watchdog->signalsBlocked();
}

void PageSession::tellSilent()
{
    // The next verdict judges what is asked from now on: the same old
    // silence told again a period later would start the search anew and
    // drop the answer it is gathering.
    sessionTurns.heard();
    if (watchdog->isActive())
        watchdog->start();
    emit silent();
}

void PageSession::noteTick()
{
    sessionTurns.tick(holdAfterMs ? holdAfterMs() : 0);
}
