#pragma once

// Item lists of the main window's combos and radio groups, keyed by component name.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace kestrova {

// The fixed items of a combo ("DBComboBox37" -> "0" .. "60"); empty for a combo whose items
// change at run time (the in-place message combos) or one that is not listed.
QStringList comboItems(QStringView combo);
// Every combo with fixed items.
QStringList listedCombos();

// A radio group's items. Its integer field stores the chosen item's position ("0", "1", ...),
// not the item text.
struct RadioGroupItems {
    QString group;         // "DBRadioGroup3"
    QString field;         // "_Net_Priority1"
    QStringList items;     // "NINGUNO", "PSTN", ...
    int initialIndex = -1; // selected before any record is shown; -1 none
};

std::optional<RadioGroupItems> radioGroupItems(QStringView group);
const QList<RadioGroupItems>& radioGroups();

} // namespace kestrova
