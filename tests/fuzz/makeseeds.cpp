// Writes the fuzz targets' seed corpora: what the simulated devices send to
// the requests the program makes, as whole answers, as the faults of the
// line spoil them and glued together.
//
//   make_fuzz_seeds <corpus folder>     (tests/fuzz/corpus)
//
// Every seed goes to <corpus folder>/<target>/<name>; seeds of other names
// (the inputs of earlier findings) are left alone.
#include "calibration/sensortable.h"
#include "calibration/tarfile.h"
#include "devices/angle/kv380protocol.h"
#include "devices/angle/kvbleprotocol.h"
#include "devices/ble/bleprotocol.h"
#include "devices/firmware/firmwareimage.h"
#include "devices/fls/flsprotocol.h"
#include "devices/fls/flstable.h"
#include "devices/online/onlineconfigblock.h"
#include "devices/online/onlineprotocol.h"
#include "devices/other/n7protocol.h"
#include "devices/other/plm300protocol.h"
#include "devices/other/wiredtagprotocol.h"
#include "link/bus.h"
#include "link/frame.h"
#include "simulatedadvertbase.h"
#include "simulatedanglebase.h"
#include "simulatedbase.h"
#include "simulatedfls.h"
#include "simulatedkv380.h"
#include "simulatedn7.h"
#include "simulatedonline.h"
#include "simulatedplm300.h"
#include "simulatedwiredtag.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

// The simulators' answers without a pseudo-terminal in between.
struct FlsBus : SimulatedFls
{
    using SimulatedFls::answerFor;
};
// Like FlsBus above, each of these empty structs exists only for its using-declaration, which
// makes the simulator's answerFor a public member, so the add functions below can ask a local
// object for the bytes it answers a request with.
struct Kv380Bus : SimulatedKv380
{
    using SimulatedKv380::answerFor;
};
struct WiredTagBus : SimulatedWiredTag
{
    using SimulatedWiredTag::answerFor;
};
struct BaseBus : SimulatedBase
{
    using SimulatedBase::answerFor;
};
struct OnlineBus : SimulatedOnline
{
    using SimulatedOnline::answerFor;
};
struct Plm300Bus : SimulatedPlm300
{
    using SimulatedPlm300::answerFor;
};
struct N7Bus : SimulatedN7
{
    using SimulatedN7::answerFor;
};
struct AdvertBus : SimulatedAdvertBase
{
    using SimulatedAdvertBase::answerFor;
};
struct AngleBaseBus : SimulatedAngleBase
{
    using SimulatedAngleBase::answerFor;
};

// Gathers every seed the run writes. It keeps going after a failure, so one run reports every
// missing or unwritable seed at once, and it keeps the count and the failure for main's summary
// and exit status.
class Corpus
{
public:
    // The root is stored as given and not checked here; add creates the folders below it on
    // demand.
    explicit Corpus(const QString &root) : root(root) {}

    // Writes one seed to <root>/<target>/<name>. QSaveFile writes to a temporary file and only
    // replaces the target on commit, so a seed of the same name is replaced whole. Seeds of other
    // names in the folder are never touched.
    void add(const char *target, const QString &name, const QByteArray &bytes)
    {
        // An empty answer means the simulator had nothing to say to the request, or a cut left no
        // bytes. Such a seed would test nothing, so it counts as a failure and no file is written.
        if (bytes.isEmpty()) {
            std::fprintf(stderr, "no answer for %s/%s\n", target, qPrintable(name));
            failed = true;
            return;
        }
        // For example, root "tests/fuzz/corpus" and target "fls" give "tests/fuzz/corpus/fls".
        // mkpath succeeds when the folder already exists, so calling it for every seed is
        // harmless.
        const QString folder = root + QLatin1Char('/') + QLatin1String(target);
        QDir().mkpath(folder);
        QSaveFile file(folder + QLatin1Char('/') + name);
        // Any of the three steps can fail: open, a short write, or commit. Without a successful
        // commit, QSaveFile discards the temporary file, so no partial seed is left behind.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            std::fprintf(stderr, "cannot write %s/%s\n", target, qPrintable(name));
            failed = true;
            return;
        }
        // Only committed seeds are counted; main prints this number.
        ++written;
    }

    QString root;
    int written = 0;
    // Set by any failed add. main turns it into exit status 1 after every family has been tried.
    bool failed = false;
};

// A frame cut short, as a converter that lost the rest delivers it.
QByteArray firstHalf(const QByteArray &frame)
{
    // Integer division rounds down. A 9-byte frame keeps its first 4 bytes; a 1-byte frame becomes
    // empty, which add rejects.
    return frame.left(frame.size() / 2);
}

// With separator 0 the plain toHex form is used. toHex gives lower-case digits, and upper maps
// them to capitals. For example, bytes 0x3e 0x0a with ' ' and upper give "3E 0A".
QByteArray hexText(const QByteArray &bytes, char separator, bool upper)
{
    const QByteArray hex = separator ? bytes.toHex(separator) : bytes.toHex();
    return upper ? hex.toUpper() : hex;
}

// What a tracker reports of a fuel sensor's answer, in the forms engineers
// paste it: plain, spaced, upper case, without the CRC-8.
void addRemoteForms(Corpus &corpus, const QString &name, const QByteArray &answer)
{
    // Each answer yields three seeds in the remote folder, e.g. "serial", "serial-spaced" and
    // "serial-without-crc".
    corpus.add("remote", name, hexText(answer, 0, false));
    corpus.add("remote", name + QStringLiteral("-spaced"), hexText(answer, ' ', true));
    // left(size - 1) drops only the last byte, the CRC-8 the comment above names. A 10-byte answer
    // gives 9 bytes, i.e. 18 hex digits. An empty answer stays empty, and add reports it.
    corpus.add("remote", name + QStringLiteral("-without-crc"), hexText(answer.left(answer.size() - 1), 0, true));
}

