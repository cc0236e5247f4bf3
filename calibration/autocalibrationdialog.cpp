/*
 * Builds the frameless modal Full/Empty calibration dialog and keeps its labels up to date, but
 * sends nothing itself. The constructor makes the buttons and labels, routes the fuel switch to
 * followSwitch and each of the three buttons to its own signal, then hands the widgets to layOut.
 * The show methods only write numbers into the three labels, so the owner calls showValues once as
 * the dialog opens and the single ones while it is up.
 */
#include "calibration/autocalibrationdialog.h"

#include "ui/switch.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kWideControl = 150;
constexpr int kBoxButtonWidth = 100;
constexpr int kRowSpacing = 20;

const Qt::WindowFlags kFramelessDialog =
    Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint;

} // namespace

AutoCalibrationDialog::AutoCalibrationDialog(QWidget *parent)
    : QDialog(parent, kFramelessDialog), emptyButton(new QPushButton(tr("Пустой"), this)),
      fullButton(new QPushButton(tr("Полный"), this)), calibrateButton(new QPushButton(tr("Откалибровать"), this)),
      fullValue(new QLabel(this)), emptyValue(new QLabel(this)), count(new QLabel(this))
{
    setModal(true);
    emptyButton->setObjectName("pushButtonAutoCalibEmpty");
    fullButton->setObjectName("pushButtonAutoCalibFull");
    calibrateButton->setObjectName("pushButtonAutoCalibStart");
    for (QPushButton *b : {emptyButton, fullButton}) {
        b->setMinimumWidth(kWideControl);
        b->setEnabled(false);
    }
    fullValue->setObjectName("labelFullAutoCalib");
    emptyValue->setObjectName("labelEmptyAutoCalib");
    for (QLabel *l : {fullValue, emptyValue}) {
        l->setMinimumWidth(kWideControl);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    }
    count->setObjectName("labelCntAutoCalib");
    auto *withoutFuel = new Switch(this);
    withoutFuel->setObjectName("switchAutoCalibWithoutFuel");
    withoutFuel->setFixedSize(50, 25);
    // The switch starts on, and the buttons already match that: Full and Empty were disabled above
    // and calibrate keeps its default enabled state, the same as followSwitch(true) would leave
    // them.
    withoutFuel->setState(true);
    auto *box = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    for (QAbstractButton *b : box->buttons())
        b->setMinimumWidth(kBoxButtonWidth);

    // The state is read from the switch when the click arrives, so the buttons follow whatever
    // state the click left it in.
    connect(withoutFuel, &Switch::clicked, this, [this, withoutFuel] { followSwitch(withoutFuel->getState()); });
    connect(fullButton, &QPushButton::clicked, this, &AutoCalibrationDialog::fullClicked);
    connect(emptyButton, &QPushButton::clicked, this, &AutoCalibrationDialog::emptyClicked);
    connect(calibrateButton, &QPushButton::clicked, this, &AutoCalibrationDialog::calibrateClicked);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layOut(withoutFuel, box);
}

void AutoCalibrationDialog::layOut(Switch *withoutFuel, QWidget *box)
{
    auto *form = new QFormLayout;
    form->setVerticalSpacing(kRowSpacing);
    form->addRow(new QLabel(tr("Калибровка без топлива"), this), withoutFuel);
    // The values sit above their buttons: Full in the left column and Empty in the right, in both
    // rows.
    form->addRow(fullValue, emptyValue);
    form->addRow(fullButton, emptyButton);
    form->addRow(calibrateButton);
    form->addRow(count, box);
    setLayout(form);
}

void AutoCalibrationDialog::followSwitch(bool withoutFuel)
{
    emptyButton->setEnabled(!withoutFuel);
    fullButton->setEnabled(!withoutFuel);
    calibrateButton->setEnabled(withoutFuel);
}

void AutoCalibrationDialog::showValues(qint64 empty, qint64 full, qint64 current)
{
    showEmpty(empty);
    showFull(full);
    // Only this call writes the "CNT=" prefix; a later showCount writes the bare number over it.
    count->setText(QStringLiteral("CNT=%1").arg(current));
}

void AutoCalibrationDialog::showEmpty(qint64 value)
{
    emptyValue->setText(QString::number(value));
}

void AutoCalibrationDialog::showFull(qint64 value)
{
    fullValue->setText(QString::number(value));
}

void AutoCalibrationDialog::showCount(qint64 value)
{
    count->setText(QString::number(value));
}
