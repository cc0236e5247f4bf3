/*
 * Checks the wired sensor page, FLSDevice, by driving it through a PageFixture that builds a
 * window, a form and the page afresh before every test. Tests call the page's slots directly, push
 * raw sensor bytes through the fixture, and observe the outcome with QSignalSpy on its signals and
 * by widget visibility relative to the DUT tab. Free helpers build byte frames: serialAndFirmware
 * and allData imitate sensor answers, and writeFrame builds the write frame a test expects the
 * page to emit. connectAs and openQuietSession bring the page to a connected state with its timers
 * stopped, so a spy counts only what the tested call sends.
 */
#include "calibration/myitemdelegateforcell.h"
#include "comboitems.h"
#include "deruvivuriri_form.h"
#include "devices/fls/flsdevice.h"
#include "devices/fls/flsprotocol.h"
#include "link/frame.h"
#include "pagefixture.h"
#include "resources/bundle.h"
#include "ui/switch.h"
#include "ui/widgettar.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QValidator>
#include <QtTest>

#include <iterator>
#include <memory>

// The wired sensor page on a real form: its lifecycle, its configuration
// switches and their frames, and its widgets. Sensor data reaches the page the
// way the main window hands it over, through run().
class TestFlsDevice : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test and loads the resource bundle the page's pictures are
    // expected to come from.
    void initTestCase();
    void init();
    void cleanup();

    // Lifecycle.
    void logLineRightAfterConstructionHoldsZeros();
    void indexOfNetNumWithoutFoundSensors();
    void indexOfNetNumAmongFoundSensors();
    void searchStartedTwiceSendsOneRequestPerTick();
    void newSearchForgetsTheSensorsFoundBefore();
    void connectHidesTheAlarmsAndSearchesAtOnce();
    void disconnectingAnIdlePageSendsNothingAndForgetsTheBus();
    void noTimerRunsWhileThePortIsClosed();
    void resetSettingToDefaultKeepsTheSelectedSensor();
    void slaveStubsSendNothing();
    void crcOfNothingIsZeroAndAFrameWithItsCrcGivesZero();
    void resetFrameCarriesTheWriteSignature();
    void defaultValuesAreDashes();
    void watchdogExpiryPromptsLogsAndSearchesAgainEachPeriod();

    // Configuration switches.
    void masterFlipStartsFromTheSensorsByte();
    void switchFramesGoToTheSelectedSensor();
    void configurationByteCTravelsOnlyWithNewQF470Firmware_data();
    void configurationByteCTravelsOnlyWithNewQF470Firmware();
    void angleFlipTurnsEcoDriveOffAndSearchesAgain();
    void termoEcoDriveLitresAndPercentsFlipTheirBits_data();
    void termoEcoDriveLitresAndPercentsFlipTheirBits();
    void sendSerNumTwiceSetsThenClearsTheBit();
    void refusableTogglesAskForAParameterRefresh_data();
    void refusableTogglesAskForAParameterRefresh();
    void aClickOnASwitchSendsItsFrame();
    void switchesSitInTheirRows();
    void discardRestoresTheFilterAsTheAnswerShowedIt_data();
    void discardRestoresTheFilterAsTheAnswerShowedIt();
    void discardRestoresInterfaceRangeAndNetNum();
    void discardLeavesAnUnnamedInterfaceAlone();
    void factorySettingsMarkEverythingChangedAndSendNothing();

    // Widgets.
    void afterInitUiNothingOfThePageShows();
    void showingThePageShowsItsWidgets();
    void qf260ShowsItsVoltageLabels();
    void showingNeverShowsTheAlarmPicture();
    void initUiFillsListsAndPlacesTheCalibrationView();
    void connectButtonCaptionFollowsStateAndTheme_data();
    void connectButtonCaptionFollowsStateAndTheme();
    void levelColourGoesIntoTheTemplates();
    void validatorsBoundTheirFields_data();
    void validatorsBoundTheirFields();
    void statusLines();
    void changeMarksShowAndHide();
    void questionPictureGoesBesideTheWidget();
    void pageWithoutAFormCopesWithEverything();

private:
    // Passes one chunk to the fixture, so tests never reach into the fixture directly; each call
    // is a separate delivery to the page.
    void feed(const QByteArray &bytes);
    // One sensor answers its serial number and firmware, then all its data.
    void connectAs(const QString &model, quint16 firmware, quint8 a, quint8 b, quint8 c = 0);
    // The switches' waits belong to a session: one runs with its timers held
    // still, so that only what a switch sends is counted.
    void openQuietSession();

    // Owns the window, the form and the page for one test; the three raw pointers below only
    // borrow from it and are cleared in cleanup().
    std::unique_ptr<PageFixture<FLSDevice>> fixture;
    QWidget *window = nullptr;
    Ui_Deruvivuriri *ui = nullptr;
    FLSDevice *page = nullptr;
};

namespace {

// The three bytes every write frame carries right after its command byte, placed there by
// writeFrame and checked by resetFrameCarriesTheWriteSignature.
const QByteArray kSignature = QByteArray::fromHex("5AC396");

// Builds the serial and firmware answer: start byte 0x3E, the network number, 0xFC, the serial in
// four little-endian bytes, then the firmware low byte before its high byte, and finally the CRC.
// For example, serial 4321 (0x10E1) becomes E1 10 00 00 and firmware 250 becomes FA 00.
QByteArray serialAndFirmware(quint8 net, quint32 serial, quint16 firmware)
{
    QByteArray f;
    f.append(char(0x3E)).append(char(net)).append(char(0xFC));
    for (int i = 0; i < 4; ++i)
        f.append(char(serial >> (8 * i)));
    f.append(char(firmware & 0xFF)).append(char(firmware >> 8));
    // frame::withCrc appends the checksum, so the returned frame is one byte longer than f.
    return frame::withCrc(f);
}

// An all-data answer of `length` bytes with the model byte at `modelAt`.
QByteArray allData(int length, int modelAt, quint8 model, quint8 a, quint8 b, quint8 byte23)
{
    // `length` counts the CRC byte, so the buffer holds length - 1 zeroed bytes and withCrc adds
    // the last one; a 24-byte answer therefore has data indices 0 to 22. Any byte not set below
    // stays zero.
    QByteArray f(length - 1, '\0');
    f[0] = char(0x3E);
    f[1] = 0; // the network number expected while no search has listed any
    f[2] = char(0xF0);
    // Fixed value that every answer built here carries at index 3.
    f[3] = 21;
    // The level goes in as two little-endian bytes at indices 4 and 5: 500 (0x01F4) becomes F4 01.
    const quint16 level = 500;
    f[4] = char(level & 0xFF);
    f[5] = char(level >> 8);
    // Writes a 32-bit value little-endian at `at`. It converts to quint32 before shifting, so even
    // a negative value yields its two's-complement bytes.
    auto le32 = [&f](int at, qint32 v) {
        for (int i = 0; i < 4; ++i)
            f[at + i] = char(quint32(v) >> (8 * i));
    };
    le32(6, 15000);
    le32(10, 10000);
    le32(14, 20000);
    // Configuration byte A goes to index 20 and B to index 22, whatever the model.
    f[20] = char(a);
    f[22] = char(b);
    // Only answers longer than 24 bytes have an index 23; a 24-byte answer stops at index 22, so
    // writing there would overrun the buffer.
    if (length > 24)
        f[23] = char(byte23);
    // The model byte is written last, so it overrides byte23 when both land at index 23, as in the
    // 25-byte QF260 answer.
    f[modelAt] = char(model);
    return frame::withCrc(f);
}

// 0x31, net, command, the write signature, payload, CRC-8.
QByteArray writeFrame(quint8 net, quint8 command, const QByteArray &payload)
{
    QByteArray f;
    f.append(char(0x31)).append(char(net)).append(char(command));
    f.append(kSignature).append(payload);
    // Example: net 7, command 0x88 and an empty payload give 31 07 88 5A C3 96 plus the CRC, seven
    // bytes in all.
    return frame::withCrc(f);
}

// Each int is narrowed to char, so only its low eight bits reach the array.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Shown on its page once the page shows (the form itself is never shown here).
bool showsOn(QWidget *w, QWidget *page)
{
    // isVisibleTo asks whether w would show once `page` shows. The window is never shown in these
    // tests, so plain isVisible() would be false for every widget.
    return w->isVisibleTo(page);
}

// Object names looked up with findChild on the window. afterInitUiNothingOfThePageShows pins the
// count at 42, so adding or removing a name needs that count changed as well.
const char *const kPageWidgets[] = {
    "label_43",
    "label_86",
    "labelQuestionPict",
    "labelQuestionPict_2",
    "labelQuestionPict_3",
    "labelQuestionPict_4",
    "labelQuestionPict_5",
    "labelQuestionPict_6",
    "labelQuestionPict_7",
    "labelQuestionPict_10",
    "comboBoxRangeDUT",
    "label_StableDUT",
    "comboBox_NetNumDUT",
    "label_ReqNetNumDUT",
    "label_NameListDevDUT",
    "label_ListDevDUT",
    "ButtonWriteParamDUT",
    "comboBox_FiltrDUT",
    "comboBox_ModeDUT",
    "label_SerNumVal",
    "label_SerNumName",
    "label_FirmwareName",
    "label_4DUT",
    "label_FreqNameDUT",
    "label_FreqValDUT",
    "label_FirmwareVal",
    "label_NaprNameDUT",
    "label_NaprValDUT",
    "label_UrovenDUT",
    "label_NameUrovenDUT",
    "label_19DUT",
    "label_21DUT",
    "label_22DUT",
    "lineDUT",
    "lineEditNetNumDUT",
    "label_TempNameDUT",
    "label_TempValDUT",
    "label_ProgressBarDUT",
    "progressBarLevelDUT",
    "labelTypeFiltration",
    "comboBoxTypeFiltration",
    "pushButtonAutoCalibrate",
};

} // namespace

