#ifndef PLM300DEVICE_H
#define PLM300DEVICE_H

#include "devices/base/basedevice.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QSerialPort;
class Ui_Deruvivuriri;

// Page of the PLM300 sensor. It drives the main window's form and shares the
// main window's serial port (not owned). The sensor is found by a bus search,
// then polled for its data (0xF0) and its serial number and firmware (0xFC);
// its settings are written by the main window. The session (timers, search,
// intake, status lines) is the base's; the page supplies its answers.
class PLM300Device : public BaseDevice
{
    Q_OBJECT
public:
    // What the main window asks of the active page.
    bool settingsEdited() const override { return getSettingsChanged(); }
    void discardEdits() override { escapeCurSetting(); }
    void loadFactorySettings() override { setFactorySetting(); }

    PLM300Device(Ui_Deruvivuriri *form, QSerialPort *port);
    ~PLM300Device() override;

    int initUI();
    int showUI(bool visible);
    bool getSettingsChanged() const { return settingsChanged; }
    void setSettingsChanged(bool value) { settingsChanged = value; }
    // The settings fields, in the order a write sends them.
    enum class Setting { Maximum, Minimum, Smoothing, Threshold, NetNum };
    // A field the user edited and has not written yet. Edits belong to the
    // session they were made in: a new one shows what the sensor reports and
    // starts with none.
    bool isEdited(Setting which) const { return edited[size_t(which)]; }
    void setEdited(Setting which, bool value) { edited[size_t(which)] = value; }
    // The answer that follows is the sensor naming its number, as in a search.
    void setSearchRunning(bool value) { setSearchActive(value); }
    // After the sensor was sent a new network number: the answer it gives is
    // taken as a search answer, and the bus is searched again, so the page
    // and the requests go to the number found. False when the session ended
    // during one of its waits.
    bool searchUnderNewNumber(BaseDevice::Procedure &run);
    void setFirstDataRequest(bool value);
    quint8 getNetNum() const { return writeNetNum(); }
    quint8 getMode() const { return mode; }

public slots:
    void changeIconBtnConnectDevice(QString state, bool darkTheme);
    int hideBirds();
    int viewIconChangedParam(bool visible);
    void connectDevice() override;
    void disconnectDevice() override;
    int resetDeviceIsConnected();
    void escapeCurSetting();
    void setFactorySetting();

protected:
    std::vector<int> answerLengths(quint8 command) const override;
    // A PLM300's data answer makes the number the page's sensor; every other
    // family's answer forms do not (devices/answerkinds.h).
    QList<AnswerKind> ownKinds() const override { return {AnswerKind::Plm300}; }
    void takeFrame(const QByteArray &frame) override;
    void takeSearchAnswer(const QByteArray &chunk) override;
    void watchdogRanOut() override;
    // Its sensor answered its serial question beside another device: heard,
    // its serial not known.
    void serialsCrossed(quint8 net) override;
    // The sensor the page polls is the one at its place in the last
    // search's list (the base's); the combo lists them all.
    QComboBox *listCombo() const override;
    // The sensor at the page's place is shown anew: asked for its data and
    // its serial, its settings filled from its first data answer.
    void listedPlaceTaken(Procedure *run) override;
    // The list label, the check period and the main window's requests.
    void listedJoined(int from) override;
    // While the page shows its sensor: after a silence only a new session or
    // a write shows it again.
    QString heardStatusText() const override;

private:
    void handleData(const QByteArray &frame);
    void handleSerialAndFirmware(const QByteArray &frame);
    // A serial answer came from the page's number: the sensor is there.
    void serialHeard();
    void keepBusListBelowSettings();
    // A new session or a new list: the serial and firmware shown are of no
    // sensor yet.
    void forgetSensor();

    bool firstData = true;
    // The page's widgets are on show (showUI()).
    bool shown = false;
    bool settingsChanged = false;
    std::array<bool, 5> edited{};
    // How many more data answers refill the settings after a (re)connect.
    int countdown = 3;
    quint16 distance = 0;
    quint16 firmware = 0;
    quint8 mode = 0;
    QLabel *labelCaption = nullptr;
};

#endif // PLM300DEVICE_H
