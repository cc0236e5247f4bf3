/*
 * Turns one advertising slot's record into the Fields held in f. ble::decodeAdvertRecord does the
 * byte decoding; setParamRecord() then derives the connected flag, the level scale's top and the
 * sticky smoothing flag from the decoded values. setParamDevice() feeds a raw buffer into that
 * same path. The reset methods clear either the live values or the card-facing flags, and the two
 * signals tell listeners when a sensor appears and what level it sends.
 */
#include "devices/ble/bleadwmodel.h"

#include "devices/ble/bleprotocol.h"

#include <algorithm>

namespace {

constexpr quint8 kEmptyListNumber = 0xFF;

} // namespace

BLEAdwModel::BLEAdwModel(QWidget *parent) : QWidget(parent) {}

BLEAdwModel::~BLEAdwModel() = default;

void BLEAdwModel::setParamDevice(const char *buf)
{
    // A null buffer leaves every field as it was; otherwise exactly kAdvertRecordLength bytes are
    // read from buf.
    if (buf)
        setParamRecord(QByteArray(buf, ble::kAdvertRecordLength));
}

void BLEAdwModel::setParamRecord(const QByteArray &record)
{
    // Remembered so deviceAdwertIsConnected() fires only on the change from no sensor to a sensor,
    // not on every record.
    const bool wasConnected = f.flConnectedDevice;
    const ble::AdvertRecord r = ble::decodeAdvertRecord(record);
    f.temperature = r.temperature;
    f.level = r.level;
    f.reserved = r.reserved;
    f.rangeByte = r.rangeByte;
    f.smoothingByte = r.smoothing;
    f.spareByte = r.spare;
    f.netNumber = r.netNumber;
    f.rssi = r.rssi;
    f.battery = r.battery;
    std::copy_n(r.name.constData(), kNameLength, f.nameChar.begin());
    f.listNumber = r.listNumber;
    f.slotMask = r.slotMask;
    f.mode = r.mode;
    f.illuminance = r.illuminance;
    f.pressure = r.pressure;
    f.paramSet = r.paramSet;

    // A linked-mode record sets flLinked, but a record in another mode leaves it as it was; only
    // setParamNull() clears it, including through the rssi check below.
    if (f.mode == ble::kLinkedMode)
        f.flLinked = true;

    // An unconnected slot also loses its names here, which is what keeps the "KV" test below from
    // matching a free slot.
    f.flConnectedDevice = checkConnectionDevice();
    if (!f.flConnectedDevice)
        clearNames();

    // Tested after the names were cleared, so a free slot is never an angle sensor.
    if (f.nameChar[0] == 'K' && f.nameChar[1] == 'V')
        f.levelMax = kLevelMaxAngle;
    else
        f.levelMax = (f.rangeByte & ble::kWideRangeBit) ? kLevelMaxWide : kLevelMaxNarrow;

    // Smoothing once seen stays on until the slot is reset: a record sent
    // between two settings must not switch the calibration warning off.
    if (f.smoothingByte != 0)
        f.flSmoothing = true;

    // No signal at all: the slot is empty whatever else the record says.
    if (f.rssi == 0) {
        f.flConnectedDevice = false;
        setParamNull();
        clearNames();
    }

    if (f.flConnectedDevice && !wasConnected)
        emit deviceAdwertIsConnected();
    // Every record of a connected slot passes its level on, with 0 as the device argument.
    if (f.flConnectedDevice)
        emit copyLevelValueToMain(f.level, 0);
}

void BLEAdwModel::setParamNull()
{
    f.level = 0;
    f.illuminance = 0;
    f.pressure = 0;
    f.rangeByte = 0;
    f.smoothingByte = 0;
    f.spareByte = 0;
    f.mode = 0;
    f.battery = 0;
    f.listNumber = kEmptyListNumber;
    f.slotMask = 0;
    f.flDopParam = false;
    f.temperature = 0;
    f.flLinked = false;
}

void BLEAdwModel::resetSettingToDefault()
{
    // Unlike setParamNull(), this also drops flSmoothing, the only place where the sticky
    // smoothing flag is cleared.
    setParamNull();
    f.flConnectedDevice = false;
    f.flSmoothing = false;
}

void BLEAdwModel::resetFlConnectedDevice()
{
    f.flConnectedDevice = false;
    clearNames();
}

void BLEAdwModel::setFlConnectedDevice(bool value)
{
    f.flConnectedDevice = value;
    if (!value)
        clearNames();
}

bool BLEAdwModel::checkConnectionDevice() const
{
    // The nine name bytes are tested as they are, zero bytes included.
    return ble::hasSensorDigits(QByteArray(f.nameChar.data(), kNameLength)) && f.listNumber <= ble::kLastSensorNumber;
}

QString BLEAdwModel::getNameChar() const
{
    // All nine bytes are converted, so a cleared name comes back as nine zero characters; the card
    // strips them.
    return QString::fromLocal8Bit(f.nameChar.data(), kNameLength);
}

void BLEAdwModel::setNameForConnect(const QString &name)
{
    // Cut or padded to exactly nine bytes: "QF_100001" fits as it is, while "AB_1" is followed by
    // five zero bytes.
    const QByteArray bytes = name.toLocal8Bit().left(kNameLength).leftJustified(kNameLength, '\0');
    std::copy_n(bytes.constData(), kNameLength, f.nameCharForConnect.begin());
}

void BLEAdwModel::clearNames()
{
    f.nameChar.fill(0);
    f.nameCharForConnect.fill(0);
}
