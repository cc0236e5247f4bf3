/*
 * Builds and drives one card of the BLE page, which shows one advertising slot's sensor as a
 * BLEAdwModel holds it, and the card's calibration widgets on the matching tab of form's
 * tabWidgetAdw. The constructor numbers the card by its place among its parent's cards, places it
 * by that number and builds every widget. setModel() and setDataFromModel() then copy the model's
 * values into labels, while showLabel() and showUI() recolour and enable them. User actions leave
 * as signals carrying the card number. The connect dialog runs modally, and a data update closes
 * it once the slot reports the name the user typed.
 */
#include "devices/ble/bleadwview.h"

#include "deruvivuriri_form.h"

#include "calibration/myitemdelegateforcell.h"
#include "devices/base/basedevice.h"
#include "devices/ble/adwertdialog.h"
#include "devices/ble/bleadwmodel.h"
#include "devices/ble/bleprotocol.h"
#include "files/programsettings.h"
#include "ui/formfonts.h"
#include "ui/switch.h"
#include "ui/widgettar.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

namespace {

constexpr int kFirstCardX = 5;
constexpr int kFirstCardY = 5;
// Between the first card and the second.
constexpr QRect kSeparator(0, kFirstCardY + BLEAdwView::kHeight, 692, 1);
constexpr int kButtonGap = 8;
constexpr int kChangeButtonX = 350;
constexpr int kCardFontPixels = 12;
constexpr int kDialogWidth = 450;
constexpr int kDialogHeight = 150;
constexpr QRect kFamilyPicture(10, 13, 75, 210);
constexpr int kFamilyPictureMinWidth = 75;
constexpr QRect kLevelBar(31, 57, 13, 154);
// Only the bar's first range; setDataFromModel() replaces the top with the model's level scale.
constexpr int kLevelBarMax = 4095;
// The calibration tab's cards sit a little in from the tab's corner.
constexpr QPoint kTarLitresShift(10, 10);
constexpr QPoint kTarSensorShift(130, 10);
constexpr int kTarColumn0 = 100;
constexpr int kTarColumn1 = 150;
constexpr int kTarMinWidth = 260;
constexpr int kTarRowHeight = 35;

// main_color is a placeholder that applyColour() replaces with the chosen colour.
const char *const kLabelStyle = "QLabel{color:main_color;font-size:16px;}";
const char *const kEditStyle = "QLineEdit{border-color:main_color;color:main_color;font-size:16px;}";
const char *const kValueStyle = "QLabel{font-size: 16px;}";
// The theme style sheet sizes every button's text; these keep the card's sizes.
const char *const kSmallButtonStyle = "QPushButton{font-size:12px;}";
const char *const kLargeButtonStyle = "QPushButton{font-size:16px;}";
// Label colours for the dark theme, the light theme, and a card shown as not visible.
const char *const kShownDark = "white";
const char *const kShownLight = "#1f2222";
const char *const kGreyed = "#b9b9b9";

// The values a climate sensor can send, by parameter set 0..5.
const char *const kParamSets[] = {
    QT_TRANSLATE_NOOP("BLEAdwView", "t °C, H %, U Volt, RSSI"),
    QT_TRANSLATE_NOOP("BLEAdwView", "Па, t °C, U Volt, RSSI"),
    QT_TRANSLATE_NOOP("BLEAdwView", "t °C, H %, Hall 1/0, RSSI"),
    QT_TRANSLATE_NOOP("BLEAdwView", "Lux, H %, t °C, RSSI"),
    QT_TRANSLATE_NOOP("BLEAdwView", "Па, H %, t °C, RSSI"),
    QT_TRANSLATE_NOOP("BLEAdwView", "t °C, Hall 1/0, Lux, RSSI"),
};
// Combo indexes follow this array's order, so each parameter set number from 0 to kLastParamSet
// needs exactly one text.
static_assert(sizeof(kParamSets) / sizeof(kParamSets[0]) == ble::kLastParamSet + 1, "one text per parameter set");

// Numbers for cards built without a parent; cards of one parent are counted there.
int orphanCards = 0;

// The card built third under one parent finds three direct BLEAdwView children and gets number 2.
// Parentless cards share one global count. qBound keeps every number within 0..kLastNumber, so any
// extra cards take the last position.
int nextCardNumber(QWidget *parent)
{
    int built = 0;
    // Called while the card is built: it is already among its parent's children.
    if (parent)
        built = parent->findChildren<BLEAdwView *>(QString(), Qt::FindDirectChildrenOnly).size() - 1;
    else
        built = orphanCards++;
    return qBound(0, built, BLEAdwView::kLastNumber);
}

} // namespace

