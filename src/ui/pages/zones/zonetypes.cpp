/*
 * Rules for zone types, worked out from the values passed in, with no state kept between calls. A
 * board zone's type decides what the zones B and 2B places after it may hold, B being the model's
 * board zone count. SelectList reads that link to offer or withhold types, pairZoneType returns
 * the writes that bring the linked zones in line, and the colour and label functions fold zones
 * onto the same board input. Thresholds such as 16 and 22 are positions in ZoneTypeNames, so
 * reordering that list changes the rules.
 */
#include "ui/pages/zones/zonetypes.h"

#include "data/models.h"
#include "lang/vocabulary.h"
#include "ui/grid/colours.h"

namespace kestrova {

namespace {

QString typeOf(const QStringList& zoneTypes, int zone)
{
    return textAt(zoneTypes, zone - 1);
}

// Type position of zone `zone`; -1 for a zone without a row or with another text.
int positionOf(const QStringList& zoneTypes, int zone)
{
    // Bounds are checked first because at() requires a valid index; -1 then fails inRange in
    // SelectList.
    if (zone < 1 || zone > zoneTypes.size())
        return -1;
    return zoneTypePosition(zoneTypes.at(zone - 1));
}

bool inRange(int t, int bound)
{
    return t >= 0 && t < bound;
}

QString notConfigured()
{
    // Relies on the unconfigured entry staying first in ZoneTypeNames.
    return ZoneTypeNames().at(0);
}

} // namespace

int boardZonesOf(int modelIndex)
{
    return ModelLimits::forModel(modelIndex).BoardZones;
}

int zoneTypePosition(const QString& type)
{
    return int(indexOfText(ZoneTypeNames(), type));
}

std::optional<QStringList> SelectList(int modelIndex, bool expansionActive, int zone,
                                      const QStringList& zoneTypes)
{
    if (zone < 1 || zone > 64)
        return std::nullopt;
    switch (modelIndex) {
    case 3:
    case 6:
    case 7: return ZoneTypeNames16();
    case 1:
    case 2:
    case 4:
    case 5: break;
    default: return std::nullopt;
    }
    // With B = 8 and no expansion enabled, zone 12 depends on board zone 4, and so does zone 20.
    const int b = boardZonesOf(modelIndex);
    if (expansionActive) {
        if (zone <= 4 * b)
            return ZoneTypeNames16();
        return ZoneTypeNames2();
    }
    if (zone <= b)
        return ZoneTypeNames();
    if (zone <= 2 * b) {
        // Positions 0 to 15 leave the second zone free; a type from 16 up, or an unknown text,
        // withholds the list.
        if (inRange(positionOf(zoneTypes, zone - b), 16))
            return ZoneTypeNames16();
        return std::nullopt;
    }
    if (zone <= 3 * b) {
        // The bound is 22 here, since two-zone types (16 to 21) leave the third zone free and only
        // position 22 takes it.
        if (inRange(positionOf(zoneTypes, zone - 2 * b), 22))
            return ZoneTypeNames16();
        return std::nullopt;
    }
    if (zone <= 4 * b)
        return ZoneTypeNames16();
    return ZoneTypeNames2();
}

QStringList zoneTypeItems(int modelIndex, bool expansionActive, int zone,
                          const QStringList& zoneTypes)
{
    if (auto list = SelectList(modelIndex, expansionActive, zone, zoneTypes))
        return *list;
    // With no list on offer, the zone's current type is the single choice.
    return {typeOf(zoneTypes, zone)};
}

QList<ZoneTypeWrite> pairZoneType(int modelIndex, bool expansionActive, int zone,
                                  const QString& newType, const QStringList& zoneTypes)
{
    const int b = boardZonesOf(modelIndex);
    if (zone < 1 || zone > b || expansionActive)
        return {};
    const int t = zoneTypePosition(newType);
    QList<ZoneTypeWrite> writes;
    // A zone whose type is in ZoneTypeNames2 is left alone, as it does not depend on the board
    // zone. Zones past the end of the list get no write.
    auto freeZone = [&](int z) {
        if (z <= zoneTypes.size() && !ZoneTypeNames2().contains(typeOf(zoneTypes, z)))
            writes.append({z, notConfigured()});
    };
    auto occupy = [&](int z) {
        if (z <= zoneTypes.size())
            writes.append({z, newType});
    };
    // With B = 8, zone 3 set to position 22 writes its type to zones 11 and 19; set to position 16
    // it writes zone 11 and frees 19.
    if (t < 16) {
        freeZone(zone + b);
        freeZone(zone + 2 * b);
    } else if (t <= 21) {
        occupy(zone + b);
        freeZone(zone + 2 * b);
    } else {
        occupy(zone + b);
        occupy(zone + 2 * b);
    }
    return writes;
}

std::optional<QColor> sharedInputColour(int modelIndex, int expInRows,
                                        const ExpansionState& expansions, int zone,
                                        const QString& type)
{
    // Twelve rows per expansion that shares its inputs with the board.
    const int lastRow = ModelLimits::forModel(modelIndex).SharedInputRows;
    if (lastRow == 0 || expansions.rows != expInRows)
        return std::nullopt;
    // A SharedInputRows of 24 checks expansions 1 and 2; one enabled expansion among them turns
    // the colouring off.
    for (int expansion = 1; expansion <= lastRow / 12; ++expansion) {
        if (expansions.isEnabled(expansion))
            return std::nullopt;
    }
    if (zoneTypePosition(type) < 16 || zone < 1 || zone > lastRow)
        return std::nullopt;
    static constexpr std::array<quint32, 8> colours{0xFFFFCE, 0xC4FFC4, 0x80FFFF, 0xFFB7FF,
                                                    0x9D9DFF, 0x8484FF, 0x8989C5, 0x00DDDD};
    const int b = boardZonesOf(modelIndex);
    // With B = 8, zones 3, 11 and 19 all give p = 3 and so the same colour. B must not exceed the
    // eight table entries.
    const int p = (zone - 1) % b + 1;
    return colourFromBgr(colours.at(p - 1));
}

ZoneIcon zoneIconFor(int modelIndex, int expInRows, const ExpansionState& expansions, int zone,
                     const QString& type, bool isKeypadKey)
{
    // The order decides: a wireless type wins over a keypad key, and both win over the zone's
    // place on the board or an expansion.
    if (type == ZoneTypeNames().at(3))
        return ZoneIcon::Wireless;
    if (isKeypadKey)
        return ZoneIcon::KeypadKey;
    const int b = boardZonesOf(modelIndex);
    if (zone <= b)
        return ZoneIcon::Board;
    if (zone > b + 8 * expInRows)
        return ZoneIcon::ExpansionOff;
    // Expansions hold eight zones each after the board. With B = 8, zone 16 gives k = 1 and zone
    // 17 gives k = 2.
    const int k = (zone - b - 1) / 8 + 1;
    // An expansion without a row counts as disabled.
    return expansions.isEnabled(k) ? ZoneIcon::ExpansionOn : ZoneIcon::ExpansionOff;
}

std::optional<std::array<QString, 4>> wiringLabels(int modelIndex, bool expansionActive, int zone,
                                                   const QString& type)
{
    const int t = zoneTypePosition(type);
    if (t < 0)
        return std::nullopt;
    const int b = boardZonesOf(modelIndex);
    auto label = [](int n) { return QStringLiteral("Z") + QString::number(n); };
    QString first, second, third;
    if (expansionActive) {
        first = second = third = label(zone);
    } else {
        // With B = 8, zone 11 gives base 2 and the labels Z3, Z11 and Z19, the same as zones 3 and
        // 19. B must not be zero.
        const int base = (zone - 1) % b;
        first = label(base + 1);
        second = label(base + b + 1);
        third = label(base + 2 * b + 1);
    }
    // Positions without a branch below (0, 2 and 3) return four null strings, which hides the
    // labels instead of keeping the old ones.
    std::array<QString, 4> labels;
    if (t == 1) {
        labels[0] = first;
    } else if (t >= 4 && t <= 10) {
        labels[0] = first;
        labels[3] = first;
    } else if (t >= 11 && t <= 15) {
        labels[0] = first;
        labels[2] = first;
    } else if (t >= 16 && t <= 21) {
        labels[0] = first;
        labels[1] = first;
        labels[2] = second;
    } else if (t == 22) {
        labels[0] = first;
        labels[1] = first;
        labels[2] = second;
        labels[3] = third;
    }
    return labels;
}

int GetM1M2Key(const QList<KeypadKeys>& keypads, const QString& name)
{
    for (qsizetype i = 0; i < keypads.size(); ++i) {
        if (keypads.at(i).m1 == name || keypads.at(i).m2 == name)
            return int(i) + 1;
    }
    return 0;
}

} // namespace kestrova
