#ifndef AUTOCALIBRATIONDIALOG_H
#define AUTOCALIBRATIONDIALOG_H

#include <QDialog>

class QLabel;
class QPushButton;
class Switch;

// The automatic Full/Empty calibration dialog: the values of the page it is
// opened for, a switch between the calibration without fuel and the two
// levels taken from the present one, and a button for each. It sends
// nothing itself: its owner answers its buttons.
class AutoCalibrationDialog : public QDialog
{
    Q_OBJECT
public:
    explicit AutoCalibrationDialog(QWidget *parent);

    // The page's values as the dialog opens, the count marked "CNT=".
    void showValues(qint64 empty, qint64 full, qint64 current);
    // What the page reports while the dialog is up, each a bare number.
    void showEmpty(qint64 value);
    void showFull(qint64 value);
    void showCount(qint64 value);

signals:
    void fullClicked();
    void emptyClicked();
    void calibrateClicked();

private:
    void layOut(Switch *withoutFuel, QWidget *box);
    // Switched on: calibration without fuel; off: Full and Empty from the
    // present level.
    void followSwitch(bool withoutFuel);

    QPushButton *emptyButton;
    QPushButton *fullButton;
    QPushButton *calibrateButton;
    QLabel *fullValue;
    QLabel *emptyValue;
    QLabel *count;
};

#endif // AUTOCALIBRATIONDIALOG_H
