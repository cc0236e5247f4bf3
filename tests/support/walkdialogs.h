#ifndef WALKDIALOGS_H
#define WALKDIALOGS_H

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class QWidget;

// Plays a user who goes along with every window a control opens: a file
// dialog gets a file of the kind it asks for (a firmware image, a table) or a
// new name to save under; any other dialog has its empty fields filled with
// digits (numbers, a password) and is then answered. The first window a
// press opens is answered by its buttons in turn, one per press (`round`),
// so that pressing the control again takes each of its ways; later windows
// are accepted. A window still open after that is accepted (a file dialog
// is not), then rejected, then closed: no walk waits on one.
class WalkDialogs : public QObject
{
public:
    WalkDialogs(QString firmwareFile, QString tableFile, QString saveFolder);

    // The next window seen is the first of a press, answered by its
    // button number `round` (accepted when it has fewer).
    void startPress(int round);
    // How many buttons the first window of the press had; 0 when none came.
    int firstWindowButtons() const { return firstButtons; }
    // What was done in the windows of the press, in order.
    QStringList done;
    // Every text every window showed, for the whole walk.
    QStringList texts;
    // An answer is under way (its button's slot runs).
    bool busy() const { return !working.isEmpty(); }

private:
    void poll();
    void answer(QWidget *window, int sighting);

    QString firmwareFile;
    QString tableFile;
    QString saveFolder;
    int round = 0;
    bool firstOfPress = false;
    int firstButtons = 0;
    QList<QPointer<QWidget>> working;
    QList<QPair<QPointer<QWidget>, int>> sightings; // windows on show, how often seen
    QTimer timer;
};

#endif // WALKDIALOGS_H
