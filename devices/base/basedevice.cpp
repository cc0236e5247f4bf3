// The page base's session: its timers and poll turns, the watchdog, the
// intake of answers, the readings' ages and the procedures' line. The search
// is in basedevice_search.cpp, what the page tells the user in
// basedevice_tell.cpp, a procedure's exchanges in basedevice_exchange.cpp.
#include "devices/base/basedevice.h"

#include "link/frame.h"
#include "link/serialline.h"

#include <QSerialPort>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// How often a wait for a reading looks whether it came.
constexpr int kReadingLookMs = 50;

} // namespace

BaseDevice::BaseDevice(Ui_Deruvivuriri *form, QSerialPort *port)
    : QWidget(nullptr), ui(form), serialPort(port), poll(new QTimer(this)), check(new QTimer(this)),
      search(new QTimer(this)), watchdog(new QTimer(this)), numbers(new AnsweredNumbers(this))
{
    // Wired once; the timers themselves only run inside a session.
    connect(poll, &QTimer::timeout, this, &BaseDevice::pollTurn);
    connect(check, &QTimer::timeout, this, [this] {
        noteTick();
        checkIncommingData();
    });
    connect(search, &QTimer::timeout, this, &BaseDevice::searchTurn);
    connect(watchdog, &QTimer::timeout, this, &BaseDevice::watchdogTimeout);
    connect(numbers, &AnsweredNumbers::watchDue, this, &BaseDevice::listUnanswered);
    // A password goes through the port open when it is sent, and so does
    // an identity the page learns.
    openedSensors.setLines(
        [this] { return serialPort && serialPort->isOpen() ? serialline::ofHandle(serialPort->handle()) : QString(); },
        &serialline::stillThere);
}

BaseDevice::~BaseDevice() = default;

void BaseDevice::connectDevice()
{
    // A procedure still waiting from an earlier session must not take this
    // one for its own.
    endSession();
    // What the line carried before the session (a bootloader's acknowledge
    // sent while the port was closed, say) answers nothing of it.
    dropUnreadInput();
    ++sessionNumber;
    holds = 0;
    mutes = 0;
    sessionRunning = true;
    // The line may reach another sensor than before: what the last session
    // heard counts for nothing in this one.
    protection.set(SensorProtection::State::NotKnown);
    deviceConnected = false;
    numbers->clear();
    kinds.clear();
    lineAnswered = false;
    poll->start(periods.poll);
    check->start(periods.check);
    if (searchesTheBus())
        startSearchDevices(searchesAtOnce());
    restoreTimerDeviceConnected();
    if (watchdogFromFirstAnswer())
        watchdog->stop();
}

void BaseDevice::disconnectDevice()
{
    endSession();
    // Not talking to the device any more: opening the port for another one
    // must not report this one as lost.
    deviceConnected = false;
}

void BaseDevice::endSession()
{
    ++sessionNumber;
    holds = 0;
    mutes = 0;
    sessionRunning = false;
    poll->stop();
    check->stop();
    resetAndStopTimerDeviceConnected();
    stopSearchDevices();
    numbers->stopWatch();
    // The ticks stop: the pause until the next session is no hold.
    turns.stopTicks();
    waits.wakeAll();
    boxes.closeAll();
    // What a session read is no reading of the next one's.
    forgetReadings();
    // Nor is an outcome it awaited.
    awaited.await();
    sessionEnded();
}

void BaseDevice::stampReading(int place)
{
    if (!sessionRunning)
        return;
    readings.stamp(place, turns.now());
}

void BaseDevice::forgetReading(int place)
{
    readings.forget(place);
}

void BaseDevice::forgetReadings()
{
    readings.forgetAll();
}

int BaseDevice::readingAgeMs(int place) const
{
    return readingRoundMs(place) + check->interval() + kAnswerOnLineMs;
}

bool BaseDevice::hasCurrentReading(int place) const
{
    if (!sessionRunning)
        return false;
    return readings.isCurrent(place, readingAgeMs(place), poll->isActive(), turns.settled());
}

