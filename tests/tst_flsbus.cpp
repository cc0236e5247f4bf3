#include "app/portlist.h"
#include "app/reriruvozive.h"
#include "deruvivuriri_form.h"
#include "devices/fls/flsdevice.h"
#include "dialogsteps.h"
#include "link/portconnection.h"
#include "sharedline.h"
#include "shortintervals.h"
#include "simulatedfls.h"
#include "simulatedkv380.h"
#include "simulatedplm300.h"
#include "testshard.h"
#include "ui/widgettar.h"
#include "wiredsession.h"

#include <QAction>
#include <QLabel>
#include <QSerialPort>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

// Several wired sensors of different models and settings on one bus, end to
// end through the main window: right after the search and after each pick in
// the network-number combo, the page shows the picked sensor's own serial
// number, firmware, level and settings, however the line delivers the answers
// (one by one, glued together, or cut in two).
class TestFlsBus : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void eachPickedSensorShowsItsOwnValues_data();
    void eachPickedSensorShowsItsOwnValues();
    void otherKindsOnTheBusAreNamedNeverWorkedWith_data();
    void otherKindsOnTheBusAreNamedNeverWorkedWith();
    void aPickedSensorFallenSilentIsToldAndSentNothing();
    void aSearchAnsweredInPiecesListsEverySensor_data();
    void aSearchAnsweredInPiecesListsEverySensor();
    void aSensorThatJoinsTheBusLaterIsListedBesideThePicked();
    void aListedNumberThatNeverAnswersIsNamedSilentNeverTaken();
    void noQuestionGoesBeforeTheLastAnswerEnded_data();
    void noQuestionGoesBeforeTheLastAnswerEnded();

private:
    QStringList shown() const;

    std::unique_ptr<SimulatedFls> device;
    std::unique_ptr<Reriruvozive> window;
    Ui_Deruvivuriri *ui = nullptr;
    FLSDevice *page = nullptr;
};

namespace {

// Generous: with three sensors each is polled every third second, and glued
// answers wait for the next one.
constexpr int kShowMs = 12000;

struct Bus
{
    QList<SimulatedFls::Sensor> sensors;
    QList<QStringList> expected; // what the page shows for each sensor, in combo order
};

SimulatedFls::Sensor sensor(quint8 net, quint8 model, int form, quint16 firmware, quint32 serial, quint16 level,
                            quint8 a, quint8 b)
{
    SimulatedFls::Sensor s;
    s.netNum = net;
    s.model = model;
    s.form = form;
    s.firmware = firmware;
    s.serial = serial;
    s.level = level;
    s.configA = a;
    s.configB = b;
    return s;
}

// Serial, firmware, level, output type, filter type, filter, range position,
// lamp threshold, network number, status.
QStringList values(const char *serial, const char *firmware, const char *level, const char *mode,
                   const char *filterType, const char *filter, int range, const char *lamp, const char *net,
                   const char *status)
{
    return {QString::fromUtf8(serial), QString::fromUtf8(firmware),   QString::fromUtf8(level),
            QString::fromUtf8(mode),   QString::fromUtf8(filterType), QString::fromUtf8(filter),
            QString::number(range),    QString::fromUtf8(lamp),       QString::fromUtf8(net),
            QString::fromUtf8(status)};
}

Bus twoSensors()
{
    // A QF410 with an analog output on the wide range and the smart filter,
    // its lamp at 30 %; a QF470 with new firmware, active RS-485 and the
    // median filter at level 7.
    SimulatedFls::Sensor qf410 = sensor(5, SimulatedFls::kModelQF410, 45, 195, 1111, 300, 0x82, 0x06);
    qf410.lampThreshold = 30;
    const SimulatedFls::Sensor qf470 = sensor(9, SimulatedFls::kModelQF470, 29, 215, 2222, 700, 0x10, 0x47);
    return {{qf410, qf470},
            {values("1111", "1.9.5", "300", "Аналоговый", "Умная", "от 200 до 1000 литров", 1, "30", "5",
                    "Подключен QF410"),
             values("2222", "2.1.5", "700", "Активный RS-485", "Медианная", "7", 0, "0", "9", "Подключен QF470")}};
}

Bus threeSensors()
{
    Bus bus = twoSensors();
    // A QF260 with a frequency output and the heaviest smart filter class.
    bus.sensors.append(sensor(7, SimulatedFls::kModelQF260, 25, 204, 3333, 512, 0x04, 0x0C));
    bus.expected.append(
        values("3333", "2.0.4", "512", "Частотный", "Умная", "тяжёлые условия", 0, "0", "7", "Подключен QF260"));
    return bus;
}

} // namespace