void TestFlsDevice::initTestCase()
{
    initResourceBundle();
}

void TestFlsDevice::init()
{
    // A fresh fixture per test means no switch state, flag, timer or pending answer carries over
    // from the test before.
    fixture = std::make_unique<PageFixture<FLSDevice>>();
    window = fixture->window.get();
    ui = fixture->ui.get();
    page = fixture->page.get();
}

void TestFlsDevice::cleanup()
{
    // The fixture goes first, taking the page and its timers with it; the borrowed pointers are
    // then nulled so they cannot dangle into the next test.
    fixture.reset();
    page = nullptr;
    window = nullptr;
    ui = nullptr;
}

void TestFlsDevice::feed(const QByteArray &chunk)
{
    fixture->feed(chunk);
}

void TestFlsDevice::openQuietSession()
{
    // Connecting starts a search. The two feeds below answer it for network number 0, so later
    // switch frames have a sensor to go to.
    page->connectDevice();
    // The sensor at number 0 answers the search and a frame: nothing but
    // reads goes to a number that never answered.
    feed(bytes({0x3E, 0x00}));
    // The default firmware 250 used here is replaced when connectAs feeds a second serial and
    // firmware answer.
    feed(serialAndFirmware(0, 4321, 250));
    // These three stops come only after the answers, once the page has already found the sensor.
    // From here on no search, poll or watchdog request lands in a test's spies.
    page->stopSearchDevices();
    page->timerIntervalGetDataStop();
    page->resetAndStopTimerDeviceConnected();
}

void TestFlsDevice::connectAs(const QString &model, quint16 firmware, quint8 a, quint8 b, quint8 c)
{
    // Each model name picks the answer's length, the position of the model byte and its value.
    // QF210 and QF410 get 24 bytes with the model at 21, QF260 gets 25 bytes with it at 23, and
    // QF470 and any other name get 29 bytes with it at 27. Byte c reaches the sensor only in the
    // 29-byte answers.
    openQuietSession();
    feed(serialAndFirmware(0, 4321, firmware));
    if (model == "QF210")
        feed(allData(24, 21, 2, a, b, 0));
    else if (model == "QF410")
        feed(allData(24, 21, 1, a, b, 0));
    else if (model == "QF260")
        feed(allData(25, 23, 3, a, b, 3));
    else if (model == "QF470")
        feed(allData(29, 27, 0x62, a, b, c));
    else
        feed(allData(29, 27, 0x61, a, b, c));
    // A failed check here ends only this helper; the calling test then goes on with its next line.
    QVERIFY(page->isDeviceConnected());
}

// ---- Lifecycle ---------------------------------------------------------------

void TestFlsDevice::logLineRightAfterConstructionHoldsZeros()
{
    // A freshly built page writes one log line holding zeros. The second half of the test selects
    // index 7 while no sensor has been polled and expects the same zeros line, not a value read
    // from past the end of the polled data.
    QSignalSpy log(page, &FLSDevice::signalWriteLog);
    page->writeLogFile();
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.at(0).at(0).toString(), QString("Current=0 ,Level=0 ,Temperature=0"));

    // A selection beyond the polled sensors reads nothing out of bounds.
    page->setCurrentDeviceIndex(7);
    page->writeLogFile();
    QCOMPARE(log.at(1).at(0).toString(), QString("Current=0 ,Level=0 ,Temperature=0"));
}

void TestFlsDevice::indexOfNetNumWithoutFoundSensors()
{
    // With no search answer yet, number 0 maps to index 0 and every other number, including 255,
    // maps to 1.
    QCOMPARE(int(page->indexOfNetNum(0)), 0);
    QCOMPARE(int(page->indexOfNetNum(7)), 1);
    QCOMPARE(int(page->indexOfNetNum(255)), 1);
}

void TestFlsDevice::indexOfNetNumAmongFoundSensors()
{
    page->connectDevice();
    // A search answer listing 5, 9 and 12 ends the search. Indices follow the listed order, and
    // numbers that were not listed (7, and 0 as well) map to 1.
    feed(bytes({5, 9, 12}));
    QVERIFY(!page->isSearchActive());
    QCOMPARE(int(page->indexOfNetNum(5)), 0);
    QCOMPARE(int(page->indexOfNetNum(9)), 1);
    QCOMPARE(int(page->indexOfNetNum(12)), 2);
    QCOMPARE(int(page->indexOfNetNum(7)), 1);
    QCOMPARE(int(page->indexOfNetNum(0)), 1);
}

void TestFlsDevice::searchStartedTwiceSendsOneRequestPerTick()
{
    // A search period of its own, so that its timer is told from the poll's,
    // and no watchdog meanwhile to search again.
    BaseDevice::Intervals periods = page->intervals();
    // A 150 ms search period that no other timer of the page uses is what lets the loop below pick
    // out the search timer by its interval. The 60 s watchdog cannot fire within the five-second
    // waits.
    periods.search = 150;
    periods.watchdog = 60000;
    page->setIntervals(periods);
    QSignalSpy search(page, &FLSDevice::signalRequestForSearchDevices);
    page->connectDevice(); // its search asks at once
    page->startSearchDevices();
    // One request comes from connectDevice and one from the second start; a repeated start adds a
    // request but does not add a second timer.
    QCOMPARE(search.count(), 2);
    QVERIFY(page->isSearchActive());
    QTimer *timer = nullptr;
    // If several active timers had the search interval, the last one found would win; the distinct
    // 150 ms keeps the match unique.
    for (QTimer *t : page->findChildren<QTimer *>()) {
        if (t->isActive() && t->interval() == periods.search)
            timer = t;
    }
    QVERIFY(timer);
    // One tick, one request: the second start did not connect the timer
    // twice. Ticks are counted, however load spaces them.
    QSignalSpy ticks(timer, &QTimer::timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 3, 5000);
    // Each tick adds exactly one request to the two sent at start. A timer connected twice would
    // add two per tick and make this count fail.
    QCOMPARE(search.count(), 2 + ticks.count());

    page->stopSearchDevices();
    QVERIFY(!page->isSearchActive());
    // Nothing more while the page looks at the line four times, over two
    // search periods.
    const int stopped = search.count();
    QSignalSpy looks(page, &FLSDevice::signalCheckIncommingData);
    // Polling is expected to keep running after the search stops; its checks of the line serve as
    // a clock for the wait, while no search request may be sent.
    QTRY_VERIFY_WITH_TIMEOUT(looks.count() >= 4, 5000);
    QCOMPARE(search.count(), stopped);
}

void TestFlsDevice::newSearchForgetsTheSensorsFoundBefore()
{
    page->connectDevice();
    feed(bytes({5, 9, 12}));
    QVERIFY(page->isSensorFound());
    // Three listed sensors count as found; starting a new search is expected to clear that state
    // at once.
    page->startSearchDevices();
    QVERIFY(!page->isSensorFound());

    // A one-sensor answer to the new search leaves no trace of the old three.
    feed(bytes({0x12}));
    QVERIFY(!page->isSensorFound());
    QCOMPARE(int(page->getCurrentNetNum()), 0x12);
    page->stopSearchDevices();
}

