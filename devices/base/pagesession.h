#ifndef PAGESESSION_H
#define PAGESESSION_H

#include "devices/base/sessionturns.h"

#include <QObject>

#include <functional>
#include <optional>
#include <utility>

class QTimer;

// A page's session on its line, and the timers that run only inside it: the
// poll (a data request), the check (a look at what the line received) and the
// watchdog. The rules it keeps:
// - Nothing runs outside a session, so a program with nothing connected
//   sleeps: begin() starts polling, the check and the look around the bus,
//   end() stops them all.
//   Every start outside a session does nothing; every stop always works.
// - Every session has a number of its own (current(): 0 outside one), so
//   that what belongs to an ended session can tell it ended.
// - Procedures hold the line (polling and the watchdog stop) or mute the
//   watchdog alone. They go on only when the session's last hold and last
//   mute are let go; a session's start and end forget every hold and mute.
// - A muted watchdog stays silent until restored; an answer starts it again
//   as it is. It judges by the poll turns (SessionTurns): a device is silent
//   only once it was asked enough, not because the machine held the program
//   back.
class PageSession : public QObject
{
    Q_OBJECT
public:
    // The periods of a session, named once. Tests may shorten them.
    struct Intervals
    {
        int poll = 1000;     // a data request to the device
        int check = 100;     // a look at what the line received
        int search = 1000;   // a bus search while nothing is found
        int watchdog = 5000; // without an answer for this long the device counts as gone
        // A look around the bus for sensors that joined it, while the page's
        // list has room for them.
        int lookAround = 20000;
        // A command a wireless sensor answers only with a status code in the
        // base's later data answers: its answer is awaited this long.
        int statusAnswer = 7000;
    };

    // `holdAfterMs` tells how late a tick must come to tell that the machine
    // held the program back: a reading's whole age.
    explicit PageSession(std::function<int()> holdAfterMs, QObject *parent = nullptr);

    const Intervals &intervals() const { return periods; }
    // Takes effect at the next start of each timer.
    void setIntervals(const Intervals &value) { periods = value; }

    // A new session, with polling and the check running; the watchdog is
    // started by restoreWatchdog().
    void begin();
    void end();
    bool running() const { return isRunning; }
    // The running session's number; 0 outside a session.
    quint64 current() const { return isRunning ? number : 0; }
    bool isStill(quint64 session) const { return session != 0 && session == current(); }

    // The watchdog: starts it again, heard, and no longer muted.
    void restoreWatchdog();
    // Stops it and mutes it until restoreWatchdog().
    void stopWatchdog();
    // Starts it again as it is (a muted one stays mute).
    void resetWatchdog();

    void startData(int checkMs, int pollMs);
    void stopData();
    // The check alone, at `ms` from now on.
    void setCheckInterval(int ms);
    void pausePolling();
    // Polling again at the session's period, unless a procedure holds the line.
    void resumePolling();
    bool polling() const;
    int pollMs() const;
    int checkMs() const;

    // A procedure holds the line: polling and the watchdog stop.
    void hold();
    // A hold let go: the line goes on once it was the last, at `checkMs` and
    // `pollMs` when `pollMs` is given, else at the check's period and the
    // session's poll period; the watchdog only if nothing mutes it.
    void release(int checkMs = 0, int pollMs = 0);
    // A procedure mutes the watchdog alone; it is heard again once the last
    // mute is let go and nothing holds the line.
    void mute();
    void unmute();
    // A procedure holds the line or mutes the watchdog.
    bool quiet() const { return holds > 0 || mutes > 0; }

    // The line's question whose answer may still be on its way (none when
    // none is): a poll tick that finds the same one as the tick before asked
    // nothing and is no turn of the device.
    void setQuestionOnLine(std::function<std::optional<quint64>()> awaited) { questionOnLine = std::move(awaited); }

    SessionTurns &turns() { return sessionTurns; }
    // Looks, as a tick does, whether the machine held the program back
    // until now; nothing while the data timers stand.
    void noteHold();
    const SessionTurns &turns() const { return sessionTurns; }
    // How the page asks now, for the turns' judgement.
    SessionTurns::Pace pace() const;

    QTimer *pollTimer() const { return poll; }
    QTimer *watchdogTimer() const { return watchdog; }

signals:
    // The poll timer's tick: the page's turn to ask, counted unless the
    // line still awaits the answer it awaited at the tick before.
    void pollTurn();
    // The check timer's tick, and the look before a silence is judged: a
    // look at what the line received.
    void checkTurn();
    // The watchdog finds the device silent.
    void silent();
    // The look-around period passed: a sensor may have joined the bus.
    void lookTurn();

private:
    // Every tick of the check and poll timers: one that comes later than a
    // reading's whole age tells a hold.
    void noteTick();
    // Takes what the line brought before a silence is judged; true when the
    // device was heard in it, or the watchdog has nothing left to judge.
    bool heardOnLine();
    void tellSilent();

    std::function<int()> holdAfterMs;
    std::function<std::optional<quint64>()> questionOnLine;
    std::optional<quint64> awaitedAtTick;
    Intervals periods;
    QTimer *poll = nullptr;
    QTimer *check = nullptr;
    QTimer *watchdog = nullptr;
    QTimer *look = nullptr;
    bool isRunning = false;
    quint64 number = 0;
    // Counts each time the device was heard or the watchdog started again.
    quint64 hearings = 0;
    int holds = 0; // procedures holding the line in the running session
    int mutes = 0; // procedures muting the watchdog in the running session
    SessionTurns sessionTurns;
};

#endif // PAGESESSION_H
