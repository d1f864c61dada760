#include "ui/pages/wireless/wirelesscells.h"

#include "codec/cmd_radio.h"
#include "data/clientdataset.h"
#include "data/datamodule.h"
#include "lang/vocabulary.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

bool oneOf(int value, std::initializer_list<int> values)
{
    for (int v : values) {
        if (v == value)
            return true;
    }
    return false;
}

} // namespace

const QList<DeviceGroup>& deviceGroups()
{
    // Built at the first call and kept, with the names as they are then. Each group has two ID
    // blocks 56 apart, such as 21 to 24 and 77 to 80; together the groups cover 1 to 112 without
    // overlap.
    static const QList<DeviceGroup> groups = [] {
        const QStringList& names = RadioDevice800Names();
        return QList<DeviceGroup>{
            {u"TabSheet46"_s,
             u"DBGrid9"_s,
             u"TypeComboRemotes"_s,
             {{1, 20}, {57, 76}},
             {names.at(0), names.at(4)},
             false},
            {u"TabSheet47"_s,
             u"DBGrid47"_s,
             u"TypeComboSirens"_s,
             {{21, 24}, {77, 80}},
             {names.at(0), names.at(8)},
             false},
            {u"TabSheet48"_s,
             u"DBGrid48"_s,
             u"TypeComboDevices"_s,
             {{25, 56}, {81, 112}},
             {names.at(0), names.at(1), names.at(2), names.at(3), names.at(5), names.at(6),
              names.at(7), names.at(8), names.at(9)},
             true},
        };
    }();
    return groups;
}

std::function<bool(const Row&)> groupFilter(const ClientDataSet& devices, const DeviceGroup& group)
{
    // The field index is looked up once and the ranges are copied, so the returned function does
    // not depend on `group` staying alive. ID 60 passes the first group through its second range,
    // 57 to 76.
    const int id = devices.def().fieldIndex(u"_ID"_s);
    const QList<IdRange> ranges = group.ids;
    return [id, ranges](const Row& row) {
        // An unknown field or a row with too few values is filtered out rather than read past its
        // end.
        if (id < 0 || size_t(id) >= row.values.size())
            return false;
        const int n = row.values[size_t(id)].toInt();
        for (const IdRange& r : ranges) {
            if (n >= r.first && n <= r.last)
                return true;
        }
        return false;
    };
}

int GetIdxDev800(const QString& str)
{
    const QStringList& names = RadioDevice800Names();
    // The bound of 9 keeps the result inside the ten entries that optionPanelName knows, however
    // long the name list is.
    for (int i = 0; i < names.size() && i <= 9; ++i) {
        if (names.at(i) == str)
            return i;
    }
    return 0;
}

QString optionPanelName(int type)
{
    static const QStringList panels{
        u"Panel_Blank"_s, u"Panel_WA"_s,   u"Panel_WB"_s, u"Panel_WC"_s, u"Panel_WD"_s,
        u"Panel_WC2"_s,   u"Panel_WH81"_s, u"Panel_WF"_s, u"Panel_WJ"_s, u"Panel_WE"_s};
    // The range test comes before the access, so a negative type or one above 9 gets the blank
    // panel instead of an index out of range.
    return type >= 1 && type <= 9 ? panels.at(type) : panels.at(0);
}

int MultiSelectWireless800(DataModule& dm, const QString& typeName)
{
    ClientDataSet& devices = *dm.CDSet_DeviceRadio800;
    const int type = GetIdxDev800(typeName);
    devices.Edit();
    try {
        auto set = [&](const QString& field, const QVariant& value) {
            devices.FieldByName(field).SetValue(value);
        };
        set(u"_NomeDevice"_s, RadioDevice800Names().at(type));
        set(u"_Tipo"_s, type);
        if (type == 0) {
            // No device in the slot: back to an empty row.
            set(u"_ID_Radio"_s, QString(codec::RadioIdLength, u'0'));
            set(u"_Batt"_s, 14);
            set(u"_Segnale"_s, 14);
            set(u"_Nome"_s, QString());
            for (int k = 1; k <= 5; ++k) {
                set(numbered(u"_Input"_s, k), QString());
                set(numbered(u"_In"_s, k), 0);
            }
            set(u"_RemCrt_Led"_s, true);
            set(u"_RemCrt_Switch"_s, 5);
            set(u"_RemCrt_Sensibility"_s, 0);
            set(u"_RemCrt_Buzzer"_s, false);
            set(u"_RemCrt_DoubleImp"_s, false);
        } else {
            set(u"_Nome"_s, RadioDevice800Names().at(type) + u" D."_s +
                                QString::number(devices.FieldByName(u"_ID"_s).AsInteger()));
            dm.DefaultOpzioniRadio800();
        }
        devices.Post();
    } catch (...) {
        if (devices.state() != ClientDataSet::State::Browse)
            devices.Cancel();
        throw;
    }
    return type;
}

