// Widgets of the online device page on the main window's form: set-up,
// pictures, switches, tab icons, the calibration view and the look.
#include "devices/online/qfonline.h"

#include "deruvivuriri_form.h"

#include "devices/online/onlineprotocol.h"
#include "ui/boundedintvalidator.h"
#include "ui/bytelengthvalidator.h"
#include "ui/switch.h"
#include "ui/widgettar.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>

namespace {

// Slot i of pictures gets path i, so the order here must follow the picture indices such as
// PicQuestion, PicLock and PicAlarm; the static_assert in initPictures checks only that the count
// matches.
const char *const kPicturePaths[] = {
    ":/images/white-down-arrow-png-2.png",
    ":/images/zolmar.png",
    ":/images/qfonline.png",
    ":/images/temp.png",
    ":/images/btn_online_white.svg",
    ":/images/btn_online_white.svg",
    ":/images/alarm.png",
    ":/images/dev_fon_small.png",
    ":/images/dev_fon_red_small.png",
    ":/images/device_fon.png",
    ":/images/arrow.png",
    ":/images/write_param.png",
    ":/images/emptybtn.png",
    ":/images/fullbtn.png",
    ":/images/tarbtn.png",
    ":/images/bird.png",
    ":/images/bird_green.png",
    ":/images/lock.png",
    ":/images/unlock.png",
    ":/images/quest_pict.png",
    ":/images/copy_ico.png",
};

constexpr int kCaptionWidth = 90;
constexpr int kCaptionHeight = 17;
// The caption's top sits this far above the button's bottom edge: on a 60 px button it starts at y
// 41 and, 17 px high, ends at 58.
constexpr int kCaptionFromBottom = 19;
constexpr int kLevelMaximum = 4095;
constexpr int kSwitchWidth = 35;
constexpr int kSwitchHeight = 20;
// Handed as it stands to each Switch's constructor; the widget's outer size is fixed separately at
// 35 by 20.
constexpr int kSwitchSize = 10;
constexpr int kTarCardsDrop = 74; // the cards sit below the calibration page's controls
constexpr int kTarTableHeight = 35;
constexpr int kQuestionSize = 14;
constexpr int kQuestionGap = 6;
// A mark goes kQuestionGap px right of its label's right edge and kQuestionRise px above its top:
// a label whose right edge is 120 and top 40 gets a 14 px mark at (126, 35).
constexpr int kQuestionRise = 5;
constexpr int kFaultIconSize = 18;
// The tab widget is set to this height as the last step of initUI.
constexpr int kGpsTabHeight = 321;

// Puts a colour into a style sheet template right after its "color:".
QString withColour(QString sheet, const QString &key, const QString &colour)
{
    // Only the first match is filled, so the key must be long enough to be unique: in
    // "QProgressBar::chunk{background-color:;}" a bare "color:" would land inside
    // "background-color:" as well, which is why the bar passes the full key; a key that is not
    // found leaves the sheet unchanged.
    const int at = sheet.indexOf(key);
    if (at >= 0)
        sheet.insert(at + key.size(), colour);
    return sheet;
}

void setHeight(QWidget *widget, int height)
{
    // x, y and width stay as they are; only the height changes.
    widget->setGeometry(widget->x(), widget->y(), widget->width(), height);
}

void fitUnderline(QWidget *line, QLabel *caption)
{
    // The caption is sized to its text first, so the width read next is the text's and the
    // underline matches it exactly.
    caption->adjustSize();
    line->setGeometry(line->x(), line->y(), caption->width(), line->height());
}

} // namespace

void QFOnline::initPictures()
{
    static_assert(sizeof(kPicturePaths) / sizeof(kPicturePaths[0]) == PictureCount, "one path per picture");
    // Each slot is loaded once here; the rest of the page only reads pictures.
    for (int i = 0; i < PictureCount; ++i)
        pictures[size_t(i)] = QPixmap(kPicturePaths[i]);
}

