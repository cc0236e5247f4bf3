#ifndef STATUSLINES_H
#define STATUSLINES_H

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// Two lines of status text at the foot of a page: the lower one says whether
// the device is connected, the upper one carries a passing remark. Until
// create() the lines do not exist and every call reports false.
//
// A text is read whole: one wider than its line takes the room up to the
// page's right edge (the device column's left), and one wider still wraps into more lines that grow
// upward from where the line stands, the upper line moving up with the lower
// one where it stands just above it. Where a page puts its lines is where they
// stand again once their texts fit.
class StatusLines
{
public:
    void create(QWidget *page, const QString &lowerText);
    bool setLower(const QString &text);
    bool setUpper(const QString &text);
    bool setVisible(bool visible);
    QLabel *lower() const { return lowerLabel; }
    QLabel *upper() const { return upperLabel; }

private:
    // Where a line stands with a text that fits it, and where it was put
    // last to fit a longer one.
    struct Place
    {
        QRect home;
        QRect set;
    };
    void fitTexts();
    // Fits `label` at its home, moved up by `raise`; returns how much taller
    // than its home it grew.
    static int fit(QLabel *label, Place &place, int raise);

    QLabel *lowerLabel = nullptr;
    QLabel *upperLabel = nullptr;
    Place lowerPlace;
    Place upperPlace;
    QFont font;
};

#endif // STATUSLINES_H
