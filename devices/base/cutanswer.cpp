#include "devices/base/cutanswer.h"

#include "link/frame.h"

#include <algorithm>

QList<QByteArray> CutAnswer::answersOf(const QByteArray &chunk, const Split &split, const Lengths &lengthsOf)
{
    const auto valid = [](const QByteArray &answer) { return frame::isValidAnswer(answer); };
    QList<QByteArray> answers = split(chunk);
    // A chunk of whole answers of its own is no rest: the start kept before
    // it never had its rest, and taken with it, the answers would be lost.
    const bool wholeAlone = !answers.isEmpty() && std::all_of(answers.begin(), answers.end(), valid);
    if (restOnItsWay() && !wholeAlone) {
        const QList<QByteArray> joined = split(start + chunk);
        // Bytes that make no whole answers with the start (another answer's
        // start may end them) are not its rest: the chunk is read as it came.
        if (!joined.isEmpty() && std::all_of(joined.begin(), joined.end() - 1, valid) &&
            (valid(joined.last()) || isStart(joined.last(), lengthsOf)))
            answers = joined;
    }
    forget();
    if (!answers.isEmpty() && isStart(answers.last(), lengthsOf)) {
        start = answers.takeLast();
        kept.start();
    }
    return answers;
}

bool CutAnswer::restOnItsWay() const
{
    return kept.isValid() && !kept.hasExpired(wayMs);
}

void CutAnswer::forget()
{
    start.clear();
    kept.invalidate();
}

bool CutAnswer::isStart(const QByteArray &piece, const Lengths &lengthsOf)
{
    if (piece.isEmpty() || quint8(piece.at(0)) != frame::kAnswerStart || frame::isValidAnswer(piece))
        return false;
    const std::optional<quint8> command = frame::readU8(piece, 2);
    if (!command)
        return true;
    const std::vector<int> lengths = lengthsOf(*command);
    return !lengths.empty() && piece.size() < *std::max_element(lengths.begin(), lengths.end());
}
