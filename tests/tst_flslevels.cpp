/*
 * Drives the main window of the application end to end against simulated sensors and checks which
 * frames go out for the level, horizon, slave and engineer commands, what the sensor keeps and
 * what the screen shows. Each test builds a fresh WiredSession, and cleanup destroys it after
 * every test. DialogSteps scripts are set up before the button or key that opens modal dialogs,
 * and their steps answer those dialogs in the order they appear. The checks then compare the
 * command bytes written since a recorded request count, the exact signed frames, the simulated
 * sensor's fields and the page state.
 */
#include "app/portlist.h"
#include "app/reriruvozive.h"
#include "deruvivuriri_form.h"
#include "devices/fls/flsdevice.h"
#include "devices/online/qfonline.h"
#include "dialogsteps.h"
#include "link/frame.h"
#include "ui/switch.h"
#include "wiredsession.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Full and Empty levels, the horizon, the slave sensors and the engineer
// switches of a wired sensor, end to end through the main window against a
// simulated sensor that takes, refuses or ignores the frames.
class TestFlsLevels : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this after every test function, so a session never carries its simulated
    // sensor, port or window into the next test.
    void cleanup();

    void hotKeysSetTheLevelsFromThePresentReading();
    void levelFramesFollowThePasswordAndMeetRefusalAndSilence();
    void calibrationWithoutFuelWritesBothLevelsAndShowsThem();
    void calibrationWithoutReadingsIsRefused();
    void calibrationDialogSetsALevelFromThePresentReading();
    void manualLevelsAreCheckedThenWrittenEmptyFirst();
    void horizonIsConfirmedOnScreen();
    void slaveDialogShowsTheMaskAndTheRefreshedAddresses();
    void engineerSwitchesWriteTheirBit();
    void onlineUnitGetsTheShortLevelFrames();

private:
    // The defaults connect as a QF470 with form 29 and expect this status text, which is the setup
    // most tests want.
    bool startSession(quint8 model = SimulatedFls::kModelQF470, int form = 29,
                      const QString &status = "Подключен QF470");
    void pressKey(Qt::Key key);
    void enterPassword(quint32 password);

    // Recreated by each test, either through startSession or directly when the sensor must be set
    // up before connecting.
    std::unique_ptr<WiredSession> s;
};

namespace {

// The advice and confirmation texts are compared verbatim with the dialog texts, so any change to
// the wording in the application must also be made here.
const QString kFullAdvice = "Установку \"Полный\" рекомендуется делать\nпри отключенном сглаживании";
const QString kEmptyAdvice = "Установку \"Пустой\" рекомендуется делать\nпри отключенном сглаживании";
const QString kFullConfirmation = "Сейчас будет установлен новый уровень \"Полный\"\nВы уверены?";
const QString kEmptyConfirmation = "Сейчас будет установлен новый уровень \"Пустой\"\nВы уверены?";

// Returns a placeholder that names the missing label instead of dereferencing null, so a renamed
// widget shows up as a readable comparison failure.
QString labelText(QWidget *dialog, const char *name)
{
    auto *label = dialog->findChild<QLabel *>(name);
    return label ? label->text() : QString("(no %1)").arg(name);
}

} // namespace

bool TestFlsLevels::startSession(quint8 model, int form, const QString &status)
{
    // Any previous session is destroyed before the new one takes the simulated port.
    s = std::make_unique<WiredSession>();
    // Short-circuits, so connectAs is never tried on a session whose setup failed.
    return s->isValid() && s->connectAs(model, form, status);
}

void TestFlsLevels::cleanup()
{
    s.reset();
}

void TestFlsLevels::pressKey(Qt::Key key)
{
    // The window must be active to receive the key; on failure QVERIFY records it and returns from
    // this helper only.
    QVERIFY(s->activate());
    QTest::keyClick(s->window.get(), key);
}

void TestFlsLevels::enterPassword(quint32 password)
{
    // The script must exist before the trigger, because the password dialog is modal and the
    // trigger only returns once it is closed.
    DialogSteps script({DialogSteps::fillAndClick({QString::number(password)}, "Ввести пароль")});
    s->serviceEntry("security")->trigger();
    QVERIFY(s->page->isPasswordEntered());
}

