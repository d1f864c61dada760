/*
 * Works out keypad key choices and click results from plain values, without touching a dataset or
 * widget. The list builder puts each candidate name to the duplicate test, and the click rule
 * returns an ordered list of writes for the caller to carry out. No state is kept between calls.
 */
#include "ui/pages/peripherals/peripheralrules.h"

#include "data/models.h"

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

int soundCount(PeripheralGrid grid)
{
    switch (grid) {
    case PeripheralGrid::Keypads: return 4;
    case PeripheralGrid::Readers: return 3;
    default: return 0;
    }
}

QString soundField(int k)
{
    return u"_Sound"_s + QString::number(k);
}

} // namespace

bool TestKeyM2M2(const QList<KeypadKeys>& keypads, const QString& Nome, int ownRow, int ownKey)
{
    for (int r = 0; r < keypads.size(); ++r) {
        const KeypadKeys& k = keypads.at(r);
        if ((k.m1 == Nome && !(r == ownRow && ownKey == 1)) ||
            (k.m2 == Nome && !(r == ownRow && ownKey == 2)))
            return true;
    }
    return false;
}

QStringList GetListM1M2(const QStringList& zoneNames, const QStringList& outputNames,
                        const ModelLimits& limits, const QList<KeypadKeys>& keypads, int ownRow,
                        int ownKey)
{
    QStringList list{u"No configurada"_s};
    const auto offer = [&](const QString& name) {
        if (!TestKeyM2M2(keypads, name, ownRow, ownKey))
            list.append(name);
    };
    // Bounded by both the model and the names present: with BoardZones 8, MaxZones 32 and 20
    // names, zones 9 to 20 are offered, read from indexes 8 to 19.
    const int lastZone = std::min<int>(limits.MaxZones, int(zoneNames.size()));
    for (int zone = limits.BoardZones + 1; zone <= lastZone; ++zone)
        offer(zoneNames.at(zone - 1));
    for (int output = limits.BoardOutputs + 1; output <= outputNames.size(); ++output)
        offer(outputNames.at(output - 1));
    return list;
}

FieldValues peripheralClick(PeripheralGrid grid, int recNo, const QString& field,
                            const std::function<bool(const QString&)>& flag)
{
    const QString enable = u"_Enable"_s;
    // Returns before the flag is read, so _Enable is written as true whatever it held.
    if (grid == PeripheralGrid::Keypads && recNo == 1 && field == enable)
        return {{enable, true}, {u"_ID"_s, recNo}};
    FieldValues writes;
    const int sounds = soundCount(grid);
    const bool isSound = sounds > 0 && field.startsWith(u"_Sound"_s);
    const bool now = flag(field);
    // Clicking _Sound2 while it is off in row 3 writes _Enable true, _Sound2 true and _ID 3.
    if (isSound && !now)
        writes.append({enable, true});
    if (sounds > 0 && field == enable && now) {
        for (int k = 1; k <= sounds; ++k)
            writes.append({soundField(k), false});
    }
    writes.append({field, !now});
    writes.append({u"_ID"_s, recNo});
    return writes;
}

} // namespace kestrova
