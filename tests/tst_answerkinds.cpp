/*
 * Gathers answers from every simulated device and checks the family table and the device pages
 * against them. Named samples list the families whose form they have. Formless samples and glued
 * pairs list none. Three checks follow: each family in answerkinds::families has some sample;
 * familiesOf returns each sample's list exactly; each page's answerKind gives Own, another
 * family's kind, or Unknown. initTestCase must run first, because it builds the window and the
 * samples the other functions read.
 */
#include "app/reriruvozive.h"
#include "devices/answerkinds.h"
#include "devices/base/basedevice.h"
#include "simulatedadvertbase.h"
#include "simulatedanglebase.h"
#include "simulatedbase.h"
#include "simulatedfls.h"
#include "simulatedkv380.h"
#include "simulatedn7.h"
#include "simulatedonline.h"
#include "simulatedplm300.h"
#include "simulatedwiredtag.h"

#include <QtTest>

#include <memory>

// Every family's answers, as the simulated devices build them: the one table
// knows each by its form, and each page the window builds takes its own
// family's forms as its device, names another family's and takes a form no
// family has for nothing.
namespace {

using Kind = BaseDevice::AnswerKind;

// An answer and the families whose form it has, said here apart from the
// table (a form two families share names both).
struct Sample
{
    QString name;
    QByteArray frame;
    // Listed in the order familiesOf must return them; an empty list means no family has this
    // form.
    QList<Kind> families;
};

// The simulated devices' own answers, asked as the line would.
template <class Device> struct Asked : Device
{
    using Device::answerFor;
};

// The CRC-8 over all the given bytes is appended, so answerFor's CRC check passes: "3101f0"
// becomes 31 01 f0 and its CRC.
QByteArray request(const char *hex)
{
    QByteArray bytes = QByteArray::fromHex(hex);
    bytes.append(char(SimulatedDevice::crcOf(bytes, bytes.size())));
    return bytes;
}

QList<Sample> familySamples()
{
    QList<Sample> all;
    SimulatedFls::Sensor fuel;
    // One sample per form length, each named by that length, e.g. "fuel sensor data, 29 bytes".
    for (int form : {24, 25, 29, 45}) {
        fuel.form = form;
        all << Sample{QStringLiteral("fuel sensor data, %1 bytes").arg(form),
                      SimulatedFls::allDataAnswer(fuel),
                      {Kind::FuelSensor}};
    }
    all << Sample{"fuel sensor table", SimulatedFls::tableAnswer(fuel), {Kind::FuelSensor}};
    all << Sample{"angle sensor data", SimulatedKv380::dataAnswer(SimulatedKv380::Sensor()), {Kind::AngleSensor}};
    all << Sample{"PLM300 data", SimulatedPlm300().dataAnswer(), {Kind::Plm300}};

    Asked<SimulatedOnline> online;
    // The unit's level answer has the form of the tag reader's read answer.
    all << Sample{"online unit level", online.answerFor(request("3101f0")), {Kind::OnlineUnit, Kind::TagReader}};
    all << Sample{"online unit status", online.answerFor(request("3101a0")), {Kind::OnlineUnit}};
    all << Sample{"online unit IMEI", online.answerFor(request("3ecaa7")), {Kind::OnlineUnit}};
    all << Sample{"online unit settings", online.answerFor(request("3ecaa20000000000")), {Kind::OnlineUnit}};

    SimulatedBase::LinkedSensor linked;
    // Five lengths times four kind bytes give 20 base samples.
    for (int form : {38, 42, 45, 49, 84}) {
        linked.form = form;
        for (quint8 kind : {SimulatedBase::kKindFuel, SimulatedBase::kKindFuelOther}) {
            linked.kind = kind;
            all << Sample{QStringLiteral("base, fuel sensor kind %1, %2 bytes").arg(kind).arg(form),
                          SimulatedBase::dataFrame(linked, SimulatedBase::LinkReport),
                          {Kind::BleFuelSensor}};
        }
        for (quint8 kind : {SimulatedBase::kKindAngle, SimulatedBase::kKindLight}) {
            linked.kind = kind;
            // The angle sensor's length is its own whatever the kind byte.
            all << Sample{QStringLiteral("base, sensor kind %1, %2 bytes").arg(kind).arg(form),
                          SimulatedBase::dataFrame(linked, SimulatedBase::LinkReport),
                          {form == 49 ? Kind::BleAngleSensor : Kind::BleOtherSensor}};
        }
    }
    // The linked and unlinked angle frames share the 49-byte form and one family.
    const SimulatedAngleBase::AngleSensor angle;
    all << Sample{
        "base, angle sensor linked", SimulatedAngleBase::angleFrame(angle, true, 0, 49), {Kind::BleAngleSensor}};
    all << Sample{
        "base, no angle sensor linked", SimulatedAngleBase::angleFrame(angle, false, 0, 49), {Kind::BleAngleSensor}};
    all << Sample{
        "base advertising list", SimulatedAdvertBase().advertListAnswer(SimulatedBase::kBaseAddress), {Kind::BleBase}};
    all << Sample{"indicator table", SimulatedN7().tableAnswer(0), {Kind::Indicator}};

    // With its default readLength, the reader's read answer has the same form as the unit's level
    // answer, so both name the same two families.
    Asked<SimulatedWiredTag> reader;
    all << Sample{"tag reader read answer", reader.answerFor(request("3101f0")), {Kind::OnlineUnit, Kind::TagReader}};
    all << Sample{"tag reader tag ID", reader.answerFor(request("310106")), {Kind::TagReader}};
    return all;
}

// Forms no family has, and answers of two families glued: they prove nothing.
QList<Sample> formlessSamples()
{
    QList<Sample> all;
    SimulatedBase::LinkedSensor linked;
    // Length 33 is not one of the base forms in familySamples.
    linked.form = 33;
    all << Sample{"base data of a length its list does not know", SimulatedBase::dataFrame(linked, 0), {}};
    // Each frame is its length minus 4 in data bytes plus header and CRC-8: the 26-byte one
    // carries 22 bytes of 0x05.
    for (int length : {21, 26, 33})
        all << Sample{QStringLiteral("a data answer of %1 bytes").arg(length),
                      SimulatedDevice::answerFrame(1, 0xF0, QByteArray(length - 4, '\x05')),
                      {}};
    all << Sample{"a serial answer", SimulatedFls::serialAnswer(SimulatedFls::Sensor()), {}};
    all << Sample{"a serial answer of 9 bytes", SimulatedDevice::answerFrame(1, 0xFC, QByteArray(5, '\x07')), {}};
    Asked<SimulatedOnline> online;
    // Takes 33 bytes after the three header bytes of the status answer and adds a zero, giving a
    // status one byte longer.
    const QByteArray status = online.answerFor(request("3101a0")).mid(3, 33);
    all << Sample{"an online unit status a byte longer", SimulatedDevice::answerFrame(1, 0xA0, status + '\0'), {}};
    all << Sample{"fuel and angle sensors' data glued",
                  SimulatedFls::allDataAnswer(SimulatedFls::Sensor()) +
                      SimulatedKv380::dataAnswer(SimulatedKv380::Sensor()),
                  {}};
    all << Sample{"PLM300 and angle sensors' data glued",
                  SimulatedPlm300().dataAnswer() + SimulatedKv380::dataAnswer(SimulatedKv380::Sensor()),
                  {}};
    return all;
}

// Each sample glued to a serial answer, before or after it: two answers
// glued pass the CRC-8 as one frame, which proves nothing of one device.
QList<Sample> gluedToSerial(const QList<Sample> &samples)
{
    QList<Sample> all;
    for (const Sample &s : samples) {
        // Only a whole answer frame is glued: not the indicator's, under
        // another start byte, nor the unit's settings, which carry no CRC.
        if (quint8(s.frame.at(0)) != 0x3E || !SimulatedDevice::crcFits(s.frame))
            continue;
        // The serial answer is addressed to the sample's own network number and carries 6 data
        // bytes, making a 10-byte frame.
        const QByteArray serial = SimulatedDevice::answerFrame(quint8(s.frame.at(1)), 0xFC, QByteArray(6, '\x11'));
        // Both glued orders are kept, each with no family; their names extend the sample's name,
        // which the page rows look up.
        all << Sample{s.name + ", glued to a serial answer after it", s.frame + serial, {}};
        all << Sample{s.name + ", glued to a serial answer before it", serial + s.frame, {}};
    }
    return all;
}

} // namespace