// Records what a three-sensor line answers: the search, all-data answers for six model and form
// pairs, write acknowledgements, password answers and the line's faults. Some answers go into
// glueable for the splitter seeds built at the end of main.
void addFls(Corpus &corpus, QList<QByteArray> &glueable)
{
    FlsBus bus;
    // The default sensor list is emptied, so the bus holds exactly the three sensors appended
    // below.
    bus.sensors.clear();
    struct Form
    {
        const char *name;
        quint8 model;
        int form;
    };
    // Each row becomes a seed named "all-data-<name>"; model and form are passed to the simulator
    // as they stand.
    const Form forms[] = {
        {"qf410", SimulatedFls::kModelQF410, 24},     {"qf210", SimulatedFls::kModelQF210, 24},
        {"qf260", SimulatedFls::kModelQF260, 25},     {"qf470", SimulatedFls::kModelQF470, 29},
        {"generic", SimulatedFls::kModelGeneric, 29}, {"qf470-long", SimulatedFls::kModelQF470, 45},
    };
    // The second and third sensors differ from the first in model, form and configuration, so
    // data2 and data3 below are answers of other shapes, not copies of data1.
    SimulatedFls::Sensor second;
    second.netNum = 2;
    second.model = SimulatedFls::kModelQF210;
    second.form = 24;
    second.configA = fls::kAnalog | fls::kWideRangeBit;
    second.configB = 0x43;
    SimulatedFls::Sensor third;
    third.netNum = 3;
    third.model = SimulatedFls::kModelQF260;
    third.form = 25;
    third.configA = fls::kFrequency;
    third.sendSerNum = fls::kSendSerNumBit;
    // The default-constructed sensor goes first. The code below edits and resets it through
    // bus.sensor(0) by assigning a fresh Sensor(), which leaves the second and third sensors as
    // set here.
    bus.sensors << SimulatedFls::Sensor() << second << third;

    // The answer of all three sensors to one search request.
    corpus.add("fls", "search-three", bus.answerFor(frame::searchRequest()));
    const QByteArray allData = frame::request(1, bus::kAllDataCommand);
    const QByteArray serial = frame::request(1, bus::kSerialAndFirmwareCommand);
    // Each pass overwrites model, form, config and firmware of sensor(0), then takes one answer.
    // The firmware number depends only on whether the model is QF470.
    for (const Form &f : forms) {
        SimulatedFls::Sensor &s = bus.sensor(0);
        s.model = f.model;
        s.form = f.form;
        s.configA = fls::kPassiveRs485;
        s.configC = 0x01;
        s.firmware = f.model == SimulatedFls::kModelQF470 ? 209 : 195;
        corpus.add("fls", QStringLiteral("all-data-%1").arg(QLatin1String(f.name)), bus.answerFor(allData));
    }
    // Reset, so data1 and the seeds built from it describe the default sensor and not the last row
    // of forms ("qf470-long").
    bus.sensor(0) = SimulatedFls::Sensor();
    // These answers are taken once and reused below for the remote forms, the cut seeds and the
    // glued seeds.
    const QByteArray data1 = bus.answerFor(allData);
    const QByteArray serial1 = bus.answerFor(serial);
    const QByteArray data2 = bus.answerFor(frame::request(2, bus::kAllDataCommand));
    const QByteArray data3 = bus.answerFor(frame::request(3, bus::kAllDataCommand));
    corpus.add("fls", "serial", serial1);
    corpus.add("fls", "all-data-second-sensor", data2);
    corpus.add("fls", "all-data-third-sensor", data3);
    addRemoteForms(corpus, "all-data", data1);
    addRemoteForms(corpus, "all-data-qf210", data2);
    addRemoteForms(corpus, "serial", serial1);
    // Answers kept for addGlued, which glues them with the other families' answers.
    glueable << data1 << serial1 << data2;

    bus.sensor(0).levelFault = SimulatedFls::LevelFault::BrokenTube;
    corpus.add("fls", "all-data-broken-tube", bus.answerFor(allData));
    bus.sensor(0).levelFault = SimulatedFls::LevelFault::ShortCircuit;
    corpus.add("fls", "all-data-short-circuit", bus.answerFor(allData));
    bus.sensor(0).levelFault = SimulatedFls::LevelFault::None;
    // With count, empty and full all zero, the answer is recorded as a sensor that was never
    // calibrated.
    bus.sensor(0).count = 0;
    bus.sensor(0).empty = 0;
    bus.sensor(0).full = 0;
    corpus.add("fls", "all-data-not-calibrated", bus.answerFor(allData));
    // Reset, so the write acknowledgements below come from a default sensor.
    bus.sensor(0) = SimulatedFls::Sensor();

    // Acknowledgements of the writes and the password answers.
    const QByteArray config = bus.answerFor(fls::configWrite(1, fls::kAnalog, 0x05, quint8(0)));
    corpus.add("fls", "config-written", config);
    addRemoteForms(corpus, "config-written", config);
    // Set-full, set-empty and horizon are sent with an empty payload.
    corpus.add("fls", "full-from-level", bus.answerFor(frame::writeRequest(1, fls::kSetFullCommand, QByteArray())));
    corpus.add("fls", "empty-from-level", bus.answerFor(frame::writeRequest(1, fls::kSetEmptyCommand, QByteArray())));
    corpus.add("fls", "horizon", bus.answerFor(frame::writeRequest(1, fls::kHorizonCommand, QByteArray())));
    QByteArray value;
    // appendBe32 adds 30000 as four big-endian bytes: 00 00 75 30.
    frame::appendBe32(value, 30000);
    corpus.add("fls", "full-written", bus.answerFor(frame::writeRequest(1, fls::kWriteFullCommand, value)));
    corpus.add("fls", "empty-written", bus.answerFor(frame::writeRequest(1, fls::kWriteEmptyCommand, value)));
    // Sent to net number 3, the sensor that was set up with the serial-output bit.
    corpus.add("fls", "serial-output-written", bus.answerFor(fls::sendSerNumWrite(3, fls::kSendSerNumBit)));
    // These three seeds rely on their order: the password 1234 is set first, then entered right,
    // then entered as 99.
    corpus.add("fls", "password-set", bus.answerFor(fls::passwordFrame(1, fls::kSetPasswordCommand, 1234)));
    corpus.add("fls", "password-entered", bus.answerFor(fls::passwordFrame(1, fls::kEnterPasswordCommand, 1234)));
    corpus.add("fls", "password-refused", bus.answerFor(fls::passwordFrame(1, fls::kEnterPasswordCommand, 99)));
    bus.sensor(0) = SimulatedFls::Sensor();
    glueable << config;

    // The line's faults.
    bus.refuseWrites = true;
    // configWrite is passed std::nullopt as its last argument here, unlike the write at the top of
    // this block.
    corpus.add("fls", "config-refused", bus.answerFor(fls::configWrite(1, 0, 0, std::nullopt)));
    // Each fault flag is cleared right after its seeds, so the next seeds see only their own fault
    // and faults never combine.
    bus.refuseWrites = false;
    bus.shortFrames = true;
    corpus.add("fls", "all-data-short", bus.answerFor(allData));
    corpus.add("fls", "serial-short", bus.answerFor(serial));
    bus.shortFrames = false;
    bus.badCrc = true;
    corpus.add("fls", "all-data-bad-crc", bus.answerFor(allData));
    bus.badCrc = false;
    bus.foreignNetNum = 9;
    corpus.add("fls", "all-data-foreign-sensor", bus.answerFor(allData));
    bus.foreignNetNum.reset();
    // Cut seeds use answers taken earlier, so they need no fault flag.
    corpus.add("fls", "all-data-cut", firstHalf(data1));
    // Glued seeds are whole answers put back to back, as one read of the line may bring them; the
    // last one ends in a cut frame.
    corpus.add("fls", "glued-serial-all-data", serial1 + data1);
    corpus.add("fls", "glued-all-data-three-sensors", data1 + data2 + data3);
    corpus.add("fls", "glued-ack-all-data", config + data1);
    corpus.add("fls", "glued-all-data-cut", data1 + firstHalf(data2));
    // The last step, because it replaces the sensor list with a single sensor numbered 0 and sets
    // the search answer to come as a frame.
    bus.searchAnswerAsFrame = true;
    bus.sensors = {SimulatedFls::Sensor()};
    bus.sensor(0).netNum = 0;
    corpus.add("fls", "search-lone-frame-start", bus.answerFor(frame::searchRequest()));
}

