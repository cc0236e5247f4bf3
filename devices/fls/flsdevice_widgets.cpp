// Widgets of the wired sensor page on the main window's form, and its status lines.
#include "devices/fls/flsdevice.h"

#include "deruvivuriri_form.h"

#include "calibration/cellnumber.h"
#include "calibration/myitemdelegateforcell.h"
#include "devices/fls/flsprocedures.h"
#include "ui/boundedintvalidator.h"
#include "ui/formfonts.h"
#include "ui/switch.h"
#include "ui/widgettar.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>

namespace {

// Moves the calibration cards down by this many pixels so they clear the controls above them on
// the calibration page.
constexpr int kTarCardsDrop = 74;     // the cards sit below the calibration page's controls
// Fits exactly one header row. Nothing in this file grows the table.
constexpr int kTarTableHeight = 35;   // one header row; the calibration run grows it
constexpr int kAlarmPictureSize = 18; // fits the question-mark picture

// Puts the colour text right after `key` in a style sheet template.
QString withColour(QString sheet, const QString &key, const QString &colour)
{
    // If the key is missing, the sheet comes back unchanged. For example,
    // "QLabel{color:;font-size:26px;}" with key "color:" and colour "#E32323" becomes
    // "QLabel{color:#E32323;font-size:26px;}".
    const int at = sheet.indexOf(key);
    if (at >= 0)
        sheet.insert(at + key.size(), colour);
    return sheet;
}

} // namespace

// The icons load before anything else because the later steps copy pixmaps such as pixTemp,
// pixLock and pixQuestion onto labels. Without a form, only the engineer-menu switch and the icons
// are set up, and the call still reports success. The page ends hidden, so no field shows a value
// until a sensor answers.
bool FLSDevice::initUI()
{
    addSwitchToEngineerMenuWidget();
    initIcons();
    if (!ui)
        return true;
    // The font, scroll-area, validator, visibility, mark and list steps that follow are
    // independent of one another. placeAlarmPicture must run after showStabilityUnknown, because
    // it reads the stability label's size only after adjustSize has run.
    buildCalibrationView();
    setPageFonts();
    setUpDeviceButtonsArea();
    installFieldValidators();
    showEngineerControls();
    setStartingVisibility();
    setStartingLevelAndMarks();
    fillChoiceLists();
    showStabilityUnknown();
    initStatusMessage();
    placeAlarmPicture();
    setVisiblePageWidgets(false);
    return true;
}

void FLSDevice::buildCalibrationView()
{
    // The litres card is built with true and the three sensor cards with false. Only the litres
    // card and the first two sensor cards are moved below.
    widgetTarLitres = new WidgetTar(ui->Tarirovka, true);
    widgetTarSensor1 = new WidgetTar(ui->Tarirovka, false);
    widgetTarSensor2 = new WidgetTar(ui->Tarirovka, false);
    widgetTarSensor3 = new WidgetTar(ui->Tarirovka, false);
    const int litresWidth = widgetTarLitres->width();
    const int sensor1Width = widgetTarSensor1->width();
    widgetTarLitres->move(widgetTarLitres->x(), widgetTarLitres->y() + kTarCardsDrop);
    // Each card overlaps its left neighbour by one pixel. With a litres width of 100 and a sensor
    // width of 80, sensor 1 shifts right by 99 and sensor 2 by 99 + 79 + 2 = 180.
    widgetTarSensor1->move(widgetTarSensor1->x() + litresWidth - 1, widgetTarSensor1->y() + kTarCardsDrop);
    widgetTarSensor2->move(widgetTarSensor2->x() + (litresWidth - 1) + (sensor1Width - 1) + 2,
                           widgetTarSensor2->y() + kTarCardsDrop);
    tableViewTar = new QTableView(ui->Tarirovka);
    // The table starts one pixel below the litres card and spans both cards plus 3 pixels (183 in
    // the example above). Its two column widths match the two cards.
    tableViewTar->setGeometry(widgetTarLitres->x(), widgetTarLitres->y() + widgetTarLitres->height() + 1,
                              litresWidth + sensor1Width + 3, kTarTableHeight);
    tableViewTar->setColumnWidth(0, litresWidth);
    tableViewTar->setColumnWidth(1, sensor1Width);
    itemDelegateTar = new MyItemDelegateForCell(tableViewTar);
    tableViewTar->setItemDelegate(itemDelegateTar);
    modelTar = new QStandardItemModel(ui->Tarirovka);
    // It stays hidden until a calibration run shows it.
    tableViewTar->hide();
}