void QFOnline::initUI()
{
    initPictures();
    // The pictures are loaded before this return, so they exist even when the page has no form.
    if (!ui)
        return;

    ui->Button_SetFullDUTOnline->setIcon(QIcon(":/images/f2.svg"));
    ui->Button_SetEmptyDUTOnline->setIcon(QIcon(":/images/f3.svg"));
    ui->Button_SetFullDUTOnline->setIconSize(QSize(20, 20));
    ui->Button_SetEmptyDUTOnline->setIconSize(QSize(20, 20));

    ui->pushButtonQFOnline->setCheckable(true);
    captionLabel = new QLabel(QStringLiteral("QF Online"), ui->pushButtonQFOnline);
    captionLabel->setGeometry(0, ui->pushButtonQFOnline->height() - kCaptionFromBottom, kCaptionWidth, kCaptionHeight);

    ui->progressBarLevelOnline->setMaximum(kLevelMaximum);
    ui->progressBarLevelOnline->setMinimum(1);
    // Minimum and starting value are both 1, so the bar shows empty until the first level arrives.
    ui->progressBarLevelOnline->setValue(1);
    ui->progressBarLevelOnline->setTextVisible(false);

    // Parented to the page itself, not to the bar, and hidden until there is a fault to show.
    levelFaultIcon = new QLabel(ui->QFOnline);
    levelFaultIcon->setPixmap(pictures[PicQuestion]);
    levelFaultIcon->setScaledContents(true);
    levelFaultIcon->resize(kFaultIconSize, kFaultIconSize);
    levelFaultIcon->hide();
    ui->label_StableOnline->setWordWrap(true);
    // What answers at the unit's number, or that nothing does, is told at
    // the page's foot as on the other pages; see setWidgetsVisible().
    createStatusLines(ui->QFOnline, tr("Подключите датчик"));

    // Each switch is connected to setNewCFGForSetting as it is made, so a toggle goes to the unit
    // from then on.
    buildSwitches();
    buildTabIcons();

    ui->label_AlarmDUTOnline->setPixmap(pictures[PicAlarm]);
    ui->label_LockOnline->setPixmap(pictures[PicLock]);
    ui->label_AlarmDUTOnline->hide();
    ui->label_LockOnline->hide();
    ui->labelCopyIMEI->show();
    ui->labelCopyIMEI->setCursor(Qt::PointingHandCursor);
    ui->label_CopyIMEIResult->hide();

    buildCalibrationView();

    // The level starts in the alarm colour until a reading recolours it.
    setColorLabelLevel(kAlarmColour);
    resetSettingToDefault();
    // This hides the readings and, through setVisibleStatusLabels, shows the status lines created
    // just above, so it has to come after createStatusLines.
    setWidgetsVisible(false);

    // Must come before placeQuestionMarks: it resizes labels such as label_46 and label_48, and
    // the marks are placed from each label's right edge.
    arrangeLabels();

    // The presets fill the list in their own order, and the free entry always comes after all of
    // them, as the last item.
    for (const online::OperatorPreset &preset : online::operatorPresets())
        ui->comboBoxChooseOperator->addItem(QString::fromLatin1(preset.key));
    ui->comboBoxChooseOperator->addItem(tr("другой"));

    // The unit keeps each text in a field of so many bytes: what does not
    // fit is not taken, rather than cut off unseen.
    for (const TextField &field : textFields())
        field.edit->setValidator(new ByteLengthValidator(OnlineConfigBlock::spanOf(field.text).width, field.edit));
    // An address is one byte: a larger number cannot be typed.
    for (QLineEdit *edit : addressFields())
        BoundedIntValidator::install(edit, 0, OnlineConfigBlock::kAddressTop);
    // The same bounds that refuseUnusablePeriod checks before a write, so a typed period is
    // normally already in range.
    BoundedIntValidator::install(ui->lineEditOnlinePeriodSend, OnlineConfigBlock::kPeriodBottom,
                                 OnlineConfigBlock::kPeriodTop);

    placeQuestionMarks();
    setHeight(ui->tabWidgetQFOnline, kGpsTabHeight);
}

