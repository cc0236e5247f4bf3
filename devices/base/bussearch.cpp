#include "devices/base/bussearch.h"

#include "link/bus.h"

#include <QTimer>

#include <utility>

namespace {

// A line whose pieces never stop is judged after this many answers' ways, or
// after the search's period when that is longer.
constexpr int kLongestGatherWays = 3;

} // namespace

BusSearch::BusSearch(Line way, QObject *parent)
    : QObject(parent), line(std::move(way)), timer(new QTimer(this)), quiet(new QTimer(this)), longest(new QTimer(this))
{
    connect(timer, &QTimer::timeout, this, &BusSearch::turn);
    quiet->setSingleShot(true);
    longest->setSingleShot(true);
    connect(quiet, &QTimer::timeout, this, &BusSearch::quietEnded);
    connect(longest, &QTimer::timeout, this, [this] {
        if (takeLastPieces())
            judge();
    });
}

void BusSearch::heard(const QByteArray &piece)
{
    if (!isActive || !isAsked)
        return;
    // Pieces follow only on a line that tells when its frames went (the
    // window's); what a page given none is handed, or a chunk of nothing, is
    // the whole answer.
    if (!answerAwaited || (piece.isEmpty() && pieces.isEmpty())) {
        pieces = piece;
        judge();
        return;
    }
    if (piece.isEmpty())
        return;
    if (pieces.isEmpty())
        longest->start(qMax(periodMs, kLongestGatherWays * line.answerWayMs));
    pieces.append(piece);
    // The next sensor's piece may come an answer's way after this one.
    quiet->start(line.answerWayMs);
}

bool BusSearch::piecesComing() const
{
    return !pieces.isEmpty();
}

bool BusSearch::takeLastPieces()
{
    if (!line.takeInput)
        return true;
    const quint64 before = starts;
    line.takeInput();
    return starts == before;
}

void BusSearch::quietEnded()
{
    // The page reads the line at its own turns: a piece that came within
    // the quiet may lie untaken yet, or still be coming in. Taken, it starts
    // the quiet again.
    const int had = pieces.size();
    if (!takeLastPieces() || pieces.size() != had)
        return;
    constexpr int kGatherLookMs = 20;
    if (gathering && gathering()) {
        quiet->start(kGatherLookMs);
        return;
    }
    judge();
}

void BusSearch::judge()
{
    quiet->stop();
    longest->stop();
    const QByteArray whole = pieces;
    pieces.clear();
    if (isActive && line.answered)
        line.answered(whole);
}

void BusSearch::forgetPieces()
{
    pieces.clear();
    quiet->stop();
    longest->stop();
}

void BusSearch::start(bool askNow)
{
    ++starts;
    once = false;
    isActive = true;
    isAsked = false;
    waited = false;
    forgetPieces();
    timer->start(periodMs);
    if (askNow)
        turn();
}

void BusSearch::lookOnce()
{
    start(true);
    once = true;
}

bool BusSearch::stop()
{
    const bool ran = isActive;
    ++starts;
    once = false;
    isActive = false;
    isAsked = false;
    waited = false;
    forgetPieces();
    timer->stop();
    return ran;
}

void BusSearch::setActive(bool value)
{
    ++starts;
    once = false;
    isActive = value;
    isAsked = value;
    waited = false;
    forgetPieces();
    if (value)
        timer->start(periodMs);
    else
        timer->stop();
}

void BusSearch::turn()
{
    // The intake reads the line only at its own turns: after a hold the
    // answer to the last request may lie unread when the period is over.
    // Dropped with the next request, it would be lost for good.
    if (isAsked && line.takeInput) {
        const quint64 before = starts;
        line.takeInput();
        if (starts != before)
            return;
    }
    // Its answer comes in pieces: asked again now, the request would drop
    // the rest. It is judged once the pieces stop.
    if (piecesComing()) {
        timer->start(periodMs);
        return;
    }
    // The last request still waits its turn behind another frame: asked
    // again, the second would drop what answers the first.
    if (isAsked && line.requestWaits && line.requestWaits()) {
        timer->start(periodMs);
        return;
    }
    // A single look that heard nothing in its period heard an empty line.
    if (once && isAsked) {
        judge();
        return;
    }
    // One request on the line at a time: the search answer is bare numbers,
    // and says nothing of the question it answers.
    const std::optional<qint64> since = answerAwaited ? answerAwaited() : std::nullopt;
    const int wait = answerWait ? answerWait() : line.answerWayMs;
    const qint64 left = since ? wait - *since : 0;
    // The next request drops what the line brought: an answer still coming
    // in (read late by a loaded machine) would be lost with it. A line that
    // never falls quiet keeps the search off a few answers' ways more at
    // most.
    constexpr int kLateAnswerWays = 3;
    constexpr int kGatherLookMs = 20;
    if (since && *since < wait + (kLateAnswerWays - 1) * line.answerWayMs && gathering && gathering()) {
        timer->start(kGatherLookMs);
        return;
    }
    if (left > 0 && !waited) {
        waited = true;
        timer->start(int(left));
        return;
    }
    waited = false;
    if (timer->interval() != periodMs)
        timer->start(periodMs);
    request();
}

void BusSearch::request()
{
    forgetPieces();
    if (line.dropInput)
        line.dropInput();
    isAsked = true;
    if (line.ask)
        line.ask();
}

std::optional<QByteArray> BusSearch::joinedNetNums(const QByteArray &answer, const QByteArray &listed, quint8 own,
                                                   const frame::AnswerLengths &lengthsOf)
{
    if (answer.isEmpty() || quint8(answer.at(0)) == frame::kAnswerStart)
        return std::nullopt;
    // An answer glued to the numbers is a question crossed with the look:
    // which bytes are numbers is not sure.
    const frame::SearchChunk parts = frame::splitSearchChunk(answer, lengthsOf);
    const std::optional<QByteArray> numbers =
        parts.answers.isEmpty() ? bus::listedNumbers(parts.numbers) : std::nullopt;
    if (!numbers || !numbers->contains(char(own)))
        return std::nullopt;
    QByteArray joined;
    for (char net : *numbers) {
        if (!listed.contains(net))
            joined.append(net);
    }
    if (joined.isEmpty())
        return std::nullopt;
    return joined;
}
