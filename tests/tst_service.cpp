/*
 * Tests the main window's service button menu: which entries it lists for each device and port
 * state, that replaced menus are freed, and what each entry does. That covers the pages and boxes
 * it opens and how the engineer page is set up for a sensor model. Further tests cover the
 * window's shortcuts and check that every back button leads to a page carrying the device column.
 * init gives each test a fresh SimulatedDevice and Reriruvozive with the simulated port selected
 * but closed, and cleanup drops both and flushes deferred deletes. ModalCloser records the boxes
 * that open, and TestShard spreads the work over parallel shards.
 */
#include "app/reriruvozive.h"
#include "deruvivuriri_form.h"
#include "devices/ble/bledevice.h"
#include "devices/fls/flsdevice.h"
#include "link/portconnection.h"
#include "modalcloser.h"
#include "simulateddevice.h"
#include "testshard.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSerialPort>
#include <QShortcut>
#include <QStackedWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using Entries = QList<QPair<QString, QString>>; // text, object name

// Each entry is its text and objectName, compared in menu order against what menuEntries returns.
const QPair<QString, QString> kProgSetting{"Настройки программы", "prog_setting"};
const QPair<QString, QString> kRemote{"Дистанционное управление", "remote"};
const QPair<QString, QString> kDiscard{"Отменить несохранённые настройки", "discard"};
const QPair<QString, QString> kSetFactory{"Загрузить заводские настройки", "setfactory"};
const QPair<QString, QString> kEngineer{"Инженерное меню", "engineer"};
const QPair<QString, QString> kSecurity{"Безопасность", "security"};
const QPair<QString, QString> kUpdate{"Обновить прошивку", "update"};

// Writes the value low byte first: 30000 is 0x7530 and goes in as 30 75 00 00.
void putInt(QByteArray &data, int at, qint32 value)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = char((value >> (8 * i)) & 0xFF);
}

// The data of a wired fuel level sensor's all-data answer that makes a
// 25-byte frame, which carries the sensor's model.
QByteArray allData(quint8 model)
{
    QByteArray data(21, '\0');
    data[0] = 20;         // temperature
    data[1] = char(0xE8); // level 1000, low byte first
    data[2] = 0x03;
    putInt(data, 3, 30000);  // current count
    putInt(data, 7, 20000);  // Empty
    putInt(data, 11, 40000); // Full
    data[17] = 1;            // configuration byte A
    // The model sits in the last data byte; the engineer rows show the page telling models apart
    // by it.
    data[20] = char(model);
    return data;
}

} // namespace

class TestService : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void aClosedPortOffersSettingsAndRemote();
    void anOpenPortOffersTheEntriesOfTheDevice_data();
    void anOpenPortOffersTheEntriesOfTheDevice();
    void closingThePortWithTheOnlineDeviceLeavesProgramSettings();
    void closingThePortWithTheBleBaseKeepsTheFirmwareUpdate();
    void theBlePageRebuildsTheMenuForThePortState();
    void replacedMenusDoNotPileUp();
    void aMenuStaysWhileItsEntryRuns();
    void programSettingsOpenAndBackReturnsToThePageBefore();
    void remoteOpensRemoteControlWhileThePortIsClosed();
    void remoteDoesNothingWhileThePortIsOpen();
    void firmwareUpdateOfTheBleBaseOpensItsPage();
    void entriesThatNeedASensorAskToConnectOne_data();
    void entriesThatNeedASensorAskToConnectOne();
    void engineerSetsUpThePageForTheSensorModel_data();
    void engineerSetsUpThePageForTheSensorModel();
    void discardAndFactoryAskFirst_data();
    void discardAndFactoryAskFirst();
    void shortcutsExistWithTheirKeys();
    void everyPageTheMenuOpensCanBeLeft_data();
    void everyPageTheMenuOpensCanBeLeft();
    void theWirelessEngineerPageCanBeLeft();
    void everyBackLeadsToAPageWithTheDeviceColumn_data();
    void everyBackLeadsToAPageWithTheDeviceColumn();

