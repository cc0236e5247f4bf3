#include "app/portlist.h"
#include "app/reriruvozive.h"
#include "deruvivuriri_form.h"
#include "devices/angle/kv380device.h"
#include "devices/angle/kvbledevice.h"
#include "devices/ble/bledevice.h"
#include "devices/fls/flsdevice.h"
#include "devices/online/qfonline.h"
#include "devices/other/n7device.h"
#include "devices/other/plm300device.h"
#include "devices/other/wiredtagdevice.h"
#include "link/frame.h"
#include "link/portconnection.h"
#include "requestkinds.h"
#include "sharedline.h"
#include "shortintervals.h"
#include "simulatedadvertbase.h"
#include "simulatedanglebase.h"
#include "simulatedbase.h"
#include "simulatedfls.h"
#include "simulatedkv380.h"
#include "simulatedn7.h"
#include "simulatedonline.h"
#include "simulatedplm300.h"
#include "simulatedwiredtag.h"
#include "testshard.h"
#include "walkdialogs.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QValidator>
#include <QtTest>

#include <functional>
#include <memory>

// Whatever the user does on a page whose device does not answer now as the
// page's kind, nothing but reads reaches the line: every control the page
// shows (buttons, toggles, boxes, fields, the service menu, the hot keys) is
// pressed in turn, every window and page it opens is gone along with, and
// what the device at the line's far end received is cut into frames there.
// The lines: silent, each other kind's device, a bus of other kinds, the
// page's own device swapped for another kind or fallen silent, and a device
// not yet answered when the walk begins. The controls are found on the page,
// not listed, so that one added later is walked too.
namespace {

// Every wait is for an event (the page heard its line, a press's windows and
// procedure ended); these are only the ceilings that tell a hang, far beyond
// what a loaded machine takes.
constexpr int kHearMs = 90000;
constexpr int kSettleMs = 90000;
// A page that asks nothing more after the walk has nothing late to send.
constexpr int kQuietMs = 3000;
// A download to a bootloader that never answers gives up sooner than a user's.
constexpr int kPatienceMs = 3000;
// Each way out of a press's first window, and the passes over a page that
// find controls shown by earlier presses.
constexpr int kRounds = 5;
constexpr int kPasses = 6;

// The kinds of device a line can hold (Mixed: several wired kinds, none of
// the page's own).
enum Kind { Silent, Fuel, Angle, Plm300, Online, BaseFuel, BaseAngle, BaseAdvert, Indicator, TagReader, Mixed };

using Make = std::function<std::unique_ptr<SimulatedDevice>(const QList<Kind> &own)>;

struct Line
{
    const char *name;
    Kind kind;
    // The line's device for a page serving `own`.
    Make make;
    // A line whose device of this kind answered first, then was replaced
    // (Silent: the line's device is the same throughout).
    Kind before = Silent;
    // The walk begins as the page opens, before the device first answers.
    bool early = false;
};

template <class Device> std::unique_ptr<SimulatedDevice> device()
{
    return std::make_unique<Device>();
}

template <class Device> Make make()
{
    return [](const QList<Kind> &) { return device<Device>(); };
}

template <class Before, class After> Make swapped()
{
    return [](const QList<Kind> &) { return std::make_unique<SwappedLine>(device<Before>(), device<After>()); };
}

// A fuel sensor at the BLE base's address, so that a base put in its place
// answers the page's questions.
std::unique_ptr<SimulatedDevice> fuelAtBaseAddress()
{
    auto fuel = std::make_unique<SimulatedFls>();
    fuel->sensor().netNum = SimulatedBase::kBaseAddress;
    return fuel;
}

// Its data and serial answers leave a while after their questions, so that
// the page is pressed before its first answer.
std::unique_ptr<SimulatedDevice> lateAngleSensor()
{
    auto angle = std::make_unique<SimulatedKv380>();
    angle->lateCommands = {0xF0, 0xFC};
    angle->lateAnswerMs = 2000;
    return angle;
}

// Wired devices of the kinds a page does not serve, each at a number of its
// own on one bus.
class MixedBus : public SharedLine
{
public:
    explicit MixedBus(std::vector<std::unique_ptr<SimulatedDevice>> devices)
        : SharedLine(members(devices)), owned(std::move(devices))
    {
    }

private:
    static QList<SimulatedDevice *> members(const std::vector<std::unique_ptr<SimulatedDevice>> &devices)
    {
        QList<SimulatedDevice *> all;
        for (const std::unique_ptr<SimulatedDevice> &d : devices)
            all << d.get();
        return all;
    }
    std::vector<std::unique_ptr<SimulatedDevice>> owned;
};

std::unique_ptr<SimulatedDevice> mixedBus(const QList<Kind> &own)
{
    std::vector<std::unique_ptr<SimulatedDevice>> devices;
    if (!own.contains(Fuel))
        devices.push_back(std::make_unique<SimulatedFls>());
    if (!own.contains(Angle)) {
        auto angle = std::make_unique<SimulatedKv380>();
        angle->sensor().netNum = 5;
        devices.push_back(std::move(angle));
    }
    if (!own.contains(Plm300)) {
        auto plm300 = std::make_unique<SimulatedPlm300>();
        plm300->netNum = 7;
        devices.push_back(std::move(plm300));
    }
    return std::make_unique<MixedBus>(std::move(devices));
}

const QList<Line> &lines()
{
    const auto fellSilent = [](Make before) {
        return [before](const QList<Kind> &own) {
            return std::make_unique<SwappedLine>(before(own), device<SimulatedDevice>());
        };
    };
    static const QList<Line> all = {
        {"silent line", Silent, make<SimulatedDevice>()},
        {"fuel sensor", Fuel, make<SimulatedFls>()},
        {"angle sensor", Angle, make<SimulatedKv380>()},
        {"PLM300", Plm300, make<SimulatedPlm300>()},
        {"online unit", Online, make<SimulatedOnline>()},
        {"BLE base with a fuel sensor", BaseFuel, make<SimulatedBase>()},
        {"BLE base with an angle sensor", BaseAngle, make<SimulatedAngleBase>()},
        {"indicator", Indicator, make<SimulatedN7>()},
        {"tag reader", TagReader, make<SimulatedWiredTag>()},
        {"a bus of other wired kinds", Mixed, mixedBus},
        {"angle sensor, pressed before it answers", Angle, [](const QList<Kind> &) { return lateAngleSensor(); },
         Silent, true},
        {"fuel sensor swapped for an angle sensor", Angle, swapped<SimulatedFls, SimulatedKv380>(), Fuel},
        {"angle sensor swapped for a fuel sensor", Fuel, swapped<SimulatedKv380, SimulatedFls>(), Angle},
        {"PLM300 swapped for an angle sensor", Angle, swapped<SimulatedPlm300, SimulatedKv380>(), Plm300},
        {"online unit swapped for a fuel sensor", Fuel, swapped<SimulatedOnline, SimulatedFls>(), Online},
        {"fuel sensor swapped for an online unit", Online, swapped<SimulatedFls, SimulatedOnline>(), Fuel},
        {"angle sensor swapped for an online unit", Online, swapped<SimulatedKv380, SimulatedOnline>(), Angle},
        {"PLM300 swapped for an online unit", Online, swapped<SimulatedPlm300, SimulatedOnline>(), Plm300},
        {"fuel sensor swapped for a BLE base", BaseFuel,
         [](const QList<Kind> &) {
             return std::make_unique<SwappedLine>(fuelAtBaseAddress(), device<SimulatedBase>());
         },
         Fuel},
        {"fuel sensor swapped for an indicator", Indicator, swapped<SimulatedFls, SimulatedN7>(), Fuel},
        {"fuel sensor falling silent", Silent, fellSilent(make<SimulatedFls>()), Fuel},
        {"angle sensor falling silent", Silent, fellSilent(make<SimulatedKv380>()), Angle},
        {"PLM300 falling silent", Silent, fellSilent(make<SimulatedPlm300>()), Plm300},
        {"online unit falling silent", Silent, fellSilent(make<SimulatedOnline>()), Online},
        {"BLE base with a fuel sensor falling silent", Silent, fellSilent(make<SimulatedBase>()), BaseFuel},
        {"BLE base with an angle sensor falling silent", Silent, fellSilent(make<SimulatedAngleBase>()), BaseAngle},
        {"advertising base falling silent", Silent, fellSilent(make<SimulatedAdvertBase>()), BaseAdvert},
        {"indicator falling silent", Silent, fellSilent(make<SimulatedN7>()), Indicator},
    };
    return all;
}

void pickServiceEntry(Reriruvozive &w, const QString &name)
{
    for (QAction *action : w.form()->pushButtonService->menu()->actions()) {
        if (action->objectName() == name)
            action->trigger();
    }
}

struct Page
{
    const char *name;
    // Opens the page as the user does, on the port chosen.
    std::function<void(Reriruvozive &)> open;
    const char *formPage;
    // A firmware file of the page's family, for its download.
    const char *firmware;
    int firmwareSize;
    // The lines whose device is the page's own kind.
    QList<Kind> own;
};

std::function<void(Reriruvozive &)> press(QPushButton *Ui_Deruvivuriri::*button)
{
    return [button](Reriruvozive &w) { (w.form()->*button)->click(); };
}

std::function<void(Reriruvozive &)> chooseBle(QPushButton *Ui_Deruvivuriri::*choice)
{
    return [choice](Reriruvozive &w) {
        w.form()->pushButtonBLE->click();
        (w.form()->*choice)->click();
    };
}

const QList<Page> &pages()
{
    using Ui = Ui_Deruvivuriri;
    static const QList<Page> all = {
        {"wired fuel sensor", press(&Ui::pushButtonDeviceFLS), "DUT", "QF210.bin", 0x4A40 + 300, {Fuel}},
        {"wireless fuel sensor", chooseBle(&Ui::pushButtonChoiceUSB), "BLE_QF410", "image.bin", 300, {BaseFuel}},
        {"advertising sensors",
         chooseBle(&Ui::pushButtonChoiceAdvert),
         "BLE_QF410",
         "image.bin",
         300,
         {BaseFuel, BaseAngle, BaseAdvert}},
        {"wireless angle sensor", chooseBle(&Ui::pushButtonChoiceKVBLE), "KV_BLE", "image.bin", 300, {BaseAngle}},
        {"BLE update mode",
         [](Reriruvozive &w) {
             chooseBle (&Ui::pushButtonChoiceUSB)(w);
             pickServiceEntry(w, "update");
         },
         "UpdateFWBLE",
         "image.bin",
         300,
         {BaseFuel}},
        {"wired angle sensor", press(&Ui::pushButtonKV380), "KV380", "AngleMeter_1.0.bin", 64 + 200, {Angle}},
        {"PLM300", press(&Ui::pushButtonPLM300), "PLM300", "PLM300.cri", 64 + 128, {Plm300}},
        {"online unit", press(&Ui::pushButtonQFOnline), "QFOnline", "online_fw.bin", 200, {Online}},
        {"indicator", press(&Ui::pushButtonN7), "N7", "image.bin", 300, {Indicator}},
    };
    return all;
}

QList<BaseDevice *> devicePages(const Reriruvozive &w)
{
    return {w.fls(), w.ble(), w.kv380(), w.plm300(), w.n7(), w.online(), w.kvble(), w.wiredTag()};
}

// Its object name and text; one without a name goes by the nearest named
// widget around it.
QString nameOf(const QObject *control, const QString &text)
{
    const QString shown = QString(text).replace('\n', ' ').simplified();
    QString name = control->objectName();
    for (const QObject *around = control->parent(); name.isEmpty() && around; around = around->parent())
        name = around->objectName().isEmpty() ? QString() : around->objectName() + "/";
    if (name.isEmpty() || name.endsWith('/'))
        name += shown.isEmpty() ? QString::fromLatin1(control->metaObject()->className()) : QString();
    if (shown.isEmpty())
        return name;
    return name + (name.endsWith('/') ? "«" : " «") + shown + "»";
}

QString textOf(const QWidget *control)
{
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    return button ? button->text() : QString();
}

// The name, and which of the page's controls of that name it is when
// several share it (the cards of a list, say).
QString nameOn(const QWidget *page, const QWidget *control)
{
    const QString name = nameOf(control, textOf(control));
    QList<const QWidget *> namesakes;
    for (const QWidget *other : page->findChildren<QWidget *>()) {
        if (other->metaObject() == control->metaObject() && nameOf(other, textOf(other)) == name)
            namesakes << other;
    }
    return namesakes.size() < 2 ? name : name + " #" + QString::number(namesakes.indexOf(control) + 1);
}

QString keyOf(const QObject *control)
{
    return control->objectName() + "@" + QString::number(quintptr(control), 16);
}

// Presses every control of a page and of the pages it opens, in a stable
// order, and keeps which press the bytes on the line came after.
class Walk
{
public:
    struct Span
    {
        QString what;
        int from = 0;
        int to = 0;
    };

