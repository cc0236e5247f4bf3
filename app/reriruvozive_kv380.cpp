// The wired angle sensor page's part of the main window: the settings fields'
// edits, their setting commands, the parameter write and set-zero.
#include "app/reriruvozive.h"

#include "deruvivuriri_form.h"
#include "devices/angle/kv380device.h"
#include "devices/angle/kv380protocol.h"
#include "link/portconnection.h"

#include <QDebug>
#include <QLabel>
#include <QTimer>

namespace {

// The written marks stay up a moment after the write.
constexpr int kMarksShownMs = 1000;

using Setting = KV380Device::Setting;

} // namespace

void Reriruvozive::on_lineEditKV380Up_editingFinished()
{
    if (ui->lineEditKV380Up->text().isEmpty())
        ui->lineEditKV380Up->setText(QString::number(kv380::kDefaultUpThreshold));
}

// Each setting command sends its field only when it holds a number of the
// field's range; otherwise it stays pending with its changed mark, and false
// tells the write to say so. Nothing waits for the sensor: the re-read after
// the write shows what it took.

bool Reriruvozive::ChangeUpKV380()
{
    const std::optional<int> value = kv380::fieldValue(ui->lineEditKV380Up->text(), kv380::kThresholdRange);
    if (!value)
        return false;
    // Refused (and told), the write has ended; the edit stays.
    if (!kv380Device->send(kv380::upWrite(kv380Device->writeNetNum(), quint16(*value))))
        return true;
    kv380Device->setEdited(Setting::Up, false);
    ui->label_Alarm_1KV380->setPixmap(pixmapBirdGreen);
    return true;
}

bool Reriruvozive::ChangeDownKV380()
{
    const std::optional<int> value = kv380::fieldValue(ui->lineEditKV380Down->text(), kv380::kThresholdRange);
    if (!value)
        return false;
    if (!kv380Device->send(kv380::downWrite(kv380Device->writeNetNum(), quint16(*value))))
        return true;
    kv380Device->setEdited(Setting::Down, false);
    ui->label_Alarm_2KV380->setPixmap(pixmapBirdGreen);
    return true;
}

bool Reriruvozive::changeDelayKV380(bool on)
{
    QLineEdit *field = on ? ui->lineEditKV380DelayOn : ui->lineEditKV380DelayOff;
    const Setting setting = on ? Setting::DelayOn : Setting::DelayOff;
    const quint8 mode = kv380Device->getMode();
    if (mode != kv380::kModeBlade && mode != kv380::kModeBucket) {
        // The sensor has no delays in this mode (their fields are hidden):
        // the edit is dropped, the fields are read again in a mode with them.
        kv380Device->setEdited(setting, false);
        return true;
    }
    const std::optional<int> value = kv380::fieldValue(field->text(), kv380::kDelayRange);
    const std::optional<QByteArray> request =
        value ? (on ? kv380::delayOnWrite(kv380Device->writeNetNum(), mode, *value)
                    : kv380::delayOffWrite(kv380Device->writeNetNum(), mode, *value))
              : std::nullopt;
    if (!request)
        return false;
    if (!kv380Device->send(*request))
        return true;
    kv380Device->setEdited(setting, false);
    (on ? ui->label_Alarm_3KV380 : ui->label_Alarm_4KV380)->setPixmap(pixmapBirdGreen);
    return true;
}

bool Reriruvozive::ChangeDelayOnKV380()
{
    return changeDelayKV380(true);
}

bool Reriruvozive::ChangeDelayOffKV380()
{
    return changeDelayKV380(false);
}

bool Reriruvozive::ChangeNetNumKV380()
{
    const std::optional<int> value = kv380::fieldValue(ui->lineEdit_NetNumKV380->text(), kv380::kNetNumRange);
    if (!value)
        return false;
    kv380Device->send(kv380::netNumWrite(kv380Device->writeNetNum(), quint8(*value)));
    qDebug() << "writedata Net Num";
    // The write looks for the sensor under its new number, then marks it.
    return true;
}

void Reriruvozive::writeParamToKV380()
{
    if (firmwareUpdateRefuses())
        return;
    // The waits below run the event loop: a second press or Ctrl+S must not
    // start another write inside this one.
    BaseDevice::Procedure run(kv380Device);
    if (!run)
        return;
    // A number another sensor on the bus holds is not given: nothing goes
    // out until the user has put it right.
    if (kv380Device->isEdited(Setting::NetNum)) {
        const std::optional<int> net = kv380::fieldValue(ui->lineEdit_NetNumKV380->text(), kv380::kNetNumRange);
        if (net && !kv380Device->claimNetNum(run, quint8(*net), this))
            return;
    }
    // A box above may have been up while the page lost its sensor.
    if (!run.sensorStillHeard())
        return;
    // The command and the caption of each field, in the order of Setting.
    const std::pair<bool (Reriruvozive::*)(), QLabel *> fields[] = {
        {&Reriruvozive::ChangeUpKV380, ui->label_27KV380},
        {&Reriruvozive::ChangeDownKV380, ui->label_26KV380},
        {&Reriruvozive::ChangeDelayOnKV380, ui->label_26KV380_2},
        {&Reriruvozive::ChangeDelayOffKV380, ui->label_26KV380_3},
        {&Reriruvozive::ChangeNetNumKV380, ui->label_lineEdit_NetNumKV380},
    };
    QStringList refused;
    const auto send = [this, &fields, &refused](Setting setting) {
        const auto &[command, caption] = fields[size_t(setting)];
        if ((this->*command)())
            return true;
        refused.append(caption->text());
        return false;
    };
    if (!kv380Device->writeEditedSettings(run, send, [this] { ui->label_Alarm_5KV380->setPixmap(pixmapBirdGreen); }))
        return;
    if (!kv380Device->readBackAfterWrite(
            run, [this] { requestForGetAllDataFromDevice(); }, [this] { parceDataFromCOMPort(); }))
        return;
    birdsTimer->start(kMarksShownMs);

    // Told once the write is over: the next press after the box starts at
    // once.
    if (run.end() && !refused.isEmpty())
        kv380Device->showMessage(tr("Значение вне допустимого диапазона"), refused.join(QStringLiteral(", ")), this);
}

void Reriruvozive::on_ButtonWriteParamKV380_clicked()
{
    writeParamToKV380();
}

void Reriruvozive::on_buttonSetNullKV380_clicked()
{
    if (firmwareUpdateRefuses())
        return;
    kv380Device->cmdSetNull();
}
