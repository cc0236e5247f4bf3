// The page base's procedures: the one that runs, the line lent to one outside
// the session, and the frames whose answers decide a procedure's next step
// (FrameExchange).
#include "devices/base/basedevice.h"

#include "devices/base/frameexchange.h"
#include "link/bus.h"
#include "link/frame.h"
#include "link/portconnection.h"

#include <QElapsedTimer>

#include <utility>

bool BaseDevice::exchange(Procedure &run, const QByteArray &frame)
{
    return exchanges->exchange(run, frame);
}

bool BaseDevice::sendForAnswer(Procedure &run, const QByteArray &frame)
{
    return exchanges->sendForAnswer(run, frame);
}

std::optional<BaseDevice::Outcome> BaseDevice::sendForOutcome(Procedure &run, const QByteArray &frame)
{
    return exchanges->sendForOutcome(run, frame);
}

void BaseDevice::outcomeSaid(Outcome said)
{
    exchanges->outcomeSaid(said);
}

std::optional<BaseDevice::Outcome> BaseDevice::passwordExchange(Procedure &run, const OpenedSensors::Sensor &to,
                                                                quint32 password, bool sets, const QByteArray &frame)
{
    return exchanges->passwordExchange(run, openedSensors, to, password, sets, frame);
}

void BaseDevice::tellAfterProcedure(std::function<void()> tell)
{
    if (running && isProcedureRunning() && running->alive()) {
        running->tellAfter(std::move(tell));
        return;
    }
    tell();
}

bool BaseDevice::send(const QByteArray &frame, bool outcomeAwaited)
{
    // A read outside a session goes to a closed port, which writes nothing.
    const bool read = isRead(frame);
    if (!read && !takesWritesAt(frame::readU8(frame, 1).value_or(0))) {
        writeRefused(frame);
        return false;
    }
    lastHanded = door->pass(frame, read, outcomeAwaited);
    return true;
}

bool BaseDevice::awaitLineTurn(Procedure &run)
{
    // A line kept busy (a search asked again and again, say) holds the
    // procedure no longer than a few unanswered questions would: its frame
    // then takes its place in the queue.
    constexpr int kQuestionsAhead = 3;
    QElapsedTimer waited;
    waited.start();
    while (!door->free() && !waited.hasExpired(kQuestionsAhead * kAnswerOnLineMs)) {
        if (!takeWhileWaiting(run))
            return false;
    }
    return run.alive();
}

bool BaseDevice::awaitAnswer(Procedure &run, quint64 ticket)
{
    // The door lets every frame go in its turn, each turn its wait at most
    // (a few answers' ways more, while bytes are still coming in): the wait
    // ends by then even if the door were never free.
    const int boundMs = (door->waitingCount() + 1) * door->longestTurnMs();
    QElapsedTimer waited;
    waited.start();
    while (!door->settled(ticket) && !waited.hasExpired(boundMs)) {
        if (!takeWhileWaiting(run))
            return false;
    }
    if (!run.alive())
        return false;
    // Settled, the answer was taken; else what came last is taken now.
    if (!door->settled(ticket))
        emit signalCheckIncommingData();
    return run.alive();
}

bool BaseDevice::hasLeftDoor(quint64 ticket) const
{
    return door->hasLeft(ticket);
}

int BaseDevice::answerWayMs() const
{
    return door->answerWayMs();
}

bool BaseDevice::takeWhileWaiting(Procedure &run)
{
    // An answer is taken as soon as it lies here, not at the page's next
    // check, which may be a few hundred milliseconds away.
    if (!run.alive())
        return false;
    emit signalCheckIncommingData();
    return run.wait(PortConnection::kReadTickMs);
}

bool BaseDevice::sendDownload(const QByteArray &bytes)
{
    if (!lineLent)
        return false;
    door->passAtOnce(bytes);
    return true;
}

void BaseDevice::writeRefused(const QByteArray &frame)
{
    emit signalWriteLog(QStringLiteral("Not sent, no device of the page's kind answers at its number: %1")
                            .arg(QString::fromLatin1(frame.toHex(' '))));
    // A press of the user's is told where it stays until read, and the
    // procedure goes no further: what it would send next belongs to the
    // same device. A step the page takes by itself (a password probe after
    // an answer, say) tells nothing: the status line says what answers.
    if (running && isProcedureRunning()) {
        const bool afterBox = running->askedUser();
        running->end();
        tellNotSent(afterBox);
    }
}

bool BaseDevice::otherKindAt(quint8 net) const
{
    return searchesTheBus() ? kinds.isOther(net) : foreignKind().has_value();
}

bool BaseDevice::isRead(const QByteArray &frame) const
{
    return bus::isReadRequest(frame);
}

bool BaseDevice::takesWritesAt(quint8 net) const
{
    if (!session->running())
        return false;
    // On a fixed address whatever answers is the page's device, while no
    // other kind answered there since (hasOwnSensorAnswered()).
    if (!searchesTheBus())
        return hasOwnSensorAnswered();
    const std::optional<quint8> own = ownNetNum();
    return own && *own == net && hasOwnSensorAnswered();
}

bool BaseDevice::lendLine(std::function<void()> tell)
{
    if (!hasOwnSensorAnswered()) {
        tellNoSensorHeard();
        return false;
    }
    lineLent = true;
    lentTell = std::move(tell);
    return true;
}

void BaseDevice::takeLineBack()
{
    lineLent = false;
    lentTell = nullptr;
}