// Unlike addFls, the default sensor list is not cleared: the sensor with net number 2 in bucket
// mode goes after whatever the bus starts with, and bus.sensor(0) is the one edited below.
void addKv380(Corpus &corpus, QList<QByteArray> &glueable)
{
    Kv380Bus bus;
    SimulatedKv380::Sensor second;
    second.netNum = 2;
    second.mode = SimulatedKv380::kModeBucket;
    bus.sensors << second;

    corpus.add("kv380", "search-two", bus.answerFor(frame::searchRequest()));
    const QByteArray request = kv380::dataRequest(1);
    struct Mode
    {
        const char *name;
        quint8 mode;
    };
    // Each row gives a "data-<name>" seed. "master" is mode 1 with the master bit ORed in.
    const Mode modes[] = {
        {"mode1", SimulatedKv380::kMode1},       {"mode2", SimulatedKv380::kMode2},
        {"mode3", SimulatedKv380::kMode3},       {"blade", SimulatedKv380::kModeBlade},
        {"bucket", SimulatedKv380::kModeBucket}, {"master", SimulatedKv380::kMode1 | SimulatedKv380::kMasterBit},
    };
    for (const Mode &m : modes) {
        bus.sensor(0).mode = m.mode;
        corpus.add("kv380", QStringLiteral("data-%1").arg(QLatin1String(m.name)), bus.answerFor(request));
    }
    bus.sensor(0).mode = SimulatedKv380::kMode2;
    // Mode 2 with the angle set to 175 gives the seed named as a raised tipper.
    bus.sensor(0).angle = 175;
    corpus.add("kv380", "data-tipper-raised", bus.answerFor(request));
    // Reset to a fresh Sensor, so data, serial and the acknowledgements below come from the
    // default sensor.
    bus.sensor(0) = SimulatedKv380::Sensor();
    const QByteArray data = bus.answerFor(request);
    const QByteArray serial = bus.answerFor(frame::request(1, kv380::kSerialCommand));
    corpus.add("kv380", "serial", serial);
    corpus.add("kv380", "data-second-sensor", bus.answerFor(kv380::dataRequest(2)));

    // Acknowledgements of the writes.
    const QByteArray zero = bus.answerFor(kv380::setZeroWrite(1));
    corpus.add("kv380", "zero-set", zero);
    corpus.add("kv380", "mode-written", bus.answerFor(kv380::modeWrite(1, SimulatedKv380::kModeBlade)));
    corpus.add("kv380", "up-written", bus.answerFor(kv380::upWrite(1, 120)));
    corpus.add("kv380", "down-written", bus.answerFor(kv380::downWrite(1, 20)));
    // The results of delayOnWrite and delayOffWrite are dereferenced without a check, so these
    // mode and value pairs must be ones the functions build a frame for.
    corpus.add("kv380", "blade-delay-written", bus.answerFor(*kv380::delayOnWrite(1, kv380::kModeBlade, 300)));
    // Bucket mode is set before the delay-off write, whose own mode argument is bucket.
    bus.sensor(0).mode = SimulatedKv380::kModeBucket;
    corpus.add("kv380", "bucket-delay-written", bus.answerFor(*kv380::delayOffWrite(1, kv380::kModeBucket, 9)));
    corpus.add("kv380", "up-refused", bus.answerFor(kv380::upWrite(1, 250)));
    // Addressed to sensor 2, so sensor 1, which every later request targets, keeps its number.
    corpus.add("kv380", "net-number-written", bus.answerFor(kv380::netNumWrite(2, 7)));
    bus.sensor(0) = SimulatedKv380::Sensor();
    glueable << data << serial << zero;

    // The line's faults.
    bus.refuseWrites = true;
    corpus.add("kv380", "zero-refused", bus.answerFor(kv380::setZeroWrite(1)));
    bus.refuseWrites = false;
    bus.shortFrames = true;
    corpus.add("kv380", "data-short", bus.answerFor(request));
    corpus.add("kv380", "serial-short", bus.answerFor(frame::request(1, kv380::kSerialCommand)));
    bus.shortFrames = false;
    bus.badCrc = true;
    corpus.add("kv380", "data-bad-crc", bus.answerFor(request));
    bus.badCrc = false;
    corpus.add("kv380", "data-cut", firstHalf(data));
    corpus.add("kv380", "glued-serial-data", serial + data);
    corpus.add("kv380", "glued-ack-data", zero + data);
    // The data answer saved alone under a search name, standing for a data answer that arrives
    // while a search is under way.
    corpus.add("kv380", "search-crossed-by-data", data);
}

// The second reader, with net number 2 and mode 0, gives the "read-tag-mode" seed; reader 1, as it
// is built, gives "read-reader-mode".
void addWiredTag(Corpus &corpus, QList<QByteArray> &glueable)
{
    WiredTagBus bus;
    SimulatedWiredTag::Reader second;
    second.netNum = 2;
    second.mode = 0;
    bus.readers << second;

    corpus.add("wiredtag", "search-two", bus.answerFor(frame::searchRequest()));
    const QByteArray read = bus.answerFor(wiredtag::readRequest(1));
    const QByteArray serial = bus.answerFor(frame::request(1, wiredtag::kSerialAndFirmwareCommand));
    corpus.add("wiredtag", "read-reader-mode", read);
    corpus.add("wiredtag", "read-tag-mode", bus.answerFor(wiredtag::readRequest(2)));
    corpus.add("wiredtag", "serial", serial);
    corpus.add("wiredtag", "tag-id", bus.answerFor(wiredtag::readTagIdRequest(1)));
    corpus.add("wiredtag", "tag-id-written", bus.answerFor(wiredtag::tagIdWrite(1, 0xCAFE0001)));
    const QByteArray mode = bus.answerFor(wiredtag::modeWrite(1, false));
    corpus.add("wiredtag", "mode-written", mode);
    corpus.add("wiredtag", "serial-written", bus.answerFor(wiredtag::serialWrite(1, 777)));
    // Renumbers reader 2, so reader 1's answers below are unaffected.
    corpus.add("wiredtag", "net-number-written", bus.answerFor(wiredtag::netNumWrite(2, 5)));
    glueable << read << serial << mode;

    bus.badCrc = true;
    corpus.add("wiredtag", "read-bad-crc", bus.answerFor(wiredtag::readRequest(1)));
    bus.badCrc = false;
    bus.shortFrames = true;
    corpus.add("wiredtag", "read-short", bus.answerFor(wiredtag::readRequest(1)));
    bus.shortFrames = false;
    corpus.add("wiredtag", "read-cut", firstHalf(read));
    corpus.add("wiredtag", "glued-ack-read", mode + read);
    corpus.add("wiredtag", "glued-read-serial", read + serial);
    // The mode acknowledgement followed by two bytes written by hand, saved as a late
    // acknowledgement ahead of a search answer.
    corpus.add("wiredtag", "late-ack-before-search-answer", mode + QByteArray::fromHex("0102"));
}

