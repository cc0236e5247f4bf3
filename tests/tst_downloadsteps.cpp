#include "devices/firmware/downloadsteps.h"

#include <QtTest>

#include <utility>

using Heard = DownloadSteps::Heard;
using Turn = DownloadSteps::Turn;

namespace {

// The line the step machine is driven through, arrival apart from reading:
// bytes arrive on it and wait there while the port gathers them, then are
// handed on and read. Each frame handed to it is written at once unless
// held; the place of its writing in what arrived, and the time, are noted.
// Each tick comes a step interval (50 ms) after the last; each byte arrives
// at the line's clock. What the machine did is noted a letter a tick: S (a sync byte offered), W (wait), G (a step
// sent), F (the closing frame due), U (stopped on an unproven sync before a
// block that could complete it); R a read taken as the sync byte's refusal
// (the download then stops), X one refusing a step, A the sync begun again
// as a step's answer timed out.
struct ScriptLine
{
    struct Sent
    {
        qint64 end = 0;
        std::optional<DownloadSteps::Written> written; // msAgo holds the time written
    };
    QList<QByteArray> sent;
    QList<Sent> writes;
    bool holding = false;
    QByteArray arrived;
    QList<qint64> arrivedAtMs;
    int handedOn = 0;
    int taken = 0;
    qint64 nowMs = 0;
    QString seen;
    DownloadSteps steps{
        {[this](const QByteArray &frame) {
             sent << frame;
             writes << Sent{(writes.isEmpty() ? 0 : writes.last().end) + frame.size(), {}};
             if (!holding)
                 writeHeld();
             return std::optional<DownloadSteps::Mark>({0, writes.last().end});
         },
         [this](const DownloadSteps::Mark &mark) -> std::optional<DownloadSteps::Written> {
             for (const Sent &write : writes) {
                 if (write.end >= mark.handed && write.written)
                     return DownloadSteps::Written{write.written->arrivedFrom, nowMs - write.written->msAgo};
             }
             return std::nullopt;
         },
         [this] { return arrived.size() > handedOn; }, [this] { read(); }, [](int) { return true; },
         [this](qint64 place) { return std::optional<qint64>(nowMs - arrivedAtMs.value(int(place))); }}};

