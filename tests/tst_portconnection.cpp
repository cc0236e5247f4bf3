/*
 * Tests PortConnection against a SimulatedDevice whose port path it opens, checking what the port
 * reports through its signals and log lines and what it hands on through dataOut. Each test builds
 * its own device and port, and a ChunkRecorder is always set up before the port opens, so that no
 * chunk is missed. Together the tests cover opening and closing, whole-frame writes, how arriving
 * bytes are grouped into chunks by read tick, where bytes are placed relative to writes, tracking
 * of awaited answers, and hang-up handling.
 */
#include "link/frame.h"
#include "link/portconnection.h"
#include "simulateddevice.h"

#include <QSignalSpy>
#include <QtTest>

#include <ctime>

namespace {

// Returns CPU time used by the whole process, not wall time, so a busy loop shows up even while
// the test thread waits; for example tv_sec 2 and tv_nsec 345678901 give 2000 + 345 = 2345 ms.
qint64 processCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Collects what dataOut hands on; its argument is a reference to the port's
// own buffer, so each chunk is copied at once.
struct ChunkRecorder
{
    explicit ChunkRecorder(PortConnection &port)
    {
        QObject::connect(&port, &PortConnection::dataOut, &context, [this](QByteArray &data) { chunks.append(data); });
    }
    // One entry per dataOut emission, in order, so its size counts chunk boundaries and join()
    // gives every byte handed on.
    QList<QByteArray> chunks;
    QObject context; // the collecting connection goes with the recorder
};

} // namespace

class TestPortConnection : public QObject
{
    Q_OBJECT
private slots:
    void openingAPseudoTerminalReportsOpenAndLogs();
    void openingAMissingPathLogsAnErrorAndStaysClosed();
    void closingAClosedPortEmitsNothing();
    void closingAnOpenPortReportsAndLogs();
    void aFrameIsWrittenInOnePiece();
    void writingToAClosedPortEmitsNothing();
    void burstsLessThanATickApartArriveAsOneChunk();
    void aPauseLongerThanATickSplitsTheAnswer();
    void theNextAnswerStartsANewChunk();
    void aByteIsPlacedBeforeOrAfterAWriteByWhenItArrived();
    void aScriptedAnswerComesBackToTheRequest();
    void anAnswerIsTheFramesOnlyIfItCameAfterIt_data();
    void anAnswerIsTheFramesOnlyIfItCameAfterIt();
    void hangUpClosesThePortOnceWithoutSpinning();
};

// A successful open must report true once, log exactly one line ending in "\r\n", and leave the
// line at 19200 baud, 8 data bits, no parity, one stop bit and no flow control.
void TestPortConnection::openingAPseudoTerminalReportsOpenAndLogs()
{
    SimulatedDevice device;
    QVERIFY(device.isValid());
    PortConnection port;
    QSignalSpy opened(&port, &PortConnection::signalOpenPort);
    QSignalSpy noError(&port, &PortConnection::signalHandleNoError);
    QSignalSpy log(&port, &PortConnection::signalWriteLog);

    port.openSerialPort(device.portPath());

    QVERIFY(port.getSerialPort()->isOpen());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toBool(), true);
    QVERIFY(noError.count() >= 1); // every open attempt clears the error state
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.at(0).at(0).toString(), "Open port " + device.portPath() + "\r\n");
    QCOMPARE(port.getSerialPort()->baudRate(), 19200);
    QCOMPARE(port.getSerialPort()->dataBits(), QSerialPort::Data8);
    QCOMPARE(port.getSerialPort()->parity(), QSerialPort::NoParity);
    QCOMPARE(port.getSerialPort()->stopBits(), QSerialPort::OneStop);
    QCOMPARE(port.getSerialPort()->flowControl(), QSerialPort::NoFlowControl);
}

// A failed open sends no signalOpenPort at all, only one error log line naming the path.
void TestPortConnection::openingAMissingPathLogsAnErrorAndStaysClosed()
{
    PortConnection port;
    QSignalSpy opened(&port, &PortConnection::signalOpenPort);
    QSignalSpy log(&port, &PortConnection::signalWriteLog);
    const QString name = "/dev/no-such-serial-port-here";

    port.openSerialPort(name);

    QVERIFY(!port.getSerialPort()->isOpen());
    QCOMPARE(opened.count(), 0);
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.at(0).at(0).toString(), "Error open port " + name + "\r\n");
}