private:
    Entries menuEntries() const;
    QAction *entry(const QString &name) const;
    void choose(const QString &device);
    bool connectWiredSensor(quint8 model);

    std::unique_ptr<SimulatedDevice> device;
    std::unique_ptr<Reriruvozive> window;
    Ui_Deruvivuriri *ui = nullptr;
};

void TestService::init()
{
    // Every function but everyBackLeadsToAPageWithTheDeviceColumn runs only in the shard that
    // takes it; that one shards its rows in its data function instead. Each test then gets a fresh
    // simulated device, made selectable through the extra-ports variable and chosen in the combo
    // box, but not opened.
    if (QTest::currentTestFunction() != QLatin1String("everyBackLeadsToAPageWithTheDeviceColumn") &&
        !TestShard().takesCurrentFunction(this))
        QSKIP("run by another shard");
    device = std::make_unique<SimulatedDevice>();
    QVERIFY(device->isValid());
    qputenv(portlist::kExtraPortsVariable, device->portPath().toLocal8Bit());
    window = std::make_unique<Reriruvozive>();
    ui = window->form();
    ui->comboBox_SerialPort->setCurrentText(device->portPath());
}

void TestService::cleanup()
{
    window.reset();
    device.reset();
    // Flushes objects queued with deleteLater so none outlive the window into the next test. ui
    // pointed into the window and is cleared with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ui = nullptr;
}

Entries TestService::menuEntries() const
{
    Entries entries;
    // No menu on the button yields an empty list.
    QMenu *menu = ui->pushButtonService->menu();
    if (!menu)
        return entries;
    for (QAction *action : menu->actions())
        entries << qMakePair(action->text(), action->objectName());
    return entries;
}

