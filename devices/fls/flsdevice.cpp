#include "devices/fls/flsdevice.h"

#include "deruvivuriri_form.h"

#include "devices/fls/flsprotocol.h"
#include "link/frame.h"
#include "link/ringbuffer.h"
#include "ui/switch.h"
#include "ui/widgettar.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QStandardItemModel>
#include <QTimer>

namespace {

// A lost sensor is asked once in this many polls.
constexpr int kPollsPerLostProbe = 5;
// A sensor whose serial answer was lost is asked again once in this many polls.
constexpr int kPollsPerSerialAsk = 2;

} // namespace

FLSDevice::FLSDevice(Ui_Deruvivuriri *form, QSerialPort *port) : BaseDevice(form, port)
{
    // The count histories and the status lines exist from the start, so that
    // the lifecycle and the answers work on a page whose widgets were never
    // built; initUI only places the lines on the form.
    for (RingBuffer *&history : cntHistory) {
        history = new RingBuffer(0, this);
        history->initInts(kCountHistory);
    }
    createStatusLines(this, QString());
}

FLSDevice::~FLSDevice() = default;

void FLSDevice::setCurrentDeviceIndex(int index)
{
    setListPlace(index);
    followPick();
}

void FLSDevice::followPick()
{
    const int at = ownListPlace();
    if (at < 0 || at >= listedNetNums().size()) {
        currentDeviceIndex = -1;
        return;
    }
    currentNetNum = quint8(listedNetNums().at(at));
    currentDeviceIndex = int(foundNetNums.indexOf(char(currentNetNum)));
}

void FLSDevice::reachChanged()
{
    const QByteArray polledBefore = polledNetNums();
    followPlaces();
    // Polling goes on with the number it polled, wherever that is now.
    const QByteArray polled = polledNetNums();
    if (polled == polledBefore)
        return;
    const int at =
        answerIndex >= 0 && answerIndex < polledBefore.size() ? int(polled.indexOf(polledBefore.at(answerIndex))) : -1;
    answerIndex = qMax(0, at);
    pollAwaited = pollAwaited && at >= 0;
    showListedNumbers();
    emit copyQueueSurveyDevice(answerIndex);
}

void FLSDevice::followPlaces()
{
    const QByteArray now = reachedNetNums();
    std::array<bool, kMaxSensors> forgotten{};
    for (int i = 0; i < kMaxSensors; ++i) {
        if (i >= now.size() || i >= foundNetNums.size() || now.at(i) != foundNetNums.at(i)) {
            forgetPlace(i);
            forgotten[size_t(i)] = true;
        }
    }
    foundNetNums = now;
    followPick();
    if (isFoundPlace(currentDeviceIndex) && !forgotten[size_t(currentDeviceIndex)])
        return;
    // The sensor picked is another one now, or no sensor of the page's kind
    // answers at its number: nothing shown of it was read from this one.
    updateParamWidgets = true;
    showSelectedSerial();
    showPickedLevel();
    if (!isFoundPlace(currentDeviceIndex) && isSessionRunning()) {
        setVisiblePageWidgets(false);
        showNoSensorHeard();
    }
}

void FLSDevice::forgetPlace(int place)
{
    const size_t i = size_t(place);
    forgetReading(place);
    temperatures[i] = 0;
    levelWords[i] = 0;
    cntValues[i] = 0;
    emptyValues[i] = 0;
    fullValues[i] = 0;
    configA[i] = configB[i] = configC[i] = 0;
    stabilityGrades[i] = 0;
    serialNumbers[i] = 0;
    firmwareVersions[i] = 0;
    serialKnown[i] = false;
    sensorModels[i] = static_cast<int>(fls::Model::Unknown);
    cardLevelShown[i] = false;
    placeSilent[i] = false;
    cntHistory[i]->clear();
    if (WidgetTar *card = cardOf(place)) {
        card->setSerNum(0);
        card->setLabel1Text(QString());
        card->showSilent(QString());
    }
}

QByteArray FLSDevice::polledNetNums() const
{
    const int at = ownListPlace();
    if (at < 0 || at >= listedNetNums().size() || foundNetNums.contains(listedNetNums().at(at)))
        return foundNetNums;
    return foundNetNums + listedNetNums().at(at);
}

