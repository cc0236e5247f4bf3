// Construction and wiring of the main window.
#include "app/reriruvozive.h"

#include "resources/bundle.h"

#include "deruvivuriri_form.h"
#include "devices/angle/kv380device.h"
#include "devices/angle/kvbledevice.h"
#include "devices/ble/bleadwmodel.h"
#include "devices/ble/bledevice.h"
#include "devices/firmware/firmwareupdater.h"
#include "devices/fls/flsdevice.h"
#include "devices/online/qfonline.h"
#include "devices/other/mirvelnet.h"
#include "devices/other/n7device.h"
#include "devices/other/plm300device.h"
#include "devices/other/wiredtagdevice.h"
#include "files/filelog.h"
#include "files/programsettings.h"
#include "link/bridgegpio.h"
#include "link/deviceeventfilter.h"
#include "link/portconnection.h"
#include "link/ringbuffer.h"
#include "ui/switch.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>

// Construction order matters here. The form is set up before anything touches its widgets, and the
// pages come from createPages() before keepOpenedSensors(), connectPages() and every call that
// reaches a page. Steps that read settings, such as applyStoredTheme() and checkCurrentLanguage(),
// come after openProgramSettings().
Reriruvozive::Reriruvozive(QWidget *parent) : QMainWindow(parent)
{
    initResourceBundle();
    ui = new Ui_Deruvivuriri;
    // The receive buffer is a Qt child of the window, so unlike the pages it is not deleted by
    // hand in the destructor.
    rxBuffer = new RingBuffer(2048, this);
    // The platform's bridge is the default; setBridgeGpio() can replace it after construction.
    bridgeGpio = createPlatformBridgeGpio();

    ui->setupUi(this);

    openProgramSettings();
    setupFontApp();

    pixmapArrow = QPixmap(":/images/arrow.png");
    pixmapBird = QPixmap(":/images/bird.png");
    pixmapBirdGreen = QPixmap(":/images/bird_green.png");

    setupTarRun();
    createPages();
    keepOpenedSensors();
    initUIRC();

    // The timer has no Qt parent, so the destructor stops and deletes it. secondIntervalTask()
    // runs once a second from the event loop.
    secondTimer = new QTimer();
    secondTimer->start(1000);
    connect(secondTimer, &QTimer::timeout, this, &Reriruvozive::secondIntervalTask);

    setupHotKey();
    setTimerSignalSlot();
    addEventFilter();
    setupBtnService(false);

    // connectPage() relies on the port connection and the receive buffer from earlier steps, and
    // walks every page listed by createPages().
    connectPages();

    rxBuffer->initBytes(2048);
    rxBuffer->clear();

    flsDevice->setDefaultValuesToGuiField();
    checkResolutionScreen();
    kv380Device->addSwitchToUI();
    kv380Device->setSwitchesSyncEnabled(true);

    // The wired tag reader's button, its caption and the line under it start hidden.
    ui->pushButtonWiredTag->hide();
    ui->label_NameButtWM->hide();
    ui->line_UnderBtnWT->hide();

    setShortcutIcons();
    setupBirdsTimer();

    checkNewVersionDeruvivuriri();

    // 75 is Qt 5's bold weight. The online page takes the font only after createPages() has built
    // it.
    mainFont.setPixelSize(16);
    mainFont.setWeight(75);
    qfOnline->setFontDevice(mainFont);

    fillProgramSettingsChoices();
    setObjectName("Reriruvozive");

    applyStoredTheme();
    checkCurrentLanguage();
    showDeviceButtonsOff();

    ui->pushButton_Help->adjustSize();
    updateSerialPorts();
    // The program opens on the wired sensor page, shown through showPage() so that the device
    // column comes with it.
    showPage(ui->DUT);

    // The start is logged last, once every part it could touch exists.
    logMessage.append("Start Application");
    writeLogFileNoParams();
}

// The organisation and application names are set before any ProgramSettings object is made,
// including the temporaries made later in keepOpenedSensors().
void Reriruvozive::openProgramSettings()
{
    QCoreApplication::setOrganizationName("Mirvel");
    QCoreApplication::setApplicationName("Reriruvozive-Mirvel");
    settings = new ProgramSettings(this);
    // What the file writers could not make sure of, without its being a
    // failed save, is kept in the log.
    setFileLog([this](const QString &text) { appendLog(text); });
}

