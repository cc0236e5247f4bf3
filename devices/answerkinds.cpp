#include "devices/answerkinds.h"

#include "devices/angle/kv380protocol.h"
#include "devices/angle/kvbleprotocol.h"
#include "devices/ble/bleprotocol.h"
#include "devices/fls/flsprotocol.h"
#include "devices/online/onlineprotocol.h"
#include "devices/other/n7protocol.h"
#include "devices/other/plm300protocol.h"
#include "devices/other/wiredtagprotocol.h"
#include "link/frame.h"

#include <array>

namespace answerkinds {

namespace {

using Kind = AnswerKind;

struct Family
{
    Kind kind;
    // True when a whole frame has one of the family's answer forms.
    bool (*hasForm)(const QByteArray &frame);
};

// Each family by the forms its protocol file names; the one place they meet.
const std::array<Family, 10> kTable{{
    {Kind::FuelSensor, fls::hasFuelSensorForm},
    {Kind::AngleSensor, kv380::isAngleSensorData},
    {Kind::Plm300, plm300::isPlm300Data},
    {Kind::OnlineUnit, online::isUnitAnswer},
    {Kind::BleBase, ble::isAdvertList},
    {Kind::BleFuelSensor, ble::isFuelSensorData},
    {Kind::BleAngleSensor, kvble::isAngleSensorData},
    {Kind::BleOtherSensor, ble::isOtherSensorData},
    {Kind::Indicator, n7::isTableAnswer},
    {Kind::TagReader, wiredtag::isReaderAnswer},
}};

// Forms several families share, and what a page of none of them names.
struct SharedForm
{
    QList<Kind> families;
    Kind kind;
};

const std::array<SharedForm, 1> kShared{{
    {{Kind::OnlineUnit, Kind::TagReader}, Kind::OnlineUnitOrTagReader},
}};

QList<Kind> formsOf(const QByteArray &frame)
{
    QList<Kind> found;
    for (const Family &family : kTable) {
        if (family.hasForm(frame))
            found << family.kind;
    }
    return found;
}

} // namespace

QList<Kind> families()
{
    QList<Kind> all;
    for (const Family &family : kTable)
        all << family.kind;
    return all;
}

QList<Kind> familiesOf(const QByteArray &frame)
{
    // Two answers glued pass the CRC-8 as one frame, in a length that may be
    // another family's form (a PLM300's data and serial answers make 33
    // bytes, a fuel sensor's data and an acknowledgement 33 too): they show
    // nothing, whatever their parts are.
    if (frame::gluedAnswerEnd(frame) || frame::gluedAnswerEnd(frame, frame::kRequestStart))
        return {};
    return formsOf(frame);
}

Kind forPage(const QByteArray &frame, const QList<Kind> &own)
{
    const QList<Kind> found = familiesOf(frame);
    for (Kind kind : found) {
        if (own.contains(kind))
            return Kind::Own;
    }
    if (found.size() < 2)
        return found.isEmpty() ? Kind::Unknown : found.first();
    // No one of the families is named: what the form can be, or nothing.
    for (const SharedForm &shared : kShared) {
        if (shared.families == found)
            return shared.kind;
    }
    return Kind::Unknown;
}

} // namespace answerkinds
