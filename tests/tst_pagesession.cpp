/*
 * Tests PageSession, which the rows expect to gate polling and its watchdog by holds, mutes and
 * session boundaries. The table-driven test replays space-separated step names against a begun
 * session with a restored watchdog, then reads whether polling runs and whether the watchdog can
 * fire. A second test expects noteHold to push the settled turn past the current one after a stall
 * with no ticks. The last feeds each tick a question id and expects silent only when every tick
 * asks a new, unanswered question.
 */
#include "devices/base/pagesession.h"

#include <QtTest>

#include <functional>
#include <map>

class TestPageSession : public QObject
{
    Q_OBJECT
private slots:
    void holdsAndMutesLetTheLineGoOnlyOnceAllAreGone_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<bool>("polling");
        QTest::addColumn<bool>("watching"); // the watchdog runs and may run out
        QTest::newRow("a hold stops both") << "hold" << false << false;
        QTest::newRow("its release starts both") << "hold release" << true << true;
        QTest::newRow("two holds: the first release leaves the line held") << "hold hold release" << false << false;
        QTest::newRow("a mute under a hold outlasts the release") << "hold mute release" << true << false;
        QTest::newRow("the last unmute with no hold") << "hold mute release unmute" << true << true;
        QTest::newRow("an unmute while held waits for the release") << "mute hold unmute" << false << false;
        QTest::newRow("then the release starts both") << "mute hold unmute release" << true << true;
        QTest::newRow("an answer leaves a muted watchdog mute") << "mute answer" << true << false;
        QTest::newRow("polling resumes only with no hold") << "hold resume" << false << false;
        QTest::newRow("nothing starts outside a session") << "end restore answer data resume" << false << false;
        QTest::newRow("a new session forgets the holds and mutes of the last")
            << "hold mute end begin hold release" << true << true;
    }
    void holdsAndMutesLetTheLineGoOnlyOnceAllAreGone()
    {
        QFETCH(QString, steps);
        QFETCH(bool, polling);
        QFETCH(bool, watching);
        PageSession session([] { return 1000; });
        // Names map to session calls; at() throws on an unknown name, so a misspelt step in a row
        // fails instead of being skipped.
        const std::map<QString, std::function<void()>> step = {
            {"hold", [&] { session.hold(); }},
            {"release", [&] { session.release(); }},
            {"mute", [&] { session.mute(); }},
            {"unmute", [&] { session.unmute(); }},
            {"answer", [&] { session.resetWatchdog(); }},
            {"restore", [&] { session.restoreWatchdog(); }},
            {"resume", [&] { session.resumePolling(); }},
            {"data", [&] { session.startData(100, 1000); }},
            {"begin", [&] { session.begin(); }},
            {"end", [&] { session.end(); }},
        };
        session.begin();
        // Every row starts from a running watchdog, so a false "watching" result comes from the
        // steps alone.
        session.restoreWatchdog();
        for (const QString &name : steps.split(' '))
            step.at(name)();
        QCOMPARE(session.polling(), polling);
        // A muted watchdog may stay active with its signals blocked, so only an active and
        // unblocked timer counts as watching.
        QCOMPARE(session.watchdogTimer()->isActive() && !session.watchdogTimer()->signalsBlocked(), watching);
    }

    void holdEndedJustNowCountsBeforeAnyTick()
    {
        PageSession session([] { return 0; });
        session.begin();
        QSignalSpy turns(&session, &PageSession::pollTurn);
        // The first pollTurn gives the turn counter a baseline before the stall.
        QVERIFY(turns.wait());
        // The machine holds the program back; a procedure judges by turns
        // before any timer ticked again.
        QTest::qSleep(1100);
        session.noteHold();
        QVERIFY(session.turns().settled() > session.turns().now());
    }

    void onlyTicksThatAskCountTowardsSilence_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("silence");
        // The device answered; the check has not looked at the line since.
        QTest::newRow("an answer lying unread") << "answered" << false;
        // The question waits its longest way while the poll ticks on.
        QTest::newRow("one question awaited across ticks") << "held" << false;
        QTest::newRow("a new question unanswered at every tick") << "asked" << true;
    }
    void onlyTicksThatAskCountTowardsSilence()
    {
        QFETCH(QString, line);
        QFETCH(bool, silence);
        PageSession session([] { return 0; });
        session.setIntervals({50, 3600000, 1000, 300});
        quint64 asked = 0;
        // "held" returns the same id 7 every time, so one question spans many ticks; other rows
        // return 1, 2, 3 and so on, a new question each tick.
        session.setQuestionOnLine([&]() -> std::optional<quint64> { return line == "held" ? 7 : ++asked; });
        session.begin();
        session.restoreWatchdog();
        QSignalSpy ticks(&session, &PageSession::pollTurn);
        QSignalSpy silent(&session, &PageSession::silent);
        if (line == "answered")
            connect(&session, &PageSession::checkTurn, &session, [&session] { session.resetWatchdog(); });
        // Rows expecting no silence end after 20 ticks; any silent signal ends the wait at once,
        // with 20 seconds as the cap.
        QTRY_VERIFY_WITH_TIMEOUT((!silence && ticks.count() >= 20) || !silent.isEmpty(), 20000);
        QCOMPARE(!silent.isEmpty(), silence);
    }
};

QTEST_GUILESS_MAIN(TestPageSession)
#include "tst_pagesession.moc"