void FLSDevice::showSelection()
{
    const int at = ownListPlace();
    if (!ui || at < 0 || at >= listedNetNums().size())
        return;
    ui->comboBox_NetNumDUT->setCurrentIndex(at);
    ui->lineEditNetNumDUT->setText(QString::number(currentNetNum));
}

QComboBox *FLSDevice::listCombo() const
{
    return ui ? ui->comboBox_NetNumDUT : nullptr;
}

void FLSDevice::listedPlaceTaken(Procedure *run)
{
    followPick();
    pendingNetNum = currentNetNum;
    showSelection();
    // What is known of the picked sensor shows at once: its answers below
    // may be lost on the line, and the serial must never stay another's.
    showSelectedSerial();
    showPickedLevel();
    // Its next answer puts up its settings and names its model.
    updateParamWidgets = true;
    if (!run)
        return;
    for (int i = 0; i < 2; ++i) {
        // The picked sensor itself is asked: the polling may be at another
        // sensor now. Its question goes when the line's last one is over, so
        // that the wait below is for its own answer.
        if (!awaitLineTurn(*run))
            return;
        send(frame::request(currentNetNum, bus::kSerialAndFirmwareCommand));
        updateParamWidgets = true;
        if (!run->awaitAnswer())
            return;
    }
    emit signalWriteLog("Change current net num");
}

bool FLSDevice::claimNetNum(Procedure &run, quint8 newNet)
{
    return BaseDevice::claimNetNum(run, newNet, dialogParent());
}

void FLSDevice::connectDevice()
{
    if (ui) {
        ui->label_NeedCalibDUT->hide();
        ui->label_AlarmDUT->hide();
        ui->label_NaprNameQF260DUT->hide();
        ui->label_NaprValQF260DUT->hide();
    }
    sensorFound = false;
    sensorFound2 = false;
    forgetSensorValues();
    foundNetNums.clear();
    currentDeviceIndex = -1;
    BaseDevice::connectDevice();
    updateParamWidgets = true;
}

void FLSDevice::forgetSensorValues()
{
    temperatures.fill(0);
    levelWords.fill(0);
    cntValues.fill(0);
    emptyValues.fill(0);
    fullValues.fill(0);
    configA.fill(0);
    configB.fill(0);
    configC.fill(0);
    stabilityGrades.fill(0);
    serialNumbers.fill(0);
    forgetSerialDoubts();
    firmwareVersions.fill(0);
    cardLevelShown.fill(false);
    placeSilent.fill(false);
    pickedLevelAwaited = false;
    for (RingBuffer *history : cntHistory)
        history->clear();
    level = 0;
    currentValue = 0;
    currentFirmware = 0;
    outputVoltage = 0.0f;
    setDefaultValuesToGuiField();
    if (!ui)
        return;
    for (QLabel *label : {ui->label_ListDevDUT, ui->label_TempValDUT, ui->label_86})
        label->clear();
    ui->comboBox_NetNumDUT->clear();
    ui->lineEditNetNumDUT->clear();
    ui->progressBarLevelDUT->setValue(0);
    ui->label_LockDUT->hide();
}

void FLSDevice::searchStarting()
{
    sensorFound = false;
    sensorFound2 = false;
}

void FLSDevice::pollTick()
{
    // The last turn's question still waits in the door: it never went, so
    // it is not unanswered, and another queued behind it would put the
    // turns out of step with what the line asked (a sensor beside a silent
    // one no longer asked between its turns, its reading older than a round).
    if (!hasLeftDoor(turnTicket)) {
        showSilentCards();
        return;
    }
    askAtTurn();
    turnTicket = lastTicket();
}

void FLSDevice::askAtTurn()
{
    passUnansweredPoll();
    showSilentCards();
    // A sensor lost since an earlier search is asked now and then in place
    // of a poll: one that answers again is searched for and polled anew.
    if (!lostNetNums.isEmpty() && ++pollsSinceProbe % kPollsPerLostProbe == 0) {
        const int which = (pollsSinceProbe / kPollsPerLostProbe) % lostNetNums.size();
        send(frame::request(quint8(lostNetNums.at(which)), bus::kSerialAndFirmwareCommand));
        return;
    }
    if (askUnheardListed() || askLostSerial())
        return;
    BaseDevice::pollTick();
    pollAwaited = true;
    pollSent();
}

