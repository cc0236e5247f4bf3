/*
 * Tests the sensor's litres/percent table from its bytes up to the main window. It covers the read
 * and write frames and the decoding of the table answer, the FLSDevice page handing answers to an
 * attached LiterToPercent dialog, the dialog's rows and CSV files, and whole sessions against a
 * SimulatedFls over a serial port. Tests that expect modal boxes queue them on a ModalScript kept
 * in `script`. Cleanup checks that script for unexpected boxes before releasing it. Tables are
 * compared as lists of two text cells per row, so the dialog, the simulated sensor and the default
 * rows compare directly.
 */
#include "app/portlist.h"
#include "app/reriruvozive.h"
#include "calibration/litertopercent.h"
#include "deruvivuriri_form.h"
#include "devices/fls/flsdevice.h"
#include "devices/fls/flstable.h"
#include "files/textfile.h"
#include "link/frame.h"
#include "link/portconnection.h"
#include "modalscript.h"
#include "pagefixture.h"
#include "simulatedfls.h"
#include "ui/switch.h"

#include <QPushButton>
#include <QRandomGenerator>
#include <QSerialPort>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The wired sensor's own litres/percent table: its frames, the page's
// intake of the answer, the dialog with its files, and the whole read, edit
// and write through the main window against a simulated sensor.
class TestSensorTable : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void requestsCarryColumnsHighByteFirst();
    void answerDecoding_data();
    void answerDecoding();

    void answerFillsTheOpenDialog();
    void answerAfterTheDialogClosedIsDropped();
    void answerOfTheWrongSizeIsNotRead_data();
    void answerOfTheWrongSizeIsNotRead();
    void gluedAnswersAreBothTaken();
    void randomAnswersNeverReachTheDialog();
    void onlyTheAddressedSensorAcknowledgesTheWrite();

    void newDialogShowsTheDefaultRows();
    void answerValuesBuildTwentyRows();
    void csvRoundTripKeepsTheColumns();
    void csvThroughTheFileDialogs();
    void malformedCsvLeavesTheTable_data();
    void malformedCsvLeavesTheTable();
    void failedSaveIsTold();

    void switchesShowConfigurationByteA_data();
    void switchesShowConfigurationByteA();
    void readEditWriteThroughTheMainWindow();
    void writeIsReportedAsTheSensorAnswered();

private:
    // Opens the window on a fresh simulated sensor and returns once the page has heard sensor 1
    // and shows net number 1.
    void openWindowOnSensor();

    // Held as members so cleanup can release them in a fixed order after checking the script.
    std::unique_ptr<SimulatedFls> device;
    std::unique_ptr<Reriruvozive> window;
    std::unique_ptr<ModalScript> script;
};

namespace {

// Longest wait for the page to connect or to notice a hang-up.
constexpr int kConnectMs = 8000;
// Serves both as the watchdog period and as the time allowed for the whole script of the longest
// test.
constexpr int kDialogMs = 15000;
// Texts passed to ModalScript::click to press the dialog's read and write buttons.
const char *const kRead = "Считать\nиз датчика";
const char *const kWrite = "Записать\nв датчик";

// Each int keeps only its low byte through the char cast, so 0xAB becomes the single byte 0xAB
// rather than text.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// Reads every model row through getTable, column 0 then column 1, so cells are compared as the
// text the dialog gives.
QList<QStringList> tableOf(LiterToPercent *dialog)
{
    QList<QStringList> rows;
    QStandardItemModel *model = dialog->tableModel();
    for (int r = 0; r < model->rowCount(); ++r)
        rows.append({dialog->getTable(r, 0), dialog->getTable(r, 1)});
    return rows;
}

// Same shape from the simulated sensor: its levels go in column 0 and its values in column 1, as
// decimal text.
QList<QStringList> tableOf(const SimulatedFls::Sensor &s)
{
    QList<QStringList> rows;
    for (size_t r = 0; r < s.tableLevels.size(); ++r)
        rows.append({QString::number(s.tableLevels[r]), QString::number(s.tableValues[r])});
    return rows;
}

// Twenty rows with 20*i in column 0 and 30*i in column 1, so row 19 is 380 and 570. Tests compare
// against it to show the table was left alone.
QList<QStringList> defaultRows()
{
    QList<QStringList> rows;
    for (int i = 0; i < 20; ++i)
        rows.append({QString::number(20 * i), QString::number(30 * i)});
    return rows;
}

// An unreadable file gives an empty array, which then fails the startsWith checks instead of
// stopping the test.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The wired page on a form after a search found `found`, with the
// litres/percent dialog open.
struct PageWithDialog
{
    // Members are built in declaration order, so fixture exists before page and dialog read its
    // page and window, and the dialog is destroyed before the fixture. The default bytes list
    // sensor 1 as found. Search is switched on before they are fed so they are taken as the search
    // answer, and only then is the dialog attached.
    explicit PageWithDialog(const QByteArray &found = QByteArray(1, 1))
        : page(fixture.page.get()), dialog(fixture.window.get(), true)
    {
        page->setSearchActive(true);
        fixture.feed(found);
        page->setLiterToPercent(&dialog);
    }
    void feed(const QByteArray &chunk) { fixture.feed(chunk); }

