#ifndef FLSDEVICE_H
#define FLSDEVICE_H

#include "devices/base/basedevice.h"
#include "link/openedsensors.h"

#include <QByteArray>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class LiterToPercent;
class MyItemDelegateForCell;
class QComboBox;
class QLabel;
class QStandardItemModel;
class QTableView;
class RingBuffer;
class Security;
class Switch;
namespace fls {
struct AllData;
enum class Model;
} // namespace fls
namespace fwimage {
enum class Model;
}
class WidgetTar;

// Page of the wired fuel level sensors on the RS-485/RS-232 bus. It drives the
// main window's form, which it is given, and shares the main window's serial
// port without owning it. Up to three sensors found on the bus are polled in
// turn, one a tick, a sensor that left its poll unanswered passed at the next
// tick; the per-sensor arrays and cards are indexed by the sensor's place:
// the listed numbers of the page's kind, or not yet known as another kind,
// in list order (reachedNetNums()). The session (timers, search, watchdog,
// intake) is the base's.
class FLSDevice : public BaseDevice
{
    Q_OBJECT
public:
    // What the main window asks of the active page.
    bool settingsEdited() const override { return isParamChanged(); }
    void discardEdits() override { discardParamChanges(); }
    void loadFactorySettings() override { loadFactoryParams(); }
    // The edited flags and their marks go together.
    void forgetEdits() override;

    static constexpr int kMaxSensors = 3;
    // Counts averaged for the stability grade.
    static constexpr int kCountHistory = 8;

    FLSDevice(Ui_Deruvivuriri *form, QSerialPort *port);
    ~FLSDevice() override;

    // The main window's writes and the tests set these from outside.
    using BaseDevice::setConnected;
    using BaseDevice::setSearchActive;
    // Tests hold polling still to count a procedure's own frames.
    using BaseDevice::pausePolling;

    // Index 0..2 of a network number among the found sensors; 1 when it is none of them.
    quint8 indexOfNetNum(quint8 netNum) const;
    quint8 calc_crc8(const uchar *data, int len) const;

