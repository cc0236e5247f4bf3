#ifndef PORTCONNECTION_H
#define PORTCONNECTION_H

#include "link/openfailure.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QSerialPort>
#include <QString>

#include <deque>
#include <optional>

class QTimer;

// The one owner of the serial line. The protocol has no length field, so an
// answer is whatever arrives until a 10 ms tick brings no new byte.
class PortConnection : public QObject
{
    Q_OBJECT
public:
    explicit PortConnection(QObject *parent = nullptr);
    ~PortConnection() override;

    QSerialPort *getSerialPort() const;

    // Interval of the silence that ends a chunk.
    static constexpr int kReadTickMs = 10;

    // A place in what was handed to the port: everything handed up to it is
    // on the line once the port has written it. What is dropped unwritten (a
    // hang-up, a close, dropUnwritten()) never counts as written.
    struct Mark
    {
        quint64 stream = 0; // a close or a drop begins a new stream
        qint64 handed = 0;
    };
    Mark handedMark() const { return {stream, handed}; }
    bool isWritten(const Mark &mark) const;

    // Every byte that comes off the line has a place in what arrived, counted
    // from the port's making on, whatever was handed on or dropped of it. The
    // port hands bytes on a tick or more after they arrive, so a byte read
    // after a frame was written may have arrived before it: only the place
    // tells.
    // The place after the last byte handed on (dataOut): a chunk of n bytes
    // holds the places up to it from n before it.
    qint64 handedOnEnd() const { return handedOn; }
    // When the bytes up to a mark were written: the bytes from `arrivedFrom`
    // on arrived after that (a byte that arrived meanwhile may count as
    // before, never one from before as after), `msAgo` milliseconds ago.
    struct Written
    {
        qint64 arrivedFrom = 0;
        qint64 msAgo = 0;
    };
    // None while the mark is not written, and for one whose writing was not
    // seen (dropped, or of a stream long gone).
    std::optional<Written> writtenAt(const Mark &mark);
    // How long ago the byte at a place arrived, as the port first saw it
    // (when Qt read it off the line, or the port looked next): a byte is
    // never taken for earlier than it came. None for a place not arrived
    // yet, or so long ago that its note is gone.
    std::optional<qint64> msSinceArrival(qint64 place);
    // How long this line's answers take, from a frame written whole to the
    // first byte after it, of the last few: the shortest (a busy machine sees
    // bytes late, never early) and the middle one. None before any.
    struct AnswerWay
    {
        qint64 shortestMs = 0;
        qint64 middleMs = 0;
    };
    std::optional<AnswerWay> answerWay() const;
    // What waits to be written goes no more; the line stays open.
    void dropUnwritten();
    // What the line brought and nobody took yet goes: the system's and the
    // port's unread input and the chunk being gathered. It came before
    // whatever is asked next, so it answers none of it.
    void dropUnread();

    // How long ago the last frame was handed to the port, while no chunk came
    // after it: its answer may still be on its way. None once a chunk came,
    // before the first frame and after the line closed.
    std::optional<qint64> msSinceUnansweredWrite() const;
    // Bytes came that are not handed on yet: the chunk is still gathering
    // (a loaded machine reads late), or lies unread in the system.
    bool isGathering() const;

    // Why the last open failed; reason None after one that succeeded.
    const OpenFailure &lastOpenFailure() const { return openFailure; }

signals:
    void signalOpenPort(bool stateSerialPort);
    void signalHandleError();
    void signalHandleNoError();
    void dataOut(QByteArray &data);
    void signalWriteLog(QString message);
    // The port wrote some of what it was handed onto the line.
    void signalWritten();

public slots:
    QByteArray readData();
    void writeData(QByteArray data);
    void handleError(QSerialPort::SerialPortError error);
    void openSerialPort(QString portname);
    void closeSerialPort();
    void readDataByTimer();
    void startReadAbsolutlyAllData();

private:
    void dropLineAfterFailure();
    // The one way the port closes: a live line writes what waits first, a
    // failed one drops it (the write would fail and report the failure again).
    void shut(bool lineFailed);
    // Ends the gathering of a chunk: what it held is dropped, and the next
    // byte starts a new one. A chunk of a line that closed belongs to the
    // device the user left, not to the next one.
    void dropChunk();
    // What waits now is dropped or written before the next byte is handed.
    void endStream();
    // Bytes that came off the line, up to those the system holds unread.
    qint64 arrivedSoFar() const;
    // Takes what the port read, counting its places.
    QByteArray takeRead();
    // Notes how far the port has written, and what had arrived by then.
    void noteWritten(qint64 arrivedBefore);
    // Notes what has arrived by now, and the way of an answer it begins.
    void noteArrivals();
    // Bytes the system holds that the port has not read yet.
    int unreadInSystem() const;

    QSerialPort *serial = nullptr;
    QTimer *readTimer = nullptr;
    QByteArray receiveBuffer;
    // The port is being closed: whatever it reports meanwhile belongs to the
    // close (on a dead line a write, tcsetattr or ioctl fails), not to a new failure.
    bool closing = false;
    // The port is being opened and set up: a failure of the line meanwhile is
    // the open's own, told as its reason, never as a session's line failing.
    bool opening = false;
    bool lineFailedWhileOpening = false;
    OpenFailure openFailure;
    quint64 stream = 0;
    qint64 handed = 0;            // bytes handed in this stream
    qint64 lastStreamWritten = 0; // of the stream before it, what went out
    // When the last frame was handed; invalid once a chunk came after it.
    QElapsedTimer lastAsked;
    qint64 taken = 0;    // bytes taken off the line, dropped ones included
    qint64 handedOn = 0; // the place after the last byte handed on
    // How far each stream was written when, and what had arrived by then:
    // the latest ones, oldest first.
    struct WriteNote
    {
        quint64 stream = 0;
        qint64 written = 0;
        qint64 arrivedBefore = 0;
        qint64 atMs = 0;
    };
    std::deque<WriteNote> writeNotes;
    // When the bytes up to each place had arrived: the latest ones.
    struct ArrivalNote
    {
        qint64 arrivedEnd = 0;
        qint64 atMs = 0;
    };
    std::deque<ArrivalNote> arrivalNotes;
    bool arrivalNotesDropped = false;
    // The last frame written whole, while nothing arrived after it.
    std::optional<WriteNote> unanswered;
    std::deque<qint64> answerWays; // the latest, oldest first
    QElapsedTimer clock;
};

#endif // PORTCONNECTION_H