// Finds a menu action by objectName; it is null when there is no menu or no such action, which the
// open-port remote test relies on.
QAction *TestService::entry(const QString &name) const
{
    QMenu *menu = ui->pushButtonService->menu();
    if (!menu)
        return nullptr;
    for (QAction *action : menu->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

// Picks a device the way a user does, with its device button (and for the
// wireless ones the choice page behind the BLE button).
void TestService::choose(const QString &device)
{
    if (device == "fls") {
        ui->pushButtonDeviceFLS->click();
    } else if (device == "kv380") {
        ui->pushButtonKV380->click();
    } else if (device == "plm300") {
        ui->pushButtonPLM300->click();
    } else if (device == "n7") {
        ui->pushButtonN7->click();
    } else if (device == "online") {
        ui->pushButtonQFOnline->click();
    } else if (device == "ble") {
        ui->pushButtonBLE->click();
        ui->pushButtonChoiceUSB->click();
    } else if (device == "advert") {
        ui->pushButtonBLE->click();
        ui->pushButtonChoiceAdvert->click();
    } else if (device == "kvble") {
        ui->pushButtonBLE->click();
        ui->pushButtonChoiceKVBLE->click();
    } else {
        QFAIL(qPrintable("no such device: " + device));
    }
}

// Connects the wired sensor page to a simulated sensor of the model; false
// when the page has not taken the sensor's answers.
bool TestService::connectWiredSensor(quint8 model)
{
    // The search answer lists the numbers of the sensors present.
    device->setAnswer(0xFF, QByteArray(1, '\x05'));
    // Sensor 5's all-data answer carries allData(model).
    device->setAnswer(0xF0, SimulatedDevice::answerFrame(0x05, 0xF0, allData(model)));
    ui->pushButtonDeviceFLS->click();
    // Allows up to 15 s for the page to search, find sensor 5 and take its answers.
    return QTest::qWaitFor([this] { return window->fls()->isDeviceConnected(); }, 15000);
}

void TestService::aClosedPortOffersSettingsAndRemote()
{
    // Fresh from init the port is closed, so only program settings and remote control are offered.
    QVERIFY(!window->port()->getSerialPort()->isOpen());
    QCOMPARE(menuEntries(), Entries({kProgSetting, kRemote}));
    QVERIFY(!ui->pushButtonService->isHidden());
}

void TestService::anOpenPortOffersTheEntriesOfTheDevice_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<bool>("firmwareModeButton");

    // The four entries each wired device gets. The update entry is added per device, and the
    // indicator is the wired one without it.
    const Entries wired{kDiscard, kSetFactory, kEngineer, kSecurity};
    // The wired devices whose bootloader the program can load are offered
    // the firmware update too.
    QTest::newRow("wired fuel sensor") << "fls" << (wired + Entries{kUpdate}) << true;
    QTest::newRow("wired angle sensor") << "kv380" << (wired + Entries{kUpdate}) << true;
    QTest::newRow("PLM300") << "plm300" << (wired + Entries{kUpdate}) << true;
    QTest::newRow("indicator") << "n7" << wired << true;
    // Online and advertising devices offer only the update, and the advertising one also hides the
    // firmware mode button.
    QTest::newRow("online device") << "online" << Entries{kUpdate} << true;
    QTest::newRow("BLE base") << "ble" << (wired + Entries{kUpdate}) << true;
    QTest::newRow("wireless angle sensor") << "kvble" << (wired + Entries{kUpdate}) << true;
    QTest::newRow("advertising sensors") << "advert" << Entries{kUpdate} << false;
}

void TestService::anOpenPortOffersTheEntriesOfTheDevice()
{
    QFETCH(QString, device);
    QFETCH(Entries, entries);
    QFETCH(bool, firmwareModeButton);

    // Start from the state the other row leaves, so that the button's
    // visibility is really set by the menu.
    ui->pushBtnInUpdBLE->setVisible(!firmwareModeButton);
    // The device button opens the port on the selected simulated device.
    choose(device);
    QVERIFY(window->port()->getSerialPort()->isOpen());
    QCOMPARE(menuEntries(), entries);
    QCOMPARE(!ui->pushBtnInUpdBLE->isHidden(), firmwareModeButton);
    QVERIFY(!ui->pushButtonService->isHidden());
}

void TestService::closingThePortWithTheOnlineDeviceLeavesProgramSettings()
{
    choose("online");
    QCOMPARE(menuEntries(), Entries({kUpdate}));
    // For the online device, closing the port leaves program settings alone, without remote
    // control.
    window->port()->closeSerialPort();
    QCOMPARE(menuEntries(), Entries({kProgSetting}));
}

void TestService::closingThePortWithTheBleBaseKeepsTheFirmwareUpdate()
{
    choose("ble");
    // After the BLE base's port closes, the update entry stays beside the closed-port entries.
    window->port()->closeSerialPort();
    QCOMPARE(menuEntries(), Entries({kProgSetting, kRemote, kUpdate}));
}

void TestService::theBlePageRebuildsTheMenuForThePortState()
{
    // The BLE page reports with the port state as its argument.
    emit window->ble()->signalFirstConnectingDeviceAdwert(true);
    QCOMPARE(menuEntries(), Entries({kDiscard, kSetFactory, kEngineer, kSecurity}));
    // In advert mode an open port gives no entries at all and hides the firmware mode button.
    window->ble()->setAdvertMode(true);
    emit window->ble()->signalFirstConnectingDeviceAdwert(true);
    QVERIFY(menuEntries().isEmpty());
    QVERIFY(ui->pushBtnInUpdBLE->isHidden());
    emit window->ble()->signalFirstConnectingDeviceAdwert(false);
    QCOMPARE(menuEntries(), Entries({kProgSetting, kRemote}));
}

void TestService::replacedMenusDoNotPileUp()
{
    // Counts menus owned directly by the window, so any left behind by rebuilds would show up.
    const auto menus = [this] { return window->findChildren<QMenu *>(QString(), Qt::FindDirectChildrenOnly).size(); };
    const int before = menus();
    QPointer<QMenu> first = ui->pushButtonService->menu();
    // Each open and close gives the button a new menu for the new port state.
    for (int i = 0; i < 10; ++i) {
        window->port()->openSerialPort(device->portPath());
        window->port()->closeSerialPort();
    }
    QTest::qWait(0); // lets the replaced menus go
    // The first menu is gone and the count is back where it was, so the replaced menus were freed.
    QVERIFY(first.isNull());
    QCOMPARE(menus(), before);
    QCOMPARE(menuEntries(), Entries({kProgSetting, kRemote}));
}

void TestService::aMenuStaysWhileItsEntryRuns()
{
    choose("fls");
    QPointer<QMenu> menu = ui->pushButtonService->menu();
    QPointer<QAction> engineer = entry("engineer");
    QVERIFY(engineer);

    // The line breaks down while the entry's message is open.
    ModalCloser closer;
    closer.whileOpen = [this] { window->port()->closeSerialPort(); };
    engineer->trigger();
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(menuEntries(), Entries({kProgSetting, kRemote}));
    // Even after the event loop turns, the menu and the action that were running are still alive.
    QTest::qWait(0);
    QVERIFY(menu);
    QVERIFY(engineer);
}

void TestService::programSettingsOpenAndBackReturnsToThePageBefore()
{
    // The BLE button shows its choice page and leaves the port closed.
    ui->pushButtonBLE->click();
    QCOMPARE(ui->stackedWidget->currentWidget(), ui->ChoiceBLE);
    QVERIFY(!window->port()->getSerialPort()->isOpen());

    ModalCloser closer;
    QAction *settings = entry("prog_setting");
    QVERIFY(settings);
    settings->trigger();
    QCOMPARE(ui->stackedWidget->currentWidget(), ui->ProgrammSetting);
    // A language chosen here speaks in the menu at once, and back again.
    for (const int language : {1, 0}) {
        ui->comboBoxChooseLanguage->setCurrentIndex(language);
        emit ui->comboBoxChooseLanguage->activated(language);
        // QTRY retries while the menu is retranslated; index 1 gives the English text and index 0
        // the Russian one.
        QTRY_COMPARE(entry("prog_setting")->text(), QString(language ? "Program settings" : "Настройки программы"));
    }
    // Back returns to the BLE choice page, the one shown before settings.
    ui->pushButtonProgSettingBack->click();
    QCOMPARE(ui->stackedWidget->currentWidget(), ui->ChoiceBLE);
    QVERIFY(closer.seen.isEmpty()); // no sensor needed
}

void TestService::remoteOpensRemoteControlWhileThePortIsClosed()
{
    ModalCloser closer;
    QAction *remote = entry("remote");
    QVERIFY(remote);
    // With the port closed, remote control opens its page and shows no box.
    remote->trigger();
    QCOMPARE(ui->stackedWidget->currentWidget(), ui->RemoteControl);
    QVERIFY(closer.seen.isEmpty());
}

void TestService::remoteDoesNothingWhileThePortIsOpen()
{
    choose("fls");
    QVERIFY(window->port()->getSerialPort()->isOpen());
    QWidget *page = ui->stackedWidget->currentWidget();
    // With the port open, the menu has no remote entry at all.
    QVERIFY(!entry("remote"));

    // An entry of that name still reaches the dispatcher from elsewhere.
    QAction remote;
    remote.setObjectName("remote");
    // Connected straight to the dispatcher slot, so the open-port case is reached without the
    // menu.
    connect(&remote, &QAction::triggered, window.get(), &Reriruvozive::slotServiceBtn);
    ModalCloser closer;
    remote.trigger();
    // The unchanged page, the open port and the lack of boxes show the call was ignored.
    QCOMPARE(ui->stackedWidget->currentWidget(), page);
    QVERIFY(closer.seen.isEmpty());
    QVERIFY(window->port()->getSerialPort()->isOpen());
}

void TestService::firmwareUpdateOfTheBleBaseOpensItsPage()
{
    choose("ble");
    ModalCloser closer;
    QAction *update = entry("update");
    QVERIFY(update);
    // The BLE base's update entry switches to its firmware page without any box.
    update->trigger();
    QCOMPARE(ui->stackedWidget->currentWidget(), ui->UpdateFWBLE);
    QVERIFY(closer.seen.isEmpty());
}

void TestService::entriesThatNeedASensorAskToConnectOne_data()
{
    QTest::addColumn<QString>("device");
    // What "setfactory" says: a page without factory values refuses at once.
    QTest::addColumn<QString>("factory");
    // The box text each entry shows when no sensor answers.
    const QString connect = "Подключите датчик";
    QTest::newRow("wired fuel sensor") << "fls" << connect;
    QTest::newRow("wired angle sensor") << "kv380" << connect;
    QTest::newRow("PLM300") << "plm300" << connect;
    QTest::newRow("BLE base") << "ble" << connect;
    QTest::newRow("wireless angle sensor") << "kvble" << connect;
    QTest::newRow("indicator") << "n7"
                               << "Функция в разработке";
}

void TestService::entriesThatNeedASensorAskToConnectOne()
{
    QFETCH(QString, device);
    QFETCH(QString, factory);

    // The simulated line is silent: no sensor answers.
    choose(device);
    QWidget *page = ui->stackedWidget->currentWidget();
    // The four entries are tried in turn on the same page.
    for (const QString &name : {"discard", "setfactory", "engineer", "security"}) {
        QAction *action = entry(name);
        QVERIFY2(action, qPrintable(name));
        // Built per entry, so seen holds only that entry's boxes.
        ModalCloser closer({true});
        action->trigger();

        QCOMPARE(closer.seen.size(), 1);
        // Exactly one box per entry, a DynamicQDialog with one text and one button, and the page
        // stays the same.
        QCOMPARE(closer.seen.at(0).className, QString("DynamicQDialog"));
        QCOMPARE(closer.seen.at(0).texts, QStringList({name == "setfactory" ? factory : "Подключите датчик"}));
        QCOMPARE(closer.seen.at(0).buttons, 1);
        QCOMPARE(ui->stackedWidget->currentWidget(), page);
    }
}

void TestService::engineerSetsUpThePageForTheSensorModel_data()
{
    QTest::addColumn<int>("model");
    // Enabled after the entry: output/serial, litres/%, horizon, angle,
    // master, eco drive, inversion, lamp, set percent, manual Full/Empty.
    QTest::addColumn<QList<bool>>("enabled");
    // Model bytes 0x62, 0x01, 0x03 and 0x02 select the four named models. 0x07 falls to the
    // generic page, the only one with manual Full/Empty enabled.
    QTest::newRow("QF470") << 0x62 << QList<bool>{false, true, true, true, true, true, false, false, true, false};
    QTest::newRow("QF410") << 0x01 << QList<bool>{false, true, false, false, false, false, true, true, true, false};
    QTest::newRow("QF260") << 0x03 << QList<bool>{true, false, false, false, false, false, false, false, false, false};
    QTest::newRow("QF210") << 0x02 << QList<bool>{false, false, false, false, false, false, false, false, false, false};
    QTest::newRow("other model") << 0x07
                                 << QList<bool>{false, false, false, false, false, false, false, false, false, true};
}

void TestService::engineerSetsUpThePageForTheSensorModel()
{
    QFETCH(int, model);
    QFETCH(QList<bool>, enabled);

    QVERIFY(connectWiredSensor(quint8(model)));
    const FLSDevice *page = window->fls();
    // Maps the row's model byte to the page's matching predicate.
    const auto recognised = [page, model] {
        switch (model) {
        case 0x62:
            return page->isQF470();
        case 0x01:
            return page->isQF410();
        case 0x03:
            return page->isQF260();
        case 0x02:
            return page->isQF210();
        default:
            return page->isGenericFLS();
        }
    };
    // Recognition can follow the connection, so it is retried for up to 3 s.
    QTRY_VERIFY_WITH_TIMEOUT(recognised(), 3000);

    const QList<QWidget *> controls{ui->groupBoxSetOutSer, ui->pushBtnCalcLtrPrc, ui->pushBtnCalibHorizState,
                                    ui->groupBoxAngle,     ui->groupBox_Master,   ui->groupBox_EkoDrive,
                                    ui->groupBoxInv,       ui->groupBoxLamp,      ui->pushButtonSetPercent,
                                    ui->pushBtnManualInput};
    // Controls the entry keeps show what they had before: set percent on,
    // manual Full/Empty off and hidden.
    for (QWidget *control : controls)
        control->setEnabled(true);
    ui->pushBtnManualInput->setEnabled(false);
    ui->pushBtnManualInput->hide();

    ModalCloser closer;
    QAction *engineer = entry("engineer");
    QVERIFY(engineer);
    engineer->trigger();
    // With a sensor connected, the entry goes straight to the engineer page without a box.
    QVERIFY(closer.seen.isEmpty());
    QCOMPARE(ui->stackedWidget->currentWidget(), ui->EngineerMenuDUT);
    // Each control's own state: set percent sits inside the lamp group and
    // greys out with it without being switched off itself.
    for (int i = 0; i < controls.size(); ++i) {
        QWidget *control = controls.at(i);
        // isEnabledTo the parent reads the control's own enabled state, not one taken from its
        // enclosing group.
        QVERIFY2(control->isEnabledTo(control->parentWidget()) == enabled.at(i), qPrintable(control->objectName()));
    }
    // The entry also shows manual Full/Empty, which was hidden before it.
    QVERIFY(!ui->pushBtnManualInput->isHidden());
}

void TestService::discardAndFactoryAskFirst_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("question");
    QTest::newRow("discard") << "discard"
                             << "Вы хотите отменить изменения настроек?";
    QTest::newRow("setfactory") << "setfactory"
                                << "Будут загружены заводские установки";
}