void TestFlsDevice::connectHidesTheAlarmsAndSearchesAtOnce()
{
    QSignalSpy search(page, &FLSDevice::signalRequestForSearchDevices);
    // The four labels are shown first, so the check below proves that connectDevice hides them
    // itself.
    for (QLabel *l :
         {ui->label_NeedCalibDUT, ui->label_AlarmDUT, ui->label_NaprNameQF260DUT, ui->label_NaprValQF260DUT})
        l->show();
    page->setUpdateParamWidgets(false);
    page->connectDevice();
    // Exactly one search request goes out immediately, without waiting for the search period.
    QCOMPARE(search.count(), 1);
    QVERIFY(page->isSearchActive());
    QVERIFY(page->isUpdateParamWidgets());
    for (QLabel *l :
         {ui->label_NeedCalibDUT, ui->label_AlarmDUT, ui->label_NaprNameQF260DUT, ui->label_NaprValQF260DUT})
        QVERIFY2(!showsOn(l, ui->DUT), qPrintable(l->objectName()));
    // Disconnecting stops the search started here before cleanup runs.
    page->disconnectDevice();
}

void TestFlsDevice::disconnectingAnIdlePageSendsNothingAndForgetsTheBus()
{
    QSignalSpy writes(page, &FLSDevice::writeData);
    QSignalSpy list(page, &FLSDevice::copyNetNumToParent);
    QSignalSpy queue(page, &FLSDevice::copyQueueSurveyDevice);
    // Every switch, flag and mode is set by hand. The disconnect below must clear all of them
    // without sending a single frame, since no sensor was ever connected.
    for (Switch *sw : {page->getSwitchAngle(), page->getSwitchTermo(), page->getSwitchEcoDrive(),
                       page->getSwitchSendSerNum(), page->getSwitchInvers(), page->getSwitchMaster()})
        sw->setState(true);
    page->setParamChanged(true);
    page->setConnected(true);
    page->setPasswordEntered(true);
    page->setRange4095(true);
    page->setSearchActive(true);

    page->disconnectDevice();

    QCOMPARE(writes.count(), 0);
    // The parent is told once that the bus has no numbers left (an empty array) and once that the
    // survey queue holds 0 entries.
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.at(0).at(0).toByteArray(), QByteArray());
    QCOMPARE(queue.count(), 1);
    QCOMPARE(queue.at(0).at(0).toInt(), 0);
    for (Switch *sw : {page->getSwitchAngle(), page->getSwitchTermo(), page->getSwitchEcoDrive(),
                       page->getSwitchSendSerNum(), page->getSwitchInvers(), page->getSwitchMaster()})
        QVERIFY(!sw->getState());
    QVERIFY(!page->isParamChanged());
    QVERIFY(!page->isDeviceConnected());
    QVERIFY(!page->isPasswordEntered());
    QVERIFY(!page->isRange4095());
    QVERIFY(!page->isSearchActive());
    QVERIFY(page->isUpdateParamWidgets());
    QVERIFY(!showsOn(page->getLabelStatusMessage(), ui->DUT));
}

void TestFlsDevice::noTimerRunsWhileThePortIsClosed()
{
    // Collects the intervals of the page's active child timers as strings, so a failing comparison
    // shows which periods are still running.
    const auto running = [this] {
        QStringList active;
        for (const QTimer *t : page->findChildren<QTimer *>()) {
            if (t->isActive())
                active << QString::number(t->interval());
        }
        return active;
    };
    QCOMPARE(running(), QStringList());
    page->connectDevice();
    QVERIFY(!running().isEmpty());
    page->disconnectDevice();
    QCOMPARE(running(), QStringList());

    // A search answer of several sensors after the port closed sets no period going.
    page->setSearchActive(true);
    feed(bytes({5, 9}));
    // A two-sensor answer ends the search, but because the port is closed it must not start any
    // poll or watchdog period.
    QVERIFY(!page->isSearchActive());
    QCOMPARE(running(), QStringList());
}

void TestFlsDevice::resetSettingToDefaultKeepsTheSelectedSensor()
{
    page->setCurrentDeviceIndex(2);
    page->setCurrentNetNum(9);
    // Resetting keeps the selected index at 2 while setting the network number back to 0, and puts
    // the stable label back to its red "not stable" state.
    page->resetSettingToDefault();
    QCOMPARE(page->getCurrentDeviceIndex(), 2);
    QCOMPARE(int(page->getCurrentNetNum()), 0);
    QCOMPARE(ui->label_StableDUT->text(), QString("Не стабилен"));
    QCOMPARE(ui->label_StableDUT->styleSheet(), QString("QLabel {color : #E32323;font-size:18px;}"));
}

void TestFlsDevice::slaveStubsSendNothing()
{
    QSignalSpy writes(page, &FLSDevice::writeData);
    // These QF470 slave setters are expected to change nothing: the state stays at 34, the seven
    // addresses stay 1 to 7, the period stays 0, and no frame is sent.
    page->setConfigSlaveQF470(5);
    page->setPeriodSendingSlaveASCiiQF470(10);
    QCOMPARE(int(page->getStateSlaveQF470()), 34);
    const quint8 *addresses = page->getSlaveAddress();
    for (int i = 0; i < 7; ++i)
        QCOMPARE(int(addresses[i]), i + 1);
    QCOMPARE(int(page->getSlavePeriod()), 0);
    QCOMPARE(writes.count(), 0);
}

void TestFlsDevice::crcOfNothingIsZeroAndAFrameWithItsCrcGivesZero()
{
    // A null pointer, a zero length and a negative length all return 0 without reading the buffer.
    QCOMPARE(int(page->calc_crc8(nullptr, 0)), 0);
    const uchar some[] = {0x31, 0x05, 0xF0};
    QCOMPARE(int(page->calc_crc8(some, 0)), 0);
    QCOMPARE(int(page->calc_crc8(some, -3)), 0);
    // Appending the CRC of a buffer to that buffer makes the CRC over the whole frame 0; a
    // receiver can rely on this to check an incoming frame in one pass.
    const uchar crc = page->calc_crc8(some, 3);
    const uchar whole[] = {0x31, 0x05, 0xF0, crc};
    QCOMPARE(int(page->calc_crc8(whole, 4)), 0);
    // The check value of this CRC-8 over "123456789".
    const QByteArray check("123456789");
    QCOMPARE(int(page->calc_crc8(reinterpret_cast<const uchar *>(check.constData()), check.size())), 0xA1);
}

void TestFlsDevice::resetFrameCarriesTheWriteSignature()
{
    // The reset request takes no payload, so it is exactly 3 header bytes, 3 signature bytes and
    // the CRC, which makes 7 bytes.
    const QByteArray sent = fls::resetRequest(7);
    QCOMPARE(sent.size(), 7);
    QCOMPARE(sent, writeFrame(7, 0x88, QByteArray()));
    QCOMPARE(sent.left(6), QByteArray::fromHex("3107885AC396"));
}

void TestFlsDevice::defaultValuesAreDashes()
{
    // The call returns 1, and each of the six value labels is expected to read "--" afterwards.
    QCOMPARE(page->setDefaultValuesToGuiField(), 1);
    for (QLabel *l : {ui->label_ValCurrent, ui->label_NaprValDUT, ui->label_UrovenDUT, ui->label_FreqValDUT,
                      ui->label_FirmwareVal, ui->label_SerNumVal})
        QCOMPARE(l->text(), QString("--"));
}

void TestFlsDevice::watchdogExpiryPromptsLogsAndSearchesAgainEachPeriod()
{
    QSignalSpy log(page, &FLSDevice::signalWriteLog);
    QSignalSpy search(page, &FLSDevice::signalRequestForSearchDevices);
    // Only the watchdog period is set; every other interval keeps the value it has in a
    // default-built Intervals.
    BaseDevice::Intervals quick;
    quick.watchdog = 500;
    page->setIntervals(quick);
    page->connectDevice();
    // A connected, polling page is set up by hand here, so that only the watchdog running out can
    // undo this state.
    page->stopSearchDevices(); // as a search answer would; the page then polls
    page->setConnected(true);
    page->setSensorFound(true);
    page->setVisiblePageWidgets(true);
    page->showStatusMessage("Подключен QF210");
    page->showStatusMessageUp("extra");
    page->setUpdateParamWidgets(false);
    const int searchesBefore = search.count();

    // The 7 s cap leaves room for a 500 ms period on a loaded machine.
    QTRY_VERIFY_WITH_TIMEOUT(log.count() >= 1, 7000);
    QCOMPARE(log.at(0).at(0).toString(), QString("Device is not responding"));
    // On expiry the page logs, puts back the "connect the sensor" status, blanks the upper line,
    // drops the connected and found states, hides the level and starts searching again.
    QCOMPARE(page->getLabelStatusMessage()->text(), QString("Подключите датчик"));
    QCOMPARE(page->getLabelStatusMessageUp()->text(), QString(" "));
    QVERIFY(!page->isDeviceConnected());
    QVERIFY(!page->isSensorFound());
    QVERIFY(page->isSearchActive());
    QVERIFY(page->isUpdateParamWidgets());
    QVERIFY(search.count() > searchesBefore);
    QVERIFY(!showsOn(ui->label_UrovenDUT, ui->DUT));

    // Nothing answers: the watchdog runs out again a period later.
    QTRY_VERIFY_WITH_TIMEOUT(log.count() >= 2, 7000);
    QCOMPARE(log.at(1).at(0).toString(), QString("Device is not responding"));
    page->disconnectDevice();
}

