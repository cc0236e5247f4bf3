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

// Every family's answers, as the simulated devices build them, fed to every
// page the window builds: a page takes its own family's forms as its device
// and names any other family's, and a form no family has shows nothing on
// any page. The families come from the one table, the pages from the
// window: a family or a page added later is fed without a new row.
namespace {

using Kind = BaseDevice::AnswerKind;

// An answer and the families whose form it has, said here apart from the
// table (a form two families share names both).
struct Sample
{
    QString name;
    QByteArray frame;
    QList<Kind> families;
};

// The simulated devices' own answers, asked as the line would.
template <class Device> struct Asked : Device
{
    using Device::answerFor;
};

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
    const SimulatedAngleBase::AngleSensor angle;
    all << Sample{
        "base, angle sensor linked", SimulatedAngleBase::angleFrame(angle, true, 0, 49), {Kind::BleAngleSensor}};
    all << Sample{
        "base, no angle sensor linked", SimulatedAngleBase::angleFrame(angle, false, 0, 49), {Kind::BleAngleSensor}};
    all << Sample{
        "base advertising list", SimulatedAdvertBase().advertListAnswer(SimulatedBase::kBaseAddress), {Kind::BleBase}};
    all << Sample{"indicator table", SimulatedN7().tableAnswer(0), {Kind::Indicator}};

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
    linked.form = 33;
    all << Sample{"base data of a length its list does not know", SimulatedBase::dataFrame(linked, 0), {}};
    for (int length : {21, 26, 33})
        all << Sample{QStringLiteral("a data answer of %1 bytes").arg(length),
                      SimulatedDevice::answerFrame(1, 0xF0, QByteArray(length - 4, '\x05')),
                      {}};
    all << Sample{"a serial answer", SimulatedFls::serialAnswer(SimulatedFls::Sensor()), {}};
    all << Sample{"a serial answer of 9 bytes", SimulatedDevice::answerFrame(1, 0xFC, QByteArray(5, '\x07')), {}};
    Asked<SimulatedOnline> online;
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
        const QByteArray serial = SimulatedDevice::answerFrame(quint8(s.frame.at(1)), 0xFC, QByteArray(6, '\x11'));
        all << Sample{s.name + ", glued to a serial answer after it", s.frame + serial, {}};
        all << Sample{s.name + ", glued to a serial answer before it", serial + s.frame, {}};
    }
    return all;
}

// What a page serving `own` takes an answer of `families` for; the one form
// two families share names both.
Kind seenBy(const QList<Kind> &families, const QList<Kind> &own)
{
    for (Kind kind : families) {
        if (own.contains(kind))
            return Kind::Own;
    }
    if (families.size() > 1)
        return Kind::OnlineUnitOrTagReader;
    return families.isEmpty() ? Kind::Unknown : families.first();
}

} // namespace

Q_DECLARE_METATYPE(QList<BaseDevice::AnswerKind>)

class TestAnswerKinds : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyFamilyOfTheTableHasAnAnswer();
    void everyPageServesFamiliesOfTheTable();
    void theTableKnowsEachAnswerByItsForm_data();
    void theTableKnowsEachAnswerByItsForm();
    void everyPageTakesEveryAnswerByTheTable_data();
    void everyPageTakesEveryAnswerByTheTable();

private:
    void addSampleRows();
    std::unique_ptr<Reriruvozive> window;
    QList<Sample> samples;
};

void TestAnswerKinds::initTestCase()
{
    window = std::make_unique<Reriruvozive>();
    const QList<Sample> named = familySamples();
    const QList<Sample> formless = formlessSamples();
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
    for (Kind family : answerkinds::families()) {
        bool fed = false;
        for (const Sample &s : qAsConst(samples))
            fed = fed || s.families.contains(family);
        QVERIFY2(fed, qPrintable(QStringLiteral("no answer of family %1 is fed to the pages").arg(int(family))));
    }
}

void TestAnswerKinds::everyPageServesFamiliesOfTheTable()
{
    QVERIFY(!window->devicePages().isEmpty());
    for (const BaseDevice *page : window->devicePages()) {
        const QList<Kind> own = page->ownKinds();
        QVERIFY2(!own.isEmpty(), page->metaObject()->className());
        for (Kind kind : own)
            QVERIFY2(answerkinds::families().contains(kind), page->metaObject()->className());
    }
}

void TestAnswerKinds::addSampleRows()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QList<Kind>>("families");
    for (const Sample &s : qAsConst(samples))
        QTest::newRow(qPrintable(s.name)) << s.frame << s.families;
}

void TestAnswerKinds::theTableKnowsEachAnswerByItsForm_data()
{
    addSampleRows();
}

void TestAnswerKinds::theTableKnowsEachAnswerByItsForm()
{
    QFETCH(QByteArray, frame);
    QFETCH(QList<Kind>, families);
    QCOMPARE(answerkinds::familiesOf(frame), families);
}

void TestAnswerKinds::everyPageTakesEveryAnswerByTheTable_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QList<Kind>>("families");
    for (int p = 0; p < window->devicePages().size(); ++p) {
        const char *name = window->devicePages().at(p)->metaObject()->className();
        for (const Sample &s : qAsConst(samples))
            QTest::addRow("%s, %s", name, qPrintable(s.name)) << p << s.frame << s.families;
    }
}

void TestAnswerKinds::everyPageTakesEveryAnswerByTheTable()
{
    QFETCH(int, page);
    QFETCH(QByteArray, frame);
    QFETCH(QList<Kind>, families);
    const BaseDevice *serving = window->devicePages().at(page);
    QCOMPARE(serving->answerKind(frame), seenBy(families, serving->ownKinds()));
}

QTEST_MAIN(TestAnswerKinds)
#include "tst_answerkinds.moc"