    // Accessors.
    bool isNotCalibrated() const { return notCalibrated; }
    quint16 getLevel() const { return level; }
    QLabel *getLabelAlarm() const { return labelAlarm; }
    bool isAutoCalibrationActive() const { return autoCalibrationActive; }
    void setAutoCalibrationActive(bool value) { autoCalibrationActive = value; }
    Switch *getSwitchInvers() const { return swInvers; }
    Switch *getSwitchAngle() const { return swAngle; }
    Switch *getSwitchMaster() const { return swMaster; }
    Switch *getSwitchTermo() const { return swTermo; }
    Switch *getSwitchEcoDrive() const { return swEcoDrive; }
    Switch *getSwitchSendSerNum() const { return swSendSerNum; }
    bool isPasswordEntered() const { return passwordEntered; }
    quint32 getStoredPassword() const { return storedPassword; }
    quint8 getCurStep() const { return curStep; }
    void setPasswordEntered(bool value) { passwordEntered = value; }
    // The open litres/percent dialog, which the table answer fills; null
    // once it is gone.
    LiterToPercent *getLiterToPercent() const;
    void setLiterToPercent(LiterToPercent *value);
    // The sensor's own table write: names the sensor whose acknowledgement
    // counts, and tells whether it came.
    void expectTableWriteAnswer(quint8 net);
    bool isTableWriteAcknowledged() const { return tableWriteAcknowledged; }
    int getCurrentDeviceIndex() const { return ownListPlace(); }
    // The sensor at this place of the list becomes the one the page names,
    // shows and addresses; a new list keeps it while it lists it.
    void setCurrentDeviceIndex(int index);
    // The network number a parameter write is to give the selected sensor.
    // Refused with a message when another listed sensor has it: two sensors
    // would answer at one number. Taken, the search after the write finds
    // the selected sensor under it, or under its old number when it kept it.
    // False with nothing told when the session ended meanwhile.
    bool claimNetNum(Procedure &run, quint8 newNet);
    bool isSensorFound() const { return sensorFound; }
    // The serial of the found sensor at this place has come since the last
    // search: its card holds that sensor's and no earlier one's.
    bool isSerialKnown(int sensor) const;
    // Its serial came since its number last fell silent or answered as
    // another kind or model: the serial of the sensor answering there now,
    // not of one that may have been replaced meanwhile.
    bool isSerialConfirmed(int sensor) const;
    // Asks each found sensor whose serial has not come, or is not confirmed,
    // the questions in the door's turns, and waits inside `run` for their
    // answers; false when the page was left meanwhile.
    bool askMissingSerials(Procedure &run);
    // The serials of the sensors at the first `count` places are no longer
    // confirmed: askMissingSerials() asks them again. A sensor put in
    // another's place between two polls, of its model, changes nothing else
    // the page hears.
    void unconfirmSerials(int count);
    void setSensorFound(bool value) { sensorFound = value; }
    int getEmptyValue() const { return emptyValue; }
    int getFullValue() const { return fullValue; }
    int getLastAnswer() const { return lastAnswer; }
    bool isNewFirmware() const { return newFirmware; }
    bool isParamChanged() const { return paramChanged; }
    void setParamChanged(bool value) { paramChanged = value; }
    bool isRangeChangedTo1023() const { return rangeChangedTo1023; }
    void setRangeChangedTo1023(bool value) { rangeChangedTo1023 = value; }
    bool isRangeChangedTo4095() const { return rangeChangedTo4095; }
    void setRangeChangedTo4095(bool value) { rangeChangedTo4095 = value; }
    bool isRange1023() const { return range1023; }
    void setRange1023(bool value) { range1023 = value; }
    bool isRange4095() const { return range4095; }
    void setRange4095(bool value) { range4095 = value; }
    void setQF260(bool value) { modelQF260 = value; }
    bool isGenericFLS() const { return modelGeneric; }
    bool isQF470() const { return modelQF470; }
    bool isQF260() const { return modelQF260; }
    bool isQF210() const { return modelQF210; }
    bool isQF410() const { return modelQF410; }
    quint8 getCurrentNetNum() const { return currentNetNum; }
    // The model that the sensor a firmware download restarts (the one at the
    // current network number) reported of itself; None while it reported no
    // model of a firmware file or does not answer (flsdevice_update.cpp).
    fwimage::Model firmwareModel() const;
    // Network number of the sensor picked in the network-number combo: the
    // one the page shows and every write goes to.
    quint8 getSelectedNetNum() const { return selectedNetNum(); }
    // True once the picked sensor's all-data answer gave its readings.
    bool hasReadingsOfSelected() const;
    // The picked sensor was heard in this list and has since left its
    // turns unanswered while other sensors answer theirs (judged at the
    // poll, showSilentCards()): what the page shows of it is not of now,
    // and nothing is sent to it until it answers again.
    bool isPickedSilent() const;
    // The picked sensor's readings are of now (hasCurrentReading()), after
    // its next answer when the machine held the program: values worked out
    // from them belong to the sensor as it is. Without them the user is
    // told, and false returned; false too when `run` ended while waiting.
    bool requireSensorReadings(Procedure &run);
    void setCurrentNetNum(quint8 value) { currentNetNum = value; }
    void pollSent() { refreshWaitsForPoll = false; }
    bool isUpdateParamWidgets() const { return updateParamWidgets; }
    void setUpdateParamWidgets(bool value) { updateParamWidgets = value; }
    quint16 getCurrentFirmware() const { return currentFirmware; }
    MyItemDelegateForCell *getItemDelegateTar() const { return itemDelegateTar; }
    QStandardItemModel *getModelTar() const { return modelTar; }
    QTableView *getTableViewTar() const { return tableViewTar; }
    WidgetTar *getWidgetTarLitres() const { return widgetTarLitres; }
    WidgetTar *getWidgetTarSensor1() const { return widgetTarSensor1; }
    WidgetTar *getWidgetTarSensor2() const { return widgetTarSensor2; }
    WidgetTar *getWidgetTarSensor3() const { return widgetTarSensor3; }
    int getCurrentValue() const { return currentValue; }
    quint8 getConfigByteA() const { return configByteA; }
    void setConfigByteA(quint8 value) { configByteA = value; }
    quint8 getConfigByteB() const { return configByteB; }
    quint8 getSlavePeriod() const { return slavePeriod; }
    bool isNeedUpdateSlaveState() const { return needUpdateSlaveState; }
    void setNeedUpdateSlaveState(bool value) { needUpdateSlaveState = value; }
    float getOutputVoltage() const { return outputVoltage; }
    int getStabilityGrade(int sensor) const;

public slots:
    // Lifecycle. A session starts blank: what an earlier one's sensors said
    // is not shown as this one's.
    void connectDevice() override;
    void disconnectDevice() override;
    int resetDeviceIsConnected();
    int resetSettingToDefault();
    int setDefaultValuesToGuiField();
    void writeLogFile();