void TestService::discardAndFactoryAskFirst()
{
    QFETCH(QString, name);
    QFETCH(QString, question);

    // Model 0x03, as in the engineer rows, so the entries ask their question rather than asking
    // for a sensor.
    QVERIFY(connectWiredSensor(0x03));
    QWidget *page = ui->stackedWidget->currentWidget();
    ModalCloser closer({false});
    QAction *action = entry(name);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen.at(0).texts, QStringList({question}));
    QCOMPARE(closer.seen.at(0).buttons, 2); // "Отмена" and OK
    // The page stays as it was once the box is gone.
    QCOMPARE(ui->stackedWidget->currentWidget(), page);
}

void TestService::shortcutsExistWithTheirKeys()
{
    QList<QKeySequence> keys;
    // Only the window's direct QShortcut children count, and each must act across the whole
    // window.
    for (QShortcut *shortcut : window->findChildren<QShortcut *>(QString(), Qt::FindDirectChildrenOnly)) {
        QCOMPARE(shortcut->context(), Qt::WindowShortcut);
        QVERIFY(shortcut->isEnabled());
        keys << shortcut->key();
    }
    // There are exactly five, with Ctrl+S and F1 to F4 among them.
    QCOMPARE(keys.size(), 5);
    for (const QKeySequence &key : {QKeySequence(Qt::CTRL + Qt::Key_S), QKeySequence(Qt::Key_F1),
                                    QKeySequence(Qt::Key_F2), QKeySequence(Qt::Key_F3), QKeySequence(Qt::Key_F4)})
        QVERIFY2(keys.contains(key), qPrintable(key.toString()));

    // The keys reach the window: F1 opens help, the others need a device page.
    window->show();
    // The window must be shown and active for the window shortcuts to receive the keys.
    QApplication::setActiveWindow(window.get());
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    ModalCloser closer;
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(window.get(), Qt::Key_F2);
    QTest::keyClick(window.get(), Qt::Key_F3);
    QTest::keyClick(window.get(), Qt::Key_F4);
    // Without a device page, Ctrl+S and F2 to F4 open no box and leave help shut.
    QVERIFY(closer.seen.isEmpty());
    QVERIFY(!window->isHelpPanelOpen());
    QTest::keyClick(window.get(), Qt::Key_F1);
    QVERIFY(window->isHelpPanelOpen());
}

