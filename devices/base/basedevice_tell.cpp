// The page base's words to the user: its status lines, what it says while no
// sensor of its kind is heard, and the boxes of a session.
#include "devices/base/basedevice.h"

#include "deruvivuriri_form.h"

#include "ui/dynamicqdialog.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>

void BaseDevice::setProtection(SensorProtection::State state)
{
    protection.set(state);
    QLabel *lock = lockLabel();
    if (lock && !protection.isReported())
        lock->hide();
}

void BaseDevice::keepBox(QDialog *dialog)
{
    if (!sessionRunning)
        return;
    boxes.keep(dialog);
}

int BaseDevice::execBox(QDialog &dialog)
{
    const quint64 session = currentSession();
    const int result = boxes.exec(dialog, sessionRunning);
    return session && !isSessionStill(session) ? int(QDialog::Rejected) : result;
}

int BaseDevice::execBox(BaseDevice *page, QDialog &dialog)
{
    return page ? page->execBox(dialog) : dialog.exec();
}

QString BaseDevice::powerCycleText()
{
    return tr("Выключите и включите питание датчика");
}

void BaseDevice::showNoSensorHeard()
{
    // No sensor answered since a download left its bootloader on the line:
    // only a power cycle brings the sensor back.
    showStatusMessage(noSensorHeardText());
}

QString BaseDevice::noSensorHeardText() const
{
    if (bootloaderHeld && bootloaderHeld())
        return powerCycleText();
    const std::optional<AnswerKind> foreign = foreignKind();
    return foreign ? otherKindText(*foreign) : tr("Подключите датчик");
}

QString BaseDevice::otherKindText(AnswerKind kind)
{
    const QString mismatch = tr("Подключенное устройство не соответствует выбранному");
    switch (kind) {
    case AnswerKind::FuelSensor:
        return mismatch + QStringLiteral(": ") + tr("датчик уровня топлива");
    case AnswerKind::AngleSensor:
        return mismatch + QStringLiteral(": ") + tr("датчик угла наклона");
    case AnswerKind::Plm300:
        return mismatch + QStringLiteral(": ") + tr("датчик ПЛМ-300");
    default:
        return mismatch;
    }
}

void BaseDevice::tellNoSensorHeard()
{
    showNoSensorHeard();
    // A page out of sight (the calibration page is on, say) says it as every
    // refusal there is said; one without status lines, or with them hidden,
    // in a box over the window.
    QLabel *line = status.lower();
    const QString text = noSensorHeardText();
    if (!toldElsewhere(text) && ui && (!line || !line->isVisibleTo(line->window())))
        showMessage(QString(), text, ui->stackedWidget->window());
}

void BaseDevice::statusFollowsSensor()
{
    // That no sensor is heard (a refusal told it, say) stands only until the
    // page's own sensor answers: then the line says what the page says of it.
    const QLabel *line = status.lower();
    if (!line || (line->text() != tr("Подключите датчик") && line->text() != powerCycleText()) ||
        !hasOwnSensorAnswered())
        return;
    const QString heard = heardStatusText();
    if (!heard.isEmpty())
        showStatusMessage(heard);
}

QString BaseDevice::procedureRunningText()
{
    return tr("Дождитесь окончания текущей операции");
}

void BaseDevice::tellProcedureRunning()
{
    if (!toldElsewhere(procedureRunningText()))
        showStatusMessage(procedureRunningText());
}

void BaseDevice::createStatusLines(QWidget *page, const QString &lowerText)
{
    status.create(page, lowerText);
}

bool BaseDevice::showStatusMessage(QString message)
{
    if (QLabel *line = status.lower(); line && messageRevealsLowerLine())
        line->show();
    return status.setLower(message);
}

bool BaseDevice::showStatusMessageUp(QString message)
{
    return status.setUpper(message);
}

bool BaseDevice::setVisibleStatusLabels(bool visible)
{
    return status.setVisible(visible);
}

int BaseDevice::execMessage(QWidget *parent, const QString &upperText, const QString &lowerText, bool withCancel)
{
    // On the heap: the box may go with its parent while it is up.
    QPointer<DynamicQDialog> box = new DynamicQDialog(parent ? parent : this, upperText, lowerText, withCancel);
    const int result = execBox(*box);
    if (box)
        box->deleteLater();
    return result;
}

bool BaseDevice::showMessage(const QString &upperText, const QString &lowerText, QWidget *parent)
{
    const quint64 session = currentSession();
    execMessage(parent, upperText, lowerText, false);
    return !session || isSessionStill(session);
}

bool BaseDevice::showWrongPassword(QWidget *parent)
{
    return showMessage(QString(), tr("Ошибка\nВведён неверный пароль\nПопробуйте другой пароль"), parent);
}
