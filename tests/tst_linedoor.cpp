#include "devices/base/linedoor.h"
#include "link/frame.h"
#include "link/portconnection.h"

#include <QtTest>

#include <optional>

// The door of a page's line against a line whose facts the test sets: when
// a frame goes, in what order, when its turn is over, and what is judged as
// it goes. Nothing here waits for a real answer.
class TestLineDoor : public QObject
{
    Q_OBJECT
private slots:
    void aFrameGoesAtOnceOnlyOnAFreeLine_data();
    void aFrameGoesAtOnceOnlyOnAFreeLine();
    void waitingFramesGoInTurnOnceTheLineIsFree();
    void aFramesTurnIsOverOnceItsAnswerCameOrItsWayPassed();
    void writesAreJudgedAsTheyLeaveAndSearchesDropWhatCameBefore();
    void whatWaitsGoesNowhereOnceCleared();
};

namespace {

constexpr int kWayMs = 300;

// The facts of a line, set by the test; what the door did with it.
struct FakeLine
{
    std::optional<qint64> unanswered; // since the last frame went, while no answer came
    bool untaken = false;
    bool gathering = false;
    bool rest = false;
    int way = kWayMs; // the line's answer way
    QList<QByteArray> written;
    int takes = 0;
    int drops = 0;
    // Set on a take: the page's intake hands the door a frame of its own.
    std::function<void()> onTake;

    LineDoor::Line line()
    {
        return {[this](const QByteArray &frame) {
                    written << frame;
                    unanswered = 0;
                },
                [this] { return unanswered; },
                [this] { return untaken; },
                [this] {
                    ++takes;
                    untaken = false;
                    if (onTake)
                        onTake();
                },
                [this] { ++drops; },
                [this] { return gathering; },
                [this] { return rest; },
                [this] { return way; }};
    }
    // The answer to the last frame came and lies untaken.
    void answer()
    {
        unanswered.reset();
        untaken = true;
    }
};

const QByteArray poll1 = frame::request(1, 0xF0);
const QByteArray poll2 = frame::request(2, 0xF0);
const QByteArray write1 = frame::writeRequest(1, 0xF2, QByteArray(2, '\0'));

} // namespace

void TestLineDoor::aFrameGoesAtOnceOnlyOnAFreeLine_data()
{
    QTest::addColumn<int>("since"); // ms since the last frame went; -1: its answer came
    QTest::addColumn<bool>("untaken");
    QTest::addColumn<bool>("gathering");
    QTest::addColumn<bool>("rest");
    QTest::addColumn<bool>("goes");
    QTest::addColumn<QString>("asked"); // the question on the line: "" none, "heard" the last time, "outcome" awaited
    QTest::addColumn<int>("wayMs");     // the line's answer way
    QTest::newRow("nothing owed") << -1 << false << false << false << true << "" << kWayMs;
    QTest::newRow("an answer on its way") << 120 << false << false << false << false << "" << kWayMs;
    QTest::newRow("an answer's way passed without one") << kWayMs << false << false << false << true << "" << kWayMs;
    QTest::newRow("an answer lies untaken") << -1 << true << false << false << false << "" << kWayMs;
    QTest::newRow("bytes still coming in after the way")
        << 2 * kWayMs << false << true << false << false << "" << kWayMs;
    QTest::newRow("bytes still coming in past three ways")
        << 3 * kWayMs << false << true << false << true << "" << kWayMs;
    QTest::newRow("the rest of a cut answer on its way") << -1 << false << false << true << false << "" << kWayMs;
    QTest::newRow("the rest of a cut answer came, untaken") << -1 << true << false << true << false << "" << kWayMs;
    const int longest = PortConnection::kLongestAnswerWayMs;
    QTest::newRow("answered last time, past the way")
        << kWayMs << false << false << false << false << "heard" << kWayMs;
    QTest::newRow("answered last time, past the longest way")
        << longest << false << false << false << true << "heard" << kWayMs;
    QTest::newRow("its outcome awaited, past the way")
        << kWayMs << false << false << false << false << "outcome" << kWayMs;
    QTest::newRow("past the way of a line grown slow")
        << kWayMs << false << false << false << false << "" << 2 * kWayMs;
}

void TestLineDoor::aFrameGoesAtOnceOnlyOnAFreeLine()
{
    QFETCH(int, since);
    QFETCH(bool, untaken);
    QFETCH(bool, gathering);
    QFETCH(bool, rest);
    QFETCH(bool, goes);
    QFETCH(QString, asked);
    QFETCH(int, wayMs);
    FakeLine fake;
    fake.way = wayMs;
    LineDoor door(kWayMs, {});
    door.setLine(fake.line());
    // The same question asked before, and answered.
    if (asked == "heard") {
        door.pass(poll2, true);
        fake.answer();
        fake.untaken = false;
    }
    if (!asked.isEmpty())
        door.pass(poll2, true, asked == "outcome");
    const int before = fake.written.size();
    fake.unanswered.reset();
    if (since >= 0)
        fake.unanswered = since;
    fake.untaken = untaken;
    fake.gathering = gathering;
    fake.rest = rest;
    QCOMPARE(door.free(), goes);
    const quint64 ticket = door.pass(poll1, true);
    QCOMPARE(fake.written.size() - before, goes ? 1 : 0);
    QCOMPARE(door.idle(), goes);
    QCOMPARE(door.settled(ticket), false);
}