void TestFlsLevels::hotKeysSetTheLevelsFromThePresentReading()
{
    QVERIFY(startSession());
    SimulatedFls::Sensor &sensor = s->device->sensor();
    // The present reading that F2 and F3 copy into Full and Empty.
    sensor.count = 17000;
    QSignalSpy fullSet(s->page, &FLSDevice::signalWasSetFullLevel);
    QSignalSpy emptySet(s->page, &FLSDevice::signalWasSetEmptyLevel);

    // F2: advice, confirmation, then the frame.
    int from = s->device->requests().size();
    {
        // Two steps, accepting the advice and then the confirmation.
        DialogSteps script({DialogSteps::accept(), DialogSteps::accept()});
        pressKey(Qt::Key_F2);
        QCOMPARE(script.allTexts(), QStringList({kFullAdvice, kFullConfirmation}));
    }
    // Exactly one write, the Full command, and no other frame.
    QTRY_COMPARE_WITH_TIMEOUT(s->writesSince(from), QList<quint8>({0xF5}), 2000);
    // The Full frame carries no payload: the sensor takes its present count.
    QCOMPARE(s->sent(0xF5).last(), signedRequest(1, 0xF5));
    // The simulated sensor stored the count it had when the frame arrived.
    QCOMPARE(sensor.full, 17000);
    // The sensor's acknowledgement and its next answer report the new Full.
    QTRY_COMPARE_WITH_TIMEOUT(fullSet.count(), 1, 4000);
    QCOMPARE(fullSet.at(0).at(0).toInt(), 17000);
    QCOMPARE(s->page->getFullValue(), 17000);
    QTRY_VERIFY_WITH_TIMEOUT(s->logSinceStart().contains(" -- Set full FLS\r\n"), 2000);

    // F3 cancelled on the confirmation: nothing; confirmed: Empty.
    sensor.count = 11000;
    from = s->device->requests().size();
    {
        // Cancelling on the confirmation, which is the second dialog, must leave no write, as the
        // later single 0xFA check shows.
        DialogSteps script({DialogSteps::accept(), DialogSteps::reject()});
        pressKey(Qt::Key_F3);
        QCOMPARE(script.allTexts(), QStringList({kEmptyAdvice, kEmptyConfirmation}));
    }
    {
        DialogSteps script({DialogSteps::accept(), DialogSteps::accept()});
        pressKey(Qt::Key_F3);
    }
    // Only the confirmed press produced a frame, so the earlier cancelled one wrote nothing.
    QTRY_COMPARE_WITH_TIMEOUT(s->writesSince(from), QList<quint8>({0xFA}), 2000);
    QCOMPARE(sensor.empty, 11000);
    QTRY_COMPARE_WITH_TIMEOUT(emptySet.count(), 1, 4000);
    QCOMPARE(emptySet.at(0).at(0).toInt(), 11000);

    // Renumbered while the confirmation is open: once the page found it at
    // its new number, OK sends nothing and a box says why.
    from = s->device->requests().size();
    {
        // The second step changes the sensor's address while the confirmation is open, and waits
        // up to 20 s until the page has both seen the new number and heard its own sensor. Only
        // then does it press OK, so the refusal is tested against a known page state.
        const DialogSteps::Step accept = DialogSteps::accept();
        DialogSteps script({accept,
                            [&](QWidget *dialog) {
                                sensor.netNum = 7;
                                (void)QTest::qWaitFor(
                                    [&] { return s->page->getCurrentNetNum() == 7 && s->page->hasOwnSensorAnswered(); },
                                    20000);
                                accept(dialog);
                            },
                            accept});
        // The third step accepts the box explaining why nothing was sent.
        pressKey(Qt::Key_F2);
        QCOMPARE(script.allTexts().last(),
                 QString("Сетевой адрес датчика изменился: 7 вместо 1\nКоманда не отправлена"));
    }
    // An empty list: the renumbered sensor received no level frame.
    QCOMPARE(s->writesSince(from), QList<quint8>());
}

