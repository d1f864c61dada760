/*
 * Ties the window's combos and radio groups to their item lists by component name. A combo query
 * scans a constant table and calls the list function stored in the matching row, so a list is
 * fetched or built when it is asked for. Radio groups come from a second table, built on first use
 * and then shared by reference, which holds the field, the items and the initial position
 * together. Both lookups compare names exactly, stop at the first match and return copies.
 */
#include "lang/controlitems.h"

#include "lang/vocabulary.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

using ListFunction = QStringList (*)();

// One combo and the function that supplies its items. Holding a literal pointer and a function
// pointer lets the whole table be constexpr, with no QString built before a lookup needs one.
struct ComboRow {
    const char16_t* combo;
    ListFunction items;
};

// The wrappers from here on give each list the one signature that ListFunction accepts, a
// QStringList by value without arguments. The vocabulary functions return references and
// numberNames takes arguments, so neither fits the table directly. Copying a shared list is cheap
// because QStringList is implicitly shared.
QStringList userTypes()
{
    return UserTypeNames();
}
QStringList zoneFunctions()
{
    return ZoneFunctionNames();
}
QStringList pstnPriorities()
{
    return PstnPriorityNames();
}
QStringList callTypes()
{
    return CallTypeNames();
}
QStringList timerUserLinks()
{
    return TimerUserLinkNames();
}
QStringList timerLinks()
{
    return TimerLinkNames();
}
QStringList lineTamperTypes()
{
    return LineTamperTypeNames();
}
QStringList eventTexts()
{
    return EventLogTexts();
}
QStringList pauseRing()
{
    return PauseRingNames();
}
QStringList sqkTimes()
{
    return SqkTimeNames();
}
QStringList callDelays()
{
    return CallDelayNames();
}
QStringList reportFormats()
{
    return ReportFormatNames();
}
// The first item is "100", so an item's position is not its number: "130" sits at position 30.
QStringList eventCodes()
{
    return numberNames(100, 999);
}
QStringList hexCodes()
{
    return hexByteNames();
}
// Counts down from "200" to "-200" in tens, 41 items with "0" in the middle at position 20.
QStringList adaptations()
{
    return numberNames(200, -200, -10);
}
QStringList upTo240()
{
    return NumberNames0To240();
}
QStringList upTo63()
{
    return numberNames(0, 63);
}
QStringList upTo60()
{
    return numberNames(0, 60);
}
QStringList upTo59()
{
    return numberNames(0, 59);
}
// Starts at 20, so position 0 is "20" and position 40 is "60".
QStringList from20To60()
{
    return numberNames(20, 60);
}
QStringList upTo32()
{
    return numberNames(0, 32);
}
QStringList upTo23()
{
    return numberNames(0, 23);
}
QStringList upTo15()
{
    return numberNames(0, 15);
}
QStringList upTo10()
{
    return NumberNames0To10();
}
QStringList upTo9()
{
    return numberNames(0, 9);
}
QStringList upTo7()
{
    return numberNames(0, 7);
}
QStringList upTo5()
{
    return numberNames(0, 5);
}
QStringList upTo1()
{
    return numberNames(0, 1);
}

// A component name may appear in one row only: comboItems would never reach a second one, while
// listedCombos would report the name twice.
constexpr ComboRow comboRows[] = {
    // filled with the shared lists
    {u"DBComboBox14", userTypes},
    {u"DBComboBox32", zoneFunctions},
    {u"DBComboBox4", pstnPriorities},
    {u"DBComboBox8", pstnPriorities},
    {u"DBComboBox2", callTypes},
    {u"DBComboBox38", callTypes},
    {u"DBComboBox13", timerUserLinks},
    {u"DBComboBox60", timerLinks},
    {u"DBComboBox61", timerLinks},
    {u"DBComboBox18", lineTamperTypes},
    {u"ComboBox1", eventTexts},
    // fixed lists
    {u"DBComboBox25", pauseRing},
    {u"DBComboBox39", sqkTimes},
    {u"DBComboBox41", callDelays},
    {u"DBComboBox43", reportFormats},
    {u"DBComboBox45", eventCodes},
    {u"DBComboBox9", hexCodes},
    {u"DBComboBox10", hexCodes},
    {u"DBComboBox12", hexCodes},
    {u"DBComboBox29", adaptations},
    {u"DBComboBox15", upTo240},
    {u"DBComboBox17", upTo240},
    {u"DBComboBox21", upTo240},
    {u"DBComboBox22", upTo240},
    {u"DBComboBox24", upTo240},
    {u"DBComboBox31", upTo240},
    {u"DBComboBox34", upTo240},
    {u"DBComboBox37", upTo60},
    {u"DBComboBox46", upTo63},
    {u"DBComboBox50", upTo59},
    {u"DBComboBox51", upTo59},
    {u"DBComboBox33", from20To60},
    {u"DBComboBox16", upTo32},
    {u"DBComboBox42", upTo32},
    {u"DBComboBox19", upTo23},
    {u"DBComboBox49", upTo23},
    {u"DBComboBox47", upTo15},
    {u"DBComboBox6", upTo10},
    {u"DBComboBox20", upTo10},
    {u"DBComboBox23", upTo10},
    {u"DBComboBox27", upTo10},
    {u"DBComboBox48", upTo10},
    {u"DBComboBox35", upTo9},
    {u"DBComboBox36", upTo9},
    {u"DBComboBox44", upTo7},
    {u"DBComboBox28", upTo5},
    {u"DBComboBox26", upTo1},
};

} // namespace