// Records the calibration-table answers of two FLS sensors: a default one and one whose table rows
// are filled in below.
void addTable(Corpus &corpus, QList<QByteArray> &glueable)
{
    FlsBus bus;
    bus.sensors.clear();
    SimulatedFls::Sensor first;
    SimulatedFls::Sensor second;
    second.netNum = 2;
    for (int r = 0; r < fls::kTableRows; ++r) {
        // Row r gets level 4095 - 200r and value 60000 + r. For example, row 0 holds 4095 and
        // 60000, and row 3 holds 3495 and 60003.
        second.tableLevels[size_t(r)] = quint16(4095 - 200 * r);
        second.tableValues[size_t(r)] = quint16(60000 + r);
    }
    bus.sensors << first << second;

    const QByteArray table = bus.answerFor(fls::tableReadRequest(1));
    corpus.add("table", "table", table);
    corpus.add("table", "table-second-sensor", bus.answerFor(fls::tableReadRequest(2)));
    fls::SensorTarTable written;
    for (int r = 0; r < fls::kTableRows; ++r) {
        // The table that is written: row r holds level 50r and value 7r, so row 4 holds 200 and
        // 28.
        written.levels[size_t(r)] = quint16(50 * r);
        written.values[size_t(r)] = quint16(7 * r);
    }
    const QByteArray ack = bus.answerFor(fls::tableWriteRequest(1, written));
    corpus.add("table", "table-written", ack);
    corpus.add("table", "table-written-second-sensor", bus.answerFor(fls::tableWriteRequest(2, written)));
    // Read back after the write above, so this answer follows whatever the simulator kept of the
    // written rows.
    corpus.add("table", "table-after-write", bus.answerFor(fls::tableReadRequest(1)));
    // An all-data answer used only inside the glued seeds below, never saved alone.
    const QByteArray data = bus.answerFor(frame::request(1, bus::kAllDataCommand));
    glueable << table << ack;

    bus.refuseWrites = true;
    corpus.add("table", "table-write-refused", bus.answerFor(fls::tableWriteRequest(1, written)));
    bus.refuseWrites = false;
    bus.shortFrames = true;
    corpus.add("table", "table-short", bus.answerFor(fls::tableReadRequest(1)));
    bus.shortFrames = false;
    bus.badCrc = true;
    corpus.add("table", "table-bad-crc", bus.answerFor(fls::tableReadRequest(1)));
    bus.badCrc = false;
    bus.foreignNetNum = 9;
    corpus.add("table", "table-foreign-sensor", bus.answerFor(fls::tableReadRequest(1)));
    bus.foreignNetNum.reset();
    corpus.add("table", "table-cut", firstHalf(table));
    corpus.add("table", "glued-ack-table", ack + table);
    corpus.add("table", "glued-table-all-data", table + data);
    corpus.add("table", "glued-all-data-table-cut", data + firstHalf(table));
}

// Records the BLE base's answers: identity, data answers for five forms, one answer per change to
// the linked sensor, the status reports of relayed commands, parameter and password answers, and
// the line's faults.
void addBle(Corpus &corpus, QList<QByteArray> &glueable)
{
    BaseBus bus;
    const QByteArray dataRequest = frame::request(ble::kBaseAddress, ble::kDataCommand);
    const QByteArray identity = bus.answerFor(frame::request(ble::kBaseAddress, ble::kSerialAndFirmwareCommand));
    corpus.add("ble", "identity", identity);
    // The forms are passed as they stand, and each names its seed, e.g. "data-42".
    for (int form : {38, 42, 45, 49, 84}) {
        bus.sensor.form = form;
        corpus.add("ble", QStringLiteral("data-%1").arg(form), bus.answerFor(dataRequest));
    }
    bus.sensor = SimulatedBase::LinkedSensor();
    const QByteArray data = bus.answerFor(dataRequest);

    // A name and a captureless lambda, which converts to this function pointer. The lambda changes
    // one field of a fresh LinkedSensor.
    struct Sensor
    {
        const char *name;
        void (*change)(SimulatedBase::LinkedSensor &);
    };
    const Sensor sensors[] = {
        {"data-broken-tube", [](SimulatedBase::LinkedSensor &s) { s.level = ble::kLevelBrokenTube; }},
        {"data-short-circuit", [](SimulatedBase::LinkedSensor &s) { s.level = ble::kLevelShortCircuit; }},
        {"data-wide-range", [](SimulatedBase::LinkedSensor &s) { s.mode = ble::kWideRangeBit; }},
        {"data-not-calibrated", [](SimulatedBase::LinkedSensor &s) { s.full = s.empty; }},
        {"data-angle-sensor", [](SimulatedBase::LinkedSensor &s) { s.kind = SimulatedBase::kKindAngle; }},
        {"data-no-sensor", [](SimulatedBase::LinkedSensor &s) { s.battery = 0; }},
        {"data-cold", [](SimulatedBase::LinkedSensor &s) { s.temperature = -40; }},
    };
    // Each seed starts from a fresh sensor, so it carries exactly one change.
    for (const Sensor &changed : sensors) {
        bus.sensor = SimulatedBase::LinkedSensor();
        changed.change(bus.sensor);
        corpus.add("ble", changed.name, bus.answerFor(dataRequest));
    }
    bus.sensor = SimulatedBase::LinkedSensor();

    // Outcomes of relayed commands, told in the next data answers.
    const quint8 statuses[] = {SimulatedBase::Accepted,
                               SimulatedBase::DirectiveCalibration,
                               SimulatedBase::Rebooted,
                               SimulatedBase::FullSet,
                               SimulatedBase::EmptySet,
                               SimulatedBase::Refused,
                               SimulatedBase::ModeSet,
                               SimulatedBase::ModeNotSet,
                               SimulatedBase::PasswordChangeFailed};
    for (quint8 status : statuses) {
        // reportStatus is called before each data answer, which the block comment above says
        // carries the outcome. The seed is named by the status's number, e.g. "data-status-<n>".
        bus.reportStatus(status);
        corpus.add("ble", QStringLiteral("data-status-%1").arg(status), bus.answerFor(dataRequest));
    }
    bus.sensor = SimulatedBase::LinkedSensor();
    const QByteArray param = bus.answerFor(ble::paramWrite(ble::kWideRangeBit, 3));
    corpus.add("ble", "param-written", param);
    // The password is put on the sensor directly; 99 is then refused and 1234 entered, in that
    // order.
    bus.sensor.password = 1234;
    corpus.add("ble", "password-refused",
               bus.answerFor(ble::valueWrite(ble::kBaseAddress, ble::kPasswordEnterCommand, 99)));
    const QByteArray entered = bus.answerFor(ble::valueWrite(ble::kBaseAddress, ble::kPasswordEnterCommand, 1234));
    corpus.add("ble", "password-entered", entered);
    // Reset, so the fault seeds come from a default sensor.
    bus.sensor = SimulatedBase::LinkedSensor();
    glueable << data << identity << param;

    // The line's faults.
    bus.shortFrames = true;
    corpus.add("ble", "data-short", bus.answerFor(dataRequest));
    corpus.add("ble", "identity-short",
               bus.answerFor(frame::request(ble::kBaseAddress, ble::kSerialAndFirmwareCommand)));
    bus.shortFrames = false;
    bus.badCrc = true;
    corpus.add("ble", "data-bad-crc", bus.answerFor(dataRequest));
    bus.badCrc = false;
    bus.foreignNetNum = 7;
    corpus.add("ble", "data-foreign-address", bus.answerFor(dataRequest));
    bus.foreignNetNum.reset();
    corpus.add("ble", "data-cut", firstHalf(data));
    corpus.add("ble", "glued-data-twice", data + data);
    corpus.add("ble", "glued-param-data", param + data);
    corpus.add("ble", "glued-identity-data-cut", identity + firstHalf(data));
    // The answer to the right password, followed by the next data answer.
    corpus.add("ble", "glued-entered-data", entered + data);
}

