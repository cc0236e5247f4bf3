/*
 * Checks the application's translations from several sides: the form's own texts, the compiled .qm
 * files in the resource bundle, the .ts sources in the tree, and Qt's built-in dialog texts.
 * initTestCase first installs a recording translator while the form is built and keeps the set of
 * texts it was asked for. The later tests check that set against each compiled translation file,
 * and check the compiled files against the .ts files they come from. Translators installed during
 * a test go into a shared list, and cleanup removes and deletes them after every test so no
 * language leaks into the next one.
 */
#include "app/qttexts.h"
#include "deruvivuriri_form.h"
#include "resources/bundle.h"
#include "ui/dynamicqdialog.h"

#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

#include <utility>

// The core library is static: its resource objects are linked in only when
// something names them.
static void initBundle()
{
    initResourceBundle();
}

namespace {

// Translation context the form's texts are looked up in, used both when recording them and when
// querying the loaded files.
const char *const kFormContext = "Reriruvozive";

// Answers no text, only remembers what was asked, so that every form text
// that goes through the translator is known, whatever the form holds today.
class RecordingTranslator : public QTranslator
{
public:
    // Reports that it holds data, so it is not treated as an empty translator while it stays
    // installed.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *disambiguation, int) const override
    {
        // Only texts without a disambiguation are recorded; the later lookups pass none, so they
        // query the same keys.
        if (QByteArray(context) == kFormContext && !disambiguation)
            asked.insert(QString::fromUtf8(source));
        // A null result means "no translation", so the form falls back to its source texts while
        // recording.
        return QString();
    }
    // Mutable because translate() is const but has to add each text to the set.
    mutable QSet<QString> asked;
};

// One finished or unfinished singular entry of a .ts file; an empty type means the translation is
// finished.
struct Message
{
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type;
};

// The translation source file of `name` in the tree the test was built from
// (not found by the test's own file name, which a compiler cache may give
// relative to the build).
QString translationSource(const QString &name)
{
    // SOURCE_ROOT comes from the build as a string literal, so "Language_Eng" gives SOURCE_ROOT
    // "/resources/translations/Language_Eng.ts".
    return QStringLiteral(SOURCE_ROOT "/resources/translations/") + name + QStringLiteral(".ts");
}

// Reads the messages of a translation source file as lupdate writes it.
QList<Message> readTs(const QString &path, QString *error)
{
    QList<Message> out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = "cannot open " + path;
        return out;
    }
    QXmlStreamReader xml(&file);
    QString context;
    Message m;
    bool numerus = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("context")) {
                // Each new context starts unnamed until its name element is read.
                context.clear();
            } else if (name == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                // Each message starts fresh and takes the current context name, so no field
                // carries over from the previous message.
                m = Message{context, {}, {}, {}, {}};
                // Plural messages are skipped as a whole: their translation holds numerusform
                // children, which readElementText would reject, and they are never appended.
                numerus = xml.attributes().value("numerus") == QLatin1String("yes");
            } else if (name == QLatin1String("source")) {
                m.source = xml.readElementText();
            } else if (name == QLatin1String("comment")) {
                m.comment = xml.readElementText();
            } else if (name == QLatin1String("translation")) {
                m.type = xml.attributes().value("type").toString();
                if (!numerus)
                    m.translation = xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message") && !numerus) {
            // Appended only at the message's end tag, after source, comment and translation have
            // all been read.
            out.append(m);
        }
    }
    // On a parse error, the messages read before it are still returned and the caller sees the
    // error text.
    if (xml.hasError())
        *error = path + ": " + xml.errorString();
    return out;
}

