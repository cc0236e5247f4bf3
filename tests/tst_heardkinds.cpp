#include "devices/base/heardkinds.h"
#include "devices/fls/flsdevice.h"
#include "devices/online/onlineprotocol.h"
#include "devices/online/qfonline.h"
#include "link/bus.h"
#include "link/frame.h"
#include "simulatedfls.h"
#include "simulatedkv380.h"
#include "simulatedonline.h"

#include <QSignalSpy>
#include <QtTest>

#include <optional>
#include <utility>

Q_DECLARE_METATYPE(AnswerKind)

namespace {

// A page's line played by the test: what the page writes is kept, an
// answer is owed from each frame until the test hands one in, and the door
// has the page take it as the window's check would.
class PlayedLine
{
public:
    explicit PlayedLine(BaseDevice &page) : page(page)
    {
        LineDoor::Line line;
        line.unanswered = [this] { return owed ? std::optional<qint64>(0) : std::nullopt; };
        line.untaken = [this] { return !untaken.isEmpty(); };
        line.take = [this] { take(); };
        page.setLine(std::move(line));
        QObject::connect(&page, &BaseDevice::writeData, [this](const QByteArray &frame) {
            sent << frame;
            owed = true;
        });
    }
    // An answer arrives; the door has the page take it in its turn.
    void answer(const QByteArray &bytes)
    {
        untaken += bytes;
        owed = false;
    }
    // The page takes it now, as at a check of the line.
    void take()
    {
        QByteArray chunk = std::exchange(untaken, QByteArray());
        page.run(chunk.size(), chunk.data());
    }
    bool taken() const { return untaken.isEmpty(); }

    QList<QByteArray> sent;

private:
    BaseDevice &page;
    QByteArray untaken;
    bool owed = false;
};

template <class Device> struct Asked : Device
{
    using Device::answerFor;
};

} // namespace

class TestHeardKinds : public QObject
{
    Q_OBJECT
private slots:
    void aNumberIsTheKindItShowedLast_data()
    {
        QTest::addColumn<QList<AnswerKind>>("heard"); // in turn, all at number 5
        QTest::addColumn<AnswerKind>("kept");
        QTest::addColumn<AnswerKind>("last");
        using K = AnswerKind;
        QTest::newRow("nothing shown") << QList<K>{K::Unknown} << K::Unknown << K::Unknown;
        QTest::newRow("another kind") << QList<K>{K::FuelSensor} << K::FuelSensor << K::FuelSensor;
        QTest::newRow("the last other kind") << QList<K>{K::FuelSensor, K::Plm300} << K::Plm300 << K::Plm300;
        QTest::newRow("an answer of no form proves nothing")
            << QList<K>{K::AngleSensor, K::Unknown} << K::AngleSensor << K::AngleSensor;
        QTest::newRow("own withdrawn by another kind")
            << QList<K>{K::Own, K::FuelSensor} << K::FuelSensor << K::FuelSensor;
        QTest::newRow("own again") << QList<K>{K::Own, K::AngleSensor, K::Unknown, K::Own} << K::Own << K::Own;
        QTest::newRow("own after another") << QList<K>{K::FuelSensor, K::Own} << K::Own << K::Own;
    }
    void aNumberIsTheKindItShowedLast()
    {
        QFETCH(QList<AnswerKind>, heard);
        QFETCH(AnswerKind, kept);
        QFETCH(AnswerKind, last);
        HeardKinds kinds;
        for (AnswerKind kind : heard)
            kinds.note(5, kind);
        QCOMPARE(kinds.of(5), kept);
        QCOMPARE(kinds.last(), last);
        QCOMPARE(kinds.isOwn(5), kept == AnswerKind::Own);
        QCOMPARE(kinds.isOther(5), kept != AnswerKind::Own && kept != AnswerKind::Unknown);
        QCOMPARE(kinds.of(6), AnswerKind::Unknown);
        // A new list keeps the numbers it lists and forgets the others, not
        // the last kind heard; a new session forgets both.
        kinds.keepNumbers(QByteArray("\x01\x05", 2));
        QCOMPARE(kinds.of(5), kept);
        kinds.keepNumbers(QByteArray("\x01", 1));
        QCOMPARE(kinds.of(5), AnswerKind::Unknown);
        QCOMPARE(kinds.last(), last);
        kinds.clear();
        QCOMPARE(kinds.last(), AnswerKind::Unknown);
    }

    // A write judged as it was handed waits behind a question on the line;
    // the question's answer shows another kind of device: the write goes
    // nowhere, judged again as it leaves its turn.
    void aWriteThatWaitedGoesNowhereOnceAnotherKindAnswered_data()
    {
        QTest::addColumn<QByteArray>("other");
        QTest::newRow("a fuel sensor") << SimulatedFls::allDataAnswer(SimulatedFls::Sensor());
        QTest::newRow("an angle sensor") << SimulatedKv380::dataAnswer(SimulatedKv380::Sensor());
    }
    void aWriteThatWaitedGoesNowhereOnceAnotherKindAnswered()
    {
        QFETCH(QByteArray, other);
        QFOnline page(nullptr, nullptr);
        PlayedLine line(page);
        QSignalSpy log(&page, &BaseDevice::signalWriteLog);
        page.connectDevice();
        Asked<SimulatedOnline> unit;
        const QByteArray poll = online::statusRequest(online::kNetNum);
        line.answer(unit.answerFor(poll));
        line.take();
        QVERIFY(page.hasOwnSensorAnswered());

        const QByteArray write = frame::request(online::kNetNum, online::kSetFullCommand);
        QVERIFY(page.send(poll));
        QVERIFY(page.send(write));
        QCOMPARE(line.sent, QList<QByteArray>{poll});
        line.answer(other);
        QTRY_VERIFY(line.taken());
        QCOMPARE(line.sent, QList<QByteArray>{poll});
        QVERIFY(!page.hasOwnSensorAnswered());
        bool told = false;
        for (const QList<QVariant> &entry : qAsConst(log))
            told = told || entry.at(0).toString().startsWith("Not sent");
        QVERIFY(told);
    }

    // A serial answer counts only in its one length: a number answering
    // nothing else in any other is no sensor.
    void aSerialAnswerCountsOnlyInItsOneLength_data()
    {
        QTest::addColumn<int>("fields"); // bytes between the command and the CRC-8
        QTest::addColumn<bool>("sensor");
        QTest::newRow("its length") << 6 << true;
        QTest::newRow("a byte short") << 5 << false;
        QTest::newRow("a byte over") << 7 << false;
    }
    void aSerialAnswerCountsOnlyInItsOneLength()
    {
        QFETCH(int, fields);
        QFETCH(bool, sensor);
        FLSDevice page(nullptr, nullptr);
        PlayedLine line(page);
        connect(&page, &BaseDevice::signalRequestForSearchDevices, &page,
                [&page] { page.send(frame::searchRequest()); });
        page.connectDevice();
        QTRY_VERIFY(line.sent.contains(frame::searchRequest()));
        line.answer(QByteArray(1, '\x01'));
        line.take();
        QVERIFY(!page.isSearchActive());
        line.answer(SimulatedDevice::answerFrame(1, bus::kSerialAndFirmwareCommand, QByteArray(fields, '\x21')));
        line.take();
        QCOMPARE(page.isDeviceConnected(), sensor);
    }
};

QTEST_MAIN(TestHeardKinds)
#include "tst_heardkinds.moc"