// ---- Configuration switches ------------------------------------------------

void TestFlsDevice::masterFlipStartsFromTheSensorsByte()
{
    // QF470 firmware 209 includes byte C, so the payloads here have three bytes: A = 0x00, B =
    // 0x05, C = 0x00.
    connectAs("QF470", 209, 0x00, 0x05, 0x00);
    QSignalSpy writes(page, &FLSDevice::writeData);
    QSignalSpy check(page, &FLSDevice::signalCheckIncommingData);
    QSignalSpy log(page, &FLSDevice::signalWriteLog);
    QSignalSpy search(page, &FLSDevice::signalRequestForSearchDevices);
    page->getSwitchEcoDrive()->setState(true);

    page->functionSWMaster();
    page->functionSWMaster();

    // Both calls send the same A = 0x08. Each flip starts from the byte the sensor last reported,
    // not from the previous flip, because no new answer arrived in between.
    QCOMPARE(writes.count(), 2);
    const QByteArray expected = writeFrame(0, 0xF2, bytes({0x08, 0x05, 0x00}));
    QCOMPARE(writes.at(0).at(0).toByteArray(), expected);
    QCOMPARE(writes.at(1).at(0).toByteArray(), expected);
    // Each frame sent is followed by exactly one check of the line and one log line; the master
    // flip neither starts a search nor touches eco drive.
    QCOMPARE(check.count(), 2);
    QCOMPARE(log.count(), 2);
    QCOMPARE(log.at(0).at(0).toString(), QString("Switch mode Master"));
    QCOMPARE(search.count(), 0);
    QVERIFY(page->getSwitchEcoDrive()->getState());

    page->functionSwInvers();
    // Inverse sets 0x01 on the sensor's A = 0x00 and gets 0x01, not 0x09, which confirms that the
    // earlier master flips left no trace.
    QCOMPARE(writes.at(2).at(0).toByteArray(), writeFrame(0, 0xF2, bytes({0x01, 0x05, 0x00})));
    QCOMPARE(log.last().at(0).toString(), QString("Switch mode Inverse"));
    QCOMPARE(search.count(), 0);
    QVERIFY(page->getSwitchEcoDrive()->getState());
}

void TestFlsDevice::switchFramesGoToTheSelectedSensor()
{
    // Two sensors, 5 and 9, with their own configuration bytes.
    openQuietSession();
    // openQuietSession stopped the search, so it is marked active again for the feed below to be
    // read as a list of numbers.
    page->setSearchActive(true);
    feed(bytes({5, 9}));
    // Rewrites the sender's network number at index 1, drops the old CRC and computes a new one,
    // so the same answer comes from a different sensor.
    const auto from = [](quint8 net, QByteArray answer) {
        answer[1] = char(net);
        answer.chop(1);
        return frame::withCrc(answer);
    };
    // Sensor 5 reports A = 0x00, B = 0x01 and sensor 9 reports A = 0x10, B = 0x03. Both are
    // QF210-shaped answers, so no byte C is sent.
    feed(from(5, allData(24, 21, 2, 0x00, 0x01, 0)));
    feed(from(9, allData(24, 21, 2, 0x10, 0x03, 0)));
    QSignalSpy writes(page, &FLSDevice::writeData);

    page->functionSWMaster();
    // The default selection is index 0, which is sensor 5: 0x00 with 0x08 set becomes 0x08, sent
    // with its B of 0x01.
    QCOMPARE(writes.last().at(0).toByteArray(), writeFrame(5, 0xF2, bytes({0x08, 0x01})));

    // The second sensor chosen: its bytes go to it, not to the first one.
    page->setCurrentDeviceIndex(1);
    page->functionSWMaster();
    // With sensor 9 selected, its own A of 0x10 gets 0x08 and becomes 0x18, sent with its B of
    // 0x03.
    QCOMPARE(writes.last().at(0).toByteArray(), writeFrame(9, 0xF2, bytes({0x18, 0x03})));
    page->enableSendSerNumForQF260();
    // The serial-number command 0xD0 also goes to the selected number, 9.
    QCOMPARE(writes.last().at(0).toByteArray().mid(0, 3), bytes({0x31, 9, 0xD0}));
}

void TestFlsDevice::configurationByteCTravelsOnlyWithNewQF470Firmware_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<QByteArray>("payload");

    // A = 0x12 (passive RS-232), B = 0x03, C = 0x10 (active RS-232 marker) where the answer carries one.
    QTest::newRow("QF470 firmware 208: no C") << "QF470" << 208 << bytes({0x13, 0x03});
    // Firmware 208 against 209 marks the boundary: C is sent only from 209 on, and only for QF470.
    // The other models get no C at firmware 250.
    QTest::newRow("QF470 firmware 209: C") << "QF470" << 209 << bytes({0x13, 0x03, 0x10});
    QTest::newRow("QF210 firmware 250: no C") << "QF210" << 250 << bytes({0x13, 0x03});
    QTest::newRow("QF260 firmware 250: no C") << "QF260" << 250 << bytes({0x13, 0x03});
    QTest::newRow("generic firmware 250: no C") << "generic" << 250 << bytes({0x13, 0x03});
}

void TestFlsDevice::configurationByteCTravelsOnlyWithNewQF470Firmware()
{
    QFETCH(QString, model);
    QFETCH(int, firmware);
    QFETCH(QByteArray, payload);
    connectAs(model, quint16(firmware), 0x12, 0x03, 0x10);
    QSignalSpy writes(page, &FLSDevice::writeData);
    // Inverse sets 0x01 on A = 0x12, giving 0x13 in every row.
    page->functionSwInvers();
    QCOMPARE(writes.count(), 1);
    const QByteArray sent = writes.at(0).at(0).toByteArray();
    // The write frame overhead is 3 header bytes, 3 signature bytes and 1 CRC byte, 7 in all, plus
    // the payload.
    QCOMPARE(sent.size(), 7 + payload.size());
    QCOMPARE(sent, writeFrame(0, 0xF2, payload));
}

void TestFlsDevice::angleFlipTurnsEcoDriveOffAndSearchesAgain()
{
    // B = 0x25 here, and angle mode is the 0x10 bit of B, so the flip makes it 0x35.
    connectAs("QF470", 209, 0x00, 0x25, 0x00);
    QSignalSpy writes(page, &FLSDevice::writeData);
    QSignalSpy search(page, &FLSDevice::signalRequestForSearchDevices);
    QSignalSpy log(page, &FLSDevice::signalWriteLog);
    // Eco drive is set on with its flag cleared, so the checks below show that the angle flip
    // turns the state off and the flag back on.
    page->getSwitchEcoDrive()->setState(true);
    page->getSwitchEcoDrive()->setFlag(false);
    QVERIFY(!page->isSearchActive());

    page->functionSwAngle();

    QCOMPARE(writes.count(), 1);
    QCOMPARE(writes.at(0).at(0).toByteArray(), writeFrame(0, 0xF2, bytes({0x00, 0x35, 0x00})));
    QVERIFY(!page->getSwitchEcoDrive()->getState());
    QVERIFY(page->getSwitchEcoDrive()->getFlag());
    // An angle flip is the switch that starts a new search, exactly once.
    QCOMPARE(search.count(), 1);
    QVERIFY(page->isSearchActive());
    QCOMPARE(log.last().at(0).toString(), QString("Switch mode Angle"));
}

void TestFlsDevice::termoEcoDriveLitresAndPercentsFlipTheirBits_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("logLine");

    // The sensor's bytes: A = 0x92, B = 0xA3.
    QTest::newRow("termo") << "disableTermo" << bytes({0x92, 0x23}) << "Switch mode Termocompensation";
    QTest::newRow("eco drive") << "setEcoDrive" << bytes({0x92, 0x83}) << "Switch mode EcoDrive";
    QTest::newRow("litres") << "functionSwitchLitres" << bytes({0xD2, 0xA3}) << "Switch To Litres";
    QTest::newRow("percents") << "functionSwitchPercents" << bytes({0xB2, 0xA3}) << "Switch To Percents";
}