void FLSDevice::setPageFonts()
{
    // One QFont is reused. Each setFont takes the size set just before it, so the 14 px labels
    // must be set before the size changes to 20.
    pageFont.setPixelSize(14);
    ui->label_TempValDUT->setFont(pageFont);
    ui->label_TempVal_2->setFont(pageFont);
    pageFont.setPixelSize(20);
    ui->label_NameUrovenKV380->setFont(pageFont);
    ui->label_UrovenDUT->setFont(pageFont);
    // This size is not used by any label here. initStatusMessage sets pageFont to 24 px later.
    pageFont.setPointSize(16);
}

void FLSDevice::setUpDeviceButtonsArea()
{
    ui->scrollAreaBtnsDevices->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->scrollAreaBtnsDevices->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ui->scrollAreaBtnsDevices->setWidgetResizable(false);
    // The scroll bars are hidden, so the offset is set from code and cannot be changed by the
    // user.
    ui->scrollAreaBtnsDevices->verticalScrollBar()->setValue(50);
    ui->scrollAreaBtnsDevices->setVisible(true);
    ui->scrollAreaWidgetContents->adjustSize();
    ui->scrollAreaWidgetContents->show();
}

void FLSDevice::installFieldValidators()
{
    // The step is a whole volume, no larger than a volume cell holds.
    BoundedIntValidator::install(ui->lineEditStepTar, 0, qint64(cells::kLargest));
    // The network-number, alarm-level and serial-number fields only accept whole numbers within
    // the bounds defined in fls, so no out-of-range value reaches a frame builder.
    BoundedIntValidator::install(ui->lineEditNetNumDUT, 0, fls::kNetNumMax);
    BoundedIntValidator::install(ui->lineEdit_Lamp, fls::kAlarmLevelMin, fls::kAlarmLevelMax);
    BoundedIntValidator::install(ui->lineEditSetSerNum, 0, fls::kUnsigned32Max);
}

void FLSDevice::showEngineerControls()
{
    // The inversion switch exists only once addSwitchToEngineerMenuWidget has created it. Until
    // then this step is skipped.
    if (swInvers)
        swInvers->setFlag(true);
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->pushBtnCalibHorizState, ui->pushBtnCalcLtrPrc, ui->pushBtnManualInput, ui->label_InvIndicator,
             ui->label_ModeAngle, ui->label_ModeMaster, ui->label_Lamp, ui->lineEdit_Lamp, ui->label_LampPercent})
        w->show();

    for (QLabel *label : {ui->label_FirmwareName, ui->label_FirmwareVal, ui->label_SerNumName, ui->label_SerNumVal})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui->label_FirmwareVal->adjustSize();
    ui->label_SerNumVal->adjustSize();
    // The values are cleared after adjustSize, so the labels keep a size fitted to their designer
    // text while showing nothing until a sensor answers.
    ui->label_FirmwareVal->setText(QString());
    ui->label_SerNumVal->setText(QString());
}

void FLSDevice::setStartingVisibility()
{
    ui->pushButtonDelSensorTar->hide();
    ui->pushButtonRestoreTar->show();
    ui->pushButtonAdPortionTar->hide();
    ui->pushButtonDelPortionTar->hide();
    ui->label_NaprNameQF260DUT->hide();
    ui->label_NaprValQF260DUT->hide();
    // Both temperature labels are moved onto the sensor page, so they show and hide with it.
    ui->label_TempNameDUT->setParent(ui->DUT);
    ui->label_TempValDUT->setParent(ui->DUT);
    ui->groupBoxForTechVersion->hide();
}

