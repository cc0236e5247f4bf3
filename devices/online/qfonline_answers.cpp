// Answer intake of the online device page: the search, the frame check and
// the handlers of the unit's answers.
#include "devices/online/qfonline.h"

#include "deruvivuriri_form.h"

#include "devices/fls/flsprotocol.h"
#include "devices/online/onlineprotocol.h"
#include "link/frame.h"
#include "link/ringbuffer.h"
#include "ui/switch.h"
#include "ui/widgettar.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QProgressBar>

namespace {

// Size, in pixels, of the square fault icon placed beside the stability label; the gap and drop
// below set its distance to the right of that label and its vertical shift.
constexpr int kFaultIconSize = 18;
constexpr int kFaultIconGap = 4;
constexpr int kFaultIconDrop = 3;
// Index of the RS485 tab in tabWidgetQFOnline, the one tab where the "settings read" notice is
// held back.
constexpr int kRs485Tab = 2;

// The stability and alarm texts come from the fls helpers, so they are translated in the
// "FLSDevice" context rather than this page's.
QString fromFls(const char *text)
{
    return QCoreApplication::translate("FLSDevice", text);
}

} // namespace

// Dumps the raw bytes as spaced hex to lcOnline before the base splits and dispatches them; an
// empty or null buffer is logged as an empty array, and the base's result is passed on unchanged.
int QFOnline::run(int len, char *buf)
{
    qCDebug(lcOnline) << "answer" << (buf && len > 0 ? QByteArray(buf, len) : QByteArray()).toHex(' ');
    return BaseDevice::run(len, buf);
}

QList<QByteArray> QFOnline::splitChunk(const QByteArray &chunk) const
{
    // Answers of requests sent close together (a write, the poll tick after
    // it, the read-back) may arrive in one chunk; each is handled on its own.
    return online::splitAnswers(chunk);
}

// Any chunk that endsSearch() accepts finishes the search at once; the unit is then fixed at
// number 1, the search is stopped and the IMEI is asked for before the queue is handed to the main
// window.
void QFOnline::takeSearchAnswer(const QByteArray &chunk)
{
    if (!online::endsSearch(chunk))
        return;
    // Whatever answered, the unit is number 1.
    netNumQueue = QByteArray(1, static_cast<char>(online::kNetNum));
    stopSearchDevices();
    cmdGetIMEIAndSIM();
    netNum = online::kNetNum;
    queueIndex = 0;
    emit copyQueueSurveyDevice(0);
    emit copyNetNumToParent(netNumQueue);
}

// Clamps queueIndex into 0..kSlots-1, so a stray index still names a valid slot: 5 gives 2, -1
// gives 0. connectDevice() sets it to 0, so the unit's answers land in slot 0.
int QFOnline::answeringSlot() const
{
    return qBound(0, queueIndex, kSlots - 1);
}

// A frame counts as a read when the base says so or when it is one of the unit's status,
// configuration or IMEI requests.
bool QFOnline::isRead(const QByteArray &frame) const
{
    return BaseDevice::isRead(frame) || online::isReadRequest(frame);
}

// isAccepted() guarantees at least kMinimumAnswerLength (3) bytes, so the address and command
// reads below always find their bytes. The answer must come from the polled number or from the
// unit address 0xCA. With an empty queue (after a reset) polled is 0, and only 0xCA answers pass.
void QFOnline::takeFrame(const QByteArray &frame)
{
    if (!online::isAccepted(frame))
        return;
    const quint8 address = *frame::readU8(frame, 1);
    const quint8 command = *frame::readU8(frame, 2);
    const quint8 polled =
        queueIndex >= 0 && queueIndex < netNumQueue.size() ? static_cast<quint8>(netNumQueue.at(queueIndex)) : 0;
    if (address != polled && address != online::kUnitAddress)
        return;
    // An answer cut short would have its handler read beyond it.
    if (frame.size() < online::minimumAnswerLength(command))
        return;

    // Recorded before the handler runs, so it holds the command even when the handler then rejects
    // the frame.
    cmdToReturn = command;
    switch (command) {
    // The unit's status, settings and IMEI answers have one length each: a
    // longer answer is another device's, whose fields would be read from
    // the wrong places.
    case online::kStatusCommand:
        if (online::isUnitAnswer(frame))
            handleStatus(frame);
        break;
    case online::kConfigReadCommand:
        if (online::isUnitAnswer(frame))
            handleConfig(frame);
        break;
    case online::kImeiCommand:
        if (online::isUnitAnswer(frame))
            handleImei(frame);
        break;
    case online::kLevelCommand:
        // A wired sensor at the unit's number answers the level request in
        // its own family's form: its level is none of the unit's.
        if (online::isUnitLevel(frame))
            handleLevel(frame);
        break;
    // Setting commandAnswer lets a command waiting in awaitCommandAnswer() see the refusal;
    // handlePassword also reports it as a refused password step.
    case online::kPasswordRefusedCommand:
        // A command of the unit's refused for want of the password, or a
        // password refused.
        commandAnswer = command;
        handlePassword(command);
        break;
    case online::kSetPasswordCommand:
    case online::kEnterPasswordCommand:
        handlePassword(command);
        break;
    // These answers carry nothing to show. Only commandAnswer is set, and the waiting command
    // picks it up.
    case online::kConfigWriteCommand:
    case online::kHorizonCommand:
    case online::kWorkingModeCommand:
    case online::kEngineOnCommand:
    case online::kEngineOffCommand:
        // The command waiting for it tells the user.
        commandAnswer = command;
        break;
    default:
        break;
    }
}

