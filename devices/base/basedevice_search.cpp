// The page base's bus search (BusSearch) and what it listed: which numbers
// answered (AnsweredNumbers) and as what kind of device (HeardKinds), and the
// number the page works with.
#include "devices/base/basedevice.h"

#include "link/bus.h"
#include "link/frame.h"

void BaseDevice::startSearchDevices(bool askNow)
{
    if (!session->running())
        return;
    searchStarting();
    // Only what comes after the search's own request answers it: until the
    // first one goes (a period away when not asked now) a chunk is no
    // answer, and the request drops what the line brought before it.
    search->start(askNow);
}

void BaseDevice::stopSearchDevices()
{
    // A search answer was taken: its numbers are sensors only once they
    // answer a frame, and a list none of them answers is searched again.
    if (search->active() && session->running()) {
        numbers->listTaken(session->turns().now(), intervals().watchdog);
        kinds.forgetNumbers();
    }
    search->stop();
}

void BaseDevice::dropUnreadInput()
{
    cutAnswer.forget();
    if (dropInput)
        dropInput();
}

std::optional<quint8> BaseDevice::ownNetNum() const
{
    const QByteArray listed = listedNetNums();
    const int place = ownListPlace();
    if (place < 0 || place >= listed.size())
        return std::nullopt;
    return quint8(listed.at(place));
}

quint8 BaseDevice::writeNetNum() const
{
    return ownNetNum().value_or(0);
}

QByteArray BaseDevice::polledNetNums() const
{
    const std::optional<quint8> own = ownNetNum();
    return own ? QByteArray(1, char(*own)) : QByteArray();
}

bool BaseDevice::hasOwnSensorAnswered() const
{
    if (!session->running())
        return false;
    // On a fixed address what answers is the page's device, unless what
    // answered there last showed another kind.
    if (!searchesTheBus())
        return deviceConnected && !foreignKind();
    // A page that searches again has lost what it listed.
    const std::optional<quint8> own = ownNetNum();
    return !search->active() && own && numbers->hasAnswered(char(*own)) && isOwnKind(*own);
}

bool BaseDevice::askUnheardListed()
{
    if (!session->running() || search->active())
        return false;
    const std::optional<quint8> net = numbers->nextUnheard(listedNetNums(), polledNetNums());
    if (!net)
        return false;
    send(frame::request(*net, bus::kSerialAndFirmwareCommand));
    return true;
}

void BaseDevice::noteAnswer(const QByteArray &answer)
{
    if (!frame::isValidAnswer(answer))
        return;
    const char net = answer.at(1);
    const QByteArray listed = listedNetNums();
    // A page with a fixed address has no list: what answers is its device.
    if (searchesTheBus() && !listed.contains(net))
        return;
    // The kind is kept for the page's intake also outside a session: it
    // shows nothing of another kind's device, whenever its answer comes. A
    // session's start forgets it.
    noteKind(quint8(net), answerKind(answer));
    if (!session->running())
        return;
    if (listed.contains(net))
        numbers->answered(net);
    // Only the page's own sensor tells that the line's bootloader is gone.
    const std::optional<quint8> own = ownNetNum();
    if (searchesTheBus() && (!own || quint8(net) != *own))
        return;
    bootloader.sensorAnswered();
}

BaseDevice::AnswerKind BaseDevice::answerKind(const QByteArray &answer) const
{
    Q_UNUSED(answer)
    return AnswerKind::Own;
}

void BaseDevice::noteKind(quint8 net, AnswerKind kind)
{
    const std::optional<AnswerKind> before = foreignKind();
    if (!kinds.note(net, kind))
        return;
    // Told as it is heard, once: the user sees why the page shows nothing
    // of its device, and why what it would send is refused.
    const std::optional<AnswerKind> now = foreignKind();
    if (now && now != before)
        showNoSensorHeard();
}

std::optional<BaseDevice::AnswerKind> BaseDevice::foreignKind() const
{
    AnswerKind kind = kinds.last();
    if (searchesTheBus()) {
        const std::optional<quint8> own = ownNetNum();
        kind = own && !search->active() ? kinds.of(*own) : AnswerKind::Unknown;
    }
    if (kind == AnswerKind::Unknown || kind == AnswerKind::Own)
        return std::nullopt;
    return kind;
}

void BaseDevice::listUnanswered()
{
    // Looked at once a watchdog period while the list stands: a number the
    // user picks later, or one the page polls next, is judged too.
    if (!session->running() || search->active() || numbers->haveAskedAnswered(polledNetNums()) ||
        !session->turns().askedSince(numbers->listTurn(), session->pace()))
        return;
    // A procedure's silence is its own; the list is judged once it is over.
    if (session->quiet() || isProcedureRunning())
        return;
    emit signalWriteLog("A listed network number the page asks never answered, searching again");
    if (!hasOwnSensorAnswered())
        showNoSensorHeard();
    startSearchDevices();
}

bool BaseDevice::netNumFree(Procedure &run, quint8 net, QWidget *parent)
{
    // A sensor off the bus for a moment keeps its number: given to another,
    // both answer at it once the first is back.
    bool taken = stillProbedNetNums().contains(char(net));
    const int place = listedNetNums().indexOf(char(net));
    if (!taken && place >= 0 && place != ownListPlace()) {
        // Listed, it may be a sensor the page does not poll, or noise that
        // answered the search: it is asked, alone on the line.
        if (!numbers->hasAnswered(char(net))) {
            run.holdLine();
            if (!sendForAnswer(run, frame::request(net, bus::kSerialAndFirmwareCommand)))
                return false;
        }
        taken = numbers->hasAnswered(char(net));
    }
    if (taken)
        showMessage(QString(), tr("Сетевой адрес %1 уже занят другим датчиком").arg(net), parent);
    return !taken;
}
