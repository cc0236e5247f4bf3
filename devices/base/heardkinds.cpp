#include "devices/base/heardkinds.h"

void HeardKinds::clear()
{
    byNumber.clear();
    lastHeard = AnswerKind::Unknown;
}

bool HeardKinds::note(quint8 net, AnswerKind kind)
{
    if (kind == AnswerKind::Unknown || isOwn(net))
        return false;
    byNumber.insert(net, kind);
    lastHeard = kind;
    return true;
}

bool HeardKinds::isOther(quint8 net) const
{
    const AnswerKind kind = of(net);
    return kind != AnswerKind::Unknown && kind != AnswerKind::Own;
}