void TestFlsDevice::termoEcoDriveLitresAndPercentsFlipTheirBits()
{
    QFETCH(QString, slot);
    QFETCH(QByteArray, payload);
    QFETCH(QString, logLine);
    connectAs("QF210", 250, 0x92, 0xA3);
    QSignalSpy writes(page, &FLSDevice::writeData);
    QSignalSpy check(page, &FLSDevice::signalCheckIncommingData);
    QSignalSpy log(page, &FLSDevice::signalWriteLog);
    // The slot is called by its name through the meta-object, so each row's name must be an
    // invokable member without arguments; an unknown name makes invokeMethod return false.
    QVERIFY(QMetaObject::invokeMethod(page, slot.toLatin1().constData()));
    QCOMPARE(writes.count(), 1);
    QCOMPARE(writes.at(0).at(0).toByteArray(), writeFrame(0, 0xF2, payload));
    QCOMPARE(check.count(), 1);
    QCOMPARE(log.count(), 1);
    QCOMPARE(log.at(0).at(0).toString(), logLine);
}

void TestFlsDevice::sendSerNumTwiceSetsThenClearsTheBit()
{
    openQuietSession();
    // The sensor is made to answer with the 29-byte, model 0x61 shape before the serial-number
    // toggle is used.
    feed(allData(29, 27, 0x61, 0, 0, 0)); // it answered as a fuel sensor
    QSignalSpy writes(page, &FLSDevice::writeData);
    QSignalSpy log(page, &FLSDevice::signalWriteLog);
    page->enableSendSerNumForQF260();
    page->enableSendSerNumForQF260();
    // The first call sends payload 0x10 and the second sends 0x00, one byte each, which gives an
    // 8-byte frame.
    QCOMPARE(writes.count(), 2);
    QCOMPARE(writes.at(0).at(0).toByteArray(), writeFrame(0, 0xD0, bytes({0x10})));
    QCOMPARE(writes.at(0).at(0).toByteArray().size(), 8);
    QCOMPARE(writes.at(1).at(0).toByteArray(), writeFrame(0, 0xD0, bytes({0x00})));
    QCOMPARE(log.at(0).at(0).toString(), QString("Switch enable send SerNum for QF260"));
}

void TestFlsDevice::refusableTogglesAskForAParameterRefresh_data()
{
    QTest::addColumn<QString>("slot");
    // One row per switch slot, with the row named after the slot.
    for (const char *slot : {"functionSWMaster", "functionSwInvers", "functionSwAngle", "enableSendSerNumForQF260",
                             "functionSwitchPercents"})
        QTest::newRow(slot) << slot;
}

void TestFlsDevice::refusableTogglesAskForAParameterRefresh()
{
    QFETCH(QString, slot);
    connectAs("QF260", 250, 0x00, 0x00);
    // The flag is cleared first, so the check shows that each of these slots asks for the
    // parameter widgets to be refreshed.
    page->setUpdateParamWidgets(false);
    QVERIFY(QMetaObject::invokeMethod(page, slot.toLatin1().constData()));
    QVERIFY(page->isUpdateParamWidgets());
}

void TestFlsDevice::aClickOnASwitchSendsItsFrame()
{
    connectAs("QF210", 250, 0x00, 0x01);
    QSignalSpy writes(page, &FLSDevice::writeData);
    Switch *master = page->getSwitchMaster();
    // A click at the switch's centre goes through the widget's own handling and sends the master
    // frame, 0x08 on A = 0x00.
    QTest::mouseClick(master, Qt::LeftButton, Qt::NoModifier, master->rect().center());
    QCOMPARE(writes.count(), 1);
    QCOMPARE(writes.at(0).at(0).toByteArray(), writeFrame(0, 0xF2, bytes({0x08, 0x01})));

    // Setting a switch from the sensor's bytes sends nothing.
    page->getSwitchTermo()->setState(true);
    page->getSwitchInvers()->setState(true);
    QCOMPARE(writes.count(), 1);

    // Clicked while another procedure of the page runs: the switch goes
    // back, nothing is sent, and the page says why.
    {
        // While this Procedure object exists, the page counts as busy, and the block's end
        // destroys it.
        const BaseDevice::Procedure running(page);
        QTest::mouseClick(master, Qt::LeftButton, Qt::NoModifier, master->rect().center());
    }
    QCOMPARE(writes.count(), 1);
    // The first click had turned master on; the refused click leaves it on.
    QVERIFY(master->getState());
    QCOMPARE(page->getLabelStatusMessageUp()->text(), QString("Дождитесь окончания текущей операции"));
}

void TestFlsDevice::switchesSitInTheirRows()
{
    // Each switch is expected two layout items after its label, with a spacer of the given width
    // between them. Every switch starts checkable, with its flag set and its state off.
    struct Row
    {
        Switch *sw;
        QHBoxLayout *layout;
        QLabel *label;
        int spacing;
    };
    const Row rows[] = {
        {page->getSwitchSendSerNum(), ui->horizontalLayoutSetOutSer, ui->labelSetOutSer, 182},
        {page->getSwitchInvers(), ui->horizontalLayout_5, ui->label_InvIndicator, 182},
        {page->getSwitchAngle(), ui->horizontalLayout_4, ui->label_ModeAngle, 100},
        {page->getSwitchMaster(), ui->horizontalLayout_2, ui->label_ModeMaster, 265},
        {page->getSwitchTermo(), ui->horizontalLayout_3, ui->label_DelTermoComp, 95},
        {page->getSwitchEcoDrive(), ui->horizontalLayout_6, ui->label_EcoDriv, 270},
    };
    for (const Row &row : rows) {
        QVERIFY(row.sw);
        const int labelAt = row.layout->indexOf(row.label);
        const int switchAt = row.layout->indexOf(row.sw);
        QVERIFY(labelAt >= 0);
        QCOMPARE(switchAt, labelAt + 2);
        QVERIFY(row.layout->itemAt(labelAt + 1)->spacerItem());
        QCOMPARE(row.layout->itemAt(labelAt + 1)->sizeHint().width(), row.spacing);
        QCOMPARE(row.sw->minimumSize(), QSize(50, 25));
        QVERIFY(row.sw->isCheckable());
        QVERIFY(row.sw->getFlag());
        QVERIFY(!row.sw->getState());
    }
    // Hiding the switches hides inverse, angle and master but leaves termo visible.
    page->setVisibleSwitch(false);
    QVERIFY(page->getSwitchInvers()->isHidden());
    QVERIFY(page->getSwitchAngle()->isHidden());
    QVERIFY(page->getSwitchMaster()->isHidden());
    QVERIFY(!page->getSwitchTermo()->isHidden());
    page->setVisibleSwitch(true);
    QVERIFY(!page->getSwitchMaster()->isHidden());
}

void TestFlsDevice::discardRestoresTheFilterAsTheAnswerShowedIt_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<int>("firmware");
    QTest::addColumn<int>("configB");
    QTest::addColumn<QString>("filterType");
    QTest::addColumn<QString>("filter");

    // configB is the B byte of the answer. In these rows, B values with 0x40 set are shown as
    // median filtering, with the low bits as the entry (0x47 gives 7, 0x4C gives 12). The generic
    // and QF210 rows show median filtering with B itself as the entry.
    QTest::newRow("smart 0") << "QF260" << 204 << 0x00 << "Умная"
                             << "Нет";
    QTest::newRow("smart 3") << "QF260" << 204 << 0x03 << "Умная"
                             << "до 200 литров";
    QTest::newRow("smart 5") << "QF260" << 204 << 0x05 << "Умная"
                             << "от 200 до 1000 литров";
    QTest::newRow("smart 7") << "QF260" << 204 << 0x07 << "Умная"
                             << "от 200 до 1000 литров";
    QTest::newRow("smart 9") << "QF470" << 209 << 0x09 << "Умная"
                             << "более 1000 литров";
    QTest::newRow("smart 10") << "QF410" << 195 << 0x0A << "Умная"
                              << "более 1000 литров";
    QTest::newRow("smart 11") << "QF260" << 204 << 0x0B << "Умная"
                              << "тяжёлые условия";
    QTest::newRow("smart 15") << "QF260" << 204 << 0x0F << "Умная"
                              << "тяжёлые условия";
    QTest::newRow("median 7") << "QF260" << 204 << 0x47 << "Медианная"
                              << "7";
    QTest::newRow("median 12") << "QF470" << 209 << 0x4C << "Медианная"
                               << "12";
    QTest::newRow("generic 12") << "generic" << 250 << 0x0C << "Медианная"
                                << "12";
    QTest::newRow("QF210 5") << "QF210" << 198 << 0x05 << "Медианная"
                             << "5";
}