    // QF470 slave sensors: nothing is sent, the sensor has no frame for them.
    quint8 getStateSlaveQF470() const { return 34; }
    void setConfigSlaveQF470(int config);
    void setPeriodSendingSlaveASCiiQF470(int newPeriod);
    quint8 *getSlaveAddress() { return slaveAddresses.data(); }

    // Configuration bytes and mode switches.
    void addSwitchToEngineerMenuWidget();
    bool setVisibleSwitch(bool visible);
    void functionSWMaster();
    void functionSwInvers();
    void functionSwAngle();
    void enableSendSerNumForQF260();
    void setEcoDrive();
    void disableTermo();
    void functionSwitchLitres();
    void functionSwitchPercents();
    bool discardParamChanges();
    bool loadFactoryParams();

    // Widgets and status display.
    bool initUI();
    void initIcons();
    void initStatusMessage();
    bool setVisiblePageWidgets(bool visible);
    void changeIconBtnConnectDevice(QString state, bool darkTheme);
    void setColorLabelLevel(QString color);
    void addAndPlacePictQuestion(QWidget *widget, QString name);
    bool viewIconChangedParam(bool isNeed);
    bool hideBirds();

    // Password procedure (flsdevice_password.cpp): the "security" entry's
    // probe and its dialog, one procedure of the page.
    void checkPass();
    // Called by name by the password dialog's buttons, inside checkPass()'s
    // procedure; they read its fields and refuse a password the sensor
    // cannot take. setPass and delPass give false (nothing sent) without an
    // open dialog.
    void inputPass();
    bool setPass();
    bool delPass();

public:
    // Sends one password frame (0xF7 set, 0xF8 enter) inside `run`, which
    // holds the line from then on; a new password shows the lock. What the
    // sensor said of it, for the caller to judge; nothing once the session
    // ended.
    std::optional<Outcome> sendPass(Procedure &run, int pass, uchar step, uchar cmd);
    // The step every write to the sensor runs first: the last look at the
    // sensor (Procedure::sensorStillHeard()), then, while a password has
    // been entered, the password again with 0xF8. It leaves polling to the
    // write that runs it; a refusal is told when the write is over. False
    // when the sensor is no longer heard or the session ended during its
    // wait: the write goes no further.
    bool passwordStep(Procedure &run);
    // Sends a write inside `run` and gives what became of it once its
    // answer's way is over: taken (the sensor answered under the write's
    // command), refused (0xFD) or unanswered. Only answers that arrive
    // after the send count, and a refusal counts however it is glued to
    // others. Nothing when the sensor was no longer heard or the session
    // ended.
    std::optional<Outcome> writeOutcome(Procedure &run, const QByteArray &frame);
    // The all-data request to the selected sensor, inside `run`, and its
    // answer taken as that sensor's, its settings widgets refreshed from it;
    // true when it answered. Polling goes on from it.
    bool reRead(Procedure &run);
    // Waits inside `run` while the page searches, a search period at most.
    bool awaitSearchEnd(Procedure &run);

