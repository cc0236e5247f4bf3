#ifndef ANSWEREDNUMBERS_H
#define ANSWEREDNUMBERS_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>

#include <optional>

class QTimer;

// Which numbers of the page's search list answered a framed request since
// the list was taken, which of those the page does not poll it asked since,
// how often each was asked, and the watch over a list whose numbers do not
// answer. A search answer is bare numbers, which a bootloader's byte or
// noise can make up: a listed number is a sensor only once it answered a
// frame, and one asked kSilentAsks times that never answered is silent: it
// is no sensor the page may take while one that answered is listed.
class AnsweredNumbers : public QObject
{
    Q_OBJECT
public:
    // As many questions as the watchdog's poll turns: a number that left them
    // all unanswered is taken for silent.
    static constexpr int kSilentAsks = 3;

    // `answerWayMs`: how long an answer to a question may take.
    explicit AnsweredNumbers(int answerWayMs, QObject *parent = nullptr);

    // Nothing answered or was asked yet, and nothing is watched.
    void clear();
    // A search answer was taken at the poll turn `turn`: none of its numbers
    // answered yet, and the list is looked at once every `watchMs`
    // (watchDue()).
    void listTaken(quint64 turn, int watchMs);
    void stopWatch();
    // The poll turn the list was taken at.
    quint64 listTurn() const { return listedAt; }

    bool hasAnswered(char net) const { return answeredNetNums.contains(net); }
    // `net` answered a framed request.
    void answered(char net);
    // `net` answered since the list, later than `than` last did.
    bool answeredAfter(char net, char than) const;
    // `net` answered before and is judged silent now (the watchdog's
    // verdict on the page's own device): silent until it answers again.
    void fellSilent(char net) { fallen.insert(net, answers); }
    // Some number answered since the list was taken.
    bool anyAnswered() const { return !answeredNetNums.isEmpty(); }
    // A question went to `net` now.
    void asked(char net);
    // The list's watch came due: every number asked since the list was
    // taken that never answered is silent from now on.
    void judgeUnanswered();
    // `net` fell silent and has not answered since; or it never answered
    // since the list was taken, and either the watch judged it or it was
    // asked kSilentAsks times and that question's answer had its way;
    // questions after it change nothing.
    bool isSilent(char net) const;
    // Every number of `polled`, and every one asked (nextUnheard()),
    // answered.
    bool haveAskedAnswered(const QByteArray &polled) const;
    // The first number of `listed` not among `polled` that neither answered
    // nor was asked yet, taken for asked now; none when there is none.
    std::optional<quint8> nextUnheard(const QByteArray &listed, const QByteArray &polled);

signals:
    // The watch's period went by while the list stands.
    void watchDue();

private:
    QByteArray answeredNetNums;
    QHash<char, quint64> lastAnswer; // each number's latest answer, in the order they came
    quint64 answers = 0;
    QHash<char, quint64> fallen; // the answers heard when the number fell silent
    QByteArray askedNetNums;
    QHash<char, int> asks;         // questions each number was sent since the list
    QHash<char, qint64> silentAsk; // when the kSilentAsks-th of them went (clock)
    QByteArray judgedSilent;       // asked and unanswered when the watch came due
    QElapsedTimer clock;
    int answerWayMs = 0;
    QTimer *unanswered = nullptr;
    quint64 listedAt = 0;
};

#endif // ANSWEREDNUMBERS_H