    void writeHeld()
    {
        for (Sent &write : writes) {
            if (!write.written)
                write.written = DownloadSteps::Written{arrived.size(), nowMs};
        }
    }
    // The machine takes what was handed on.
    void read()
    {
        if (taken == handedOn)
            return;
        const QByteArray bytes = arrived.mid(taken, handedOn - taken);
        taken = handedOn;
        const Heard heard = steps.take(bytes, handedOn);
        if (heard == Heard::NotAtStart) {
            seen += 'R';
            steps.stop();
        } else if (heard == Heard::Refusal) {
            seen += 'X';
        }
    }
    void tick(int afterMs)
    {
        nowMs += afterMs;
        const Turn turn = steps.nextTurn();
        seen += QStringLiteral("WSGFU").at(int(turn));
        if (turn == Turn::Step)
            steps.runStep();
    }
    void arrive(const QByteArray &bytes)
    {
        arrived += bytes;
        for (int i = 0; i < bytes.size(); ++i)
            arrivedAtMs << nowMs;
    }
    void play(const QString &token)
    {
        if (token == "." || token == ":" || token == "," || token == "!") {
            tick(token == "." ? 50 : token == "," ? 20 : token == ":" ? DownloadSteps::kFurtherWayMs : 0);
        } else if (token == "T") {
            seen += steps.syncAgain() ? "A" : "";
        } else if (token.startsWith('@')) {
            nowMs = token.mid(1).toInt();
        } else if (token.startsWith("way")) {
            steps.setLineWay(PortConnection::AnswerWay{token.mid(3).toInt(), token.mid(3).toInt()});
        } else if (token == "|") {
            holding = true;
        } else if (token == "w") {
            holding = false;
            writeHeld();
        } else if (token == "<") {
            handedOn = arrived.size();
            read();
        } else if (token.startsWith('+')) {
            arrive(QByteArray::fromHex(token.mid(1).toLatin1()));
        } else {
            arrive(QByteArray::fromHex(token.chopped(token.endsWith('?') ? 1 : 0).toLatin1()));
            handedOn = arrived.size();
            if (!token.endsWith('?'))
                read();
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
    // Bytes in hex that arrive and are read at once ("?": read at the next
    // tick's look; "+": the port still gathers them, "<" hands them on and
    // they are read), step ticks ("." a step interval after the last, ","
    // 20 ms after it, ":" the further sync byte's whole way after it, "!"
    // now), a step's answer timed out ("T"), the clock set ("@n": n ms after
    // the start), the port holding
    // what it is handed ("|", from the start when first) or writing it
    // ("w"), the way the line's answers took ("wayn", first); then what the
    // machine did.
    QTest::addColumn<QString>("script");
    // How the first frame after the sync bytes starts; empty: none went.
    QTest::addColumn<QByteArray>("firstFrame");
    const QByteArray erase = QByteArray::fromHex("43bc");
    const QByteArray block = QByteArray::fromHex("a570"); // a data block, nothing before it
    QTest::newRow("acknowledge, then a quiet tick") << false << false << ". 79 . . = SWG" << erase;
    QTest::newRow("restart bytes from before the sync byte in its read")
        << false << false << "| +00ff w +79 < . . = WG" << erase;
    QTest::newRow("restart bytes after the sync byte, before the acknowledge")
        << false << false << "00ff79 . . = WS" << QByteArray();
    QTest::newRow("followed by more") << false << false << "7900 a5 00 . . = WS" << QByteArray();
    QTest::newRow("inside a sensor's answer") << false << false << "3e01a500 3e017900 3e0179 . . = WS" << QByteArray();
    QTest::newRow("a lone refusal") << false << false << "1f . = RW" << QByteArray();
    QTest::newRow("a refusal behind other bytes") << false << false << "001f 3e011f00 . . = WS" << QByteArray();
    QTest::newRow("1f 79 read together: the answer that came last") << false << false << "1f79 . . = WG" << erase;
    QTest::newRow("acknowledge before the sync byte went") << false << false << "| 79 . w 79 . . = WWG" << erase;
    QTest::newRow("refusal before the sync byte went") << false << false << "| 1f . w . = WS" << QByteArray();
    QTest::newRow("repeated sync while the acknowledge lies unread") << false << false << "79? . . = WG" << erase;
    // Arrival, not reading, tells which sync byte a byte answers.
    QTest::newRow("an acknowledge that arrived before the sync byte went, read after it: unproven, offered again")
        << false << false << "| +79 w < . . . = WSS" << QByteArray();
    QTest::newRow("the acknowledge of the sync byte before, read after the next went: the next one let go")
        << false << false << ". | . +79 w < . . = SSWG" << erase;
    QTest::newRow("a tick while the acknowledge is still gathering: no sync byte over it")
        << false << false << ". +79 . < . . = SWWG" << erase;
    QTest::newRow("a tick within the sync byte's answer way: no sync byte over it")
        << false << false << ", . = WS" << QByteArray();
    QTest::newRow("a late acknowledge of the sync byte, read after the erase went, answers not the erase")
        << false << false << "79 . | . +79 w < . = WGW" << erase;
    // A ROM bootloader takes a sync byte repeated after its acknowledge for a
    // command, and refuses it.
    QTest::newRow("79 1f read together, both after the repeat went")
        << false << false << ". +791f < . . = SWG" << erase;
    QTest::newRow("79 1f read together, the acknowledge before the repeat went")
        << false << false << ". | . +79 w +1f < . . = SSWG" << erase;
    // Noise ending in the acknowledge before the bootloader listens: no erase
    // goes until its own acknowledge came alone.
    QTest::newRow("00 a5 noise, then its own a5") << false << false << "00a5 . . a5 . . = WSWG" << erase;
    QTest::newRow("block dialect: a quiet further sync byte") << true << false << "79 . . . : = WSWG" << block;
    QTest::newRow("block dialect: the further one answered") << true << true << "a5 . . a5 . . = WSWG" << block;
    QTest::newRow("block dialect: noise after it") << true << false << "79 . . 00 . . 79 . . . : = WSWSWSWG" << block;
    QTest::newRow("block dialect: the further one answered, then noise")
        << true << true << "79 . . 7900 . . 79 . . . : = WSWSWSWU" << QByteArray();
    QTest::newRow("block dialect: the further one's answer before it was written")
        << true << true << "79 . | . 79 . w . : = WSWWU" << QByteArray();
    // The acknowledge arrives late (a converter's latency): quiet counts only
    // once the further byte's whole way went by.
    QTest::newRow("block dialect: the further one's acknowledge late")
        << true << true << "79 . . . . . +79 . < . . = WSWWWWWG" << block;
    // Two bursts before the bootloader listens: the second arrived before the
    // further sync byte was written and is read after it.
    QTest::newRow("block dialect: two a5 bursts, the second before the further byte was written")
        << true << true << "a5 . | . +a5 w < . : = WSWU" << QByteArray();
    QTest::newRow("block dialect: two 00 a5 bursts") << true << true << "00a5 . . 00a5 . . = WSWS" << QByteArray();
    // Noise ending in the acknowledge before the bootloader listens, the
    // further byte's quiet taken for synchronised: a first block ending in
    // the sync byte would synchronise it, and its answer be taken for the
    // block's.
    QTest::newRow("block dialect: 00 a5 noise before it listens") << true << true << "00a5 . . . = WSS" << QByteArray();
    QTest::newRow("block dialect: a lone a5 before it listens, a sync-valued first block")
        << true << true << "a5 . . . : = WSWU" << QByteArray();
    QTest::newRow("block dialect: a lone a5 before it listens") << true << false << "a5 . . : = WSG" << block;
    QTest::newRow("block dialect: a refusal of the further byte")
        << true << false << "79 . . 1f . = WSRW" << QByteArray();
    QTest::newRow("block dialect: the first block answered like any step")
        << true << false << "79 . . : 791f . = WSGG" << block;
    QTest::newRow("block dialect: the first block refused") << true << false << "79 . . : 1f79 . = WSGXW" << block;
    // Behind a converter of the latency its row names, the line's answers
    // took 5 ms more. While the sensor restarts a lone a5 comes 52 ms after
    // a sync byte, another 54 ms after the further one, and the bootloader
    // listens 25 ms after the second: only its own answers, in the line's
    // way, let the first block go. Behind a slower converter the first a5
    // comes sooner than any answer after the next sync byte, which the
    // bootloader does not hear yet: that one may have been let go, and the
    // download stops before any block.
    QTest::newRow("block dialect: two lone a5 off the way, 0 ms")
        << true << true
        << "way5 @52 a5 @101 ! @151 ! @205 a5 @255 ! @309 ! @310 a5 @359 ! @409 ! @410 a5 @459 ! @509 ! = WSWSWSWG"
        << block;
    QTest::newRow("block dialect: two lone a5 off the way, 30 ms")
        << true << true
        << "way35 @82 a5 @101 ! @151 ! @235 a5 @255 ! @309 ! @339 a5 @359 ! @409 ! @439 a5 @459 ! @509 ! = WSWSWSWG"
        << block;
    QTest::newRow("block dialect: two lone a5 off the way, 60 ms")
        << true << true
        << "way65 @101 ! @112 a5 @151 ! @255 ! @309 ! @359 ! @369 a5 @409 ! @419 a5 @459 ! @509 ! @559 ! @569 a5 @609 "
           "! "
           "@659 ! = SWSWUWWWWWW"
        << QByteArray();
    QTest::newRow("block dialect: two lone a5 off the way, 100 ms")
        << true << true
        << "way105 @101 ! @151 ! @152 a5 @255 ! @309 ! @359 ! @409 ! @459 ! @463 a5 @509 ! @559 a5 @559 ! @609 ! @659 "
           "! "
           "@709 a5 @709 ! @759 ! = WSWSWWUWWWWWW"
        << QByteArray();
    // A lone refusal off the way is noise: a fresh bootloader takes the download.
    QTest::newRow("block dialect: a lone 1f off the way")
        << true << false << "way5 @52 1f @101 ! @151 ! @152 79 @201 ! @251 ! @252 79 @301 ! @351 ! = WSWSWG" << block;
    // A lone 79 in the way before a ROM bootloader listens: its erase goes
    // unanswered, and the sync begins again.
    QTest::newRow("a lone 79 before it listens, the erase unanswered")
        << false << false << "way5 79 . . T 79 . . = WGAWG" << erase;
}

void TestDownloadSteps::theSyncIsJudgedByWhatAnsweredTheProgramsOwnSyncBytes()
{
    QFETCH(bool, blockDialect);
    QFETCH(bool, syncValued);
    QFETCH(QString, script);
    QFETCH(QByteArray, firstFrame);
    ScriptLine line;
    QStringList tokens = script.section(" = ", 0, 0).split(' ');
    while (tokens.first() == "|" || tokens.first().startsWith("way"))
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