void TestFlsDevice::discardRestoresTheFilterAsTheAnswerShowedIt()
{
    QFETCH(QString, model);
    QFETCH(int, firmware);
    QFETCH(int, configB);
    QFETCH(QString, filterType);
    QFETCH(QString, filter);
    connectAs(model, quint16(firmware), 0x00, quint8(configB));
    // What the answer showed is what discarding goes back to.
    QCOMPARE(ui->comboBoxTypeFiltration->currentText(), filterType);
    QCOMPARE(ui->comboBox_FiltrDUT->currentText(), filter);

    // The user picks another filter type, with the other list, and another entry.
    QSignalSpy writes(page, &FLSDevice::writeData);
    // With two filter types, count - 1 - current picks the one not shown.
    ui->comboBoxTypeFiltration->setCurrentIndex(ui->comboBoxTypeFiltration->count() - 1 -
                                                ui->comboBoxTypeFiltration->currentIndex());
    ui->comboBox_FiltrDUT->clear();
    // The list is swapped for one from the other filter type, so discarding has to rebuild the
    // list as well as the selection.
    ui->comboBox_FiltrDUT->addItems(filterType == "Умная" ? QStringList{"Нет", "1", "2", "3", "4"}
                                                          : QStringList{"Нет", "до 200 литров", "тяжёлые условия"});
    ui->comboBox_FiltrDUT->setCurrentIndex(2);
    page->setParamChanged(true);

    QVERIFY(page->discardParamChanges());
    QCOMPARE(ui->comboBoxTypeFiltration->currentText(), filterType);
    QCOMPARE(ui->comboBox_FiltrDUT->currentText(), filter);
    // A median entry, or any numeric entry, comes with the 16-item list; a smart filter comes with
    // the 5-item list.
    const int listSize = filter.toInt() > 0 || filterType == "Медианная" ? 16 : 5;
    QCOMPARE(ui->comboBox_FiltrDUT->count(), listSize);
    QCOMPARE(writes.count(), 0);
    // Discarding restores the widgets but leaves the changed flag set and sends nothing.
    QVERIFY(page->isParamChanged());
}

void TestFlsDevice::discardRestoresInterfaceRangeAndNetNum()
{
    // A = 0x92 is expected to show "passive RS-232" and range index 1.
    connectAs("QF470", 209, 0x92, 0x00, 0x00);
    QCOMPARE(ui->comboBox_ModeDUT->currentText(), QString("Пассивный RS-232"));
    QCOMPARE(ui->comboBoxRangeDUT->currentIndex(), 1);

    ui->comboBox_ModeDUT->setCurrentIndex(0);
    ui->comboBoxRangeDUT->setCurrentIndex(0);
    ui->lineEditNetNumDUT->setText("77");
    // The change marks are shown and the range is marked as changed to 1023, to see which of these
    // discarding undoes.
    page->viewIconChangedParam(true);
    page->setRangeChangedTo1023(true);

    QVERIFY(page->discardParamChanges());
    QCOMPARE(ui->comboBox_ModeDUT->currentText(), QString("Пассивный RS-232"));
    QCOMPARE(ui->comboBoxRangeDUT->currentIndex(), 1);
    // The number field goes back to the sensor's own number, 0, and all five marks are hidden
    // again while keeping their pictures.
    QCOMPARE(ui->lineEditNetNumDUT->text(), QString("0"));
    for (QLabel *mark : {ui->label_Alarm_2DUT, ui->label_Alarm_3DUT, ui->label_Alarm_4DUT, ui->label_Alarm_6DUT,
                         ui->labelAlarmTypeFiltr}) {
        QVERIFY(!showsOn(mark, ui->DUT));
        QVERIFY(!mark->pixmap(Qt::ReturnByValue).isNull());
    }
    // The range-changed flag is not cleared by discarding.
    QVERIFY(page->isRangeChangedTo1023());
}

void TestFlsDevice::discardLeavesAnUnnamedInterfaceAlone()
{
    // Interface byte A = 0x14; after discarding, the index the user picked stays selected, and the
    // range stays at index 0.
    connectAs("QF470", 209, 0x14, 0x00, 0x00);
    ui->comboBox_ModeDUT->setCurrentIndex(2);
    page->discardParamChanges();
    QCOMPARE(ui->comboBox_ModeDUT->currentIndex(), 2);
    QCOMPARE(ui->comboBoxRangeDUT->currentIndex(), 0);
}

void TestFlsDevice::factorySettingsMarkEverythingChangedAndSendNothing()
{
    // A = 0x84 is expected to show the frequency interface before factory values replace it.
    connectAs("QF210", 250, 0x84, 0x03);
    QCOMPARE(ui->comboBox_ModeDUT->currentText(), QString("Частотный"));
    QSignalSpy writes(page, &FLSDevice::writeData);
    ui->lineEditNetNumDUT->setText("42");
    page->setRange4095(true);
    page->setRangeChangedTo4095(true);

    // Factory values only change the form: network number 1, the first range, no filter and
    // passive RS-485, with the range flags and the changed flag set and all five marks shown.
    QVERIFY(page->loadFactoryParams());

    QCOMPARE(writes.count(), 0);
    QCOMPARE(ui->lineEditNetNumDUT->text(), QString("1"));
    QCOMPARE(ui->comboBoxRangeDUT->currentIndex(), 0);
    QCOMPARE(ui->comboBox_FiltrDUT->currentText(), QString("Нет"));
    QCOMPARE(ui->comboBox_ModeDUT->currentText(), QString("Пассивный RS-485"));
    QVERIFY(page->isRange1023());
    QVERIFY(!page->isRange4095());
    QVERIFY(page->isRangeChangedTo1023());
    QVERIFY(!page->isRangeChangedTo4095());
    QVERIFY(page->isParamChanged());
    for (QLabel *mark : {ui->label_Alarm_2DUT, ui->label_Alarm_3DUT, ui->label_Alarm_4DUT, ui->label_Alarm_6DUT,
                         ui->labelAlarmTypeFiltr}) {
        QVERIFY(showsOn(mark, ui->DUT));
        QVERIFY(!mark->pixmap(Qt::ReturnByValue).isNull());
    }

    // The factory values become what discarding goes back to; the number
    // typed before stays the shown one.
    ui->comboBox_FiltrDUT->setCurrentIndex(3);
    ui->comboBox_ModeDUT->setCurrentIndex(1);
    page->discardParamChanges();
    QCOMPARE(ui->lineEditNetNumDUT->text(), QString("42"));
    QCOMPARE(ui->comboBox_FiltrDUT->currentText(), QString("Нет"));
    QCOMPARE(ui->comboBox_ModeDUT->currentText(), QString("Пассивный RS-485"));
}

// ---- Widgets -------------------------------------------------------------------

void TestFlsDevice::afterInitUiNothingOfThePageShows()
{
    // Pinned so that a name added to kPageWidgets without its widget, or removed from it, shows up
    // here.
    QCOMPARE(int(std::size(kPageWidgets)), 42);
    for (const char *name : kPageWidgets) {
        auto *w = window->findChild<QWidget *>(name);
        QVERIFY2(w, name);
        QVERIFY2(!showsOn(w, ui->DUT), name);
    }
    QLabel *status = page->getLabelStatusMessage();
    QLabel *extra = page->getLabelStatusMessageUp();
    QCOMPARE(status->parentWidget(), static_cast<QWidget *>(ui->DUT));
    QCOMPARE(extra->parentWidget(), static_cast<QWidget *>(ui->DUT));
    QVERIFY(!showsOn(status, ui->DUT));
    QVERIFY(!showsOn(extra, ui->DUT));
    QCOMPARE(status->text(), QString("Подключите датчик"));
    QCOMPARE(extra->text(), QString());
    // The status line sits 23 px below the upper line, and both are 500 by 20.
    QCOMPARE(status->geometry(), QRect(5, 573, 500, 20));
    QCOMPARE(extra->geometry(), QRect(5, 550, 500, 20));
    QCOMPARE(status->font().pixelSize(), 24);
    QCOMPARE(status->font().weight(), int(QFont::Bold));
    QVERIFY(!showsOn(page->getLabelAlarm(), ui->DUT));
    // Nor does any settings control the page holds show a value; the port
    // box is the window's.
    for (QWidget *w : ui->DUT->findChildren<QWidget *>()) {
        // Any combo box, line edit or spin box on the DUT tab counts, except the serial port box
        // and any widget inside it.
        if ((qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w)) &&
            w != ui->comboBox_SerialPort && !ui->comboBox_SerialPort->isAncestorOf(w))
            QVERIFY2(!showsOn(w, ui->DUT), qPrintable(w->objectName()));
    }
}