    // Calibration without fuel of the picked sensor (flsdevice_levels.cpp):
    // Empty and Full from its count and temperature, written with the
    // password step before each frame. Refused with a message while the
    // sensor has given no readings.
    void autoCalibrateFullEmptyFLS(Procedure &run);
    // Empty, then Full, to the picked sensor inside `run`, which holds the
    // line for both: the password step before each, and each answer taken
    // when it came. False when the session ended meanwhile: nothing more
    // is sent.
    bool writeLevels(Procedure &run, qint32 empty, qint32 full);

signals:
    void signalWasSetEmptyLevel(int emptyVal);
    void signalWasSetFullLevel(int fullVal);
    void signalUpdateCNTForAutoCalib();
    void signalUpdateSlaveState();

protected:
    // The session's hooks: the intake, the poll and the watchdog.
    std::vector<int> answerLengths(quint8 command) const override;
    // A fuel sensor's answer forms make the number a sensor of the page,
    // every other family's do not; a picked sensor gone silent beside others
    // that answer takes nothing the page would send.
    QList<AnswerKind> ownKinds() const override { return {AnswerKind::FuelSensor}; }
    bool sensorSilent() const override { return isPickedSilent(); }
    // Its calibration table request reads too.
    bool isRead(const QByteArray &frame) const override;
    void takeSearchAnswer(const QByteArray &chunk) override;
    void takeFrame(const QByteArray &frame) override;
    void pollTick() override;
    // The sensors polled take their turns one poll each; a lost sensor's
    // probe takes one more now and then.
    int readingRoundMs(int place) const override;
    void watchdogRanOut() override;
    // A new search forgets the sensors the last one found; its answer lists
    // them again.
    void searchStarting() override;
    // The lines hide with the page's widgets; a message brings the lower one
    // back on its own.
    bool messageRevealsLowerLine() const override { return true; }
    // Only the answer to a password frame or a write is judged.
    void forgetLastAnswer() override;
    QByteArray stillProbedNetNums() const override { return lostNetNums; }
    // Only the sensors the page polls may be picked; the combo is the
    // network-number combo.
    int listReach() const override { return kMaxSensors; }
    QComboBox *listCombo() const override;
    // The picked sensor is named, shown and addressed; the user's pick asks
    // it for its serial and firmware (`run`), whichever sensor the polling
    // is at.
    void listedPlaceTaken(Procedure *run) override;
    // Sensors that joined the bus are shown and polled with the others,
    // and asked their serials.
    void listedJoined(int from) override;
    // A number that showed another kind leaves its place, one that showed
    // the page's kind again takes one.
    void reachChanged() override;
    // The poll asks the sensors at the places in turn, and the number the
    // page works with while it holds no place.
    QByteArray polledNetNums() const override;
    // The picked sensor's model, as its readings named it.
    QString heardStatusText() const override;
    // A second start is told on the upper line, which carries passing
    // remarks, or in the table dialog that covers the page.
    void tellProcedureRunning() override;

private:
    // Answer handlers.
    void handleAllData(const QByteArray &frame);
    void handleSerialAndFirmware(const QByteArray &frame, quint8 net);
    void showSelectedSerial();
    // The picked sensor's level of now, or none while it has not come.
    void showPickedLevel();
    // A card whose sensor fell silent says so in place of its last level,
    // and so does the page for the picked sensor.
    void showSilentCards();
    void showPickedSilent();
    // The last look before a frame to the picked sensor: still heard
    // (Procedure::sensorStillHeard()) and not silent among the others;
    // otherwise told, and the procedure ends.
    bool pickedStillHeard(Procedure &run);
    bool askLostSerial();
    // The serial known at `place` is no longer taken for the sensor there.
    void doubtSerial(int place);
    void forgetSerialDoubts();
    void handleLevelAck(quint8 command);
    void handleHorizon();
    void handlePassword(quint8 command);
    // The sensor's own table (flsdevice_table.cpp): its 0xEF answer and the
    // acknowledgement of its 0xF1 write.
    void handleTableAnswer(quint8 command, quint8 net, const QByteArray &frame);
    // The parameter widgets of the selected sensor, refreshed from its own
    // answer: first the choices its model offers, then its settings.
    void listModelChoices(const fls::AllData &data);
    void showSelectedSettings(quint8 mode, QString &logText);
    void showFilterSettings(fls::Model model, quint8 b);
    // What the next parameter write starts from, and the engineer switches.
    void keepSettingsRead(fls::Model model, quint8 a, quint8 b);
    void showLevelRange(quint8 a, size_t sensor, QString &logText);
    // The output type and the value pair (level, frequency or voltage) it shows.
    void showOutputMode(quint8 mode, quint8 configCOfAnswer, size_t sensor);
    // The number of the sensor the page names now; its model's status line.
    quint8 nameShownSensor(fls::Model model, size_t sensor);
    // 0xF2 with one bit of byte A or B flipped, relative to the sensor's own
    // byte, and a short wait for the answer; false when the toggle did not
    // begin (the switch clicked goes back) or the page was left during it.
    bool sendConfigWrite(Procedure &run, Switch *clicked, quint8 flipA, quint8 flipB);
    // A toggle that did not begin: the switch the user clicked goes back.
    bool toggleBegan(Procedure &run, Switch *clicked);
    QList<QLabel *> changeMarks() const;
    // A place of the found sensors' list (and of the polled ones).
    bool isFoundPlace(int sensor) const;
    void clearModelFlags();
    // Password exchange helpers (flsdevice_password.cpp).
    // The base's password step with one password frame to the picked
    // sensor; gives what the sensor said of it, nothing when the page was
    // left during the wait. The sensors opened here follow it.
    std::optional<Outcome> exchangePassword(Procedure &run, quint8 cmd, quint32 password);
    // A password step's outcome where the user looks: `done` on the upper
    // status line for a while, a box for a refusal or a silence (with what
    // is left unconfirmed, if anything).
    void tellPasswordOutcome(Outcome said, const QString &done, const QString &unconfirmed);
    // A passing remark on the upper status line.
    void remark(const QString &text);
    // The page on the form the page's messages and dialogs go over.
    QWidget *dialogParent();
    // Runs the password dialog with the page as its receiver.
    void runSecurityDialog(Procedure &run, SensorProtection::State state);
    // The serial of the picked sensor as the sensors opened here are kept
    // by; empty while it has not come.
    QString pickedSensorIdentity() const;
    // Whether the probe may go to the picked sensor, its serial asked first
    // when that matters; nothing when the page was left meanwhile.
    std::optional<OpenedSensors::Probe> probeForPicked(Procedure &run);
    // The password typed in a field of the dialog; a message and nothing
    // when it cannot be sent.
    std::optional<quint32> typedPassword(const QString &text);

