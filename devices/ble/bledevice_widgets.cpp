// What the BLE base page shows besides the values: its two status lines, the
// show and hide of its widgets, the level colour, the change marks, the
// address label and the update countdown.
#include "devices/ble/bledevice.h"

#include "deruvivuriri_form.h"

#include "devices/ble/adwertdialog.h"
#include "devices/ble/bleadwview.h"
#include "devices/ble/bleprotocol.h"
#include "files/programsettings.h"

#include <QDialog>
#include <QLabel>
#include <QTimer>

namespace {

// The link texts of this page are longer than other pages' status lines.
constexpr int kStatusWidth = 600;

} // namespace

// Used as the parent for dialogs and messages on this page; null when the page has no form, so
// callers must handle a parentless widget.
QWidget *BLEDevice::statusParent() const
{
    return ui ? ui->BLE_QF410 : nullptr;
}

// Runs only once per page: it refuses without a form or when the lower line already exists. It
// builds both status lines on the page, names them so styles and lookups can find them, and widens
// each to kStatusWidth while keeping its height.
bool BLEDevice::initStatusMessage()
{
    if (!ui || status.lower())
        return false;
    createStatusLines(ui->BLE_QF410, tr("Подключите датчик"));
    status.lower()->setObjectName("labelStatusBLE");
    status.upper()->setObjectName("labelStatusUpBLE");
    for (QLabel *line : {status.lower(), status.upper()})
        line->resize(kStatusWidth, line->height());
    return true;
}

// Picks the first place the user can see. That is the open link dialog's message label (named in
// connectNewDevice), then the first advertising card with an open connect dialog, and only then
// the lower status line.
void BLEDevice::tellProcedureRunning()
{
    // The base's words, in the dialog the user pressed in when there is one.
    const QString text = procedureRunningText();
    if (linkDialog) {
        if (auto *message = linkDialog->findChild<QLabel *>(QStringLiteral("linkDialogMessage")))
            message->setText(text);
        return;
    }
    for (BLEAdwView *card : qAsConst(listAdwView)) {
        if (AdwertDialog *dialog = card->connectDialog()) {
            dialog->messageLabel()->setText(text);
            return;
        }
    }
    QLabel *line = status.lower();
    // Nothing changes when the page has no line or when toldElsewhere takes the text.
    if (!line || toldElsewhere(text))
        return;
    // Over the advertising cards the line shows for the refusal alone.
    if (!refusalShown) {
        // Saved only on the first refusal: a second one would otherwise store the refusal text
        // itself as what endRefusal restores.
        lowerBeforeRefusal = line->text();
        refusalRevealedLine = line->isHidden();
    }
    refusalShown = true;
    showStatusMessage(text);
    line->show();
}

// Undoes tellProcedureRunning's status line, but only once no procedure runs. The flag clears even
// when the restore below is skipped.
void BLEDevice::endRefusal()
{
    if (!refusalShown || isProcedureRunning())
        return;
    refusalShown = false;
    // Unless something else was said on it meanwhile, the line is as before.
    QLabel *line = status.lower();
    if (!line || line->text() != procedureRunningText())
        return;
    line->setText(lowerBeforeRefusal);
    // Hidden again only when the refusal was what revealed it.
    if (refusalRevealedLine)
        line->hide();
}

void BLEDevice::setEnableShowMainStatusMsgBLE()
{
    // Fires once per message.
    timerStatusMsg->stop();
    mainStatus = true;
}

// Sets the same flag as the timer slot above but leaves the timer running.
void BLEDevice::setStatusCurCmdBLE()
{
    mainStatus = true;
}

// Always returns true, even without a form. Both lists take the same visibility.
bool BLEDevice::showUI(bool visible)
{
    if (!ui)
        return true;
    for (QWidget *w :
         {static_cast<QWidget *>(ui->label_87), static_cast<QWidget *>(ui->label_88),
          static_cast<QWidget *>(ui->pushButtonAutoCalibrateBLE), static_cast<QWidget *>(ui->labelCopyMAC),
          static_cast<QWidget *>(ui->pushBtnChangeBaseLinkIDBLE), static_cast<QWidget *>(ui->label_FirmwareNameBLE),
          static_cast<QWidget *>(ui->label_FirmwareValBLE), static_cast<QWidget *>(ui->label_SerNumNameBLE),
          static_cast<QWidget *>(ui->label_SerNumValBLE), static_cast<QWidget *>(ui->progressBarLevelBLE)})
        w->setVisible(visible);
    // The calibration warning and the level fault's help picture are the
    // answers' business alone.
    ui->label_NeedCalibBLE->hide();
    ui->label_Alarm_9BLE->hide();
    // Only hidden here; showing the picture is left to the answers.
    if (levelFaultIcon && !visible)
        levelFaultIcon->hide();
    for (QWidget *w : {static_cast<QWidget *>(ui->line_8BLE_2),
                       static_cast<QWidget *>(ui->label_LockBLE_BLE),
                       static_cast<QWidget *>(ui->line_RedBaseBLE),
                       static_cast<QWidget *>(ui->line_RedDUTBLE),
                       static_cast<QWidget *>(ui->label_PicBLE_BaseSmall),
                       static_cast<QWidget *>(ui->labelPicBLE_Small),
                       static_cast<QWidget *>(ui->labeNamelBaseBLE),
                       static_cast<QWidget *>(ui->labelNameDUTBLE),
                       static_cast<QWidget *>(ui->label_BatPicBLE),
                       static_cast<QWidget *>(ui->label_BAT_VAL_BLE),
                       static_cast<QWidget *>(ui->label_RSSIPicBLE),
                       static_cast<QWidget *>(ui->label_RSSI_VAL_BLE),
                       static_cast<QWidget *>(ui->label_StableBLE),
                       static_cast<QWidget *>(ui->ButtonWriteParamBLE),
                       static_cast<QWidget *>(ui->comboBox_FiltrBLE),
                       static_cast<QWidget *>(ui->label_FirmwareName),
                       static_cast<QWidget *>(ui->label_4DUT),
                       static_cast<QWidget *>(ui->label_FirmwareVal),
                       static_cast<QWidget *>(ui->label_UrovenBLE),
                       static_cast<QWidget *>(ui->label_NameUrovenBLE),
                       static_cast<QWidget *>(ui->label_29BLE),
                       static_cast<QWidget *>(ui->label_27BLE),
                       static_cast<QWidget *>(ui->line_8BLE),
                       static_cast<QWidget *>(ui->comboBoxRangeBLE),
                       static_cast<QWidget *>(ui->label_TempNameBLE),
                       static_cast<QWidget *>(ui->label_TempValBLE),
                       static_cast<QWidget *>(ui->label_ProgressBarBLE),
                       static_cast<QWidget *>(ui->label_MAC_BLEName),
                       static_cast<QWidget *>(ui->label_MAC_BLE_VAL)})
        w->setVisible(visible);
    // The lock shows only what the sensor reported.
    if (!protection.isReported())
        ui->label_LockBLE_BLE->hide();
    setVisibleStatusLabels(visible);
    return true;
}