// Closing a port that was never opened is a no-op with no report or log.
void TestPortConnection::closingAClosedPortEmitsNothing()
{
    PortConnection port;
    QSignalSpy opened(&port, &PortConnection::signalOpenPort);
    QSignalSpy log(&port, &PortConnection::signalWriteLog);
    port.closeSerialPort();
    QCOMPARE(opened.count(), 0);
    QCOMPARE(log.count(), 0);
}

void TestPortConnection::closingAnOpenPortReportsAndLogs()
{
    SimulatedDevice device;
    PortConnection port;
    port.openSerialPort(device.portPath());
    // The spies are made after the open, so they count only what the close emits; signalOpenPort
    // carries false for a close.
    QSignalSpy opened(&port, &PortConnection::signalOpenPort);
    QSignalSpy log(&port, &PortConnection::signalWriteLog);

    port.closeSerialPort();

    QVERIFY(!port.getSerialPort()->isOpen());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toBool(), false);
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.at(0).at(0).toString(), QString("Close port\r\n"));
}

void TestPortConnection::aFrameIsWrittenInOnePiece()
{
    SimulatedDevice device;
    PortConnection port;
    port.openSerialPort(device.portPath());

    // Two writes follow at once; the check below shows the first reached the device as one request
    // of exactly its three bytes, with nothing of the second joined to it.
    port.writeData(QByteArray::fromHex("31ffdc"));
    port.writeData(QByteArray::fromHex("3107f0") + char(0xA1));

    QVERIFY(device.waitForRequests(1));
    QCOMPARE(device.requests().at(0).bytes, QByteArray::fromHex("31ffdc"));
}

void TestPortConnection::writingToAClosedPortEmitsNothing()
{
    PortConnection port;
    QSignalSpy opened(&port, &PortConnection::signalOpenPort);
    QSignalSpy log(&port, &PortConnection::signalWriteLog);
    QSignalSpy error(&port, &PortConnection::signalHandleError);
    port.writeData(QByteArray::fromHex("31ffdc"));
    // None of the three signals may fire, so a write on a closed line fails silently.
    QCOMPARE(opened.count() + log.count() + error.count(), 0);
}

void TestPortConnection::burstsLessThanATickApartArriveAsOneChunk()
{
    SimulatedDevice device;
    PortConnection port;
    ChunkRecorder recorder(port);
    port.openSerialPort(device.portPath());

    // The first burst starts a chunk; the others reach the line as the port
    // hears of it, so that they come before a tick has passed however busy
    // the machine is: as a device's UART sends them, less than a tick apart.
    const QList<QByteArray> bursts = {"\x3e\x01", "\xf0\x10\x20", "\x30\x40", "\x50\x60\x70", "\x80"};
    bool heard = false;
    // std::exchange returns the previous value, so only the first readyRead sends the remaining
    // bursts; without the guard each later readyRead would send them again.
    QObject::connect(port.getSerialPort(), &QSerialPort::readyRead, &port, [&] {
        if (std::exchange(heard, true))
            return;
        for (int i = 1; i < bursts.size(); ++i)
            device.sendRaw(bursts.at(i));
    });
    QVERIFY(device.sendRaw(bursts.first()));
    // Every byte comes, in one chunk.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.chunks.join().size(), bursts.join().size(), 2000);
    QCOMPARE(recorder.chunks.size(), 1);
    QCOMPARE(recorder.chunks.at(0), bursts.join());
}

void TestPortConnection::aPauseLongerThanATickSplitsTheAnswer()
{
    SimulatedDevice device;
    PortConnection port;
    ChunkRecorder recorder(port);
    port.openSerialPort(device.portPath());

    device.sendRaw(QByteArray::fromHex("3e01f0"));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.chunks.size(), 1, 2000);
    // Waiting three read ticks makes the gap clearly longer than one tick, so the second send must
    // start a new chunk.
    QTest::qWait(3 * PortConnection::kReadTickMs);
    device.sendRaw(QByteArray::fromHex("aabb"));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.chunks.size(), 2, 2000);
    QCOMPARE(recorder.chunks.at(0), QByteArray::fromHex("3e01f0"));
    QCOMPARE(recorder.chunks.at(1), QByteArray::fromHex("aabb"));
}

