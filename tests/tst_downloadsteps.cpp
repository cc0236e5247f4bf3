#include "devices/firmware/downloadsteps.h"

#include <QtTest>

#include <utility>

using Heard = DownloadSteps::Heard;
using Turn = DownloadSteps::Turn;

namespace {

// The line the step machine is driven through: it keeps every frame handed
// to it and writes it at once unless held, and it brings what was left
// unread on it at the machine's next look. What the machine did is noted a
// letter a tick: S (a sync byte offered), W (wait), G (a step sent), F (the
// closing frame due), U (stopped on an unproven sync before a block that
// could complete it); R a read taken as the sync byte's refusal (the
// download then stops), X one refusing a step.
struct ScriptLine
{
    QList<QByteArray> sent;
    qint64 handed = 0;
    qint64 written = 0;
    bool holding = false;
    QByteArray unread;
    QString seen;
    DownloadSteps steps{{[this](const QByteArray &frame) {
                             sent << frame;
                             handed += frame.size();
                             written = holding ? written : handed;
                             return std::optional<DownloadSteps::Mark>({0, handed});
                         },
                         [this](const DownloadSteps::Mark &mark) { return mark.handed <= written; },
                         [this] { take(std::exchange(unread, QByteArray())); }, [](int) { return true; }}};

    void take(const QByteArray &read)
    {
        const Heard heard = steps.take(read);
        if (heard == Heard::NotAtStart) {
            seen += 'R';
            steps.stop();
        } else if (heard == Heard::Refusal) {
            seen += 'X';
        }
    }
    void tick()
    {
        const Turn turn = steps.nextTurn();
        seen += QStringLiteral("WSGFU").at(int(turn));
        if (turn == Turn::Step)
            steps.runStep();
    }
    void play(const QString &token)
    {
        if (token == ".") {
            tick();
        } else if (token == "|") {
            holding = true;
        } else if (token == "w") {
            holding = false;
            written = handed;
        } else if (token.endsWith('?')) {
            unread += QByteArray::fromHex(token.chopped(1).toLatin1());
        } else {
            take(QByteArray::fromHex(token.toLatin1()));
        }
    }
};

// A file whose first block goes out with 0x7F as its CRC byte, or not: a
// bootloader not yet synchronised would take that byte for its sync byte.
QByteArray blockFile(bool syncValued)
{
    QByteArray file(3 * fwimage::kBlockSize, '\x11');
    while ((quint8(fwimage::dataBlockFrame(file.left(fwimage::kBlockSize)).back()) == fwimage::kSync) != syncValued)
        file[fwimage::kBlockSize - 1] = char(file.at(fwimage::kBlockSize - 1) + 1);
    return file;
}

} // namespace

class TestDownloadSteps : public QObject
{
    Q_OBJECT
private slots:
    void theSyncIsJudgedByWhatAnsweredTheProgramsOwnSyncBytes_data();
    void theSyncIsJudgedByWhatAnsweredTheProgramsOwnSyncBytes();
};

