/*
 * Pairs functions that change an installation's datasets with functions that return the same data
 * as lists of text, so two installations can be compared line by line. A test fills one
 * installation, gets the data into a second, and compares the lists taken from both. The functions
 * share state through dataset cursors: the LED rows depend on the reader CDSet_Prese stands on,
 * and the network values go to the current record of CDSet_Kestrova. A field added to a filler is
 * compared only if the matching list function covers it too.
 */
#pragma once

// Installations whose peripherals, miscellaneous parameters, communication parameters and
// word dictionary differ from a new installation in every field commands 2, 29 and 51 to 56
// carry, and what each group carries, for comparing two installations.

#include "data/clientdataset.h"
#include "support/installationbench.h"

#include <QDateTime>
#include <QStringList>

namespace kestrova::test {

using namespace Qt::StringLiterals;

// ---- command 2 ----

inline void setLeds(InstallationBench& inst, int reader, int row,
                    std::initializer_list<std::pair<const char*, QVariant>> values)
{
    // CDSet_Leds shows the rows of the reader CDSet_Prese stands on, so the reader has to be
    // selected first; otherwise the values land on another reader's LEDs. The cursor stays on this
    // reader afterwards.
    inst.dm.CDSet_Prese->SetRecNo(reader);
    InstallationBench::set(*inst.dm.CDSet_Leds, row, values);
}

// Output 2 named like zone 10: a key of that name is the output.
inline void shareAName(InstallationBench& inst)
{
    // fillPeripheralFixture stores "ZONA 10" in _M2 of keypad 2, so once this name is set a lookup
    // of that text finds two candidates.
    InstallationBench::set(*inst.dm.CDSet_Uscite, 2, {{"_Nome", u"ZONA 10"_s}});
}

// Peripherals that differ from a new installation in every field command 2 carries.
inline void fillPeripheralFixture(InstallationBench& inst)
{
    // The enabled rows have gaps between them, so a result shifted by one row gives a different
    // list.
    for (int row : {1, 3, 7})
        InstallationBench::set(*inst.dm.CDSet_ExpIngressi, row, {{"_Enable", true}});
    for (int row : {2, 4})
        InstallationBench::set(*inst.dm.CDSet_ExpUscite, row, {{"_Enable", true}});
    InstallationBench::set(*inst.dm.CDSet_ExpRadio, 2, {{"_Enable", true}});
    InstallationBench::set(*inst.dm.CDSet_ExpGSM, 1, {{"_Enable", true}});
    InstallationBench::set(*inst.dm.CDSet_ExpIP, 1, {{"_Enable", true}});
    ClientDataSet& keypads = *inst.dm.CDSet_Tastiere;
    // This is the one flag the function switches off. A decoder that could set flags but not clear
    // them would leave _Sound2 true and be noticed here.
    InstallationBench::set(keypads, 1,
                           {{"_Sound2", false}, {"_M1", u"ZONA 3"_s}, {"_M2", u"SALIDA 5"_s}});
    InstallationBench::set(
        keypads, 2,
        {{"_Enable", true}, {"_Sound1", true}, {"_Sound4", true}, {"_M2", u"ZONA 10"_s}});
    // The two keys name the first zone and the 64th, which catches an index that is off by one at
    // either end.
    InstallationBench::set(
        keypads, 8,
        {{"_Enable", true}, {"_Sound3", true}, {"_M1", u"ZONA 64"_s}, {"_M2", u"ZONA 1"_s}});
    ClientDataSet& readers = *inst.dm.CDSet_Prese;
    InstallationBench::set(readers, 1, {{"_Enable", true}, {"_Sound1", true}, {"_Sound3", true}});
    // Reader 4 gets a sound flag without _Enable, so the flags have to travel whether or not the
    // reader is enabled. The LED rows of readers 3 and 8 below do the same.
    InstallationBench::set(readers, 4, {{"_Sound2", true}});
    InstallationBench::set(
        readers, 7, {{"_Enable", true}, {"_Sound1", true}, {"_Sound2", true}, {"_Sound3", true}});
    setLeds(inst, 1, 1, {{"_Led1", true}});
    setLeds(inst, 1, 8, {{"_Led4", true}});
    setLeds(inst, 3, 2, {{"_Led2", true}, {"_Led3", true}});
    setLeds(inst, 8, 5, {{"_Led1", true}});
    shareAName(inst);
    // The setLeds calls leave the cursor on reader 8. Going back to reader 1 gives callers a known
    // starting point.
    readers.SetRecNo(1);
}

// Lists the seven peripheral datasets in a fixed order, then the LED rows of reader 1, reader 2
// and so on. Two lists can be compared position by position because the order never depends on the
// contents.
inline QStringList peripheralsCarried(InstallationBench& inst)
{
    QStringList rows;
    for (ClientDataSet* ds :
         {inst.dm.CDSet_ExpIngressi, inst.dm.CDSet_ExpUscite, inst.dm.CDSet_ExpRadio,
          inst.dm.CDSet_ExpGSM, inst.dm.CDSet_ExpIP, inst.dm.CDSet_Tastiere, inst.dm.CDSet_Prese})
        rows += InstallationBench::snapshot(*ds);
    ClientDataSet& readers = *inst.dm.CDSet_Prese;
    // Record numbers start at 1, so the bound is inclusive.
    for (int reader = 1; reader <= readers.RecordCount(); ++reader) {
        // A snapshot of CDSet_Leds covers one reader's rows. Without this move the same reader's
        // LEDs would be listed again on each pass.
        readers.SetRecNo(reader);
        rows += InstallationBench::snapshot(*inst.dm.CDSet_Leds);
    }
    // Taking the list moves the reader cursor, so it is put back on reader 1, where
    // fillPeripheralFixture also leaves it.
    readers.SetRecNo(1);
    return rows;
}

// ---- command 29 ----

// Sunday 5 May 2024, 14:03:07.
inline const QDateTime FixtureNow{QDate(2024, 5, 5), QTime(14, 3, 7, 800)};

// Parameters that differ from a new installation in every field command 29 carries.
inline void fillParameterFixture(InstallationBench& inst)
{
    // All the parameters live in record 1. Values such as 200 and 240 are above 127, so reading
    // them as signed bytes would give -56 and -16. The _TipoTamperLinea text has 31 characters and
    // loses its last letter in the field, so a snapshot shows "Con resistencia de fin de line".
    // Flags are set both ways, which exercises clearing as well as setting.
    InstallationBench::set(*inst.dm.CDSet_ParVari, 1,
                           {
                               {"_PausaSirena", 200},
                               {"_TempoSirena", 240},
                               {"_CicliSirena", 7},
                               {"_TampeCentrale", false},
                               {"_TamperLinea", false},
                               // Stored cut to the field's 30 characters.
                               {"_TipoTamperLinea", u"Con resistencia de fin de linea"_s},
                               {"_TestInVita", 12},
                               {"_TimeNo220", 60},
                               {"_SquilliRisposta", 10},
                               {"_DelayEventi", 240},
                               {"_AccettaChiamate", false},
                               {"_SquilloPassante", true},
                               {"_CicliAutoesc", 10},
                               {"_VivaVoce", false},
                               {"_InserimentoRapido", true},
                               {"_TamperPeriferiche", false},
                               {"_EN50131", true},
                               {"_SaturazioneRadio", true},
                               {"_TipoApprendimento", 0},
                               {"_VisualizzaStatoImp", false},
                               {"_BLKNO220", true},
                               {"_BLKbatteria", true},
                               {"_BLKTamper", true},
                               {"_BLKTamperLinea", true},
                               {"_BLKTamperPeriferica", true},
                               {"_BLKGSM", true},
                               {"_Manutenzione", true},
                               {"_DisturboRadio", true},
                               {"_BLKPSTN", true},
                               {"_VisualizzaZone", false},
                               {"_BLKGuastoInterconnessione", true},
                               {"_SirenaInTastiera", false},
                               {"_RicaricaBatteria", 1},
                               {"_Sqk_Time", u"2 Sec."_s},
                               {"_Sqk_Local_Pz1", true},
                               {"_Sqk_Local_Pz8", true},
                               {"_Sqk_Remote_Pz2", true},
                               {"_Sqk_Remote_Pz3", true},
                               {"_LifeTestHourStart", 23},
                               {"_LifeTestMinStart", 59},
                               {"_LifeTestDay", 10},
                               {"_LifeTestHour", 5},
                               {"_LifeTesMin", 30},
                               {"_Ora_legale", true},
                               {"_BLKNORadioActiv", true},
                               {"_InsVisivo", true},
                               {"_InsSonoro", true},
                               {"_MemVisiva", true},
                               {"_MemSonora", true},
                           });
}

// No list of names selects the fields here, unlike networkRecord: whatever snapshot covers is what
// gets compared.
inline QStringList parametersCarried(InstallationBench& inst)
{
    return InstallationBench::snapshot(*inst.dm.CDSet_ParVari);
}

// ---- commands 51 to 56 ----

inline const QString LongWord = u"ULTIMA PALABRA16"_s; // 16 characters: no terminator

// Fields of the installation record that commands 51 and 53 to 56 carry.
inline const QStringList RecordFields{
    u"_Net_PSW"_s,
    u"_Net_UserName"_s,
    u"_Net_CloudName"_s,
    u"_Net_URL1"_s,
    u"_Net_LocalIPAddress"_s,
    u"_Net_LocalSubAddress"_s,
    u"_Net_LocalGwAddress"_s,
    u"_Net_DNS1"_s,
    u"_Net_DNS2"_s,
    u"_Net_DHCP"_s,
    u"_Net_Notify_Utenti"_s,
    u"_NET_Notify_Ins"_s,
    u"_Net_Notify_Allarmi"_s,
    u"_Net_Cloud_Enable"_s,
    u"_NomeSistema"_s,
    u"_Net_GPRS_Enable"_s,
    u"_Net_GPRS_UserName"_s,
    u"_Net_GPRS_PSW"_s,
    u"_Net_GPRS_APN"_s,
    u"_Net_GPRS_Monitor_Timeout"_s,
    u"_Net_GPRS_MonitorAddress"_s,
    u"_Net_GPRS_MonitorPort"_s,
    u"_Net_GPRS_Monitor_ID"_s,
    u"_Net_GPRS_Session_Timeout"_s,
    u"_Net_ADEMCO_Codifica"_s,
    u"_Net_GPRS_IP1Proto"_s,
    u"_Net_GPRS_IP2Proto"_s,
    u"_Net_GPRS_RemoteAddress1"_s,
    u"_Net_GPRS_RemoteAddress2"_s,
    u"_Net_GPRS_RemotePort1"_s,
    u"_Net_GPRS_RemotePort2"_s,
    u"_Net_GPRS_SMS"_s,
    u"_Net_Priority1"_s,
    u"_Net_Priority2"_s,
    u"_Net_Priority3"_s,
    u"_Net_Priority4"_s,
};

// Writes one field of whichever record is current, without moving the cursor. Each call is a full
// Edit and Post cycle, so the dataset is not left in edit state between calls.
inline void setRecord(InstallationBench& inst, const QString& name, const QVariant& value)
{
    ClientDataSet& master = *inst.dm.CDSet_Kestrova;
    master.Edit();
    master.FieldByName(name).SetValue(value);
    master.Post();
}

// Every field differs from a new installation.
inline void fillNetworkRecord(InstallationBench& inst)
{
    // The names match RecordFields one for one. A field missing here keeps its initial value, so
    // losing it in transfer could go unnoticed; a field missing from RecordFields is written but
    // not compared. The ports are texts while the timeouts are numbers, and the priorities 4, 2,
    // 3, 1 use each of the values 1 to 4 once.
    const std::pair<QString, QVariant> values[] = {
        {u"_Net_PSW"_s, u"clave#2024"_s},
        {u"_Net_UserName"_s, u"instalador"_s},
        {u"_Net_CloudName"_s, u"nube.ejemplo.net:8443"_s},
        {u"_Net_URL1"_s, u"ws/panel?id="_s},
        {u"_Net_LocalIPAddress"_s, u"10.0.0.25"_s},
        {u"_Net_LocalSubAddress"_s, u"255.255.0.0"_s},
        {u"_Net_LocalGwAddress"_s, u"10.0.0.1"_s},
        {u"_Net_DNS1"_s, u"8.8.4.4"_s},
        {u"_Net_DNS2"_s, u"1.1.1.1"_s},
        {u"_Net_DHCP"_s, false},
        {u"_Net_Notify_Utenti"_s, true},
        {u"_NET_Notify_Ins"_s, true},
        {u"_Net_Notify_Allarmi"_s, false},
        {u"_Net_Cloud_Enable"_s, true},
        {u"_NomeSistema"_s, u"OFICINA CENTRAL1"_s}, // 16 characters
        {u"_Net_GPRS_Enable"_s, true},
        {u"_Net_GPRS_UserName"_s, u"movil"_s},
        {u"_Net_GPRS_PSW"_s, u"secreto"_s},
        {u"_Net_GPRS_APN"_s, u"internet.operador.es"_s},
        {u"_Net_GPRS_Monitor_Timeout"_s, 120},
        {u"_Net_GPRS_MonitorAddress"_s, u"cms.ejemplo.es"_s},
        {u"_Net_GPRS_MonitorPort"_s, u"5001"_s},
        {u"_Net_GPRS_Monitor_ID"_s, u"A1B2C3D4"_s},
        {u"_Net_GPRS_Session_Timeout"_s, 45},
        {u"_Net_ADEMCO_Codifica"_s, 2},
        {u"_Net_GPRS_IP1Proto"_s, 1},
        {u"_Net_GPRS_IP2Proto"_s, 0},
        {u"_Net_GPRS_RemoteAddress1"_s, u"203.0.113.7"_s},
        {u"_Net_GPRS_RemoteAddress2"_s, u"rx2.ejemplo.es"_s},
        {u"_Net_GPRS_RemotePort1"_s, u"9000"_s},
        {u"_Net_GPRS_RemotePort2"_s, u"9001"_s},
        {u"_Net_GPRS_SMS"_s, u"+34600111222"_s},
        {u"_Net_Priority1"_s, 4},
        {u"_Net_Priority2"_s, 2},
        {u"_Net_Priority3"_s, 3},
        {u"_Net_Priority4"_s, 1},
    };
    ClientDataSet& master = *inst.dm.CDSet_Kestrova;
    // One Edit and one Post enclose the whole loop, so the record is posted once with all its new
    // values instead of once per field as setRecord would do.
    master.Edit();
    for (const auto& [name, value] : values)
        master.FieldByName(name).SetValue(value);
    master.Post();
}

// Word n is "PALABRA n", but for words 0, 5 and 186.
inline void fillDictionary(InstallationBench& inst)
{
    ClientDataSet& words = *inst.dm.CDSet_Messaggi;
    // Rows count from 1 and words from 0: row 1 holds word 0 and row 187 holds word 186. With
    // fewer than 187 rows LongWord would not be stored at all.
    for (int row = 1; row <= words.RecordCount(); ++row) {
        const int n = row - 1;
        // Word 5 starts with a letter outside ASCII, which takes one byte in Latin-1 and two in
        // UTF-8, so a wrong encoding changes both the text and its length. Word 186 fills 16
        // characters, leaving no room for an end mark. Numbering the other words makes a displaced
        // one visible, for example "PALABRA 7" found in the row of word 6.
        const QString word = n == 0     ? u"PORTAL"_s
                             : n == 5   ? u"ÁTICO NORTE"_s
                             : n == 186 ? LongWord
                                        : u"PALABRA %1"_s.arg(n);
        InstallationBench::set(words, row, {{"_Messaggio", word}});
    }
}

// The two steps touch different datasets, so a test that needs just the record or just the words
// can call one of them alone.
inline void fillNetworkFixture(InstallationBench& inst)
{
    fillNetworkRecord(inst);
    fillDictionary(inst);
}

// Builds one "name=value" line per entry of RecordFields, in that order, from the current record.
// The name in the line tells which field differs when a comparison fails, and the text form lets
// flags, numbers and strings share one list.
inline QStringList networkRecord(InstallationBench& inst)
{
    QStringList rows;
    ClientDataSet& master = *inst.dm.CDSet_Kestrova;
    for (const QString& name : RecordFields)
        rows.append(name + u'=' + master.FieldByName(name).AsString());
    return rows;
}

// Puts the record lines first and the dictionary rows after them, since RecordFields does not
// cover the words. Both installations need the same number of words for the lists to line up.
inline QStringList networkCarried(InstallationBench& inst)
{
    return networkRecord(inst) + InstallationBench::snapshot(*inst.dm.CDSet_Messaggi);
}

} // namespace kestrova::test