// Every page except the tag reader shares the one QSerialPort of the port connection, and each
// page builds its widgets right after it is made. The pages list is filled before setupDevices().
// The network page and the firmware updater stay out of it, so connectPage() never wires them.
void Reriruvozive::createPages()
{
    portConnection = new PortConnection();
    QSerialPort *serial = portConnection->getSerialPort();

    qfOnline = new QFOnline(ui, serial);
    qfOnline->initUI();
    flsDevice = new FLSDevice(ui, serial);
    flsDevice->initUI();
    flsDevice->setVisiblePageWidgets(false);
    bleDevice = new BLEDevice(ui, serial);
    bleDevice->initUI();
    kv380Device = new KV380Device(ui, serial);
    kv380Device->initUI();
    plm300Device = new PLM300Device(ui, serial);
    plm300Device->initUI();
    wiredTagDevice = new WiredTagDevice(ui);
    wiredTagDevice->initUI();
    kvbleDevice = new KVBLEDevice(ui, serial);
    kvbleDevice->initUI();
    n7Device = new N7Device(ui, serial);
    n7Device->initUI();
    pages = {qfOnline, flsDevice, bleDevice, kv380Device, plm300Device, wiredTagDevice, kvbleDevice, n7Device};
    setupDevices();
    mirvelNet = new MirvelNet(ui, serial);
    mirvelNet->initUI();
    firmwareUpdater = new FirmwareUpdater(ui);
}

// Stored entries are "family:identity". For example, a stored {"fuel:12", "ble:AB"} gives the
// wired page ["12"], the BLE page ["AB"], and the online and angle pages an empty list.
void Reriruvozive::keepOpenedSensors()
{
    // A sensor keeps power, and stays open, while the program is closed and
    // started again. One key holds every family's, each named by its page.
    static const QString key = QStringLiteral("opened_sensors");
    const std::pair<BaseDevice *, QString> keeping[] = {
        {flsDevice, QStringLiteral("fuel:")},
        {qfOnline, QStringLiteral("online:")},
        {bleDevice, QStringLiteral("ble:")},
        {kvbleDevice, QStringLiteral("kvble:")},
    };
    // A read of the settings as they stood at start-up, used only for what each page learns now.
    const QStringList stored = ProgramSettings().value(key).toStringList();
    for (const auto &[page, family] : keeping) {
        QStringList earlier;
        for (const QString &entry : stored) {
            if (entry.startsWith(family))
                earlier << entry.mid(family.size());
        }
        // family is copied into the capture because a C++17 lambda cannot capture a structured
        // binding.
        page->keepOpenedSensors(earlier, [this, family = family](const QStringList &identities) {
            QStringList entries;
            // The list is read afresh at each save, so entries other families saved since start-up
            // are kept. For example, kvble saving ["7"] over {"fuel:12", "kvble:3"} stores
            // {"fuel:12", "kvble:7"}.
            for (const QString &entry : ProgramSettings().value(key).toStringList()) {
                if (!entry.startsWith(family))
                    entries << entry;
            }
            for (const QString &identity : identities)
                entries << family + identity;
            // None kept is no value: Qt reads an empty list back as that.
            // Told once the exchange that changed them is over.
            if (!ProgramSettings::store(key, entries.isEmpty() ? QVariant() : QVariant(entries)))
                QTimer::singleShot(0, this, &Reriruvozive::tellChoiceNotStored);
        });
    }
}

// The icons show each button's hot key: Ctrl+S for the five write buttons and F2 for the angle
// sensor's zero button, which gets a smaller icon.
void Reriruvozive::setShortcutIcons()
{
    const QIcon ctrlS(":/images/ctrl+s.svg");
    ui->ButtonWriteParamDUT->setIcon(ctrlS);
    ui->ButtonWriteParamBLE->setIcon(ctrlS);
    ui->ButtonWriteParamPLM300->setIcon(ctrlS);
    ui->ButtonWriteParamKV380->setIcon(ctrlS);
    ui->pushButtonSetNullKVBLE->setIcon(QIcon(":/images/f2.svg"));
    ui->ButtonWriteParamKVBLE->setIcon(ctrlS);
    for (QPushButton *b : {ui->ButtonWriteParamDUT, ui->ButtonWriteParamBLE, ui->ButtonWriteParamPLM300,
                           ui->ButtonWriteParamKV380, ui->ButtonWriteParamKVBLE})
        b->setIconSize(QSize(48, 48));
    ui->pushButtonSetNullKVBLE->setIconSize(QSize(24, 24));
}

// The timer is not started here. When it fires, the five connected pages hide their written marks
// and the timer stops itself, so each start gives one timeout.
void Reriruvozive::setupBirdsTimer()
{
    birdsTimer = new QTimer();
    connect(birdsTimer, &QTimer::timeout, flsDevice, &FLSDevice::hideBirds);
    connect(birdsTimer, &QTimer::timeout, kv380Device, &KV380Device::hideBirds);
    connect(birdsTimer, &QTimer::timeout, plm300Device, &PLM300Device::hideBirds);
    connect(birdsTimer, &QTimer::timeout, bleDevice, &BLEDevice::hideBirds);
    connect(birdsTimer, &QTimer::timeout, n7Device, &N7Device::hideBirds);
    connect(birdsTimer, &QTimer::timeout, birdsTimer, &QTimer::stop);
}

