#ifndef DOWNLOADSTEPS_H
#define DOWNLOADSTEPS_H

#include "devices/firmware/firmwareimage.h"
#include "link/portconnection.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <functional>
#include <optional>

// The step machine of a firmware download, free of widgets and timers: the
// synchronisation with the bootloader, the steps of both bootloader dialects
// (erase, option bytes and addressed blocks of the ROM dialect; the framed
// blocks of the block dialect), and the judging of every byte the bootloader
// answers. The updater ticks it, hands it what the line brought and shows
// what it did; its frames go out through the line it is given.
//
// The rules it keeps:
// - A byte answers a frame of the program's only if it arrived after that
//   frame was written; the line tells where each read lies in what arrived.
//   A byte read after a frame went may have arrived before it.
// - The bytes that arrived after a sync byte was written, and before the next
//   went, are its answer, judged whole by fwimage::syncAnswer once the line
//   kept quiet for a whole tick after them.
// - The bootloader answers a sync byte at once: its answer comes the way the
//   line's own answers came (setLineWay(): the sensor's, before the
//   download), no later than the middle one of them and, in the block
//   dialect, no sooner than the shortest, give or take kWayLeewayMs. An
//   acknowledge or a refusal off that way is noise, whatever its byte: it
//   proves no sync and stops nothing (two lone bytes of a restart, one after
//   a sync byte and one after the further one, prove nothing so). Where the
//   next sync byte is let go, it may still have been the bootloader's.
// - No sync byte goes while bytes are still coming in, nor within its
//   answer's way after the last one: a ROM bootloader takes a sync byte
//   repeated after its acknowledge for a command and refuses it. Where one
//   went all the same (the acknowledge came late), its refusal after the
//   acknowledge proves a listening ROM bootloader; a refusal with no
//   acknowledge before it stops the download (the bootloader is not at its
//   start).
// - The ROM dialect's sync is done once a sync byte was answered by an
//   acknowledge alone: noise ending in one (restart bytes before a bootloader
//   listens) is offered the sync byte again, and no erase goes into a
//   bootloader that is not listening. An erase left unanswered shows that
//   the acknowledge was noise all the same: the sync byte is offered again
//   (syncAgain()).
// - The block dialect offers one further sync byte after the acknowledge, and
//   waits its answer's whole way before quiet counts. An acknowledge of it
//   in its way proves the sync. Quiet proves nothing (a synchronised
//   bootloader may let it go, one not yet listening hears nothing), nor does
//   an acknowledge off the way: the download still goes on, unless the first
//   block ends in the sync byte (its CRC-8 is 0x7F): a bootloader still
//   waiting for its sync would synchronise on that byte and acknowledge it,
//   the image then taken from its second block and told a success. Such a
//   download stops before any block (Turn::SyncUnproven) and asks for the
//   power cycle; no byte the dialect does not define is sent to make the
//   sync sure.
// - Every step is answered with one byte: of a read, the first that arrived
//   after the step's frame was written; any byte but an acknowledge refuses it.
class DownloadSteps
{
public:
    using Mark = PortConnection::Mark;
    using Written = PortConnection::Written;

    // What the machine needs of the line.
    struct Line
    {
        // Hands a frame to the line: where it ends in what the port was
        // handed, none when the port did not take it.
        std::function<std::optional<Mark>(const QByteArray &frame)> send;
        // When the bytes up to the mark were written, and which arrived after
        // that; none while they are not.
        std::function<std::optional<Written>(const Mark &mark)> written;
        // Bytes arrived that the line has not handed on yet.
        std::function<bool()> gathering;
        // Takes what the line brought: each read comes back through take().
        std::function<void()> takeInput;
        // Waits while a ROM block is programmed; false when the download
        // ended meanwhile.
        std::function<bool(int ms)> pause;
        // How long ago the byte at a place in what arrived came; none when
        // not known (its answer is then judged by its place alone).
        std::function<std::optional<qint64>(qint64 place)> arrivedAgo;
    };

    // What a read said.
    enum class Heard {
        Nothing,
        Acknowledge,
        Refusal,    // a step was refused
        NotAtStart, // the sync byte was refused: the bootloader holds part of an image
    };
    // What a tick comes to.
    enum class Turn {
        Wait,     // nothing to do this tick
        SentSync, // the sync byte was offered (again)
        Step,     // acknowledged: runStep() sends the next step
        Finish,   // the last step was acknowledged: the closing frame is due
        // The sync was not proven and the first block could be taken for it:
        // the download stopped, no block sent.
        SyncUnproven,
    };

    // A ROM block needs this long to be programmed before the next command.
    static constexpr int kBlockProgramMs = 100;
    // A line whose answers' way is not known: a sync byte's answer is on its
    // way this long at most (the bootloader answers at once, a converter
    // holds the byte a few milliseconds), the further sync byte's as long as
    // any answer on the line, whatever the converter's latency.
    static constexpr int kSyncWayMs = 40;
    static constexpr int kFurtherWayMs = 300;
    // A bootloader's answer to a sync byte comes the line's way, this much
    // sooner or later: a converter hands bytes on at its own ticks, and a
    // busy machine sees them late.
    static constexpr int kWayLeewayMs = 30;