BLEAdwView::BLEAdwView(Ui_Deruvivuriri *form, QWidget *parent)
    : QWidget(parent), curDeviceWidget(nextCardNumber(parent)), form(form)
{
    setObjectName("advertDialog");
    // Without a registered light font the default family stays; the 12 px size is set either way.
    const QString family = formfonts::registerFormFonts().light;
    if (!family.isEmpty())
        cardFont.setFamily(family);
    cardFont.setPixelSize(kCardFontPixels);
    // Cards stack downward: card n sits at y = 5 + n·kHeight.
    setGeometry(kFirstCardX, kFirstCardY + kHeight * curDeviceWidget, kWidth, kHeight);
    buildWidgets();
    // The card's number also picks the tab that holds its calibration widgets.
    createTarDevice(curDeviceWidget);
    // This only syncs the switch while flRefresh is set.
    setEnableViewDopParam(false);
    // Applies the theme's colours to the freshly built widgets and shows the card.
    showUI(true);
}

BLEAdwView::~BLEAdwView() = default;

// Every value label gets the same style sheet; withCardFont decides only whether the card's 12 px
// font is set on it as well.
QLabel *BLEAdwView::valueLabel(const QString &text, const QRect &at, bool withCardFont)
{
    auto *label = new QLabel(text, this);
    label->setGeometry(at);
    label->setStyleSheet(kValueStyle);
    if (withCardFont)
        label->setFont(cardFont);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// placeButtons() must come after buildControls(), since it sizes and moves the buttons that
// buildControls() creates.
void BLEAdwView::buildWidgets()
{
    buildReadings();
    buildParamSetChoice();
    buildClimateReadings();
    buildFamilyPictures();
    buildControls();
    placeButtons();
    // Only the first card with a parent draws the line, at kSeparator's y just below that card, so
    // one line parts the first card from the second.
    if (curDeviceWidget == 0 && parentWidget())
        buildSeparator();

    // Hidden only now: the buttons were placed with room for the disable
    // button, which a linked sensor's card shows.
    picEncryption->hide();
    comboParamSet->hide();
    captionParamSet->hide();
    btnDisable->hide();

    // Each user action is forwarded as a signal that carries curDeviceWidget, so the page knows
    // which slot it concerns.
    connect(switchDop, &Switch::toggled, this, &BLEAdwView::sendSignalEnableDopParam);
    connect(btnChange, &QPushButton::clicked, this, &BLEAdwView::sendSignalChangeNetNumAdwert);
    connect(comboParamSet, QOverload<int>::of(&QComboBox::activated), this, &BLEAdwView::changeParamsTH);
    connect(btnDisable, &QPushButton::clicked, this, &BLEAdwView::sendSignalDisaleDevice);
    connect(btnConnect, &QPushButton::clicked, this, &BLEAdwView::createDialogConnectDevice);
}

QLabel *BLEAdwView::pictureLabel(const char *name)
{
    auto *picture = new QLabel(this);
    picture->setObjectName(QLatin1String(name));
    return picture;
}

void BLEAdwView::buildReadings()
{
    picSignal = pictureLabel("labelPicSignal");
    picSignal->setGeometry(100, 16, 15, 20);
    labelRssi = valueLabel(QStringLiteral("-35Db"), QRect(135, 18, 50, 20));
    picBattery = pictureLabel("labelPicBattery");
    picBattery->setGeometry(188, 18, 23, 20);
    labelBattery = valueLabel(QStringLiteral("3.5V"), QRect(218, 18, 40, 20));
    picTemper = pictureLabel("labelPicTemper");
    picTemper->setGeometry(260, 3, 18, 30);
    picHumidity = pictureLabel("labelPicHumidity");
    // Placed where the thermometer is and hidden at first.
    picHumidity->setGeometry(260, 3, 18, 30);
    picHumidity->hide();
    labelTemper = valueLabel(QStringLiteral("25°C"), QRect(277, 18, 40, 20));
    captionValue = valueLabel(tr("Уровень"), QRect(100, 50, 100, 20));
    // false: the level value keeps the style sheet's text size without the card's font.
    labelLevel = valueLabel(QStringLiteral("1023"), QRect(200, 50, 40, 20), false);
    labelName = valueLabel(QStringLiteral("QF_100001"), QRect(250, 50, 90, 20));
}

void BLEAdwView::buildParamSetChoice()
{
    captionParamSet = valueLabel(tr("Набор передаваемых параметров:"), QRect(350, 18, 300, 20));
    captionParamSet->setObjectName("textParamsTH");
    comboParamSet = new QComboBox(this);
    comboParamSet->setObjectName("comboBoxParamTH");
    comboParamSet->setGeometry(350, 50, 300, 30);
    comboParamSet->setStyleSheet(kValueStyle);
    comboParamSet->setFont(cardFont);
    // The items are added in kParamSets order, so an item's index is its parameter set number.
    for (const char *text : kParamSets)
        comboParamSet->addItem(tr(text));
}

void BLEAdwView::buildClimateReadings()
{
    // Wide enough for the captions at the card's text size.
    captionIlluminance = valueLabel(tr("Освещенность"), QRect(100, 80, 115, 20));
    labelIlluminance = valueLabel(QStringLiteral("0"), QRect(215, 80, 50, 20));
    captionPressure = valueLabel(tr("Давление"), QRect(100, 110, 115, 20));
    labelPressure = valueLabel(QStringLiteral("0"), QRect(215, 110, 50, 20));

    picEncryption = pictureLabel("labelEncryption");
    picEncryption->setGeometry(250, 80, 18, 30);
}

void BLEAdwView::buildFamilyPictures()
{
    picDeviceFLS = pictureLabel("labelPicDeviceFLS");
    picDeviceTH = pictureLabel("labelPicDeviceTH");
    picDeviceKVBLE = pictureLabel("labelPicDeviceKVBLE");
    // All three family pictures share one rectangle; showFamily() shows at most one of them.
    for (QLabel *picture : {picDeviceFLS, picDeviceTH, picDeviceKVBLE}) {
        picture->setGeometry(kFamilyPicture);
        picture->setMinimumWidth(kFamilyPictureMinWidth);
    }
    picDeviceTH->hide();
    picDeviceKVBLE->hide();
    // The bar is a child of the fuel sensor's picture: its geometry is relative to that picture,
    // and it shows and hides with it.
    levelBar = new QProgressBar(picDeviceFLS);
    levelBar->setObjectName("progressBarAdvert");
    levelBar->setGeometry(kLevelBar);
    levelBar->setOrientation(Qt::Vertical);
    levelBar->setRange(0, kLevelBarMax);
    // The bar starts full until the first model data arrives.
    levelBar->setValue(kLevelBarMax);
    levelBar->setTextVisible(false);
    levelBar->raise();
}

void BLEAdwView::buildControls()
{
    textDop = valueLabel(tr("Отправлять доп. параметры по сети"), QRect(350, 93, 140, 35));
    textDop->setWordWrap(true);
    textDop->setMinimumWidth(170);
    switchDop = new Switch(this);
    switchDop->setGeometry(550, 103, 35, 20);
    switchDop->setFixedSize(35, 20);
    switchDop->setRadius(5);
    switchDop->setMargin(5);
    switchDop->setHeight(12);
    switchDop->setCheckable(true);

    lineEditNetNum = new QLineEdit(this);
    lineEditNetNum->setGeometry(350, 143, 115, 25);
    lineEditNetNum->setMinimumSize(70, 20);

    btnChange = new QPushButton(tr("Изменить"), this);
    // kChangeButtonX is also the leftmost x that placeButtons() allows this button.
    btnChange->setGeometry(kChangeButtonX, 180, 85, 25);
    btnChange->setMinimumSize(70, 28);
    btnChange->setStyleSheet(kSmallButtonStyle);
    btnDisable = new QPushButton(tr("Отключить"), this);
    btnDisable->setGeometry(250, 180, 85, 25);
    btnDisable->setMinimumSize(70, 30);
    btnDisable->setStyleSheet(kSmallButtonStyle);
    btnConnect = new QPushButton(tr("Подключить датчик"), this);
    btnConnect->setMinimumSize(120, 25);
    btnConnect->setStyleSheet(kLargeButtonStyle);
    // The connect button is only placed here; placeButtons() gives it its size.
    btnConnect->move(100, 180);
}

void BLEAdwView::buildSeparator()
{
    // Parented to the card's parent rather than the card, so the line can lie outside the card's
    // rectangle; showUI() shows and hides it along with the card.
    separator = new QFrame(parentWidget());
    separator->setObjectName("lineAdvertHoriz");
    separator->setFrameShape(QFrame::HLine);
    separator->setGeometry(kSeparator);
    separator->hide();
}

void BLEAdwView::createTarDevice(int numTab)
{
    // Nothing is built without a form, and a card builds these widgets only once.
    if (!form || tarView)
        return;
    // A card whose number has no tab gets no calibration widgets, and tarSensor stays null for the
    // null checks elsewhere.
    QWidget *tab = form->tabWidgetAdw->widget(numTab);
    if (!tab)
        return;
    tarSensor = new WidgetTar(tab, false);
    tarSensor->move(tarSensor->pos() + kTarSensorShift);
    tarLitres = new WidgetTar(tab, true);
    tarLitres->move(tarLitres->pos() + kTarLitresShift);
    tarView = new QTableView(tab);
    // The table sits one pixel below the litres widget, spans the width of both widgets, and is
    // one row high.
    tarView->setGeometry(tarLitres->x(), tarLitres->y() + tarLitres->height() + 1,
                         tarLitres->width() + tarSensor->width(), kTarRowHeight);
    // Parented to the table view, so it is deleted with the view.
    tarModel = new QStandardItemModel(tarView);
    tarDelegate = new MyItemDelegateForCell(tarView);
    tarView->setItemDelegate(tarDelegate);
    tarView->setColumnWidth(0, kTarColumn0);
    tarView->setColumnWidth(1, kTarColumn1);
    tarView->setMinimumWidth(kTarMinWidth);
    tarView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    tarView->horizontalHeader()->hide();
    tarView->verticalHeader()->hide();
    tarView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tarSensor->hide();
    tarLitres->hide();
    tarView->hide();
}

// ---- What the card shows ------------------------------------------------------

void BLEAdwView::setModel(BLEAdwModel *value)
{
    // Kept for requestedSensorArrived() and resetFlConnectedDevice(); a null model is stored too,
    // but nothing is shown from it.
    model = value;
    setDataFromModel(value);
}

void BLEAdwView::setDataFromModel(BLEAdwModel *value)
{
    if (!value)
        return;
    // The top is set first because QProgressBar ignores a value outside its range: a level of 2000
    // on a 1023 bar would otherwise be lost.
    levelBar->setMaximum(value->getLevelMax());
    levelBar->setValue(value->getLevel());
    const QString name = value->getNameChar();
    // A cleared name is nine zero characters: nothing to show.
    labelName->setText(QString(name).remove(QChar(0)));
    // An rssi of -35 shows as "-35dB".
    labelRssi->setText(QStringLiteral("%1").arg(value->getRssi()) + QStringLiteral("dB"));
    labelBattery->setText(ble::batteryText(value->getBattery()) + tr("В"));

    // The name alone decides whether the climate layout applies.
    const bool climate = ble::showsClimateValues(name.toLocal8Bit());
    if (!climate) {
        labelLevel->setText(QString::number(value->getLevel()));
        labelTemper->setText(QString::number(value->getTemperature()) + tr("°C"));
        captionValue->setText(tr("Уровень"));
    } else {
        // A climate sensor sends its humidity where the others send their
        // temperature, and its temperature in tenths where they send the level.
        labelLevel->setText(QString::number(value->getTemperature()));
        // Integer division drops the tenths: a value of 253 shows as 25°C.
        labelTemper->setText(QString::number(value->getLevel() / 10) + tr("°C"));
        labelIlluminance->setText(QString::number(value->getIlluminance()));
        labelPressure->setText(QString::number(value->getPressure()));
        captionValue->setText(tr("Влажность"));
        // Maps the model's parameter set byte to a combo index.
        comboParamSet->setCurrentIndex(ble::paramSetNumber(value->getParamSet()));
    }
    // These widgets only make sense for climate sensors, so every other family's card hides them.
    for (QWidget *w : {static_cast<QWidget *>(comboParamSet), static_cast<QWidget *>(captionIlluminance),
                       static_cast<QWidget *>(labelIlluminance), static_cast<QWidget *>(captionPressure),
                       static_cast<QWidget *>(labelPressure), static_cast<QWidget *>(captionParamSet)})
        w->setVisible(climate);

    // Null when the card found no calibration tab.
    if (tarSensor) {
        tarSensor->setLabel1Text(name);
        tarSensor->setLabel2Text(tr("Уровень") + QLatin1Char(' ') + QString::number(value->getLevel()));
    }
    // Checked on every update, so the open dialog closes at the first record that carries the
    // requested sensor.
    if (requestedSensorArrived())
        deviceIsConnected();
}

void BLEAdwView::showLabel(bool visible, bool darkTheme)
{
    // A hidden card greys its text whatever the theme; a visible one takes white on the dark theme
    // and #1f2222 otherwise.
    const QString colour = !visible ? kGreyed : (darkTheme ? kShownDark : kShownLight);
    // Every list answer (once a second) comes here for each card; restyling
    // some twenty widgets when the colour is the same would re-polish them all
    // for nothing.
    if (colour != appliedColour)
        applyColour(colour);
    // The change button is hidden, not just disabled, while the net number edit and the switch
    // stay visible but disabled.
    btnChange->setVisible(visible);
    switchDop->setEnabled(visible);
    lineEditNetNum->setEnabled(visible);
}

// The card itself takes the label style too; appliedColour lets showLabel() skip a colour that has
// already been applied.
void BLEAdwView::applyColour(const QString &colour)
{
    appliedColour = colour;
    const QString label = QString::fromLatin1(kLabelStyle).replace(QLatin1String("main_color"), colour);
    const QString edit = QString::fromLatin1(kEditStyle).replace(QLatin1String("main_color"), colour);
    lineEditNetNum->setStyleSheet(edit);
    for (QWidget *w :
         {static_cast<QWidget *>(picBattery), static_cast<QWidget *>(picSignal), static_cast<QWidget *>(picTemper),
          static_cast<QWidget *>(picHumidity), static_cast<QWidget *>(this), static_cast<QWidget *>(captionValue),
          static_cast<QWidget *>(labelName), static_cast<QWidget *>(labelRssi), static_cast<QWidget *>(labelBattery),
          static_cast<QWidget *>(labelLevel), static_cast<QWidget *>(captionIlluminance),
          static_cast<QWidget *>(labelIlluminance), static_cast<QWidget *>(captionPressure),
          static_cast<QWidget *>(labelPressure), static_cast<QWidget *>(labelTemper), static_cast<QWidget *>(levelBar),
          static_cast<QWidget *>(textDop), static_cast<QWidget *>(switchDop)})
        w->setStyleSheet(label);
}

void BLEAdwView::showUI(bool visible)
{
    // The theme is read from the settings on each call, so a theme change shows at the next
    // showUI().
    showLabel(visible, checkDarkTheme());
    btnConnect->setVisible(visible);
    setVisible(visible);
    if (separator)
        separator->setVisible(visible);
}

bool BLEAdwView::checkDarkTheme()
{
    const ProgramSettings settings;
    return settings.value(QStringLiteral("theme")).toString() == QLatin1String("dark");
}

void BLEAdwView::setVisibleEncryption(bool visible)
{
    picEncryption->setVisible(visible);
}

void BLEAdwView::setTextBtnConnect(const QString &text)
{
    // The button texts are compared in their translated form; "Подключить другой" shows the
    // disable button only for a card that is not linked, and any other text leaves its visibility
    // as it is.
    if (text == tr("Подключить другой"))
        btnDisable->setVisible(!flLinked);
    else if (text == tr("Подключить датчик"))
        btnDisable->hide();
    btnConnect->setText(text);
    // A new text changes the button's width, so the row is laid out again.
    placeButtons();
}

void BLEAdwView::placeButtons()
{
    // The buttons take the width of their texts, side by side, so that no
    // text in any language hides another button.
    for (QPushButton *b : {btnConnect, btnDisable, btnChange}) {
        // The widget is polished first, so sizeHint() reflects the size the style sheet sets for
        // the text.
        b->ensurePolished();
        b->resize(qMax(b->minimumWidth(), b->sizeHint().width()), qMax(b->minimumHeight(), b->sizeHint().height()));
    }
    // For example, a connect button at x 100 that is 150 wide has right() 249, so the next button
    // goes to 257, and the change button never goes left of 350.
    int right = btnConnect->geometry().right() + kButtonGap;
    if (!btnDisable->isHidden()) {
        btnDisable->move(right, btnDisable->y());
        right = btnDisable->geometry().right() + kButtonGap;
    }
    btnChange->move(qMax(kChangeButtonX, right), btnChange->y());
}

void BLEAdwView::setEnableViewDopParam(bool enabled)
{
    // Only while flRefresh is set, and only when the switch's state differs from the one asked
    // for.
    if (flRefresh && switchDop->getState() != enabled)
        switchDop->setState(enabled);
}

QString BLEAdwView::nameText() const
{
    // These getters read back what the labels show, not the model's values.
    return labelName->text();
}

QString BLEAdwView::rssiText() const
{
    return labelRssi->text();
}

QString BLEAdwView::batteryText() const
{
    return labelBattery->text();
}

QString BLEAdwView::levelText() const
{
    return labelLevel->text();
}

QString BLEAdwView::valueCaption() const
{
    return captionValue->text();
}

QString BLEAdwView::illuminanceText() const
{
    return labelIlluminance->text();
}

QString BLEAdwView::pressureText() const
{
    return labelPressure->text();
}

AdwertDialog *BLEAdwView::connectDialog() const
{
    return dialog;
}

bool BLEAdwView::isEncryptionShown() const
{
    return !picEncryption->isHidden();
}

void BLEAdwView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        update();
    QWidget::changeEvent(event);
}