// A status answer that decodes marks the page connected and keeps the channel words for
// showConfigFields(), even with no form. The connect log line is written once per session, because
// connectDevice() sets firstStatusPending again.
void QFOnline::handleStatus(const QByteArray &frame)
{
    const std::optional<online::Status> s = online::decodeStatus(frame);
    if (!s)
        return;
    if (firstStatusPending) {
        firstStatusPending = false;
        emit signalWriteLog("QFOnline connected");
    }
    setConnected(true);
    channelWords = s->channels;
    if (!ui)
        return;
    // The level bar follows channel word 0 of the status answer, not the level answer.
    ui->progressBarLevelOnline->setValue(s->channels[0]);
    ui->label_34->setText(online::voltageText(s->voltage));
    ui->label_26->setText(QString::number(s->gps));
    ui->label_32->setText(QString::number(s->traffic));
    ui->label_28->setText(QString::number(s->quality));
    for (QLabel *label : {ui->label_34, ui->label_26, ui->label_32, ui->label_28})
        label->adjustSize();
    // A state with no text leaves the previous modem text in place.
    if (const char *text = online::modemStateText(s->modemState))
        ui->label_StatusQFOnline->setText(tr(text));
    // The state texts take two lines.
    ui->label_StatusQFOnline->setWordWrap(true);
    ui->label_StatusQFOnline->adjustSize();
}

// Only taken while needUpdateCfgFields is set; it is cleared after the fields are filled, so later
// configuration answers do not overwrite the user's edits until something sets it again. When the
// block fails to assign, configRead stays as it was, and writes remain refused until a read
// succeeds.
void QFOnline::handleConfig(const QByteArray &frame)
{
    if (!needUpdateCfgFields)
        return;
    const std::optional<online::ConfigAnswer> answer = online::decodeConfig(frame);
    if (!answer || !configBlock.assign(answer->block))
        return;
    configRead = true;
    Slot &slot = slotValues[size_t(answeringSlot())];
    slot.firmware = answer->firmware;
    slot.serial = answer->serial;
    // The firmware and serial labels show only the slot on display. Both are 0 here, so they
    // always match.
    if (ui && answeringSlot() == shownSlot) {
        ui->label_FirmwareVal->setText(QString::number(slot.firmware));
        ui->label_SerNumVal->setText(QString::number(slot.serial));
        ui->label_FirmwareVal->adjustSize();
        ui->label_SerNumVal->adjustSize();
    }
    showConfigFields();
    needUpdateCfgFields = false;
    // The RS485 tab has no field the message could be about; it waits for a
    // read made on another tab.
    if (showCfgReadMessage && ui && ui->tabWidgetQFOnline->currentIndex() != kRs485Tab) {
        showCfgReadMessage = false;
        createDialogInfoUserForButtonClicked(tr("Настройки прочитаны"));
    }
}