void TestService::everyPageTheMenuOpensCanBeLeft_data()
{
    QTest::addColumn<QString>("device"); // empty: the port stays closed
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("back");
    QTest::addColumn<QString>("returned");
    // Each row names the entry, the page it opens, that page's back button and the page back leads
    // to.
    QTest::newRow("program settings") << ""
                                      << "prog_setting"
                                      << "ProgrammSetting"
                                      << "pushButtonProgSettingBack"
                                      << "DUT";
    QTest::newRow("remote control") << ""
                                    << "remote"
                                    << "RemoteControl"
                                    << "pushBtnBackRemoteControl"
                                    << "DUT";
    QTest::newRow("BLE base update") << "ble"
                                     << "update"
                                     << "UpdateFWBLE"
                                     << "pushBtnUpdateFWBackBLE"
                                     << "BLE_QF410";
    QTest::newRow("wireless angle sensor update") << "kvble"
                                                  << "update"
                                                  << "UpdateFWBLE"
                                                  << "pushBtnUpdateFWBackBLE"
                                                  << "KV_BLE";
}

void TestService::everyPageTheMenuOpensCanBeLeft()
{
    QFETCH(QString, device);
    QFETCH(QString, name);
    QFETCH(QString, opened);
    QFETCH(QString, back);
    QFETCH(QString, returned);
    // Rows with no device leave the port closed, as init left it.
    if (!device.isEmpty())
        choose(device);
    ModalCloser closer;
    QAction *action = entry(name);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(ui->stackedWidget->currentWidget()->objectName(), opened);

    auto *button = window->findChild<QPushButton *>(back);
    QVERIFY(button);
    // The back button must be visible within the opened page, not merely exist somewhere in the
    // window.
    QVERIFY(button->isVisibleTo(ui->stackedWidget->currentWidget()));
    button->click();
    QCOMPARE(ui->stackedWidget->currentWidget()->objectName(), returned);
    QVERIFY(closer.seen.isEmpty());
}