// The number ranges without a cached list are built anew at each call, so a caller that needs one
// repeatedly should keep the result.
QStringList comboItems(QStringView combo)
{
    for (const ComboRow& row : comboRows) {
        if (combo == QStringView(row.combo))
            return row.items();
    }
    return QStringList();
}

// Names come out in table order, grouped by list and not sorted by number.
QStringList listedCombos()
{
    QStringList combos;
    for (const ComboRow& row : comboRows)
        combos.append(QString::fromUtf16(row.combo));
    return combos;
}

// The table is built once, at the first call, and the reference stays valid until the program
// ends.
const QList<RadioGroupItems>& radioGroups()
{
    static const QList<RadioGroupItems> groups = [] {
        // The order inside these lists is part of the data format, because a record keeps the
        // position. Swapping "PSTN" and "GSM" in the channels, for example, would make a stored
        // "1" mean GSM.
        const QStringList learning{u"CUALQUIEN SEÑAL"_s, u"SOLO TECLA LEARN"_s};
        const QStringList charging{u"LENTO"_s, u"RAPIDO"_s};
        const QStringList sensitivity{u"ALTA"_s, u"MEDIA"_s, u"BAJA"_s};
        // The output keys have a fourth choice, "--" at position 3, which the program keys lack; a
        // stored "3" therefore has no item in a program key group.
        const QStringList outputKey{u"OFF"_s, u"ON"_s, u"ON/OFF"_s, u"--"_s};
        const QStringList programKey{u"OFF"_s, u"ON"_s, u"ON/OFF"_s};
        const QStringList channels{u"NINGUNO"_s, u"PSTN"_s, u"GSM"_s, u"2G/3G"_s, u"LAN"_s};
        const QStringList protocols{u"TCP"_s, u"UDP"_s};
        // Two groups, DBRadioGroup16 and DBRadioGroup17, show the same field, so the group name
        // identifies a row but the field name does not. The last number is the initial position:
        // DBRadioGroup3 starts on 1, "PSTN", and the three lower priorities on 0, "NINGUNO".
        return QList<RadioGroupItems>{
            {u"DBRadioGroup4"_s, u"_TipoApprendimento"_s, learning, 0},
            {u"DBRadioGroup2"_s, u"_RicaricaBatteria"_s, charging, 0},
            {u"DBRadioGroup16"_s, u"_RemCrt_Sensibility"_s, sensitivity, 1},
            {u"DBRadioGroup17"_s, u"_RemCrt_Sensibility"_s, sensitivity, 1},
            {u"DBRadioGroup8"_s, u"_RemCrt_ONOFF_OUT1"_s, outputKey, 1},
            {u"DBRadioGroup9"_s, u"_RemCrt_ONOFF_OUT2"_s, outputKey, 1},
            {u"DBRadioGroup13"_s, u"_RemCrt_ONOFF_OUT3"_s, outputKey, 1},
            {u"DBRadioGroup15"_s, u"_RemCrt_ONOFF_OUT4"_s, outputKey, 1},
            {u"DBRadioGroup10"_s, u"_RemCrt_ONOFF_PRG1"_s, programKey, 1},
            {u"DBRadioGroup11"_s, u"_RemCrt_ONOFF_PRG2"_s, programKey, 1},
            {u"DBRadioGroup12"_s, u"_RemCrt_ONOFF_PRG3"_s, programKey, 1},
            {u"DBRadioGroup14"_s, u"_RemCrt_ONOFF_PRG4"_s, programKey, 1},
            {u"DBRadioGroup3"_s, u"_Net_Priority1"_s, channels, 1},
            {u"DBRadioGroup5"_s, u"_Net_Priority2"_s, channels, 0},
            {u"DBRadioGroup6"_s, u"_Net_Priority3"_s, channels, 0},
            {u"DBRadioGroup7"_s, u"_Net_Priority4"_s, channels, 0},
            // items fixed in the window's design
            {u"DBRadioGroup1"_s, u"_Lunghezza_codici"_s, {u"xxxxxx"_s, u"xxxx"_s}, -1},
            {u"DBRadioGroup18"_s,
             u"_Net_ADEMCO_Codifica"_s,
             {u"IT GPRS RX"_s, u"DC 09 CID"_s, u"DC 09 SIA"_s},
             -1},
            {u"DBRadioGroup19"_s, u"_Net_GPRS_IP1Proto"_s, protocols, -1},
            {u"DBRadioGroup20"_s, u"_Net_GPRS_IP2Proto"_s, protocols, -1},
        };
    }();
    return groups;
}

// An unlisted group gives nullopt, which differs from a listed group whose initialIndex is -1.
std::optional<RadioGroupItems> radioGroupItems(QStringView group)
{
    for (const RadioGroupItems& entry : radioGroups()) {
        if (entry.group == group)
            return entry;
    }
    return std::nullopt;
}

} // namespace kestrova