// Records the online unit's answers to level, status, IMEI and configuration requests, level and
// modem-state variants, write and password answers, the search answer and the line's faults.
void addOnline(Corpus &corpus, QList<QByteArray> &glueable)
{
    OnlineBus bus;
    bus.unit.record = SimulatedOnline::sampleRecord();
    const QByteArray levelRequest = frame::request(online::kNetNum, online::kLevelCommand);
    const QByteArray level = bus.answerFor(levelRequest);
    const QByteArray status = bus.answerFor(online::statusRequest(online::kNetNum));
    const QByteArray imei = bus.answerFor(online::imeiRequest());
    const QByteArray config = bus.answerFor(online::configReadRequest());
    corpus.add("online", "level", level);
    corpus.add("online", "status", status);
    corpus.add("online", "imei", imei);
    corpus.add("online", "config", config);
    // The level values are set as they stand to get the two level-fault seeds. Setting full equal
    // to empty gives the not-calibrated seed.
    bus.unit.level = 6500;
    corpus.add("online", "level-broken-tube", bus.answerFor(levelRequest));
    bus.unit.level = 7000;
    corpus.add("online", "level-short-circuit", bus.answerFor(levelRequest));
    bus.unit.level = 512;
    bus.unit.full = bus.unit.empty;
    corpus.add("online", "level-not-calibrated", bus.answerFor(levelRequest));
    bus.unit = OnlineBus().unit;
    bus.unit.record = SimulatedOnline::sampleRecord();
    // One status answer per modem state, named by its number, e.g. "status-modem-200".
    for (quint8 modem : {0, 1, 5, 17, 200}) {
        bus.unit.modemState = modem;
        corpus.add("online", QStringLiteral("status-modem-%1").arg(modem),
                   bus.answerFor(online::statusRequest(online::kNetNum)));
    }
    // The modem state stays at 17 for every answer below.
    bus.unit.modemState = 17;

    OnlineConfigBlock block;
    // The block is filled from the unit's own record, so the write sends back the configuration
    // the unit holds.
    block.assign(bus.unit.record);
    const QByteArray written = bus.answerFor(online::configWriteRequest(block));
    corpus.add("online", "config-written", written);
    corpus.add("online", "working-mode-set", bus.answerFor(online::workingModeRequest(online::kNetNum, 1)));
    corpus.add("online", "horizon", bus.answerFor(online::horizonRequest()));
    corpus.add("online", "engine-on", bus.answerFor(online::engineOnRequest(online::kNetNum)));
    corpus.add("online", "engine-off", bus.answerFor(online::engineOffRequest(online::kNetNum)));
    corpus.add("online", "password-set",
               bus.answerFor(online::passwordRequest(online::kNetNum, online::kSetPasswordCommand, 1234)));
    corpus.add("online", "password-refused",
               bus.answerFor(online::passwordRequest(online::kNetNum, online::kEnterPasswordCommand, 99)));
    corpus.add("online", "password-entered",
               bus.answerFor(online::passwordRequest(online::kNetNum, online::kEnterPasswordCommand, 1234)));
    corpus.add("online", "search-answer", bus.answerFor(frame::searchRequest()));
    glueable << level << status << imei;

    bus.shortFrames = true;
    corpus.add("online", "level-short", bus.answerFor(levelRequest));
    corpus.add("online", "status-short", bus.answerFor(online::statusRequest(online::kNetNum)));
    corpus.add("online", "config-short", bus.answerFor(online::configReadRequest()));
    bus.shortFrames = false;
    bus.badCrc = true;
    corpus.add("online", "level-bad-crc", bus.answerFor(levelRequest));
    bus.badCrc = false;
    // Glued and cut seeds reuse the answers taken first, before any state above changed.
    corpus.add("online", "glued-level-status", level + status);
    corpus.add("online", "glued-config-level", config + level);
    corpus.add("online", "glued-written-config", written + config);
    corpus.add("online", "glued-imei-config-cut", imei + firstHalf(config));
    corpus.add("online", "level-cut", firstHalf(level));
}

// Records the PLM300 answers. A second device number, 2, in otherNetNums makes the search answer
// name two devices.
void addPlm300(Corpus &corpus, QList<QByteArray> &glueable)
{
    Plm300Bus bus;
    bus.otherNetNums = QByteArray(1, 2);
    corpus.add("plm300", "search-two", bus.answerFor(frame::searchRequest()));
    const QByteArray dataRequest = frame::request(1, plm300::kDataCommand);
    const QByteArray data = bus.answerFor(dataRequest);
    const QByteArray serial = bus.answerFor(frame::request(1, plm300::kSerialCommand));
    corpus.add("plm300", "data", data);
    corpus.add("plm300", "serial", serial);
    // The distance and frequency mode give one data answer, and then the mode is put back.
    bus.mode = plm300::kModeFrequency;
    bus.distance = 399;
    corpus.add("plm300", "data-frequency", bus.answerFor(dataRequest));
    bus.mode = plm300::kModePassiveRs485;
    // Writes are not acknowledged: the next data answer shows what was taken.
    bus.maximum = 300;
    bus.smoothing = 5;
    bus.threshold = 40;
    bus.mode = plm300::kModeFrequency;
    corpus.add("plm300", "data-after-writes", bus.answerFor(dataRequest));
    bus.mode = plm300::kModePassiveRs485;
    glueable << data << serial;

    bus.shortFrames = true;
    corpus.add("plm300", "data-short", bus.answerFor(dataRequest));
    bus.shortFrames = false;
    bus.badCrc = true;
    corpus.add("plm300", "data-bad-crc", bus.answerFor(dataRequest));
    bus.badCrc = false;
    bus.foreignNetNum = 9;
    corpus.add("plm300", "data-foreign-sensor", bus.answerFor(dataRequest));
    bus.foreignNetNum.reset();
    corpus.add("plm300", "data-cut", firstHalf(data));
    corpus.add("plm300", "glued-data-serial", data + serial);
    corpus.add("plm300", "glued-serial-data", serial + data);
    // A lone answer-start byte, with nothing after it, saved as a search answer.
    corpus.add("plm300", "search-lone-frame-start", QByteArray(1, char(frame::kAnswerStart)));
}