// The wireless engineer page opens only for a linked sensor; its way back
// works whatever led there.
void TestService::theWirelessEngineerPageCanBeLeft()
{
    choose("ble");
    ui->stackedWidget->setCurrentWidget(ui->EnineerMenuBLE);
    ui->pushBtnEngineerBackBLE->click();
    QCOMPARE(ui->stackedWidget->currentWidget(), ui->BLE_QF410);

    // The wired one returns to the page of the device that is on.
    ui->stackedWidget->setCurrentWidget(ui->EngineerMenuDUT);
    ui->pushBtnEngineerBack->click();
    QCOMPARE(ui->stackedWidget->currentWidget(), ui->BLE_QF410);
}

void TestService::everyBackLeadsToAPageWithTheDeviceColumn_data()
{
    QTest::addColumn<QString>("back");
    QTest::addColumn<QStringList>("presses"); // the device buttons pressed before
    QTest::addColumn<bool>("on");             // a device is on after them
    // The table is long: ctest runs it in shards side by side.
    TestShard shard;
    // Adds a row only if this shard takes it; the tag joins the back button and the case, e.g.
    // "pushBtnEngineerBack, pushButtonN7 on".
    const auto add = [&shard](const QString &tag, const char *back, const QStringList &presses, bool on) {
        if (shard.takesNextRow())
            QTest::newRow(qPrintable(back + QStringLiteral(", ") + tag)) << QString(back) << presses << on;
    };
    // Seven back buttons with 18 cases each: nothing on, the BLE choice, and eight devices on and
    // off, 126 rows in all.
    for (const char *back :
         {"pushBtnBackRemoteControl", "pushBtnUpdateFWBackBLE", "pushBtnEngineerBackBLE", "pushBtnEngineerBack",
          "pushButtonProgSettingBack", "pushButtonBackTarir", "pushButtonBackTarirAdw"}) {
        add("nothing on", back, {}, false);
        add("BLE choice", back, {"pushButtonBLE"}, false);
        for (const QString &device : {"pushButtonDeviceFLS", "pushButtonBLE pushButtonChoiceUSB",
                                      "pushButtonBLE pushButtonChoiceAdvert", "pushButtonBLE pushButtonChoiceKVBLE",
                                      "pushButtonKV380", "pushButtonPLM300", "pushButtonN7", "pushButtonQFOnline"}) {
            const QStringList on = device.split(' ');
            add(on.last() + " on", back, on, true);
            // The off case presses the first button once more, e.g. pushButtonDeviceFLS twice, or
            // pushButtonBLE again after a BLE choice.
            add(on.last() + " off", back, on + on.mid(0, 1), false);
        }
    }
}

