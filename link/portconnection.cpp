#include "link/portconnection.h"

#include "link/linehangup.h"

#include <QDateTime>
#include <QDebug>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>
#include <utility>
#include <vector>

#include <sys/ioctl.h>

namespace {

// Writes noted: enough for the frames a step machine still asks about.
constexpr size_t kKeptWriteNotes = 64;
// Arrivals noted: the bytes of the last answers a step machine judges.
constexpr size_t kKeptArrivalNotes = 256;
// Answer ways whose middle one is the line's: one odd answer (a late one
// crossing the next question, one read late by a busy machine) moves it not.
constexpr size_t kKeptAnswerWays = 9;

} // namespace

PortConnection::PortConnection(QObject *parent) : QObject(parent)
{
    clock.start();
    serial = new QSerialPort(this);
    // Without a parent on purpose: the timer only lives as long as this object.
    readTimer = new QTimer();
    readTimer->setInterval(kReadTickMs);
    wayTimer = new QTimer(this);
    wayTimer->setSingleShot(true);
    connect(wayTimer, &QTimer::timeout, this, &PortConnection::wayPassed);
    connect(serial, &QSerialPort::readyRead, this, &PortConnection::startReadAbsolutlyAllData, Qt::DirectConnection);
    // Qt tells at once of each byte it read off the line, while a chunk is
    // gathered too: that is when it arrived.
    connect(serial, &QSerialPort::readyRead, this, &PortConnection::noteArrivals, Qt::DirectConnection);
    connect(serial, &QSerialPort::errorOccurred, this, &PortConnection::handleError, Qt::DirectConnection);
    connect(serial, &QSerialPort::bytesWritten, this, [this] {
        // Qt tells of a write a turn of the event loop after it: what came
        // meanwhile counts as before it.
        noteWritten(arrivedSoFar());
        emit signalWritten();
    });
}

PortConnection::~PortConnection()
{
    delete readTimer;
}

QSerialPort *PortConnection::getSerialPort() const
{
    return serial;
}

QByteArray PortConnection::readData()
{
    chunkSeenMs = clock.elapsed();
    QByteArray data = takeRead();
    qDebug() << "time =" << QDateTime::currentMSecsSinceEpoch();
    noteHandedOn(taken - data.size(), taken);
    handedOn = taken;
    emit dataOut(data);
    return data;
}

QByteArray PortConnection::takeRead()
{
    noteArrivals();
    QByteArray data = serial->readAll();
    taken += data.size();
    return data;
}

void PortConnection::writeData(QByteArray data)
{
    if (!serial) {
        qDebug() << "port doesn't exist";
        return;
    }
    // A closed line takes nothing: a page still polling a port that failed
    // to open, or an answer handled as the line dropped, writes nowhere.
    if (!serial->isOpen())
        return;
    // What arrived before the bytes go answers none of them.
    const qint64 arrivedBefore = arrivedSoFar();
    const qint64 accepted = serial->write(data);
    if (accepted > 0) {
        handed += accepted;
        lastAsked.start();
        askedFrom = arrivedBefore;
        askedAtMs = clock.elapsed();
        // Its way is counted from now: what comes after it passed is late.
        lateFrom.reset();
        wayTimer->start(wayMs);
        // Into the system now, not a turn of the event loop later: an answer
        // read then could not be told from bytes that came before the frame.
        // A line that does not take it all now is noted when it does.
        serial->waitForBytesWritten(0);
        if (serial->isOpen() && serial->bytesToWrite() == 0)
            noteWritten(arrivedBefore);
    }
    if (accepted != data.size())
        qDebug() << "send error";
}

void PortConnection::noteWritten(qint64 arrivedBefore)
{
    if (!serial->isOpen())
        return;
    noteArrivals();
    const qint64 written = handed - serial->bytesToWrite();
    if (!writeNotes.empty() && writeNotes.back().stream == stream && writeNotes.back().written >= written)
        return;
    writeNotes.push_back({stream, written, arrivedBefore, clock.elapsed()});
    // What answers the frame counts from its handing on (send()): a note
    // Qt gives a turn of the event loop later, on a busy machine after the
    // answer already came, must not make that answer older than its question.
    while (writeNotes.size() > kKeptWriteNotes)
        writeNotes.pop_front();
    // A frame written whole: what arrives after it first ends its answer's way.
    if (written == handed)
        unanswered = writeNotes.back();
}