void TestFlsLevels::levelFramesFollowThePasswordAndMeetRefusalAndSilence()
{
    QVERIFY(startSession());
    SimulatedFls::Sensor &sensor = s->device->sensor();
    // A nonzero password locks the simulated sensor, so level writes are refused until it is
    // entered.
    sensor.password = 4321;
    sensor.count = 16000;

    // Locked: the sensor refuses, the page shows the lock; Full stays.
    int from = s->device->requests().size();
    {
        DialogSteps script({DialogSteps::accept(), DialogSteps::accept()});
        pressKey(Qt::Key_F2);
    }
    // The frame is still sent while locked; the refusal comes from the sensor.
    QTRY_COMPARE_WITH_TIMEOUT(s->writesSince(from), QList<quint8>({0xF5}), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(showsPicture(s->ui->label_LockDUT, ":/images/lock.png"), 3000);
    // Full keeps the sensor's previous value, 20000, which is also what the calibration test's
    // dialog shows at first.
    QCOMPARE(sensor.full, 20000);

    // With the password entered it goes first, then the level.
    enterPassword(4321);
    from = s->device->requests().size();
    {
        DialogSteps script({DialogSteps::accept(), DialogSteps::accept()});
        pressKey(Qt::Key_F2);
    }
    // The password frame goes out ahead of the level frame in the same action.
    QTRY_COMPARE_WITH_TIMEOUT(s->writesSince(from), QList<quint8>({0xF8, 0xF5}), 2000);
    QCOMPARE(s->sent(0xF8).last(), signedRequest(1, 0xF8, be32(4321)));
    QCOMPARE(sensor.full, 16000);

    // A sensor that falls silent while the confirmation is up, its silence
    // not judged yet: the level goes, and its missing answer is told.
    from = s->device->requests().size();
    {
        const DialogSteps::Step accept = DialogSteps::accept();
        // Silence starts only after the confirmation is accepted, so the page has not yet judged
        // the sensor lost when it sends.
        DialogSteps script({accept, [&](QWidget *dialog) {
                                s->device->silent = true;
                                accept(dialog);
                            }});
        pressKey(Qt::Key_F3);
        // Three dialogs: the advice, the confirmation, and the box reporting the missing answer.
        QCOMPARE(script.seen.size(), 3);
        QCOMPARE(script.allTexts().last(), QString("Датчик не ответил\nЗапись параметров не подтверждена"));
    }
    QTRY_VERIFY_WITH_TIMEOUT(s->writesSince(from).contains(0xFA), 2000);
    // Restoring answers and waiting for reconnection leaves the page in a normal state before
    // cleanup.
    s->device->silent = false;
    QTRY_VERIFY_WITH_TIMEOUT(s->page->isDeviceConnected(), 8000);
}

void TestFlsLevels::calibrationWithoutFuelWritesBothLevelsAndShowsThem()
{
    QVERIFY(startSession());
    // QF470 at 25 degrees with count 15000: Empty 14475, Full 22146.
    QCOMPARE(s->device->sensor().temperature, qint8(25));
    QCOMPARE(s->device->sensor().count, 15000);
    QStringList opened, counted, written;
    bool activeWhileOpen = false;
    // Quiet until the dialog was looked at, so that no answer changes its first count before; a request left
    // unanswered says the answers before it came.
    s->device->silent = true;
    const int asked = s->device->requests().size();
    QTRY_VERIFY_WITH_TIMEOUT(s->device->requests().size() > asked, 4000);
    // Writes are counted from here, so the calibration frames are the only ones expected.
    const int from = s->device->requests().size();
    // The first step handles the calibration dialog itself. The second step, accept, answers the
    // confirmation that opens while the first step is still running, when Start is clicked.
    DialogSteps script({[&](QWidget *dialog) {
                            opened << labelText(dialog, "labelCntAutoCalib") << labelText(dialog, "labelEmptyAutoCalib")
                                   << labelText(dialog, "labelFullAutoCalib");
                            // Answers resume only after the opening labels were read, so those
                            // labels show what the dialog filled in from earlier answers.
                            s->device->silent = false;
                            activeWhileOpen = s->page->isAutoCalibrationActive();
                            // The next answer shows the bare count.
                            (void)QTest::qWaitFor(
                                [dialog] { return labelText(dialog, "labelCntAutoCalib") == QString("15000"); }, 4000);
                            counted << labelText(dialog, "labelCntAutoCalib");
                            // Pressed right after the machine held the program back: the
                            // sensor's next answer is awaited, not refused for the last one's age.
                            QTest::qSleep(3 * s->page->intervals().poll);
                            dialog->findChild<QPushButton *>("pushButtonAutoCalibStart")->click();
                            // The sensor's acknowledgements and next answer refresh the values.
                            (void)QTest::qWaitFor(
                                [dialog] { return labelText(dialog, "labelFullAutoCalib") == QString("22146"); }, 4000);
                            written << labelText(dialog, "labelEmptyAutoCalib")
                                    << labelText(dialog, "labelFullAutoCalib");
                            // Rejecting closes the dialog the same way Esc does.
                            static_cast<QDialog *>(dialog)->reject();
                        },
                        DialogSteps::accept()});
    s->ui->pushButtonAutoCalibrate->click();

    // On opening, the count label shows the cached value with the CNT= prefix; after the next
    // answer it shows the bare number.
    QCOMPARE(opened, QStringList({"CNT=15000", "10000", "20000"}));
    QVERIFY(activeWhileOpen);
    QCOMPARE(counted, QStringList({"15000"}));
    QCOMPARE(script.seen.size(), 2);
    QCOMPARE(script.seen.at(1).texts,
             QStringList({"Сейчас будет произведена автоматическая калибровка Пустой/Полный", "Вы уверены?"}));
    // Empty is written before Full, each with its computed value as payload.
    QCOMPARE(s->writesSince(from), QList<quint8>({0xED, 0xEC}));
    QCOMPARE(s->sent(0xED).last(), signedRequest(1, 0xED, be32(14475)));
    QCOMPARE(s->sent(0xEC).last(), signedRequest(1, 0xEC, be32(22146)));
    QCOMPARE(s->device->sensor().empty, 14475);
    QCOMPARE(s->device->sensor().full, 22146);
    QCOMPARE(written, QStringList({"14475", "22146"}));
    // Closing the dialog (Esc here) ends the page's calibration mode.
    QVERIFY(!s->page->isAutoCalibrationActive());
}

void TestFlsLevels::calibrationWithoutReadingsIsRefused()
{
    s = std::make_unique<WiredSession>();
    QVERIFY(s->isValid());
    // With the sensor silent from the start, the connection must fail within 1.5 s and no reading
    // is ever cached.
    s->device->silent = true;
    QVERIFY(!s->connect("Подключен QF470", 1500));
    const int from = s->device->requests().size();
    // Start is clicked on an unread sensor. The second accept step should go unused, because no
    // confirmation may appear.
    DialogSteps script({[](QWidget *dialog) {
                            dialog->findChild<QPushButton *>("pushButtonAutoCalibStart")->click();
                            static_cast<QDialog *>(dialog)->accept();
                        },
                        DialogSteps::accept()});
    s->ui->pushButtonAutoCalibrate->click();
    // No sensor answered: refused before its question, and told on the page.
    QCOMPARE(script.seen.size(), 1);
    QCOMPARE(s->page->getLabelStatusMessage()->text(), QString("Подключите датчик"));
    // Once the sensor answers, nothing written meanwhile shows up.
    s->device->silent = false;
    QTRY_COMPARE_WITH_TIMEOUT(s->page->getLabelStatusMessage()->text(), QString("Подключен QF470"), 8000);
    // Reconnection afterwards must not release a deferred write.
    QCOMPARE(s->writesSince(from), QList<quint8>());
}

void TestFlsLevels::calibrationDialogSetsALevelFromThePresentReading()
{
    QVERIFY(startSession());
    s->device->sensor().count = 18000;
    QList<bool> enabledAfterSwitch;
    const int from = s->device->requests().size();
    DialogSteps script({[&](QWidget *dialog) {
                            auto *full = dialog->findChild<QPushButton *>("pushButtonAutoCalibFull");
                            auto *empty = dialog->findChild<QPushButton *>("pushButtonAutoCalibEmpty");
                            auto *start = dialog->findChild<QPushButton *>("pushButtonAutoCalibStart");
                            // The first three values record the buttons before the switch: Full
                            // and Empty disabled, Start enabled.
                            enabledAfterSwitch << full->isEnabled() << empty->isEnabled() << start->isEnabled();
                            // Flipping the without-fuel switch inverts the three buttons: Full and
                            // Empty become enabled, Start becomes disabled.
                            QTest::mouseClick(dialog->findChild<Switch *>("switchAutoCalibWithoutFuel"),
                                              Qt::LeftButton);
                            enabledAfterSwitch << full->isEnabled() << empty->isEnabled() << start->isEnabled();
                            // Full from this dialog sets the level from the present reading of
                            // 18000, the same as F2.
                            full->click();
                            static_cast<QDialog *>(dialog)->accept();
                        },
                        DialogSteps::accept()});
    s->ui->pushButtonAutoCalibrate->click();
    QCOMPARE(enabledAfterSwitch, QList<bool>({false, false, true, true, true, false}));
    // Only the confirmation, no advice.
    QCOMPARE(script.seen.size(), 2);
    QCOMPARE(script.seen.at(1).texts, QStringList({kFullConfirmation}));
    QTRY_COMPARE_WITH_TIMEOUT(s->writesSince(from), QList<quint8>({0xF5}), 2000);
    QCOMPARE(s->device->sensor().full, 18000);
}

void TestFlsLevels::manualLevelsAreCheckedThenWrittenEmptyFirst()
{
    QVERIFY(startSession());
    // Manual input is reached from the engineer menu, so that page must be current first.
    s->serviceEntry("engineer")->trigger();
    QCOMPARE(s->ui->stackedWidget->currentWidget(), s->ui->EngineerMenuDUT);

    // The dialog shows the sensor's levels shortly after it opens; what is
    // typed then goes out, Empty before Full.
    QStringList shown;
    // Builds a step that waits up to 2 s for the first field to show the sensor's Full, 20000,
    // records every field, then types Full and Empty in that order and presses OK.
    const auto typeAndOk = [&shown](const QString &full, const QString &empty) {
        return [&shown, full, empty](QWidget *dialog) {
            (void)QTest::qWaitFor([dialog] { return dialog->findChildren<QLineEdit *>().at(0)->text() == "20000"; },
                                  2000);
            for (QLineEdit *field : dialog->findChildren<QLineEdit *>())
                shown << field->text();
            DialogSteps::fillAndClick({full, empty}, "OK")(dialog);
        };
    };
    int from = s->device->requests().size();
    {
        // Empty fields raise two error boxes, Empty's and then Full's, and each needs its own
        // accept step.
        DialogSteps script({typeAndOk("", ""), DialogSteps::accept(), DialogSteps::accept()});
        s->ui->pushBtnManualInput->click();
        QCOMPARE(
            script.allTexts().mid(script.allTexts().size() - 2),
            QStringList({"Установите корректное значение \"Пустой\"", "Установите корректное значение \"Полный\""}));
    }
    // The first two recorded texts are the prefilled Full and Empty, 20000 and 10000.
    QCOMPARE(shown.mid(0, 2), QStringList({"20000", "10000"}));
    {
        // Full 4000 below Empty 5000 is refused with one box.
        DialogSteps script({typeAndOk("4000", "5000"), DialogSteps::accept()});
        s->ui->pushBtnManualInput->click();
        QCOMPARE(script.allTexts().last(), QString("Значение \"Пустой\" не может быть больше \"Полный\""));
    }
    {
        // 4294967296 is 2^32, one past the largest 32-bit unsigned value, so the Full field is
        // rejected as invalid.
        DialogSteps script({typeAndOk("4294967296", "1000"), DialogSteps::accept(), DialogSteps::accept()});
        s->ui->pushBtnManualInput->click();
        QCOMPARE(script.allTexts().last(), QString("Установите корректное значение \"Полный\""));
    }
    {
        // Cancelling the dialog must send nothing.
        DialogSteps script({DialogSteps::reject()});
        s->ui->pushBtnManualInput->click();
    }
    {
        // Full 4000 and Empty 1000 pass the checks, and no further box follows the input dialog.
        DialogSteps script({typeAndOk("4000", "1000")});
        s->ui->pushBtnManualInput->click();
        QCOMPARE(script.seen.size(), 1);
    }
    // Only the last, checked and confirmed, levels went out.
    QCOMPARE(s->writesSince(from), QList<quint8>({0xED, 0xEC}));
    QCOMPARE(s->sent(0xED).last(), signedRequest(1, 0xED, be32(1000)));
    QCOMPARE(s->sent(0xEC).last(), signedRequest(1, 0xEC, be32(4000)));
    QCOMPARE(s->device->sensor().empty, 1000);
    QCOMPARE(s->device->sensor().full, 4000);
    QTRY_VERIFY_WITH_TIMEOUT(s->logSinceStart().contains(" -- Manual input full and empty\r\n"), 2000);
    // The page picks up the new Full from the sensor's next answer.
    QTRY_COMPARE_WITH_TIMEOUT(s->page->getFullValue(), 4000, 4000);
}

void TestFlsLevels::horizonIsConfirmedOnScreen()
{
    QVERIFY(startSession());
    {
        // Shown once the horizon's procedure is over: the next press starts.
        bool over = false;
        // Records whether the page's procedure had already ended when the box appeared, so that a
        // new press would be accepted at that moment.
        DialogSteps script({[&](QWidget *box) {
            over = !s->page->isProcedureRunning();
            DialogSteps::accept()(box);
        }});
        s->ui->pushBtnCalibHorizState->click();
        QTRY_COMPARE_WITH_TIMEOUT(script.seen.size(), 1, 3000);
        QCOMPARE(script.seen.at(0).texts, QStringList({"Установлен Горизонт"}));
        QVERIFY(over);
    }
    // Exactly one horizon frame, without payload, over the whole test so far.
    QCOMPARE(s->sent(0xAA), QStringList({signedRequest(1, 0xAA)}));
    QCOMPARE(s->device->sensor().horizonCalibrations, 1);
    QTRY_VERIFY_WITH_TIMEOUT(s->logSinceStart().contains(" -- Horizont calibrate\r\n"), 2000);

    // A locked sensor refuses: no confirmation, the lock shows.
    s->device->sensor().password = 99;
    {
        // A script with no steps records every dialog that appears; none may open here.
        DialogSteps script;
        s->ui->pushBtnCalibHorizState->click();
        QTRY_VERIFY_WITH_TIMEOUT(showsPicture(s->ui->label_LockDUT, ":/images/lock.png"), 3000);
        QVERIFY(script.seen.isEmpty());
    }
    // The refused press did not count as a horizon calibration.
    QCOMPARE(s->device->sensor().horizonCalibrations, 1);
}

void TestFlsLevels::slaveDialogShowsTheMaskAndTheRefreshedAddresses()
{
    QVERIFY(startSession());
    QStringList before, after;
    QList<bool> enabled, onBefore, onAfter;
    // The page's debug line is expected; Qt Test fails the test if it is never printed.
    QTest::ignoreMessage(QtDebugMsg, "config =  35");
    DialogSteps script({[&](QWidget *dialog) {
        const QList<Switch *> switches = dialog->findChildren<Switch *>();
        const QList<QLineEdit *> fields = dialog->findChildren<QLineEdit *>(); // period first
        for (QLineEdit *f : fields)
            before << f->text();
        // Field k + 1 belongs to slave switch k, because the period field comes first.
        for (int k = 0; k < switches.size(); ++k) {
            onBefore << switches.at(k)->getState();
            enabled << fields.at(k + 1)->isEnabled();
        }
        // Slave 1 on, then "Установить": the mask goes to the page.
        QTest::mouseClick(switches.at(0), Qt::LeftButton);
        enabled << fields.at(1)->isEnabled();
        for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
            if (b->text() == "Установить")
                b->click();
        }
        // The sensor's next answer refreshes the open dialog.
        (void)QTest::qWaitFor([fields] { return fields.at(1)->text() == "5"; }, 4000);
        for (QLineEdit *f : fields)
            after << f->text();
        for (Switch *sw : switches)
            onAfter << sw->getState();
        static_cast<QDialog *>(dialog)->reject();
    }});
    s->ui->pushButton_SlaveSensors->click();

    QCOMPARE(before, QStringList({"0", "1", "2", "3", "4", "5", "6", "7"}));
    QCOMPARE(onBefore, QList<bool>({false, true, false, false, false, true, false}));
    QCOMPARE(enabled, QList<bool>({false, true, false, false, false, true, false, true}));
    // The period stays at 0, while every address comes from the refreshed answer.
    QCOMPARE(after, QStringList({"0", "5", "8", "13", "34", "25", "16", "37"}));
    // The refreshed answer leaves the switches as they were before the click.
    QCOMPARE(onAfter, onBefore);
    // After the refresh the page no longer flags the slave state for update.
    QVERIFY(!s->page->isNeedUpdateSlaveState());
}