// Gives a widget's visible caption, or a tab title when tab names the page widget; a missing
// object yields a marker text that no expected value matches.
QString textOf(QWidget *window, const QString &object, const QString &tab)
{
    if (!tab.isEmpty()) {
        auto *tabs = window->findChild<QTabWidget *>(object);
        auto *page = window->findChild<QWidget *>(tab);
        if (!tabs || !page)
            return "<no such tab>";
        // If the page is not in that tab widget, indexOf gives -1 and tabText returns an empty
        // string.
        return tabs->tabText(tabs->indexOf(page));
    }
    QObject *o = window->findChild<QObject *>(object);
    if (!o)
        return "<no such object>";
    if (auto *box = qobject_cast<QGroupBox *>(o))
        return box->title();
    // Works for any widget that has a "text" property, such as labels, buttons and check boxes.
    return o->property("text").toString();
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void formShowsTheChosenLanguage_data();
    void formShowsTheChosenLanguage();
    void everyFormTextIsTranslated_data();
    void everyFormTextIsTranslated();
    void russianFileTranslatesNoFormText();
    void compiledFilesMatchTheirSources_data();
    void compiledFilesMatchTheirSources();
    void sourcesLeaveNothingUnfinished();
    void everyTextOfTheSourcesIsInTheTranslationFiles();
    void messageBoxButtonsSpeakTheChosenLanguage_data();
    void messageBoxButtonsSpeakTheChosenLanguage();

private:
    // Every text the form hands to the translator, in the form's context.
    QSet<QString> formTexts;
    // Translators created by install() or by a test; cleanup owns and deletes them after each
    // test.
    QList<QTranslator *> installed;

    QTranslator *install(const QString &file);
};

void TestTranslations::initTestCase()
{
    initBundle();
    RecordingTranslator recorder;
    // The recorder lives on the stack, so it has to be removed again before this function returns.
    QCoreApplication::installTranslator(&recorder);
    {
        // setupUi asks the installed translator for every translatable text; the block ends the
        // window's life before the recorder is removed.
        QWidget window;
        Ui_Deruvivuriri ui;
        ui.setupUi(&window);
    }
    QCoreApplication::removeTranslator(&recorder);
    formTexts = recorder.asked;
    // The form carries 189 distinct translated texts; a much smaller set
    // would mean the recorder missed the form's pass.
    QVERIFY2(formTexts.size() >= 150, qPrintable(QString::number(formTexts.size())));
    QVERIFY(formTexts.contains(QString::fromUtf8("Справка")));
    // A text that is set directly never reaches the translator, so it must not appear in the set.
    QVERIFY(!formTexts.contains(QString("FW:"))); // set once, untranslated
}

void TestTranslations::cleanup()
{
    // This also covers translators whose load failed and that were never installed; removing one
    // of those just returns false.
    for (QTranslator *t : std::as_const(installed)) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
    installed.clear();
}

QTranslator *TestTranslations::install(const QString &file)
{
    auto *t = new QTranslator;
    // Recorded before load so that cleanup frees it even when load fails and nullptr is returned.
    installed.append(t);
    if (!t->load(":/translations/" + file))
        return nullptr;
    // A translator installed later is asked before earlier ones.
    QCoreApplication::installTranslator(t);
    return t;
}

