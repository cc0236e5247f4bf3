// The page base's bus search: the search and its answer, the list of numbers
// it gave, which of them answered and as what kind of device, and the number
// the page works with.
#include "devices/base/basedevice.h"

#include "link/bus.h"
#include "link/frame.h"

#include <QTimer>

void BaseDevice::startSearchDevices(bool askNow)
{
    if (!sessionRunning)
        return;
    searchStarting();
    searchActive = true;
    searchAsked = false;
    searchWaited = false;
    search->start(periods.search);
    // Only what comes after the search's own request answers it: until the
    // first one goes (a period away when not asked now) a chunk is no
    // answer, and the request drops what the line brought before it.
    if (askNow)
        searchTurn();
}

void BaseDevice::searchTurn()
{
    // One request on the line at a time: the search answer is bare numbers,
    // and says nothing of the question it answers.
    const std::optional<qint64> since = answerAwaited ? answerAwaited() : std::nullopt;
    const qint64 left = since ? kAnswerOnLineMs - *since : 0;
    if (left > 0 && !searchWaited) {
        searchWaited = true;
        search->start(int(left));
        return;
    }
    searchWaited = false;
    if (search->interval() != periods.search)
        search->start(periods.search);
    requestSearch();
}

void BaseDevice::dropUnreadInput()
{
    if (dropInput)
        dropInput();
}

void BaseDevice::requestSearch()
{
    dropUnreadInput();
    searchAsked = true;
    emit signalRequestForSearchDevices();
}

void BaseDevice::stopSearchDevices()
{
    // A search answer was taken: its numbers are sensors only once they
    // answer a frame, and a list none of them answers is searched again.
    if (searchActive && sessionRunning) {
        numbers->listTaken(turns.now(), periods.watchdog);
        kinds.forgetNumbers();
    }
    searchActive = false;
    searchAsked = false;
    searchWaited = false;
    search->stop();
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

bool BaseDevice::haveAskedAnswered() const
{
    return numbers->haveAskedAnswered(polledNetNums());
}

QByteArray BaseDevice::polledNetNums() const
{
    const std::optional<quint8> own = ownNetNum();
    return own ? QByteArray(1, char(*own)) : QByteArray();
}

bool BaseDevice::hasOwnSensorAnswered() const
{
    if (!sessionRunning)
        return false;
    if (!searchesTheBus())
        return deviceConnected;
    // A page that searches again has lost what it listed.
    const std::optional<quint8> own = ownNetNum();
    return !searchActive && own && numbers->hasAnswered(char(*own)) && isOwnKind(*own);
}

bool BaseDevice::askUnheardListed()
{
    if (!sessionRunning || searchActive)
        return false;
    const std::optional<quint8> net = numbers->nextUnheard(listedNetNums(), polledNetNums());
    if (!net)
        return false;
    emit writeData(frame::request(*net, bus::kSerialAndFirmwareCommand));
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
    if (!sessionRunning)
        return;
    if (listed.contains(net))
        numbers->answered(net);
    // Only the page's own sensor tells that the line's bootloader is gone:
    // another sensor of the list, or another device, may answer beside a
    // sensor that still sits in its bootloader.
    const std::optional<quint8> own = ownNetNum();
    if (searchesTheBus() && (!own || quint8(net) != *own))
        return;
    if (!lineAnswered) {
        lineAnswered = true;
        if (sensorAnsweredOnLine)
            sensorAnsweredOnLine();
    }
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
        kind = own && !searchActive ? kinds.of(*own) : AnswerKind::Unknown;
    }
    if (kind == AnswerKind::Unknown || kind == AnswerKind::Own)
        return std::nullopt;
    return kind;
}

void BaseDevice::listUnanswered()
{
    // Looked at once a watchdog period while the list stands: a number the
    // user picks later, or one the page polls next, is judged too.
    if (!sessionRunning || searchActive || haveAskedAnswered() || !turns.askedSince(numbers->listTurn(), pace()))
        return;
    // A procedure's silence is its own; the list is judged once it is over.
    if (holds > 0 || mutes > 0 || isProcedureRunning())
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
            if (!sendForAnswer(run, frame::request(net, bus::kSerialAndFirmwareCommand), kAnswerOnLineMs))
                return false;
        }
        taken = numbers->hasAnswered(char(net));
    }
    if (taken)
        showMessage(QString(), tr("Сетевой адрес %1 уже занят другим датчиком").arg(net), parent);
    return !taken;
}