// Indices follow the order added: language 0 is Russian, 1 English, 2 Spanish; theme 0 is light, 1
// dark.
void Reriruvozive::fillProgramSettingsChoices()
{
    ui->comboBoxChooseLanguage->addItem(tr("русский"));
    ui->comboBoxChooseLanguage->addItem(tr("английский"));
    ui->comboBoxChooseLanguage->addItem(tr("испанский"));
    ui->comboBoxChooseTheme->addItem(tr("светлый"));
    ui->comboBoxChooseTheme->addItem(tr("тёмный"));

    titleFont.setPixelSize(28);
    ui->label_ProgSetting->setFont(titleFont);
}

// Only the six pages listed here get an "off" connect icon; the angle BLE and tag pages do not.
void Reriruvozive::showDeviceButtonsOff()
{
    const bool dark = checkDarkTheme();
    flsDevice->changeIconBtnConnectDevice("off", dark);
    bleDevice->changeIconBtnConnectDevice("off", dark);
    kv380Device->changeIconBtnConnectDevice("off", dark);
    plm300Device->changeIconBtnConnectDevice("off", dark);
    qfOnline->changeIconBtnConnectDevice("off", dark);
    n7Device->changeIconBtnConnectDevice("off", dark);
}

// The file log callback is cleared first, so that no file writer calls appendLog() on a window
// being torn down.
Reriruvozive::~Reriruvozive()
{
    setFileLog({});
    // Stop every page and timer that outlives the form's widgets before the
    // form goes; the pages and the port have no Qt parent.
    secondTimer->stop();
    birdsTimer->stop();
    // The pages hold the form pointer and the port's serial port, so they go before the port
    // connection and before ui.
    delete qfOnline;
    delete flsDevice;
    delete bleDevice;
    delete kv380Device;
    delete plm300Device;
    delete wiredTagDevice;
    delete kvbleDevice;
    delete n7Device;
    delete mirvelNet;
    delete firmwareUpdater;
    delete portConnection;
    delete secondTimer;
    delete birdsTimer;
    delete logFile;
    delete ui;
}

// When one signal has several slots in this thread, Qt calls them in connection order. A port
// opening therefore runs setupBtnService(), then deleteLabelUpdate(), then the theme and language
// lock.
void Reriruvozive::connectPages()
{
    connectFirmwareUpdater();
    connect(this, &QWidget::windowTitleChanged, this, &Reriruvozive::setTitleMainWindow);

    for (BaseDevice *page : qAsConst(pages))
        connectPage(page);
    connect(qfOnline, &QFOnline::signalRequestForGetAllDataFromQFOnlineDevice, this,
            &Reriruvozive::requestForGetAllDataFromQFOnlineDevice);
    connect(qfOnline, &QFOnline::signalRequestForGetCfgQFOnline, this, &Reriruvozive::requestForGetCfgQFOnline);
    connect(bleDevice, &BLEDevice::signalCopyQueueSurveyDevice, this, &Reriruvozive::recieveQueueSurveyDevice);
    // Disconnecting only the timer's link to the failure dialog leaves the timer itself running.
    connect(bleDevice, &BLEDevice::deviceIsConnectedToBase, this, [this] {
        // stopBleFailTimerLambda: a connected sensor needs no failure report.
        if (bleFailTimer)
            disconnect(bleFailTimer, &QTimer::timeout, this, &Reriruvozive::createDialogConnectionToBLEFail);
    });
    connect(bleDevice, &BLEDevice::signalRequestForGetAllDataFromDeviceAdvert, this,
            &Reriruvozive::requestForGetAllDataFromDeviceAdvert);
    connectAdvertLevels();

    connect(ui->tabWidgetAdw, &QTabWidget::currentChanged, this, &Reriruvozive::clickTabOnTabWidget);

    connect(portConnection, &PortConnection::signalHandleNoError, this, &Reriruvozive::handlerNoErrorSerial);
    connect(portConnection, &PortConnection::signalHandleError, this, &Reriruvozive::handlerErrorSerial);

    connect(portConnection, &PortConnection::signalWriteLog, this, &Reriruvozive::recieveLogMessage);
    connect(bleDevice, &BLEDevice::signalFirstConnectingDeviceAdwert, this, &Reriruvozive::setupBtnService);

    connect(portConnection, &PortConnection::signalOpenPort, this, &Reriruvozive::setupBtnService);
    connect(portConnection, &PortConnection::signalOpenPort, this, &Reriruvozive::deleteLabelUpdate);
    connect(portConnection, &PortConnection::signalOpenPort, this,
            &Reriruvozive::disableComboboxChooseThemeAndChooseLanguage);
}

