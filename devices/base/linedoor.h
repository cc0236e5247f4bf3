#ifndef LINEDOOR_H
#define LINEDOOR_H

#include <QByteArray>
#include <QObject>

#include <deque>
#include <functional>
#include <optional>

class QTimer;

// The one way a page's frames reach its line. The rules it keeps:
// - One question on the line at a time: a frame goes only once the answer to
//   the frame before it was taken by the page, or an answer's way passed
//   without one. Two answers read together pass the CRC-8 as one frame,
//   which may have the form of another kind's answer; and an answer says
//   nothing of the question it answers. Frames wait their turn in the order
//   they were handed; a read that already waits is not asked twice.
// - A frame that is not a read was judged as the page handed it; it is
//   judged once more as it goes, on what the answers it waited for showed:
//   another kind of device answering at its number now, it goes nowhere and
//   the page tells why.
// - A search request that waited drops what the line brought before it goes:
//   its answer is bare numbers, and a byte before it would be listed.
// - What waits goes nowhere once the session ended (clear()).
class LineDoor : public QObject
{
    Q_OBJECT
public:
    struct Line
    {
        // Hands a frame to the port.
        std::function<void(const QByteArray &)> write;
        // How long ago the line's last frame went while no answer came after
        // it: its answer may be on its way. None: an answer came, or nothing
        // was sent. The line's own facts, whichever page sent the frame.
        std::function<std::optional<qint64>()> unanswered;
        // An answer came that the page did not take yet.
        std::function<bool()> untaken;
        // The page takes what the line brought (its intake).
        std::function<void()> take;
        // Drops what the line brought and no page took yet.
        std::function<void()> dropUnread;
        // Bytes are coming in that are not a whole chunk yet.
        std::function<bool()> gathering;
        // The page took the start of an answer whose rest is still coming.
        std::function<bool()> restOnItsWay;
    };
    struct Judge
    {
        // A frame that is no read may go now.
        std::function<bool(const QByteArray &)> allows;
        // It may not: the page tells why.
        std::function<void(const QByteArray &)> refused;
    };

    LineDoor(int answerWayMs, Judge judge, QObject *parent = nullptr);

    // Set by the main window: the page's line.
    void setLine(Line value) { line = std::move(value); }
    // `frame` goes now when the line is free, else in its turn.
    void pass(const QByteArray &frame, bool read);
    // Goes at once, past the turns: the bytes of a download, whose step
    // machine asks one thing at a time itself and judges its own answers.
    void passAtOnce(const QByteArray &frame);
    // Nothing waits any more.
    void clear();
    bool idle() const { return waiting.empty(); }
    // Nothing waits, and the next frame would go at once.
    bool free() const { return waiting.empty() && lineFree(); }
    // A search request waits its turn: what comes meanwhile answers no search.
    bool searchWaits() const;

private:
    struct Waiting
    {
        QByteArray frame;
        bool read = false;
    };

    // No answer is owed: none is on its way (the last frame had an answer,
    // or its answer's way passed) and none lies untaken.
    bool lineFree() const;
    bool answerOnItsWay() const;
    // Lets the frames go whose turn came; looks again a read tick later
    // while some wait.
    void letGo();
    void write(const Waiting &next, bool waited);

    int answerWayMs;
    Judge judge;
    Line line;
    std::deque<Waiting> waiting;
    QTimer *turn = nullptr;
};

#endif // LINEDOOR_H
