// The page base's bus search (BusSearch) and what it listed: which numbers
// answered (AnsweredNumbers) and as what kind of device (HeardKinds), the
// number the page works with, the user's pick and what the page's combo
// names.
#include "devices/base/basedevice.h"

#include "devices/answerkinds.h"

#include "link/bus.h"
#include "link/frame.h"

#include <QComboBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QTimer>

void BaseDevice::startSearchDevices(bool askNow)
{
    if (!session->running())
        return;
    searchStarting();
    look->stop();
    // Only what comes after the search's own request answers it: until the
    // first one goes (a period away when not asked now) a chunk is no
    // answer, and the request drops what the line brought before it.
    search->start(askNow);
}

void BaseDevice::stopSearchDevices(const QByteArray &found)
{
    // A search answer was taken: its numbers are sensors only once they
    // answer a frame, and a list none of them answers is searched again.
    if (search->active() && session->running()) {
        numbers->listTaken(session->turns().now(), intervals().watchdog);
        kinds.keepNumbers(found);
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
    if (place < 0 || place >= listed.size())
        return std::nullopt;
    return quint8(listed.at(place));
}

void BaseDevice::takeList(const QByteArray &found)
{
    stopSearchDevices(found);
    listed = found;
    // Whatever fell silent before is judged anew by what the list's
    // numbers answer.
    ownSilent = false;
    // The numbers listed have a watchdog period to answer, as the list's
    // watch gives them: the answer's pieces and the questions the list
    // brings (serials unanswered hold the line) took part of the last one.
    if (watchdogTimer()->isActive())
        resetTimerDeviceConnected();
    // The page that takes a list follows it: its reach is that list's.
    reached = reachedNetNums();
    for (char net : qAsConst(chosen)) {
        if (reached.contains(net)) {
            place = listed.indexOf(net);
            showList();
            return;
        }
    }
    // A choice no longer listed is forgotten: the page goes on with the
    // first number, as its combo says, and does not jump back to the chosen
    // one when it is listed again.
    chosen.clear();
    place = 0;
    showList();
}

QByteArray BaseDevice::reachedNetNums() const
{
    QByteArray reach;
    for (char net : listed) {
        if (reach.size() >= listReach())
            break;
        if (!isOtherKind(quint8(net)))
            reach.append(net);
    }
    return reach;
}

void BaseDevice::followReach()
{
    const QByteArray now = reachedNetNums();
    if (now == reached)
        return;
    reached = now;
    reachChanged();
}

void BaseDevice::setListPlace(int at)
{
    const std::optional<quint8> before = ownNetNum();
    place = at;
    // Another number is judged by its own answers, not by the silence of
    // the one before.
    if (ownNetNum() != before)
        ownSilent = false;
    if (at >= 0 && at < listed.size())
        chosen = QByteArray(1, listed.at(at));
}

void BaseDevice::showList()
{
    QComboBox *combo = listCombo();
    if (!combo)
        return;
    // Numbers added to a standing list come after the user's pick, which
    // stays as it was.
    if (combo->count() > listed.size())
        combo->clear();
    for (int i = combo->count(); i < listed.size(); ++i)
        combo->addItem(QString::number(quint8(listed.at(i))));
    nameListed();
    showListPlace();
}

void BaseDevice::showListPlace()
{
    QComboBox *combo = listCombo();
    if (combo && place >= 0 && place < combo->count())
        combo->setCurrentIndex(place);
}

QString BaseDevice::listedName(quint8 net) const
{
    if (isOtherKind(net)) {
        // The kind as the status line names it, after its common words.
        const QString text = otherKindText(heardKind(net));
        const int colon = text.indexOf(QStringLiteral(": "));
        return colon < 0 ? text : text.mid(colon + 2);
    }
    return isSilent(net) ? tr("не отвечает") : QString();
}

void BaseDevice::nameListed()
{
    QComboBox *combo = listCombo();
    if (!combo)
        return;
    auto *items = qobject_cast<QStandardItemModel *>(combo->model());
    for (int i = 0; i < combo->count() && i < listed.size(); ++i) {
        const quint8 net = quint8(listed.at(i));
        const QString name = listedName(net);
        QString text = QString::number(net);
        if (!name.isEmpty())
            text += QStringLiteral(" (") + name + QLatin1Char(')');
        if (combo->itemText(i) != text)
            combo->setItemText(i, text);
        // Picked only once it answered as the page's kind.
        if (items && items->item(i))
            items->item(i)->setEnabled(name.isEmpty() && isOwnKind(net) && numbers->hasAnswered(char(net)));
    }
}

void BaseDevice::followListed()
{
    followReach();
    nameListed();
    // A procedure keeps the sensor it began with; the page turns once it is
    // over. The kinds heard stand for the list they were heard in.
    const std::optional<quint8> own = ownNetNum();
    if (!session->running() || search->active() || isProcedureRunning() || !own ||
        !(isOtherKind(*own) || isSilent(*own) || ownSilent))
        return;
    // A sensor of the page's kind that fell silent is left for one that
    // answered after it last did: one that answers now.
    const bool fellSilent = isOwnKind(*own) && numbers->hasAnswered(char(*own));
    for (char net : reachedNetNums()) {
        if (quint8(net) != *own && isOwnKind(quint8(net)) && numbers->hasAnswered(net) &&
            (!fellSilent || numbers->answeredAfter(net, char(*own)))) {
            takeListedPlace(listed.indexOf(net));
            return;
        }
    }
}

void BaseDevice::takeListedPlace(int at)
{
    setListPlace(at);
    showListPlace();
    emit signalWriteLog("Change current net num");
    listedPlaceTaken(nullptr);
}

void BaseDevice::pickListed(int at)
{
    const bool isListed = at >= 0 && at < listed.size();
    const quint8 net = isListed ? quint8(listed.at(at)) : 0;
    QWidget *over = listCombo() ? listCombo()->window() : nullptr;
    // Another family's device, or a number that never answers, is named in
    // the list, never worked with.
    if (isListed && (isOtherKind(net) || isSilent(net))) {
        showListPlace();
        showMessage(QString(),
                    isOtherKind(net) ? otherKindText(heardKind(net)) : tr("Сетевой адрес %1 не отвечает").arg(net),
                    over);
        return;
    }
    // The page works with as many sensors as it reaches, those listed first.
    if (isListed && !reachedNetNums().contains(char(net))) {
        showListPlace();
        showMessage(
            QString(),
            tr("Страница работает не более чем с %1 датчиками: сетевой адрес %2 не выбран").arg(listReach()).arg(net),
            over);
        return;
    }
    // A pick during a procedure would send its remaining frames to another
    // sensor than its first ones. It only reads: a sensor may be picked
    // while the one the page works with has not answered.
    Procedure run(this, Procedure::Kind::Reads);
    if (!run || !isListed) {
        showListPlace();
        return;
    }
    setListPlace(at);
    showListPlace();
    listedPlaceTaken(&run);
}

void BaseDevice::noteAsked(const QByteArray &frame)
{
    // Only the reads every wired family answers tell that a number is silent.
    // (The search's own byte 0xFF is never listed.)
    if (!searchesTheBus() || !session->running() || !bus::isReadRequest(frame) || !listed.contains(frame.at(1)))
        return;
    numbers->asked(frame.at(1));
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
    if (!session->running() || ownSilent || sensorSilent())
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
    const std::optional<quint8> net = numbers->nextUnheard(listed, polledNetNums());
    if (!net)
        return false;
    // Its data answer proves it a sensor and shows its kind.
    send(frame::request(*net, bus::kAllDataCommand));
    return true;
}

void BaseDevice::noteAnswer(const QByteArray &answer)
{
    // The indicator answers under the request start byte. A frame of that
    // start in no family's form (a request of ours a converter echoed, say)
    // shows nothing and answers nothing.
    const bool framed = frame::isValidAnswer(answer);
    if (!framed && !frame::isValidAnswer(answer, frame::kRequestStart))
        return;
    const AnswerKind kind = answerKind(answer);
    if (!framed && kind == AnswerKind::Unknown)
        return;
    const char net = answer.at(1);
    // A number a search answer left in doubt is listed once it answers a
    // frame of a family's form.
    if (searchesTheBus() && session->running() && framed && kind != AnswerKind::Unknown && !listed.contains(net) &&
        bootloader.confirm(quint8(net)))
        listConfirmed(quint8(net));
    // A page with a fixed address has no list: what answers is its device.
    if (searchesTheBus() && !listed.contains(net))
        return;
    // The kind is kept for the page's intake also outside a session: it
    // shows nothing of another kind's device, whenever its answer comes. A
    // session's start forgets it.
    noteKind(quint8(net), kind);
    if (!session->running())
        return;
    // The page's device answers again as its kind: it is heard.
    const std::optional<quint8> own = ownNetNum();
    if (kind == AnswerKind::Own && (!searchesTheBus() || (own && quint8(net) == *own)))
        ownSilent = false;
    if (listed.contains(net))
        numbers->answered(net);
    // Only the page's own sensor tells that the line's bootloader is gone.
    if (searchesTheBus() && (!own || quint8(net) != *own))
        return;
    bootloader.sensorAnswered(quint8(net));
}

bool BaseDevice::takeFoundList(const std::optional<QByteArray> &found)
{
    if (!found)
        return false;
    takeList(*found);
    listedJoined(0);
    listedPlaceTaken(nullptr);
    return true;
}

void BaseDevice::showListIn(QLabel *label, int oneMs, const QByteArray &copied)
{
    QStringList numbers;
    for (char net : qAsConst(listed))
        numbers << QString::number(quint8(net));
    if (label)
        label->setText(numbers.join(QLatin1Char(',')));
    setCheckInterval(listed.size() > 1 ? kCheckSeveralNumbersMs : oneMs);
    emit copyNetNumToParent(copied);
}

BaseDevice::AnswerKind BaseDevice::answerKind(const QByteArray &answer) const
{
    return answerkinds::forPage(answer, ownKinds());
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

std::optional<BaseDevice::AnswerKind> BaseDevice::otherKindAtPlace(int place) const
{
    if (!searchesTheBus())
        return foreignKind();
    if (place < 0 || place >= listed.size() || !kinds.isOther(quint8(listed.at(place))))
        return std::nullopt;
    return kinds.of(quint8(listed.at(place)));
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
    // Beside a number that answered, one that never does is noise or a
    // sensor gone: it is named silent, and the list stands. A search again
    // would list it again, first maybe, and keep the page from its sensor.
    numbers->judgeUnanswered();
    if (numbers->anyAnswered()) {
        followListed();
        return;
    }
    emit signalWriteLog("A listed network number the page asks never answered, searching again");
    if (!hasOwnSensorAnswered())
        showNoSensorHeard();
    startSearchDevices();
}

bool BaseDevice::mayLookAround() const
{
    return session->running() && !search->active() && !isProcedureRunning() && !session->quiet();
}

void BaseDevice::lookAround()
{
    // A sensor that joins the bus answers no question of the page until it
    // is listed. Looked for beside the page's own device only: a page that
    // does not hear it searches anew anyway (listUnanswered()).
    const bool room = reachedNetNums().size() < listReach();
    bool silent = false;
    for (char net : qAsConst(listed))
        silent = silent || isSilent(quint8(net));
    if (!searchesTheBus() || !mayLookAround() || look->active() || listed.isEmpty() || !(room || silent) ||
        !hasOwnSensorAnswered())
        return;
    look->lookOnce();
}

void BaseDevice::askLookAround()
{
    // A procedure the user started meanwhile has the line to itself.
    if (!mayLookAround()) {
        look->stop();
        return;
    }
    // A read: it waits its turn in the door like any question, and goes
    // only once the line's last answer was taken.
    send(frame::searchRequest());
}

void BaseDevice::takeLookAround(const QByteArray &answer)
{
    look->stop();
    // The list stands as a procedure began with it; the next look finds
    // what this one would have.
    const std::optional<quint8> own = ownNetNum();
    if (!mayLookAround() || !own)
        return;
    const auto lengths = [this](quint8 command) { return answerLengths(command); };
    const QByteArray doubts = bootloader.doubt(answer);
    // Every number the look heard, listed or not.
    const std::optional<QByteArray> heard =
        BusSearch::joinedNetNums(bootloader.searchAnswer(answer), QByteArray(), *own, lengths);
    askDoubted(doubts);
    if (!heard)
        return;
    QByteArray joined;
    for (char net : *heard) {
        if (!listed.contains(net))
            joined.append(net);
        // A listed number named silent answered the search (a sensor late
        // to answer, or back): asked again, its answer shows what it is.
        else if (isSilent(quint8(net)))
            send(frame::request(quint8(net), bus::kAllDataCommand));
    }
    joinListed(joined);
}

void BaseDevice::joinListed(const QByteArray &joined)
{
    if (joined.isEmpty())
        return;
    // Added after the others: the page's place, the user's pick and what
    // each listed number showed stay as they are; the new ones are asked
    // as any listed number the page has not heard.
    const int from = listed.size();
    listed.append(joined);
    emit signalWriteLog(QStringLiteral("Sensors joined the bus: ") + joined.toHex(' '));
    showList();
    followReach();
    listedJoined(from);
}

void BaseDevice::takeGatheredSearch(const QByteArray &whole)
{
    const QByteArray doubts = bootloader.doubt(whole);
    takeSearchAnswer(bootloader.searchAnswer(whole));
    askDoubted(doubts);
}

void BaseDevice::askDoubted(const QByteArray &doubts)
{
    // A sensor's number may look like the bootloader's byte: asked as an
    // unheard listed number is, its data answer proves it a sensor and
    // shows its kind. Unlisted, its silence names nothing silent.
    if (!session->running())
        return;
    for (char net : doubts) {
        if (!listed.contains(net))
            send(frame::request(quint8(net), bus::kAllDataCommand));
    }
}

void BaseDevice::listConfirmed(quint8 net)
{
    emit signalWriteLog(QStringLiteral("A number in doubt answered: ") + QString::number(net));
    // While the search goes on nothing else was listed: the number is the
    // search's answer. Beside a list it joins it.
    if (search->active())
        takeSearchAnswer(QByteArray(1, char(net)));
    else
        joinListed(QByteArray(1, char(net)));
}

void BaseDevice::askSilentAgain()
{
    // Beside its own sensor answering, the page finds one late to answer by
    // the look around the bus; without one it may have none else to take.
    if (hasOwnSensorAnswered()) {
        turnsSinceSilentAsk = 0;
        return;
    }
    // As often as the watchdog's turns: a poll turn's place is never taken,
    // the question goes beside the poll, in its turn on the line.
    const int turns = qMax(1, intervals().watchdog / qMax(1, intervals().poll));
    if (!searchesTheBus() || !mayLookAround() || ++turnsSinceSilentAsk < turns)
        return;
    const std::optional<quint8> own = ownNetNum();
    const QByteArray polled = polledNetNums();
    QByteArray silent;
    for (char net : qAsConst(listed)) {
        const quint8 n = quint8(net);
        // Another kind's device is known to be there; the number the page
        // polls is asked anyway, unless its polling passes it by.
        if (isOtherKind(n) || (polled.contains(net) && !isSilent(n)) || (own && n == *own && !isSilent(n)))
            continue;
        if (isSilent(n) || isOwnKind(n))
            silent.append(net);
    }
    if (silent.isEmpty())
        return;
    turnsSinceSilentAsk = 0;
    const char net = silent.at(silentAsked++ % silent.size());
    // Its data answer shows whether it is a sensor of the page's kind now.
    send(frame::request(quint8(net), bus::kAllDataCommand));
}

bool BaseDevice::netNumFree(Procedure &run, quint8 net, QWidget *parent)
{
    // A sensor off the bus for a moment keeps its number: given to another,
    // both answer at it once the first is back.
    bool taken = stillProbedNetNums().contains(char(net));
    const int at = listed.indexOf(char(net));
    if (!taken && at >= 0 && at != place) {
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

bool BaseDevice::claimNetNum(Procedure &run, quint8 net, QWidget *parent)
{
    if (!netNumFree(run, net, parent))
        return false;
    // The list the write's search brings names the sensor at its new number:
    // the page stays with it, not with the first number listed.
    QByteArray nets(1, char(net));
    if (const std::optional<quint8> own = ownNetNum())
        nets.append(char(*own));
    chooseNetNums(nets);
    return true;
}