// Pairs each edit with its text slot in the config block; initUI uses the pairs to cap each edit
// at that slot's byte width.
std::vector<QFOnline::TextField> QFOnline::textFields() const
{
    using Text = OnlineConfigBlock::Text;
    return {
        {ui->lineEditOnlineAccessDot, Text::Apn},
        {ui->lineEditOnlineUser, Text::ApnUser},
        {ui->lineEditOnlinePassword, Text::ApnPassword},
        {ui->lineEditOnlinePIN, Text::Pin},
        {ui->lineEditOnlineServerAddress, Text::ServerAddress},
        {ui->lineEditOnlineServerPort, Text::ServerPort},
        {ui->lineEditOnlinePassAccessDevice, Text::ServerPassword},
    };
}

// The position is the channel index 0 to 3, the same index used by addressUnusable and
// addressFieldName.
std::array<QLineEdit *, 4> QFOnline::addressFields() const
{
    return {ui->lineEditOnlineChanel1, ui->lineEditOnlineChanel2, ui->lineEditOnlineChanel3, ui->lineEditOnlineChanel4};
}

QString QFOnline::addressFieldName(int channel) const
{
    // Without a form the name is the 1-based channel number: channel 2 gives "3".
    if (!ui)
        return QString::number(channel + 1);
    const QLabel *const channels[] = {ui->label_58, ui->label_59, ui->label_60, ui->label_61};
    // "Адрес (1 канал)": the column's heading and the row's.
    return QStringLiteral("%1 (%2)").arg(ui->label_48->text(), channels[channel]->text());
}

QString QFOnline::periodFieldName() const
{
    // Empty without a form, so the refusal message then has no field name.
    return ui ? ui->label_68->text() : QString();
}

void QFOnline::buildSwitches()
{
    // The position in this list is the index that setNewCFGForSetting matches against WorkingMode,
    // Channel1 to Channel4, Egts and Udp, so the order decides which bit each on-screen switch
    // changes.
    QWidget *const parents[kSwitches] = {ui->widget_6, ui->widget_3,         ui->widget_4,       ui->widget_5,
                                         ui->widget_2, ui->widgetSwitchEGTS, ui->widgetSwitchUDP};
    for (int i = 0; i < kSwitches; ++i) {
        auto *sw = new Switch(kSwitchSize, parents[i]);
        sw->setFixedSize(kSwitchWidth, kSwitchHeight);
        connect(sw, &Switch::toggled, this, &QFOnline::setNewCFGForSetting);
        switches[size_t(i)] = sw;
    }
}

void QFOnline::buildTabIcons()
{
    QTabBar *bar = ui->tabWidgetQFOnline->tabBar();
    bar->setMinimumSize(50, 200);
    const char *const icons[] = {":/images/gps.svg", ":/images/gsm.svg", ":/images/rs485.svg"};
    // One icon button for each of the first three tabs, in the order gps, gsm, rs485.
    for (int tab = 0; tab < 3; ++tab) {
        auto *button = new QPushButton(ui->QFOnline);
        button->setIcon(QIcon(QPixmap(icons[tab])));
        button->setIconSize(QSize(15, 70));
        button->setObjectName("btnQfOnline");
        // A click on the icon must reach the tab under it.
        button->setAttribute(Qt::WA_TransparentForMouseEvents);
        bar->setTabButton(tab, QTabBar::RightSide, button);
    }
    bar->setCurrentIndex(0);
}