void TestFlsDevice::showingThePageShowsItsWidgets()
{
    // Both calls return true; between them the page shows every named widget and both status
    // lines.
    QVERIFY(page->setVisiblePageWidgets(true));
    for (const char *name : kPageWidgets)
        QVERIFY2(showsOn(window->findChild<QWidget *>(name), ui->DUT), name);
    QVERIFY(showsOn(page->getLabelStatusMessage(), ui->DUT));
    QVERIFY(showsOn(page->getLabelStatusMessageUp(), ui->DUT));
    // No QF260 connected: its voltage pair stays hidden.
    QVERIFY(!showsOn(ui->label_NaprNameQF260DUT, ui->DUT));
    QVERIFY(!showsOn(ui->label_NaprValQF260DUT, ui->DUT));

    QVERIFY(page->setVisiblePageWidgets(false));
    for (const char *name : kPageWidgets)
        QVERIFY2(!showsOn(window->findChild<QWidget *>(name), ui->DUT), name);
}

void TestFlsDevice::qf260ShowsItsVoltageLabels()
{
    // A connected QF210 does not show the QF260 voltage pair.
    connectAs("QF210", 250, 0x00, 0x00);
    page->setVisiblePageWidgets(false);
    page->setVisiblePageWidgets(true);
    QVERIFY(!showsOn(ui->label_NaprNameQF260DUT, ui->DUT));
    QVERIFY(!showsOn(ui->label_NaprValQF260DUT, ui->DUT));

    // Once the page is marked QF260, the next showing shows the pair, and hiding the page hides it
    // again.
    page->setQF260(true);
    page->setVisiblePageWidgets(true);
    QVERIFY(showsOn(ui->label_NaprNameQF260DUT, ui->DUT));
    QVERIFY(showsOn(ui->label_NaprValQF260DUT, ui->DUT));
    page->setVisiblePageWidgets(false);
    QVERIFY(!showsOn(ui->label_NaprNameQF260DUT, ui->DUT));
}