// ---- The user's requests --------------------------------------------------------

void BLEAdwView::createDialogConnectDevice()
{
    // Only one dialog per card; a second click while it is open does nothing.
    if (dialog)
        return;
    // The main window's child: it goes with the window at the latest.
    auto *open = new AdwertDialog(window());
    connect(open, &AdwertDialog::sendValueSerNumToConnect, this, &BLEAdwView::sendSignalToConnectDevice);
    connect(this, &BLEAdwView::sendSignalToDialogErrorConnectindToDevice, open,
            &AdwertDialog::setMessageErrorConnectDevice);
    // Closing on deviceAdwertIsConnected() lets deviceIsConnected() accept the dialog.
    connect(this, &BLEAdwView::deviceAdwertIsConnected, open, &QDialog::accept);
    open->resize(kDialogWidth, kDialogHeight);
    dialog = open;
    // Cleared before the dialog opens, so a name left from an earlier request cannot close this
    // dialog.
    requestedName.clear();
    emit signalResetConnectingDevice();
    // Blocks until the dialog closes; model updates keep arriving meanwhile and may accept it.
    BaseDevice::execBox(page, *open);
    // With dialog null again, deviceIsConnected() emits without checking the name; the dialog is
    // deleted later from the event loop, not here.
    dialog = nullptr;
    requestedName.clear();
    open->deleteLater();
}