    PageFixture<FLSDevice> fixture;
    FLSDevice *page;
    LiterToPercent dialog;
};

// Wraps a callback on the LiterToPercent dialog as a ModalScript action; qobject_cast yields null
// if the shown widget is of another class.
ModalScript::Action onDialog(std::function<void(LiterToPercent *)> work)
{
    return [work](QWidget *w) { work(qobject_cast<LiterToPercent *>(w)); };
}

} // namespace

// Fails with the unexpected box texts, one per line, if the script saw boxes nobody queued. It
// then releases the script, the window and last the simulated sensor whose port the window opened.
void TestSensorTable::cleanup()
{
    if (script)
        QVERIFY2(script->unexpected.isEmpty(), qPrintable(script->unexpected.join('\n')));
    script.reset();
    window.reset();
    device.reset();
}

// ---- Frames -----------------------------------------------------------------

void TestSensorTable::requestsCarryColumnsHighByteFirst()
{
    // The read request is 0x31, the address and 0xEF, followed by the checksum from
    // frame::withCrc.
    QCOMPARE(fls::tableReadRequest(7), frame::withCrc(bytes({0x31, 7, 0xEF})));

    fls::SensorTarTable table;
    table.levels[0] = 300;
    table.values[0] = 100;
    table.levels[19] = 0xABCD;
    table.values[19] = 0x1234;
    // 87 bytes: a 6-byte head, twenty 16-bit levels at offsets 6 to 45, twenty 16-bit values at 46
    // to 85, and one checksum byte. Level i sits at 6+2i and value i at 46+2i, so level 19 lands
    // at 44 and value 19 at 84. 300 is 0x012C and goes out as 01 2C.
    const QByteArray write = fls::tableWriteRequest(3, table);
    QCOMPARE(write.size(), 87);
    QCOMPARE(write.left(6), bytes({0x31, 3, 0xF1, 0x5A, 0xC3, 0x96}));
    QCOMPARE(write.mid(6, 2), bytes({0x01, 0x2C}));
    QCOMPARE(write.mid(46, 2), bytes({0x00, 0x64}));
    QCOMPARE(write.mid(44, 2), bytes({0xAB, 0xCD}));
    QCOMPARE(write.mid(84, 2), bytes({0x12, 0x34}));
    // The built frame passes the same check the answers get, with 0x31 as the expected first byte.
    QVERIFY(frame::isValidAnswer(write, 0x31));
}

void TestSensorTable::answerDecoding_data()
{
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("decoded");
    QTest::addColumn<int>("level0");
    QTest::addColumn<int>("value0");

    // The 80 data bytes hold the levels at 0 to 39 and the values at 40 to 79, high byte first.
    // Bytes 0x01 0x2C decode to level 300, and 0x00 0x64 at offset 40 to value 100.
    QByteArray example(80, '\0');
    example[0] = 0x01;
    example[1] = 0x2C;
    example[40] = 0x00;
    example[41] = 0x64;
    const QByteArray head = bytes({0x3E, 1, 0xEF});
    QTest::newRow("row 0 of 300 and 100") << frame::withCrc(head + example) << true << 300 << 100;
    QTest::newRow("all zero") << frame::withCrc(head + QByteArray(80, '\0')) << true << 0 << 0;
    QTest::newRow("all ones") << frame::withCrc(head + QByteArray(80, '\xFF')) << true << 65535 << 65535;
    // Only a 3-byte head, exactly 80 data bytes and the 0xEF command decode. One byte either way,
    // a bare head or the command 0xF0 gives no table.
    QTest::newRow("one byte short") << frame::withCrc(head + example.left(79)) << false << 0 << 0;
    QTest::newRow("one byte long") << frame::withCrc(head + example + '\0') << false << 0 << 0;
    QTest::newRow("head only") << frame::withCrc(head) << false << 0 << 0;
    QTest::newRow("another command") << frame::withCrc(bytes({0x3E, 1, 0xF0}) + example) << false << 0 << 0;
}

