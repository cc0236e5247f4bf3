#ifndef LINEDOOR_H
#define LINEDOOR_H

#include <QByteArray>
#include <QObject>
#include <QSet>

#include <deque>
#include <functional>
#include <optional>

class QTimer;

// The one way a page's frames reach its line. The rules it keeps:
// - One question on the line at a time: a frame goes only once the answer to
//   the frame before it was taken by the page, or its wait passed without
//   one. Two answers read together pass the CRC-8 as one frame, which may
//   have the form of another kind's answer; and an answer says nothing of
//   the question it answers. Frames wait their turn in the order they were
//   handed; a read that already waits is not asked twice.
// - An answer is the last frame's only when its bytes arrived after that
//   frame was written (the line tells). A question is waited for the line's
//   answer way (which grows once answers come later than it), or for the
//   longest way when it was answered the last time it was asked in the
//   session, or when its answer decides what the user is told of a write:
//   the silence of a device that answers may be an answer still on its way
//   behind a converter grown slow, which the next question would take for
//   its own, and a write's late acknowledgement is no failure. So is a
//   session's search until it went unanswered: it is the first question on
//   a bus, and how late the line answers is not known yet. Such a late
//   answer grows the line's way. A question unheard before (a silent
//   device, a command a device never answers) holds the line no longer
//   than the line's way.
// - A frame that is not a read was judged as the page handed it; it is
//   judged once more as it goes, on what the answers it waited for showed:
//   another kind of device answering at its number now, it goes nowhere and
//   the page tells why.
// - A search request that waited drops what the line brought before it goes:
//   its answer is bare numbers, and a byte before it would be listed.
// - What waits goes nowhere once the session ended (clear()).
// - Each frame handed has a number in order (its ticket): a procedure that
//   waits for its frame's answer waits until that frame's turn is over
//   (settled()), by the same rule that lets the next question go, so that
//   every wait for an answer lasts as long as the door would wait for it.
class LineDoor : public QObject
{
    Q_OBJECT
public:
    struct Line
    {
        // Hands a frame to the port.
        std::function<void(const QByteArray &)> write;
        // How long ago the line's last frame went while no answer to it came:
        // its answer may be on its way. None: an answer came, or nothing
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
        // How long an answer is awaited on the line now; none: the door's
        // own answer way.
        std::function<int()> answerWayMs;
    };
    struct Judge
    {
        // A frame that is no read may go now.
        std::function<bool(const QByteArray &)> allows;
        // It may not: the page tells why.
        std::function<void(const QByteArray &)> refused;
    };

    // Bytes still coming in after a frame are its answer read late: they
    // hold the line this many answers' ways after the frame at most.
    static constexpr int kLateAnswerWays = 3;

    LineDoor(int answerWayMs, Judge judge, QObject *parent = nullptr);

    // Set by the main window: the page's line.
    void setLine(Line value) { line = std::move(value); }
    // `frame` goes now when the line is free, else in its turn. Its ticket
    // (a read already waiting: that one's); 0 for an empty frame.
    // `outcomeAwaited`: what its answer says decides a procedure's next
    // step (a write's outcome told to the user).
    quint64 pass(const QByteArray &frame, bool read, bool outcomeAwaited = false);
    // The frame of `ticket` left the door (written, refused, or dropped by
    // clear()) and its turn is over: its answer came and was taken, or an
    // answer's way passed without one. True for 0.
    bool settled(quint64 ticket) const;
    // The frame of `ticket` left the door, its turn over or not.
    bool hasLeft(quint64 ticket) const { return ticket <= left; }
    // How many frames wait their turn.
    int waitingCount() const { return int(waiting.size()); }
    // The question whose answer may be on its way (its wait did not pass),
    // numbered in the order questions went on the line; none when no answer
    // is awaited.
    std::optional<quint64> awaitedQuestion() const
    {
        return answerOnItsWay() ? std::optional<quint64>(asks) : std::nullopt;
    }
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
    // How long the line's answers are awaited now.
    int answerWayMs() const;
    // How long the frame on the line is waited for (its answer way, or the
    // longest: LineDoor's rules).
    int waitMs() const;
    // The longest a frame's turn lasts once it went: its whole wait, and
    // bytes still coming in after it.
    int longestTurnMs() const;

private:
    struct Waiting
    {
        QByteArray frame;
        bool read = false;
        quint64 ticket = 0;
        bool outcomeAwaited = false;
    };

    // No answer is owed: none is on its way (the last frame had an answer,
    // or its answer's way passed) and none lies untaken.
    bool lineFree() const;
    bool answerOnItsWay() const;
    // Lets the frames go whose turn came; looks again a read tick later
    // while some wait.
    void letGo();
    void write(const Waiting &next, bool waited);

    int wayMs;
    Judge judge;
    Line line;
    std::deque<Waiting> waiting;
    QTimer *turn = nullptr;
    quint64 handed = 0; // the ticket of the last frame handed
    quint64 left = 0;   // the ticket of the last frame that left
    quint64 asks = 0;   // questions put on the line
    // A frame's question: its number and command bytes.
    static quint16 questionOf(const QByteArray &frame);

    // The last frame's question, whether it is waited for the longest way,
    // and the questions answered the last time they were asked (the search
    // counts as one until it went unanswered).
    std::optional<quint16> asked;
    bool waitsLongest = false;
    QSet<quint16> heard;
};

#endif // LINEDOOR_H
