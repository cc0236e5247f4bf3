#include "devices/base/sensorstatus.h"

#include "ui/statuslines.h"

#include <QLabel>

#include <utility>

SensorStatus::SensorStatus(StatusLines &statusLines, Page hooks) : lines(statusLines), page(std::move(hooks)) {}

bool SensorStatus::show(const QString &message)
{
    if (QLabel *line = lines.lower(); line && page.revealsLowerLine && page.revealsLowerLine())
        line->show();
    return lines.setLower(message);
}

void SensorStatus::showNoSensorHeard()
{
    toldNoSensor = noSensorHeardText();
    show(toldNoSensor);
}

QString SensorStatus::noSensorHeardText() const
{
    // No sensor answered since a download left its bootloader on the line:
    // only a power cycle brings the sensor back.
    if (page.bootloaderHeld && page.bootloaderHeld())
        return powerCycleText();
    const std::optional<AnswerKind> foreign = page.foreignKind ? page.foreignKind() : std::nullopt;
    return foreign ? otherKindText(*foreign) : tr("Подключите датчик");
}

void SensorStatus::tellNoSensorHeard()
{
    showNoSensorHeard();
    // A page out of sight (the calibration page is on, say) says it as every
    // refusal there is said; one without status lines, or with them hidden,
    // in a box over the window.
    QLabel *line = lines.lower();
    const QString text = noSensorHeardText();
    if (!toldElsewhere(text) && (!line || !line->isVisibleTo(line->window())) && page.box)
        page.box(text);
}

void SensorStatus::followSensor()
{
    // That no sensor is heard (a refusal told it, another kind answered in
    // its place) stands only until the page's own sensor answers: then the
    // line says what the page says of it. Meanwhile it says why as it is now.
    const QLabel *line = lines.lower();
    if (!line || !saysNoSensor(line->text()))
        return;
    if (page.ownSensorAnswered && page.ownSensorAnswered()) {
        const QString heard = page.heardText ? page.heardText() : QString();
        if (!heard.isEmpty())
            show(heard);
        return;
    }
    if (line->text() != noSensorHeardText())
        showNoSensorHeard();
}

bool SensorStatus::saysNoSensor(const QString &text) const
{
    return text == toldNoSensor || text == tr("Подключите датчик") || text == powerCycleText();
}

void SensorStatus::tellProcedureRunning()
{
    if (!toldElsewhere(procedureRunningText()))
        show(procedureRunningText());
}

QString SensorStatus::powerCycleText()
{
    return tr("Выключите и включите питание датчика");
}

QString SensorStatus::otherKindText(AnswerKind kind)
{
    const QString mismatch = tr("Подключенное устройство не соответствует выбранному");
    const QString name = kindText(kind);
    return name.isEmpty() ? mismatch : mismatch + QStringLiteral(": ") + name;
}

QString SensorStatus::kindText(AnswerKind kind)
{
    switch (kind) {
    case AnswerKind::FuelSensor:
        return tr("датчик уровня топлива");
    case AnswerKind::AngleSensor:
        return tr("датчик угла наклона");
    case AnswerKind::Plm300:
        return tr("датчик ПЛМ-300");
    case AnswerKind::OnlineUnit:
        return tr("онлайн датчик");
    case AnswerKind::BleBase:
        return tr("BLE приёмник");
    case AnswerKind::BleFuelSensor:
        return tr("беспроводной датчик уровня топлива");
    case AnswerKind::BleAngleSensor:
        return tr("беспроводной датчик угла наклона");
    case AnswerKind::BleOtherSensor:
        return tr("беспроводной датчик другого вида");
    case AnswerKind::Indicator:
        return tr("индикатор Н7");
    case AnswerKind::TagReader:
        return tr("считыватель меток");
    case AnswerKind::OnlineUnitOrTagReader:
        return tr("%1 или %2").arg(kindText(AnswerKind::OnlineUnit), kindText(AnswerKind::TagReader));
    case AnswerKind::Unknown:
    case AnswerKind::Own:
        break;
    }
    return {};
}

QString SensorStatus::procedureRunningText()
{
    return tr("Дождитесь окончания текущей операции");
}