bool BaseDevice::awaitsReading(int place) const
{
    if (hasCurrentReading(place) || !poll->isActive())
        return false;
    return readings.awaits(place, readingRoundMs(place), poll->interval(), turns.now());
}

bool BaseDevice::awaitReadings(Procedure &run, const std::vector<int> &places)
{
    const auto awaited = [this, &places] {
        return std::any_of(places.begin(), places.end(), [this](int place) { return awaitsReading(place); });
    };
    while (awaited()) {
        if (!run.waitAndTake(kReadingLookMs))
            return false;
    }
    return true;
}

void BaseDevice::noteTick()
{
    turns.tick(readingAgeMs(0));
}

SessionTurns::Pace BaseDevice::pace() const
{
    return {poll->isActive(), poll->interval(), periods.watchdog};
}

void BaseDevice::pollTurn()
{
    noteTick();
    turns.countTurn();
    // A search has the line to itself: its answer is bare numbers, and an
    // answer glued to it would be listed as more of them. Its requests ask
    // in this turn's place.
    if (!searchActive)
        pollTick();
    if (sessionRunning && turns.dueRanOut(pace()))
        watchdogRanOut();
}

void BaseDevice::watchdogTimeout()
{
    if (turns.watchdogRanOut(pace()))
        watchdogRanOut();
}

int BaseDevice::readingRoundMs(int place) const
{
    Q_UNUSED(place)
    return poll->interval();
}

void BaseDevice::restoreTimerDeviceConnected()
{
    if (!sessionRunning)
        return;
    turns.heard();
    watchdog->blockSignals(false);
    watchdog->start(periods.watchdog);
}

void BaseDevice::resetAndStopTimerDeviceConnected()
{
    watchdog->blockSignals(true);
    watchdog->stop();
    turns.forgetDue();
}

void BaseDevice::resetTimerDeviceConnected()
{
    if (!sessionRunning)
        return;
    turns.heard();
    watchdog->start(periods.watchdog);
}

void BaseDevice::timerIntervalGetDataStart(uint checkMs, uint pollMs)
{
    if (!sessionRunning)
        return;
    check->start(int(checkMs));
    poll->start(int(pollMs));
}

void BaseDevice::timerIntervalGetDataStop()
{
    check->stop();
    poll->stop();
    turns.stopTicks();
}

void BaseDevice::setCheckInterval(int ms)
{
    // An answer taken after the port closed sets no period going.
    if (sessionRunning)
        check->start(ms);
}

void BaseDevice::pausePolling()
{
    poll->stop();
}

void BaseDevice::resumePolling()
{
    // A procedure holding the line resumes polling itself when it ends.
    if (sessionRunning && holds == 0)
        poll->start(periods.poll);
}

void BaseDevice::checkIncommingData()
{
    emit signalCheckIncommingData();
}

int BaseDevice::run(int len, char *buf)
{
    const QByteArray chunk = buf && len > 0 ? QByteArray(buf, len) : QByteArray();
    if (searchActive) {
        // What came before the page's own request (in the period before a
        // search's first request, say) answers nothing of it.
        if (searchAsked)
            takeSearchAnswer(chunk);
        return 1;
    }
    return takeAnswers(chunk) ? 1 : 0;
}

bool BaseDevice::takeAnswers(const QByteArray &chunk)
{
    // Two answers (a data answer and the main window's serial answer, say)
    // often arrive as one chunk.
    intakeStopped = false;
    for (const QByteArray &answer : splitChunk(chunk)) {
        noteAnswer(answer);
        takeFrame(answer);
        if (intakeStopped)
            return false;
        statusFollowsSensor();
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

void BaseDevice::tellAfterProcedure(std::function<void()> tell)
{
    if (running && isProcedureRunning() && running->alive()) {
        running->tellAfter(std::move(tell));
        return;
    }
    tell();
}

void BaseDevice::lendLine(std::function<void()> tell)
{
    lineLent = true;
    lentTell = std::move(tell);
}

void BaseDevice::takeLineBack()
{
    lineLent = false;
    lentTell = nullptr;
}