void TestSensorTable::answerDecoding()
{
    QFETCH(QByteArray, answer);
    QFETCH(bool, decoded);
    QFETCH(int, level0);
    QFETCH(int, value0);
    // Exactly the bytes of the frame, so reading past it is caught.
    const QByteArray exact(answer.constData(), answer.size());
    const std::optional<fls::SensorTarTable> table = fls::decodeTable(exact);
    QCOMPARE(table.has_value(), decoded);
    if (decoded) {
        QCOMPARE(int(table->levels[0]), level0);
        QCOMPARE(int(table->values[0]), value0);
    }
}

// ---- The page's intake -------------------------------------------------------

void TestSensorTable::answerFillsTheOpenDialog()
{
    PageWithDialog on;
    FLSDevice *page = on.page;
    LiterToPercent &dialog = on.dialog;
    // readTable empties the model, so any rows seen afterwards can only have come from the answer.
    dialog.readTable();
    QCOMPARE(dialog.tableModel()->rowCount(), 0);

    script = std::make_unique<ModalScript>();
    script->thenShowing("Таблица успешно прочитана", ModalScript::accept());
    SimulatedFls::Sensor sensor;
    on.feed(SimulatedFls::tableAnswer(sensor));
    QVERIFY(script->finished());
    QCOMPARE(tableOf(&dialog), tableOf(sensor));
    // Besides filling the rows, the answer is recorded as the page's last answer and keeps the
    // page connected.
    QCOMPARE(page->getLastAnswer(), 0xEF);
    QVERIFY(page->isDeviceConnected());
}

void TestSensorTable::answerAfterTheDialogClosedIsDropped()
{
    PageWithDialog on;
    FLSDevice *page = on.page;
    // A dialog deleted while attached: afterwards the page's pointer to it reads null.
    auto *dialog = new LiterToPercent(on.fixture.window.get(), true);
    page->setLiterToPercent(dialog);
    delete dialog;
    QCOMPARE(page->getLiterToPercent(), static_cast<LiterToPercent *>(nullptr));

    script = std::make_unique<ModalScript>();
    // A box of the intake would come while the answer is taken.
    on.feed(SimulatedFls::tableAnswer(SimulatedFls::Sensor()));
    QVERIFY(script->seen.isEmpty());
    // The answer is still noted as the last one, though nothing is shown.
    QCOMPARE(page->getLastAnswer(), 0xEF);
}

void TestSensorTable::answerOfTheWrongSizeIsNotRead_data()
{
    QTest::addColumn<int>("length");
    // Whole frame lengths, checksum included, near and far from the table answer's 84 bytes: a
    // bare 4-byte frame, 83 and 85 one byte off, and others.
    for (int length : {4, 5, 43, 83, 85, 120, 300})
        QTest::addRow("%d bytes", length) << length;
}

void TestSensorTable::answerOfTheWrongSizeIsNotRead()
{
    QFETCH(int, length);
    PageWithDialog on;
    FLSDevice *page = on.page;
    LiterToPercent &dialog = on.dialog;
    script = std::make_unique<ModalScript>();

    QByteArray body = bytes({0x3E, 1, 0xEF});
    // Head plus length-4 filler bytes makes length-1 bytes, and withCrc's one byte brings the
    // frame to exactly length.
    body.append(QByteArray(length - 4, '\x07'));
    // A box of the intake would come while the answer is taken.
    on.feed(frame::withCrc(body));
    QVERIFY(script->seen.isEmpty());
    QCOMPARE(tableOf(&dialog), defaultRows());
    // A rejected frame neither fills the dialog nor counts as the last answer, yet the page stays
    // connected.
    QVERIFY(page->getLastAnswer() != 0xEF);
    QVERIFY(page->isDeviceConnected());
}