bool FLSDevice::askLostSerial()
{
    // A serial answer lost on the line (cut by a read, say) is asked again
    // in place of every other poll, in turn among the sensors still without
    // one: the page shows it and a calibration names its runs after it.
    // A number that never answers has no serial to lose.
    // A sensor that fell silent or changed is asked once it answers again:
    // it may be another one.
    QList<int> unknown;
    for (int i = 0; isFoundPlace(i); ++i) {
        const size_t at = size_t(i);
        if ((!serialKnown[at] && !isSilent(quint8(foundNetNums.at(i)))) ||
            (serialKnown[at] && serialDoubted[at] && answeredSinceDoubt[at]))
            unknown.append(i);
    }
    // A procedure asks what it needs itself, one question at a time.
    if (unknown.isEmpty() || isProcedureRunning() || ++pollsSinceSerialAsk % kPollsPerSerialAsk != 0)
        return false;
    const int place = unknown.at((pollsSinceSerialAsk / kPollsPerSerialAsk) % unknown.size());
    send(frame::request(quint8(foundNetNums.at(place)), bus::kSerialAndFirmwareCommand));
    return true;
}

void FLSDevice::passUnansweredPoll()
{
    // While a search runs the line carries its answer, and its list sets
    // polling anew.
    if (!pollAwaited || isSearchActive())
        return;
    // An answer already received is taken first: only a poll that brought
    // nothing is passed.
    emit signalCheckIncommingData();
    if (!pollAwaited || isSearchActive())
        return;
    // Silent for a turn, the number may answer next as another sensor.
    doubtSerial(answerIndex);
    pollNextSensor();
}

void FLSDevice::pollNextSensor()
{
    const QByteArray nets = polledNetNums();
    const int polled = qMax(1, int(nets.size()));
    const auto after = [polled](int index) { return index < 0 ? 0 : (index + 1) % polled; };
    const auto silentAt = [this, &nets](int index) {
        return index >= 0 && index < nets.size() && isSilent(quint8(nets.at(index)));
    };
    // A number that never answers takes no turn from the sensors beside it;
    // with none answering, each is asked on in turn, and the list's watch
    // judges them.
    const int next = after(answerIndex);
    answerIndex = next;
    for (int step = 1; step < polled && silentAt(answerIndex); ++step)
        answerIndex = after(answerIndex);
    if (silentAt(answerIndex))
        answerIndex = next;
    pollAwaited = false;
    emit copyQueueSurveyDevice(answerIndex);
}

int FLSDevice::readingRoundMs(int place) const
{
    Q_UNUSED(place)
    const int polled = qMax(1, int(polledNetNums().size()));
    const int probes = lostNetNums.isEmpty() ? 0 : 1;
    // A turn whose question goes unanswered holds the line for the line's
    // answer way before the next question may go.
    return (polled + probes) * std::max(pollTimer()->interval(), answerWayMs());
}

void FLSDevice::watchdogRanOut()
{
    resetDeviceIsConnected();
}

int FLSDevice::setDefaultValuesToGuiField()
{
    if (!ui)
        return 1;
    const QString none = QStringLiteral("--");
    ui->label_ValCurrent->setText(none);
    ui->label_NaprValDUT->setText(none);
    ui->label_UrovenDUT->setText(none);
    ui->label_FreqValDUT->setText(none);
    ui->label_FirmwareVal->setText(none);
    ui->label_SerNumVal->setText(none);
    ui->label_FirmwareVal->adjustSize();
    ui->label_SerNumVal->adjustSize();
    return 1;
}

void FLSDevice::disconnectDevice()
{
    BaseDevice::disconnectDevice();
    setVisiblePageWidgets(false);
    qDebug() << "disconnect FLS device";
    resetSettingToDefault();
}