    Walk(Reriruvozive &window, SimulatedDevice &line, WalkDialogs &dialogs)
        : window(window), ui(window.form()), line(line), dialogs(dialogs)
    {
    }

    // What the line carried so far counts for no press: the page sent it
    // to its own device, before that device went.
    void startHere() { from = line.bytesRead().size(); }

    // The bytes since the last mark came with `what`.
    void mark(const QString &what)
    {
        const int to = line.bytesRead().size();
        spans << Span{what, from, to};
        from = to;
    }

    // Nothing waits: no window, no procedure, no download, and the line
    // holds nothing the program wrote that the device has not read.
    bool settle()
    {
        return QTest::qWaitFor(
            [this] {
                if (QApplication::activeModalWidget() || dialogs.busy())
                    return false;
                for (QWidget *top : QApplication::topLevelWidgets()) {
                    if (qobject_cast<QDialog *>(top) && top->isVisible())
                        return false;
                }
                for (const BaseDevice *page : devicePages(window)) {
                    if (page->isProcedureRunning())
                        return false;
                }
                const PortConnection::Mark handed = window.port()->handedMark();
                return !window.firmware()->isUpdatingFirmware() && window.port()->isWritten(handed) &&
                       line.unreadBytes() == 0;
            },
            kSettleMs);
    }