void TestSensorTable::gluedAnswersAreBothTaken()
{
    PageWithDialog on;
    FLSDevice *page = on.page;
    LiterToPercent &dialog = on.dialog;
    QSignalSpy levels(page, &FLSDevice::copyLevelValueToMain);
    script = std::make_unique<ModalScript>();
    script->thenShowing("Таблица успешно прочитана", ModalScript::accept());

    SimulatedFls::Sensor sensor;
    sensor.model = SimulatedFls::kModelQF210;
    sensor.form = 24;
    sensor.level = 432;
    sensor.tableValues[5] = 4242;
    // Both frames arrive in one chunk. The second must be split off and taken too, giving one
    // level signal that carries 432.
    on.feed(SimulatedFls::tableAnswer(sensor) + SimulatedFls::allDataAnswer(sensor));
    QVERIFY(script->finished());
    QCOMPARE(dialog.getTable(5, 1), QString("4242"));
    QCOMPARE(levels.size(), 1);
    QCOMPARE(levels.first().at(0).toInt(), 432);
}

void TestSensorTable::randomAnswersNeverReachTheDialog()
{
    PageWithDialog on;
    FLSDevice *page = on.page;
    LiterToPercent &dialog = on.dialog;
    // With a write acknowledgement awaited from sensor 1, the random 0xF1 frames also run through
    // that path.
    page->expectTableWriteAnswer(1);
    script = std::make_unique<ModalScript>();

    // A fixed seed keeps the 4000 frames the same on every run.
    QRandomGenerator rng(84);
    for (int i = 0; i < 4000; ++i) {
        // Lengths run from 4 to 199 and skip the table answer's own length, so no frame has the
        // right size.
        int length = int(rng.bounded(4, 200));
        if (length == fls::kTableAnswerLength)
            ++length;
        QByteArray body(length - 1, '\0');
        for (char &c : body)
            c = char(rng.bounded(256));
        body[0] = 0x3E;
        // Two of every three frames address sensor 1 and the rest a random one. Commands alternate
        // between 0xEF and 0xF1, and every fifth frame ends in a zero byte instead of its
        // checksum.
        body[1] = char(i % 3 ? 1 : rng.bounded(256));
        body[2] = char(i % 2 ? 0xEF : 0xF1);
        on.feed(i % 5 ? frame::withCrc(body) : body + '\x00');
    }
    QVERIFY(script->seen.isEmpty());
    QCOMPARE(tableOf(&dialog), defaultRows());
}

void TestSensorTable::onlyTheAddressedSensorAcknowledgesTheWrite()
{
    // The search found sensors 1 and 2; only a valid 0xF1 answer from sensor 2 counts as the
    // acknowledgement.
    PageWithDialog on(bytes({1, 2}));
    FLSDevice *page = on.page;
    page->expectTableWriteAnswer(2);
    on.feed(frame::withCrc(bytes({0x3E, 1, 0xF1})));
    QVERIFY(!page->isTableWriteAcknowledged());
    on.feed(frame::withCrc(bytes({0x3E, 2, 0xFD})));
    QVERIFY(!page->isTableWriteAcknowledged());
    // Index 3 is the checksum byte after the 3-byte body; flipping its lowest bit spoils the
    // frame.
    QByteArray badCrc = frame::withCrc(bytes({0x3E, 2, 0xF1}));
    badCrc[3] = char(badCrc.at(3) ^ 0x01);
    on.feed(badCrc);
    QVERIFY(!page->isTableWriteAcknowledged());
    on.feed(frame::withCrc(bytes({0x3E, 2, 0xF1})));
    QVERIFY(page->isTableWriteAcknowledged());
    // A new write forgets the last one's acknowledgement.
    page->expectTableWriteAnswer(2);
    QVERIFY(!page->isTableWriteAcknowledged());
}

// ---- The dialog ---------------------------------------------------------------

void TestSensorTable::newDialogShowsTheDefaultRows()
{
    LiterToPercent dialog(nullptr, true);
    QCOMPARE(tableOf(&dialog), defaultRows());
    // Any place outside the 20 rows and 2 columns reads as the text "error".
    QCOMPARE(dialog.getTable(20, 0), QString("error"));
    QCOMPARE(dialog.getTable(0, 2), QString("error"));
    QCOMPARE(dialog.getTable(-1, 0), QString("error"));
}