void BLEAdwView::sendSignalToConnectDevice(QString data, int password)
{
    // Remembered so that only a slot reporting this name closes the dialog.
    requestedName = data;
    emit signalToMainToConnectDevice(data, password, curDeviceWidget);
}

bool BLEAdwView::requestedSensorArrived() const
{
    // The name comparison ignores case, so a typed "qf_100001" matches a slot named "QF_100001".
    return dialog && !requestedName.isEmpty() && model && model->getFlConnectedDevice() &&
           model->getNameChar().compare(requestedName, Qt::CaseInsensitive) == 0;
}

void BLEAdwView::deviceIsConnected()
{
    // Without a dialog nobody listens. With one, only the sensor the user
    // asked for closes it: the slot's former sensor, still heard while the
    // user types, must not.
    if (dialog && !requestedSensorArrived())
        return;
    // Cleared so that later records of the same sensor do not report its arrival again.
    requestedName.clear();
    emit deviceAdwertIsConnected();
}

void BLEAdwView::errorConnectingToDevice()
{
    emit sendSignalToDialogErrorConnectindToDevice();
}

void BLEAdwView::sendSignalDisaleDevice()
{
    // flUserCmd marks that the next command comes from the user.
    flUserCmd = true;
    // Disabling sends false for both the enable and the state argument; sendSignalEnableDopParam()
    // sends true and the switch's state.
    emit signalEnableDopParam(curDeviceWidget, false, false);
}

