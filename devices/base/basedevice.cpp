// The page base's session: its parts wired together, the session's start and
// end, the answer intake and the readings' ages. The search and the listed
// numbers are in basedevice_search.cpp, the status lines and boxes in
// basedevice_tell.cpp, a procedure's run and exchanges in
// basedevice_exchange.cpp.
#include "devices/base/basedevice.h"

#include "deruvivuriri_form.h"

#include "devices/base/frameexchange.h"
#include "link/bus.h"
#include "link/frame.h"
#include "link/serialline.h"

#include <QLabel>
#include <QLineEdit>
#include <QSerialPort>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// How often a wait for a reading looks whether it came.
constexpr int kReadingLookMs = 50;

bool isSerialAnswer(const QByteArray &answer)
{
    return frame::readU8(answer, 2) == bus::kSerialAndFirmwareCommand && bus::hasItsForm(answer) &&
           frame::isValidAnswer(answer);
}

// Two devices answering at one number each give their serial answer to the
// one question: which of them is the page's is not known, so neither
// counts. The same answer twice (two questions read together) is one.
// `crossedAt` gets the numbers whose answers crossed so.
QList<QByteArray> withoutTwoIdentities(const QList<QByteArray> &answers, QByteArray &crossedAt)
{
    QList<int> crossed;
    for (int i = 0; i < answers.size(); ++i) {
        for (int j = i + 1; j < answers.size(); ++j) {
            const QByteArray &a = answers.at(i);
            const QByteArray &b = answers.at(j);
            if (isSerialAnswer(a) && isSerialAnswer(b) && a.at(1) == b.at(1) && a != b) {
                crossed << i << j;
                if (!crossedAt.contains(a.at(1)))
                    crossedAt.append(a.at(1));
            }
        }
    }
    QList<QByteArray> kept;
    for (int i = 0; i < answers.size(); ++i) {
        if (!crossed.contains(i))
            kept << answers.at(i);
    }
    return kept;
}

} // namespace

BaseDevice::BaseDevice(Ui_Deruvivuriri *form, QSerialPort *port)
    : QWidget(nullptr), ui(form), serialPort(port), session(new PageSession([this] { return readingAgeMs(0); }, this)),
      // A search request drops what the line brought, but not an answer
      // still owed to the question before it (its start, or the whole of
      // it unread yet): the door holds the request until that answer came
      // and was taken, or its wait passed, and drops what is left before
      // the request goes.
      search(new BusSearch({[this] {
                                if (dropInput && door->free())
                                    dropInput();
                            },
                            [this] { emit signalRequestForSearchDevices(); }, kAnswerOnLineMs,
                            [this] { checkIncommingData(); }, [this] { return door->searchWaits(); },
                            [this](const QByteArray &whole) { takeGatheredSearch(whole); }},
                           this)),
      numbers(new AnsweredNumbers(kAnswerOnLineMs, this)),
      sensorStatus(status, {[this] { return bootloader.held(); }, [this] { return foreignKind(); },
                            [this] { return hasOwnSensorAnswered(); }, [this] { return heardStatusText(); },
                            [this] { return messageRevealsLowerLine(); },
                            [this](const QString &text) {
                                if (ui)
                                    showMessage(QString(), text, ui->stackedWidget->window());
                            }}),
      exchanges(std::make_unique<FrameExchange>(FrameExchange::Line{
          [this] { emit signalCheckIncommingData(); }, [this] { forgetLastAnswer(); },
          [this](const QByteArray &frame, bool outcome) { send(frame, outcome); },
          [this](Procedure &run) { return awaitLineTurn(run); }, [](Procedure &run) { return run.awaitAnswer(); }})),
      door(new LineDoor(kAnswerOnLineMs,
                        {[this](const QByteArray &frame) { return !otherKindAt(frame::readU8(frame, 1).value_or(0)); },
                         [this](const QByteArray &frame) { writeRefused(frame); }},
                        this))
{
    // The look's answer is gathered as a search's; nothing is dropped
    // before its request, which the door lets go only once the line's last
    // answer was taken.
    look = new BusSearch({{},
                          [this] { askLookAround(); },
                          kAnswerOnLineMs,
                          [this] { checkIncommingData(); },
                          [this] { return door->searchWaits(); },
                          [this](const QByteArray &whole) { takeLookAround(whole); }},
                         this);
    // A page the window has not given its line yet writes at once.
    setLine({});
    setIntervals(session->intervals());
    session->setQuestionOnLine([this] { return door->awaitedQuestion(); });
    connect(session, &PageSession::lookTurn, this, &BaseDevice::lookAround);
    connect(session, &PageSession::pollTurn, this, &BaseDevice::pollTurn);
    connect(session, &PageSession::checkTurn, this, &BaseDevice::checkIncommingData);
    connect(session, &PageSession::silent, this, [this] {
        // Until it answers again as the page's kind, the page has no device
        // to send a write, procedure or download to.
        ownSilent = true;
        // The list names it silent too, until it answers again.
        if (const std::optional<quint8> own = ownNetNum(); own && searchesTheBus() && numbers->hasAnswered(char(*own)))
            numbers->fellSilent(char(*own));
        watchdogRanOut();
    });
    connect(numbers, &AnsweredNumbers::watchDue, this, &BaseDevice::listUnanswered);
    // A password goes through the port open when it is sent, and so does
    // an identity the page learns.
    openedSensors.setLines(
        [this] { return serialPort && serialPort->isOpen() ? serialline::ofHandle(serialPort->handle()) : QString(); },
        &serialline::stillThere);
}

