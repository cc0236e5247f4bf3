// The page base's words to the user beyond its status line (SensorStatus):
// the session's boxes, the message box and the lock picture.
#include "devices/base/basedevice.h"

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
    if (session->running())
        boxes.keep(dialog);
}

int BaseDevice::execBox(QDialog &dialog)
{
    const quint64 shownIn = session->current();
    const int result = boxes.exec(dialog, session->running());
    return shownIn && !session->isStill(shownIn) ? int(QDialog::Rejected) : result;
}

int BaseDevice::execBox(BaseDevice *page, QDialog &dialog)
{
    return page ? page->execBox(dialog) : dialog.exec();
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
    const quint64 shownIn = session->current();
    execMessage(parent, upperText, lowerText, false);
    return !shownIn || session->isStill(shownIn);
}

void BaseDevice::tellNotSent(bool afterBox)
{
    if (!afterBox) {
        tellNoSensorHeard();
        return;
    }
    showNoSensorHeard();
    showMessage(QString(), noSensorHeardText() + QLatin1Char('\n') + tr("Команда не отправлена"));
}

bool BaseDevice::showWrongPassword(QWidget *parent)
{
    return showMessage(QString(), tr("Ошибка\nВведён неверный пароль\nПопробуйте другой пароль"), parent);
}