void TestFlsBus::init()
{
    // The long table's rows are dealt out over the shards by its data.
    if (QTest::currentTestFunction() != QLatin1String("eachPickedSensorShowsItsOwnValues") &&
        !TestShard().takesCurrentFunction(this))
        QSKIP("run by another shard");
    device = std::make_unique<SimulatedFls>();
    QVERIFY(device->isValid());
    qputenv(portlist::kExtraPortsVariable, device->portPath().toLocal8Bit());
    window = std::make_unique<Reriruvozive>();
    ui = window->form();
    page = window->fls();
}

void TestFlsBus::cleanup()
{
    window.reset();
    device.reset();
    ui = nullptr;
    page = nullptr;
}

QStringList TestFlsBus::shown() const
{
    return {ui->label_SerNumVal->text(),
            ui->label_FirmwareVal->text(),
            ui->label_UrovenDUT->text(),
            ui->comboBox_ModeDUT->currentText(),
            ui->comboBoxTypeFiltration->currentText(),
            ui->comboBox_FiltrDUT->currentText(),
            QString::number(ui->comboBoxRangeDUT->currentIndex()),
            ui->lineEdit_Lamp->text(),
            ui->lineEditNetNumDUT->text(),
            page->getLabelStatusMessage()->text()};
}

void TestFlsBus::eachPickedSensorShowsItsOwnValues_data()
{
    QTest::addColumn<int>("sensors");
    QTest::addColumn<int>("delivery");
    QTest::addColumn<QString>("serialsLost"); // answers to serial requests lost: "" none, "search", "picks"
    QTest::addColumn<int>("cutPauseMs");      // the pause inside a cut answer
    QTest::addColumn<int>("latencyMs");       // the converter's, before every answer
    const int glued = int(SimulatedDevice::Behaviour::Glued);
    const int whole = int(SimulatedDevice::Behaviour::Answer);
    const int cut = int(SimulatedDevice::Behaviour::Split);
    // Each row is long: ctest runs the rows in shards side by side.
    TestShard shard;
    const auto row = [&shard](const char *name) -> QTestData * {
        return shard.takesNextRow() ? &QTest::newRow(name) : nullptr;
    };
    if (QTestData *r = row("two sensors, answers glued in pairs"))
        *r << 2 << glued << "" << 0 << 0;
    if (QTestData *r = row("three sensors, one answer at a time"))
        *r << 3 << whole << "" << 0 << 0;
    if (QTestData *r = row("two sensors, answers cut in two"))
        *r << 2 << cut << "" << 40 << 0;
    if (QTestData *r = row("two sensors, answers cut by a pause longer than a read"))
        *r << 2 << cut << "" << 150 << 0;
    if (QTestData *r = row("two sensors, the search's serial answers lost"))
        *r << 2 << whole << "search" << 0 << 0;
    if (QTestData *r = row("two sensors, the pick's serial answers lost"))
        *r << 2 << whole << "picks" << 0 << 0;
    if (QTestData *r = row("three sensors behind a converter's latency"))
        *r << 3 << whole << "" << 0 << 80;
    if (QTestData *r = row("two sensors behind a converter's latency, answers cut, serials lost"))
        *r << 2 << cut << "picks" << 150 << 80;
}