BaseDevice::~BaseDevice() = default;

void BaseDevice::setLine(LineDoor::Line line)
{
    // The door's frames are the page's writeData(), which the window hands
    // to the port.
    line.write = [this](const QByteArray &frame) {
        noteAsked(frame);
        bootloader.written(frame);
        emit writeData(frame);
    };
    // The rest of a cut answer, or the other sensors' pieces of a search
    // answer, are on their way.
    line.restOnItsWay = [this] { return cutAnswer.restOnItsWay() || search->piecesComing() || look->piecesComing(); };
    // What the line brought is dropped with the start of an answer kept.
    line.dropUnread = [this, drop = std::move(line.dropUnread)] {
        cutAnswer.forget();
        if (drop)
            drop();
    };
    search->setGathering(line.gathering);
    look->setGathering(line.gathering);
    door->setLine(std::move(line));
}

void BaseDevice::setBootloaderWatch(std::function<bool()> held, std::function<void(quint8)> answered)
{
    bootloader.set(std::move(held), std::move(answered));
}

void BaseDevice::setAnswerAwaited(std::function<std::optional<qint64>()> since)
{
    look->setAnswerAwaited(since);
    search->setAnswerAwaited(std::move(since));
    // The search request waits for the last frame's answer as long as the
    // door would.
    look->setAnswerWait([this] { return door->waitMs(); });
    search->setAnswerWait([this] { return door->waitMs(); });
}

void BaseDevice::setRefusalElsewhere(std::function<bool(const QString &)> tell)
{
    sensorStatus.setRefusalElsewhere(std::move(tell));
}

void BaseDevice::setIntervals(const Intervals &value)
{
    session->setIntervals(value);
    search->setPeriod(value.search);
    // A look that heard nothing by then heard an empty line.
    look->setPeriod(qMax(value.search, LineDoor::kLateAnswerWays * kAnswerOnLineMs));
}

void BaseDevice::connectDevice()
{
    // A procedure still waiting from an earlier session must not take this
    // one for its own.
    endSession();
    forgetEdits();
    // What the line carried before the session (a bootloader's acknowledge
    // sent while the port was closed, say) answers nothing of it.
    dropUnreadInput();
    session->begin();
    // The line may reach another sensor than before: what the last session
    // heard counts for nothing in this one.
    protection.set(SensorProtection::State::NotKnown);
    deviceConnected = false;
    // The line may reach other devices now: its numbers are listed anew.
    forgetList();
    ownSilent = false;
    turnsSinceSilentAsk = 0;
    numbers->clear();
    kinds.clear();
    bootloader.newSession();
    // Another kind named by the last session's answers is heard no more:
    // the line says what this session knows.
    sensorStatus.followSensor();
    if (searchesTheBus())
        startSearchDevices(searchesAtOnce());
    restoreTimerDeviceConnected();
    if (watchdogFromFirstAnswer())
        watchdogTimer()->stop();
}

void BaseDevice::disconnectDevice()
{
    endSession();
    forgetEdits();
    // Not talking to the device any more: opening the port for another one
    // must not report this one as lost.
    deviceConnected = false;
}

void BaseDevice::endSession()
{
    session->end();
    // What waited for its turn on the line belongs to the session.
    door->clear();
    cutAnswer.forget();
    stopSearchDevices();
    look->stop();
    numbers->stopWatch();
    waits.wakeAll();
    boxes.closeAll();
    // What a session read is no reading of the next one's, nor is an
    // outcome it awaited.
    forgetReadings();
    exchanges->awaitOutcome();
    sessionEnded();
}

void BaseDevice::pollTurn()
{
    // A search has the line to itself: its answer is bare numbers, and an
    // answer glued to it would be listed as more of them. Its requests ask
    // in this turn's place.
    if (search->active())
        return;
    // The page's number may be silent by now: an answer of it lying unread
    // is taken first.
    const std::optional<quint8> own = ownNetNum();
    if (own && isSilent(*own))
        checkIncommingData();
    followListed();
    if (search->active())
        return;
    pollTick();
    askSilentAgain();
}

void BaseDevice::stampReading(int place)
{
    if (session->running())
        readings.stamp(place, session->turns().now());
}

int BaseDevice::readingAgeMs(int place) const
{
    return readingRoundMs(place) + session->checkMs() + answerWayMs();
}