void TestFlsLevels::engineerSwitchesWriteTheirBit()
{
    s = std::make_unique<WiredSession>();
    QVERIFY(s->isValid());
    // Set before connecting, so the first answer already reports this byte.
    s->device->sensor().configB = 0x13; // angle on, level 3
    QVERIFY(s->connect("Подключен QF470"));
    // Waits until the page has read the byte, so the switches reflect it before any click.
    QTRY_VERIFY_WITH_TIMEOUT(s->page->getSwitchAngle()->getState(), 3000);
    s->serviceEntry("engineer")->trigger();

    QTest::mouseClick(s->page->getSwitchEcoDrive(), Qt::LeftButton);
    // EcoDrive on, angle as the sensor has it; the angle switch shows off at once.
    QCOMPARE(s->sent(0xF2).last(), signedRequest(1, 0xF2, QByteArray::fromHex("003300")));
    QVERIFY(!s->page->getSwitchAngle()->getState());
    QTRY_VERIFY_WITH_TIMEOUT(s->logSinceStart().contains(" -- Switch mode EcoDrive\r\n"), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(s->device->sensor().configB, quint8(0x33), 2000);

    // The next flip starts from what the sensor reports.
    QTRY_COMPARE_WITH_TIMEOUT(s->page->getConfigByteB(), quint8(0x33), 3000);
    QTest::mouseClick(s->page->getSwitchTermo(), Qt::LeftButton);
    // 0x33 with bit 0x80 set gives 0xB3, and the EcoDrive bit set earlier is kept.
    QCOMPARE(s->sent(0xF2).last(), signedRequest(1, 0xF2, QByteArray::fromHex("00b300")));
    QTRY_COMPARE_WITH_TIMEOUT(s->device->sensor().configB, quint8(0xB3), 2000);
    QTRY_VERIFY_WITH_TIMEOUT(s->logSinceStart().contains(" -- Switch mode Termocompensation\r\n"), 2000);
}

void TestFlsLevels::onlineUnitGetsTheShortLevelFrames()
{
    SimulatedDevice unit;
    QVERIFY(unit.isValid());
    // It answers the status request as the online unit does.
    unit.setAnswer(0xA0, frame::withCrc(QByteArray::fromHex("3e01a0") + QByteArray(33, '\0')));
    // Lets the port list include the simulated port, so the combo box can select it.
    qputenv(portlist::kExtraPortsVariable, unit.portPath().toLocal8Bit());
    Reriruvozive window;
    window.form()->comboBox_SerialPort->setCurrentText(unit.portPath());
    window.form()->pushButtonQFOnline->click();
    QCOMPARE(window.form()->stackedWidget->currentWidget(), window.form()->QFOnline);
    // Sent only to a unit that answered as the online unit.
    QTRY_VERIFY_WITH_TIMEOUT(window.online()->isDeviceConnected(), 5000);

    // Picks out, from everything the unit received, the requests whose command byte at index 2 is
    // a Full or an Empty command.
    const auto levelFrames = [&unit] {
        QList<QByteArray> out;
        for (const SimulatedDevice::Request &r : unit.requests()) {
            if (r.bytes.size() >= 3 && (quint8(r.bytes.at(2)) == 0xF5 || quint8(r.bytes.at(2)) == 0xFA))
                out << r.bytes;
        }
        return out;
    };
    // No advice for the online unit: the confirmation alone.
    for (QPushButton *button : {window.form()->Button_SetFullDUTOnline, window.form()->Button_SetEmptyDUTOnline}) {
        DialogSteps script({DialogSteps::accept()});
        button->click();
        QCOMPARE(script.seen.size(), 1);
    }
    QTRY_COMPARE_WITH_TIMEOUT(levelFrames().size(), 2, 2000);
    // Start, address, command and CRC-8: no write signature.
    const QByteArray address(1, char(window.getCurrentNetNum()));
    QCOMPARE(levelFrames().at(0).toHex(' '), frame::withCrc("\x31" + address + "\xf5").toHex(' '));
    QCOMPARE(levelFrames().at(1).toHex(' '), frame::withCrc("\x31" + address + "\xfa").toHex(' '));
}

// Creates the application object and runs every private slot, with cleanup after each; the moc
// include is required because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestFlsLevels)
#include "tst_flslevels.moc"