// Lets QList<Kind> serve as a column type in the test data.
Q_DECLARE_METATYPE(QList<BaseDevice::AnswerKind>)

class TestAnswerKinds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyFamilyOfTheTableHasAnAnswer();
    void theTableKnowsEachAnswerByItsForm_data();
    void theTableKnowsEachAnswerByItsForm();
    void eachPageTakesItsOwnFamilyAndNamesTheOthers_data();
    void eachPageTakesItsOwnFamilyAndNamesTheOthers();

private:
    std::unique_ptr<Reriruvozive> window;
    QList<Sample> samples;
};

void TestAnswerKinds::initTestCase()
{
    // The window is built once and gives the device pages that the last test checks.
    window = std::make_unique<Reriruvozive>();
    const QList<Sample> named = familySamples();
    const QList<Sample> formless = formlessSamples();
    // Named samples come first, then formless ones, then glued copies of the named ones.
    samples = named + formless + gluedToSerial(named);
    for (const Sample &s : qAsConst(samples))
        QVERIFY2(!s.frame.isEmpty(), qPrintable(s.name + ": the simulated device gave no answer"));
}

void TestAnswerKinds::cleanupTestCase()
{
    window.reset();
}

void TestAnswerKinds::everyFamilyOfTheTableHasAnAnswer()
{
    // Each family must appear in at least one sample's list, so a family added to the table
    // without a sample fails here.
    for (Kind family : answerkinds::families()) {
        bool fed = false;
        for (const Sample &s : qAsConst(samples))
            fed = fed || s.families.contains(family);
        QVERIFY2(fed, qPrintable(QStringLiteral("no answer of family %1 is fed to the pages").arg(int(family))));
    }
}