void TestSensorTable::answerValuesBuildTwentyRows()
{
    LiterToPercent dialog(nullptr, true);
    QSignalSpy asked(&dialog, &LiterToPercent::signalReadTable);
    // readTable asks for the table once by signal and clears the rows. setTable(value, row,
    // column) then grows the model to hold each row as it is written.
    dialog.readTable();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(dialog.tableModel()->rowCount(), 0);
    for (int r = 0; r < 20; ++r)
        QVERIFY(dialog.setTable(r * 10, r, 0));
    QCOMPARE(dialog.tableModel()->rowCount(), 20);
    for (int r = 0; r < 20; ++r)
        dialog.setTable(65535 - r, r, 1);
    QCOMPARE(dialog.tableModel()->rowCount(), 20);
    QCOMPARE(dialog.getTable(0, 1), QString("65535"));
    QCOMPARE(dialog.getTable(19, 0), QString("190"));
    // Places outside the table are ignored.
    for (const QPoint &p : {QPoint(20, 0), QPoint(-1, 0), QPoint(0, 2), QPoint(1000000, 1)})
        QVERIFY(dialog.setTable(1, p.x(), p.y()));
    QCOMPARE(dialog.tableModel()->rowCount(), 20);
    QCOMPARE(dialog.tableModel()->columnCount(), 2);
}

void TestSensorTable::csvRoundTripKeepsTheColumns()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("table.csv");
    LiterToPercent dialog(nullptr, true);
    QVERIFY(dialog.saveToPath(path));
    const QByteArray saved = readFile(path);
    // The file puts column 1 before column 0 on each line, with CRLF endings. Row 1, {20, 30}, is
    // saved as "30, 20", and row 19 as "570, 380".
    QVERIFY(saved.startsWith("0, 0\r\n30, 20\r\n"));
    QVERIFY(saved.endsWith("570, 380\r\n"));
    QCOMPARE(saved.count("\r\n"), 20);

    // A changed cell is overwritten by the load, which swaps the columns back into place.
    dialog.tableModel()->setData(dialog.tableModel()->index(4, 1), "1");
    QVERIFY(dialog.loadFromPath(path));
    QCOMPARE(tableOf(&dialog), defaultRows());
}

void TestSensorTable::csvThroughTheFileDialogs()
{
    QTemporaryDir dir;
    LiterToPercent dialog(nullptr, true);
    // Row 2, column 1 becomes 777; saved, that row reads "777, 40" because column 0 of row 2 holds
    // 40.
    dialog.setTable(777, 2, 1);
    const auto button = [&dialog](const char *text) {
        for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
            if (b->text() == QString::fromUtf8(text))
                return b;
        }
        return static_cast<QPushButton *>(nullptr);
    };
    script = std::make_unique<ModalScript>();
    // The name is chosen without an extension; the saved file appears as mine.csv.
    script->then("save dialog", ModalScript::fileDialog(), ModalScript::chooseFile(dir.filePath("mine")));
    button("Выгрузить")->click();
    QVERIFY(script->finished());
    QVERIFY(readFile(dir.filePath("mine.csv")).startsWith("0, 0\r\n30, 20\r\n777, 40\r\n"));

    // Spoils the cell so the load has to bring 777 back.
    dialog.setTable(1, 2, 1);
    script->then("open dialog", ModalScript::fileDialog(), ModalScript::chooseFile(dir.filePath("mine.csv")));
    button("Загрузить")->click();
    QVERIFY(script->finished());
    QCOMPARE(dialog.getTable(2, 1), QString("777"));
    QCOMPARE(dialog.getTable(2, 0), QString("40"));

    // A name whose ".csv" form exists already is replaced only when the user says so.
    script->then("save dialog", ModalScript::fileDialog(), ModalScript::chooseFile(dir.filePath("mine")))
        .thenShowing("Заменить его?", ModalScript::reject());
    dialog.setTable(5, 0, 1);
    button("Выгрузить")->click();
    QVERIFY(script->finished());
    // Row 0 was set to 5 before this save, so a file still starting with "0, 0" shows it was not
    // replaced.
    QVERIFY(readFile(dir.filePath("mine.csv")).startsWith("0, 0\r\n"));
}

void TestSensorTable::malformedCsvLeavesTheTable_data()
{
    // Each row's file must fail to load with a box containing the row's text, while the default
    // rows stay.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("told");
    QTest::newRow("text") << QByteArray("литры, уровень\r\n") << "Строка 1 файла не прочитана";
    QTest::newRow("short line") << QByteArray("30, 20\r\n30\r\n") << "Строка 2 файла не прочитана";
    // A number too large to read fails its line just as text does.
    QTest::newRow("huge number") << QByteArray("30, 123456789012\r\n") << "Строка 1 файла не прочитана";
    QTest::newRow("binary") << QByteArray("\x00\x01\x02\xff", 4) << "Строка 1 файла не прочитана";
    QTest::newRow("empty") << QByteArray() << "Файл пуст";
    QByteArray many;
    for (int i = 0; i < 25; ++i)
        many += "1, 2\r\n";
    QTest::newRow("too many rows") << many << "больше 20 строк";
    // For this row the test points at a file it never writes.
    QTest::newRow("no such file") << QByteArray("-") << "Не удалось открыть файл";
}