// Refills every configuration field from configBlock. The unusable flags are reset because each
// address and period field is overwritten with the block's value.
void QFOnline::showConfigFields()
{
    if (!ui)
        return;
    using Text = OnlineConfigBlock::Text;
    const std::array<QLineEdit *, 4> addresses = addressFields();
    QLabel *const values[] = {ui->label_50, ui->label_51, ui->label_52, ui->label_53};
    // The fields show the block's addresses again.
    addressUnusable.fill(false);
    periodUnusable = false;
    for (int i = 0; i < 4; ++i) {
        // Channel i is shown as on when kDeviceOnBit is set in its mode byte. The value label then
        // shows the word from the last status answer, and "--" when the channel is off.
        const bool on = configBlock.mode(i) & OnlineConfigBlock::kDeviceOnBit;
        // The switch shows what the unit keeps, also when a change of it was
        // refused or lost.
        if (Switch *sw = switches[size_t(i)])
            sw->setState(on);
        if (on) {
            addresses[i]->setText(QString::number(configBlock.address(i)));
            values[i]->setText(QString::number(channelWords[size_t(i)]));
        } else {
            addresses[i]->clear();
            values[i]->setText(QStringLiteral("--"));
        }
    }
    // The EGTS and UDP switches are both read from the first channel's mode byte.
    const quint8 firstMode = configBlock.mode(0);
    if (Switch *sw = switches[Egts])
        sw->setState(firstMode & OnlineConfigBlock::kEgtsBit);
    if (Switch *sw = switches[Udp])
        sw->setState(firstMode & OnlineConfigBlock::kUdpBit);
    ui->lineEditOnlinePeriodSend->setText(QString::number(configBlock.period()));

    for (const TextField &field : textFields())
        field.edit->setText(configBlock.text(field.text));

    // An item index the combo box does not have leaves its selection unchanged.
    const int item = online::operatorOfConfig(configBlock.text(Text::Apn), configBlock.text(Text::ApnUser));
    if (item < ui->comboBoxChooseOperator->count())
        ui->comboBoxChooseOperator->setCurrentIndex(item);
}

// The IMEI is kept and registered as the identity of sensor place 0.
void QFOnline::handleImei(const QByteArray &frame)
{
    const std::optional<QString> answer = online::decodeImei(frame);
    if (!answer)
        return;
    imei = *answer;
    openedSensors.identified(0, imei);
    if (!ui)
        return;
    ui->label_24->setText(imei);
    ui->label_24->adjustSize();
}

// Only a level answer restarts the watchdog and stamps reading place 0. Status answers alone do
// not keep the page from being reset as silent.
void QFOnline::handleLevel(const QByteArray &frame)
{
    const std::optional<online::Level> l = online::decodeLevel(frame);
    if (!l)
        return;
    resetTimerDeviceConnected();
    stampReading(0);

    // Values are stored into the answering slot but displayed from shownSlot. Because both are 0,
    // the stored and displayed values are the same.
    const int answering = answeringSlot();
    Slot &slot = slotValues[size_t(answering)];
    slot.temperature = l->temperature;
    slot.level = l->level;
    slot.count = l->count;
    slot.empty = l->empty;
    slot.full = l->full;
    const Slot &shown = slotValues[size_t(shownSlot)];
    emptyValue = shown.empty;
    fullValue = shown.full;
    cntAutoCalib = shown.count;
    // Once a level answer has brought the mode byte, the mode switch has a byte to change a bit
    // of.
    workingMode = l->workingMode;
    workingModeKnown = true;

    if (ui) {
        // Only the first level answer after a connect or a silence makes the page visible and sets
        // the mode switch from bit 0x08. Later answers leave the switch as the user set it.
        if (needUpdateWindow) {
            ui->label_39->adjustSize();
            ui->label_40->adjustSize();
            ui->line_2->resize(ui->label_39->width(), ui->line_2->height());
            ui->line_3->resize(ui->label_40->width(), ui->line_3->height());
            setWidgetsVisible(true);
            if (Switch *sw = switches[WorkingMode])
                sw->setState(workingMode & online::kWorkingModeSwitchBit);
            needUpdateWindow = false;
        }
        ui->label_18DUTOnline->setText(QString::number(shown.full));
        ui->label_17DUTOnline->setText(QString::number(shown.empty));
        ui->label_ValCurrent_3->setText(QString::number(shown.count));
        ui->label_UrovenDUTOnline->setText(QString::number(slot.level));
        ui->label_TempValDUT->setText(QString::number(shown.temperature) + QStringLiteral("°C"));
        ui->label_TempNameDUT->setVisible(true);
        ui->label_TempValDUT->setVisible(true);
    }
    if (widgetTar1)
        widgetTar1->setLabel2Text(QString::number(shown.level));
    // A tank calibration on this page records the level its card shows.
    emit copyLevelValueToMain(shown.level, 0);

    showStability(answering, shownSlot);
    showCalibration(answering, shownSlot);

    emit signalWriteLog(QString("NetNum=%1, Empty=%2, Full=%3, Current=%4, Level=%5, Temperature=%6")
                            .arg(netNum)
                            .arg(shown.empty)
                            .arg(shown.full)
                            .arg(shown.count)
                            .arg(shown.level)
                            .arg(int(shown.temperature)));
}