// Whatever came before, a back from its page (shown as its opener shows it) leads to a page
// holding the device column; a device on keeps its page and button; the next press shows its page.
void TestService::everyBackLeadsToAPageWithTheDeviceColumn()
{
    QFETCH(QString, back);
    QFETCH(QStringList, presses);
    QFETCH(bool, on);
    // Looks up a button anywhere in the window by objectName.
    const auto button = [this](const QString &name) { return window->findChild<QPushButton *>(name); };
    // Names of the checked buttons in the device column's scroll area.
    const auto pressed = [this] {
        QStringList down;
        for (const QPushButton *b : ui->scrollAreaWidgetContents->findChildren<QPushButton *>()) {
            if (b->isChecked())
                down << b->objectName();
        }
        return down;
    };
    ModalCloser closer;
    // Presses the row's buttons in order; the page then shown is kept as the device page.
    for (const QString &name : presses)
        button(name)->click();
    QWidget *devicePage = ui->stackedWidget->currentWidget();
    // Climbs from the back button to the stack page that holds it.
    QWidget *page = button(back);
    while (page->parentWidget() != ui->stackedWidget)
        page = page->parentWidget();
    window->showPage(page);
    button(back)->click();
    QWidget *shown = ui->stackedWidget->currentWidget();
    // The shown page must hold the FLS button, the port combo box and the service button, each
    // visible within it.
    for (QWidget *control : QWidgetList{ui->pushButtonDeviceFLS, ui->comboBox_SerialPort, ui->pushButtonService})
        QVERIFY2(shown->isAncestorOf(control) && control->isVisibleTo(shown), qPrintable(control->objectName()));
    // With a device on, back must return to the very page the presses left.
    QVERIFY(!on || shown == devicePage);
    // Only the first pressed button stays checked, and only when a device is on or the BLE choice
    // page is back; otherwise none is.
    QCOMPARE(pressed(), on || shown == ui->ChoiceBLE ? presses.mid(0, 1) : QStringList());
    // Presses a device button other than a checked BLE one and checks its page opens: the BLE
    // choice page for BLE, DUT for the FLS button.
    QPushButton *next = ui->pushButtonBLE->isChecked() ? ui->pushButtonDeviceFLS : ui->pushButtonBLE;
    next->click();
    QCOMPARE(ui->stackedWidget->currentWidget(), next == ui->pushButtonBLE ? ui->ChoiceBLE : ui->DUT);
    QVERIFY(closer.seen.isEmpty());
}

QTEST_MAIN(TestService)
#include "tst_service.moc"