void TestLineDoor::waitingFramesGoInTurnOnceTheLineIsFree()
{
    FakeLine fake;
    LineDoor door(kWayMs, {[](const QByteArray &) { return true; }, {}});
    door.setLine(fake.line());
    const quint64 first = door.pass(poll1, true);
    // Behind the first: a write, a read, and the same read again, merged.
    const quint64 write = door.pass(write1, false);
    const quint64 read = door.pass(poll2, true);
    QCOMPARE(door.pass(poll2, true), read);
    QCOMPARE(door.pass(QByteArray(), true), quint64(0));
    QVERIFY(first < write && write < read);
    QCOMPARE(door.waitingCount(), 2);

    // The first frame's answer comes: the door has it taken, then lets the
    // next frame go, one at a time, each after the answer before it.
    fake.answer();
    QTRY_COMPARE(fake.written.size(), 2);
    QCOMPARE(fake.takes, 1);
    QCOMPARE(fake.written.at(1), write1);
    QVERIFY(door.settled(first));
    QVERIFY(!door.settled(write));
    // Unanswered, the write holds the line an answer's way.
    fake.unanswered = kWayMs - 1;
    QTest::qWait(3 * PortConnection::kReadTickMs);
    QCOMPARE(fake.written.size(), 2);
    fake.unanswered = kWayMs;
    QTRY_COMPARE(fake.written.size(), 3);
    QCOMPARE(fake.written.at(2), poll2);
    QVERIFY(door.settled(write));
    QVERIFY(door.idle());

    // What the intake hands the door as it takes an answer goes behind
    // what already waits.
    const QByteArray late = frame::request(3, 0xFC);
    fake.onTake = [&] { door.pass(late, true); };
    door.pass(poll1, true);
    fake.answer();
    QTRY_COMPARE(fake.written.size(), 4);
    fake.unanswered.reset();
    QTRY_COMPARE(fake.written.size(), 5);
    QCOMPARE(fake.written.mid(3), (QList<QByteArray>{poll1, late}));
}

void TestLineDoor::aFramesTurnIsOverOnceItsAnswerCameOrItsWayPassed()
{
    FakeLine fake;
    LineDoor door(kWayMs, {});
    door.setLine(fake.line());
    const quint64 ticket = door.pass(poll1, true);
    QCOMPARE(fake.written.size(), 1);
    // A slow converter: its answer is long on its way, and still owed.
    fake.unanswered = kWayMs - 20;
    QVERIFY(!door.settled(ticket));
    // Its first piece came; the rest is on its way.
    fake.unanswered.reset();
    fake.rest = true;
    QVERIFY(!door.settled(ticket));
    // The rest came, and lies untaken.
    fake.untaken = true;
    QVERIFY(!door.settled(ticket));
    fake.rest = false;
    fake.untaken = false;
    QVERIFY(door.settled(ticket));
    QVERIFY(door.settled(0));

    // A silent device: its turn is over an answer's way after its frame.
    const quint64 silent = door.pass(poll2, true);
    fake.unanswered = kWayMs - 1;
    QVERIFY(!door.settled(silent));
    fake.unanswered = kWayMs;
    QVERIFY(door.settled(silent));
    // An earlier frame's turn is over once a later one went.
    QVERIFY(door.settled(ticket));
}

void TestLineDoor::writesAreJudgedAsTheyLeaveAndSearchesDropWhatCameBefore()
{
    FakeLine fake;
    bool allowed = true;
    QList<QByteArray> refused;
    LineDoor door(kWayMs,
                  {[&](const QByteArray &) { return allowed; }, [&](const QByteArray &frame) { refused << frame; }});
    door.setLine(fake.line());
    door.pass(poll1, true);
    // A write and a search wait; meanwhile another kind answered at the
    // write's number.
    const quint64 write = door.pass(write1, false);
    door.pass(frame::searchRequest(), true);
    QVERIFY(door.searchWaits());
    allowed = false;
    fake.answer();
    QTRY_COMPARE(fake.written.size(), 2);
    QCOMPARE(refused, QList<QByteArray>{write1});
    QVERIFY(door.settled(write));
    // The search went last, after what the line brought was dropped; reads
    // are never judged.
    QCOMPARE(fake.written.last(), frame::searchRequest());
    QCOMPARE(fake.drops, 1);
    QVERIFY(!door.searchWaits());
    // A download's bytes go at once, past the turns.
    door.passAtOnce(QByteArray("\x7f", 1));
    QCOMPARE(fake.written.last(), QByteArray("\x7f", 1));
}

void TestLineDoor::whatWaitsGoesNowhereOnceCleared()
{
    FakeLine fake;
    LineDoor door(kWayMs, {});
    door.setLine(fake.line());
    door.pass(poll1, true);
    const quint64 waiting = door.pass(poll2, true);
    door.clear();
    QVERIFY(door.idle());
    fake.answer();
    fake.untaken = false;
    QTest::qWait(3 * PortConnection::kReadTickMs);
    QCOMPARE(fake.written, QList<QByteArray>{poll1});
    // Its turn will never come: nobody waits for it.
    QVERIFY(door.settled(waiting));
}

QTEST_MAIN(TestLineDoor)
#include "tst_linedoor.moc"