void TestPortConnection::theNextAnswerStartsANewChunk()
{
    SimulatedDevice device;
    PortConnection port;
    ChunkRecorder recorder(port);
    port.openSerialPort(device.portPath());

    for (int i = 0; i < 3; ++i) {
        // Payload of i + 1 bytes each equal to i: i = 0 gives one 0x00, i = 2 gives three 0x02;
        // each answer is awaited before the next is sent.
        const QByteArray answer = SimulatedDevice::answerFrame(0x01, 0xF0, QByteArray(i + 1, char(i)));
        device.sendRaw(answer);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.chunks.size(), i + 1, 2000);
        QCOMPARE(recorder.chunks.at(i), answer);
    }
}

// The port hands bytes on a tick or more after they arrive: what arrived
// before a frame was written is placed before it, however late it is read.
void TestPortConnection::aByteIsPlacedBeforeOrAfterAWriteByWhenItArrived()
{
    SimulatedDevice device;
    PortConnection port;
    ChunkRecorder recorder(port);
    port.openSerialPort(device.portPath());

    QVERIFY(device.sendRaw(QByteArray::fromHex("00a5")));
    // Waits until the two bytes are being gathered or already handed on, so they count as arrived
    // before the write below.
    QTRY_VERIFY_WITH_TIMEOUT(port.isGathering() || !recorder.chunks.isEmpty(), 2000);
    port.writeData(QByteArray(1, char(0x7F)));
    const std::optional<PortConnection::Written> sync = port.writtenAt(port.handedMark());
    QVERIFY(sync);
    // arrivedFrom 2 records that two bytes had arrived when the one-byte frame was written.
    QCOMPARE(sync->arrivedFrom, 2);
    // Only after the device has taken the written byte is 0x79 sent, so it arrives after the
    // write.
    QTRY_COMPARE_WITH_TIMEOUT(device.bytesTaken(), 1, 2000);
    QVERIFY(device.sendRaw(QByteArray::fromHex("79")));
    QTRY_COMPARE_WITH_TIMEOUT(recorder.chunks.join(), QByteArray::fromHex("00a579"), 2000);
    // All three bytes are handed on, yet the write's record still says 2, so the late byte was
    // placed after the write.
    QCOMPARE(port.handedOnEnd(), 3);
    QCOMPARE(port.writtenAt(port.handedMark())->arrivedFrom, 2);
}

void TestPortConnection::aScriptedAnswerComesBackToTheRequest()
{
    SimulatedDevice device;
    const QByteArray answer = SimulatedDevice::answerFrame(0x05, 0xFF, QByteArray());
    device.setAnswer(0xFF, answer);
    PortConnection port;
    ChunkRecorder recorder(port);
    port.openSerialPort(device.portPath());

    // No write yet, so no answer is awaited and the optional is empty.
    QVERIFY(!port.msSinceUnansweredWrite());
    port.writeData(QByteArray::fromHex("31ffdc"));
    // Its answer is awaited from the moment the frame goes until it came.
    QVERIFY(port.msSinceUnansweredWrite());

    QTRY_COMPARE_WITH_TIMEOUT(recorder.chunks.size(), 1, 2000);
    QCOMPARE(recorder.chunks.at(0), answer);
    QCOMPARE(device.requests().size(), 1);
    // The answer came back whole, which clears the awaited state.
    QVERIFY(!port.msSinceUnansweredWrite());
    // Nor is one awaited on a line that closed.
    port.writeData(QByteArray::fromHex("31ffdc"));
    port.closeSerialPort();
    port.openSerialPort(device.portPath());
    QVERIFY(!port.msSinceUnansweredWrite());
}