void TestFlsDevice::showingNeverShowsTheAlarmPicture()
{
    QLabel *alarm = page->getLabelAlarm();
    QVERIFY(alarm);
    QCOMPARE(alarm->parentWidget(), static_cast<QWidget *>(ui->DUT));
    // The alarm picture is an 18x18 scaled pixmap placed 4 px right of the stable label's right
    // edge and 3 px below its top.
    QCOMPARE(alarm->size(), QSize(18, 18));
    const QRect stable = ui->label_StableDUT->geometry();
    QCOMPARE(alarm->pos(), QPoint(stable.right() + 4, stable.top() + 3));
    QVERIFY(!alarm->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(alarm->hasScaledContents());

    // Showing the page leaves the alarm's own visibility alone: it stays hidden until shown
    // explicitly, and after that it shows together with the page.
    page->setVisiblePageWidgets(true);
    QVERIFY(!showsOn(alarm, ui->DUT));
    alarm->show();
    page->setVisiblePageWidgets(true);
    QVERIFY(showsOn(alarm, ui->DUT));
    page->setVisiblePageWidgets(false);
    QVERIFY(!showsOn(alarm, ui->DUT));
}

void TestFlsDevice::initUiFillsListsAndPlacesTheCalibrationView()
{
    // Expected state right after initUI: list contents, a level bar running from 0 to 50 without
    // text, tariff step 5, and hidden technical, lock and tariff controls.
    QCOMPARE(comboitems::texts(ui->comboBoxRangeDUT), QStringList({"1-1023", "1-4095"}));
    QCOMPARE(comboitems::texts(ui->comboBox_FiltrDUT),
             QStringList({"Нет", "до 200 литров", "от 200 до 1000 литров", "более 1000 литров", "Тяжёлые условия"}));
    QCOMPARE(comboitems::texts(ui->comboBoxTypeFiltration), QStringList({"Умная", "Медианная"}));
    QCOMPARE(comboitems::texts(ui->comboBoxZalivSliv), QStringList({"Заливом", "Сливом"}));
    QCOMPARE(ui->progressBarLevelDUT->maximum(), 50);
    QCOMPARE(ui->progressBarLevelDUT->value(), 0);
    QVERIFY(!ui->progressBarLevelDUT->isTextVisible());
    QVERIFY(ui->progressBarFirmwareDUT->isHidden());
    QCOMPARE(ui->lineEditStepTar->text(), QString("5"));
    QCOMPARE(ui->label_StableDUT->text(), QString("Не стабилен"));
    QVERIFY(ui->label_StableDUT->wordWrap());
    QVERIFY(ui->groupBoxForTechVersion->isHidden());
    QVERIFY(!ui->label_NeedCalibDUT->isEnabled());
    QVERIFY(!ui->label_AlarmDUT->isEnabled());
    QVERIFY(ui->label_LockDUT->isHidden());
    QVERIFY(!ui->label_LockDUT->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(!ui->label_TempNameDUT->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(ui->label_TempNameDUT->parentWidget(), static_cast<QWidget *>(ui->DUT));
    QCOMPARE(ui->label_TempValDUT->parentWidget(), static_cast<QWidget *>(ui->DUT));
    QCOMPARE(ui->label_TempValDUT->font().pixelSize(), 14);
    QCOMPARE(ui->label_UrovenDUT->font().pixelSize(), 20);
    QVERIFY(ui->pushButtonDelSensorTar->isHidden());
    QVERIFY(ui->pushButtonAdPortionTar->isHidden());
    QVERIFY(!ui->pushButtonRestoreTar->isHidden());
    QCOMPARE(ui->scrollAreaBtnsDevices->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(ui->label_SerNumVal->alignment(), Qt::AlignRight | Qt::AlignVCenter);

    WidgetTar *litres = page->getWidgetTarLitres();
    WidgetTar *s1 = page->getWidgetTarSensor1();
    WidgetTar *s2 = page->getWidgetTarSensor2();
    WidgetTar *s3 = page->getWidgetTarSensor3();
    // The four tariff cards live on the Tarirovka tab.
    for (WidgetTar *card : {litres, s1, s2, s3}) {
        QVERIFY(card);
        QCOMPARE(card->parentWidget(), static_cast<QWidget *>(ui->Tarirovka));
    }
    QCOMPARE(litres->pos(), QPoint(0, 74));
    QCOMPARE(s1->pos(), QPoint(139, 74));
    QCOMPARE(s2->pos(), QPoint(280, 74));
    QCOMPARE(s3->pos(), QPoint(0, 0));
    QTableView *view = page->getTableViewTar();
    QVERIFY(view);
    QVERIFY(view->isHidden());
    // The tariff table starts hidden at 283 by 35 and uses the page's own delegate.
    QCOMPARE(view->geometry(), QRect(0, 175, 283, 35));
    QVERIFY(page->getModelTar());
    QCOMPARE(view->itemDelegate(), static_cast<QAbstractItemDelegate *>(page->getItemDelegateTar()));
}

void TestFlsDevice::connectButtonCaptionFollowsStateAndTheme_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("line");

    // A stylesheet preset to this sentinel shows whether a call touched the widget at all.
    const QString untouched = "untouched";
    QTest::newRow("on dark") << "on" << true << "QLabel {color : #e32323;}"
                             << "QFrame {background-color :  #e32323;}";
    QTest::newRow("on light") << "on" << false << "QLabel {color : #1f2222;}"
                              << "QFrame {background-color :  #1f2222;}";
    QTest::newRow("off dark") << "off" << true << "QLabel {color : #b9b9b9;}"
                              << "QFrame {background-color :  #b9b9b9;}";
    // "off" gives the same grey in both themes; only "on" depends on the theme.
    QTest::newRow("off light") << "off" << false << "QLabel {color : #b9b9b9;}"
                               << "QFrame {background-color :  #b9b9b9;}";
    // The state is compared exactly: "On" with a capital and an empty state leave both stylesheets
    // as they were.
    QTest::newRow("On is not on") << "On" << true << untouched << untouched;
    QTest::newRow("empty") << "" << false << untouched << untouched;
}

void TestFlsDevice::connectButtonCaptionFollowsStateAndTheme()
{
    QFETCH(QString, state);
    QFETCH(bool, dark);
    QFETCH(QString, label);
    QFETCH(QString, line);
    ui->label_NameButtQF410->setStyleSheet("untouched");
    ui->line_UnderBtnDUT->setStyleSheet("untouched");
    page->changeIconBtnConnectDevice(state, dark);
    QCOMPARE(ui->label_NameButtQF410->styleSheet(), label);
    QCOMPARE(ui->line_UnderBtnDUT->styleSheet(), line);
}

void TestFlsDevice::levelColourGoesIntoTheTemplates()
{
    // The colour is set into four stylesheet templates, and the second call replaces the first
    // colour rather than adding to it.
    page->setColorLabelLevel("#E32323");
    QCOMPARE(ui->label_UrovenDUT->styleSheet(), QString("QLabel{color:#E32323;font-size:26px;}"));
    QCOMPARE(ui->label_NameUrovenDUT->styleSheet(), QString("QLabel{color:#E32323;font-size:26px;}"));
    QCOMPARE(ui->progressBarLevelDUT->styleSheet(), QString("QProgressBar::chunk{background-color:#E32323;}"));
    QCOMPARE(ui->label_StableDUT->styleSheet(), QString("QLabel{color:#E32323;font-size:18px;}"));
    page->setColorLabelLevel("#00A778");
    QCOMPARE(ui->label_UrovenDUT->styleSheet(), QString("QLabel{color:#00A778;font-size:26px;}"));
}

void TestFlsDevice::validatorsBoundTheirFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("acceptable");

    // Network number 0 to 255, lamp 1 to 99, and the tariff step whole numbers only.
    QTest::newRow("net 0") << "lineEditNetNumDUT"
                           << "0" << true;
    QTest::newRow("net 255") << "lineEditNetNumDUT"
                             << "255" << true;
    QTest::newRow("net 256") << "lineEditNetNumDUT"
                             << "256" << false;
    QTest::newRow("net -1") << "lineEditNetNumDUT"
                            << "-1" << false;
    QTest::newRow("lamp 0") << "lineEdit_Lamp"
                            << "0" << false;
    QTest::newRow("lamp 1") << "lineEdit_Lamp"
                            << "1" << true;
    QTest::newRow("lamp 99") << "lineEdit_Lamp"
                             << "99" << true;
    QTest::newRow("lamp 100") << "lineEdit_Lamp"
                              << "100" << false;
    QTest::newRow("step 25") << "lineEditStepTar"
                             << "25" << true;
    QTest::newRow("step 2.5") << "lineEditStepTar"
                              << "2.5" << false;
    QTest::newRow("step a") << "lineEditStepTar"
                            << "a" << false;
}

void TestFlsDevice::validatorsBoundTheirFields()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(bool, acceptable);
    auto *edit = window->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    QVERIFY(edit->validator());
    // validate() takes the text by non-const reference and may change it, so a copy is passed.
    QString input = text;
    int pos = 0;
    // Only Acceptable counts, so Intermediate and Invalid both compare as false.
    QCOMPARE(edit->validator()->validate(input, pos) == QValidator::Acceptable, acceptable);
}

void TestFlsDevice::statusLines()
{
    QLabel *status = page->getLabelStatusMessage();
    QLabel *extra = page->getLabelStatusMessageUp();
    // The main status line shows as soon as it gets text.
    QVERIFY(page->showStatusMessage("Подключен QF410"));
    QCOMPARE(status->text(), QString("Подключен QF410"));
    QVERIFY(showsOn(status, ui->DUT));

    QVERIFY(page->showStatusMessageUp("upper"));
    QCOMPARE(extra->text(), QString("upper"));
    // The upper line gets the text but stays hidden until setVisibleStatusLabels(true).
    QVERIFY(!showsOn(extra, ui->DUT));

    QVERIFY(page->setVisibleStatusLabels(true));
    QVERIFY(showsOn(extra, ui->DUT));
    page->showStatusMessageUp("again");
    // Once shown, a new upper message keeps the line visible.
    QVERIFY(showsOn(extra, ui->DUT));
    QVERIFY(page->setVisibleStatusLabels(false));
    QVERIFY(!showsOn(status, ui->DUT));
    QVERIFY(!showsOn(extra, ui->DUT));
}

void TestFlsDevice::changeMarksShowAndHide()
{
    // The five change marks: hidden at first, each holding a picture.
    const QList<QLabel *> marks = {ui->label_Alarm_2DUT, ui->label_Alarm_3DUT, ui->label_Alarm_4DUT,
                                   ui->label_Alarm_6DUT, ui->labelAlarmTypeFiltr};
    for (QLabel *mark : marks) {
        QVERIFY(!showsOn(mark, ui->DUT));
        QVERIFY(!mark->pixmap(Qt::ReturnByValue).isNull());
    }
    // Both calls return true; hideBirds hides every mark that viewIconChangedParam(true) showed.
    QVERIFY(page->viewIconChangedParam(true));
    for (QLabel *mark : marks)
        QVERIFY(showsOn(mark, ui->DUT));
    QVERIFY(page->hideBirds());
    for (QLabel *mark : marks)
        QVERIFY(!showsOn(mark, ui->DUT));
}

void TestFlsDevice::questionPictureGoesBesideTheWidget()
{
    // The question picture is named by the second argument, which is how findChild finds it.
    page->addAndPlacePictQuestion(ui->comboBoxRangeDUT, "questionRange");
    auto *question = ui->DUT->findChild<QLabel *>("questionRange");
    QVERIFY(question);
    const QRect target = ui->comboBoxRangeDUT->geometry();
    // 16 by 16, placed 1 px right of the target's right edge and 10 px above its top.
    QCOMPARE(question->geometry(), QRect(target.x() + target.width() + 1, target.y() - 10, 16, 16));
    QCOMPARE(question->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(showsOn(question, ui->DUT));

    // Nothing to place beside.
    page->addAndPlacePictQuestion(nullptr, "none");
    QVERIFY(!window->findChild<QLabel *>("none"));
}

void TestFlsDevice::pageWithoutAFormCopesWithEverything()
{
    // No form and no parent: initUI still succeeds, the switches and the alarm picture are absent,
    // and the status label is created anyway.
    FLSDevice bare(nullptr, nullptr);
    QVERIFY(bare.initUI());
    QVERIFY(!bare.getSwitchMaster());
    QVERIFY(!bare.getLabelAlarm());
    QVERIFY(bare.getLabelStatusMessage());
    QSignalSpy writes(&bare, &FLSDevice::writeData);

    bare.connectDevice();
    // Found by the search (the angle mode searches again), then heard.
    const auto found = [&bare] {
        for (QByteArray answer : {bytes({0x3E, 0x00}), serialAndFirmware(0, 1, 1), allData(25, 23, 3, 0, 0, 0)})
            bare.run(answer.size(), answer.data());
    };
    found();
    // Drops the frames the search and the answers caused, so only the switch calls below are
    // counted.
    writes.clear();
    bare.setDefaultValuesToGuiField();
    bare.setVisiblePageWidgets(true);
    bare.setVisiblePageWidgets(false);
    QVERIFY(bare.showStatusMessage("x"));
    QVERIFY(bare.showStatusMessageUp("y"));
    bare.changeIconBtnConnectDevice("on", true);
    bare.setColorLabelLevel("#E32323");
    bare.viewIconChangedParam(true);
    bare.hideBirds();
    bare.addAndPlacePictQuestion(nullptr, "q");
    bare.setVisibleSwitch(true);
    QVERIFY(bare.discardParamChanges());
    QVERIFY(bare.loadFactoryParams());
    QVERIFY(bare.isParamChanged());
    bare.functionSWMaster();
    bare.functionSwInvers();
    // Angle mode starts a new search, so the sensor answers again and the frames that search
    // causes are removed from the spy.
    bare.functionSwAngle();
    const int beforeSearch = writes.count();
    found();
    writes.erase(writes.begin() + beforeSearch, writes.end());
    bare.setEcoDrive();
    bare.disableTermo();
    bare.functionSwitchLitres();
    bare.functionSwitchPercents();
    bare.enableSendSerNumForQF260();
    // Eight frames are expected from the eight switch calls, three before the second search and
    // five after it.
    QCOMPARE(writes.count(), 8);
    bare.resetDeviceIsConnected();
    bare.writeLogFile();
    bare.disconnectDevice();
    // Disconnecting ends the search the angle switch started.
    QVERIFY(!bare.isSearchActive());
}

// Builds the application object and runs every private slot as a test.
QTEST_MAIN(TestFlsDevice)
#include "tst_flsdevice.moc"
