#include "devices/base/cutanswer.h"

#include "link/frame.h"

#include <algorithm>

QList<QByteArray> CutAnswer::answersOf(const QByteArray &chunk, const Split &split, const Lengths &lengthsOf)
{
    QList<QByteArray> answers;
    if (restOnItsWay()) {
        answers = split(start + chunk);
        // Bytes that make no whole answers with the start (another answer's
        // start may end them) are not its rest: the chunk is read as it came.
        const auto valid = [](const QByteArray &answer) { return frame::isValidAnswer(answer); };
        const bool whole = !answers.isEmpty() && std::all_of(answers.begin(), answers.end() - 1, valid) &&
                           (valid(answers.last()) || isStart(answers.last(), lengthsOf));
        if (!whole)
            answers = split(chunk);
    } else {
        answers = split(chunk);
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