// Fills four sensor slots and records their table reads, a mode change, a table write and the
// line's faults.
void addN7(Corpus &corpus, QList<QByteArray> &glueable)
{
    N7Bus bus;
    for (int slot = 0; slot < 4; ++slot) {
        SimulatedN7::Sensor &s = bus.sensors[size_t(slot)];
        // Slots 0 to 3 get net numbers 10 to 13 and poll values 0, 1, 0, 1.
        s.netNum = quint8(10 + slot);
        s.poll = slot % 2;
        for (int i = 0; i < SimulatedN7::kRows; ++i) {
            // Row i of slot s holds 100i + s units and 1000s + 5i litres. For example, slot 2, row
            // 3 holds 302 and 2015.
            s.units[size_t(i)] = quint16(100 * i + slot);
            s.litres[size_t(i)] = quint16(1000 * slot + 5 * i);
        }
    }
    const QByteArray table = bus.answerFor(n7::readRequest(0));
    corpus.add("n7", "table", table);
    corpus.add("n7", "table-slot-3", bus.answerFor(n7::readRequest(3)));
    const QByteArray mode = bus.answerFor(n7::modeRequest(n7::kModePassive));
    corpus.add("n7", "mode-set", mode);
    // Read after the mode request above switched to passive mode.
    corpus.add("n7", "table-passive", bus.answerFor(n7::readRequest(1)));
    // Writes slot 0's rows; the other arguments are passed as they stand.
    const QByteArray written = bus.answerFor(n7::tableWrite(2, 44, true, bus.sensors[0].units, bus.sensors[0].litres));
    corpus.add("n7", "table-written", written);
    glueable << table << mode;

    bus.shortTables = true;
    corpus.add("n7", "table-short", bus.answerFor(n7::readRequest(0)));
    bus.shortTables = false;
    bus.badCrc = true;
    corpus.add("n7", "table-bad-crc", bus.answerFor(n7::readRequest(0)));
    bus.badCrc = false;
    bus.foreignAddress = 0x12;
    corpus.add("n7", "table-foreign-address", bus.answerFor(n7::readRequest(0)));
    bus.foreignAddress.reset();
    corpus.add("n7", "table-cut", firstHalf(table));
    corpus.add("n7", "glued-ack-table", mode + table);
    corpus.add("n7", "glued-table-table-cut", table + firstHalf(table));
}

// The run's files as the run writes them, and as hands and other programs
// leave them.
void addRunFiles(Corpus &corpus)
{
    // Two-column rows for one sensor and three-column rows for two. runText builds the file text
    // from them.
    const QList<tarfile::Row> one = {{"0", "102"}, {"10", "205"}, {"20.5", "311"}, {"30", "418"}};
    const QList<tarfile::Row> two = {{"0", "102", "98"}, {"10", "205", "199"}, {"20", "311", "305"}};
    corpus.add("runfile", "one-sensor", tarfile::runText(one));
    corpus.add("runfile", "two-sensors", tarfile::runText(two));
    // Replacing "\r\n" with "\n" gives the same file with bare LF line ends.
    corpus.add("runfile", "lf-only", tarfile::runText(two).replace("\r\n", "\n"));
    // Two files back to back: rows of two columns followed by rows of three.
    corpus.add("runfile", "mixed-widths", tarfile::runText(one) + tarfile::runText(two));
    corpus.add("runfile", "text-lines", "level, volume\r\n" + tarfile::runText(one) + "abc, 1\r\n");
    // Ends in a line without a line end.
    corpus.add("runfile", "cut-last-line", tarfile::runText(one) + "40, 5");
    corpus.add("runfile", "exponents", "1e3, 2.5E2\r\n3e9, 1\r\n");
    corpus.add("runfile", "blank-lines", "\r\n\r\n" + tarfile::runText(one) + "   \r\n");
}

// The table files as the program writes them, and as spreadsheets leave them.
void addCsvFiles(Corpus &corpus)
{
    // Rows of two numbers: sensortable::kRows rows of (200r, 5r) and n7::kTableRows rows of (100r,
    // 1000 + 7r).
    QList<QStringList> rows;
    n7::Table n7Rows;
    for (int r = 0; r < sensortable::kRows; ++r)
        rows << QStringList{QString::number(200 * r), QString::number(5 * r)};
    for (int r = 0; r < n7::kTableRows; ++r)
        n7Rows << QStringList{QString::number(100 * r), QString::number(1000 + 7 * r)};
    const QByteArray sensor = sensortable::csvText(rows);
    corpus.add("csv", "sensor-table", sensor);
    // The first five rows, a table shorter than kRows.
    corpus.add("csv", "sensor-table-short", sensortable::csvText(rows.mid(0, 5)));
    // One row more than kRows.
    corpus.add("csv", "sensor-table-too-long", sensor + "1, 2\r\n");
    corpus.add("csv", "sensor-table-bad-line", "1, 2\r\nx, 3\r\n");
    corpus.add("csv", "indicator-table", n7::csvText(n7Rows));
    // The UTF-8 byte order mark ahead of a three-row indicator table.
    corpus.add("csv", "indicator-table-bom", "\xEF\xBB\xBF" + n7::csvText(n7Rows.mid(0, 3)));
    corpus.add("csv", "indicator-extra-cells", "1;2;3\n4\n;5\n");
    // sensor is const, and replace changes its object, so the copy takes the change.
    corpus.add("csv", "lf-only", QByteArray(sensor).replace("\r\n", "\n"));
}

// The settings file as the program writes it, and as hands and other
// programs leave it: comments, every kind of value, a UTF-8 mark, CRLF.
void addSettingsFiles(Corpus &corpus)
{
    // The first seed is written as the program writes its settings. The others add what hands and
    // other programs leave.
    corpus.add("settings", "program",
               "[General]\ndefault_dir=/home/\\x43f\\x43e\\x43b\\x44c\\x437\\x43e\\x432\\x430\\x442\\x435\\x43b\\x44c/"
               "QF210.bin\nlanguage=esp\ntheme=dark\n");
    // Packs several value kinds into one file: a comment, quoted and plain list items, an
    // @ByteArray, an @Rect and an @DateTime value, a "%General" section, a key with a backslash, a
    // percent-escaped key and a value continued on the next line.
    corpus.add("settings", "kinds",
               "; comment\n[General]\nlist=a, @@b, \" c\", \"d,e\"\nnote=\"a, \\\"b\\\"; c=d\\\\e\\tf\\n\"\n"
               "bytes=@ByteArray(\\0\\x1\\xff)\nrect=@Rect(1 2 3 4)\n"
               "when=@DateTime(\\0\\0\\0\\x10\\0\\0\\0\\0\\0\\0%\\x84\\xe3\\0\\xa8\\x88\\x88\\0)\n\n"
               "[%General]\nx=1\n\n[g]\nsub\\k=v\n%U043F%20a=multi\\\n  line\n");
    // A comma made by an escape, which Qt's writer writes back within quotes.
    corpus.add("settings", "escaped-comma", "[General]\nfolder=/a\\x2c@b\ntheme=dark\n");
    // Opens with a UTF-8 mark and uses CRLF line ends. It holds a spaced key, a quoted value
    // spanning a line break, a line without '=', a section header with no closing bracket and a
    // trailing escape.
    corpus.add("settings", "marked",
               "\xEF\xBB\xBF[g]\r\nk = \xD0\xBF\xD1\x80\xD0\xB8 , \"x\r\ny\"\r\nbroken\r\n[unclosed\r\nk2=\\x\r\n");
}