void PortConnection::noteArrivals()
{
    const qint64 arrived = arrivedSoFar();
    if (!arrivalNotes.empty() && arrivalNotes.back().arrivedEnd >= arrived)
        return;
    const qint64 now = clock.elapsed();
    arrivalNotes.push_back({arrived, now});
    while (arrivalNotes.size() > kKeptArrivalNotes) {
        arrivalNotes.pop_front();
        arrivalNotesDropped = true;
    }
    if (unanswered && arrived > unanswered->arrivedBefore) {
        answerWays.push_back(now - unanswered->atMs);
        while (answerWays.size() > kKeptAnswerWays)
            answerWays.pop_front();
        unanswered.reset();
    }
}

std::optional<qint64> PortConnection::msSinceArrival(qint64 place)
{
    noteArrivals();
    const auto note = std::find_if(arrivalNotes.cbegin(), arrivalNotes.cend(),
                                   [place](const ArrivalNote &n) { return n.arrivedEnd > place; });
    // In the oldest note kept, a byte may have come long before it.
    if (note == arrivalNotes.cend() || (note == arrivalNotes.cbegin() && arrivalNotesDropped))
        return std::nullopt;
    return clock.elapsed() - note->atMs;
}

std::optional<PortConnection::AnswerWay> PortConnection::answerWay() const
{
    if (answerWays.empty())
        return std::nullopt;
    std::vector<qint64> ways(answerWays.begin(), answerWays.end());
    std::sort(ways.begin(), ways.end());
    return AnswerWay{ways.front(), ways.at(ways.size() / 2)};
}

std::optional<PortConnection::Written> PortConnection::writtenAt(const Mark &mark)
{
    if (!isWritten(mark))
        return std::nullopt;
    // Written, its note yet to come from Qt: noted now, later than it was.
    if (mark.stream == stream)
        noteWritten(arrivedSoFar());
    for (const WriteNote &note : writeNotes) {
        if (note.stream == mark.stream && note.written >= mark.handed)
            return Written{note.arrivedBefore, clock.elapsed() - note.atMs};
    }
    return std::nullopt;
}

qint64 PortConnection::arrivedSoFar() const
{
    if (!serial->isOpen())
        return taken;
    return taken + serial->bytesAvailable() + unreadInSystem();
}

int PortConnection::unreadInSystem() const
{
    int waiting = 0;
    if (serial->handle() < 0 || ::ioctl(serial->handle(), FIONREAD, &waiting) != 0)
        return 0;
    return waiting;
}

void PortConnection::wayPassed()
{
    // Bytes that came after the frame within its way are its answer, however
    // late the machine reads them.
    if (!lastAsked.isValid() || !serial->isOpen() || arrivedSoFar() > askedFrom)
        return;
    lateFrom = arrivedSoFar();
}

void PortConnection::noteHandedOn(qint64 start, qint64 end)
{
    if (!lastAsked.isValid() || end <= askedFrom)
        return;
    if (lateFrom && qMax(start, askedFrom) >= *lateFrom) {
        // The line answers later than it was waited for: from now on it is
        // waited for that long and half as long again, so that the next
        // answer comes within its question's way.
        ++lateCount;
        const qint64 took = chunkSeenMs - askedAtMs;
        wayMs = int(qBound<qint64>(wayMs, took * 3 / 2, kLongestAnswerWayMs));
        emit signalWriteLog(
            QStringLiteral("Answer came %1 ms after its question: answers are awaited %2 ms\r\n").arg(took).arg(wayMs));
    }
    lastAsked.invalidate();
    lateFrom.reset();
    wayTimer->stop();
}

std::optional<qint64> PortConnection::msSinceUnansweredWrite() const
{
    if (!lastAsked.isValid() || !serial->isOpen())
        return std::nullopt;
    return lastAsked.elapsed();
}

bool PortConnection::isGathering() const
{
    if (!receiveBuffer.isEmpty())
        return true;
    if (!serial->isOpen())
        return false;
    // Bytes Qt or the system hold that the event loop has not read yet.
    return serial->bytesAvailable() > 0 || unreadInSystem() > 0;
}

bool PortConnection::isWritten(const Mark &mark) const
{
    if (mark.stream + 1 == stream)
        return lastStreamWritten >= mark.handed;
    if (mark.stream != stream)
        return false;
    // The port's queue holds what is not yet written; a port closed without
    // ending its stream has lost it.
    if (!serial->isOpen())
        return mark.handed == 0;
    return handed - serial->bytesToWrite() >= mark.handed;
}

void PortConnection::endStream()
{
    lastStreamWritten = serial->isOpen() ? handed - serial->bytesToWrite() : 0;
    ++stream;
    handed = 0;
}

void PortConnection::dropUnwritten()
{
    if (!serial->isOpen() || serial->bytesToWrite() == 0)
        return;
    endStream();
    const QScopedValueRollback<bool> closingNow(closing, true);
    serial->clear(QSerialPort::Output);
}

