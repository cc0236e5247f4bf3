#ifndef HEARDKINDS_H
#define HEARDKINDS_H

#include <QByteArray>
#include <QMap>
#include <QtGlobal>

// What an answer shows of the device that sent it, by its family's frames
// (devices/answerkinds.h holds every family's forms): a device of the page's
// own kind, the family of another one, or nothing (an answer every family
// gives alike, the serial answer say, or a form no family has).
enum class AnswerKind {
    Unknown,
    Own,
    FuelSensor,  // the wired fuel level sensor
    AngleSensor, // the wired angle sensor
    Plm300,
    OnlineUnit,
    BleBase,        // the USB BLE base itself: its advertising list
    BleFuelSensor,  // the base answering for a wireless fuel sensor
    BleAngleSensor, // the base answering for the wireless angle sensor
    BleOtherSensor, // the base answering for a wireless sensor of another kind
    Indicator,
    TagReader,
    // A form two families share: the online unit's level answer is the tag
    // reader's read answer.
    OnlineUnitOrTagReader,
};

// The kind of device each network number showed by its latest answer that
// showed one since the page's list was taken, and the kind the last such
// answer showed (a page with a fixed address has no list: whatever answers
// there is its device). A device is what it answers now: an answer of
// another family at a number that answered as the page's own kind withdraws
// it at once, and the page's own kind answering again brings it back. An
// answer that shows nothing changes nothing.
class HeardKinds
{
public:
    // Nothing heard: a session starts.
    void clear();
    // A new list: a number it keeps is what it answered last, until it
    // answers otherwise; a number it drops is forgotten.
    void keepNumbers(const QByteArray &listed);
    // `net` answered showing `kind`; false when its kind stays as it was.
    bool note(quint8 net, AnswerKind kind);
    AnswerKind of(quint8 net) const { return byNumber.value(net, AnswerKind::Unknown); }
    AnswerKind last() const { return lastHeard; }
    bool isOwn(quint8 net) const { return of(net) == AnswerKind::Own; }
    // Another kind showed at `net`, and never the page's own.
    bool isOther(quint8 net) const;

private:
    QMap<quint8, AnswerKind> byNumber;
    AnswerKind lastHeard = AnswerKind::Unknown;
};

#endif // HEARDKINDS_H