// Firmware files of every model: a header, the data past the model's data
// start, a tail that fills no whole block.
void addFirmwareFiles(Corpus &corpus)
{
    // One file per model, named by its seed; the "block" seed uses the QF260 layout.
    struct File
    {
        const char *name;
        fwimage::Model model;
    };
    const File files[] = {{"qf210", fwimage::Model::QF210},
                          {"qf410", fwimage::Model::QF410},
                          {"plm300", fwimage::Model::PLM300},
                          {"block", fwimage::Model::QF260}};
    for (const File &f : files) {
        const auto layout = fwimage::romLayoutOf(f.model);
        // A model without a ROM layout puts its data at offset 0.
        const int start = layout ? fwimage::romDataStart(*layout) : 0;
        // Three whole kRomBlockSize blocks past the data start, plus 17 more bytes.
        QByteArray file(start + 3 * fwimage::kRomBlockSize + 17, '\0');
        // Since 31 is odd, i*31 + 7 taken mod 256 passes through every byte value once in any 256
        // consecutive positions. Bytes 0, 1 and 9 are 7, 38 and 30.
        for (int i = 0; i < file.size(); ++i)
            file[i] = char((i * 31 + 7) & 0xFF);
        corpus.add("firmware", f.name, file);
    }
    corpus.add("firmware", "one-block", QByteArray(fwimage::kBlockSize, '\x5A'));
    corpus.add("firmware", "header-only", QByteArray(fwimage::kHeaderSize, '\x01'));
    // A file path saved as an input, for the firmware intake to take as it would a path.
    corpus.add("firmware", "path", "/home/user/firmware/QF470_v2.bin");
    // Reads of an acknowledge that came before the bootloader listened, then
    // quiet, the file's first block ending in the sync byte.
    QByteArray unproven = QByteArray::fromHex("51a5") + QByteArray(fwimage::kBlockSize - 2, '\0');
    // Each pass adds 1 to the block's last byte, wrapping through char, and rebuilds the frame.
    // The loop stops when the frame dataBlockFrame builds from the block ends in kSync.
    while (quint8(fwimage::dataBlockFrame(unproven).back()) != fwimage::kSync)
        unproven[fwimage::kBlockSize - 1] = char(unproven.at(fwimage::kBlockSize - 1) + 1);
    corpus.add("firmware", "unproven-sync-valued-block", unproven);
}

// Records what an advertising base answers: its list of slots as sensors are placed, connected,
// renumbered and freed, configuration acknowledgements, and faults spoiling acknowledgements and
// lists.
void addBleAdw(Corpus &corpus)
{
    AdvertBus base;
    // The first two free slot numbers: one is used for the linked sensor, the other for the sensor
    // connected by name later.
    const quint8 linked = SimulatedAdvertBase::kFreeSlotNumbers[0];
    const quint8 second = SimulatedAdvertBase::kFreeSlotNumbers[1];
    const QByteArray list = ble::advertListRequest(0);
    corpus.add("bleadw", "list-free-slots", base.answerFor(list));
    corpus.add("bleadw", "identity", base.answerFor(frame::request(0, ble::kSerialAndFirmwareCommand)));
    corpus.add("bleadw", "search", base.answerFor(frame::searchRequest()));

    // One sensor of each family, slot 1 linked and sending extra parameters.
    base.place(0, SimulatedAdvertBase::sensorRecord("QF_000123", linked));
    SimulatedBase::AdvertRecord light = SimulatedAdvertBase::sensorRecord("YQ_000777", second);
    light.mode = 0xFB; // encrypted
    base.place(1, light);
    base.place(2, SimulatedAdvertBase::sensorRecord("KV_004567", SimulatedAdvertBase::kFreeSlotNumbers[2]));
    SimulatedBase::AdvertRecord climate =
        SimulatedAdvertBase::sensorRecord("ZM_000042", SimulatedAdvertBase::kFreeSlotNumbers[3]);
    climate.level = 215;
    climate.temperature = 48;
    climate.illuminance = 900;
    climate.pressure = 101325;
    climate.paramSet = 3;
    base.place(3, climate);
    // Sets the extra-parameter and slot-on bits for slot 1 on the linked sensor's number.
    const QByteArray config = base.answerFor(ble::configWrite(linked, ble::extraParamBit(1) | ble::slotOnBit(1)));
    corpus.add("bleadw", "config-accepted", config);
    // The list with all four sensors is taken once and reused for the cut and glued seeds below.
    const QByteArray four = base.answerFor(list);
    corpus.add("bleadw", "list-four-families", four);

    // A sensor connected by name and password, then freed again.
    SimulatedAdvertBase::Nearby nearby;
    nearby.record = SimulatedAdvertBase::sensorRecord("QF_000555", second);
    nearby.password = 1234;
    base.nearby << nearby;
    // The name write's answer is not saved; the password write that follows gives the
    // "name-accepted" seed.
    base.answerFor(ble::nameWrite(second, "QF_000555"));
    const QByteArray taken = base.answerFor(ble::valueWrite(second, ble::kSensorPasswordCommand, 1234));
    corpus.add("bleadw", "name-accepted", taken);
    corpus.add("bleadw", "list-connected", base.answerFor(list));
    // Renumbers the connected sensor to 60 and changes the last slot's parameter set. Only the
    // list that results is saved.
    base.answerFor(ble::netNumberWrite(second, 60));
    base.answerFor(ble::paramSetWrite(SimulatedAdvertBase::kFreeSlotNumbers[3], 5));
    corpus.add("bleadw", "list-renumbered", base.answerFor(list));
    // Frees the slot by its new number, 60.
    corpus.add("bleadw", "slot-freed", base.answerFor(ble::nameWrite(60, ble::kFreeSlotName)));
    corpus.add("bleadw", "list-freed", base.answerFor(list));

    // Acknowledgements spoilt on the line, and lists that are not whole.
    const struct
    {
        const char *name;
        SimulatedAdvertBase::AckFault fault;
    } faults[] = {
        {"bad-crc", SimulatedAdvertBase::AckFault::BadCrc},
        {"truncated", SimulatedAdvertBase::AckFault::Truncated},
        {"wrong-start", SimulatedAdvertBase::AckFault::WrongStart},
        {"other-command", SimulatedAdvertBase::AckFault::OtherCommand},
    };
    // Each fault gives a "config-<name>" seed from a configuration write with no bits set.
    for (const auto &f : faults) {
        base.ackFault = f.fault;
        corpus.add("bleadw", QStringLiteral("config-%1").arg(QLatin1String(f.name)),
                   base.answerFor(ble::configWrite(linked, 0)));
    }
    // Acknowledgements are made whole again before the list faults below.
    base.ackFault = SimulatedAdvertBase::AckFault::None;
    base.shortFrames = true;
    corpus.add("bleadw", "list-short", base.answerFor(list));
    base.shortFrames = false;
    base.badCrc = true;
    corpus.add("bleadw", "list-bad-crc", base.answerFor(list));
    base.badCrc = false;
    corpus.add("bleadw", "list-cut", firstHalf(four));
    corpus.add("bleadw", "glued-list-config", four + config);
    corpus.add("bleadw", "glued-config-list", config + four);
    corpus.add("bleadw", "glued-name-list-cut", taken + firstHalf(four));
    // The second list is taken now, after the faults' configuration writes, so it may differ from
    // four.
    corpus.add("bleadw", "glued-two-lists", four + base.answerFor(list));
}

