#pragma once

// Zone-type rules of the zones page: which types a zone may take for the model and the
// expansion state, the zones a multi-zone wiring type occupies, the colours that show zones
// sharing one board input, the zone icons and the labels of the wiring picture. Pure
// functions over the zone types (index 0 = zone 1), so they can be tested without a window.

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace kestrova {

// Zones on the panel board: 4 for TA1 and VM-1, else 8.
int boardZonesOf(int modelIndex);

// Position of a zone type in ZoneTypeNames, -1 when the text is none of them.
int zoneTypePosition(const QString& type);

// The types offered for zone `zone` (1-based); none when the zone's type is fixed by its board
// zone (or the model is unknown).
std::optional<QStringList> SelectList(int modelIndex, bool expansionActive, int zone,
                                      const QStringList& zoneTypes);

// The items of the type editor of a zone: SelectList, or only the zone's current type.
QStringList zoneTypeItems(int modelIndex, bool expansionActive, int zone,
                          const QStringList& zoneTypes);

struct ZoneTypeWrite {
    int zone; // 1-based
    QString type;
    bool operator==(const ZoneTypeWrite&) const = default;
};

// After zone `zone` got `newType`: the other zones whose type changes with it. A board zone
// with a two-zone type occupies zone + B, with the three-zone type also zone + 2B; a
// single-zone type frees them ("No configurada", unless they are unconfigured or wireless).
// Nothing for an expansion zone or while an input expansion is enabled.
QList<ZoneTypeWrite> pairZoneType(int modelIndex, bool expansionActive, int zone,
                                  const QString& newType, const QStringList& zoneTypes);

// The expansion rows the colouring of the type column looks at.
struct ExpansionState {
    int rows = 0;        // rows of CDSet_ExpIngressi
    QList<bool> enabled; // `_Enable` by row
    bool anyEnabled() const { return enabled.contains(true); }
    bool isEnabled(int row1) const
    {
        return row1 >= 1 && row1 <= enabled.size() && enabled.at(row1 - 1);
    }
};

// Background of the type cell of zone `zone` whose own type is `type`: zones that share one
// board input show the same colour. None when the cell keeps the normal look.
std::optional<QColor> sharedInputColour(int modelIndex, int expInRows,
                                        const ExpansionState& expansions, int zone,
                                        const QString& type);

// Icons of the zone names.
enum class ZoneIcon {
    Board = 3,
    Wireless = 9,
    ExpansionOff = 14,
    KeypadKey = 29,
    ExpansionOn = 30
};
ZoneIcon zoneIconFor(int modelIndex, int expInRows, const ExpansionState& expansions, int zone,
                     const QString& type, bool isKeypadKey);

// Texts of the four labels over the wiring picture (`Label_Z`, `Label_Z1`, `Label_Z2`,
// `Label_Z3`); a null string hides the label. None when the type is not a zone type (the
// panel keeps what it showed).
std::optional<std::array<QString, 4>> wiringLabels(int modelIndex, bool expansionActive, int zone,
                                                   const QString& type);

// The first keypad row (1-based) whose key M1 or M2 names `name` exactly; 0 when none.
struct KeypadKeys {
    QString m1;
    QString m2;
};
int GetM1M2Key(const QList<KeypadKeys>& keypads, const QString& name);

} // namespace kestrova
