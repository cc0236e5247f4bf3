#pragma once

#include <QComboBox>
#include <QStandardItemModel>
#include <QStringList>

// What a combo offers, as the user reads it: its items' texts, and which of
// them can be picked.
namespace comboitems {

inline QStringList texts(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

inline QList<bool> pickable(const QComboBox *combo)
{
    QList<bool> out;
    const auto *items = qobject_cast<const QStandardItemModel *>(combo->model());
    for (int i = 0; i < combo->count(); ++i)
        out << (items && items->item(i) ? items->item(i)->isEnabled() : true);
    return out;
}

// `count` items of which only the last can be picked.
inline QList<bool> onlyLast(int count)
{
    QList<bool> out;
    for (int i = 0; i < count; ++i)
        out << (i == count - 1);
    return out;
}

} // namespace comboitems