void TestSensorTable::malformedCsvLeavesTheTable()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, told);
    QTemporaryDir dir;
    QString path = dir.filePath("bad.csv");
    if (content == "-")
        path = dir.filePath("missing.csv");
    else
        QVERIFY(textfile::writeWhole(path, content));
    LiterToPercent dialog(nullptr, true);
    script = std::make_unique<ModalScript>();
    script->thenShowing(told, ModalScript::accept());
    QVERIFY(!dialog.loadFromPath(path));
    QVERIFY(script->finished());
    QCOMPARE(tableOf(&dialog), defaultRows());
}

void TestSensorTable::failedSaveIsTold()
{
    QTemporaryDir dir;
    // A directory of that name stands where the file would go, so the save cannot write it.
    QVERIFY(QDir(dir.path()).mkdir("taken.csv"));
    LiterToPercent dialog(nullptr, true);
    script = std::make_unique<ModalScript>();
    script->thenShowing("Не удалось сохранить файл", ModalScript::accept());
    QVERIFY(!dialog.saveToPath(dir.filePath("taken.csv")));
    QVERIFY(script->finished());
}

// ---- Through the main window ----------------------------------------------------

void TestSensorTable::openWindowOnSensor()
{
    device = std::make_unique<SimulatedFls>();
    QVERIFY(device->isValid());
    // Set before the window is built, so its port list can include the simulated port.
    qputenv(portlist::kExtraPortsVariable, device->portPath().toLocal8Bit());
    window = std::make_unique<Reriruvozive>();
    Ui_Deruvivuriri *ui = window->form();
    ui->comboBox_SerialPort->setCurrentText(device->portPath());
    ui->pushButtonDeviceFLS->click();
    QVERIFY(window->port()->getSerialPort()->isOpen());
    // Connected once sensor 1's own answers have come in and the window shows net number 1.
    QTRY_VERIFY_WITH_TIMEOUT(window->fls()->hasOwnSensorAnswered() && window->getCurrentNetNum() == 1, kConnectMs);
}

void TestSensorTable::switchesShowConfigurationByteA_data()
{
    // Bit 0x40 turns on the litres switch and bit 0x20 the percent switch. The percent switch is
    // enabled only when the litres bit is set, so 0x20 shows percent on but greyed out.
    QTest::addColumn<int>("a");
    QTest::addColumn<bool>("litres");
    QTest::addColumn<bool>("percent");
    QTest::addColumn<bool>("percentEnabled");
    QTest::newRow("percent only") << 0x20 << false << true << false;
    QTest::newRow("both") << 0x60 << true << true << true;
    QTest::newRow("none") << 0x00 << false << false << false;
    QTest::newRow("litres only") << 0x40 << true << false << true;
}

void TestSensorTable::switchesShowConfigurationByteA()
{
    QFETCH(int, a);
    QFETCH(bool, litres);
    QFETCH(bool, percent);
    QFETCH(bool, percentEnabled);
    // No sensor or port here: the dialog is set up from byte A alone and must send no frame.
    window = std::make_unique<Reriruvozive>();
    window->fls()->setConfigByteA(quint8(a));
    QSignalSpy frames(window->fls(), &FLSDevice::writeData);
    bool checked = false;
    script = std::make_unique<ModalScript>();
    script->then("litres/percent dialog", ModalScript::className("LiterToPercent"),
                 onDialog([&](LiterToPercent *dialog) {
                     QCOMPARE(window->literToPercentDialog(), dialog);
                     QCOMPARE(window->fls()->getLiterToPercent(), dialog);
                     QCOMPARE(dialog->getSwitchLitres()->getState(), litres);
                     QCOMPARE(dialog->getSwitchPercent()->getState(), percent);
                     QCOMPARE(dialog->getSwitchPercent()->isEnabled(), percentEnabled);
                     checked = true;
                     dialog->accept();
                 }));
    window->form()->pushBtnCalcLtrPrc->click();
    QVERIFY(checked);
    QVERIFY(frames.isEmpty());
    // Once the dialog is accepted, the page no longer holds it.
    QCOMPARE(window->fls()->getLiterToPercent(), static_cast<LiterToPercent *>(nullptr));
}