void FLSDevice::setStartingLevelAndMarks()
{
    // The level bar runs from 0 to 50 and starts empty, with its text hidden.
    ui->progressBarLevelDUT->setMaximum(50);
    ui->progressBarLevelDUT->setMinimum(0);
    ui->progressBarLevelDUT->setValue(0);
    ui->progressBarLevelDUT->setTextVisible(false);
    ui->progressBarFirmwareDUT->hide();

    // The default calibration step is 5, within the bound that installFieldValidators sets.
    ui->lineEditStepTar->setText("5");

    ui->label_TempName_2->setPixmap(pixTemp);
    ui->label_TempNameDUT->setPixmap(pixTemp);
    ui->label_TempValDUT->setText(QString());
    ui->label_TempVal_2->setText(QString());
    ui->label_NeedCalibDUT->hide();
    ui->label_NeedCalibDUT->setEnabled(false);
    ui->label_AlarmDUT->hide();
    ui->label_AlarmDUT->setEnabled(false);
    // The change marks are hidden first and given their picture afterwards, so none appears before
    // viewIconChangedParam(true) is called.
    for (QLabel *mark : changeMarks())
        mark->hide();
    ui->label_LockDUT->hide();
    ui->label_LockDUT->setPixmap(pixLock);
    ui->label_AlarmDUT->setPixmap(pixAlarm);
    for (QLabel *mark : changeMarks())
        mark->setPixmap(pixBird);
}

void FLSDevice::fillChoiceLists()
{
    // Item order is the combo index that other code reads, so new entries must go at the end.
    ui->comboBoxZalivSliv->addItem(tr("Заливом"));
    ui->comboBoxZalivSliv->addItem(tr("Сливом"));
    ui->comboBoxRangeDUT->addItem(tr("1-1023"));
    ui->comboBoxRangeDUT->addItem(tr("1-4095"));
    // The five entries follow the order that fls::tankClassIndex counts, from 0 (none) to 4 (heavy
    // conditions).
    for (const QString &tankClass :
         {tr("Нет"), tr("до 200 литров"), tr("от 200 до 1000 литров"), tr("более 1000 литров"), tr("Тяжёлые условия")})
        ui->comboBox_FiltrDUT->addItem(tankClass);
    ui->labelTypeFiltration->hide();
    // Index 1 is the median filter, matching fls::filterTypeBits(1).
    ui->comboBoxTypeFiltration->addItem(tr("Умная"));
    ui->comboBoxTypeFiltration->addItem(tr("Медианная"));
}

void FLSDevice::showStabilityUnknown()
{
    ui->label_StableDUT->setText(tr("Не стабилен"));
    // This is the same red that fls::stabilityColour gives for grade 1, so the page starts as if
    // the last grade were 1.
    ui->label_StableDUT->setStyleSheet("QLabel {color : #E32323;}");
    ui->label_StableDUT->adjustSize();
}

void FLSDevice::placeAlarmPicture()
{
    // The alarm picture sits just off the top-right corner of the stability text.
    labelAlarm = new QLabel(ui->DUT);
    labelAlarm->hide();
    // The corner is read after showStabilityUnknown has run adjustSize. The picture goes 4 px to
    // the right and 3 px down from it, at 18 × 18 px, scaled to fit.
    const QPoint corner = ui->label_StableDUT->geometry().topRight();
    labelAlarm->setGeometry(corner.x() + 4, corner.y() + 3, kAlarmPictureSize, kAlarmPictureSize);
    labelAlarm->setPixmap(pixQuestion);
    labelAlarm->setScaledContents(true);
    // Word wrap is turned on only after the corner has been read, so the placement uses the
    // single-line size.
    ui->label_StableDUT->setWordWrap(true);
}

