#ifndef CUTANSWER_H
#define CUTANSWER_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>

#include <functional>
#include <vector>

// An answer cut in two by a pause on the line (a converter's latency, a
// loaded machine reading late): its start came in one chunk, its rest comes
// in the next. The start is kept for an answer's way and taken with its rest
// where the two make whole answers. Meanwhile the rest is on its way, and a
// question now would cross it with its own answer.
class CutAnswer
{
public:
    using Split = std::function<QList<QByteArray>(const QByteArray &)>;
    using Lengths = std::function<std::vector<int>(quint8 command)>;

    explicit CutAnswer(int answerWayMs) : wayMs(answerWayMs) {}

    // The answers of `chunk`, a start kept from the chunk before it in front
    // where that makes whole answers; a start at its end is kept, not given.
    QList<QByteArray> answersOf(const QByteArray &chunk, const Split &split, const Lengths &lengthsOf);
    // A start is kept whose rest may still come.
    bool restOnItsWay() const;
    void forget();

private:
    // `piece` begins an answer and is shorter than every form its command
    // may have: its rest has not come yet.
    static bool isStart(const QByteArray &piece, const Lengths &lengthsOf);

    int wayMs = 0;
    QByteArray start;
    QElapsedTimer kept;
};

#endif // CUTANSWER_H
