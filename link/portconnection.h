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
    // An answer's way on a line that answers at once: the device's
    // turnaround, the bytes, the closing silence.
    static constexpr int kAnswerWayMs = 300;
    // However late a line answers, no question waits longer for its answer.
    static constexpr int kLongestAnswerWayMs = 2000;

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

    // How long ago the last frame was handed to the port, while no answer to
    // it came: its answer may still be on its way. An answer to it is a chunk
    // handed on with bytes that arrived after it was written; one of bytes
    // that all came before it (an earlier answer read late) answers nothing
    // of it. None once an answer came, before the first frame and after the
    // line closed.
    std::optional<qint64> msSinceUnansweredWrite() const;
    // How long an answer is awaited on this line: an answer's way, grown
    // since the port opened to half as much again as the latest late answer
    // took (up to the longest way). An answer is late when its first byte
    // arrived after its frame's way had passed with nothing: the line
    // answers later than the program waited.
    int answerWayMs() const { return wayMs; }
    // Answers that came late since the port opened.
    int lateAnswers() const { return lateCount; }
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
    // The last frame's way passed: bytes arriving from now on are late.
    void wayPassed();
    // A chunk of the places from `start` to `end` is handed on: the answer
    // to the last frame if it holds bytes that arrived after it was written.
    void noteHandedOn(qint64 start, qint64 end);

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
    // When the last frame was handed; invalid once its answer came.
    QElapsedTimer lastAsked;
    qint64 askedFrom = 0;           // what had arrived when it was handed
    qint64 askedAtMs = 0;           // on the clock
    std::optional<qint64> lateFrom; // its way passed with nothing: bytes from here on are late
    QTimer *wayTimer = nullptr;     // runs an answer's way from the last frame
    qint64 chunkSeenMs = 0;         // when the chunk being gathered began to come
    int wayMs = kAnswerWayMs;
    int lateCount = 0;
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