void FLSDevice::initIcons()
{
    // These load from the program's Qt resources. A failed load leaves a null pixmap, and the
    // labels that receive it show nothing.
    pixArrowDown.load(":/images/white-down-arrow-png-2.png");
    pixLogo.load(":/images/zolmar.png");
    pixLogo2.load(":/images/zolmar.png");
    pixTemp.load(":/images/temp.png");
    pixBtnFls.load(":/images/btn_fls_white.svg");
    pixBtnFls2.load(":/images/btn_fls_white.svg");
    pixAlarm.load(":/images/alarm.png");
    pixDevFonSmall.load(":/images/dev_fon_small.png");
    pixDevFonRedSmall.load(":/images/dev_fon_red_small.png");
    pixDeviceFonDark.load(":/images/device_fon_dark.svg");
    pixArrow.load(":/images/arrow.png");
    pixWriteParam.load(":/images/write_param.png");
    pixEmptyBtn.load(":/images/emptybtn.png");
    pixFullBtn.load(":/images/fullbtn.png");
    pixTarBtn.load(":/images/tarbtn_white.png");
    pixBird.load(":/images/bird.png");
    pixBirdGreen.load(":/images/bird_green.png");
    pixLock.load(":/images/lock.png");
    pixUnlock.load(":/images/unlock.png");
    pixQuestion.load(":/images/question_white.svg");
}

void FLSDevice::initStatusMessage()
{
    // Without a form, the status lines keep their parent and default font.
    if (!ui)
        return;
    // The lines exist since construction, in their place (the main window
    // may place them before this runs); here they move onto the page.
    for (QLabel *line : {status.lower(), status.upper()}) {
        line->setParent(ui->DUT);
        line->show();
    }
    showStatusMessage(tr("Подключите датчик"));
    // The upper line starts empty. remark() fills it for a few seconds at a time.
    showStatusMessageUp(QString());

    // This page's lines are larger and bold. Registered once for the whole
    // program; asking again adds no second copy.
    const QString family = formfonts::registerFormFonts().light;
    // If no font family is registered, pageFont keeps its current family and only its size and
    // weight change.
    if (!family.isEmpty())
        pageFont.setFamily(family);
    pageFont.setPixelSize(24);
    pageFont.setWeight(QFont::Bold);
    for (QLabel *line : {status.lower(), status.upper()})
        line->setFont(pageFont);
}

bool FLSDevice::setVisiblePageWidgets(bool visible)
{
    // Only the level answer shows the alarm picture; showing the page never does.
    if (!visible && labelAlarm)
        labelAlarm->hide();
    if (ui) {
        // The labels named here are shown or hidden together. setVisiblePageWidgets(false) at the
        // end of initUI hides all of them until the first answer.
        for (QWidget *w : std::initializer_list<QWidget *>{
                 ui->label_43,
                 ui->label_86,
                 ui->labelQuestionPict,
                 ui->labelQuestionPict_2,
                 ui->labelQuestionPict_3,
                 ui->labelQuestionPict_4,
                 ui->labelQuestionPict_5,
                 ui->labelQuestionPict_6,
                 ui->labelQuestionPict_7,
                 ui->labelQuestionPict_10,
                 ui->label_StableDUT,
                 ui->label_ReqNetNumDUT,
                 ui->label_NameListDevDUT,
                 ui->label_ListDevDUT,
                 ui->ButtonWriteParamDUT,
                 ui->label_SerNumVal,
                 ui->label_SerNumName,
                 ui->label_FirmwareName,
                 ui->label_4DUT,
                 ui->label_FreqNameDUT,
                 ui->label_FreqValDUT,
                 ui->label_FirmwareVal,
                 ui->label_NaprNameDUT,
                 ui->label_NaprValDUT,
                 ui->label_UrovenDUT,
                 ui->label_NameUrovenDUT,
                 ui->label_19DUT,
                 ui->label_21DUT,
                 ui->label_22DUT,
                 ui->lineDUT,
                 ui->label_TempNameDUT,
                 ui->label_TempValDUT,
                 ui->label_ProgressBarDUT,
                 ui->progressBarLevelDUT,
                 ui->labelTypeFiltration,
                 ui->pushButtonAutoCalibrate,
             })
            w->setVisible(visible);
        // So does every settings control placed on the page: none shows a
        // value before a sensor answered.
        for (QWidget *w : ui->DUT->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            // Only direct children of the page that are combo boxes, line edits or spin boxes are
            // switched. Controls nested inside group boxes keep their own visibility.
            if (qobject_cast<QComboBox *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w))
                w->setVisible(visible);
        }
        // The second voltage pair is switched only while modelQF260 is set. Otherwise it stays as
        // setStartingVisibility left it: hidden.
        if (modelQF260) {
            ui->label_NaprNameQF260DUT->setVisible(visible);
            ui->label_NaprValQF260DUT->setVisible(visible);
        }
    }
    setVisibleStatusLabels(visible);
    return true;
}

