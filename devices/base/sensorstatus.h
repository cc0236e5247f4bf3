#ifndef SENSORSTATUS_H
#define SENSORSTATUS_H

#include "devices/base/heardkinds.h"

#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

class StatusLines;

// What a page's lower status line says of the page's sensor, and where a
// refusal is told. The rules it keeps:
// - While no sensor of the page's kind is heard the line says so: "Подключите
//   датчик"; while the line holds a bootloader a download left there, that
//   the sensor's power is to be switched off and on (only that brings the
//   sensor back); while a device of another kind answers as the page's
//   device, that it does not match, with its kind where its answer named it.
// - That no sensor is heard (or why) is said again from the facts after every
//   answer: once the page's own sensor answers the line says what the page
//   says of it, and while it does not, what answers instead (followSensor()).
// - A refusal is told where the user looks: on the line while it is on
//   screen; else as the main window tells a refusal over another page
//   (setRefusalElsewhere()); else in a box.
class SensorStatus
{
    Q_DECLARE_TR_FUNCTIONS(SensorStatus)
public:
    // What the line needs to know of its page.
    struct Page
    {
        // The line holds a bootloader a download left there.
        std::function<bool()> bootloaderHeld;
        // The kind of another family's device that answered as the page's
        // device, if one did.
        std::function<std::optional<AnswerKind>()> foreignKind;
        // The page's own sensor answered.
        std::function<bool()> ownSensorAnswered;
        // What the line says of that sensor; empty while the page cannot tell.
        std::function<QString()> heardText;
        // A message must be seen even while the page's widgets are hidden.
        std::function<bool()> revealsLowerLine;
        // Shows `text` in a box over the window.
        std::function<void(const QString &text)> box;
    };

    SensorStatus(StatusLines &lines, Page page);

    // How a refusal is told while the user looks at another page than the
    // one holding the lines: true when it was told there.
    void setRefusalElsewhere(std::function<bool(const QString &)> tell) { refusalElsewhere = std::move(tell); }
    bool toldElsewhere(const QString &text) const { return refusalElsewhere && refusalElsewhere(text); }

    // The lower line says `message`, showing itself on a page that reveals it.
    bool show(const QString &message);
    // The lower line says that no sensor is heard (noSensorHeardText()).
    void showNoSensorHeard();
    // A procedure refused for want of a sensor that answered: told on the
    // lower line where it is on screen, else elsewhere or in a box.
    void tellNoSensorHeard();
    QString noSensorHeardText() const;
    // After an answer: a line that says no sensor is heard says what the
    // page says of its sensor once its own sensor answered, else why it is
    // not heard as the facts are now.
    void followSensor();
    // A second start while a procedure runs.
    void tellProcedureRunning();

    static QString powerCycleText();
    static QString otherKindText(AnswerKind kind);
    // What the user calls a device of the family `kind`; empty for none.
    static QString kindText(AnswerKind kind);
    static QString procedureRunningText();

private:
    // The line says no sensor is heard: one of the texts that say so.
    bool saysNoSensor(const QString &text) const;

    StatusLines &lines;
    Page page;
    QString toldNoSensor; // what showNoSensorHeard() said last
    std::function<bool(const QString &)> refusalElsewhere;
};

#endif // SENSORSTATUS_H