void TestFlsBus::eachPickedSensorShowsItsOwnValues()
{
    QFETCH(int, sensors);
    QFETCH(int, delivery);
    QFETCH(QString, serialsLost);
    QFETCH(int, cutPauseMs);
    QFETCH(int, latencyMs);
    const Bus bus = sensors == 3 ? threeSensors() : twoSensors();
    device->sensors = bus.sensors;
    device->setBehaviour(SimulatedDevice::Behaviour(delivery));
    device->splitPauseMs = cutPauseMs;
    device->latencyMs = latencyMs;

    ui->comboBox_SerialPort->setCurrentText(device->portPath());
    if (serialsLost == "search")
        device->unansweredCommands = {0xFC};
    ui->pushButtonDeviceFLS->click();
    QVERIFY(window->port()->getSerialPort()->isOpen());

    QTRY_COMPARE_WITH_TIMEOUT(ui->comboBox_NetNumDUT->count(), sensors, kShowMs);
    if (serialsLost == "search") {
        // Serials lost in the search are asked again while polling.
        QTRY_VERIFY_WITH_TIMEOUT(device->countRequests(bus.sensors.last().netNum, 0xFC) > 0, kShowMs);
        device->unansweredCommands.clear();
    }
    // Right after the search the first sensor is the one shown.
    QTRY_COMPARE_WITH_TIMEOUT(shown(), bus.expected.at(0), kShowMs);
    // Every serial is known before the picks: the page asks nothing more of
    // its own, so what goes to a sensor meanwhile is the pick's.
    const QList<WidgetTar *> cards{page->getWidgetTarSensor1(), page->getWidgetTarSensor2(),
                                   page->getWidgetTarSensor3()};
    auto cardLine = [&cards](int sensor, int line) {
        const QList<QLabel *> lines = cards.at(sensor)->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
        return lines.size() > line ? lines.at(line)->text() : QString();
    };
    for (int i = 0; i < sensors; ++i)
        QTRY_COMPARE_WITH_TIMEOUT(cardLine(i, 0), "Датчик#" + bus.expected.at(i).at(0), kShowMs);

    // Each pick shows that sensor alone, and back to the first again.
    // Known from the search, a picked sensor's serial shows whether or not
    // the pick's own questions are answered.
    if (serialsLost == "picks")
        device->unansweredCommands = {0xFC};
    QList<int> picks;
    for (int i = 1; i < sensors; ++i)
        picks.append(i);
    picks.append(0);
    for (int pick : picks) {
        QList<int> serialRequests;
        for (const SimulatedFls::Sensor &s : bus.sensors)
            serialRequests.append(device->countRequests(s.netNum, 0xFC));
        // As the pick asks its sensor, the level beside its serial is that
        // sensor's, or none yet: never the one picked before.
        QString levelAtAsk;
        QObject context;
        connect(device.get(), &SimulatedDevice::requestReceived, &context, [&](const QByteArray &r) {
            if (levelAtAsk.isNull() && quint8(r.at(1)) == bus.sensors.at(pick).netNum && quint8(r.at(2)) == 0xFC)
                levelAtAsk = ui->label_UrovenDUT->text();
        });
        ui->comboBox_NetNumDUT->setCurrentIndex(pick);
        emit ui->comboBox_NetNumDUT->activated(pick);
        QVERIFY2(levelAtAsk == "--" || levelAtAsk == bus.expected.at(pick).at(2), qPrintable(levelAtAsk));
        // The pick asks the picked sensor itself for its serial and firmware,
        // whichever sensor the polling is at.
        for (int i = 0; i < sensors; ++i) {
            const int more = device->countRequests(bus.sensors.at(i).netNum, 0xFC) - serialRequests.at(i);
            QCOMPARE(more, i == pick ? 2 : 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(shown(), bus.expected.at(pick), kShowMs);
    }

    // Every card carries its own sensor's serial number and level.
    for (int i = 0; i < sensors; ++i) {
        QTRY_COMPARE_WITH_TIMEOUT(cardLine(i, 0), "Датчик#" + bus.expected.at(i).at(0), kShowMs);
        QTRY_COMPARE_WITH_TIMEOUT(cardLine(i, 1), "Уровень " + bus.expected.at(i).at(2), kShowMs);
    }
    // No question went while the rest of an answer was still to come, nor
    // before the last answer ended or its time-out passed (held back to be
    // glued, answers end when the device meant them to no more).
    QCOMPARE(device->requestsInsideAnswers(), 0);
    if (delivery != int(SimulatedDevice::Behaviour::Glued))
        QCOMPARE(device->questionsTooEarly(), 0);
}

namespace {

// A line of a sensor's card: its serial (0), its level (1).
QString cardLine(const FLSDevice *page, int sensor, int line)
{
    const QList<WidgetTar *> cards{page->getWidgetTarSensor1(), page->getWidgetTarSensor2(),
                                   page->getWidgetTarSensor3()};
    const QList<QLabel *> lines = cards.at(sensor)->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    return lines.size() > line ? lines.at(line)->text() : QString();
}

// Requests on the line since `from` to `net` other than its reads.
QList<quint8> writesTo(const SimulatedDevice &line, quint8 net, int from = 0)
{
    QList<quint8> out;
    for (int i = from; i < line.requests().size(); ++i) {
        const QByteArray &r = line.requests().at(i).bytes;
        if (r.size() >= 4 && quint8(r.at(1)) == net &&
            !(r.size() == 4 && (quint8(r.at(2)) == 0xF0 || quint8(r.at(2)) == 0xFC)))
            out << quint8(r.at(2));
    }
    return out;
}

int searchesOn(const SimulatedDevice &line)
{
    int n = 0;
    for (const SimulatedDevice::Request &r : line.requests())
        n += r.bytes.size() == 3 && quint8(r.bytes.at(1)) == 0xFF;
    return n;
}

int pollsTo(const SimulatedDevice &line, quint8 net)
{
    int n = 0;
    for (const SimulatedDevice::Request &r : line.requests())
        n += r.bytes.size() == 4 && quint8(r.bytes.at(1)) == net && quint8(r.bytes.at(2)) == 0xF0;
    return n;
}

} // namespace

void TestFlsBus::otherKindsOnTheBusAreNamedNeverWorkedWith_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>(
        "order"); // "alone", "first", "between" (two fuel sensors), "three first", "first late", "swapped"
    const int angle = int(BaseDevice::AnswerKind::AngleSensor);
    const int plm300 = int(BaseDevice::AnswerKind::Plm300);
    QTest::newRow("an angle sensor alone") << angle << "alone";
    QTest::newRow("a PLM300 alone") << plm300 << "alone";
    QTest::newRow("an angle sensor listed before the fuel sensor") << angle << "first";
    QTest::newRow("a PLM300 listed before the fuel sensor") << plm300 << "first";
    QTest::newRow("an angle sensor between two fuel sensors") << angle << "between";
    QTest::newRow("an angle sensor swapped for the fuel sensor of a calibration") << angle << "swapped";
    QTest::newRow("a PLM300 swapped for the fuel sensor of a calibration") << plm300 << "swapped";
    QTest::newRow("an angle sensor swapped for the fuel sensor before a calibration") << angle << "swapped first";
    QTest::newRow("three angle sensors before two fuel sensors") << angle << "three first";
    QTest::newRow("an angle sensor before a late fuel sensor") << angle << "first late";
}

void TestFlsBus::otherKindsOnTheBusAreNamedNeverWorkedWith()
{
    QFETCH(int, kind);
    QFETCH(QString, order);
    cleanup();
    const auto otherKind = BaseDevice::AnswerKind(kind);
    const bool three = order.startsWith("three");
    const quint8 otherNet = order == "between" ? 2 : 1;
    const quint8 fuelNet = three ? 5 : order.startsWith("first") ? 2 : 1;
    const quint8 secondNet = three ? 6 : 3;
    SimulatedKv380 angle;
    angle.sensor().netNum = otherNet;
    for (quint8 net = 2; three && net <= 3; ++net) {
        angle.sensors.append(angle.sensor());
        angle.sensors.last().netNum = net;
    }
    SimulatedPlm300 plm300;
    plm300.netNum = otherNet;
    SimulatedDevice *other =
        otherKind == BaseDevice::AnswerKind::AngleSensor ? static_cast<SimulatedDevice *>(&angle) : &plm300;
    angle.silent = plm300.silent = order.startsWith("swapped");
    SimulatedFls second;
    second.sensor() = sensor(secondNet, SimulatedFls::kModelQF410, 45, 195, 3333, 600, 0x00, 0x06);
    const bool two = order == "between" || three;
    WiredSession s(order == "between" ? QList<SimulatedDevice *>{} : QList<SimulatedDevice *>{other},
                   order == "between" ? QList<SimulatedDevice *>{other, &second}
                   : three            ? QList<SimulatedDevice *>{&second}
                                      : QList<SimulatedDevice *>{});
    QVERIFY(s.isValid());
    if (order == "alone")
        s.device->sensors.clear();
    else
        s.device->sensor() = sensor(fuelNet, SimulatedFls::kModelQF410, 45, 195, 1111, 300, 0x00, 0x06);
    if (order.endsWith("late"))
        s.device->unansweredCommands = {0xF0, 0xFC};
    const QString mismatch = BaseDevice::otherKindText(otherKind);
    QVERIFY(s.connect(order == "alone" || order.endsWith("late") ? mismatch : QString("Подключен QF410"), kShowMs));
    QComboBox *combo = s.ui->comboBox_NetNumDUT;
    if (order.startsWith("swapped")) {
        // A run begun (or to begin) with the fuel sensor, which the other device
        // replaces at its number: a portion (the start) is refused, naming what answers there.
        const bool begun = order == "swapped";
        DialogSteps refusal({DialogSteps::accept(), DialogSteps::accept()});
        s.ui->ButtonTarirovka->click();
        if (begun)
            s.ui->pushButtonAdSensorTar->click();
        s.device->sensor().silent = true;
        angle.silent = plm300.silent = false;
        QTRY_COMPARE_WITH_TIMEOUT(s.page->getLabelStatusMessage()->text(), mismatch, kShowMs);
        (begun ? s.ui->pushButtonAdPortionTar : s.ui->pushButtonAdSensorTar)->click();
        QVERIFY(refusal.allTexts().contains(mismatch + (begun ? ".\nПорция не записана" : ".\nТарировка не начата")));
        QCOMPARE(s.ui->pushButtonAdSensorTar->text(), QString(begun ? "Добавить датчик" : "Начать"));
        return;
    }
    // A sensor late to answer is named silent, then found once it answers.
    if (order.endsWith("late")) {
        QTRY_COMPARE_WITH_TIMEOUT(combo->itemText(1), QString("2 (не отвечает)"), kShowMs);
        s.device->unansweredCommands.clear();
        QTRY_COMPARE_WITH_TIMEOUT(s.page->getLabelStatusMessage()->text(), QString("Подключен QF410"), kShowMs);
    }

    // The other device is named in the list and cannot be picked; the page
    // works with the fuel sensor wherever it is listed.
    const int listed = order == "alone" ? 1 : three ? 5 : order == "between" ? 3 : 2;
    const int otherPlace = order == "between" ? 1 : 0;
    QTRY_COMPARE_WITH_TIMEOUT(combo->count(), listed, kShowMs);
    const QString named = QString::number(otherNet) + " (" + mismatch.section(": ", 1) + ")";
    QTRY_COMPARE_WITH_TIMEOUT(combo->itemText(otherPlace), named, kShowMs);
    QVERIFY(!qobject_cast<QStandardItemModel *>(combo->model())->item(otherPlace)->isEnabled());
    if (three) // the page took whichever fuel sensor answered first: the user picks the first listed
        emit combo->activated(3);
    if (order != "alone") {
        QTRY_COMPARE_WITH_TIMEOUT(s.ui->lineEditNetNumDUT->text(), QString::number(fuelNet), kShowMs);
        QTRY_COMPARE_WITH_TIMEOUT(s.ui->label_UrovenDUT->text(), QString("300"), kShowMs);
        QVERIFY(!combo->isHidden());
        DialogSteps refusal({DialogSteps::accept()});
        combo->setCurrentIndex(otherPlace);
        emit combo->activated(otherPlace);
        QCOMPARE(refusal.allTexts(), QStringList{mismatch});
        QCOMPARE(combo->currentIndex(), three ? 3 : order.startsWith("first") ? 1 : 0);
        QCOMPARE(s.page->getSelectedNetNum(), fuelNet);
    }
    if (two) {
        // The other fuel sensor is the user's to pick.
        combo->setCurrentIndex(listed - 1);
        emit combo->activated(listed - 1);
        QTRY_COMPARE_WITH_TIMEOUT(s.ui->label_UrovenDUT->text(), QString("600"), kShowMs);
        QCOMPARE(s.ui->label_SerNumVal->text(), QString("3333"));
        QCOMPARE(s.page->getLabelStatusMessage()->text(), QString("Подключен QF410"));
    }

    // F2 and the factory settings: to the picked fuel sensor, or refused
    // before any question where none is listed.
    const quint8 picked = two ? secondNet : fuelNet;
    const quint8 polled = order == "alone" ? otherNet : picked;
    const int from = s.line().requests().size();
    const int otherPolls = pollsTo(s.line(), otherNet);
    QVERIFY(s.activate());
    {
        DialogSteps script({DialogSteps::accept(), DialogSteps::accept()});
        QTest::keyClick(s.window.get(), Qt::Key_F2);
        if (order == "alone")
            QCOMPARE(script.allTexts().filter("Вы уверены?"), QStringList());
        else
            QCOMPARE(script.seen.size(), 2);
    }
    {
        DialogSteps script({DialogSteps::reject()});
        s.serviceEntry("setfactory")->trigger();
        QCOMPARE(script.allTexts().contains("Будут загружены заводские установки"), order != "alone");
    }
    const int polls = pollsTo(s.line(), polled);
    QTRY_VERIFY_WITH_TIMEOUT(pollsTo(s.line(), polled) >= polls + 2, kShowMs);
    QCOMPARE(writesTo(s.line(), otherNet), QList<quint8>());
    QCOMPARE(s.page->getLabelStatusMessage()->text(), order == "alone" ? mismatch : QString("Подключен QF410"));
    if (order == "alone")
        QCOMPARE(s.writesSince(0), QList<quint8>());
    else
        QCOMPARE(writesTo(s.line(), picked, from), QList<quint8>({0xF5}));
    // Another kind's device is asked no more, unless the page has none else to ask.
    QCOMPARE(pollsTo(s.line(), otherNet) == otherPolls, order != "alone");
}

void TestFlsBus::aPickedSensorFallenSilentIsToldAndSentNothing()
{
    cleanup();
    WiredSession s;
    QVERIFY(s.isValid());
    s.device->sensors = twoSensors().sensors;
    QVERIFY(s.connect("Подключен QF410", kShowMs));
    QTRY_COMPARE_WITH_TIMEOUT(s.ui->label_UrovenDUT->text(), QString("300"), kShowMs);

    // The picked sensor falls silent while the other answers: its level is
    // no level of now, and the page does not call it connected.
    s.device->sensor(0).silent = true;
    QTRY_COMPARE_WITH_TIMEOUT(s.ui->label_UrovenDUT->text(), QString("--"), kShowMs);
    QTRY_COMPARE_WITH_TIMEOUT(s.page->getLabelStatusMessage()->text(), QString("Подключите датчик"), kShowMs);
    const int polls = pollsTo(s.line(), 9);
    QTRY_VERIFY_WITH_TIMEOUT(pollsTo(s.line(), 9) >= polls + 2, kShowMs);
    QCOMPARE(s.page->getLabelStatusMessage()->text(), QString("Подключите датчик"));
    QVERIFY(s.page->isDeviceConnected());

    // F2 to it is refused before its questions, and says so where the user looks.
    const int from = s.line().requests().size();
    QVERIFY(s.activate());
    {
        DialogSteps script({DialogSteps::accept(), DialogSteps::accept()});
        QTest::keyClick(s.window.get(), Qt::Key_F2);
        QCOMPARE(script.seen.size(), 0);
    }
    const int after = pollsTo(s.line(), 9);
    QTRY_VERIFY_WITH_TIMEOUT(pollsTo(s.line(), 9) >= after + 2, kShowMs);
    QCOMPARE(s.writesSince(from), QList<quint8>());
    QCOMPARE(s.page->getLabelStatusMessage()->text(), QString("Подключите датчик"));

    // Back, it is shown and written to again.
    s.device->sensor(0).silent = false;
    QTRY_COMPARE_WITH_TIMEOUT(s.page->getLabelStatusMessage()->text(), QString("Подключен QF410"), kShowMs);
    QTRY_COMPARE_WITH_TIMEOUT(s.ui->label_UrovenDUT->text(), QString("300"), kShowMs);
    QVERIFY(s.activate());
    {
        DialogSteps script({DialogSteps::accept(), DialogSteps::accept()});
        QTest::keyClick(s.window.get(), Qt::Key_F2);
        QCOMPARE(script.seen.size(), 2);
    }
    QTRY_COMPARE_WITH_TIMEOUT(writesTo(s.line(), 5, from), QList<quint8>({0xF5}), kShowMs);
}

void TestFlsBus::aSearchAnsweredInPiecesListsEverySensor_data()
{
    QTest::addColumn<int>("pieceMs"); // between one sensor's answer to the search and the next one's
    QTest::newRow("pieces 40 ms apart") << 40;
    QTest::newRow("pieces 150 ms apart") << 150;
}

void TestFlsBus::aSearchAnsweredInPiecesListsEverySensor()
{
    QFETCH(int, pieceMs);
    cleanup();
    // Sensors at 1, 2 and 3, each answering the search itself.
    SimulatedFls second;
    second.sensor() = sensor(2, SimulatedFls::kModelQF410, 45, 195, 2222, 200, 0x00, 0x06);
    SimulatedFls third;
    third.sensor() = sensor(3, SimulatedFls::kModelQF410, 45, 195, 3333, 300, 0x00, 0x06);
    WiredSession s({}, {&second, &third});
    QVERIFY(s.isValid());
    s.device->sensor() = sensor(1, SimulatedFls::kModelQF410, 45, 195, 1111, 100, 0x00, 0x06);
    s.shared->searchPieceMs = pieceMs;
    QVERIFY(s.connect("Подключен QF410", kShowMs));

    QTRY_COMPARE_WITH_TIMEOUT(s.ui->comboBox_NetNumDUT->count(), 3, kShowMs);
    QCOMPARE(s.ui->label_ListDevDUT->text(), QString("1,2,3"));
    for (int i = 0; i < 3; ++i)
        QTRY_COMPARE_WITH_TIMEOUT(cardLine(s.page, i, 1), "Уровень " + QString::number(100 * (i + 1)), kShowMs);
    // No question went while another sensor's piece was still to come.
    QCOMPARE(s.line().requestsInsideAnswers(), 0);
}

void TestFlsBus::aSensorThatJoinsTheBusLaterIsListedBesideThePicked()
{
    cleanup();
    // The sensor at 1 answers; the one at 2 answers nothing, not even the
    // search, until it joins the bus.
    SimulatedFls second;
    second.sensor() = sensor(2, SimulatedFls::kModelQF410, 45, 195, 2222, 200, 0x00, 0x06);
    second.sensor().silent = true;
    WiredSession s({}, {&second});
    QVERIFY(s.isValid());
    s.device->sensor() = sensor(1, SimulatedFls::kModelQF410, 45, 195, 1111, 100, 0x00, 0x06);
    s.shared->searchPieceMs = 150;
    shortintervals::apply(s.page);
    BaseDevice::Intervals periods = s.page->intervals();
    periods.lookAround = 600;
    s.page->setIntervals(periods);
    QVERIFY(s.connect("Подключен QF410", kShowMs));
    QTRY_COMPARE_WITH_TIMEOUT(cardLine(s.page, 0, 1), QString("Уровень 100"), kShowMs);
    // Looked around, the bus names the picked sensor alone: the list stands.
    const int searches = searchesOn(s.line());
    QTRY_VERIFY_WITH_TIMEOUT(searchesOn(s.line()) >= searches + 2, kShowMs);
    QCOMPARE(s.ui->comboBox_NetNumDUT->count(), 1);

    second.sensor().silent = false;
    QTRY_COMPARE_WITH_TIMEOUT(s.ui->comboBox_NetNumDUT->count(), 2, kShowMs);
    QCOMPARE(s.ui->label_ListDevDUT->text(), QString("1,2"));
    QTRY_COMPARE_WITH_TIMEOUT(cardLine(s.page, 1, 1), QString("Уровень 200"), kShowMs);
    QTRY_COMPARE_WITH_TIMEOUT(cardLine(s.page, 1, 0), QString("Датчик#2222"), kShowMs);
    // The picked sensor stayed picked and heard all the while.
    QCOMPARE(s.ui->comboBox_NetNumDUT->currentIndex(), 0);
    QCOMPARE(s.page->getSelectedNetNum(), quint8(1));
    QCOMPARE(s.page->getLabelStatusMessage()->text(), QString("Подключен QF410"));
    QVERIFY(!s.logSinceStart().contains("Device is not responding"));
    QVERIFY(!s.logSinceStart().contains("Change current net num"));
    QCOMPARE(s.line().requestsInsideAnswers(), 0);
}

void TestFlsBus::aListedNumberThatNeverAnswersIsNamedSilentNeverTaken()
{
    cleanup();
    // Every search is answered with 1F (noise, a bootloader's byte) before
    // the sensor's 01; nothing answers at 31.
    SimulatedDevice noise;
    noise.setAnswer(0xFF, QByteArray(1, char(0x1F)));
    WiredSession s({&noise});
    QVERIFY(s.isValid());
    shortintervals::apply(s.page);
    s.device->sensor() = sensor(1, SimulatedFls::kModelQF410, 45, 195, 1111, 300, 0x00, 0x06);
    QVERIFY(s.connect("Подключен QF410", kShowMs));
    QTRY_COMPARE_WITH_TIMEOUT(s.ui->lineEditNetNumDUT->text(), QString("1"), kShowMs);
    QTRY_COMPARE_WITH_TIMEOUT(s.ui->label_UrovenDUT->text(), QString("300"), kShowMs);
    QComboBox *combo = s.ui->comboBox_NetNumDUT;
    QTRY_COMPARE_WITH_TIMEOUT(combo->itemText(0), QString("31 (не отвечает)"), kShowMs);
    QVERIFY(!qobject_cast<QStandardItemModel *>(combo->model())->item(0)->isEnabled());

    // The list stands for longer than a watchdog period: no search again.
    const int searches = searchesOn(s.line());
    const int polls = pollsTo(s.line(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(pollsTo(s.line(), 1) >= polls + 10, kShowMs);
    QCOMPARE(searchesOn(s.line()), searches);
    QCOMPARE(s.page->getSelectedNetNum(), quint8(1));

    // Picked, it is refused and told.
    DialogSteps refusal({DialogSteps::accept()});
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    QCOMPARE(refusal.allTexts(), QStringList{"Сетевой адрес 31 не отвечает"});
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(s.page->getSelectedNetNum(), quint8(1));
}

void TestFlsBus::noQuestionGoesBeforeTheLastAnswerEnded_data()
{
    QTest::addColumn<int>("latencyMs");
    QTest::addColumn<int>("cutPauseMs"); // 0: answers whole
    QTest::newRow("behind 30 ms, answers whole") << 30 << 0;
    QTest::newRow("behind 80 ms, answers cut by 40 ms") << 80 << 40;
    QTest::newRow("behind 80 ms, answers cut by 150 ms") << 80 << 150;
    QTest::newRow("behind 350 ms, later than an answer's way") << 350 << 0;
}

void TestFlsBus::noQuestionGoesBeforeTheLastAnswerEnded()
{
    QFETCH(int, latencyMs);
    QFETCH(int, cutPauseMs);
    // Two sensors and a number the search lists between them that never
    // answers, as noise on the line may put there.
    const Bus bus = twoSensors();
    SimulatedFls::Sensor noise = sensor(31, SimulatedFls::kModelQF410, 45, 195, 9999, 0, 0, 0);
    noise.onlySearched = true;
    device->sensors = bus.sensors;
    device->sensors.insert(1, noise);
    device->latencyMs = latencyMs;
    if (cutPauseMs > 0) {
        device->setBehaviour(SimulatedDevice::Behaviour::Split);
        device->splitPauseMs = cutPauseMs;
    }
    ui->comboBox_SerialPort->setCurrentText(device->portPath());
    ui->pushButtonDeviceFLS->click();
    QTRY_COMPARE_WITH_TIMEOUT(ui->comboBox_NetNumDUT->count(), 3, kShowMs);
    QTRY_COMPARE_WITH_TIMEOUT(shown(), bus.expected.at(0), kShowMs);
    // Each sensor picked in turn is asked itself; the line is asked all the
    // while, the number that never answers among the rest.
    for (int pick : {2, 0}) {
        const int asked = device->countRequests(bus.sensors.at(pick / 2).netNum, 0xFC);
        ui->comboBox_NetNumDUT->setCurrentIndex(pick);
        emit ui->comboBox_NetNumDUT->activated(pick);
        QCOMPARE(device->countRequests(bus.sensors.at(pick / 2).netNum, 0xFC), asked + 2);
        QTRY_COMPARE_WITH_TIMEOUT(ui->label_SerNumVal->text(), bus.expected.at(pick / 2).at(0), kShowMs);
    }
    // Polled and never heard beside the sensors, the number is named silent;
    // its questions, too, wait for the answers before them.
    QTRY_COMPARE_WITH_TIMEOUT(ui->comboBox_NetNumDUT->itemText(1), QString("31 (не отвечает)"), 4 * kShowMs);
    QVERIFY(device->countRequests(31, 0xF0) > 0);
    QCOMPARE(device->requestsInsideAnswers(), 0);
    QCOMPARE(device->questionsTooEarly(), 0);
}

QTEST_MAIN(TestFlsBus)
#include "tst_flsbus.moc"
