#ifndef ANSWERKINDS_H
#define ANSWERKINDS_H

#include "devices/base/heardkinds.h"

#include <QByteArray>
#include <QList>

// Every family's answer forms, in one table every page uses: which family a
// framed answer is of, by the exact lengths and fields its protocol file
// gives (the wired fuel sensor, the angle sensor, the PLM300, the online
// unit, the BLE base and the wireless sensors it answers for, the indicator,
// the tag reader). A form no family has proves nothing: an answer cut short,
// one of a length no family's list knows, the serial answer every family
// gives alike, two answers of different devices glued into one frame.
namespace answerkinds {

// The families the table knows, in its order.
QList<AnswerKind> families();

// The families whose form `frame` has (a form two families share names
// both, in the table's order); none for a form no family has, and none for
// two answers glued into one frame (frame::gluedAnswerEnd).
QList<AnswerKind> familiesOf(const QByteArray &frame);

// What a page serving the families `own` takes `frame` for: Own when its
// form is one of theirs, else the other family that has it (a form families
// share names them together); Unknown for a form no family has.
AnswerKind forPage(const QByteArray &frame, const QList<AnswerKind> &own);

} // namespace answerkinds

#endif // ANSWERKINDS_H