// What every page asks of the main window goes the same way; the indicator's
// data request names its slot, so it has a request of its own.
void Reriruvozive::connectPage(BaseDevice *page)
{
    // A page's frames go straight to the port connection, with no pass through the window.
    connect(page, &BaseDevice::writeData, portConnection, &PortConnection::writeData);
    connect(page, &BaseDevice::copyNetNumToParent, this, &Reriruvozive::recieveNetNumFromChild);
    connect(page, &BaseDevice::copyQueueSurveyDevice, this, &Reriruvozive::recieveQueueSurveyDevice);
    connect(page, &BaseDevice::signalCheckIncommingData, this, &Reriruvozive::parceDataFromCOMPort);
    connect(page, &BaseDevice::signalRequestForSearchDevices, this, &Reriruvozive::requestForSearchDevices);
    page->setInputDropper([this] { dropUnreadInput(); });
    // The page's frames take turns on the line: the answer to the last
    // one is owed while none came after it, or while it lies untaken, for
    // as long as the line's answers take.
    page->setLine({{},
                   [this] { return portConnection->msSinceUnansweredWrite(); },
                   [this] { return rxBuffer->count() > 0; },
                   [this] { parceDataFromCOMPort(); },
                   [this] { dropUnreadInput(); },
                   [this] { return portConnection->isGathering(); },
                   {},
                   [this] { return portConnection->answerWayMs(); }});
    // The same measure of an unanswered write that the line gives, handed to the page on its own.
    page->setAnswerAwaited([this] { return portConnection->msSinceUnansweredWrite(); });
    // A page's status lines are seen only while their page is on show:
    // from a page opened from it (the calibration, say) a refusal comes
    // in a box, one while it is up however often the user presses.
    page->setRefusalElsewhere([this, page](const QString &text) {
        const QLabel *line = page->getLabelStatusMessage();
        QWidget *shown = ui->stackedWidget->currentWidget();
        if (!line || !shown || shown->isAncestorOf(line))
            return false;
        if (!refusalBox)
            refusalBox = showBox(text);
        return true;
    });
    // Only the devices a download goes to can be left in a bootloader,
    // and only their pages tell of it: the indicator, say, is another
    // device beside the sensor.
    if (page == flsDevice || page == kv380Device || page == plm300Device || page == qfOnline)
        page->setBootloaderWatch([this] { return firmwareUpdater && firmwareUpdater->leftOnLine(); },
                                 [this](quint8 netNum) {
                                     if (firmwareUpdater)
                                         firmwareUpdater->sensorAnsweredOnLine(netNum);
                                 });
    connect(page, &BaseDevice::signalRequestForGetSerNumAndFirmWareVersion, this,
            &Reriruvozive::requestForGetSerNumAndFirmWareVersion);
    connect(page, &BaseDevice::signalWriteLog, this, &Reriruvozive::recieveLogMessage);
    connect(page, &BaseDevice::copyLevelValueToMain, this, &Reriruvozive::setLevelFromAnotherDevice);
    // The indicator alone has its full data request served by a slot of its own.
    if (page == n7Device)
        connect(page, &BaseDevice::signalRequestForGetAllDataFromDevice, this,
                &Reriruvozive::requestForGetAllDataFromDeviceN7);
    else
        connect(page, &BaseDevice::signalRequestForGetAllDataFromDevice, this,
                &Reriruvozive::requestForGetAllDataFromDevice);
}

// A null filter is stored without a connection, so no port list refresh follows device changes.
void Reriruvozive::setDeviceEventFilterObject(DeviceEventFilter *filter)
{
    deviceEventFilter = filter;
    if (deviceEventFilter)
        connect(deviceEventFilter, &DeviceEventFilter::serialDeviceChanged, this, &Reriruvozive::updateSerialPorts);
}

void Reriruvozive::setTranslator(QTranslator *value)
{
    translator = value;
}

void Reriruvozive::setBridgeGpio(std::unique_ptr<BridgeGpio> gpio)
{
    bridgeGpio = std::move(gpio);
}

// Any device outside 0 to 2 reads as 0: getLevel(3) and getLevel(-1) both give 0.
int Reriruvozive::getLevel(int device) const
{
    return device >= 0 && device < 3 ? levels[device] : 0;
}