void FLSDevice::forgetEdits()
{
    paramChanged = false;
    rangeChangedTo1023 = false;
    rangeChangedTo4095 = false;
    viewIconChangedParam(false);
}

int FLSDevice::resetDeviceIsConnected()
{
    // Nothing answered for a whole watchdog period: back to searching. The
    // watchdog keeps running, so each silent period brings a fresh search.
    setVisiblePageWidgets(false);
    setConnected(false);
    showStatusMessageUp(tr(" "));
    showNoSensorHeard();
    sensorFound = false;
    sensorFound2 = false;
    answerIndex = 0;
    pollAwaited = false;
    // Whoever answers the search may be another sensor.
    forgetReadings();
    placeSilent.fill(false);
    // The widgets follow the sensor's next answer: an edit would no longer
    // show what a write sends.
    forgetEdits();
    startSearchDevices();
    updateParamWidgets = true;
    if (ui) {
        if (ui->label_NeedCalibDUT->isEnabled())
            ui->label_NeedCalibDUT->hide();
        if (ui->label_AlarmDUT->isEnabled())
            ui->label_AlarmDUT->hide();
    }
    emit signalWriteLog("Device is not responding");
    return 1;
}

int FLSDevice::resetSettingToDefault()
{
    for (Switch *sw : {swAngle, swTermo, swEcoDrive, swSendSerNum, swInvers, swMaster}) {
        if (sw)
            sw->setState(false);
    }

    currentNetNum = 0;
    updateParamWidgets = true;
    paramChanged = false;
    setSearchActive(false);
    notCalibrated = false;
    emptyValue = 0;
    fullValue = 0;
    range1023 = false;
    range4095 = false;
    rangeChangedTo4095 = false;
    rangeChangedTo1023 = false;
    setConnected(false);
    passwordEntered = false;
    storedPassword = 0;
    sensorFound = false;
    sensorFound2 = false;
    answerIndex = 0;
    pollAwaited = false;

    forgetList();
    foundNetNums.clear();
    currentDeviceIndex = -1;
    lostNetNums.clear();
    serialKnown.fill(false);
    forgetSerialDoubts();
    forgetReadings();
    sensorModels.fill(static_cast<int>(fls::Model::Unknown));
    emit copyNetNumToParent(foundNetNums);
    emit copyQueueSurveyDevice(answerIndex);

    setVisiblePageWidgets(false);
    if (ui) {
        ui->label_NeedCalibDUT->hide();
        ui->label_AlarmDUT->hide();
        ui->label_StableDUT->setText(tr("Не стабилен"));
        ui->label_StableDUT->adjustSize();
        ui->label_StableDUT->setStyleSheet("QLabel {color : #E32323;font-size:18px;}");
    }
    return 1;
}

void FLSDevice::writeLogFile()
{
    // A selection beyond the three polled sensors has no readings: zeros.
    qint32 cnt = 0;
    quint16 levelWord = 0;
    qint8 temperature = 0;
    if (currentDeviceIndex >= 0 && currentDeviceIndex < kMaxSensors) {
        const auto i = size_t(currentDeviceIndex);
        cnt = cntValues[i];
        levelWord = levelWords[i];
        temperature = temperatures[i];
    }
    emit signalWriteLog(QString("Current=%1 ,Level=%2 ,Temperature=%3").arg(cnt).arg(levelWord).arg(int(temperature)));
}

void FLSDevice::setConfigSlaveQF470(int config)
{
    qDebug() << "config = " << config;
}

void FLSDevice::setPeriodSendingSlaveASCiiQF470(int newPeriod)
{
    qDebug() << "newPeriod = " << newPeriod;
}

quint8 FLSDevice::indexOfNetNum(quint8 netNum) const
{
    // A place past the end of the list counts as network number 0.
    auto found = [this](int i) { return i < foundNetNums.size() ? quint8(foundNetNums.at(i)) : quint8(0); };
    if (found(0) == netNum)
        return 0;
    if (found(1) == netNum)
        return 1;
    if (found(2) == netNum)
        return 2;
    return 1;
}

quint8 FLSDevice::calc_crc8(const uchar *data, int len) const
{
    if (!data || len <= 0)
        return 0;
    return frame::calc_crc8(data, len);
}