bool BaseDevice::hasCurrentReading(int place) const
{
    if (!session->running())
        return false;
    return readings.isCurrent(place, readingAgeMs(place), session->polling(), session->turns().settled());
}

bool BaseDevice::awaitsReading(int place) const
{
    if (hasCurrentReading(place) || !session->polling())
        return false;
    return readings.awaits(place, readingRoundMs(place), session->pollMs(), session->turns().now(),
                           session->turns().settled());
}

bool BaseDevice::awaitReadings(Procedure &run, const std::vector<int> &places)
{
    const auto awaited = [this, &places] {
        return std::any_of(places.begin(), places.end(), [this](int place) { return awaitsReading(place); });
    };
    // A hold that ended just now, before any timer could tick, already
    // tells that the turns before it went unheard.
    session->noteHold();
    while (awaited()) {
        if (!run.waitAndTake(kReadingLookMs))
            return false;
    }
    return true;
}

int BaseDevice::readingRoundMs(int place) const
{
    Q_UNUSED(place)
    return session->pollMs();
}

int BaseDevice::run(int len, char *buf)
{
    const QByteArray chunk = buf && len > 0 ? QByteArray(buf, len) : QByteArray();
    // What comes after the question to a number in doubt, asked while the
    // search goes on, answers that question, not the search.
    if (bootloader.doubtAsked())
        return takeAnswers(chunk) ? 1 : 0;
    if (search->active()) {
        // What came before the page's own request (in the period before a
        // search's first request, say, or while it waits its turn on the
        // line) answers nothing of it; a cut answer's start among it holds
        // the request until its rest came.
        if (search->asked() && !door->searchWaits()) {
            // Every sensor on a bus answers the search itself: the pieces
            // are gathered and judged whole. A page on a fixed address
            // takes what answered at once.
            if (searchesTheBus())
                search->heard(chunk);
            else
                takeSearchAnswer(bootloader.searchAnswer(chunk));
        } else {
            keepCutStart(chunk);
        }
        return 1;
    }
    // The look's request went: what comes now is its answer's pieces.
    if (look->asked() && !door->searchWaits()) {
        look->heard(chunk);
        return 1;
    }
    return takeAnswers(chunk) ? 1 : 0;
}

void BaseDevice::keepCutStart(const QByteArray &chunk)
{
    const auto split = [this](const QByteArray &bytes) { return splitChunk(bytes); };
    const auto lengths = [this](quint8 command) { return answerLengths(command); };
    cutAnswer.answersOf(chunk, split, lengths);
}

bool BaseDevice::takeAnswers(const QByteArray &chunk)
{
    // Two answers (a data answer and the main window's serial answer, say)
    // often arrive as one chunk.
    intakeStopped = false;
    const auto split = [this](const QByteArray &bytes) { return splitChunk(bytes); };
    const auto lengths = [this](quint8 command) { return answerLengths(command); };
    QByteArray crossedAt;
    const QList<QByteArray> answers = withoutTwoIdentities(cutAnswer.answersOf(chunk, split, lengths), crossedAt);
    // The number answered the serial question, whoever else did too.
    for (char net : qAsConst(crossedAt))
        serialsCrossed(quint8(net));
    for (const QByteArray &answer : answers) {
        if (!bus::hasItsForm(answer))
            continue;
        noteAnswer(answer);
        // The kind it showed is known by now: the page turns to a sensor of
        // its own kind before the answer is taken.
        if (searchesTheBus())
            followListed();
        takeFrame(answer);
        if (intakeStopped)
            return false;
        sensorStatus.followSensor();
    }
    return true;
}

QList<QByteArray> BaseDevice::splitChunk(const QByteArray &chunk) const
{
    const auto lengths = [this](quint8 command) { return answerLengths(command); };
    return frame::splitAnswers(chunk, lengths);
}

std::vector<int> BaseDevice::answerLengths(quint8 command) const
{
    Q_UNUSED(command)
    return {};
}

void BaseDevice::markEditsOf(const QList<QPair<QLineEdit *, QLabel *>> &fields, const std::function<void(int)> &edited)
{
    for (int place = 0; place < fields.size(); ++place) {
        QLabel *mark = fields.at(place).second;
        connect(fields.at(place).first, &QLineEdit::textEdited, this, [mark, edited, place] {
            mark->setPixmap(QPixmap(QStringLiteral(":/images/bird.png")));
            mark->setVisible(true);
            edited(place);
        });
    }
}

void BaseDevice::takeFrame(const QByteArray &frame)
{
    Q_UNUSED(frame)
}

void BaseDevice::takeSearchAnswer(const QByteArray &chunk)
{
    Q_UNUSED(chunk)
}

void BaseDevice::pollTick()
{
    if (askUnheardListed())
        return;
    emit signalRequestForGetAllDataFromDevice();
}

void BaseDevice::watchdogRanOut()
{
    deviceConnected = false;
    emit signalWriteLog("Device is not responding");
}