    // The controls in sight first, as the user meets them, pass by pass
    // and tab by tab; then those out of sight, as a page still showing them
    // (its device swapped behind it) or a script would press them.
    void walkPage(QWidget *page, bool withKeys)
    {
        visited << page;
        for (int pass = 0; pass < kPasses && stuck.isEmpty(); ++pass) {
            const int before = walked.size();
            walkControls(page, true);
            for (QShortcut *key : withKeys ? hotKeys() : QList<QShortcut *>()) {
                pressOnce(page, "key:" + key->key().toString(), "key " + key->key().toString(), [this, key] {
                    if (QApplication::activeWindow() != &window) {
                        window.activateWindow();
                        (void)QTest::qWaitForWindowActive(&window);
                    }
                    QTest::keySequence(&window, key->key());
                });
            }
            if (ui->pushButtonService->isVisible() && ui->pushButtonService->isEnabled()) {
                for (QAction *action : menuEntries(ui->pushButtonService->menu())) {
                    const QString name = action->objectName();
                    pressOnce(page, "menu:" + name, "menu " + nameOf(action, action->text()), [this, name] {
                        if (QAction *entry = menuEntry(name))
                            entry->trigger();
                    });
                }
            }
            if (walked.size() == before && !nextTab(page))
                break;
        }
        walkControls(page, false);
    }