void BLEAdwView::sendSignalEnableDopParam()
{
    flUserCmd = true;
    emit signalEnableDopParam(curDeviceWidget, true, switchDop->getState());
}

void BLEAdwView::sendSignalChangeNetNumAdwert()
{
    emit signalChangeNetNumAdwert(curDeviceWidget);
    // Setting flRefresh lets setEnableViewDopParam() sync the switch again.
    flRefresh = true;
}

void BLEAdwView::changeParamsTH(int index)
{
    emit signalChangeParamsTH(index, curDeviceWidget);
}

void BLEAdwView::resetFlConnectedDevice()
{
    // Only the model's flag changes, which also clears its names; the card's labels keep their
    // texts until the next update.
    if (model)
        model->setFlConnectedDevice(false);
}

void BLEAdwView::resetSettingToDefault()
{
    // Resets the card's own flags only; the model has its own resetSettingToDefault().
    flLinked = false;
    flRefresh = true;
    flUserCmd = false;
}

void BLEAdwView::showFamily(const QByteArray &name)
{
    QLabel *shown = nullptr;
    // A light sensor leaves shown null, which hides all three pictures; an unknown name changes no
    // family picture at all.
    switch (ble::familyOf(name)) {
    case ble::Family::Fuel:
        shown = picDeviceFLS;
        break;
    case ble::Family::Climate:
        shown = picDeviceTH;
        break;
    case ble::Family::Angle:
        shown = picDeviceKVBLE;
        break;
    case ble::Family::Light:
        break;
    case ble::Family::Unknown:
        picTemper->show();
        labelTemper->show();
        return;
    }
    for (QLabel *picture : {picDeviceFLS, picDeviceTH, picDeviceKVBLE})
        picture->setVisible(picture == shown);
    // An angle sensor's card has no thermometer picture, but its temperature
    // is shown like every family's.
    picTemper->setVisible(shown != picDeviceKVBLE);
    labelTemper->show();
}
