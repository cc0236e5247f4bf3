#ifndef WIDGETTAR_H
#define WIDGETTAR_H

#include <QString>
#include <QWidget>

class QLabel;

// The framed card that shows one sensor in the calibration views: four centred
// lines (sensor number, level, calibrated, stable) on green. The litres
// variant is the header card of the volume column with the single line
// "Литры". The owner places, shows and hides the card.
class WidgetTar : public QWidget
{
    Q_OBJECT
public:
    WidgetTar(QWidget *parent, bool litres);
    ~WidgetTar() override;

    void setSerNum(int value) { serNum = value; }
    int getSerNum() const { return serNum; }

public slots:
    int getOffset() { return offset; }
    void setLabel1Text(QString text);
    void setLabel2Text(QString text);
    void setLabel3Text(QString text);
    void setLabel4Text(QString text);
    // The sensor does not answer: line 2 says so, and whether it is
    // calibrated and stable is not known of now, so lines 3 and 4 go blank
    // until its next answer writes them.
    void showSilent(const QString &text);
    void setTextLabelLitrGalon(QString text);
    void setOffset(int val) { offset = val; }
    bool checkDarkTheme();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int offset = 0;
    QLabel *label1 = nullptr;
    QLabel *label2 = nullptr; // absent on a litres card, like labels 3 and 4
    QLabel *label3 = nullptr;
    QLabel *label4 = nullptr;
    int serNum = 0; // 0 until a sensor was seen
};

#endif // WIDGETTAR_H