void TestTranslations::formShowsTheChosenLanguage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("tab"); // page widget when the text is a tab title
    QTest::addColumn<QString>("russian");
    QTest::addColumn<QString>("translated");

    struct Row
    {
        const char *object;
        const char *tab;
        const char *russian;
        const char *english;
        const char *spanish;
    };
    // Line breaks, leading spaces and mixed scripts are part of the texts:
    // "Мусоровоз" and "Калибровать..." turn into Spanish words holding a
    // Cyrillic С (U+0421, U+0441); "Передавать cерийный номер" starts its
    // second word with a Latin c.
    const Row rows[] = {
        {"label_NameButtQF410", "", "ДУТ", "FLS", "SNC"},
        {"ButtonTarirovka", "", " Тарировка", " Calibration", " Calibración"},
        {"label_4DUT", "", "Изменить сет. адрес", "Change network address", "Cambiar dirección\nde red"},
        {"pushButtonAutoCalibrateBLE", "", "Калибровка\nдатчика", "Sensor\ncalibration", "Calibrar\nSensor"},
        {"tabWidgetAdw", "Device1", "Tab 1", "Закладка 1", "Tab 1"},
        {"label_13", "", "Мусоровоз", "Garbage truck", "\u0421amión de basura"},
        {"checkBox_n7_ReqDut", "", "Опрашивать датчик", "Poll the sensor", "Solicitar sensor"},
        {"label_24", "", "--", "- -", "--"},
        {"pushButtonOnlineEngineOff", "", "Двигатель\nЗАГЛУШЕН", "Engin OFF", "Motor DESACTIVADO"},
        {"label_mnReaderMode", "", "Режим считывателя", "Reader's mode", "Modo \"Lectora\""},
        {"tabWidgetMirvelNet", "reader", "Считыватель", "Reader", "Lectora"},
        {"pushButtonSetPercent", "", "  Установить  ", "  Apply  ", "  Establecer  "},
        {"pushBtnCalibHorizState", "", "Калибровать \n горизонтальное\nположение", "Calibrate horizontal position",
         "Calibrar\nposi\u0441ión\nhorizontal"},
        {"labelSetOutSer", "", "Передавать cерийный номер", "Transmit serial number", "Transmitir el número de serie"},
        {"label_56", "", "Язык", "Language", "Idioma"},
        {"pushBtnInUpdBLE", "", "Вход в режим \nпрошивки для BLE", "Entering the firmware\nupdate mode for BLE",
         "Actualizar el FW\ndel sensor BLE"},
        {"label_14", "", "TextLabel", "Текстовый", "TextLabel"},
    };
    // Each row becomes two data rows, such as "en label_56" and "esp label_56", sharing object,
    // tab and Russian source.
    for (const Row &r : rows) {
        QTest::addRow("en %s", r.object) << "Language_Eng.qm" << r.object << r.tab << QString::fromUtf8(r.russian)
                                         << QString::fromUtf8(r.english);
        QTest::addRow("esp %s", r.object)
            << "Language_Esp.qm" << r.object << r.tab << QString::fromUtf8(r.russian) << QString::fromUtf8(r.spanish);
    }
}

void TestTranslations::formShowsTheChosenLanguage()
{
    QFETCH(QString, file);
    QFETCH(QString, object);
    QFETCH(QString, tab);
    QFETCH(QString, russian);
    QFETCH(QString, translated);

    QTranslator *translator = install(file);
    QVERIFY2(translator, qPrintable(file));

    QWidget window;
    Ui_Deruvivuriri ui;
    ui.setupUi(&window);
    // setupUi translates through the translator installed above.
    QCOMPARE(textOf(&window, object, tab), translated);

    // Back to the source language, as a language change does it.
    QCoreApplication::removeTranslator(translator);
    // With no translator left, retranslateUi sets the Russian source texts again.
    ui.retranslateUi(&window);
    QCOMPARE(textOf(&window, object, tab), russian);

    // Reinstalling and retranslating must restore the translation, so the form's retranslation
    // covers this text in both directions.
    QCoreApplication::installTranslator(translator);
    ui.retranslateUi(&window);
    QCOMPARE(textOf(&window, object, tab), translated);
}

void TestTranslations::everyFormTextIsTranslated_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("en") << "Language_Eng.qm";
    QTest::newRow("esp") << "Language_Esp.qm";
}

void TestTranslations::everyFormTextIsTranslated()
{
    QFETCH(QString, file);
    QTranslator translator;
    // Queried directly, without installing, so only this file answers.
    QVERIFY(translator.load(":/translations/" + file));
    QStringList missing;
    for (const QString &text : std::as_const(formTexts)) {
        // An empty answer means the file has no finished translation for this form text.
        if (translator.translate(kFormContext, text.toUtf8().constData()).isEmpty())
            missing.append(text);
    }
    // All missing texts are collected before failing, joined with " | ", so one run lists every
    // gap.
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(" | ")));
}

void TestTranslations::russianFileTranslatesNoFormText()
{
    // The Russian file must exist in the bundle even though the form's source language is Russian.
    QVERIFY(QFile::exists(":/translations/Language_Ru.qm"));
    QTranslator *translator = install("Language_Ru.qm");
    QVERIFY(translator);
    for (const QString &text : std::as_const(formTexts))
        QVERIFY2(translator->translate(kFormContext, text.toUtf8().constData()).isEmpty(), qPrintable(text));

    QWidget window;
    Ui_Deruvivuriri ui;
    ui.setupUi(&window);
    // Without any translation, the form shows its source texts unchanged.
    QCOMPARE(ui.label_NameButtQF410->text(), QString::fromUtf8("ДУТ"));
    QCOMPARE(ui.ButtonTarirovka->text(), QString::fromUtf8(" Тарировка"));
    QCOMPARE(ui.tabWidgetAdw->tabText(ui.tabWidgetAdw->indexOf(ui.Device1)), QString("Tab 1"));
}