// Records the BLE angle base's data answers in each mode, the status each command leaves in the
// next data answer, relinking to a second sensor, password outcomes, sensors of other kinds and
// the line's faults.
void addKvble(Corpus &corpus, QList<QByteArray> &glueable)
{
    AngleBaseBus bus;
    SimulatedAngleBase::AngleSensor other;
    other.serial = 654321;
    other.mode = kvble::kModeBucket;
    other.password = 1234;
    // The second sensor, with its own serial number, bucket mode and password 1234, is the one the
    // link moves to later.
    bus.sensors << other;
    const QByteArray request = frame::request(kvble::kBaseAddress, kvble::kDataCommand);
    const QByteArray serialRequest = frame::request(kvble::kBaseAddress, kvble::kSerialCommand);

    struct Mode
    {
        const char *name;
        quint8 mode;
        quint8 event;
    };
    // Each mode is paired with an event value as it stands, and each row gives a "data-<name>"
    // seed.
    const Mode modes[] = {
        {"transport", kvble::kModeTransport, 0},
        {"vertical-rotation", kvble::kModeVerticalRotation, 1},
        {"horizontal-rotation", kvble::kModeHorizontalRotation, 2},
        {"angle-control", kvble::kModeAngleControl, 1},
        {"bucket", kvble::kModeBucket, 1},
        {"blade", kvble::kModeBlade, 0},
    };
    for (const Mode &m : modes) {
        bus.sensors[0].mode = m.mode;
        bus.sensors[0].event = m.event;
        corpus.add("kvble", QStringLiteral("data-%1").arg(QLatin1String(m.name)), bus.answerFor(request));
    }
    bus.sensors[0] = SimulatedAngleBase::AngleSensor();
    const QByteArray data = bus.answerFor(request);
    const QByteArray serial = bus.answerFor(serialRequest);
    corpus.add("kvble", "serial", serial);

    // Each command's outcome, as the status of the next data answer.
    const auto outcome = [&](const char *name, const QByteArray &command) {
        bus.answerFor(command);
        corpus.add("kvble", QStringLiteral("data-%1").arg(QLatin1String(name)), bus.answerFor(request));
        bus.answerFor(request); // the status's repeat
    };
    outcome("up-written", kvble::upWrite(120));
    outcome("down-refused", kvble::downWrite(250));
    outcome("delay-on-written", kvble::delayOnWrite(300));
    outcome("delay-off-refused", kvble::delayOffWrite(0));
    outcome("mode-written", kvble::modeWrite(kvble::kModeBlade));
    outcome("mode-refused", kvble::modeWrite(3));
    outcome("zero-set", kvble::zeroWrite());
    outcome("no-password", kvble::passwordWrite(kvble::kSetPasswordCommand, 0));
    outcome("link-id-refused",
            frame::writeRequest(kvble::kBaseAddress, kvble::kLinkIdCommand, QByteArray::fromHex("010203040506")));
    // Relinks the base to the second sensor by its serial number. The data answer right after is
    // saved as "data-relinking".
    outcome("link-id-changed", kvble::linkIdWrite(other.serial));
    corpus.add("kvble", "data-relinking", bus.answerFor(request));
    // relinkAnswers further data answers are used up, so the next data and serial answers come
    // from the other sensor.
    for (int i = 0; i < bus.relinkAnswers; ++i)
        bus.answerFor(request);
    corpus.add("kvble", "data-other-sensor", bus.answerFor(request));
    corpus.add("kvble", "serial-other-sensor", bus.answerFor(serialRequest));
    // Run on the other sensor, which holds password 1234. The three seeds rely on their order:
    // setting without the password first, then a wrong password, then the right one.
    outcome("password-protected", kvble::passwordWrite(kvble::kSetPasswordCommand, 0));
    outcome("password-wrong", kvble::passwordWrite(kvble::kEnterPasswordCommand, 99));
    outcome("password-accepted", kvble::passwordWrite(kvble::kEnterPasswordCommand, 1234));
    // With linked at -1 the base reports that no sensor is linked; it is set back to 0 at once.
    bus.linked = -1;
    corpus.add("kvble", "data-no-sensor", bus.answerFor(request));
    bus.linked = 0;
    glueable << data << serial;

    // Other sensor kinds linked to the base.
    for (const int form : {38, 42, 45, 84}) {
        bus.otherKindForm = form;
        corpus.add("kvble", QStringLiteral("other-kind-%1").arg(form), bus.answerFor(request));
    }
    bus.otherKindForm.reset();

    // The line's faults.
    bus.shortFrames = true;
    corpus.add("kvble", "data-short", bus.answerFor(request));
    corpus.add("kvble", "serial-short", bus.answerFor(serialRequest));
    bus.shortFrames = false;
    bus.badCrc = true;
    corpus.add("kvble", "data-bad-crc", bus.answerFor(request));
    bus.badCrc = false;
    bus.foreignNetNum = 9;
    corpus.add("kvble", "data-foreign-address", bus.answerFor(request));
    bus.foreignNetNum.reset();
    // Form 48 gives the "data-one-byte-short" seed and form 60 the "data-long" seed; 49 is set
    // back afterwards. The cut and glued seeds use data, which was taken earlier.
    bus.form = 48;
    corpus.add("kvble", "data-one-byte-short", bus.answerFor(request));
    bus.form = 60;
    corpus.add("kvble", "data-long", bus.answerFor(request));
    bus.form = 49;
    corpus.add("kvble", "data-cut", firstHalf(data));
    corpus.add("kvble", "glued-data-serial", data + serial);
    corpus.add("kvble", "glued-serial-data", serial + data);
    corpus.add("kvble", "glued-data-twice", data + data);
    corpus.add("kvble", "glued-data-cut", data + firstHalf(serial));
    // A single byte written by hand, saved as a search answer.
    corpus.add("kvble", "search-answer", QByteArray::fromHex("03"));
}

// Chunks of several answers, of one family and mixed, whole and cut.
void addGlued(Corpus &corpus, const QList<QByteArray> &answers)
{
    // Each answer is paired with the next, and the last one with the first. With three answers,
    // "glued-2" is answer 2 followed by answer 0. An empty list writes no pair and leaves
    // "all-glued" empty, which add reports as a failure.
    for (int i = 0; i < answers.size(); ++i) {
        const QByteArray &a = answers.at(i);
        const QByteArray &b = answers.at((i + 1) % answers.size());
        corpus.add("splitter", QStringLiteral("answer-%1").arg(i), a);
        corpus.add("splitter", QStringLiteral("glued-%1").arg(i), a + b);
        corpus.add("splitter", QStringLiteral("glued-cut-%1").arg(i), a + firstHalf(b));
        corpus.add("splitter", QStringLiteral("twice-%1").arg(i), a + a);
    }
    QByteArray all;
    for (const QByteArray &a : answers)
        all += a;
    corpus.add("splitter", "all-glued", all);
}

} // namespace

// Writes every family's seeds under the folder in argv[1] and exits with 0, with 1 when any seed
// failed, or with 2 on wrong arguments.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    // The folder is taken in the local 8-bit encoding and used as given; Corpus creates the
    // folders below it.
    Corpus corpus(QString::fromLocal8Bit(argv[1]));
    // Filled by the families whose answers are framed. It must be complete before addGlued, so
    // addGlued runs last.
    QList<QByteArray> glueable;
    addFls(corpus, glueable);
    addKv380(corpus, glueable);
    addWiredTag(corpus, glueable);
    addTable(corpus, glueable);
    addBle(corpus, glueable);
    addOnline(corpus, glueable);
    addPlm300(corpus, glueable);
    addN7(corpus, glueable);
    addRunFiles(corpus);
    addCsvFiles(corpus);
    addFirmwareFiles(corpus);
    addSettingsFiles(corpus);
    // Adds nothing to glueable; neither do the run-file, CSV, firmware and settings families.
    addBleAdw(corpus);
    addKvble(corpus, glueable);
    addGlued(corpus, glueable);
    std::printf("%d seeds written under %s\n", corpus.written, argv[1]);
    return corpus.failed ? 1 : 0;
}
