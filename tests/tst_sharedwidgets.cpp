/*
 * Drives the wired and wireless password dialogs (Security, SecurityBLE) and the level card
 * (WidgetTar) through their public interface and checks what a user would see and reach.
 * PasswordPage acts as the dialogs' receiver: it records which slot a button reached and samples
 * the dialog at that moment, and it can re-click a button or delete the dialog mid-slot. The
 * helpers find widgets by text or visibility, and they read grid positions back as Cell values,
 * which QTest prints through its toString specialisation. initTestCase sets the application names
 * under which QSettings keeps the theme, and cleanup drops the theme after every test. Modal
 * exec() calls are driven by zero-delay single-shot timers that fire inside the dialog's own event
 * loop.
 */
#include "resources/bundle.h"
#include "ui/dynamicqdialog.h"
#include "ui/security.h"
#include "ui/securityble.h"
#include "ui/widgettar.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTranslator>
#include <QtTest>

#include <memory>

namespace {

// Stands in for a device page: counts which slot a dialog button reached and
// what the dialog showed at that moment.
class PasswordPage : public QObject
{
    Q_OBJECT
public:
    // The dialog that record() samples, set by each test after construction. While it is null,
    // only the slot name is recorded. record() nulls it again after deleting the dialog.
    QDialog *dialog = nullptr;
    // Slot names in call order. An empty list means no button reached the page, and two equal
    // entries mean a button worked twice.
    QStringList calls;
    // Field text at the moment of the call. It comes from the set field for the two set slots and
    // from the input field for the others, so the delete slots also read the input field.
    QString seenText;
    // True only if the dialog was still shown while the slot ran, which tells apart a dialog that
    // closes after calling the receiver from one that closes before.
    bool dialogVisibleDuringCall = false;
    QPushButton *clickAgain = nullptr; // a second click while the slot still runs
    bool againGreyed = false;          // which then showed that one runs
    // When true, record() deletes the dialog as its last step, so a test can check that a dialog
    // survives being destroyed from inside its own button handler.
    bool deleteDialogInSlot = false;

public slots:
    // The tests expect exactly these six slot names in calls. A renamed slot no longer matches the
    // names in the data rows.
    void inputPass() { record("inputPass"); }
    void setPass() { record("setPass"); }
    void delPass() { record("delPass"); }
    void inputPassBLE() { record("inputPassBLE"); }
    void setPassBLE() { record("setPassBLE"); }
    void delPassBLE() { record("delPassBLE"); }

private:
    // The order of the steps matters: visibility and text are read first, then the re-click, then
    // the deletion, so every earlier step still sees a live dialog.
    void record(const QString &name)
    {
        calls << name;
        // Sampled before the re-click and the deletion below, since either could hide or destroy
        // the dialog.
        dialogVisibleDuringCall = dialog && dialog->isVisible();
        // qobject_cast gives null both for a null dialog and for the other dialog class, so at
        // most one of the two text reads runs.
        if (auto *s = qobject_cast<Security *>(dialog))
            seenText = name == "setPass" ? s->getLineEditSetPass() : s->getLineEditInputPass();
        if (auto *s = qobject_cast<SecurityBLE *>(dialog))
            seenText = name == "setPassBLE" ? s->getLineEditSetPassBLE() : s->getLineEditInputPassBLE();
        // clickAgain is cleared before the click, so a nested record() reached through that click
        // does not click again without end. againGreyed keeps whether the button was disabled at
        // that moment.
        if (QPushButton *again = clickAgain) {
            clickAgain = nullptr;
            againGreyed = !again->isEnabled();
            // QAbstractButton::click does nothing on a disabled button, so when the dialog greys
            // the button during the slot, this second click never reaches the page.
            again->click();
        }
        // The deletion comes last, and nulling the pointer keeps any later read from touching
        // freed memory.
        if (deleteDialogInSlot) {
            delete dialog;
            dialog = nullptr;
        }
    }
};

// Answers every lookup with its context, so a test sees in which context a
// text was translated.
class ContextTranslator : public QTranslator
{
public:
    // Reports that it holds translations even though it loads no catalogue; every lookup is
    // answered by translate() below.
    bool isEmpty() const override { return false; }
    // Returns the context, a bar and the source, for example "Security|Закрыть". The
    // disambiguation and the plural count are ignored.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        return QString::fromLatin1(context) + "|" + QString::fromUtf8(sourceText);
    }
};