// The answering slot's count is appended to its history. Once the shown history holds
// kCountHistory (8) counts, the grade is taken from their mean, the current count and the previous
// grade, and then the oldest count is removed. With counts 100..107, the eighth write yields a
// grade, and 100 is removed so that seven remain until the next count arrives.
void QFOnline::showStability(int answering, int shown)
{
    Slot &slot = slotValues[size_t(answering)];
    RingBuffer *history = ringBuffers[size_t(answering)];
    const int count = slot.count;
    history->writeInts(&count, 1);
    RingBuffer *shownHistory = ringBuffers[size_t(shown)];
    if (shownHistory->count() == kCountHistory) {
        const int mean = int(shownHistory->average());
        slot.stability = fls::stabilityGrade(mean, slotValues[size_t(shown)].count, slot.stability);
        // The history keeps the last seven until the next count arrives.
        int oldest = 0;
        history->readInts(&oldest, 1);
    }

    // A level word that fls names as an alarm replaces the stability display with the fault, and
    // levelFaultCode keeps that word.
    const quint16 levelWord = slotValues[size_t(shown)].level;
    levelFaultCode = levelWord;
    if (const char *fault = fls::levelAlarmText(levelWord)) {
        showLevelFault(levelWord, fault);
        return;
    }
    if (levelFaultIcon)
        levelFaultIcon->hide();
    const char *colour = fls::stabilityColour(slot.stability);
    const char *text = fls::stabilityText(slot.stability);
    // When the grade has no colour or text, the labels keep what they showed.
    if (!colour || !text)
        return;
    if (answering == shown && ui) {
        setColorLabelLevel(colour);
        ui->label_StableOnline->setText(fromFls(text));
        ui->label_StableOnline->adjustSize();
    }
    // The tank calibration card reflects only slot 0.
    if (answering == 0 && widgetTar1) {
        widgetTar1->setLabel4Text(fromFls(text));
        QPalette palette = widgetTar1->palette();
        palette.setColor(QPalette::All, QPalette::Window, QColor(colour));
        widgetTar1->setPalette(palette);
        widgetTar1->setAutoFillBackground(true);
    }
}

// The level colour turns to kAlarmColour even without a form. The icon sits 4 px right of the
// stability label: 3 px lower for the broken-tube code and 3 px higher for any other fault.
void QFOnline::showLevelFault(quint16 levelWord, const char *text)
{
    setColorLabelLevel(kAlarmColour);
    if (!ui)
        return;
    QLabel *stable = ui->label_StableOnline;
    stable->setText(fromFls(text));
    stable->adjustSize();
    if (!levelFaultIcon)
        return;
    const int drop = levelWord == fls::kLevelBrokenTube ? kFaultIconDrop : -kFaultIconDrop;
    levelFaultIcon->setGeometry(stable->geometry().right() + kFaultIconGap, stable->y() + drop, kFaultIconSize,
                                kFaultIconSize);
    levelFaultIcon->setMaximumSize(kFaultIconSize, kFaultIconSize);
    levelFaultIcon->show();
}

void QFOnline::showCalibration(int answering, int shown)
{
    const Slot &s = slotValues[size_t(shown)];
    // Whether calibration is needed follows fls's rule for the shown slot's count, Empty and Full,
    // and the value is kept for isNotCalibrated().
    notCalibrated = fls::isNotCalibrated(s.count, s.empty, s.full);
    if (ui) {
        ui->label_NeedCalibOnline->setVisible(notCalibrated);
        ui->label_AlarmDUTOnline->setVisible(notCalibrated);
    }
    if (answering == 0 && widgetTar1)
        widgetTar1->setLabel3Text(notCalibrated ? tr("Не калиброван") : tr("Калиброван"));
}

// 0xFD counts as a refusal and shows the lock closed. 0xF7 ("no password set") and 0xF8
// ("accepted") both count as taken and show it open.
void QFOnline::handlePassword(quint8 command)
{
    outcomeSaid(command == online::kPasswordRefusedCommand ? Outcome::Refused : Outcome::Taken);
    showLock(command == online::kPasswordRefusedCommand);
}