// One colour for the level value, its caption, the progress chunk and the stability label. With
// "red", for example, the labels get "QLabel{color:red;font-size:26px;}".
void BLEDevice::setColorLabelLevel(QString color)
{
    if (!ui)
        return;
    const QString level = QStringLiteral("QLabel{color:%1;font-size:26px;}").arg(color);
    ui->label_UrovenBLE->setStyleSheet(level);
    ui->label_NameUrovenBLE->setStyleSheet(level);
    ui->progressBarLevelBLE->setStyleSheet(QStringLiteral("QProgressBar::chunk{background-color:%1;}").arg(color));
    ui->label_StableBLE->setStyleSheet(QStringLiteral("QLabel{color:%1;font-size:18px;}").arg(color));
    // Refitted because the new style may change the label's text width.
    ui->label_StableBLE->adjustSize();
}

// Both change marks always show or hide together; the result is always true.
bool BLEDevice::viewIconChangedParam(bool isNeed)
{
    if (ui) {
        ui->label_Alarm_12BLE->setVisible(isNeed);
        ui->label_Alarm_10BLE->setVisible(isNeed);
    }
    return true;
}

bool BLEDevice::hideBirds()
{
    return viewIconChangedParam(false);
}

// True only for the exact stored value "dark"; a missing setting reads as an empty string and
// gives false.
bool BLEDevice::checkDarkTheme()
{
    const ProgramSettings settings;
    return settings.value(QStringLiteral("theme")).toString() == QLatin1String("dark");
}

void BLEDevice::startCountdown()
{
    // The count is reset even when a countdown already runs.
    updateCountdown = kUpdateCountdownSeconds;
    // One countdown at a time: a repeated report restarts it.
    if (!countdownTimer) {
        countdownTimer = new QTimer(this);
        connect(countdownTimer, &QTimer::timeout, this, &BLEDevice::updateTimerFwBLE);
    }
    // Starting a running QTimer restarts it, so the next tick comes a full second later.
    countdownTimer->start(1000);
    if (ui)
        ui->labelTimerUpdFwBLE->show();
}

// Each tick shows the count and then lowers it, so 0 is never shown. Starting from N, the label
// reads N down to 1, and the tick after that ends the countdown.
void BLEDevice::updateTimerFwBLE()
{
    if (updateCountdown != 0) {
        if (ui)
            ui->labelTimerUpdFwBLE->setText(QString::number(updateCountdown));
        --updateCountdown;
        return;
    }
    if (!countdownTimer)
        return;
    countdownTimer->stop();
    // deleteLater, not delete, because this runs inside the timer's own timeout. Clearing the
    // pointer lets startCountdown make a new timer and lets changeUiidBleForBaseReboot accept a
    // new press.
    countdownTimer->deleteLater();
    countdownTimer = nullptr;
    if (ui) {
        ui->labelTimerUpdFwBLE->hide();
        ui->labelMsgUpdBLE->hide();
    }
}

void BLEDevice::setMACAddressDevice()
{
    // Colon-separated upper-case hex pairs from ble::addressText.
    if (ui)
        ui->label_MAC_BLE_VAL->setText(ble::addressText(sensorAddress));
}

void BLEDevice::setDefaultMACAddressDevice()
{
    if (ui)
        ui->label_MAC_BLE_VAL->setText(QStringLiteral("--:--:--:--:--:--"));
}

void BLEDevice::writeLogFile()
{
    // shownSensor must be a valid index into sensors; it is used unchecked. The temperature is
    // cast to int before formatting.
    const Sensor &s = sensors[size_t(shownSensor)];
    emit signalWriteLog(
        QStringLiteral("Current=%1 ,Level=%2 ,Temperature=%3").arg(s.levelCopy).arg(s.level).arg(int(s.temperature)));
}
