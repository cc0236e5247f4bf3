#include "devices/base/cutanswer.h"
#include "link/frame.h"

#include <QtTest>

// The start of an answer cut by a pause on the line, kept for its rest: the
// chunks as the line delivers them, and the answers the intake is given.
class TestCutAnswer : public QObject
{
    Q_OBJECT
private slots:
    void chunksGiveWholeAnswers_data();
    void chunksGiveWholeAnswers();
    void aForgottenStartIsNoStart();
};

namespace {

constexpr quint8 kData = 0xF0;   // answered in 12 or 16 bytes here
constexpr quint8 kSerial = 0xFC; // answered in 10 bytes

QByteArray answer(quint8 net, quint8 command, int length)
{
    QByteArray bytes;
    bytes.append(char(frame::kAnswerStart));
    bytes.append(char(net));
    bytes.append(char(command));
    while (bytes.size() < length - 1)
        bytes.append(char(0x40 + bytes.size()));
    return frame::withCrc(bytes);
}

std::vector<int> lengthsOf(quint8 command)
{
    if (command == kData)
        return {12, 16};
    if (command == kSerial)
        return {10};
    return {};
}

QList<QByteArray> split(const QByteArray &chunk)
{
    return frame::splitAnswers(chunk, lengthsOf);
}

const QByteArray data5 = answer(5, kData, 16);
const QByteArray serial5 = answer(5, kSerial, 10);
const QByteArray serial9 = answer(9, kSerial, 10);

} // namespace

void TestCutAnswer::chunksGiveWholeAnswers_data()
{
    QTest::addColumn<int>("wayMs");
    QTest::addColumn<QList<QByteArray>>("chunks"); // a read tick apart
    // Per chunk: the answers given, as hex joined by "|", and whether a
    // start is kept after it.
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QList<bool>>("kept");
    const auto hex = [](std::initializer_list<QByteArray> answers) {
        QStringList out;
        for (const QByteArray &a : answers)
            out << QString::fromLatin1(a.toHex());
        return out.join('|');
    };
    using Chunks = QList<QByteArray>;
    QTest::newRow("a whole answer") << 300 << Chunks{data5} << QStringList{hex({data5})} << QList<bool>{false};
    QTest::newRow("cut in two") << 300 << Chunks{data5.left(5), data5.mid(5)} << QStringList{"", hex({data5})}
                                << QList<bool>{true, false};
    QTest::newRow("cut in three") << 300 << Chunks{serial5.left(2), serial5.mid(2, 4), serial5.mid(6)}
                                  << QStringList{"", "", hex({serial5})} << QList<bool>{true, true, false};
    QTest::newRow("an answer, then the start of the next")
        << 300 << Chunks{serial9 + data5.left(7), data5.mid(7)} << QStringList{hex({serial9}), hex({data5})}
        << QList<bool>{true, false};
    QTest::newRow("the rest with another answer behind it")
        << 300 << Chunks{serial5.left(4), serial5.mid(4) + serial9} << QStringList{"", hex({serial5, serial9})}
        << QList<bool>{true, false};
    QTest::newRow("a start whose next chunk is no rest of it")
        << 300 << Chunks{data5.left(5), serial9 + serial5.left(3)} << QStringList{"", hex({serial9})}
        << QList<bool>{true, true};
    QTest::newRow("a start whose next chunk is a whole answer of its own")
        << 300 << Chunks{data5.left(5), serial9} << QStringList{"", hex({serial9})} << QList<bool>{true, false};
    QTest::newRow("a start kept past an answer's way is no start")
        << 5 << Chunks{data5.left(5), data5.mid(5)} << QStringList{"", hex({data5.mid(5)})} << QList<bool>{true, false};
    QTest::newRow("as long as its command's longest answer: no start")
        << 300 << Chunks{data5.left(15) + char(0)} << QStringList{hex({data5.left(15) + char(0)})}
        << QList<bool>{false};
    QTest::newRow("an answer of a command of unknown length: no start")
        << 300 << Chunks{answer(5, 0xE0, 8).left(5)} << QStringList{hex({answer(5, 0xE0, 8).left(5)})}
        << QList<bool>{false};
    QTest::newRow("bytes without a start byte")
        << 300 << Chunks{data5.mid(1, 4)} << QStringList{hex({data5.mid(1, 4)})} << QList<bool>{false};
}

void TestCutAnswer::chunksGiveWholeAnswers()
{
    QFETCH(int, wayMs);
    QFETCH(QList<QByteArray>, chunks);
    QFETCH(QStringList, given);
    QFETCH(QList<bool>, kept);
    CutAnswer cut(wayMs);
    for (int i = 0; i < chunks.size(); ++i) {
        if (i > 0)
            QTest::qSleep(10);
        QStringList answers;
        for (const QByteArray &a : cut.answersOf(chunks.at(i), split, lengthsOf))
            answers << QString::fromLatin1(a.toHex());
        QCOMPARE(answers.join('|'), given.at(i));
        // Whether a start is kept is told at once, within its way.
        if (i + 1 == chunks.size() || wayMs > 10)
            QCOMPARE(cut.restOnItsWay(), kept.at(i));
    }
}

void TestCutAnswer::aForgottenStartIsNoStart()
{
    // What the line brought is dropped, or the session ends: the start goes
    // with it, and the next chunk is read alone.
    CutAnswer cut(300);
    QVERIFY(cut.answersOf(data5.left(5), split, lengthsOf).isEmpty());
    QVERIFY(cut.restOnItsWay());
    cut.forget();
    QVERIFY(!cut.restOnItsWay());
    QCOMPARE(cut.answersOf(data5.mid(5), split, lengthsOf), QList<QByteArray>{data5.mid(5)});
}

QTEST_APPLESS_MAIN(TestCutAnswer)
#include "tst_cutanswer.moc"