std::optional<QString> pickerLabel433(int type, int input)
{
    if (!inputEditable433(type, input))
        return std::nullopt;
    // Inputs count from 1 here and from 0 in the codec, so input 1 asks for label 0.
    return codec::inputLabel433(type, input - 1);
}

std::optional<QString> pickerLabel868(int type, int input)
{
    // The page's own list: a smoke detector or a dual PIR shows one input.
    if (!inputEditable868(type, input))
        return std::nullopt;
    if (type == 6)
        return u"PIR"_s;
    return codec::inputLabel868(type, input - 1);
}

bool inputEditable433(int type, int input)
{
    switch (input) {
    case 1: return type >= 1 && type <= 8;
    case 2: return oneOf(type, {1, 2, 4, 6, 7});
    case 3: return oneOf(type, {1, 4, 7});
    case 4:
    case 5: return oneOf(type, {4, 7});
    default: return false;
    }
}

bool inputEditable868(int type, int input)
{
    switch (input) {
    case 1: return oneOf(type, {1, 2, 3, 5, 6, 7, 9});
    case 2: return oneOf(type, {1, 2, 5, 7});
    case 3: return type == 1;
    default: return false;
    }
}

CellLookKind input433Look(int type, int input)
{
    // Type 6 has two inputs, so input 2 is normal and input 3 disabled. An unlisted type has none,
    // which disables them all.
    int inputs = 0;
    switch (type) {
    case 1: inputs = 3; break;
    case 2:
    case 6: inputs = 2; break;
    case 3:
    case 5:
    case 8: inputs = 1; break;
    case 4:
    case 7: inputs = 5; break;
    default: inputs = 0; break;
    }
    return input > inputs ? CellLookKind::Disabled : CellLookKind::Normal;
}

CellLookKind cell868Look(int type, int input)
{
    // Tested before the input, so that an unknown type also blocks the identifier cell.
    if (type > 9)
        return CellLookKind::Blocked;
    if (type < 0)
        return CellLookKind::Disabled;
    if (input == 0) // the identifier
        return type == 0 ? CellLookKind::Disabled : CellLookKind::Normal;
    int inputs = 0;
    switch (type) {
    case 1: inputs = 3; break;
    case 2:
    case 5:
    case 7: inputs = 2; break;
    case 3:
    case 6:
    case 9: inputs = 1; break;
    default: inputs = 0; break;
    }
    return input > inputs ? CellLookKind::Disabled : CellLookKind::Normal;
}

std::optional<LevelBar> batteryBar(int type, int battery)
{
    if (type == 0)
        return std::nullopt;
    // Levels 0 to 8 give 10 to 90 percent; 9 and 10 both give 100. Any other value, such as the 14
    // of a reset row, is shown as unavailable.
    if (battery >= 0 && battery <= 8)
        return LevelBar{10 * (battery + 1), u" %"_s};
    if (battery == 9 || battery == 10)
        return LevelBar{100, u" %"_s};
    return LevelBar{0, u"INDISPONIBL %"_s};
}

std::optional<LevelBar> signalBar433(int type, int signal)
{
    if (type == 0)
        return std::nullopt;
    switch (signal) {
    case 0: return LevelBar{25, u"baja %"_s};
    case 1: return LevelBar{50, u"Suficiente %"_s};
    case 2: return LevelBar{75, u"Buena %"_s};
    case 3: return LevelBar{100, u"Excelente %"_s};
    default: return LevelBar{0, u"INDISPONIBL %"_s};
    }
}

std::optional<LevelBar> signalBar868(int type, int signal)
{
    if (type == 0)
        return std::nullopt;
    // The percentage is ten times the level, so 4 gives 40 and "Suficiente". Level 0 and levels
    // above 10 fall through to the unavailable bar.
    if (signal >= 1 && signal <= 2)
        return LevelBar{10 * signal, u"baja %"_s};
    if (signal >= 3 && signal <= 5)
        return LevelBar{10 * signal, u"Suficiente %"_s};
    if (signal >= 6 && signal <= 8)
        return LevelBar{10 * signal, u"Buena %"_s};
    if (signal >= 9 && signal <= 10)
        return LevelBar{10 * signal, u"Excelente %"_s};
    return LevelBar{0, u"INDISPONIBL %"_s};
}

QString supervisionText(int supervision)
{
    // 0, 254 and 255 are markers and no durations, so they are sorted out before the number is
    // shown as minutes.
    if (supervision == 0 || supervision == 255)
        return u" No calculado"_s;
    if (supervision == 254)
        return u" INDISPONIBL"_s;
    return u" "_s + QString::number(supervision) + u"  "_s + u"Min."_s;
}

ExpNumIcon expNumIcon868(int type, int signal)
{
    if (type <= 0)
        return ExpNumIcon::None;
    // Must come before the test for a positive signal, which 14 would pass as well and so get the
    // radio picture.
    if (signal == 14)
        return ExpNumIcon::NotUpdated;
    return signal > 0 ? ExpNumIcon::Radio : ExpNumIcon::None;
}

} // namespace kestrova