void TestPortConnection::anAnswerIsTheFramesOnlyIfItCameAfterIt_data()
{
    // Given in hex, two digits per byte.
    QTest::addColumn<QString>("before"); // bytes that came before the frame, read after it
    QTest::addColumn<int>("answerMs");   // its answer this long after it; -1: none
    QTest::addColumn<bool>("answered");
    QTest::addColumn<int>("late");
    // Rows: an immediate answer counts; three earlier bytes read after the frame are not its
    // answer; an answer 150 ms past kAnswerWayMs counts but is recorded once as late.
    QTest::newRow("an answer within the frame's way") << "" << 0 << true << 0;
    QTest::newRow("an earlier answer read after the frame") << "3e01fc" << -1 << false << 0;
    QTest::newRow("an answer after the frame's way") << "" << PortConnection::kAnswerWayMs + 150 << true << 1;
}

void TestPortConnection::anAnswerIsTheFramesOnlyIfItCameAfterIt()
{
    QFETCH(QString, before);
    QFETCH(int, answerMs);
    QFETCH(bool, answered);
    QFETCH(int, late);
    SimulatedDevice device;
    // With answerMs below zero the answer is empty, so the expected byte count below is just the
    // earlier bytes.
    const QByteArray answer = answerMs < 0 ? QByteArray() : SimulatedDevice::answerFrame(0x01, 0xF0, "\1");
    device.setAnswer(0xF0, answer);
    // The row's delay goes to the device for command 0xF0 only.
    device.lateCommands = {0xF0};
    device.lateAnswerMs = answerMs;
    PortConnection port;
    ChunkRecorder recorder(port);
    port.openSerialPort(device.portPath());
    QVERIFY(device.sendRaw(QByteArray::fromHex(before.toLatin1())));
    // Makes sure the earlier bytes have arrived before the frame is written; rows without them
    // skip the wait.
    QTRY_VERIFY_WITH_TIMEOUT(before.isEmpty() || port.isGathering(), 2000);
    port.writeData(frame::request(0x01, 0xF0));
    // before.size() / 2 turns hex digits into bytes, for example "3e01fc" gives 3 plus an empty
    // answer.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.chunks.join().size(), before.size() / 2 + answer.size(), 5000);
    QCOMPARE(port.msSinceUnansweredWrite().has_value(), !answered);
    QCOMPARE(port.lateAnswers(), late);
    // A line that answered late is waited for longer from then on.
    QCOMPARE(port.answerWayMs() > PortConnection::kAnswerWayMs, late > 0);
}

void TestPortConnection::hangUpClosesThePortOnceWithoutSpinning()
{
    SimulatedDevice device;
    PortConnection port;
    port.openSerialPort(device.portPath());
    QVERIFY(port.getSerialPort()->isOpen());
    QList<QString> order;
    // order records the sequence of the two error-state signals from here on.
    connect(&port, &PortConnection::signalHandleNoError, this, [&order] { order.append("noerror"); });
    connect(&port, &PortConnection::signalHandleError, this, [&order] { order.append("error"); });
    QSignalSpy opened(&port, &PortConnection::signalOpenPort);

    device.hangUp();

    QTRY_VERIFY_WITH_TIMEOUT(!port.getSerialPort()->isOpen(), 2000);
    QCOMPARE(order.count("error"), 1);
    QVERIFY(order.indexOf("noerror") < order.indexOf("error"));
    // An empty spy shows the port closed itself without the true/false report that closeSerialPort
    // sends.
    QCOMPARE(opened.count(), 0); // the error path closes without the close report

    const qint64 cpuBefore = processCpuMs();
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(500);
    const qint64 cpuUsed = processCpuMs() - cpuBefore;
    // CPU must stay under a quarter of wall time, for example under 125 ms in a 500 ms wait; a
    // loop retrying the hung-up line would exceed it.
    QVERIFY2(cpuUsed < wall.elapsed() / 4, qPrintable(QString("CPU %1 ms in %2 ms").arg(cpuUsed).arg(wall.elapsed())));
    // Still one error after the wait, so the hang-up is not reported again.
    QCOMPARE(order.count("error"), 1);
}

// The moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPortConnection)
#include "tst_portconnection.moc"