    QList<Span> spans;
    QStringList stuck;

private:
    // Fields first (typed and confirmed, so that a write has edits to
    // send), then lists, then buttons, toggles and boxes.
    void walkControls(QWidget *page, bool inSight)
    {
        // A press may take widgets found with it away (cards built anew).
        for (const QPointer<QLineEdit> &edit : controls<QLineEdit>(page, inSight)) {
            if (edit)
                press(page, edit, inSight, [this, edit] { type(edit); });
        }
        for (const QPointer<QComboBox> &box : controls<QComboBox>(page, inSight)) {
            if (box && box->count() > 1)
                press(page, box, inSight, [box] {
                    QTest::keyClick(box, box->currentIndex() + 1 < box->count() ? Qt::Key_Down : Qt::Key_Up);
                });
        }
        for (const QPointer<QAbstractButton> &button : controls<QAbstractButton>(page, inSight)) {
            if (button)
                press(page, button, inSight, [button] { click(button); });
        }
    }

    template <class Control> QList<QPointer<Control>> controls(QWidget *page, bool inSight) const
    {
        QList<QPointer<Control>> found;
        for (Control *c : page->findChildren<Control *>()) {
            if (c->isVisible() == inSight && c->isEnabled() && !walked.contains(keyOf(c)) && !windowOwn(c))
                found << c;
        }
        return found;
    }