// Searches all descendants and returns the first push button whose text matches exactly, or null.
// The callers dereference the result directly, so every text they ask for must exist.
QPushButton *buttonWithText(QWidget *dialog, const QString &text)
{
    for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

// Exact match on the whole text, so the multi-line prompts must match including their line break.
QLabel *labelWithText(QWidget *dialog, const QString &text)
{
    for (QLabel *l : dialog->findChildren<QLabel *>()) {
        if (l->text() == text)
            return l;
    }
    return nullptr;
}

// isVisibleTo(dialog) gives the answer before the dialog is shown. A button without text is listed
// by its objectName, as the wireless close button is. Sorting makes comparisons independent of
// child order.
QStringList visibleButtonTexts(QWidget *dialog)
{
    QStringList texts;
    for (QPushButton *b : dialog->findChildren<QPushButton *>()) {
        if (b->isVisibleTo(dialog))
            texts << (b->text().isEmpty() ? b->objectName() : b->text());
    }
    texts.sort();
    return texts;
}

// Returned in findChildren order. Callers that take first() rely on exactly one field being
// visible, or treat both fields alike.
QList<QLineEdit *> visibleFields(QWidget *dialog)
{
    QList<QLineEdit *> fields;
    for (QLineEdit *e : dialog->findChildren<QLineEdit *>()) {
        if (e->isVisibleTo(dialog))
            fields << e;
    }
    return fields;
}

// The -1 defaults mark a widget that was not found in the grid, so a missing widget never equals
// an expected Cell.
struct Cell
{
    int row = -1, column = -1, rowSpan = -1, columnSpan = -1;
    Qt::Alignment alignment;
    bool operator==(const Cell &o) const
    {
        return row == o.row && column == o.column && rowSpan == o.rowSpan && columnSpan == o.columnSpan &&
               alignment == o.alignment;
    }
};

// Only the dialog's top-level layout is consulted, and only if it is a QGridLayout. Widgets inside
// nested layouts come back as the default Cell. The alignment is taken from the layout item, not
// from the widget.
Cell cellOf(QWidget *dialog, QWidget *w)
{
    auto *grid = qobject_cast<QGridLayout *>(dialog->layout());
    Cell c;
    if (!grid || !w)
        return c;
    // indexOf gives -1 when w is not a direct item of this grid.
    const int index = grid->indexOf(w);
    if (index < 0)
        return c;
    grid->getItemPosition(index, &c.row, &c.column, &c.rowSpan, &c.columnSpan);
    c.alignment = grid->itemAt(index)->alignment();
    return c;
}

// How often a widget stands in the dialog's grid.
int timesInGrid(QWidget *dialog, QWidget *w)
{
    // Counts every item whose widget is w, so a widget added twice to shared cells gives 2. If the
    // layout is not a grid, the result is 0.
    auto *grid = qobject_cast<QGridLayout *>(dialog->layout());
    int n = 0;
    for (int i = 0; grid && i < grid->count(); ++i) {
        if (grid->itemAt(i)->widget() == w)
            ++n;
    }
    return n;
}

QColor pixel(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// The expected prompts must equal the labels' whole text, including the embedded newline.
// kUnprotected is expected in both the wired and the wireless dialog.
const QString kProtected = "Изменение настроек устройства защищено паролем.\nВведите пароль";
const QString kProtectedBle = "Изменение настроек датчика защищено паролем.\nВведите пароль";
const QString kUnprotected =
    "Изменение настроек датчика не защищено паролем\nВы можете установить пароль или пропустить этот шаг";
const QString kWaiting = "Ожидаем ответ беспроводного датчика:\nзащищён ли он паролем";
const QString kNotKnown = "Неизвестно, защищён ли датчик паролем\nВведите пароль или установите новый";

using State = SensorProtection::State;

// The wireless dialog's state as its page would hold it.
const SensorProtection *reported(State state)
{
    // One static SensorProtection per state, indexed by int(state), so the returned pointer
    // outlives every dialog built from it. Each State passed must convert to 0 through 3 to stay
    // inside the array.
    static SensorProtection states[4];
    // set() runs on every call, so the object for a state is put back into that state even if
    // something changed it in between.
    states[int(state)].set(state);
    return &states[int(state)];
}

} // namespace

QT_BEGIN_NAMESPACE
namespace QTest {
// Lets QCOMPARE print both Cells on a mismatch, for example "row 4 col 2 span 1x1 align 0x0".
// qstrdup is used because QTest frees the returned string with delete[].
template <> char *toString(const Cell &c)
{
    return qstrdup(QString("row %1 col %2 span %3x%4 align 0x%5")
                       .arg(c.row)
                       .arg(c.column)
                       .arg(c.rowSpan)
                       .arg(c.columnSpan)
                       .arg(int(c.alignment), 0, 16)
                       .toLatin1()
                       .constData());
}
} // namespace QTest
QT_END_NAMESPACE

// The password dialogs, the level info card and the clearable line edit.
class TestSharedWidgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void protectedSecurityShowsEnterAndDelete();
    void unprotectedSecurityShowsSetOnly();
    void securityWithBothOrNoGroups();
    void securityButtonsReachTheReceiverThenClose_data();
    void securityButtonsReachTheReceiverThenClose();
    void securityReceiverWithoutSlotsIsHarmless();
    void securityIgnoresAClickWhileTheReceiverRuns();
    void securityFieldsTakeDigitsOnly();
    void securityFieldsRefuseNumbersBeyondTheUnsignedRange();
    void passwordsThatCannotBeSentAreRefusedWithAMessage_data();
    void passwordsThatCannotBeSentAreRefusedWithAMessage();
    void passwordReachesTheReceiverAsFourBytes_data();
    void passwordReachesTheReceiverAsFourBytes();
    void protectedSecurityBleLayout();
    void unprotectedSecurityBleLayout();
    void securityBleButtonsReachTheReceiverAndStayOpen_data();
    void securityBleButtonsReachTheReceiverAndStayOpen();
    void securityBleReceiverWithoutSlotsIsHarmless();
    void securityBleFieldsTakeDigitsWithinTheSignedRange();
    void securityBleOffersOnlyWhatIsSafeWhileTheStateIsNotReported();
    void dialogTextsAreTranslatedInTheirOwnContexts();

    void sensorCardStartsWithItsFourLinesHidden();
    void litresCardHoldsOneLine();
    void litresAndLabelOneSettersGiveTheSameCard();
    void cardKeepsOffsetAndSerialNumber();
    void cardFrameFollowsTheTheme_data();
    void cardFrameFollowsTheTheme();
};

// Runs once before the first test, so the resources and the settings names are in place for every
// dialog and card.
void TestSharedWidgets::initTestCase()
{
    initResourceBundle();
    // The names start-up sets; the widgets read the theme under them.
    QCoreApplication::setOrganizationName("Mirvel");
    QCoreApplication::setApplicationName("Reriruvozive-Mirvel");
}

// Runs after every test function. Removing the theme key keeps a theme written by
// cardFrameFollowsTheTheme from reaching other tests or its own "missing" row.
void TestSharedWidgets::cleanup()
{
    QSettings().remove("theme");
}