    // --- private helpers of the answer intake (flsdevice_answers.cpp) ---
    // Polling goes on with the next sensor of the list (answerIndex), and
    // the main window's requests follow it.
    void pollNextSensor();
    // A sensor that left its poll unanswered keeps the others from being
    // read no longer than its wait: the next tick asks the next sensor.
    void passUnansweredPoll();
    // What a poll turn asks, once the last turn's question left the door.
    void askAtTurn();
    bool isFoundNetNum(quint8 net) const;
    WidgetTar *cardOf(int sensor) const;
    int modelOfFlags() const; // an fls::Model
    void takeReadings(const fls::AllData &data, QString &logText);
    // The answering sensor's (si) readings, and the selected one's (ci)
    // count as the page's current value.
    void storeReadings(const fls::AllData &data, size_t si, size_t ci);
    // Temperature, count and level of the answering sensor (s) and the
    // selected one (c), on the page and on the sensor's card.
    void showReadings(int s, int c);
    // The selected sensor's Empty and Full, and an acknowledged level write
    // reported with them.
    void takeLevelAcks(size_t ci);
    void updateStability(int sensor);
    void showLevelState(int sensor, int selected);
    void showCalibrationState(int sensor, int selected);
    // byte23: the answer's byte 23, or -1 when the answer carries none.
    void showSendSerNumAndVoltage(int byte23, int selected);
    void showOutputValues(int selected);
    // --- end of answer intake helpers ---