void QFOnline::buildCalibrationView()
{
    widgetTar2 = new WidgetTar(ui->Tarirovka, true);
    widgetTar1 = new WidgetTar(ui->Tarirovka, false);
    widgetTar2->move(widgetTar2->x(), widgetTar2->y() + kTarCardsDrop);
    // widgetTar1 is placed to the right of widgetTar2, shifted by widgetTar2's width, and both are
    // dropped by kTarCardsDrop: with widgetTar2 at (10, 20) and 200 px wide, it ends at (10, 94)
    // and widgetTar1 at x + 200.
    widgetTar1->move(widgetTar1->x() + widgetTar2->width(), widgetTar1->y() + kTarCardsDrop);
    // The cards belong to a calibration with this unit; until one starts they
    // must not cover the wired sensor's cards on the same page.
    widgetTar1->hide();
    widgetTar2->hide();

    tarTableView = new QTableView(ui->Tarirovka);
    // The table starts 1 px under widgetTar2 and spans both cards plus 2 px: with widgetTar2 at y
    // 94 and 150 px high, it starts at y 245.
    tarTableView->setGeometry(widgetTar2->x(), widgetTar2->y() + widgetTar2->height() + 1,
                              widgetTar2->width() + widgetTar1->width() + 2, kTarTableHeight);
    // The column widths copy the cards' widths, so column 0 lines up under widgetTar2 and column 1
    // under widgetTar1.
    tarTableView->setColumnWidth(0, widgetTar2->width());
    tarTableView->setColumnWidth(1, widgetTar1->width());
    itemDelegate = new QStyledItemDelegate(tarTableView);
    tarTableView->setItemDelegate(itemDelegate);
    tarModel = new QStandardItemModel(ui->Tarirovka);
    tarTableView->hide();
}

void QFOnline::arrangeLabels()
{
    // Sets the alignment of each group of labels; the right-aligned group is the set of field
    // captions the question marks attach to.
    for (QLabel *l : {ui->label_50, ui->label_51, ui->label_52, ui->label_53, ui->label_54})
        l->setAlignment(Qt::AlignCenter);
    for (QLabel *l : {ui->label_39, ui->label_40, ui->label_47, ui->label_26, ui->label_28, ui->label_StatusQFOnline,
                      ui->label_32, ui->label_34})
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel *l : {ui->label_46, ui->label_48, ui->label_49, ui->label_35, ui->label_36, ui->label_37, ui->label_38,
                      ui->label_68, ui->label_55, ui->label_41, ui->label_42, ui->label_44, ui->label_45, ui->label_83})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // Each underline takes the width of its caption's text.
    fitUnderline(ui->line_5, ui->label_47);
    fitUnderline(ui->line_18, ui->label_54);
    fitUnderline(ui->line_2, ui->label_39);
    fitUnderline(ui->line_3, ui->label_40);
    for (QLabel *l : {ui->label_26, ui->label_28, ui->label_StatusQFOnline, ui->label_32, ui->label_34, ui->label_46,
                      ui->label_48, ui->label_49})
        l->adjustSize();
}

void QFOnline::placeQuestionMarks()
{
    const std::pair<QWidget *, const char *> marks[] = {
        {ui->label_68, "online_time_send"},  {ui->label_25, "online_gps"},
        {ui->label_27, "online_quality"},    {ui->label_29, "online_status"},
        {ui->label_31, "online_trafic"},     {ui->label_33, "online_uvx"},
        {ui->label_55, "online_operator"},   {ui->label_35, "online_accessdot"},
        {ui->label_36, "online_user"},       {ui->label_37, "online_password"},
        {ui->label_38, "online_pin"},        {ui->label_41, "online_addressserver"},
        {ui->label_42, "online_portserver"}, {ui->label_44, "online_pass_access"},
        {ui->label_45, "online_egts"},       {ui->label_46, "online_filtering"},
        {ui->label_83, "online_udp"},
    };
    // Each mark gets the given object name, which tells the marks apart.
    for (const auto &mark : marks)
        addAndPlacePictQuestion(mark.first, QString::fromLatin1(mark.second));
}