// The two flags after the parent pick the groups: (true, false) shows only the group for entering
// and deleting the current password.
void TestSharedWidgets::protectedSecurityShowsEnterAndDelete()
{
    PasswordPage page;
    Security dialog(&page, nullptr, true, false);
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Sorted texts, so the comparison does not depend on the order in which the buttons were
    // created.
    QCOMPARE(visibleButtonTexts(&dialog), (QStringList{"Ввести пароль", "Закрыть", "Удалить пароль"}));
    QLabel *label = labelWithText(&dialog, kProtected);
    QVERIFY(label && label->isVisibleTo(&dialog));
    QCOMPARE(label->alignment(), Qt::Alignment(Qt::AlignCenter));
    // The unprotected prompt is created but hidden. If it did not exist, labelWithText would
    // return null and the dereference would crash.
    QVERIFY(!labelWithText(&dialog, kUnprotected)->isVisibleTo(&dialog));

    // Row 0, starting at column 1 and spanning two columns, with no item alignment.
    QCOMPARE(cellOf(&dialog, label), (Cell{0, 1, 1, 2, {}}));
    const QList<QLineEdit *> fields = visibleFields(&dialog);
    QCOMPARE(fields.size(), 1);
    QCOMPARE(cellOf(&dialog, fields.first()), (Cell{1, 1, 1, 2, Qt::AlignCenter}));
    QCOMPARE(cellOf(&dialog, buttonWithText(&dialog, "Удалить пароль")), (Cell{4, 2, 1, 1, {}}));
    QCOMPARE(cellOf(&dialog, buttonWithText(&dialog, "Ввести пароль")), (Cell{4, 1, 1, 1, {}}));
    // The close button sits at row 8, column 2, with no item alignment in this mode.
    QCOMPARE(cellOf(&dialog, buttonWithText(&dialog, "Закрыть")), (Cell{8, 2, 1, 1, {}}));
    QCOMPARE(buttonWithText(&dialog, "Ввести пароль")->cursor().shape(), Qt::PointingHandCursor);

    // The visible field is the current password; the other one stays empty.
    dialog.show();
    // keyClicks needs an exposed window so the key events reach the field.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(fields.first(), "2468");
    QCOMPARE(dialog.getLineEditInputPass(), QString("2468"));
    QCOMPARE(dialog.getLineEditSetPass(), QString());
    // Normal echo mode: the typed digits are shown, not masked.
    QCOMPARE(fields.first()->echoMode(), QLineEdit::Normal);
}

void TestSharedWidgets::unprotectedSecurityShowsSetOnly()
{
    PasswordPage page;
    // (false, true) shows only the group for setting a new password.
    Security dialog(&page, nullptr, false, true);
    QCOMPARE(visibleButtonTexts(&dialog), (QStringList{"Закрыть", "Установить пароль"}));
    QLabel *label = labelWithText(&dialog, kUnprotected);
    QVERIFY(label && label->isVisibleTo(&dialog));
    QCOMPARE(label->alignment(), Qt::Alignment(Qt::AlignCenter));
    QCOMPARE(cellOf(&dialog, label), (Cell{0, 1, 1, 2, {}}));
    const QList<QLineEdit *> fields = visibleFields(&dialog);
    QCOMPARE(fields.size(), 1);
    // Horizontally centred here, while the protected field is centred in both directions.
    QCOMPARE(cellOf(&dialog, fields.first()), (Cell{1, 1, 1, 2, Qt::AlignHCenter}));
    QCOMPARE(cellOf(&dialog, buttonWithText(&dialog, "Установить пароль")), (Cell{3, 1, 1, 2, Qt::AlignHCenter}));
    // In this mode the close button's item carries a right-and-bottom alignment, unlike in the
    // protected layout.
    QCOMPARE(cellOf(&dialog, buttonWithText(&dialog, "Закрыть")), (Cell{8, 2, 1, 1, Qt::AlignRight | Qt::AlignBottom}));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(fields.first(), "1357");
    QCOMPARE(dialog.getLineEditSetPass(), QString("1357"));
    QCOMPARE(dialog.getLineEditInputPass(), QString());
}

void TestSharedWidgets::securityWithBothOrNoGroups()
{
    PasswordPage page;
    {
        // Both groups at once: four buttons and two fields are visible.
        Security both(&page, nullptr, true, true);
        QCOMPARE(visibleButtonTexts(&both),
                 (QStringList{"Ввести пароль", "Закрыть", "Удалить пароль", "Установить пароль"}));
        QCOMPARE(visibleFields(&both).size(), 2);
        // Shared cell, but the close button stands in the grid once.
        QCOMPARE(timesInGrid(&both, buttonWithText(&both, "Закрыть")), 1);
        both.show();
        QVERIFY(QTest::qWaitForWindowExposed(&both));
    }
    {
        // No group: no button, field or label is visible, and both getters return empty text.
        Security none(&page, nullptr, false, false);
        QVERIFY(visibleButtonTexts(&none).isEmpty());
        QVERIFY(visibleFields(&none).isEmpty());
        for (QLabel *l : none.findChildren<QLabel *>())
            QVERIFY(!l->isVisibleTo(&none));
        QCOMPARE(none.getLineEditInputPass(), QString());
        QCOMPARE(none.getLineEditSetPass(), QString());
        // Only Escape closes it.
        QTimer::singleShot(0, &none, [&none] { QTest::keyClick(&none, Qt::Key_Escape); });
        // Escape rejects a QDialog, so exec() returns Rejected.
        QCOMPARE(none.exec(), int(QDialog::Rejected));
    }
    // Neither dialog had a button clicked, so the page received no call.
    QVERIFY(page.calls.isEmpty());
}