    // --- private helpers of the core, configuration and widgets ---
    // The sensors' readings, serials and firmware, and what the page shows
    // of them, back to none.
    void forgetSensorValues();
    // Network number of the sensor chosen in the network-number combo: the
    // one whose bytes a configuration write carries.
    quint8 selectedNetNum() const;
    // The network-number field and combo name the selected sensor.
    void showSelection();
    // The places follow the listed numbers within reach: a place whose
    // number changed forgets what it held, the picked sensor's place
    // follows the number the page works with.
    void followPlaces();
    void forgetPlace(int place);
    void followPick();
    // The steps of taking a search answer `found`: the sensors missing from
    // it are looked for later; the list replaces the last one; the page
    // shows it; the listed sensors are asked their serials.
    void keepLostNetNums(const QByteArray &found);
    void takeFoundList();
    void showFoundList();
    // The list label, the sensors polled, and the main window's requests.
    void showListedNumbers();
    void askSerialsOfFoundList();
    // The serial question of the listed place, unless its serial is known;
    // true when it was asked.
    bool askSerialOf(int place);
    // The steps of initUI() on the form, in their order.
    void buildCalibrationView();
    void setPageFonts();
    void setUpDeviceButtonsArea();
    void installFieldValidators();
    void showEngineerControls();
    void setStartingVisibility();
    void setStartingLevelAndMarks();
    void fillChoiceLists();
    void showStabilityUnknown();
    void placeAlarmPicture();
    // --- end of core, configuration and widgets helpers ---

    // Bus and connection state. The list and the place in it of the number
    // the page works with are the base's (listedNetNums(), ownListPlace()).
    // The numbers at the page's places, as it last followed them.
    QByteArray foundNetNums;
    // The place of the number the page works with; -1 while it holds none
    // (another kind answers there).
    int currentDeviceIndex = -1;
    // Network number of the selected sensor.
    quint8 currentNetNum = 0;
    int answerIndex = 0;
    // The last poll went to the sensor at answerIndex and its answer has not
    // been taken.
    bool pollAwaited = false;
    bool sensorFound = false;
    bool sensorFound2 = false;
    int lastAnswer = 0;
    bool refusedSinceSend = false; // a 0xFD answer came after the last judged frame
    // The command of the write writeOutcome() sends, while it waits.
    std::optional<quint8> writeAwaited;
    bool passwordEntered = false;
    quint32 storedPassword = 0; // the password last taken from the dialog
    quint8 curStep = 0xFF;      // the step byte of the last password frame

    // Per-sensor readings, indexed by the place in foundNetNums.
    std::array<qint8, kMaxSensors> temperatures{};
    std::array<quint16, kMaxSensors> levelWords{};
    std::array<qint32, kMaxSensors> cntValues{};
    std::array<qint32, kMaxSensors> emptyValues{};
    std::array<qint32, kMaxSensors> fullValues{};
    std::array<quint8, kMaxSensors> configA{};
    std::array<quint8, kMaxSensors> configB{};
    std::array<quint8, kMaxSensors> configC{};
    std::array<qint32, kMaxSensors> stabilityGrades{};
    std::array<quint32, kMaxSensors> serialNumbers{};
    std::array<bool, kMaxSensors> serialKnown{};
    // The serial was told before the place's number fell silent or answered
    // as another kind or model since: another sensor may answer there now.
    // It is asked again once the number answers (answeredSinceDoubt).
    std::array<bool, kMaxSensors> serialDoubted{};
    std::array<bool, kMaxSensors> answeredSinceDoubt{};
    // The picked sensor's own level has not come since the pick.
    bool pickedLevelAwaited = false;
    // The card shows its sensor's level (else that it is silent, or
    // nothing read yet).
    std::array<bool, kMaxSensors> cardLevelShown{};
    // The sensor was heard since its place was listed and has since fallen
    // silent (showSilentCards()), until it answers again.
    std::array<bool, kMaxSensors> placeSilent{};
    // Sensors an earlier search found and the last one did not: now and
    // then one is asked in place of a poll, and its answer brings a search.
    QByteArray lostNetNums;
    int pollsSinceProbe = 0;
    // The ticket of the last frame a poll turn handed the door.
    quint64 turnTicket = 0;
    int pollsSinceSerialAsk = 0;
    std::array<quint16, kMaxSensors> firmwareVersions{};
    std::array<RingBuffer *, kMaxSensors> cntHistory{};
    // Model of each sensor's last readings (an fls::Model); Unknown until
    // its first all-data answer.
    std::array<int, kMaxSensors> sensorModels{};

