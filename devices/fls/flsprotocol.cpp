/*
 * Builds the sensor's write and password frames, and checks and decodes its answers by length and
 * fixed byte offsets. It also turns decoded values into what the page shows: stability grade and
 * colour, level alarms, voltages, output-mode text and filter choices. The functions keep no
 * state, and each result depends only on its arguments, so callers combine them. For example,
 * decodeAllData supplies the model and bytes that modeByte, filterTypes and isShown then take.
 * Texts are returned untranslated, marked for the "FLSDevice" translation context, and a null
 * pointer means there is nothing to show.
 */
#include "devices/fls/flsprotocol.h"

#include "devices/fls/flstable.h"
#include "link/bus.h"
#include "link/frame.h"

#include <QCoreApplication>

#include <cmath>
#include <iterator>
#include <limits>

namespace fls {

namespace {

// decodeAllData reads up to byte 23, and isLongEnough rejects shorter frames before any decoding.
constexpr int kAllDataMinLength = 24; // byte 23 is the last one read
// Any command without its own entry is expected to answer in this short form.
constexpr int kShortAnswerLength = 4; // start, net, command, CRC-8

// Firmware numbers are compared with a strict greater-than, so a sensor at exactly one of these
// numbers counts as the older kind.
constexpr quint16 kNewFirmwareQF210QF410 = 194;
constexpr quint16 kNewFirmwareQF260QF470 = 203;
constexpr quint16 kQF210MedianFirmware = 197;
constexpr quint16 kConfigCFirmware = 208;

} // namespace

// ---- Requests --------------------------------------------------------------

QByteArray configWrite(quint8 net, quint8 a, quint8 b, std::optional<quint8> c)
{
    // The third configuration byte is appended only when given, so callers can send a two-byte or
    // three-byte payload.
    QByteArray payload;
    payload.append(static_cast<char>(a));
    payload.append(static_cast<char>(b));
    if (c)
        payload.append(static_cast<char>(*c));
    return frame::writeRequest(net, kConfigWriteCommand, payload);
}

QByteArray sendSerNumWrite(quint8 net, quint8 byte)
{
    return frame::writeRequest(net, kSendSerNumCommand, QByteArray(1, static_cast<char>(byte)));
}

QByteArray resetRequest(quint8 net)
{
    return frame::writeRequest(net, kResetCommand);
}

QByteArray passwordFrame(quint8 net, quint8 command, quint32 password)
{
    QByteArray payload;
    // The password goes big-endian in four bytes, in contrast with the little-endian fields that
    // decodeAllData reads.
    frame::appendBe32(payload, password);
    return frame::writeRequest(net, command, payload);
}

// ---- Answers ---------------------------------------------------------------

int minimumAnswerLength(quint8 command)
{
    switch (command) {
    case bus::kAllDataCommand:
        return kAllDataMinLength;
    case bus::kSerialAndFirmwareCommand:
        return bus::kSerialAndFirmwareLength;
    case kCalibrationTableCommand:
        return kTableAnswerLength;
    default:
        return kShortAnswerLength;
    }
}

std::vector<int> answerLengths(quint8 command)
{
    switch (command) {
    case bus::kAllDataCommand:
        // These are the only all-data lengths decodeAllData tells apart, and 24 is also the
        // minimum.
        return {24, 25, 29, 38, 42, 45, 84};
    case bus::kSerialAndFirmwareCommand:
        return {bus::kSerialAndFirmwareLength};
    case kCalibrationTableCommand:
        return {kTableAnswerLength};
    default:
        return {kShortAnswerLength};
    }
}

bool isLongEnough(const QByteArray &frame)
{
    // A frame too short to hold a command byte fails here instead of being measured against a
    // length.
    const auto command = frame::readU8(frame, 2);
    return command && frame.size() >= minimumAnswerLength(*command);
}

Model modelFromByte(quint8 byte)
{
    switch (byte) {
    // Three distinct bytes map to the same model. Any byte not listed counts as Generic, never
    // Unknown.
    case 1:
        return Model::QF410;
    case 2:
        return Model::QF210;
    case 3:
        return Model::QF260;
    case 0x60:
    case 0x62:
    case 0x63:
        return Model::QF470;
    default:
        return Model::Generic;
    }
}

std::optional<AllData> decodeAllData(const QByteArray &frame)
{
    if (frame.size() < kAllDataMinLength)
        return std::nullopt;
    // Each field is read at a fixed offset: level as 16-bit little-endian at 4, and count, empty
    // and full as 32-bit little-endian at 6, 10 and 14. Bytes 18 and 19 are not read.
    const auto temperature = frame::readU8(frame, 3);
    const auto level = frame::readLe16(frame, 4);
    const auto count = frame::readLe32(frame, 6);
    const auto empty = frame::readLe32(frame, 10);
    const auto full = frame::readLe32(frame, 14);
    const auto configA = frame::readU8(frame, 20);
    const auto byte21 = frame::readU8(frame, 21);
    const auto configB = frame::readU8(frame, 22);
    if (!temperature || !level || !count || !empty || !full || !configA || !byte21 || !configB)
        return std::nullopt;

    AllData d;
    d.temperature = static_cast<qint8>(*temperature);
    d.level = *level;
    d.count = static_cast<qint32>(*count);
    d.empty = static_cast<qint32>(*empty);
    d.full = static_cast<qint32>(*full);
    d.configA = *configA;
    d.byte21 = *byte21;
    d.configB = *configB;
    // In the shortest form byte 23 is the CRC-8, not a data byte.
    if (frame.size() > 24)
        d.byte23 = frame::readU8(frame, 23);

    const int length = frame.size();
    const auto byte27 = frame::readU8(frame, 27);
    // Frames of these lengths with byte 27 in this range are returned early, marked dropped and
    // without a model, so namesFuelSensor rejects them.
    if ((length == 38 || length == 42 || length == 45 || length == 84) && byte27 && *byte27 >= 0x1E &&
        *byte27 <= 0x21) {
        d.dropped = true;
        return d;
    }

    std::optional<quint8> modelByte;
    // Where the model byte sits depends on the length: byte 21 for 24, byte 23 for 25, and byte 27
    // for 29 or 45. Lengths 38, 42 and 84 leave d.model at its default.
    if (length == 24)
        modelByte = d.byte21;
    else if (length == 25)
        modelByte = d.byte23;
    else if (length == 29 || length == 45)
        modelByte = byte27;
    if (modelByte)
        d.model = modelFromByte(*modelByte);
    return d;
}

bool namesFuelSensor(const QByteArray &frame)
{
    if (frame::readU8(frame, 2) != bus::kAllDataCommand)
        return false;
    const std::optional<AllData> d = decodeAllData(frame);
    // The answer must carry the all-data command, decode, not be dropped, and name a model.
    return d && !d->dropped && d->model != Model::Unknown;
}

bool hasFuelSensorForm(const QByteArray &frame)
{
    // A calibration-table answer only counts at its exact length. Anything else must pass as an
    // all-data answer.
    if (frame::readU8(frame, 2) == kCalibrationTableCommand)
        return frame.size() == kTableAnswerLength;
    return namesFuelSensor(frame);
}

// ---- Rules -----------------------------------------------------------------

int stabilityGrade(int mean, qint32 count, int previous)
{
    // d is the relative gap between mean and count. If count is 0 and mean is not, d is infinite
    // and the grade is 1.
    double d = 0.0;
    if (mean != count) {
        d = count == 0 ? std::numeric_limits<double>::infinity()
                       : std::abs(double(mean) - double(count)) / double(count);
    }
    // For example, mean 1020 and count 1000 give d = 0.02, grade 2. A gap of exactly 0.01 or 0.05
    // matches none of the ranges and keeps the previous grade.
    if (d > 0.01 && d < 0.05)
        return 2;
    if (d >= 0.0 && d < 0.01)
        return 3;
    if (d > 0.05)
        return 1;
    return previous;
}

const char *stabilityColour(int grade)
{
    switch (grade) {
    case 3:
        return "#00A778";
    case 2:
        return "#DDB306";
    case 1:
        return "#E32323";
    default:
        // Grades other than 1 to 3 have no colour. The same holds for stabilityText.
        return nullptr;
    }
}

const char *stabilityText(int grade)
{
    switch (grade) {
    case 3:
        return QT_TRANSLATE_NOOP("FLSDevice", "Стабилен");
    case 2:
    case 1:
        return QT_TRANSLATE_NOOP("FLSDevice", "Не стабилен");
    default:
        return nullptr;
    }
}

const char *levelAlarmText(quint16 level)
{
    // The broken-tube and short-circuit codes are distinct level values. Any other level returns
    // null, meaning no alarm.
    if (level == kLevelBrokenTube)
        return QT_TRANSLATE_NOOP("FLSDevice", "Обрыв трубок");
    if (level == kLevelShortCircuit)
        return QT_TRANSLATE_NOOP("FLSDevice", "Короткое замыкание");
    return nullptr;
}

bool isNotCalibrated(qint32 count, qint32 empty, qint32 full)
{
    // Wide arithmetic: the margins must not overflow at the ends of the range.
    const qint64 c = count, e = empty, f = full;
    // A sensor counts as not calibrated if count lies more than 1000 outside the empty–full range,
    // or if full is not between 1.2 and 2.2 times empty. For example, empty 10000, full 20000 and
    // count 8500 fail, because 8500 < 9000.
    return c < e - 1000 || c > f + 1000 || double(f) > 2.2 * double(e) || double(f) < 1.2 * double(e);
}

float qf260Voltage(quint16 level, bool range4095)
{
    // The level is scaled against 1024 or 4096 steps. For example, 512 on the 1-1023 range gives
    // 512 × 9.12 / 1024 = 4.56.
    return static_cast<float>(level * 9.12 / (range4095 ? 4096.0 : 1024.0));
}

std::optional<float> analogVoltage(Model model, quint16 level, bool range4095)
{
    double scale = 0.0;
    if (model == Model::QF410)
        scale = 5.0;
    else if (model == Model::QF470)
        scale = 9.0;
    else
        return std::nullopt;
    // For example, level 2048 on the 4095 range with scale 5 gives 2.5. Models other than these
    // two give no voltage.
    return static_cast<float>(level * scale / (range4095 ? 4096.0 : 1024.0));
}

int frequencyValue(quint16 level)
{
    // The shown frequency is the level plus 300.
    return level + 300;
}

const char *interfaceText(quint8 code)
{
    switch (code) {
    case kPassiveRs485:
        return QT_TRANSLATE_NOOP("FLSDevice", "Пассивный RS-485");
    case kAnalog:
        return QT_TRANSLATE_NOOP("FLSDevice", "Аналоговый");
    case kFrequency:
        return QT_TRANSLATE_NOOP("FLSDevice", "Частотный");
    case kPulse:
        return QT_TRANSLATE_NOOP("FLSDevice", "Импупльсный");
    case kActiveRs485:
        return QT_TRANSLATE_NOOP("FLSDevice", "Активный RS-485");
    case kPassiveRs232:
        return QT_TRANSLATE_NOOP("FLSDevice", "Пассивный RS-232");
    default:
        return nullptr;
    }
}

std::vector<const char *> outputTypeList(Model model)
{
    switch (model) {
    case Model::QF210:
    case Model::QF260:
        // The list's order is the order of the combo entries. The default branch also covers
        // Generic and Unknown models, which get all six.
        return {interfaceText(kPassiveRs485), interfaceText(kFrequency), interfaceText(kActiveRs485)};
    case Model::QF410:
        return {interfaceText(kPassiveRs485), interfaceText(kAnalog), interfaceText(kFrequency), interfaceText(kPulse),
                interfaceText(kActiveRs485)};
    default:
        return {interfaceText(kPassiveRs485), interfaceText(kAnalog),      interfaceText(kFrequency),
                interfaceText(kPulse),        interfaceText(kActiveRs485), interfaceText(kPassiveRs232)};
    }
}

ModeDisplay modeDisplay(quint8 mode, quint8 configC)
{
    // Only the interface field names the output: range, master, inversion,
    // litres and percent bits must not hide it.
    const quint8 code = interfaceCode(mode);
    ModeDisplay shown;
    if (const char *text = interfaceText(code)) {
        shown.text = text;
        if (code == kFrequency)
            shown.pair = ValuePair::Frequency;
        else if (code == kAnalog)
            shown.pair = ValuePair::Voltage;
    } else if (configC & 0x10) {
        shown.text = QT_TRANSLATE_NOOP("FLSDevice", "Активный RS-232");
    }
    return shown;
}

bool hasConfigC(quint16 firmware)
{
    // Strictly above, so firmware 208 itself has no third configuration byte.
    return firmware > kConfigCFirmware;
}

ModeByte modeByte(Model model, quint16 firmware, std::optional<quint8> byte23, quint8 storedConfigC,
                  quint8 selectedConfigA)
{
    ModeByte r;
    if (model != Model::QF470) {
        // Every model except one shows the mode from configA with bit 7 cleared.
        r.mode = selectedConfigA & 0x7F;
        return r;
    }
    quint8 c = storedConfigC;
    // Byte 23 replaces the stored value only on firmware that has it, and only when the frame
    // carried it.
    if (hasConfigC(firmware) && byte23) {
        c = *byte23;
        r.configC = c;
    }
    // A non-zero configC takes over the mode, marked by 0xFF. usesConfigC is then true even on
    // older firmware.
    r.mode = c != 0 ? 0xFF : (selectedConfigA & 0x7F);
    r.usesConfigC = hasConfigC(firmware) || c != 0;
    return r;
}

bool isShown(Model model, bool usesConfigC)
{
    switch (model) {
    case Model::QF210:
    case Model::QF260:
    case Model::QF410:
    case Model::Generic:
        return true;
    case Model::QF470:
        // For this model the page shows the mode only when the third configuration byte is in use.
        // An Unknown model shows nothing.
        return usesConfigC;
    default:
        return false;
    }
}

quint8 clearedMode(Model model, quint8 mode)
{
    // For example, mode 0x09 becomes 0x00 for this model, and 0x08 for any other.
    if (model == Model::QF470)
        mode &= ~0x08;
    return mode & ~0x01;
}

int tankClassIndex(int f)
{
    // Only the low four bits count: 0 maps to 0, 1–4 to 1, 5–8 to 2, 9–10 to 3, and 11–15 to 4.
    f &= 0x0F;
    if (f == 0)
        return 0;
    if (f <= 4)
        return 1;
    if (f <= 8)
        return 2;
    if (f <= 10)
        return 3;
    return 4;
}

std::vector<const char *> tankClassList()
{
    return {QT_TRANSLATE_NOOP("FLSDevice", "Нет"), QT_TRANSLATE_NOOP("FLSDevice", "до 200 литров"),
            QT_TRANSLATE_NOOP("FLSDevice", "от 200 до 1000 литров"),
            QT_TRANSLATE_NOOP("FLSDevice", "более 1000 литров"), QT_TRANSLATE_NOOP("FLSDevice", "тяжёлые условия")};
}

const char *const kSmartFilterText = QT_TRANSLATE_NOOP("FLSDevice", "Умная");
const char *const kMedianFilterText = QT_TRANSLATE_NOOP("FLSDevice", "Медианная");

const std::vector<OutputTypeCode> &outputTypeCodes()
{
    static const std::vector<OutputTypeCode> codes{{QT_TRANSLATE_NOOP("FLSDevice", "Пассивный RS-485"), kPassiveRs485},
                                                   {QT_TRANSLATE_NOOP("FLSDevice", "Аналоговый"), kAnalog},
                                                   {QT_TRANSLATE_NOOP("FLSDevice", "Частотный"), kFrequency},
                                                   {QT_TRANSLATE_NOOP("FLSDevice", "Импупльсный"), kPulse},
                                                   {QT_TRANSLATE_NOOP("FLSDevice", "Активный RS-485"), kActiveRs485},
                                                   {QT_TRANSLATE_NOOP("FLSDevice", "Пассивный RS-232"), kPassiveRs232},
                                                   {QT_TRANSLATE_NOOP("FLSDevice", "Активный RS-232"), kActiveRs485}};
    return codes;
}

quint8 modeWithSwitches(quint8 code, bool master, bool invert)
{
    // XOR toggles the bit, so a code that already has the bit set comes back with it cleared.
    if (master)
        code ^= kMasterBit;
    if (invert)
        code ^= kInvertBit;
    return code;
}

quint8 filterLevelCode(int n, bool generic, bool median, bool newFirmware)
{
    constexpr int kLevels = 16; // "Нет" and the levels 1 to 15
    constexpr int kTankClasses = 5;
    constexpr int kLevelsPerTankClass = 3;
    // Indices outside 0–15 give 0, the "none" level.
    if (n < 0 || n >= kLevels)
        return 0;
    if (generic)
        return quint8(n);
    // Beyond the five tank classes, only new firmware takes the level as it is, and old firmware
    // gets 0. Below that, smart filtering triples the class (class 2 sends 6) and median filtering
    // sends it unchanged.
    if (n >= kTankClasses)
        return newFirmware ? quint8(n) : 0;
    return quint8(median ? n : n * kLevelsPerTankClass);
}

quint8 filterWithSwitches(quint8 level, bool angle, bool thermo, bool ecoDrive)
{
    int b = level;
    if (angle)
        b ^= kAngleBit;
    // The thermo bit is added, not XORed, and the result is then cut to one byte.
    if (thermo)
        b += kThermoBit;
    if (ecoDrive)
        b ^= kEcoDriveBit;
    return quint8(b & 0xFF);
}

quint8 filterTypeBits(int typeIndex)
{
    return typeIndex == 1 ? kMedianFilterBit : 0;
}

int tankClassOfMedianLevel(int level)
{
    // Levels 0–15 map onto the five tank classes. Anything outside that range gives -1.
    if (level == 0)
        return 0;
    if (level >= 1 && level <= 4)
        return 1;
    if (level >= 5 && level <= 8)
        return 2;
    if (level >= 9 && level <= 11)
        return 3;
    if (level >= 12 && level <= 15)
        return 4;
    return -1;
}

int medianLevelOfTankClass(int tankClass)
{
    // These are the level chosen for each class, from 0 to 4. Any class outside that range gives
    // -1.
    constexpr int kMiddle[] = {0, 2, 5, 8, 11};
    return tankClass >= 0 && tankClass < int(std::size(kMiddle)) ? kMiddle[tankClass] : -1;
}

QStringList levelList(const QString &none)
{
    QStringList list{none};
    for (int i = 1; i <= 15; ++i)
        list.append(QString::number(i));
    return list;
}

FilterTypes filterTypes(Model model, quint16 firmware)
{
    switch (model) {
    case Model::QF470:
    case Model::QF260:
        // Old firmware offers only smart filtering. QF210 firmware above 197 offers only median,
        // and otherwise leaves the choice as it was.
        return firmware > kNewFirmwareQF260QF470 ? FilterTypes::SmartAndMedian : FilterTypes::SmartOnly;
    case Model::QF410:
        return firmware > kNewFirmwareQF210QF410 ? FilterTypes::SmartAndMedian : FilterTypes::SmartOnly;
    case Model::QF210:
        return firmware > kQF210MedianFirmware ? FilterTypes::MedianOnly : FilterTypes::Unchanged;
    case Model::Generic:
        return FilterTypes::MedianOnly;
    default:
        return FilterTypes::Unchanged;
    }
}

const char *logPrefix(Model model)
{
    switch (model) {
    case Model::QF410:
        return "Device QF410 is connected ";
    case Model::QF210:
        return "Device QF210 is connected ";
    case Model::QF260:
        return "Device QF260 is connected ";
    case Model::QF470:
        return "Device QF470 is connected ";
    case Model::Generic:
        return "Device FLS is connected ";
    default:
        // The Unknown model gets an empty prefix, while statusText returns null for it.
        return "";
    }
}

const char *statusText(Model model)
{
    switch (model) {
    case Model::QF410:
        return QT_TRANSLATE_NOOP("FLSDevice", "Подключен QF410");
    case Model::QF210:
        return QT_TRANSLATE_NOOP("FLSDevice", "Подключен QF210");
    case Model::QF260:
        return QT_TRANSLATE_NOOP("FLSDevice", "Подключен QF260");
    case Model::QF470:
        return QT_TRANSLATE_NOOP("FLSDevice", "Подключен QF470");
    case Model::Generic:
        return QT_TRANSLATE_NOOP("FLSDevice", "Датчик подключен");
    default:
        return nullptr;
    }
}

std::optional<bool> isNewFirmware(Model model, quint16 firmware)
{
    switch (model) {
    case Model::QF210:
    case Model::QF410:
        return firmware > kNewFirmwareQF210QF410;
    case Model::QF260:
    case Model::QF470:
        return firmware > kNewFirmwareQF260QF470;
    default:
        // Generic and Unknown models have no firmware threshold, so the answer stays unknown.
        return std::nullopt;
    }
}

} // namespace fls