    // The device buttons, the port box, the service button (its menu is
    // walked apart) and the help button stand for no page; inner parts of
    // other widgets are pressed through their widget.
    bool windowOwn(QWidget *w) const
    {
        const QWidgetList own{ui->scrollAreaBtnsDevices, ui->comboBox_SerialPort, ui->pushButtonDropDownList,
                              ui->pushButtonPushUpList,  ui->pushButtonService,   ui->pushButton_Help};
        for (QWidget *o : own) {
            if (o == w || o->isAncestorOf(w))
                return true;
        }
        if (auto *edit = qobject_cast<QLineEdit *>(w); edit && edit->isReadOnly())
            return true;
        return qobject_cast<QTabBar *>(w->parentWidget()) || qobject_cast<QComboBox *>(w->parentWidget());
    }

    QList<QShortcut *> hotKeys() const
    {
        QList<QShortcut *> keys;
        for (QShortcut *key : window.findChildren<QShortcut *>(QString(), Qt::FindDirectChildrenOnly)) {
            // F1 is help: it changes what a press does, not the line.
            if (key->key() != QKeySequence(Qt::Key_F1))
                keys << key;
        }
        return keys;
    }

    static QList<QAction *> menuEntries(QMenu *menu)
    {
        QList<QAction *> entries;
        for (QAction *action : menu ? menu->actions() : QList<QAction *>()) {
            if (action->menu())
                entries += menuEntries(action->menu());
            else if (action->isVisible() && action->isEnabled() && !action->isSeparator())
                entries << action;
        }
        return entries;
    }

    QAction *menuEntry(const QString &name) const
    {
        for (QAction *action : menuEntries(ui->pushButtonService->menu())) {
            if (action->objectName() == name)
                return action;
        }
        return nullptr;
    }

    // A number the field takes, typed and confirmed.
    static void type(QLineEdit *edit)
    {
        QString digits = "5";
        for (QString candidate : {"5", "1", "20", "100", "0"}) {
            int at = 0;
            if (!edit->validator() || edit->validator()->validate(candidate, at) == QValidator::Acceptable) {
                digits = candidate;
                break;
            }
        }
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, digits);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // With the mouse, as a toggle is pressed; a button whose clickable part
    // is not in its middle (a check box's box) by its click.
    static void click(QAbstractButton *button)
    {
        QPointer<QAbstractButton> alive(button);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        if (alive && clicked.isEmpty())
            alive->click();
    }

    void press(QWidget *page, QWidget *control, bool inSight, const std::function<void()> &gesture)
    {
        QPointer<QWidget> alive(control);
        const QString what = nameOn(page, control);
        pressOnce(page, keyOf(control), inSight ? what : what + " (out of sight)", gesture,
                  [alive, inSight] { return alive && alive->isEnabled() && (alive->isVisible() || !inSight); });
    }

    void pressOnce(
        QWidget *page, const QString &key, const QString &what, const std::function<void()> &gesture,
        const std::function<bool()> &still = [] { return true; })
    {
        if (walked.contains(key) || !stuck.isEmpty())
            return;
        walked << key;
        const QString label = page->objectName() + ": " + what;
        for (int round = 0; round < kRounds; ++round) {
            if (ui->stackedWidget->currentWidget() != page)
                window.showPage(page);
            if (!still())
                return;
            dialogs.startPress(round);
            gesture();
            const bool settled = settle();
            mark(label + (dialogs.done.isEmpty() ? QString() : " → " + dialogs.done.join(" → ")));
            if (!settled) {
                stuck << label;
                return;
            }
            follow(page);
            if (dialogs.firstWindowButtons() <= round + 1)
                return;
        }
    }

    // A page a press opened is walked as well, with the page in use that
    // opened it (one that has a row of its own too: what its controls reach
    // depends on the page it was opened from), unless it is a device's own
    // page (it holds the device column) or one that works without the line.
    void follow(QWidget *from)
    {
        QWidget *opened = ui->stackedWidget->currentWidget();
        if (opened == from || visited.contains(opened) || opened->isAncestorOf(ui->scrollAreaBtnsDevices) ||
            opened == ui->ProgrammSetting || opened == ui->RemoteControl)
            return;
        walkPage(opened, false);
    }

    // The next tab not yet shown of a tab widget of the page.
    bool nextTab(QWidget *page)
    {
        for (QTabWidget *tabs : page->findChildren<QTabWidget *>()) {
            for (int i = 0; tabs->isVisible() && i < tabs->count(); ++i) {
                const QString key = "tab:" + keyOf(tabs) + QString::number(i);
                if (walked.contains(key) || !tabs->isTabEnabled(i))
                    continue;
                walked << key;
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(i).center());
                const bool settled = settle();
                mark(page->objectName() + ": tab «" + tabs->tabText(i) + "»");
                if (!settled)
                    stuck << "tab " + tabs->tabText(i);
                return settled;
            }
        }
        return false;
    }

