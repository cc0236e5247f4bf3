#include "devices/base/bussearch.h"

#include <QtTest>

class TestBusSearch : public QObject
{
    Q_OBJECT
private slots:
    void aSearchIsAnsweredOnlyAfterItsOwnRequest()
    {
        QStringList line;
        BusSearch *answered = nullptr; // taken input that answers ends this search
        BusSearch search({[&line] { line << "drop"; }, [&line] { line << "ask"; }, 300,
                          [&] {
                              line << "take";
                              if (answered)
                                  answered->stop();
                          }});
        search.setPeriod(50);
        search.start(false);
        QVERIFY(search.active());
        QVERIFY(!search.asked());
        // The first request goes a period later, dropping what came before it.
        QTRY_VERIFY_WITH_TIMEOUT(search.asked(), 10000);
        QCOMPARE(line.mid(0, 2), QStringList({"drop", "ask"}));
        // Asking again, it first takes an answer that may lie unread.
        QTRY_VERIFY_WITH_TIMEOUT(line.size() >= 5, 10000);
        QCOMPARE(line.mid(2, 3), QStringList({"take", "drop", "ask"}));
        answered = &search;
        QTRY_VERIFY_WITH_TIMEOUT(!search.active(), 10000);
        QCOMPARE(line.mid(line.lastIndexOf("take")), QStringList({"take"}));
        QVERIFY(!search.asked());
        QVERIFY(!search.stop());
        answered = nullptr;
        // A search the page asked for itself asks again while unanswered.
        search.setActive(true);
        line.clear();
        QTRY_VERIFY_WITH_TIMEOUT(line.contains("ask"), 10000);
        QVERIFY(search.stop());
    }

    void aRequestWaitsOnceForTheLinesLastAnswer_data()
    {
        QTest::addColumn<int>("awaitedSinceMs"); // -1: nothing awaited
        QTest::addColumn<bool>("waits");
        QTest::newRow("nothing awaited") << -1 << false;
        QTest::newRow("the answer had its way") << 1000 << false;
        QTest::newRow("the answer is on its way") << 0 << true;
    }
    void aRequestWaitsOnceForTheLinesLastAnswer()
    {
        QFETCH(int, awaitedSinceMs);
        QFETCH(bool, waits);
        int asks = 0;
        BusSearch search({{}, [&asks] { ++asks; }, 300});
        search.setPeriod(50);
        // The line stays as busy as it is: a frame sent this long ago, never
        // answered.
        search.setAnswerAwaited([awaitedSinceMs]() -> std::optional<qint64> {
            if (awaitedSinceMs < 0)
                return std::nullopt;
            return awaitedSinceMs;
        });
        search.start(true);
        QCOMPARE(asks, waits ? 0 : 1);
        // Waited for once, the request goes however busy the line stays, and
        // so does every request after it.
        QTRY_VERIFY_WITH_TIMEOUT(asks >= 3, 20000);
    }

    void anAnswerComingInOrARequestNotYetSentIsNotDropped()
    {
        // Asked again, a request would drop what answers the last one: its
        // answer still coming in (read late), or the last request itself
        // still waiting its turn on the line.
        int asks = 0;
        int looks = 0;
        bool coming = true;
        bool waitsItsTurn = false;
        BusSearch search({{},
                          [&asks] { ++asks; },
                          300,
                          {},
                          [&] {
                              ++looks;
                              return waitsItsTurn;
                          }});
        search.setPeriod(20);
        search.setAnswerAwaited([]() -> std::optional<qint64> { return 400; });
        search.setGathering([&coming] { return coming; });
        search.setActive(true);
        QTRY_VERIFY_WITH_TIMEOUT(looks >= 5, 10000);
        QCOMPARE(asks, 0);
        coming = false;
        waitsItsTurn = true;
        looks = 0;
        QTRY_VERIFY_WITH_TIMEOUT(looks >= 5, 10000);
        QCOMPARE(asks, 0);
        waitsItsTurn = false;
        QTRY_VERIFY_WITH_TIMEOUT(asks >= 1, 10000);
    }

    void aSearchAnswerInPiecesIsJudgedWhole()
    {
        // Each sensor answers the broadcast itself: the pieces are judged
        // together once they stopped, and the search's period passing
        // meanwhile asks nothing that would drop the rest.
        QList<QByteArray> judged;
        int asks = 0;
        BusSearch *taken = nullptr; // a page that takes the answer ends the search
        BusSearch search({{},
                          [&asks] { ++asks; },
                          100,
                          {},
                          {},
                          [&](const QByteArray &whole) {
                              judged << whole;
                              if (taken)
                                  taken->stop();
                          }});
        taken = &search;
        search.setPeriod(20);
        search.setAnswerAwaited([]() -> std::optional<qint64> { return std::nullopt; });
        search.start(true);
        QCOMPARE(asks, 1);
        search.heard(QByteArray("\1"));
        QVERIFY(search.piecesComing());
        search.heard(QByteArray("\2\3"));
        QCOMPARE(judged, QList<QByteArray>());
        QTRY_COMPARE_WITH_TIMEOUT(judged, QList<QByteArray>({QByteArray("\1\2\3")}), 10000);
        QCOMPARE(asks, 1);
        QVERIFY(!search.piecesComing());
        // A page given no line takes what it is handed as the whole answer.
        taken = nullptr;
        BusSearch bare({{}, {}, 100, {}, {}, [&judged](const QByteArray &whole) { judged << whole; }});
        bare.start(true);
        bare.heard(QByteArray("\5"));
        QCOMPARE(judged.last(), QByteArray("\5"));
        // A single look that heard nothing in its period is judged empty,
        // and never asks again.
        asks = 0;
        judged.clear();
        search.lookOnce();
        QTRY_VERIFY_WITH_TIMEOUT(judged.size() >= 2, 10000);
        QCOMPARE(judged.first(), QByteArray());
        QCOMPARE(asks, 1);
    }

    void aLookAroundListsOnlyNumbersItSurelyHeard_data()
    {
        QTest::addColumn<QByteArray>("answer"); // the listed sensor is 1, the page's own
        QTest::addColumn<QByteArray>("joined"); // empty: nothing is added
        const QByteArray serial = frame::withCrc(QByteArray::fromHex("3e01fc0102030405060708").left(9));
        QTest::newRow("a sensor joined") << QByteArray("\1\2") << QByteArray("\2");
        QTest::newRow("in any order, each once") << QByteArray("\3\1\xff\3") << QByteArray("\3");
        QTest::newRow("nobody new") << QByteArray("\1") << QByteArray();
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("without the page's own number") << QByteArray("\2") << QByteArray();
        QTest::newRow("a lone device's frame start") << QByteArray("\x3e\1") << QByteArray();
        QTest::newRow("an answer glued to it") << QByteArray("\1\2") + serial << QByteArray();
    }
    void aLookAroundListsOnlyNumbersItSurelyHeard()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QByteArray, joined);
        const auto lengths = [](quint8 command) { return command == 0xFC ? std::vector<int>{10} : std::vector<int>{}; };
        const std::optional<QByteArray> found = BusSearch::joinedNetNums(answer, QByteArray("\1"), 1, lengths);
        QCOMPARE(found.value_or(QByteArray()), joined);
        QCOMPARE(found.has_value(), !joined.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestBusSearch)
#include "tst_bussearch.moc"