void TestAnswerKinds::theTableKnowsEachAnswerByItsForm_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QList<Kind>>("families");
    for (const Sample &s : qAsConst(samples))
        QTest::newRow(qPrintable(s.name)) << s.frame << s.families;
}

void TestAnswerKinds::theTableKnowsEachAnswerByItsForm()
{
    QFETCH(QByteArray, frame);
    QFETCH(QList<Kind>, families);
    // Lists compare in order: "online unit level" must give OnlineUnit and then TagReader.
    QCOMPARE(answerkinds::familiesOf(frame), families);
}

void TestAnswerKinds::eachPageTakesItsOwnFamilyAndNamesTheOthers_data()
{
    // Per page: its own answer, two other families' answers, a form no family has.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QList<Kind>>("seen");
    // Each row is named by a page's class name, which the test matches against the window's pages.
    // The FLS page names the tag reader's read answer by the two-family kind
    // OnlineUnitOrTagReader.
    QTest::newRow("FLSDevice") << QStringList{"fuel sensor data, 29 bytes", "angle sensor data",
                                              "tag reader read answer", "a data answer of 26 bytes"}
                               << QList<Kind>{Kind::Own, Kind::AngleSensor, Kind::OnlineUnitOrTagReader, Kind::Unknown};
    QTest::newRow("KV380Device") << QStringList{"angle sensor data", "PLM300 data", "fuel sensor table",
                                                "a serial answer"}
                                 << QList<Kind>{Kind::Own, Kind::Plm300, Kind::FuelSensor, Kind::Unknown};
    QTest::newRow("PLM300Device") << QStringList{"PLM300 data", "angle sensor data", "indicator table",
                                                 "fuel and angle sensors' data glued"}
                                  << QList<Kind>{Kind::Own, Kind::AngleSensor, Kind::Indicator, Kind::Unknown};
    QTest::newRow("QFOnline") << QStringList{"online unit status", "tag reader tag ID", "base advertising list",
                                             "base data of a length its list does not know"}
                              << QList<Kind>{Kind::Own, Kind::TagReader, Kind::BleBase, Kind::Unknown};
    QTest::newRow("BLEDevice") << QStringList{"base, fuel sensor kind 30, 38 bytes", "base, angle sensor linked",
                                              "fuel sensor data, 24 bytes", "a serial answer of 9 bytes"}
                               << QList<Kind>{Kind::Own, Kind::BleAngleSensor, Kind::FuelSensor, Kind::Unknown};
    QTest::newRow("KVBLEDevice") << QStringList{"base, angle sensor linked", "base, fuel sensor kind 30, 42 bytes",
                                                "online unit IMEI", "a data answer of 26 bytes"}
                                 << QList<Kind>{Kind::Own, Kind::BleFuelSensor, Kind::OnlineUnit, Kind::Unknown};
    QTest::newRow("N7Device") << QStringList{"indicator table", "fuel sensor data, 45 bytes", "PLM300 data",
                                             "PLM300 data, glued to a serial answer after it"}
                              << QList<Kind>{Kind::Own, Kind::FuelSensor, Kind::Plm300, Kind::Unknown};
    QTest::newRow("WiredTagDevice") << QStringList{"tag reader tag ID", "online unit status", "angle sensor data",
                                                   "a serial answer"}
                                    << QList<Kind>{Kind::Own, Kind::OnlineUnit, Kind::AngleSensor, Kind::Unknown};
}

void TestAnswerKinds::eachPageTakesItsOwnFamilyAndNamesTheOthers()
{
    QFETCH(QStringList, answers);
    QFETCH(QList<Kind>, seen);
    const BaseDevice *page = nullptr;
    for (const BaseDevice *p : window->devicePages())
        page = QTest::currentDataTag() == QByteArray(p->metaObject()->className()) ? p : page;
    QVERIFY(page);
    // Samples are looked up by name; a later sample with the same name would replace an earlier
    // one.
    QHash<QString, QByteArray> frames;
    for (const Sample &s : qAsConst(samples))
        frames.insert(s.name, s.frame);
    for (int i = 0; i < answers.size(); ++i) {
        // A row naming a sample that does not exist fails here by that name, instead of feeding an
        // empty frame to the page.
        QVERIFY2(frames.contains(answers.at(i)), qPrintable(answers.at(i)));
        QCOMPARE(page->answerKind(frames.value(answers.at(i))), seen.at(i));
    }
}

QTEST_MAIN(TestAnswerKinds)
#include "tst_answerkinds.moc"
