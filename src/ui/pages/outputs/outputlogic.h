#pragma once

// What the outputs page decides from data alone, without a window.

#include <QList>
#include <QString>
#include <QStringList>

namespace kestrova {

// The association panel an output's function shows: its zones for "Zona", its users for
// "Codigo de usuario" and "Multifunction", none for any other function.
enum class OutputPanel { None, Zones, Users };
OutputPanel panelForFunction(const QString& function);

// The icon (of the page image list) of output row `r` (1-based): 29 for a keypad function key,
// 7 for an on-board output, then 30 or 14 by the enabled state of the output expansion that
// carries it (three outputs each), 14 past the model's expansions.
int outputIconIndex(int r, int boardOutputs, int expOutRows, const QList<bool>& expansionEnabled,
                    bool isKeypadKey);

// The condition items the model offers: four partitions on TA1, TA2, VM-1 and VM-2, eight on
// the others, none without a model.
QStringList conditionItems(int modelIndex);

} // namespace kestrova