void FLSDevice::changeIconBtnConnectDevice(QString state, bool darkTheme)
{
    if (!ui)
        return;
    QString colour;
    // In the "on" state, the colour depends on the theme. Any state other than "on" or "off"
    // leaves both styles untouched.
    if (state == QLatin1String("on"))
        colour = darkTheme ? "#e32323" : "#1f2222";
    else if (state == QLatin1String("off"))
        colour = "#b9b9b9";
    else
        return;
    ui->label_NameButtQF410->setStyleSheet(QString("QLabel {color : %1;}").arg(colour));
    ui->line_UnderBtnDUT->setStyleSheet(QString("QFrame {background-color :  %1;}").arg(colour));
}

void FLSDevice::setColorLabelLevel(QString color)
{
    if (!ui)
        return;
    // One colour is applied to the level number, its name and the progress-bar chunk. The
    // stability label gets the same colour at 18 px and is resized to fit it.
    const QString level = withColour("QLabel{color:;font-size:26px;}", "color:", color);
    ui->label_UrovenDUT->setStyleSheet(level);
    ui->label_NameUrovenDUT->setStyleSheet(level);
    ui->progressBarLevelDUT->setStyleSheet(
        withColour("QProgressBar::chunk{background-color:;}", "background-color:", color));
    ui->label_StableDUT->setStyleSheet(withColour("QLabel{color:;font-size:18px;}", "color:", color));
    ui->label_StableDUT->adjustSize();
}

void FLSDevice::addAndPlacePictQuestion(QWidget *widget, QString name)
{
    // A widget without a parent has no page to put the picture on.
    if (!widget || !widget->parentWidget())
        return;
    auto *question = new QLabel(widget->parentWidget());
    const QRect place = widget->geometry();
    // The picture is placed 1 px right of the widget's right edge and 10 px above its top, at 16 ×
    // 16 px. No pixmap is set here: the object name is what later code can look it up by.
    question->setGeometry(place.x() + place.width() + 1, place.y() - 10, 16, 16);
    question->setObjectName(name);
    question->show();
    question->setCursor(Qt::PointingHandCursor);
}

bool FLSDevice::viewIconChangedParam(bool isNeed)
{
    // With no form the list is empty, so this does nothing and still reports success.
    for (QLabel *mark : changeMarks())
        mark->setVisible(isNeed);
    return true;
}

bool FLSDevice::hideBirds()
{
    return viewIconChangedParam(false);
}

QList<QLabel *> FLSDevice::changeMarks() const
{
    if (!ui)
        return {};
    // These are the five marks that viewIconChangedParam and hideBirds show and hide together.
    return {ui->label_Alarm_6DUT, ui->label_Alarm_4DUT, ui->label_Alarm_3DUT, ui->label_Alarm_2DUT,
            ui->labelAlarmTypeFiltr};
}