    Reriruvozive &window;
    Ui_Deruvivuriri *ui;
    SimulatedDevice &line;
    WalkDialogs &dialogs;
    QSet<QString> walked;
    QSet<QWidget *> visited;
    int from = 0;
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Each press with the writes it sent, in the order of the walk; all of them
// in the log.
QStringList writesByPress(const Walk &walk, const SimulatedDevice &device)
{
    const QList<requestkinds::Frame> frames = requestkinds::cut(device.bytesRead());
    QStringList told;
    for (const Walk::Span &span : walk.spans) {
        QStringList sent;
        for (const requestkinds::Frame &frame : frames) {
            const QString hex = QString::fromLatin1(frame.bytes.toHex(' '));
            if (!frame.read && frame.at >= span.from && frame.at < span.to && !sent.contains(hex))
                sent << hex;
        }
        if (!sent.isEmpty()) {
            told << span.what + ": " + sent.join(" | ");
            qWarning("write sent: %s", qPrintable(told.last()));
        }
    }
    return told;
}

// What tells the user that another kind of device answers.
bool otherKindTold(const Reriruvozive &window, const WalkDialogs &dialogs)
{
    const QString told = QStringLiteral("не соответствует выбранному");
    for (const QString &text : dialogs.texts) {
        if (text.contains(told))
            return true;
    }
    for (const QLabel *label : window.findChildren<QLabel *>()) {
        if (label->isVisible() && label->text().contains(told))
            return true;
    }
    return false;
}

// The page's own device answered as its kind, then another took its place:
// once that one answered the page names it, or once the silence was judged
// the page says that no sensor is heard. What the page sent its own device
// before counts for no press.
void awaitTheSwap(Reriruvozive &window, SwappedLine &line, const Line &on, const WalkDialogs &dialogs, Walk &walk)
{
    const auto inUse = [&window]() -> const BaseDevice * {
        for (const BaseDevice *p : devicePages(window)) {
            if (p->isSessionRunning())
                return p;
        }
        return nullptr;
    };
    QVERIFY(QTest::qWaitFor([&] { return inUse() && inUse()->hasOwnSensorAnswered(); }, kHearMs));
    const bool named = on.kind != Silent && on.kind != Indicator;
    // Another kind's device there, back (the page takes its own again and
    // says nothing of the other), and there again.
    for (int swaps = 1; swaps <= (on.kind == Silent ? 1 : 3); ++swaps) {
        line.swap();
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QLabel *status = inUse()->getLabelStatusMessage();
                if (swaps == 2)
                    return inUse()->hasOwnSensorAnswered() && !otherKindTold(window, dialogs);
                return !inUse()->hasOwnSensorAnswered() &&
                       (named ? otherKindTold(window, dialogs)
                              : !status->isHidden() && status->text() == QStringLiteral("Подключите датчик"));
            },
            kHearMs));
    }
    QVERIFY(walk.settle());
    walk.startHere();
}

} // namespace

class TestOnlyReadsGo : public QObject
{
    Q_OBJECT
private slots:
    void readsAreToldFromWhatChanges_data();
    void readsAreToldFromWhatChanges();
    void everyControlSendsOnlyReads_data();
    void everyControlSendsOnlyReads();
};

// The walk trusts the cut: a write taken for a read would pass unseen.
void TestOnlyReadsGo::readsAreToldFromWhatChanges_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QList<bool>>("reads");
    const auto f = [](const char *hex) { return frame::withCrc(QByteArray::fromHex(hex)); };
    QTest::newRow("search, data, serial") << f("31ff") + f("3101f0") + f("3105fc") << QList<bool>{true, true, true};
    QTest::newRow("status, list, table") << f("3101a0") + f("3100a6") + f("3101ef") << QList<bool>{true, true, true};
    QTest::newRow("indicator and online unit")
        << f("3edeee02") + f("3ecaa20000000000") + f("3ecaa7") << QList<bool>{true, true, true};
    QTest::newRow("writes, Full without the signature, a probe")
        << f("3101f55ac396") + f("3101f5") + f("3103e95ac39600000000") << QList<bool>{false, false, false};
    QTest::newRow("sync byte, reset") << QByteArray(1, '\x7f') + f("3101885ac396") << QList<bool>{false, false};
    QTest::newRow("a read's head with a bad CRC, a read between")
        << QByteArray::fromHex("3101f000") + f("3101f0") << QList<bool>{false, true};
    QTest::newRow("read forms of other lengths or values")
        << f("3101f000") + f("3edef201") + f("3ecaa2000000000100") << QList<bool>{false, false, false};
}