void PortConnection::dropUnread()
{
    // Qt empties its own buffer with the system's. What goes keeps its
    // places, so that later bytes keep theirs.
    if (serial->isOpen()) {
        taken = arrivedSoFar();
        serial->clear(QSerialPort::Input);
    }
    dropChunk();
}

void PortConnection::handleError(QSerialPort::SerialPortError error)
{
    if (closing && error != QSerialPort::NoError)
        return;
    // On Linux a vanished line (hang-up, end of file) is reported as a read
    // or write error, over and over while the port stays open; it counts as
    // the device going away, or the event loop spins on it.
    const bool lineFailed =
        error == QSerialPort::ResourceError || ((error == QSerialPort::ReadError || error == QSerialPort::WriteError) &&
                                                serial->isOpen() && serialLineHungUp(serial->handle()));
    if (error == QSerialPort::NoError) {
        emit signalHandleNoError();
    } else if (lineFailed && opening) {
        lineFailedWhileOpening = true;
        if (serial->isOpen())
            shut(true);
    } else if (lineFailed) {
        dropLineAfterFailure();
    }
}

void PortConnection::dropLineAfterFailure()
{
    // The line is gone: the port closes once.
    if (serial->isOpen())
        shut(true);
    dropChunk();
    serial->clearError();
    emit signalHandleError();
}

void PortConnection::openSerialPort(QString portname)
{
    serial->setPortName(portname);
    openFailure = OpenFailure();
    lineFailedWhileOpening = false;
    {
        const QScopedValueRollback<bool> openingNow(opening, true);
        if (serial->open(QIODevice::ReadWrite)) {
            serial->flush();
            serial->setBaudRate(QSerialPort::Baud19200, QSerialPort::AllDirections);
            serial->setDataBits(QSerialPort::Data8);
            serial->setParity(QSerialPort::NoParity);
            serial->setStopBits(QSerialPort::OneStop);
            serial->setFlowControl(QSerialPort::NoFlowControl);
        }
    }
    // A line that failed while it was being set up has been closed already.
    if (serial->isOpen()) {
        // A port closed behind our back left its stream unended.
        if (handed != 0)
            endStream();
        // Another line may be behind the port now: its answers' way is
        // learnt anew.
        wayMs = kAnswerWayMs;
        lateCount = 0;
        emit signalOpenPort(true);
        qDebug() << "Open port" << portname;
        emit signalWriteLog("Open port " + portname + "\r\n");
    } else {
        openFailure = lineFailedWhileOpening
                          ? OpenFailure::of(portname, QSerialPort::ResourceError, serial->errorString())
                          : OpenFailure::of(portname, serial->error(), serial->errorString());
        qDebug() << "Error open port" << portname << serial->errorString();
        emit signalWriteLog("Error open port " + portname + "\r\n");
    }
}

void PortConnection::closeSerialPort()
{
    if (!serial->isOpen() || closing)
        return;
    shut(false);
    emit signalOpenPort(false);
    emit signalWriteLog("Close port\r\n");
}

void PortConnection::shut(bool lineFailed)
{
    {
        // Whatever the port reports meanwhile belongs to the close.
        const QScopedValueRollback<bool> closingNow(closing, true);
        const bool flushed = !lineFailed && serial->flush();
        endStream();
        if (!flushed)
            serial->clear(lineFailed ? QSerialPort::AllDirections : QSerialPort::Output);
        // What the close drops keeps its places.
        taken = arrivedSoFar();
        serial->close();
    }
    lastAsked.invalidate();
    unanswered.reset();
    lateFrom.reset();
    wayTimer->stop();
    dropChunk();
}

void PortConnection::startReadAbsolutlyAllData()
{
    chunkSeenMs = clock.elapsed();
    disconnect(serial, &QSerialPort::readyRead, this, &PortConnection::startReadAbsolutlyAllData);
    connect(readTimer, &QTimer::timeout, this, &PortConnection::readDataByTimer, Qt::UniqueConnection);
    readTimer->start(kReadTickMs);
}

void PortConnection::readDataByTimer()
{
    const int before = receiveBuffer.size();
    receiveBuffer.append(takeRead());
    if (receiveBuffer.size() != before)
        return;

    QByteArray chunk = std::exchange(receiveBuffer, QByteArray());
    dropChunk();
    noteHandedOn(taken - chunk.size(), taken);
    handedOn = taken;
    emit dataOut(chunk);
}

void PortConnection::dropChunk()
{
    disconnect(readTimer, &QTimer::timeout, this, &PortConnection::readDataByTimer);
    readTimer->stop();
    connect(serial, &QSerialPort::readyRead, this, &PortConnection::startReadAbsolutlyAllData, Qt::UniqueConnection);
    receiveBuffer.clear();
}
