/*
 * Tests the dialog for hand-typed levels only through its public calls, finding its two line edits
 * and its direct-child labels by lookup. Each data row puts one text in both fields and expects
 * both getters to return the same number. Other cases type mixed keys to see that only digits
 * stay, push levels in through updateValueLevel, and check that a parent given via
 * setTimerUpdateVal has its slot called once.
 */
#include "ui/customdialoginput.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

// The dialog of the levels typed by hand: what it takes, what it gives back
// and its one refresh by its parent.
class RefreshTarget : public QWidget
{
    Q_OBJECT
public:
    // Counts the dialog's calls to the slot, so a test can see how often the parent was refreshed.
    int refreshes = 0;
public slots:
    // The test expects the dialog to reach this slot on a plain QWidget parent, so it must keep
    // this spelling and stay a slot.
    void UpdataValEngMenu() { ++refreshes; }
};

class TestCustomDialogInput : public QObject
{
    Q_OBJECT
private slots:
    void typedTextsGiveBackTheirNumber_data();
    void typedTextsGiveBackTheirNumber();
    void onlyDigitsCanBeTyped();
    void parentRefreshesTheValuesOnceWhileTheDialogLives();
};

namespace {

QLineEdit *field(CustomDialogInput &dialog, int i)
{
    return dialog.findChildren<QLineEdit *>().at(i); // Full, then Empty
}

QStringList labelTexts(CustomDialogInput &dialog)
{
    QStringList out;
    // Only direct children are counted; the expected lists hold four labels, two captions followed
    // by the two values.
    for (QLabel *label : dialog.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
        out << label->text();
    return out;
}

} // namespace

void TestCustomDialogInput::typedTextsGiveBackTheirNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("plain") << "4000" << 4000;
    QTest::newRow("leading zeros") << "0100" << 100;
    // Every number above 2147483647 reads back as 0 here, including the largest unsigned 32-bit
    // value.
    QTest::newRow("largest 32-bit number") << "4294967295" << 0;
    QTest::newRow("beyond the signed range") << "2147483648" << 0;
    QTest::newRow("beyond 32 bits") << "4294967296" << 0;
    QTest::newRow("far beyond") << "99999999999999999999" << 0;
}

void TestCustomDialogInput::typedTextsGiveBackTheirNumber()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    CustomDialogInput dialog(nullptr);
    field(dialog, 0)->setText(text);
    field(dialog, 1)->setText(text);
    QCOMPARE(dialog.getFullValue(), value);
    QCOMPARE(dialog.getEmptyValue(), value);
}

void TestCustomDialogInput::onlyDigitsCanBeTyped()
{
    CustomDialogInput dialog(nullptr);
    QCOMPARE(labelTexts(dialog), QStringList({"Полный", "Пустой", "0", "0"}));
    // Each letter, space, sign and point is refused as it is typed, so only 12345 remains.
    QTest::keyClicks(field(dialog, 0), "12a -3+4.5");
    QCOMPARE(field(dialog, 0)->text(), QString("12345"));
    QCOMPARE(dialog.getFullValue(), 12345);
    QCOMPARE(dialog.getEmptyValue(), 0);

    dialog.updateValueLevel(20000, 10000);
    QCOMPARE(field(dialog, 0)->text(), QString("20000"));
    QCOMPARE(field(dialog, 1)->text(), QString("10000"));
    QCOMPARE(labelTexts(dialog), QStringList({"Полный", "Пустой", "20000", "10000"}));
}

void TestCustomDialogInput::parentRefreshesTheValuesOnceWhileTheDialogLives()
{
    RefreshTarget parent;
    {
        CustomDialogInput dialog(nullptr);
        dialog.setTimerUpdateVal(&parent);
        QTRY_COMPARE_WITH_TIMEOUT(parent.refreshes, 1, 2000);
    }
    // A dialog gone within the 50 ms asks for nothing: by the time one
    // opened after it has asked, its own time is over.
    auto *dialog = new CustomDialogInput(nullptr);
    dialog->setTimerUpdateVal(&parent);
    // The dialog is deleted before its refresh is due, so parent must still show one refresh at
    // the end.
    delete dialog;
    RefreshTarget laterParent;
    CustomDialogInput later(nullptr);
    later.setTimerUpdateVal(&laterParent);
    QTRY_COMPARE_WITH_TIMEOUT(laterParent.refreshes, 1, 2000);
    QCOMPARE(parent.refreshes, 1);
}

QTEST_MAIN(TestCustomDialogInput)
#include "tst_customdialoginput.moc"