    explicit DownloadSteps(Line line);

    // How long the line's answers took before the download (none: not
    // known), from a frame written to the first byte after it.
    void setLineWay(std::optional<PortConnection::AnswerWay> way) { lineWay = way; }
    // The device restarts into its bootloader: no step yet, nothing kept.
    void restart();
    // The download of `file` in the dialect begins: the first sync byte goes.
    void begin(const QByteArray &file, bool blockDialect, const fwimage::RomLayout &layout);
    // No step follows (the download is over, whichever way).
    void stop();
    // Forgets the data and the answers, keeping the step.
    void clear();

    // A read of the line; `end` is where it ends in what arrived.
    Heard take(const QByteArray &read, qint64 end);
    Turn nextTurn();
    // Sends the step an acknowledge let go; false when the download ended
    // during its wait.
    bool runStep();
    // An acknowledge lets the next step go at once.
    bool readyForNextStep() const;
    // The frame that ends the download once its last step was acknowledged.
    QByteArray closingFrame() const;
    // The ROM dialect's erase went unanswered: the sync it followed was
    // noise, and the sync byte is offered again. False (nothing done) in any
    // other case.
    bool syncAgain();
    // The bootloader was heard: its sync proven, or a step acknowledged.
    bool bootloaderHeard() const { return heardBootloader; }

    quint8 step() const { return curStep; }
    bool begun() const { return curStep != 0 && curStep < kStepDone; }
    bool syncing() const { return curStep == kStepSync; }
    bool over() const { return curStep >= kStepDone; }
    bool refused() const { return answerRefused; }
    int progress() const { return progressCount; }

private:
    // Steps of the machine. The ROM dialect runs them all; the block dialect
    // sends every block at kStepBlocks and ends at kStepEnd.
    static constexpr quint8 kStepSync = 1;
    static constexpr quint8 kStepErase = 2;
    static constexpr quint8 kStepBlocks = 2;
    static constexpr quint8 kStepGlobalErase = 3;
    static constexpr quint8 kStepFirstWrite = 4;
    static constexpr quint8 kStepFirstOption = 7; // 7..17: address, byte and write command per option byte
    static constexpr quint8 kStepLastOption = 17;
    static constexpr quint8 kStepBlockWrite = 21;
    static constexpr quint8 kStepBlockAddress = 22;
    static constexpr quint8 kStepBlockData = 23;
    static constexpr quint8 kStepEnd = 24;
    static constexpr quint8 kStepDone = 25;

    // A frame the machine sent, and what arrived after it was written.
    struct Sent
    {
        std::optional<Mark> mark;
        std::optional<Written> written; // once the line wrote it
        QByteArray answer;              // until the next frame went
        QList<qint64> ways;             // of each byte of the answer; negative: not known
        bool further = false;           // the block dialect's further sync byte
    };

    // Hands a frame to the line; the one sent before it keeps what arrived
    // before this one was written.
    void sendFrame(const QByteArray &frame, bool furtherSync = false);
    void noteWritten(Sent &sent);
    // The bytes of a read in the windows of the last two frames: into
    // `last` what arrived after the last one was written.
    void placeRead(const QByteArray &read, qint64 end, QByteArray &toLast, QByteArray &toBefore);
    // How long after the frame was written the byte at `place` arrived.
    qint64 wayOf(const Sent &sent, qint64 place) const;
    // What a sync byte's answer said, its deciding byte judged by its way.
    fwimage::SyncAnswer judged(const Sent &sent) const;
    // Its deciding byte came sooner than any answer of the line's.
    bool answeredTooSoon(const Sent &sent) const;
    // How long a sync byte's answer may take.
    qint64 answerWay(bool confirming) const;
    // A sync byte was refused by a bootloader not at the start of a download.
    bool refusedAtStart() const;
    Turn syncTurn();
    Turn synchronised(bool proven);
    // The sync is unproven and the first frame ends in the sync byte.
    bool firstFrameMaySynchronise() const;
    bool runRomStep();
    std::optional<QByteArray> romFrame(quint8 step) const;
    static bool romStepCounts(quint8 step);
    quint8 romStepAfter(quint8 step) const;
    bool sendRomBlock();
    void runBlockStep();

    Line line;
    std::optional<PortConnection::AnswerWay> lineWay;
    bool blockDialect = false;
    bool heardBootloader = false;
    quint8 curStep = 0xFF;
    quint8 answer = 0;          // the bootloader's last answer byte to a step
    bool answerRefused = false; // a byte other than an acknowledge came after the last step
    Sent last;                  // the last frame sent
    Sent before;                // the one before it
    bool heardSinceTick = false;
    QByteArray stream; // what is still to be sent
    fwimage::RomLayout layout;
    quint32 writeAddress = 0; // ROM dialect: flash address of the next block
    bool lastBlockSent = false;
    int progressCount = 0;
};

#endif // DOWNLOADSTEPS_H
