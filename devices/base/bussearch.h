#ifndef BUSSEARCH_H
#define BUSSEARCH_H

#include "link/frame.h"

#include <QByteArray>
#include <QObject>

#include <functional>
#include <optional>
#include <utility>

class QTimer;

// A page's bus search: a search request once a search period until an
// answer ends it (stop()). The answer to a search is bare network numbers,
// with nothing to tell it from a byte that came before it or an answer glued
// to it. The rules it keeps:
// - Only what comes after the search's own request answers it (asked()):
//   until the first request goes (a period away when not asked at once) a
//   chunk is no answer.
// - Asking again, it first takes what the line brought: the answer to its
//   last request may lie unread, and one that answers ends the search.
// - Every request then drops what the line brought and nobody took yet.
// - One request on the line at a time: while the answer to the line's last
//   frame may still be on its way (answerAwaited), a request waits for it,
//   once, for the rest of its wait (setAnswerWait), so that a busy line
//   never keeps the search off. Bytes still coming in after it are that
//   answer, read late: the request waits for their end too, a few answers'
//   ways more at most.
// - Every sensor on the bus answers the request itself, each in its own
//   time: the answer comes in pieces. What comes after the request is
//   gathered (heard()) until the line stayed quiet for an answer's way after
//   the last piece, and only then judged whole (Line::answered), never
//   asked again meanwhile. The page reads the line at its own turns, so the
//   quiet is counted from a piece's taking, and what the line brought is
//   taken before anything is judged. A line that never falls quiet is
//   judged once the search's period or a few answers' ways passed,
//   whichever is longer. A page given no line that tells when its frames
//   went (answerAwaited) judges what it is handed at once.
class BusSearch : public QObject
{
    Q_OBJECT
public:
    struct Line
    {
        // Drops what the line brought and nobody took yet.
        std::function<void()> dropInput;
        // Sends the search request.
        std::function<void()> ask;
        // How long an answer takes on its way: the device's turnaround, the
        // bytes on the line and the silence that ends the chunk.
        int answerWayMs = 300;
        // Takes what the line brought as the page's intake does.
        std::function<void()> takeInput;
        // The last request was handed on and waits its turn on the line.
        std::function<bool()> requestWaits;
        // What the search gathered, judged whole once its pieces stopped.
        std::function<void(const QByteArray &)> answered;
    };

    explicit BusSearch(Line line, QObject *parent = nullptr);

    // How long ago the line's last frame went out while no answer came after
    // it; none: nothing is awaited.
    void setAnswerAwaited(std::function<std::optional<qint64>()> since) { answerAwaited = std::move(since); }
    // How long that answer is waited for (by default an answer's way): its
    // request waits for it as long, once.
    void setAnswerWait(std::function<int()> ms) { answerWait = std::move(ms); }
    // Bytes are coming in that are not a whole chunk yet.
    void setGathering(std::function<bool()> coming) { gathering = std::move(coming); }
    // The search period; takes effect at the search's next request.
    void setPeriod(int ms) { periodMs = ms; }

    // Searches from now on; the first request goes at once when `askNow`,
    // else a period later.
    void start(bool askNow);
    // One request alone, at once, its answer gathered as any search's: one
    // that brought nothing by the period's end is judged empty, never asked
    // again.
    void lookOnce();
    // Ends the search; true when one ran.
    bool stop();
    // One search request, whether a search runs or not.
    void request();
    bool active() const { return isActive; }
    // The running search sent its request: only what came after it answers.
    bool asked() const { return isAsked; }
    // A piece of the answer to the running search's request.
    void heard(const QByteArray &piece);
    // Pieces came and the rest may still be on its way: no other question
    // may go, and nothing is judged yet.
    bool piecesComing() const;
    // A page that sets the search going itself has sent what the answer
    // answers (a new number, a search of its own). Unanswered, it asks
    // again a period later, as any search does: a lost answer would leave
    // the page searching, and asking nothing else, for good.
    void setActive(bool value);

    // The numbers a look around the bus found besides those `listed`, in
    // answer order; nothing when the answer proves nothing: empty, garbled
    // (it holds answer frames, or begins as one: a lone device's frame start
    // names no number), or without the page's own number `own`, whose
    // device answers the search as every sensor does.
    static std::optional<QByteArray> joinedNetNums(const QByteArray &answer, const QByteArray &listed, quint8 own,
                                                   const frame::AnswerLengths &lengthsOf);

private:
    // The search timer's tick, and a search's first request: a request once
    // the answer to the line's last frame had its way, waited for once.
    void turn();
    // The line stayed quiet an answer's way after the last piece taken:
    // what it brought meanwhile is taken first, and only a line that brought
    // nothing more is judged.
    void quietEnded();
    // What the line brought is taken; false when that ended the search.
    bool takeLastPieces();
    // The pieces stopped: what came is judged whole.
    void judge();
    void forgetPieces();

    Line line;
    std::function<std::optional<qint64>()> answerAwaited;
    std::function<int()> answerWait;
    std::function<bool()> gathering;
    QTimer *timer = nullptr;
    QTimer *quiet = nullptr;   // runs from a piece until an answer's way of silence
    QTimer *longest = nullptr; // runs from the first piece: a line never quiet
    QByteArray pieces;
    int periodMs = 1000;
    bool isActive = false;
    bool isAsked = false;
    bool once = false;   // lookOnce(): never asked again
    bool waited = false; // the next request waited once for an answer
    quint64 starts = 0;  // counts start(), stop() and setActive()
};

#endif // BUSSEARCH_H