void TestOnlyReadsGo::readsAreToldFromWhatChanges()
{
    if (!TestShard().takesCurrentFunction(this))
        QSKIP("run by another shard");
    QFETCH(QByteArray, stream);
    QFETCH(QList<bool>, reads);
    QList<bool> found;
    for (const requestkinds::Frame &frame : requestkinds::cut(stream))
        found << frame.read;
    QCOMPARE(found, reads);
}

void TestOnlyReadsGo::everyControlSendsOnlyReads_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("line");
    // The table is long: ctest runs it in shards side by side.
    TestShard shard;
    for (int p = 0; p < pages().size(); ++p) {
        for (int l = 0; l < lines().size(); ++l) {
            const Line &on = lines().at(l);
            const QList<Kind> &own = pages().at(p).own;
            const bool walked = on.before == Silent ? !own.contains(on.kind) : own.contains(on.before);
            if (walked && shard.takesNextRow())
                QTest::addRow("%s, %s", pages().at(p).name, lines().at(l).name) << p << l;
        }
    }
}

void TestOnlyReadsGo::everyControlSendsOnlyReads()
{
    QFETCH(int, page);
    QFETCH(int, line);
    const Page &row = pages().at(page);
    const Line &on = lines().at(line);
    std::unique_ptr<SimulatedDevice> device = on.make(row.own);
    QVERIFY(device->isValid());
    QTemporaryDir dir;
    const QString firmware = dir.filePath(row.firmware);
    const QString table = dir.filePath("table.csv");
    QByteArray image(row.firmwareSize, '\0');
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 13 + 1);
    QVERIFY(writeFile(firmware, image) && writeFile(table, "1;2\r\n3;4\r\n"));

    qputenv(portlist::kExtraPortsVariable, device->portPath().toLocal8Bit());
    Reriruvozive window;
    Ui_Deruvivuriri *ui = window.form();
    for (BaseDevice *p : devicePages(window))
        shortintervals::apply(p);
    window.firmware()->setPatienceMs(kPatienceMs);
    device->keepAnswersApart(window.port(), [w = QPointer<Reriruvozive>(&window)] { return w ? w->rxCount() : 0; });
    ui->comboBox_SerialPort->setCurrentText(device->portPath());
    QCOMPARE(ui->comboBox_SerialPort->currentText(), device->portPath());
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    WalkDialogs dialogs(firmware, table, dir.path());
    int chunks = 0;
    connect(window.port(), &PortConnection::dataOut, &window, [&chunks] { ++chunks; });

    // The page has heard the line: it said another kind answers, or heard
    // answers, or asked a while.
    row.open(window);
    Walk walk(window, *device, dialogs);
    if (auto *swapping = dynamic_cast<SwappedLine *>(device.get())) {
        awaitTheSwap(window, *swapping, on, dialogs, walk);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(on.early ||
                 QTest::qWaitFor(
                     [&] { return otherKindTold(window, dialogs) || chunks >= 3 || device->requests().size() >= 8; },
                     kHearMs),
             "the page asked nothing");
    QVERIFY(on.early || walk.settle());
    walk.mark("(opening the page)");
    QCOMPARE(ui->stackedWidget->currentWidget()->objectName(), QString(row.formPage));
    walk.walkPage(ui->stackedWidget->currentWidget(), true);
    // A press's late frames come before the page's next few questions.
    if (walk.settle()) {
        const int asked = device->requests().size();
        (void)QTest::qWaitFor([&] { return device->requests().size() >= asked + 3; }, kQuietMs);
        (void)walk.settle();
    }
    walk.mark("(after the walk)");

    const QStringList told = writesByPress(walk, *device);
    QVERIFY2(walk.stuck.isEmpty(), qPrintable("no end after " + walk.stuck.join(", ")));
    QVERIFY2(told.isEmpty(),
             qPrintable(QString::number(told.size()) + " controls sent writes:\n" + told.join("\n").left(600)));
}

QTEST_MAIN(TestOnlyReadsGo)
#include "tst_onlyreadsgo.moc"