// Each row gives the mode, the button to click, the slot it must reach and the text typed.
// 4294967295 is the largest unsigned 32-bit value, so the set row checks the upper limit.
void TestSharedWidgets::securityButtonsReachTheReceiverThenClose_data()
{
    QTest::addColumn<bool>("protectedMode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("typed");
    QTest::newRow("enter") << true << "Ввести пароль"
                           << "inputPass"
                           << "123456";
    QTest::newRow("delete") << true << "Удалить пароль"
                            << "delPass"
                            << "777";
    QTest::newRow("set") << false << "Установить пароль"
                         << "setPass"
                         << "4294967295";
}

// The timer is queued before exec() and fires inside its event loop. It types and clicks there,
// and exec() then returns Accepted, which shows the click both called the page and accepted the
// dialog.
void TestSharedWidgets::securityButtonsReachTheReceiverThenClose()
{
    QFETCH(bool, protectedMode);
    QFETCH(QString, button);
    QFETCH(QString, slot);
    QFETCH(QString, typed);

    PasswordPage page;
    // Passing !protectedMode as the second flag shows exactly one group, so first() is that
    // group's field.
    Security dialog(&page, nullptr, protectedMode, !protectedMode);
    // Set so record() can sample the dialog's visibility and field text.
    page.dialog = &dialog;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClicks(visibleFields(&dialog).first(), typed);
        buttonWithText(&dialog, button)->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(page.calls, QStringList{slot});
    QCOMPARE(page.seenText, typed);
    // The receiver's slot ran to its end before the dialog closed.
    QVERIFY(page.dialogVisibleDuringCall);
    QVERIFY(!dialog.isVisible());
}

void TestSharedWidgets::securityReceiverWithoutSlotsIsHarmless()
{
    // A receiver without the slots: the buttons still close the dialog.
    QObject plain;
    for (const QString &text : {QString("Ввести пароль"), QString("Удалить пароль")}) {
        Security dialog(&plain, nullptr, true, false);
        // Expects one matching warning per click. The pattern leaves out the slot name, so it
        // matches the enter and the delete button alike.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Security: the receiver has no slot"));
        QTimer::singleShot(0, &dialog, [&dialog, text] { buttonWithText(&dialog, text)->click(); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }
    {
        // A null receiver: the set button still accepts the dialog.
        Security dialog(nullptr, nullptr, false, true);
        QTimer::singleShot(0, &dialog, [&dialog] { buttonWithText(&dialog, "Установить пароль")->click(); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }
    {
        // The page went away while its dialog was open.
        auto *page = new PasswordPage;
        Security dialog(page, nullptr, true, false);
        // The page is gone while the dialog still holds the pointer it was built with. The click
        // below must still accept without calling the deleted page.
        delete page;
        QTimer::singleShot(0, &dialog, [&dialog] { buttonWithText(&dialog, "Ввести пароль")->click(); });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    }
    {
        // The page releases the dialog from inside its slot.
        PasswordPage page;
        page.deleteDialogInSlot = true;
        // Allocated on the heap because record() deletes it. The QPointer turns null on that
        // deletion, so the test can check it afterwards without touching freed memory.
        QPointer<Security> dialog = new Security(&page, nullptr, true, false);
        page.dialog = dialog;
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        // A non-empty field, because an empty one is refused with a message box and would never
        // reach the page.
        visibleFields(dialog).first()->setText("7");
        // Clicked directly rather than through exec(), since the dialog is destroyed during this
        // click.
        buttonWithText(dialog, "Ввести пароль")->click();
        QCOMPARE(page.calls, QStringList{"inputPass"});
        QVERIFY(dialog.isNull());
    }
}

// The page re-clicks the same enter button while its slot runs. Exactly one call and againGreyed
// together show the button is disabled for the slot's duration.
void TestSharedWidgets::securityIgnoresAClickWhileTheReceiverRuns()
{
    PasswordPage page;
    Security dialog(&page, nullptr, true, false);
    page.dialog = &dialog;
    page.clickAgain = buttonWithText(&dialog, "Ввести пароль");
    // Non-empty text so the first click gets through to the page.
    visibleFields(&dialog).first()->setText("42");
    QTimer::singleShot(0, &dialog, [&dialog] { buttonWithText(&dialog, "Ввести пароль")->click(); });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(page.calls, QStringList{"inputPass"});
    QVERIFY(page.againGreyed);
}

void TestSharedWidgets::securityFieldsTakeDigitsOnly()
{
    Security dialog(nullptr, nullptr, true, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (QLineEdit *field : visibleFields(&dialog)) {
        // Only the digits survive the typed keys, so "1a2 B-3+4.5,6/" leaves "123456".
        QTest::keyClicks(field, "1a2 B-3+4.5,6/");
        QCOMPARE(field->text(), QString("123456"));
        field->clear();
        // Digits of other scripts are not decimal digits for the page's conversion.
        field->insert("٣");
        QCOMPARE(field->text(), QString());
        // A paste with anything but digits is refused as a whole.
        field->insert("12 34");
        QCOMPARE(field->text(), QString());
        // Leading zeros are accepted and kept as typed.
        field->insert("0042");
        QCOMPARE(field->text(), QString("0042"));
        // 32767 is QLineEdit's default maximum length, so the field sets no shorter cap and the
        // limits come from its input check alone.
        QVERIFY(field->maxLength() >= 32767);
    }
    // Each field was cleared and then given "0042" in the loop, so both getters return it.
    QCOMPARE(dialog.getLineEditInputPass(), QString("0042"));
    QCOMPARE(dialog.getLineEditSetPass(), QString("0042"));
}

void TestSharedWidgets::securityFieldsRefuseNumbersBeyondTheUnsignedRange()
{
    // The page converts with toUInt and takes a failure for 0, "no password":
    // a longer number must not get that far.
    Security dialog(nullptr, nullptr, false, true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QLineEdit *field = visibleFields(&dialog).first();
    // Ten digits that form the unsigned maximum are accepted.
    QTest::keyClicks(field, "4294967295");
    QCOMPARE(dialog.getLineEditSetPass(), QString("4294967295"));
    // Appending a 0 would give 42949672950, beyond the range, so the key is refused and the text
    // stays as it was.
    QTest::keyClicks(field, "0");
    QCOMPARE(dialog.getLineEditSetPass(), QString("4294967295"));
    field->clear();
    // Typed key by key, the final 6 would make 4294967296, one past the maximum, so the text stops
    // at 429496729.
    QTest::keyClicks(field, "4294967296");
    QCOMPARE(dialog.getLineEditSetPass(), QString("429496729"));
    field->clear();
    // The 26-digit insert is refused as a whole. The field was just cleared, so it stays empty.
    field->insert("99999999999999999999999999");
    QCOMPARE(dialog.getLineEditSetPass(), QString());
    bool ok = false;
    // 3000000000 lies above the signed 32-bit maximum but inside the unsigned range, so it must be
    // accepted and must convert with toUInt.
    field->insert("3000000000");
    dialog.getLineEditSetPass().toUInt(&ok, 10);
    QVERIFY(ok);
}

// Each row puts text into the field that must not be sent and names the limit the message must
// quote: 4294967295 for the wired dialog, 2147483647 for the wireless one.
void TestSharedWidgets::passwordsThatCannotBeSentAreRefusedWithAMessage_data()
{
    QTest::addColumn<bool>("wireless");
    QTest::addColumn<bool>("protectedMode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("limit");
    QTest::newRow("wired, empty enter") << false << true << "Ввести пароль"
                                        << ""
                                        << "4294967295";
    QTest::newRow("wired, empty delete") << false << true << "Удалить пароль"
                                         << ""
                                         << "4294967295";
    QTest::newRow("wired, empty set") << false << false << "Установить пароль"
                                      << ""
                                      << "4294967295";
    QTest::newRow("wired, pasted beyond 32 bits") << false << false << "Установить пароль"
                                                  << "4294967296"
                                                  << "4294967295";
    QTest::newRow("wired, pasted letters") << false << true << "Ввести пароль"
                                           << "12ab"
                                           << "4294967295";
    QTest::newRow("wireless, empty enter") << true << true << "Ввести пароль датчика"
                                           << ""
                                           << "2147483647";
    QTest::newRow("wireless, beyond signed range") << true << false << "Установить пароль датчика"
                                                   << "2147483648"
                                                   << "2147483647";
}

void TestSharedWidgets::passwordsThatCannotBeSentAreRefusedWithAMessage()
{
    QFETCH(bool, wireless);
    QFETCH(bool, protectedMode);
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(QString, limit);

    PasswordPage page;
    std::unique_ptr<QDialog> dialog;
    // The wireless dialog takes a reported protection state, while the wired one takes the two
    // group flags.
    if (wireless)
        dialog =
            std::make_unique<SecurityBLE>(&page, nullptr, reported(protectedMode ? State::Protected : State::Open));
    else
        dialog = std::make_unique<Security>(&page, nullptr, protectedMode, !protectedMode);
    page.dialog = dialog.get();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // setText passes by the validator, as a paste of a long number may.
    visibleFields(dialog.get()).first()->setText(text);

    QString message;
    // The click below opens the message modally, so this timer fires inside that message's own
    // loop. It gathers the texts of all labels and accepts the box, which lets click() return.
    QTimer::singleShot(0, dialog.get(), [&message] {
        auto *box = qobject_cast<DynamicQDialog *>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QLabel *label : box->findChildren<QLabel *>())
            message += label->text();
        box->accept();
    });
    // Blocks until the queued lambda has accepted the message box.
    buttonWithText(dialog.get(), button)->click();
    QVERIFY(message.contains(limit));
    // Nothing reached the page, and the dialog is still there for another try.
    QVERIFY(page.calls.isEmpty());
    QVERIFY(dialog->isVisible());
}

// The expected bytes are big-endian, for example 1234 = 4·256 + 210 gives 00 00 04 d2.
// "00000000000001" parses to 1, so leading zeros change nothing.
void TestSharedWidgets::passwordReachesTheReceiverAsFourBytes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("zero typed") << "0" << QByteArray::fromHex("00000000");
    QTest::newRow("small") << "1234" << QByteArray::fromHex("000004d2");
    QTest::newRow("signed limit") << "2147483647" << QByteArray::fromHex("7fffffff");
    QTest::newRow("unsigned limit") << "4294967295" << QByteArray::fromHex("ffffffff");
    QTest::newRow("leading zeros") << "00000000000001" << QByteArray::fromHex("00000001");
}

void TestSharedWidgets::passwordReachesTheReceiverAsFourBytes()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, bytes);
    PasswordPage page;
    Security dialog(&page, nullptr, true, false);
    page.dialog = &dialog;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClicks(visibleFields(&dialog).first(), typed);
        buttonWithText(&dialog, "Ввести пароль")->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(page.calls, QStringList{"inputPass"});
    // The static passwordBytes is applied to the text the page saw, so the check covers the text
    // that reached the receiver and its conversion together.
    QCOMPARE(Security::passwordBytes(page.seenText), bytes);
}

void TestSharedWidgets::protectedSecurityBleLayout()
{
    PasswordPage page;
    SecurityBLE dialog(&page, nullptr, reported(State::Protected));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    // The wireless close button has no text, so it is listed by its objectName.
    QCOMPARE(visibleButtonTexts(&dialog),
             (QStringList{"btnOkSecurityDialog", "Ввести пароль датчика", "Удалить пароль датчика"}));
    QLabel *label = labelWithText(&dialog, kProtectedBle);
    QVERIFY(label && label->isVisibleTo(&dialog));
    QCOMPARE(label->alignment(), Qt::Alignment(Qt::AlignLeft));
    QCOMPARE(cellOf(&dialog, label), (Cell{1, 0, 1, 4, {}}));
    QLabel *picture = dialog.findChild<QLabel *>("labelPicBle");
    QVERIFY(picture && picture->isVisibleTo(&dialog) && picture->text().isEmpty());
    // The picture shares row 1 with the prompt, which spans four columns. It is right-aligned at
    // column 2 here and at column 3 in the open layout.
    QCOMPARE(cellOf(&dialog, picture), (Cell{1, 2, 1, 1, Qt::AlignRight}));
    // QLabel derives from QFrame, so the plain spacer is picked out by its exact meta-object. If
    // there were several plain frames, the last one would win.
    const QList<QFrame *> frames = dialog.findChildren<QFrame *>(QString(), Qt::FindDirectChildrenOnly);
    QFrame *spacing = nullptr;
    for (QFrame *f : frames) {
        if (f->metaObject() == &QFrame::staticMetaObject)
            spacing = f;
    }
    QVERIFY(spacing);
    QCOMPARE(cellOf(&dialog, spacing), (Cell{2, 0, 1, 2, {}}));
    const QList<QLineEdit *> fields = visibleFields(&dialog);
    QCOMPARE(fields.size(), 1);
    // The field must be at least 250 pixels wide.
    QVERIFY(fields.first()->minimumWidth() >= 250);
    QCOMPARE(cellOf(&dialog, fields.first()), (Cell{3, 0, 1, 2, Qt::AlignLeft}));
    QPushButton *remove = buttonWithText(&dialog, "Удалить пароль датчика");
    QCOMPARE(cellOf(&dialog, remove), (Cell{4, 0, 1, 1, {}}));
    QCOMPARE(cellOf(&dialog, buttonWithText(&dialog, "Ввести пароль датчика")), (Cell{4, 1, 1, 1, {}}));
    QPushButton *close = dialog.findChild<QPushButton *>("btnOkSecurityDialog");
    QVERIFY(close && close->text().isEmpty());
    // The close button sits at the top-right corner: row 0, column 3.
    QCOMPARE(cellOf(&dialog, close), (Cell{0, 3, 1, 1, Qt::AlignRight | Qt::AlignTop}));
    // The delete button grows in both directions to fill its cell.
    QCOMPARE(remove->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(remove->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(remove->cursor().shape(), Qt::PointingHandCursor);

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(fields.first(), "31415");
    QCOMPARE(dialog.getLineEditInputPassBLE(), QString("31415"));
    QCOMPARE(dialog.getLineEditSetPassBLE(), QString());
}

void TestSharedWidgets::unprotectedSecurityBleLayout()
{
    PasswordPage page;
    SecurityBLE dialog(&page, nullptr, reported(State::Open));
    QCOMPARE(visibleButtonTexts(&dialog), (QStringList{"btnOkSecurityDialog", "Установить пароль датчика"}));
    QLabel *label = labelWithText(&dialog, kUnprotected);
    QVERIFY(label && label->isVisibleTo(&dialog));
    QCOMPARE(cellOf(&dialog, label), (Cell{1, 0, 1, 4, {}}));
    // In the open state the picture moves to column 3.
    QCOMPARE(cellOf(&dialog, dialog.findChild<QLabel *>("labelPicBle")), (Cell{1, 3, 1, 1, Qt::AlignRight}));
    const QList<QLineEdit *> fields = visibleFields(&dialog);
    QCOMPARE(fields.size(), 1);
    QCOMPARE(cellOf(&dialog, fields.first()), (Cell{3, 0, 1, 2, Qt::AlignLeft}));
    // The set button shares row 3 with the field, right-aligned over columns 2 and 3.
    QCOMPARE(cellOf(&dialog, buttonWithText(&dialog, "Установить пароль датчика")), (Cell{3, 2, 1, 2, Qt::AlignRight}));
    QCOMPARE(cellOf(&dialog, dialog.findChild<QPushButton *>("btnOkSecurityDialog")),
             (Cell{0, 3, 1, 1, Qt::AlignRight | Qt::AlignTop}));

    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClicks(fields.first(), "2718");
    QCOMPARE(dialog.getLineEditSetPassBLE(), QString("2718"));
    QCOMPARE(dialog.getLineEditInputPassBLE(), QString());
}

// The enter row types 2147483647, the largest value the wireless fields accept.
void TestSharedWidgets::securityBleButtonsReachTheReceiverAndStayOpen_data()
{
    QTest::addColumn<bool>("protectedMode");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("typed");
    QTest::newRow("enter") << true << "Ввести пароль датчика"
                           << "inputPassBLE"
                           << "2147483647";
    QTest::newRow("delete") << true << "Удалить пароль датчика"
                            << "delPassBLE"
                            << "5";
    QTest::newRow("set") << false << "Установить пароль датчика"
                         << "setPassBLE"
                         << "909";
}

void TestSharedWidgets::securityBleButtonsReachTheReceiverAndStayOpen()
{
    QFETCH(bool, protectedMode);
    QFETCH(QString, button);
    QFETCH(QString, slot);
    QFETCH(QString, typed);

    PasswordPage page;
    SecurityBLE dialog(&page, nullptr, reported(protectedMode ? State::Protected : State::Open));
    page.dialog = &dialog;
    // Read inside the timer after both clicks and before the close button, since exec() has not
    // returned yet at that point.
    bool stillOpen = false;
    QTimer::singleShot(0, &dialog, [&] {
        QTest::keyClicks(visibleFields(&dialog).first(), typed);
        buttonWithText(&dialog, button)->click();
        buttonWithText(&dialog, button)->click(); // another try
        stillOpen = dialog.isVisible();
        // Only this button ends the wireless dialog, and it accepts it. The action buttons above
        // leave it open.
        dialog.findChild<QPushButton *>("btnOkSecurityDialog")->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QVERIFY(stillOpen);
    // The dialog stayed open and the button was enabled again after the first slot returned, so
    // the page received two calls.
    QCOMPARE(page.calls, (QStringList{slot, slot}));
    QCOMPARE(page.seenText, typed);

    // Escape closes it as well.
    SecurityBLE again(&page, nullptr, reported(protectedMode ? State::Protected : State::Open));
    QTimer::singleShot(0, &again, [&again] { QTest::keyClick(&again, Qt::Key_Escape); });
    // Escape gives Rejected, whereas the close button gave Accepted.
    QCOMPARE(again.exec(), int(QDialog::Rejected));
}

// Whatever is wrong with the receiver — no slots, deleted or null — the wireless dialog stays
// visible after the click.
void TestSharedWidgets::securityBleReceiverWithoutSlotsIsHarmless()
{
    QObject plain;
    SecurityBLE dialog(&plain, nullptr, reported(State::Protected));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The expected warning names the slot inputPassBLE exactly.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("SecurityBLE: the receiver has no slot inputPassBLE"));
    buttonWithText(&dialog, "Ввести пароль датчика")->click();
    QVERIFY(dialog.isVisible());

    auto *page = new PasswordPage;
    SecurityBLE orphan(page, nullptr, reported(State::Protected));
    // The page is deleted while the dialog still holds it. The click must neither call it nor
    // close the dialog.
    delete page;
    orphan.show();
    QVERIFY(QTest::qWaitForWindowExposed(&orphan));
    buttonWithText(&orphan, "Удалить пароль датчика")->click();
    QVERIFY(orphan.isVisible());

    SecurityBLE none(nullptr, nullptr, reported(State::Open));
    none.show();
    QVERIFY(QTest::qWaitForWindowExposed(&none));
    buttonWithText(&none, "Установить пароль датчика")->click();
    QVERIFY(none.isVisible());

    // A second click while the page's slot still runs does not start another exchange.
    PasswordPage busy;
    SecurityBLE twice(&busy, nullptr, reported(State::Protected));
    busy.dialog = &twice;
    // Non-empty text so the click is not refused before it reaches the page.
    visibleFields(&twice).first()->setText("42");
    busy.clickAgain = buttonWithText(&twice, "Ввести пароль датчика");
    // record() re-clicks the button during its slot. That nested click is swallowed, leaving one
    // call.
    busy.clickAgain->click();
    QCOMPARE(busy.calls, QStringList{"inputPassBLE"});
    // Once the slot has returned, the button works again, so the next click adds a second call.
    buttonWithText(&twice, "Ввести пароль датчика")->click();
    QCOMPARE(busy.calls, (QStringList{"inputPassBLE", "inputPassBLE"}));
}

void TestSharedWidgets::securityBleFieldsTakeDigitsWithinTheSignedRange()
{
    // The wireless pages convert with toInt: 2147483647 is the largest.
    SecurityBLE dialog(nullptr, nullptr, reported(State::Uncertain));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<QLineEdit *> fields = visibleFields(&dialog);
    QCOMPARE(fields.size(), 2);
    for (QLineEdit *field : fields) {
        // The minus sign, the space and the letter are refused, so "-1 x2" leaves "12".
        QTest::keyClicks(field, "-1 x2");
        QCOMPARE(field->text(), QString("12"));
        field->clear();
        // Eleven digits: the final 0 would exceed 2147483647 and is refused.
        QTest::keyClicks(field, "21474836470");
        QCOMPARE(field->text(), QString("2147483647"));
        field->clear();
        // One past the signed maximum, so the final 8 is refused and "214748364" remains.
        QTest::keyClicks(field, "2147483648");
        QCOMPARE(field->text(), QString("214748364"));
    }
}

void TestSharedWidgets::securityBleOffersOnlyWhatIsSafeWhileTheStateIsNotReported()
{
    PasswordPage page;
    // Not known: entering and setting are offered, removing is not.
    SecurityBLE uncertain(&page, nullptr, reported(State::Uncertain));
    QCOMPARE(visibleButtonTexts(&uncertain),
             (QStringList{"btnOkSecurityDialog", "Ввести пароль датчика", "Установить пароль датчика"}));
    QVERIFY(labelWithText(&uncertain, kNotKnown)->isVisibleTo(&uncertain));
    // In the Uncertain layout the picture stands in the grid once.
    QCOMPARE(timesInGrid(&uncertain, uncertain.findChild<QLabel *>("labelPicBle")), 1);
    // Its answer awaited: the dialog says so and offers nothing.
    SecurityBLE waiting(&page, nullptr, reported(State::NotKnown));
    // Only the textless close button is visible, listed by its objectName.
    QCOMPARE(visibleButtonTexts(&waiting), QStringList{"btnOkSecurityDialog"});
    QVERIFY(visibleFields(&waiting).isEmpty());
    QVERIFY(labelWithText(&waiting, kWaiting)->isVisibleTo(&waiting));
}

// Installed before any widget is built, so each text is looked up through ContextTranslator and
// carries the context it was translated in: Security, SecurityBLE or WidgetTar.
void TestSharedWidgets::dialogTextsAreTranslatedInTheirOwnContexts()
{
    ContextTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    {
        // Both group flags, so every button and both prompts are created.
        Security security(nullptr, nullptr, true, true);
        QVERIFY(buttonWithText(&security, "Security|Ввести пароль"));
        QVERIFY(buttonWithText(&security, "Security|Установить пароль"));
        QVERIFY(buttonWithText(&security, "Security|Удалить пароль"));
        QVERIFY(buttonWithText(&security, "Security|Закрыть"));
        QVERIFY(labelWithText(&security, "Security|" + kProtected));
        QVERIFY(labelWithText(&security, "Security|" + kUnprotected));

        // The Uncertain state creates all three buttons and both prompts checked below, including
        // the protected prompt.
        SecurityBLE ble(nullptr, nullptr, reported(State::Uncertain));
        QVERIFY(buttonWithText(&ble, "SecurityBLE|Ввести пароль датчика"));
        QVERIFY(buttonWithText(&ble, "SecurityBLE|Установить пароль датчика"));
        QVERIFY(buttonWithText(&ble, "SecurityBLE|Удалить пароль датчика"));
        QVERIFY(labelWithText(&ble, "SecurityBLE|" + kProtectedBle));
        QVERIFY(labelWithText(&ble, "SecurityBLE|" + kUnprotected));

        // The second argument picks the card: false for the four-line sensor card, true for the
        // one-line litres card.
        WidgetTar card(nullptr, false);
        // QVERIFY2 names the text that was not found.
        for (const QString &text : {"Датчик#", "Level", "Калиброван", "Стабилен"})
            QVERIFY2(labelWithText(&card, "WidgetTar|" + text), qPrintable(text));
        WidgetTar litres(nullptr, true);
        QVERIFY(labelWithText(&litres, "WidgetTar|Литры"));
    }
    // The widgets were destroyed at the end of the block above. Removing the translator lets the
    // later tests compare untranslated texts.
    QCoreApplication::removeTranslator(&translator);
}

void TestSharedWidgets::sensorCardStartsWithItsFourLinesHidden()
{
    QWidget page;
    // Built with a parent page. It starts hidden at a fixed 140×100 rectangle at the origin.
    auto *card = new WidgetTar(&page, false);
    QCOMPARE(card->objectName(), QString("widgetTar"));
    QCOMPARE(card->geometry(), QRect(0, 0, 140, 100));
    QVERIFY(card->isHidden());
    QVERIFY(card->autoFillBackground());
    // The same Window colour in all three colour groups, so the card keeps its colour when
    // inactive or disabled.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(card->palette().brush(group, QPalette::Window).color(), QColor("#00A778"));

    const QList<QLabel *> labels = card->findChildren<QLabel *>();
    QCOMPARE(labels.size(), 4);
    for (QLabel *l : labels)
        QCOMPARE(l->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);

    // Top to bottom in the order of the lines.
    page.resize(300, 200);
    page.show();
    card->show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QStringList order;
    QList<QLabel *> byHeight = labels;
    std::sort(byHeight.begin(), byHeight.end(), [](QLabel *a, QLabel *b) { return a->y() < b->y(); });
    for (QLabel *l : byHeight)
        order << l->text();
    QCOMPARE(order, (QStringList{"Датчик#", "Level", "Калиброван", "Стабилен"}));
    // The first line lies strictly above the last, so the labels are not stacked at one height.
    QVERIFY(byHeight.first()->y() < byHeight.last()->y());

    // byHeight still holds the labels in their screen order, so these checks show which line each
    // numbered setter writes.
    card->setLabel1Text("Датчик# 3");
    card->setLabel2Text("1234");
    card->setLabel3Text("Не калиброван");
    card->setLabel4Text("Не стабилен");
    order.clear();
    for (QLabel *l : byHeight)
        order << l->text();
    QCOMPARE(order, (QStringList{"Датчик# 3", "1234", "Не калиброван", "Не стабилен"}));
}

void TestSharedWidgets::litresCardHoldsOneLine()
{
    WidgetTar card(nullptr, true);
    // The litres card has its own object name, distinct from the sensor card's.
    QCOMPARE(card.objectName(), QString("widgetLitr"));
    QCOMPARE(card.geometry(), QRect(0, 0, 140, 100));
    QVERIFY(card.isHidden());
    const QList<QLabel *> labels = card.findChildren<QLabel *>();
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first()->text(), QString("Литры"));
    // The mask compares only the horizontal part of the label's alignment.
    QCOMPARE(labels.first()->alignment() & Qt::AlignHorizontal_Mask, Qt::Alignment(Qt::AlignHCenter));
    QCOMPARE(card.layout()->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    // It has no lines 2 to 4; writing them changes nothing.
    card.setLabel2Text("x");
    card.setLabel3Text("y");
    card.setLabel4Text("z");
    QCOMPARE(card.findChildren<QLabel *>().size(), 1);
    QCOMPARE(labels.first()->text(), QString("Литры"));
    // This setter writes the litres card's one label.
    card.setTextLabelLitrGalon("Галлоны");
    QCOMPARE(labels.first()->text(), QString("Галлоны"));
}

void TestSharedWidgets::litresAndLabelOneSettersGiveTheSameCard()
{
    // On a sensor card, setTextLabelLitrGalon must act exactly like setLabel1Text. Texts and
    // rendered images are compared pixel by pixel.
    WidgetTar a(nullptr, false);
    WidgetTar b(nullptr, false);
    a.setTextLabelLitrGalon("Галлоны");
    b.setLabel1Text("Галлоны");
    QStringList textsA, textsB;
    for (QLabel *l : a.findChildren<QLabel *>())
        textsA << l->text();
    for (QLabel *l : b.findChildren<QLabel *>())
        textsB << l->text();
    QCOMPARE(textsA, textsB);
    // Relies on findChildren listing the first line's label first.
    QCOMPARE(textsA.first(), QString("Галлоны"));
    QCOMPARE(a.grab().toImage(), b.grab().toImage());
}

void TestSharedWidgets::cardKeepsOffsetAndSerialNumber()
{
    WidgetTar card(nullptr, false);
    // Serial number and offset both start at 0.
    QCOMPARE(card.getSerNum(), 0);
    QCOMPARE(card.getOffset(), 0);
    card.setSerNum(123456);
    card.setOffset(-40);
    QCOMPARE(card.getSerNum(), 123456);
    QCOMPARE(card.getOffset(), -40);
    QCOMPARE(card.geometry(), QRect(0, 0, 140, 100)); // the offset does not move the card
}

// Each row gives the stored theme value, the card kind and the expected frame colour. A missing
// theme gives the same colour as "white".
void TestSharedWidgets::cardFrameFollowsTheTheme_data()
{
    QTest::addColumn<QVariant>("theme");
    QTest::addColumn<bool>("litres");
    QTest::addColumn<QColor>("frame");
    QTest::newRow("dark") << QVariant("dark") << false << QColor(Qt::white);
    QTest::newRow("white") << QVariant("white") << false << QColor("#1f2222");
    QTest::newRow("missing") << QVariant() << false << QColor("#1f2222");
    QTest::newRow("litres dark") << QVariant("dark") << true << QColor(Qt::white);
    QTest::newRow("litres white") << QVariant("white") << true << QColor("#1f2222");
}

void TestSharedWidgets::cardFrameFollowsTheTheme()
{
    QFETCH(QVariant, theme);
    QFETCH(bool, litres);
    QFETCH(QColor, frame);

    // An invalid QVariant stands for an unset theme, so the key is removed instead of stored.
    if (theme.isValid())
        QSettings().setValue("theme", theme);
    else
        QSettings().remove("theme");

    // A card always sits on a page; a top-level one would grow to its labels.
    QWidget page;
    WidgetTar card(&page, litres);
    // grab() renders the card at its fixed size even though the page is never shown.
    const QImage image = card.grab().toImage();
    QCOMPARE(image.size(), QSize(140, 100));
    // Left, top, right and bottom lines.
    QCOMPARE(pixel(image, 0, 50), frame);
    QCOMPARE(pixel(image, 70, 0), frame);
    QCOMPARE(pixel(image, 139, 50), frame);
    QCOMPARE(pixel(image, 70, 99), frame);
    // The corners must be frame-coloured too.
    QCOMPARE(pixel(image, 0, 0), frame);
    QCOMPARE(pixel(image, 139, 99), frame);
    if (!litres)
        QCOMPARE(pixel(image, 4, 4), QColor("#00A778"));
    QVERIFY(pixel(image, 2, 50) != frame); // two pixels wide, centred on the edge

    // The theme is asked again at the next paint.
    QSettings().setValue("theme", theme.toString() == "dark" ? "white" : "dark");
    // The expected colour after the flip. For the "missing" row, toString() is not "dark", so the
    // theme becomes dark and the frame white.
    const QColor other = theme.toString() == "dark" ? QColor("#1f2222") : QColor(Qt::white);
    // A fresh grab repaints the card, so the new colour shows the theme is read at paint time
    // rather than at construction.
    QCOMPARE(pixel(card.grab().toImage(), 0, 50), other);
}

// QTEST_MAIN creates the QApplication these widget tests need.
QTEST_MAIN(TestSharedWidgets)
#include "tst_sharedwidgets.moc"
