/*
 * Checks how ReadingAges judges stamped readings: whether one still counts as of now, and whether
 * its poll round is still awaited. Each row stamps places 0 and 1 at turn 10, forgets place 1 and
 * waits 2 ms. It then asks both questions with the row's age limit, polling state, settled turn
 * and turns since. After forgetAll, nothing may be current.
 */
#include "devices/base/readingages.h"

#include <QThread>
#include <QtTest>

class TestReadingAges : public QObject
{
    Q_OBJECT
private slots:
    // A young reading stays current unless polling runs and it was stamped before the settled
    // turn: stamped at 10 with the hold settled at 11, it goes stale. Old readings are never
    // current. awaits gets a 1 ms round whatever the row's age, so only the turns decide. Stamped
    // at 10, turn 11 is awaited and turn 13 is not, unless the hold settles at turn 14.
    void readingIsOfNowOnlyUntilItsRoundIsOver_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("ageMs");
        QTest::addColumn<bool>("polling");
        QTest::addColumn<int>("settledTurn");
        QTest::addColumn<int>("turnsSince");
        QTest::addColumn<bool>("current");
        QTest::addColumn<bool>("awaited");
        QTest::newRow("young") << 0 << 60000 << true << 0 << 1 << true << true;
        QTest::newRow("young, polling stopped") << 0 << 60000 << false << 0 << 0 << true << true;
        QTest::newRow("never taken") << 2 << 60000 << true << 0 << 0 << false << false;
        QTest::newRow("no place") << -1 << 60000 << true << 0 << 0 << false << false;
        QTest::newRow("forgotten") << 1 << 60000 << true << 0 << 0 << false << false;
        QTest::newRow("young, taken before a hold settled") << 0 << 60000 << true << 11 << 1 << false << true;
        QTest::newRow("young, before a hold, not polling") << 0 << 60000 << false << 11 << 0 << true << true;
        QTest::newRow("old, its turn not come yet") << 0 << 1 << true << 0 << 1 << false << true;
        QTest::newRow("old, a round of turns went by") << 0 << 1 << true << 0 << 3 << false << false;
        QTest::newRow("old, the turns went by before a hold") << 0 << 1 << true << 14 << 3 << false << true;
        QTest::newRow("old, a round went by after a hold") << 0 << 1 << true << 12 << 4 << false << false;
        QTest::newRow("old, polling stopped") << 0 << 1 << false << 0 << 0 << false << true;
    }
    void readingIsOfNowOnlyUntilItsRoundIsOver()
    {
        QFETCH(int, place);
        QFETCH(int, ageMs);
        QFETCH(bool, polling);
        QFETCH(int, settledTurn);
        QFETCH(int, turnsSince);
        QFETCH(bool, current);
        QFETCH(bool, awaited);
        ReadingAges ages;
        ages.stamp(0, 10);
        ages.stamp(1, 10);
        ages.forget(1);
        // Past an age of 1 ms: old in time, whatever the machine; poll turns
        // never make it new.
        QThread::msleep(2);
        QCOMPARE(ages.isCurrent(place, ageMs, polling, quint64(settledTurn)), current);
        // A round of 1 ms at 1000 ms a turn: one turn, and one for the way,
        // counted from the first turn after a hold that may settle.
        QCOMPARE(ages.awaits(place, 1, 1000, quint64(10 + turnsSince), quint64(settledTurn)), awaited);
        // Dropping every stamp leaves every place not current, place 0 included.
        ages.forgetAll();
        QVERIFY(!ages.isCurrent(place, ageMs, polling, 0));
    }
};

QTEST_GUILESS_MAIN(TestReadingAges)
#include "tst_readingages.moc"