    // Copies for the selected sensor.
    quint16 level = 0;
    qint32 currentValue = 0;
    qint32 emptyValue = 0;
    qint32 fullValue = 0;
    quint8 configByteA = 0;
    quint8 configByteB = 0;
    quint16 currentFirmware = 0;
    float outputVoltage = 0.0f;
    bool notCalibrated = false;
    bool newFirmware = false;
    bool modelQF410 = false;
    bool modelQF210 = false;
    bool modelQF260 = false;
    bool modelQF470 = false;
    bool modelGeneric = false;

    // Parameter editing.
    bool paramChanged = false;
    bool updateParamWidgets = true;
    // A toggle's refresh waits for the next poll: an answer to a poll sent
    // before the write still carries the old bytes and would put the switch
    // back for good.
    bool refreshWaitsForPoll = false;
    void refreshAfterNextPoll();
    bool range1023 = false;
    bool range4095 = false;
    bool rangeChangedTo1023 = false;
    bool rangeChangedTo4095 = false;
    quint8 pendingConfigA = 0;
    quint8 pendingConfigB = 0;
    quint8 pendingConfigC = 0;
    quint8 pendingFiltration = 0;
    quint8 pendingNetNum = 0;
    quint8 shownConfigA = 0;
    quint8 shownConfigB = 0;
    QString shownFilterType;
    quint8 shownNetNum = 0;
    quint8 sendSerNumByte = 0;
    quint8 lastSendSerNumByte = 0;

    // Level setting and calibration.
    bool upLevelAcked = false;
    bool downLevelAcked = false;
    bool autoCalibrationActive = false;

    // Slave sensors of a QF470.
    std::array<quint8, 7> slaveAddresses{{1, 2, 3, 4, 5, 6, 7}};
    quint8 slavePeriod = 0;
    bool needUpdateSlaveState = false;

    // Objects held.
    Switch *swInvers = nullptr;
    Switch *swAngle = nullptr;
    Switch *swMaster = nullptr;
    Switch *swTermo = nullptr;
    Switch *swEcoDrive = nullptr;
    Switch *swSendSerNum = nullptr;
    QLabel *labelAlarm = nullptr;
    WidgetTar *widgetTarLitres = nullptr;
    WidgetTar *widgetTarSensor1 = nullptr;
    WidgetTar *widgetTarSensor2 = nullptr;
    WidgetTar *widgetTarSensor3 = nullptr;
    QTableView *tableViewTar = nullptr;
    QStandardItemModel *modelTar = nullptr;
    MyItemDelegateForCell *itemDelegateTar = nullptr;
    QPointer<LiterToPercent> literToPercent;
    int tableWriteNet = -1; // none expected
    bool tableWriteAcknowledged = false;
    Security *securityDialog = nullptr;
    Procedure *securityRun = nullptr; // checkPass()'s, while its dialog is open
    QFont pageFont;

    QPixmap pixArrowDown, pixLogo, pixLogo2, pixTemp, pixBtnFls, pixBtnFls2, pixAlarm, pixDevFonSmall,
        pixDevFonRedSmall, pixDeviceFonDark, pixArrow, pixWriteParam, pixEmptyBtn, pixFullBtn, pixTarBtn, pixBird,
        pixBirdGreen, pixLock, pixUnlock, pixQuestion;
};

#endif // FLSDEVICE_H
