#ifndef DOWNLOADSTEPS_H
#define DOWNLOADSTEPS_H

#include "devices/firmware/firmwareimage.h"
#include "link/portconnection.h"

#include <QByteArray>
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
// - Each tick first takes what the line brought, then sends; so a sync byte
//   never goes while the answer to the last one lies unread.
// - A read counts for the synchronisation only once a sync byte of the
//   program's is on the line (the port's written marks): what came before
//   answers nothing of it.
// - A sync byte's answer is judged by fwimage::SyncWatch; a refusal there
//   stops the download (the bootloader is not at its start).
// - In the block dialect the sync is proven only by an acknowledge read once
//   the further sync byte was written: line noise may end in the acknowledge
//   while the bootloader is not yet listening, and whether a synchronised
//   bootloader answers a repeated sync byte is left open by its dialect, so
//   quiet after the further byte proves nothing. Unproven, the download
//   still goes on, unless the first block ends in the sync byte (its CRC-8
//   is 0x7F): a bootloader still waiting for its sync would synchronise on
//   that byte and acknowledge it, the image then taken from its second block
//   and told a success. Such a download stops before any block
//   (Turn::SyncUnproven) and asks for the power cycle; no byte the dialect
//   does not define is sent to make the sync sure.
// - Every step is answered with one byte, the read's first; any byte but an
//   acknowledge refuses it.
class DownloadSteps
{
public:
    using Mark = PortConnection::Mark;

    // What the machine needs of the line.
    struct Line
    {
        // Hands a frame to the line: where it ends in what the port was
        // handed, none when the port did not take it.
        std::function<std::optional<Mark>(const QByteArray &frame)> send;
        // Whether the port has written everything up to the mark.
        std::function<bool(const Mark &mark)> written;
        // Takes what the line brought: each read comes back through take().
        std::function<void()> takeInput;
        // Waits while a ROM block is programmed; false when the download
        // ended meanwhile.
        std::function<bool(int ms)> pause;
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

    explicit DownloadSteps(Line line);

    // The device restarts into its bootloader: no step yet, nothing kept.
    void restart();
    // The download of `file` in the dialect begins: the first sync byte goes.
    void begin(const QByteArray &file, bool blockDialect, const fwimage::RomLayout &layout);
    // No step follows (the download is over, whichever way).
    void stop();
    // Forgets the data and the answers, keeping the step.
    void clear();

    Heard take(const QByteArray &read);
    Turn nextTurn();
    // Sends the step an acknowledge let go; false when the download ended
    // during its wait.
    bool runStep();
    // An acknowledge lets the next step go at once.
    bool readyForNextStep() const;
    // The frame that ends the download once its last step was acknowledged.
    QByteArray closingFrame() const;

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

    void sendSync();
    bool syncOnLine() const;
    bool lastSyncWritten() const;
    Heard takeSyncAnswer(const QByteArray &read);
    Turn syncTurn();
    // The sync is unproven and the first frame ends in the sync byte.
    bool firstFrameMaySynchronise() const;
    bool runRomStep();
    std::optional<QByteArray> romFrame(quint8 step) const;
    static bool romStepCounts(quint8 step);
    quint8 romStepAfter(quint8 step) const;
    bool sendRomBlock();
    void runBlockStep();

    Line line;
    bool blockDialect = false;
    quint8 curStep = 0xFF;
    quint8 answer = 0;          // the bootloader's last answer byte
    bool answerRefused = false; // a byte other than an acknowledge came after the last step
    fwimage::SyncWatch syncWatch;
    std::optional<Mark> syncMark; // the last sync byte handed
    bool syncWentOut = false;     // an earlier sync byte was seen written
    bool syncProven = false;      // an acknowledge answered the further sync byte
    QByteArray stream;            // what is still to be sent
    fwimage::RomLayout layout;
    quint32 writeAddress = 0; // ROM dialect: flash address of the next block
    bool lastBlockSent = false;
    int progressCount = 0;
};

#endif // DOWNLOADSTEPS_H