void TestSensorTable::readEditWriteThroughTheMainWindow()
{
    openWindowOnSensor();
    // Copied before the session so the read can be compared with the table the sensor started
    // with.
    const SimulatedFls::Sensor before = device->sensor();
    QList<QStringList> read;
    script = std::make_unique<ModalScript>();
    // Write pressed at once after OK on the read's box: the read is over.
    script->then("dialog", ModalScript::className("LiterToPercent"), ModalScript::click(kRead))
        .thenShowing("Таблица успешно прочитана",
                     [&](QWidget *box) {
                         LiterToPercent *dialog = window->literToPercentDialog();
                         read = tableOf(dialog);
                         QStandardItemModel *model = dialog->tableModel();
                         // Column 1 maps to the sensor's values and column 0 to its levels, as the
                         // checks on rows 3 and 19 below show.
                         model->setData(model->index(3, 1), "77");
                         model->setData(model->index(19, 0), "65535");
                         ModalScript::accept()(box);
                         ModalScript::click(kWrite)(dialog);
                     })
        .thenShowing("Таблица успешно записана", ModalScript::accept())
        // The line hangs up while a file is being chosen: both dialogs close
        // with the sensor's session.
        .then("dialog", ModalScript::className("LiterToPercent"), ModalScript::click("Загрузить"))
        .then("file dialog", ModalScript::fileDialog(), [this](QWidget *) {
            device->hangUp();
            // Waits for the page to see the hang-up while the file dialog is still open.
            QVERIFY(QTest::qWaitFor([this] { return !window->fls()->isSessionRunning(); }, kConnectMs));
        });
    window->form()->pushBtnCalcLtrPrc->click();
    QVERIFY2(script->finished(), qPrintable(script->nextStep()));

    QCOMPARE(read, tableOf(before));
    QCOMPARE(device->sensor().tableValues[3], quint16(77));
    QCOMPARE(device->sensor().tableLevels[19], quint16(65535));
    QCOMPARE(device->sensor().tableLevels[3], before.tableLevels[3]);
    // Exactly one table write went to sensor 1, and no 0xF8, since no password was entered.
    QCOMPARE(device->countRequests(1, 0xF1), 1);
    QCOMPARE(device->countRequests(1, 0xF8), 0);
}