void TestTranslations::compiledFilesMatchTheirSources_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("ru") << "Language_Ru";
    QTest::newRow("en") << "Language_Eng";
    QTest::newRow("esp") << "Language_Esp";
}

// The bundle is built from the .ts files in the tree: every finished
// translation there must come out of the compiled file unchanged, and
// nothing else may be translated.
void TestTranslations::compiledFilesMatchTheirSources()
{
    QFETCH(QString, name);
    const QString ts = translationSource(name);
    QVERIFY2(QFile::exists(ts), qPrintable(name));
    QString error;
    const QList<Message> messages = readTs(ts, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // The .ts file holds at least the form's texts, plus those of the code.
    QVERIFY(messages.size() >= formTexts.size());

    QTranslator translator;
    QVERIFY(translator.load(":/translations/" + name + ".qm"));
    int translated = 0;
    for (const Message &m : messages) {
        const QByteArray comment = m.comment.toUtf8();
        // A .ts comment serves as the disambiguation, so an empty comment is passed as null to
        // match the key the compiled file stores.
        const QString got = translator.translate(m.context.toUtf8().constData(), m.source.toUtf8().constData(),
                                                 m.comment.isEmpty() ? nullptr : comment.constData());
        // Only finished, non-empty translations are compiled; an "unfinished" or "vanished" entry
        // with text must still give an empty answer.
        const bool compiled = m.type.isEmpty() && !m.translation.isEmpty();
        QVERIFY2(got == (compiled ? m.translation : QString()),
                 qPrintable(m.context + " / " + m.source + " -> " + got));
        // The bool adds 0 or 1.
        translated += compiled;
    }
    // The Russian file carries no finished translation, while each other file translates at least
    // as many texts as the form has.
    if (name == "Language_Ru")
        QCOMPARE(translated, 0);
    else
        QVERIFY(translated >= formTexts.size());
}

void TestTranslations::sourcesLeaveNothingUnfinished()
{
    // The Russian file is left out because its entries are not expected to be translated.
    for (const QString name : {"Language_Eng", "Language_Esp"}) {
        const QString ts = translationSource(name);
        QVERIFY2(QFile::exists(ts), qPrintable(name));
        QString error;
        const QList<Message> messages = readTs(ts, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A text shown through a variable never reaches lupdate, and its entry
        // turns "vanished" here: such leftovers fail as unfinished ones do.
        for (const Message &m : messages) {
            // Passes only when the entry has no type attribute and has a non-empty translation;
            // the message shows the type that failed.
            QVERIFY2(m.type.isEmpty() && !m.translation.isEmpty(),
                     qPrintable(name + ": " + m.context + " / " + m.source + " (" + m.type + ")"));
        }
    }
}

// A text added to the code without refreshing the translation files would
// show untranslated in every language; lupdate run over today's sources must
// find nothing the English file lacks and nothing it has that left the code.
void TestTranslations::everyTextOfTheSourcesIsInTheTranslationFiles()
{
    // Falls back to a fixed path when lupdate is not on PATH.
    QString lupdate = QStandardPaths::findExecutable("lupdate");
    if (lupdate.isEmpty())
        lupdate = "/usr/lib/qt5/bin/lupdate";
    QVERIFY2(QFile::exists(lupdate), "lupdate not found (Debian package qttools5-dev-tools)");

    const QString root = QStringLiteral(SOURCE_ROOT);
    // The form file plus every .cpp and .h below the listed directories, searched recursively.
    QStringList sources{root + "/ui/deruvivuriri.ui"};
    for (const char *dir : {"app", "ui", "link", "files", "calibration", "devices", "remote"}) {
        QDirIterator it(root + "/" + dir, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            sources << it.next();
    }
    QTemporaryDir work;
    QVERIFY(work.isValid());
    const QString committed = root + "/resources/translations/Language_Eng.ts";
    const QString refreshed = work.filePath("Language_Eng.ts");
    // lupdate updates a copy in a fresh temporary directory, so the committed file is never
    // touched; the copy cannot fail because the target already exists.
    QVERIFY(QFile::copy(committed, refreshed));

    QProcess run;
    run.setWorkingDirectory(root);
    // No locations, no UI line numbers and no obsolete entries, so the refreshed copy differs from
    // the committed one only in the messages found in the sources.
    run.start(lupdate, QStringList{"-silent", "-I", root, "-locations", "none", "-no-ui-lines", "-source-language",
                                   "ru_RU", "-target-language", "en", "-no-obsolete"}
                           << sources << QStringList{"-ts", refreshed});
    // Allows lupdate up to two minutes.
    QVERIFY(run.waitForFinished(120000));
    QCOMPARE(run.exitCode(), 0);

    QString error;
    // A key is "context / source", plus " / comment" when there is one, so the same source text in
    // two contexts counts twice.
    const auto keys = [&error](const QString &path) {
        QSet<QString> out;
        for (const Message &m : readTs(path, &error))
            out.insert(m.context + " / " + m.source + (m.comment.isEmpty() ? QString() : " / " + m.comment));
        return out;
    };
    const QSet<QString> inFile = keys(committed);
    // Both reads share one error variable, checked once after both.
    const QSet<QString> inSources = keys(refreshed);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList gaps;
    // Set differences in both directions: texts new in the code, and entries the code no longer
    // has.
    for (const QString &key : inSources - inFile)
        gaps << "not in the files: " + key;
    for (const QString &key : inFile - inSources)
        gaps << "no longer in the sources: " + key;
    QVERIFY2(gaps.isEmpty(), qPrintable(gaps.join("\n") + "\nrun scripts/update-translations.sh"));
}

void TestTranslations::messageBoxButtonsSpeakTheChosenLanguage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("captions"); // Cancel, OK
    QTest::addColumn<QString>("language");     // the "language" setting
    // Qt's own: a message box's Yes, and the file dialog's box for a name
    // that is no file.
    QTest::addColumn<QStringList>("qtTexts");
    // The captions are expected in the order the dialog's buttons are found.
    QTest::newRow("ru") << "Language_Ru.qm" << QStringList{QString::fromUtf8("Отмена"), "OK"} << "ru"
                        << QStringList{QString::fromUtf8("&Да"), QString::fromUtf8("x\nФайл не найден.")};
    QTest::newRow("en") << "Language_Eng.qm" << QStringList{"Cancel", "OK"} << "en"
                        << QStringList{"&Yes", "x\nFile not found."};
    QTest::newRow("esp") << "Language_Esp.qm" << QStringList{"Cancelar", "Aceptar"} << "esp"
                         << QStringList{QString::fromUtf8("&Sí"), QString::fromUtf8("x\nFichero no encontrado.")};
}

void TestTranslations::messageBoxButtonsSpeakTheChosenLanguage()
{
    QFETCH(QString, file);
    QFETCH(QStringList, captions);
    QFETCH(QString, language);
    QFETCH(QStringList, qtTexts);
    // Qt's own texts for the chosen language, loaded by qttexts::load and owned by the installed
    // list.
    auto *qtOwn = new QTranslator;
    installed.append(qtOwn);
    QVERIFY(qttexts::load(*qtOwn, language));
    QCoreApplication::installTranslator(qtOwn);
    // Installed after Qt's translator, so the application's file is asked first.
    QVERIFY(install(file));
    DynamicQDialog dialog(nullptr, QString(), QStringLiteral("text"), true);
    QStringList shown;
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        shown << button->text();
    QCOMPARE(shown, captions);

    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes);
    // Qt's own source text, so the installed Qt translator supplies the translation.
    const QString notFound = QFileDialog::tr("%1\nFile not found.\nPlease verify the correct file name was given.");
    // arg("x") fills the name and section('\n', 0, 1) keeps the first two lines: in English
    // "x\nFile not found.", without the third line.
    QCOMPARE((QStringList{box.button(QMessageBox::Yes)->text(), notFound.arg("x").section('\n', 0, 1)}), qtTexts);
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