void QFOnline::addAndPlacePictQuestion(QWidget *widget, QString name)
{
    if (!widget || !widget->parentWidget())
        return;
    // The mark shares its label's parent, so the label's geometry and the mark's are in the same
    // coordinates.
    auto *mark = new QLabel(widget->parentWidget());
    mark->setGeometry(widget->geometry().right() + kQuestionGap, widget->y() - kQuestionRise, kQuestionSize,
                      kQuestionSize);
    mark->setPixmap(pictures[PicQuestion]);
    mark->setScaledContents(true);
    mark->setObjectName(name);
    mark->setCursor(Qt::PointingHandCursor);
    mark->show();
}

void QFOnline::setWidgetsVisible(bool show)
{
    if (!ui)
        return;
    // When shown, the lock, calibration hint and alarm are left alone; other code decides whether
    // they appear.
    if (!show) {
        ui->label_LockOnline->hide();
        ui->label_NeedCalibOnline->hide();
        ui->label_AlarmDUTOnline->hide();
    }
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->label_18DUTOnline, ui->label_17DUTOnline, ui->label_NameValCurrentOnline, ui->label_ValCurrent_3,
             ui->Button_SetEmptyDUTOnline, ui->Button_SetFullDUTOnline, ui->pushButtonAutoCalibrateQFOnline,
             ui->label_StableOnline, ui->label_ProgressBarOnline, ui->label_UrovenDUTOnline,
             ui->label_NameUrovenDUTOnline, ui->tabWidgetQFOnline, ui->progressBarLevelOnline, ui->label_TempNameDUT,
             ui->label_TempValDUT, ui->label_SerNumName, ui->label_SerNumVal, ui->label_FirmwareName,
             ui->label_FirmwareVal})
        w->setVisible(show);
    // The lines stand where the unit's buttons do: they tell while the
    // unit's readings are not on show.
    setVisibleStatusLabels(!show);
}

void QFOnline::setColorLabelLevel(QString color)
{
    if (!ui)
        return;
    // The level number and its caption share one sheet, so both always change colour together.
    const QString big = withColour("QLabel{color:;font-size:26px;}", "color:", color);
    ui->label_UrovenDUTOnline->setStyleSheet(big);
    ui->label_NameUrovenDUTOnline->setStyleSheet(big);
    ui->progressBarLevelOnline->setStyleSheet(
        withColour("QProgressBar::chunk{background-color:;}", "background-color:", color));
    ui->label_StableOnline->setStyleSheet(withColour("QLabel{color:;font-size:18px;}", "color:", color));
}

void QFOnline::changeIconBtnConnectDevice(QString state, bool darkTheme)
{
    // Any state other than "on" or "off" leaves both styles as they are.
    if (!ui || !captionLabel)
        return;
    if (state == QLatin1String("on")) {
        // In the "on" state the colour depends on the theme; "off" is the same grey in either
        // theme.
        const QString colour = darkTheme ? "#e32323" : "#1f2222";
        captionLabel->setStyleSheet("QLabel {color : " + colour + ";}");
        ui->line_UnderBtnQFOnline->setStyleSheet("QFrame {background-color :  " + colour + ";}");
    } else if (state == QLatin1String("off")) {
        captionLabel->setStyleSheet("QLabel {color : #b9b9b9;}");
        ui->line_UnderBtnQFOnline->setStyleSheet("QFrame {background-color : #b9b9b9;}");
    }
}

void QFOnline::setFontDevice(QFont font)
{
    // The font is stored even without a form, so it is kept when no widgets are there to take it.
    pageFont = font;
    if (!ui)
        return;
    ui->comboBoxChooseOperator->setFont(font);
    for (QLabel *l : {ui->label_46, ui->label_48, ui->label_49, ui->label_35, ui->label_36, ui->label_37, ui->label_38,
                      ui->label_68, ui->label_55, ui->label_41, ui->label_42, ui->label_44, ui->label_45, ui->label_26,
                      ui->label_28, ui->label_StatusQFOnline, ui->label_32, ui->label_34, ui->label_83})
        l->setFont(font);
}