void TestSensorTable::writeIsReportedAsTheSensorAnswered()
{
    openWindowOnSensor();
    FLSDevice *page = window->fls();
    // Edits one cell and presses write in the same dialog step.
    const auto setCell = [](int row, int column, const QString &text) {
        return onDialog([=](LiterToPercent *dialog) {
            dialog->tableModel()->setData(dialog->tableModel()->index(row, column), text);
            ModalScript::click(kWrite)(dialog);
        });
    };
    // Switches on the simulated sensor: refuse writes, or leave table writes unanswered.
    const auto refuse = [this](bool on) { device->refuseWrites = on; };
    const auto silence = [this](bool on) { device->silentTableWrites = on; };
    const QString notConfirmed = "Датчик не подтвердил запись таблицы";
    int f1Sent = 0;
    int tablesSent = 0;
    bool toldAfterTheWrite = false;
    script = std::make_unique<ModalScript>();
    script
        // A cell the sensor cannot keep, and a table short of a row: refused
        // before anything is sent.
        ->then("dialog", ModalScript::className("LiterToPercent"), setCell(0, 1, "2.5"))
        .thenShowing("только целые числа от 0 до 65535", ModalScript::accept())
        .then("dialog", ModalScript::className("LiterToPercent"), setCell(0, 1, "65536"))
        .thenShowing("только целые числа от 0 до 65535", ModalScript::accept())
        .then("dialog", ModalScript::className("LiterToPercent"), onDialog([&](LiterToPercent *dialog) {
                  // Taken after both bad cells were refused; zero shows they sent nothing.
                  f1Sent = device->countRequests(1, 0xF1);
                  dialog->tableModel()->removeRow(7);
                  ModalScript::click(kWrite)(dialog);
                  // Puts back a full table with row 7 set to 7 and row 0, column 1 set to 1. The
                  // final checks read both from the sensor.
                  dialog->tableModel()->insertRow(7, {new QStandardItem("7"), new QStandardItem("7")});
                  dialog->tableModel()->setData(dialog->tableModel()->index(0, 1), "1");
                  refuse(true);
              }))
        .thenShowing("не может быть менее 20 строк", ModalScript::accept())
        // Refused, then unanswered: the user is told it failed.
        .then("dialog", ModalScript::className("LiterToPercent"), ModalScript::click(kWrite))
        .thenShowing(notConfirmed, ModalScript::accept())
        .then("dialog", ModalScript::className("LiterToPercent"), onDialog([&](LiterToPercent *dialog) {
                  refuse(false);
                  silence(true);
                  ModalScript::click(kWrite)(dialog);
              }))
        .thenShowing(notConfirmed, ModalScript::accept())
        // A sensor slow to put the table into its flash has written it all
        // the same; a second press meanwhile is told and sends nothing.
        .then("dialog", ModalScript::className("LiterToPercent"), onDialog([&](LiterToPercent *dialog) {
                  silence(false);
                  device->tableWriteAnswerMs = 1000;
                  // The queued press runs only when the event loop turns, which happens while the
                  // direct press below waits for the slow answer.
                  QMetaObject::invokeMethod(
                      dialog, [dialog] { ModalScript::click(kWrite)(dialog); }, Qt::QueuedConnection);
                  ModalScript::click(kWrite)(dialog);
              }))
        .thenShowing("Дождитесь окончания текущей операции", ModalScript::accept())
        .thenShowing("Таблица успешно записана", ModalScript::accept())
        // With a password entered, the password goes first.
        .then("dialog", ModalScript::className("LiterToPercent"), onDialog([&](LiterToPercent *dialog) {
                  tablesSent = device->countRequests(1, 0xF1);
                  device->tableWriteAnswerMs = 0;
                  page->setPasswordEntered(true);
                  // Cleared so the order check below sees only the requests of the password
                  // writes.
                  device->clearRequests();
                  ModalScript::click(kWrite)(dialog);
              }))
        .thenShowing("Таблица успешно записана", ModalScript::accept())
        // A password the sensor no longer takes: the write goes on, and both
        // refusals are told once it is over.
        .then("dialog", ModalScript::className("LiterToPercent"), onDialog([&](LiterToPercent *dialog) {
                  // The sensor's password changes under the page, so the entered one is refused.
                  device->sensor().password = 99;
                  ModalScript::click(kWrite)(dialog);
              }))
        .thenShowing("Введён неверный пароль",
                     [&](QWidget *box) {
                         // True only if the box came after the procedure had ended.
                         toldAfterTheWrite = !page->isProcedureRunning();
                         ModalScript::accept()(box);
                     })
        .thenShowing(notConfirmed, ModalScript::accept())
        .then("dialog", ModalScript::className("LiterToPercent"), ModalScript::accept());
    page->pausePolling(); // fewer polls between the writes
    // With polling paused only the writes' own answers keep the page
    // connected, and two writes in a row go unacknowledged. On a loaded
    // machine those could outlast the watchdog: the page would go back to
    // searching and take the slow sensor's acknowledgement for a search
    // answer. Each write is judged by its acknowledgement alone, so the
    // watchdog is given the whole script.
    BaseDevice::Intervals periods = page->intervals();
    periods.watchdog = kDialogMs;
    page->setIntervals(periods);
    // Restarted after the new period is set, before the dialog opens.
    page->resetTimerDeviceConnected();
    window->form()->pushBtnCalcLtrPrc->click();
    QTRY_VERIFY2_WITH_TIMEOUT(script->finished(), qPrintable(script->nextStep()), kDialogMs);

    QCOMPARE(f1Sent, 0);
    QCOMPARE(tablesSent, 3); // refused, unanswered, slow (pressed twice)
    QList<quint8> commands;
    // Keeps only the 0xF8 and 0xF1 requests, in order; each password request must come before its
    // table write.
    for (const SimulatedDevice::Request &r : device->requests()) {
        const quint8 command = quint8(r.bytes.at(2));
        if (command == 0xF8 || command == 0xF1)
            commands.append(command);
    }
    QCOMPARE(commands, (QList<quint8>{0xF8, 0xF1, 0xF8, 0xF1}));
    QVERIFY(toldAfterTheWrite);
    // The last confirmed write carried the restored row 7 and the changed cell of row 0.
    QCOMPARE(device->sensor().tableLevels[7], quint16(7));
    QCOMPARE(device->sensor().tableValues[0], quint16(1));
}

QTEST_MAIN(TestSensorTable)
#include "tst_sensortable.moc"
