// Answer intake of the PLM300 page: the search answer, the data and the
// serial answers.
#include "devices/other/plm300device.h"

#include "deruvivuriri_form.h"

#include "devices/other/plm300protocol.h"
#include "link/bus.h"
#include "link/frame.h"

#include <QLabel>

namespace {

// The check period while one sensor is listed.
constexpr int kCheckOneSensorMs = 500;

} // namespace

std::vector<int> PLM300Device::answerLengths(quint8 command) const
{
    // The data answer to the page's own request and the serial answer to the
    // main window's often arrive as one chunk; these lengths cut them apart.
    return plm300::answerLengths(command);
}

void PLM300Device::takeSearchAnswer(const QByteArray &chunk)
{
    // Nobody named a number: the search goes on.
    if (!takeFoundList(plm300::decodeSearchAnswer(chunk)))
        resetDeviceIsConnected();
}

void PLM300Device::listedJoined(int from)
{
    Q_UNUSED(from)
    showListIn(ui ? ui->label_ListDev_PLM300 : nullptr, kCheckOneSensorMs);
}

QComboBox *PLM300Device::listCombo() const
{
    return ui ? ui->comboBox_netNumPLM300 : nullptr;
}

void PLM300Device::listedPlaceTaken(Procedure *run)
{
    Q_UNUSED(run)
    const quint8 net = writeNetNum();
    forgetSensor();
    setFirstDataRequest(true);
    // The first read goes out at once, before the main window's serial
    // request, which goes to the page's place in the list.
    send(frame::request(net, plm300::kDataCommand));
    if (ui)
        ui->lineEdit_netNumPLM300->setText(QString::number(net));
    emit copyQueueSurveyDevice(ownListPlace());
    emit signalRequestForGetSerNumAndFirmWareVersion();
}

void PLM300Device::takeFrame(const QByteArray &frame)
{
    const std::optional<bus::AnswerHead> head = bus::acceptAnswer(frame);
    if (!head || head->net != writeNetNum())
        return;
    // Nothing of a device that answered in another family's frames is
    // shown, its serial and firmware included.
    if (isOtherKind(writeNetNum())) {
        forgetSensor();
        setConnected(false);
        // Nor what the page showed of the sensor before: its next answer as
        // the page's kind shows the page again.
        if (shown) {
            showUI(false);
            setVisibleStatusLabels(true);
            setFirstDataRequest(true);
            showNoSensorHeard();
        }
        return;
    }
    switch (head->command) {
    case plm300::kDataCommand:
        if (answerKind(frame) == AnswerKind::Own)
            handleData(frame);
        break;
    case plm300::kSerialCommand:
        handleSerialAndFirmware(frame);
        break;
    default:
        break;
    }
}

QString PLM300Device::heardStatusText() const
{
    return shown ? tr("Подключен ПЛМ-300") : QString();
}

void PLM300Device::handleData(const QByteArray &frame)
{
    const std::optional<plm300::Data> data = plm300::decodeData(frame);
    if (!data)
        return;
    mode = data->mode;
    distance = data->distance;
    if (ui) {
        ui->label_UrovenPLM300->setText(QString::number(distance));
        // A distance beyond the bar's scale leaves the bar where it was.
        ui->progressBarLevelPLM300->setValue(distance);
    }

    // Only the first answers after a (re)connect or a write fill the
    // settings, so what the user is typing is not overwritten.
    if (firstData) {
        if (--countdown <= 0)
            firstData = false;
        showStatusMessage(tr("Подключен ПЛМ-300"));
        showStatusMessageUp(" ");
        showUI(true);
        if (ui) {
            ui->lineEdit_min_PLM300->setText(QString::number(data->minimum));
            ui->lineEdit_max_PLM300->setText(QString::number(data->maximum));
            ui->lineEdit_smoothing_PLM300->setText(QString::number(data->smoothing));
            ui->lineEdit_porog_PLM300->setText(QString::number(data->threshold));
            ui->comboBox_modePLM300->setCurrentIndex(plm300::indexOfMode(mode));
        }
    }
    emit signalRequestForGetSerNumAndFirmWareVersion();
}

void PLM300Device::handleSerialAndFirmware(const QByteArray &frame)
{
    const std::optional<plm300::SerialAndFirmware> serial = plm300::decodeSerialAndFirmware(frame);
    if (!serial)
        return;
    firmware = serial->firmware;
    if (ui) {
        ui->label_SerNumVal->setText(bus::serialText(serial->serial));
        ui->label_FirmwareVal->setText(bus::firmwareText(firmware));
    }
    serialHeard();
}

void PLM300Device::serialsCrossed(quint8 net)
{
    if (net != writeNetNum() || isOtherKind(net))
        return;
    forgetSensor();
    serialHeard();
}

void PLM300Device::serialHeard()
{
    // Only this answer proves the sensor is there: a page hidden by a
    // silence comes back with the settings of its next data answer.
    setConnected(true);
    resetTimerDeviceConnected();
    if (!shown)
        setFirstDataRequest(true);
    // The poll's chain (data, then serial) ends here. Asking for the data
    // again at once would start one more chain at every poll, never ending,
    // until the requests filled the bus.
    emit copyQueueSurveyDevice(ownListPlace());
}
