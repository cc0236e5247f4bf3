#include "devices/base/heardkinds.h"

void HeardKinds::clear()
{
    byNumber.clear();
    lastHeard = AnswerKind::Unknown;
}

void HeardKinds::keepNumbers(const QByteArray &listed)
{
    for (auto it = byNumber.begin(); it != byNumber.end();) {
        if (listed.contains(char(it.key())))
            ++it;
        else
            it = byNumber.erase(it);
    }
}

bool HeardKinds::note(quint8 net, AnswerKind kind)
{
    // The latest answer that shows a kind decides: a device swapped behind
    // the converter is what it answers now, whatever answered there before.
    if (kind == AnswerKind::Unknown)
        return false;
    lastHeard = kind;
    if (of(net) == kind)
        return false;
    byNumber.insert(net, kind);
    return true;
}

bool HeardKinds::isOther(quint8 net) const
{
    const AnswerKind kind = of(net);
    return kind != AnswerKind::Unknown && kind != AnswerKind::Own;
}