void TestDownloadSteps::theSyncIsJudgedByWhatAnsweredTheProgramsOwnSyncBytes_data()
{
    QTest::addColumn<bool>("blockDialect");
    QTest::addColumn<bool>("syncValued"); // the block dialect's first block ends in the sync byte
    // Reads in hex ("?": left unread on the line), step ticks ("."), the
    // port holding what it is handed ("|", from the start when first) or
    // writing it ("w"); then what the machine did.
    QTest::addColumn<QString>("script");
    // How the first frame after the sync bytes starts; empty: none went.
    QTest::addColumn<QByteArray>("firstFrame");
    const QByteArray erase = QByteArray::fromHex("43bc");
    const QByteArray block = QByteArray::fromHex("a570"); // a data block, nothing before it
    QTest::newRow("acknowledge, then a quiet tick") << false << false << ". 79 . . = SWG" << erase;
    QTest::newRow("after restart bytes in its read") << false << false << "00ff79 . . = WG" << erase;
    QTest::newRow("followed by more") << false << false << "7900 a5 00 . . = SS" << QByteArray();
    QTest::newRow("inside a sensor's answer") << false << false << "3e01a500 3e017900 3e0179 . . = SS" << QByteArray();
    QTest::newRow("a lone refusal") << false << false << "1f . = RW" << QByteArray();
    QTest::newRow("a refusal behind other bytes") << false << false << "001f 3e011f00 . = S" << QByteArray();
    QTest::newRow("1f 79 read together: the answer that came last") << false << false << "1f79 . . = WG" << erase;
    QTest::newRow("acknowledge before the sync byte went") << false << false << "| 79 . w 79 . . = SWG" << erase;
    QTest::newRow("refusal before the sync byte went") << false << false << "| 1f . = S" << QByteArray();
    QTest::newRow("repeated sync while the acknowledge lies unread") << false << false << "79? . . = WG" << erase;
    // Unproven, the erase goes all the same: 43 BC ends in no sync byte.
    QTest::newRow("00 a5 noise") << false << false << "00a5 . . = WG" << erase;
    QTest::newRow("block dialect: a quiet further sync byte") << true << false << "79 . . . = WSG" << block;
    QTest::newRow("block dialect: the further one answered") << true << true << "a5 . . a5 . . = WSWG" << block;
    QTest::newRow("block dialect: noise after it") << true << false << "79 . . 00 . 79 . . . = WSSWSG" << block;
    QTest::newRow("block dialect: the further one answered, then noise")
        << true << true << "79 . . 79 00 . 79 . . . = WSSWSU" << QByteArray();
    QTest::newRow("block dialect: the further one's answer before it was written")
        << true << true << "79 . | . 79 . w . = WSWU" << QByteArray();
    // Noise ending in the acknowledge before the bootloader listens, its quiet
    // taken for synchronised: a first block ending in the sync byte would
    // synchronise it, and its answer be taken for the block's.
    QTest::newRow("block dialect: 00 a5 noise before it listens, a sync-valued first block")
        << true << true << "00a5 . . . = WSU" << QByteArray();
    QTest::newRow("block dialect: a lone a5 before it listens, a sync-valued first block")
        << true << true << "a5 . . . = WSU" << QByteArray();
    QTest::newRow("block dialect: 00 a5 noise before it listens") << true << false << "00a5 . . . = WSG" << block;
    QTest::newRow("block dialect: the first block answered like any step")
        << true << false << "79 . . . 791f . = WSGG" << block;
    QTest::newRow("block dialect: the first block refused") << true << false << "79 . . . 1f79 . = WSGXW" << block;
}

void TestDownloadSteps::theSyncIsJudgedByWhatAnsweredTheProgramsOwnSyncBytes()
{
    QFETCH(bool, blockDialect);
    QFETCH(bool, syncValued);
    QFETCH(QString, script);
    QFETCH(QByteArray, firstFrame);
    ScriptLine line;
    QStringList tokens = script.section(" = ", 0, 0).split(' ');
    if (tokens.first() == "|")
        line.play(tokens.takeFirst());
    const fwimage::RomLayout layout = fwimage::romLayoutOf(fwimage::Model::QF210).value();
    line.steps.begin(blockDialect ? blockFile(syncValued) : QByteArray(0x4A40 + 300, '\x11'), blockDialect, layout);
    for (const QString &token : tokens)
        line.play(token);
    QCOMPARE(line.seen, script.section(" = ", 1));

    const QByteArray sync(1, char(fwimage::kSync));
    const auto after = std::find_if(line.sent.begin(), line.sent.end(), [&](const QByteArray &f) { return f != sync; });
    QCOMPARE(after == line.sent.end() ? QByteArray() : after->left(firstFrame.size()), firstFrame);
}

QTEST_APPLESS_MAIN(TestDownloadSteps)
#include "tst_downloadsteps.moc"
