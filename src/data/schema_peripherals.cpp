/*
 * Describes the expansion, keypad, socket, radio device, parameter and log datasets as plain data.
 * Each block names a dataset, its data source, its parent and the parent's field that holds the
 * rows, then lists the fields in order. Parents are linked by name only, and buildSchema()
 * resolves those names when it joins this list with the other parts. The field order matters,
 * because fieldIndex() returns a position in it.
 */
#include "data/schema.h"

#include <limits>

namespace kestrova {

using namespace Qt::StringLiterals;

namespace {

DataSetDef section(const QString& name, const QString& dataSource, const QString& parent,
                   const QString& parentField, std::vector<FieldDef> fields)
{
    DataSetDef d;
    d.name = name;
    d.dataSource = dataSource;
    d.parent = parent;
    d.parentField = parentField;
    d.fields = std::move(fields);
    return d;
}

} // namespace

std::vector<DataSetDef> schemaPeripherals()
{
    // Parent of the sets below except CDSet_Leds. buildSchema() compares it with dataset names
    // case-sensitively, so it has to equal the master's name exactly.
    const QString master = u"CDSet_Kestrova"_s;
    std::vector<DataSetDef> sets;

    // The index field stays at its default "_ID" unless changed afterwards, so a set that relies
    // on the default needs an _ID field of its own. The parent field cannot be derived from the
    // dataset name: CDSet_ExpIngressi sits under _Expin, with a small i. Boolean fields such as
    // _Enable get no default here, so their defaultValue stays an invalid QVariant, which means
    // none rather than false.
    sets.push_back(section(u"CDSet_ExpIngressi"_s, u"DataSource_ExpIngressi"_s, master, u"_Expin"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 30),
                               B(u"_Enable"_s),
                           }));

    // Same three fields as CDSet_ExpIngressi, but a separate list: a field added there does not
    // appear here. Code that treats these sets alike by position relies on _ID, _Nome and _Enable
    // staying at 0, 1 and 2.
    sets.push_back(section(u"CDSet_ExpUscite"_s, u"DataSource_ExpUscite"_s, master, u"_ExpOut"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 30),
                               B(u"_Enable"_s),
                           }));

    // The dataset, data source and parent field share one ending here, which is no general rule:
    // CDSet_ExpUscite goes with _ExpOut. Spell out all three names when adding a set.
    sets.push_back(section(u"CDSet_ExpRadio"_s, u"DataSource_ExpRadio"_s, master, u"_ExpRadio"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 30),
                               B(u"_Enable"_s),
                           }));

    // _Nome holds 64 characters here, against 30 in the other expansion sets, so a name copied
    // from this set to one of those may not fit.
    sets.push_back(section(u"CDSet_ExpGSM"_s, u"DataSource_ExpGSM"_s, master, u"_ExpGSM"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 64),
                               B(u"_Enable"_s),
                           }));

    // _Nome is back to 30 characters. The size is a count of characters kept, not of bytes, so
    // accented letters need no extra room in it.
    sets.push_back(section(u"CDSet_ExpIP"_s, u"DataSource_ExpIP"_s, master, u"_ExpIP"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 30),
                               B(u"_Enable"_s),
                           }));

    // The two 64-character texts _M1 and _M2 each have an integer partner, _IdxM1 and _IdxM2.
    // Nothing in the schema ties a text to its integer, so code that changes one has to look after
    // the other itself. The four _Sound fields are independent Booleans, not one packed value.
    sets.push_back(section(u"CDSet_Tastiere"_s, u"DataSource_Tastiere"_s, master, u"_Keyboard"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 30),
                               B(u"_Enable"_s),
                               B(u"_Sound1"_s),
                               B(u"_Sound2"_s),
                               B(u"_Sound3"_s),
                               B(u"_Sound4"_s),
                               S(u"_M1"_s, 64),
                               S(u"_M2"_s, 64),
                               I(u"_IdxM1"_s),
                               I(u"_IdxM2"_s),
                           }));

    // This set is both a child of the master and a parent. Its last field, _Leds at position 6, is
    // of kind DataSet and holds no value of its own: it names CDSet_Leds as the dataset nested in
    // each row. It has three _Sound fields where CDSet_Tastiere has four, so a loop over _Sound1
    // to _Sound4 gets -1 from fieldIndex() for the last one.
    sets.push_back(section(u"CDSet_Prese"_s, u"DataSource_Prese"_s, master, u"_Socket"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 30),
                               B(u"_Enable"_s),
                               B(u"_Sound1"_s),
                               B(u"_Sound2"_s),
                               B(u"_Sound3"_s),
                               N(u"_Leds"_s, u"CDSet_Leds"_s),
                           }));

    // The only set here that is nested two levels deep. Its parent and parent field must agree
    // with the N() entry in CDSet_Prese: the dataset name, the parent name and "_Leds" are written
    // in both places and have to be changed together. As it follows CDSet_Prese in this list,
    // buildSchema() can place both in the same pass; listed ahead of it, this set would wait for
    // the next pass.
    sets.push_back(section(u"CDSet_Leds"_s, u"DataSource_Leds"_s, u"CDSet_Prese"_s, u"_Leds"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 30),
                               B(u"_Enable"_s),
                               B(u"_Led1"_s),
                               B(u"_Led2"_s),
                               B(u"_Led3"_s),
                               B(u"_Led4"_s),
                               B(u"_Led5"_s),
                           }));

    // The data source and the parent field say RadioDevice while the dataset says DeviceRadio, so
    // neither name can be made from the other by swapping a prefix. The groups numbered 1 to 5 are
    // separate flat fields rather than a nested set, which fixes the number of inputs per row at
    // five. A sixth would need a new field in each group, and fields placed in the middle shift
    // the positions of those after them.
    sets.push_back(section(u"CDSet_DeviceRadio"_s, u"DataSource_RadioDevice"_s, master,
                           u"_RadioDevice"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 16),
                               S(u"_ExpNum"_s, 30),
                               S(u"_NomeDevice"_s, 30),
                               I(u"_Tipo"_s),
                               I(u"_IngressiCount"_s),
                               I(u"_InAssociato1"_s),
                               I(u"_InAssociato2"_s),
                               I(u"_InAssociato3"_s),
                               I(u"_InAssociato4"_s),
                               I(u"_InAssociato5"_s),
                               I(u"_Segnale"_s),
                               I(u"_Batt"_s),
                               I(u"_Supervisione"_s),
                               I(u"_SegnaleIstantaneo"_s),
                               I(u"_Spare1"_s),
                               I(u"_Spare2"_s),
                               I(u"_Spare3"_s),
                               I(u"_Spare4"_s),
                               S(u"_Input1"_s, 64),
                               S(u"_Input2"_s, 64),
                               S(u"_Input3"_s, 64),
                               S(u"_Input4"_s, 64),
                               S(u"_Input5"_s, 64),
                               I(u"_In1"_s),
                               I(u"_In2"_s),
                               I(u"_In3"_s),
                               I(u"_In4"_s),
                               I(u"_In5"_s),
                           }));

    // Shares many names with CDSet_DeviceRadio but not their positions: _Batt is at 12 there and
    // at 6 here, so copy between the two by name, never by index. The masks of _Nome and _ID_Radio
    // have one A per character kept, 16 and 10, so size and mask must change together. The
    // _RemCrt_T1P1 to _RemCrt_T4P8 flags form a flat 4 by 8 table of 32 Booleans, and the _Led
    // flags a 4 by 4 table of 16. The _RemCrt_ONOFF fields are integers in spite of their name.
    sets.push_back(section(u"CDSet_DeviceRadio800"_s, u"DataSource_RadioDevice800"_s, master,
                           u"_RadioDevice800"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 16).mask(u">AAAAAAAAAAAAAAAA;1;_"_s),
                               S(u"_ExpNum"_s, 30),
                               S(u"_NomeDevice"_s, 30),
                               I(u"_Tipo"_s),
                               S(u"_ID_Radio"_s, 10).mask(u">AAAAAAAAAA;1;_"_s),
                               I(u"_Batt"_s),
                               I(u"_Segnale"_s),
                               I(u"_InAssociato1"_s),
                               I(u"_InAssociato2"_s),
                               I(u"_InAssociato3"_s),
                               I(u"_InAssociato4"_s),
                               I(u"_InAssociato5"_s),
                               S(u"_Input1"_s, 64),
                               S(u"_Input2"_s, 64),
                               S(u"_Input3"_s, 64),
                               S(u"_Input4"_s, 64),
                               S(u"_Input5"_s, 64),
                               I(u"_In1"_s),
                               I(u"_In2"_s),
                               I(u"_In3"_s),
                               I(u"_In4"_s),
                               I(u"_In5"_s),
                               I(u"_RemCrt_User"_s),
                               I(u"_RemCrt_Sensibility"_s),
                               B(u"_RemCrt_Led"_s),
                               B(u"_RemCrt_WakeUp"_s),
                               I(u"_RemCrt_Switch"_s),
                               B(u"_RemCrt_PanicOn"_s),
                               B(u"_RemCrt_PanicOff"_s),
                               B(u"_RemCrt_TestMode"_s),
                               B(u"_RemCrt_Buzzer"_s),
                               B(u"_RemCrt_DoubleImp"_s),
                               B(u"_RemCrt_T1P1"_s),
                               B(u"_RemCrt_T1P2"_s),
                               B(u"_RemCrt_T1P3"_s),
                               B(u"_RemCrt_T1P4"_s),
                               B(u"_RemCrt_T1P5"_s),
                               B(u"_RemCrt_T1P6"_s),
                               B(u"_RemCrt_T1P7"_s),
                               B(u"_RemCrt_T1P8"_s),
                               B(u"_RemCrt_T2P1"_s),
                               B(u"_RemCrt_T2P2"_s),
                               B(u"_RemCrt_T2P3"_s),
                               B(u"_RemCrt_T2P4"_s),
                               B(u"_RemCrt_T2P5"_s),
                               B(u"_RemCrt_T2P6"_s),
                               B(u"_RemCrt_T2P7"_s),
                               B(u"_RemCrt_T2P8"_s),
                               B(u"_RemCrt_T3P1"_s),
                               B(u"_RemCrt_T3P2"_s),
                               B(u"_RemCrt_T3P3"_s),
                               B(u"_RemCrt_T3P4"_s),
                               B(u"_RemCrt_T3P5"_s),
                               B(u"_RemCrt_T3P6"_s),
                               B(u"_RemCrt_T3P7"_s),
                               B(u"_RemCrt_T3P8"_s),
                               B(u"_RemCrt_T4P1"_s),
                               B(u"_RemCrt_T4P2"_s),
                               B(u"_RemCrt_T4P3"_s),
                               B(u"_RemCrt_T4P4"_s),
                               B(u"_RemCrt_T4P5"_s),
                               B(u"_RemCrt_T4P6"_s),
                               B(u"_RemCrt_T4P7"_s),
                               B(u"_RemCrt_T4P8"_s),
                               I(u"_RemCrt_OutT1"_s),
                               I(u"_RemCrt_OutT2"_s),
                               I(u"_RemCrt_OutT3"_s),
                               I(u"_RemCrt_OutT4"_s),
                               I(u"_RemCrt_ONOFF_OUT1"_s),
                               I(u"_RemCrt_ONOFF_OUT2"_s),
                               I(u"_RemCrt_ONOFF_OUT3"_s),
                               I(u"_RemCrt_ONOFF_OUT4"_s),
                               I(u"_RemCrt_ONOFF_PRG1"_s),
                               I(u"_RemCrt_ONOFF_PRG2"_s),
                               I(u"_RemCrt_ONOFF_PRG3"_s),
                               I(u"_RemCrt_ONOFF_PRG4"_s),
                               B(u"_RemCrt_T1_Led1"_s),
                               B(u"_RemCrt_T1_Led2"_s),
                               B(u"_RemCrt_T1_Led3"_s),
                               B(u"_RemCrt_T1_Led4"_s),
                               B(u"_RemCrt_T2_Led1"_s),
                               B(u"_RemCrt_T2_Led2"_s),
                               B(u"_RemCrt_T2_Led3"_s),
                               B(u"_RemCrt_T2_Led4"_s),
                               B(u"_RemCrt_T3_Led1"_s),
                               B(u"_RemCrt_T3_Led2"_s),
                               B(u"_RemCrt_T3_Led3"_s),
                               B(u"_RemCrt_T3_Led4"_s),
                               B(u"_RemCrt_T4_Led1"_s),
                               B(u"_RemCrt_T4_Led2"_s),
                               B(u"_RemCrt_T4_Led3"_s),
                               B(u"_RemCrt_T4_Led4"_s),
                           }));

    // The lowest int as minimum leaves _PausaSirena bounded only from above: -5 is within the
    // range, 256 is not. The other defaults come without a range, so hasRange stays false for
    // them. range() and def() return the temporary they change, and the list copies the finished
    // field before that temporary ends. The doubled backslashes in the _Data mask put single ones
    // in the string, giving \1\900; a lone backslash would start a C++ escape. Names match letter
    // for letter apart from case, so _LifeTesMin is not found as _LifeTestMin.
    sets.push_back(
        section(u"CDSet_ParVari"_s, u"DataSource_ParVari"_s, master, u"_ParametriVari"_s,
                {
                    I(u"_ID"_s),
                    I(u"_PausaSirena"_s).range(std::numeric_limits<int>::min(), 255).def(45),
                    I(u"_TempoIngresso"_s).def(30),
                    I(u"_TempoSirena"_s).def(45),
                    I(u"_CicliSirena"_s).def(5),
                    B(u"_TampeCentrale"_s),
                    B(u"_TamperLinea"_s),
                    S(u"_TipoTamperLinea"_s, 30),
                    B(u"_TamperPeriferiche"_s),
                    I(u"_TestInVita"_s).def(12),
                    I(u"_SquilliRisposta"_s).def(3),
                    I(u"_DelayEventi"_s).def(5),
                    B(u"_AccettaChiamate"_s),
                    B(u"_SquilloPassante"_s),
                    I(u"_TimeNo220"_s).def(10),
                    I(u"_CicliAutoesc"_s).def(5),
                    D(u"_Data"_s).mask(u"!99 >L<LL \\1\\900;1;_"_s),
                    T(u"_Ora"_s).mask(u"!90:00:00;1;_"_s),
                    B(u"_Ora_legale"_s),
                    B(u"_InserimentoRapido"_s),
                    B(u"_VivaVoce"_s),
                    I(u"_NumTentativiChiamate"_s),
                    I(u"_TempoTentativiChiamate"_s),
                    I(u"_RipetizioneMessaggio"_s),
                    I(u"_AttesaRisposta"_s),
                    I(u"_IDC_AmpImpulso"_s),
                    I(u"_IDC_NumTentativi"_s),
                    I(u"_IDC_Attesa_Risposta"_s),
                    B(u"_IDC_RipristinoZone"_s),
                    B(u"_IDC_RitardoRipristino"_s),
                    B(u"_EN50131"_s),
                    I(u"_TipoApprendimento"_s),
                    B(u"_SaturazioneRadio"_s),
                    B(u"_VisualizzaStatoImp"_s),
                    B(u"_VisualizzaZone"_s),
                    B(u"_DisturboRadio"_s),
                    B(u"_BLKNO220"_s),
                    B(u"_BLKbatteria"_s),
                    B(u"_BLKGSM"_s),
                    B(u"_BLKTamper"_s),
                    B(u"_BLKTamperLinea"_s),
                    B(u"_BLKTamperPeriferica"_s),
                    B(u"_BLKPSTN"_s),
                    B(u"_BLKGuastoInterconnessione"_s),
                    B(u"_BLKNORadioActiv"_s),
                    B(u"_Manutenzione"_s),
                    B(u"_SirenaInTastiera"_s),
                    I(u"_RicaricaBatteria"_s),
                    I(u"_Lunghezza_codici"_s),
                    S(u"_Sqk_Time"_s, 64),
                    B(u"_Sqk_Local_Pz1"_s),
                    B(u"_Sqk_Local_Pz2"_s),
                    B(u"_Sqk_Local_Pz3"_s),
                    B(u"_Sqk_Local_Pz4"_s),
                    B(u"_Sqk_Local_Pz5"_s),
                    B(u"_Sqk_Local_Pz6"_s),
                    B(u"_Sqk_Local_Pz7"_s),
                    B(u"_Sqk_Local_Pz8"_s),
                    B(u"_Sqk_Remote_Pz1"_s),
                    B(u"_Sqk_Remote_Pz2"_s),
                    B(u"_Sqk_Remote_Pz3"_s),
                    B(u"_Sqk_Remote_Pz4"_s),
                    B(u"_Sqk_Remote_Pz5"_s),
                    B(u"_Sqk_Remote_Pz6"_s),
                    B(u"_Sqk_Remote_Pz7"_s),
                    B(u"_Sqk_Remote_Pz8"_s),
                    I(u"_LifeTestHourStart"_s),
                    I(u"_LifeTestMinStart"_s),
                    I(u"_LifeTestDay"_s),
                    I(u"_LifeTestHour"_s),
                    I(u"_LifeTesMin"_s),
                    B(u"_InsVisivo"_s),
                    B(u"_InsSonoro"_s),
                    B(u"_MemVisiva"_s),
                    B(u"_MemSonora"_s),
                }));

    // Held in a variable because section() takes no index field, so the default has to be replaced
    // before the set joins the list. The moment of an event is present twice: as integers from
    // _Ora to _Sec, and as _Data1, _Ora1 and _DataOra1 of date and time kinds. _Ora is an integer
    // here but a Time field in CDSet_ParVari. The last field needs its own component name, since
    // dataset plus field name would give CDSet_Log_Log_ColorRowDate instead of
    // CDSet_Log_ColorRowDate.
    DataSetDef log =
        section(u"CDSet_Log"_s, u"DataSource_Log"_s, master, u"_Eventi"_s,
                {
                    I(u"_ID"_s),
                    I(u"_IDEvento"_s),
                    I(u"_Arg"_s),
                    I(u"_Ora"_s),
                    I(u"_Min"_s),
                    I(u"_Giorno"_s),
                    I(u"_Mese"_s),
                    I(u"_Anno"_s),
                    B(u"_Reading"_s),
                    I(u"_Sec"_s),
                    I(u"_Categoria"_s),
                    S(u"_Spare1"_s, 30),
                    S(u"_Spare2"_s, 30),
                    S(u"_Categoria1"_s, 30),
                    S(u"_IDEvento1"_s, 60),
                    S(u"_Arg1"_s, 60),
                    D(u"_Data1"_s),
                    T(u"_Ora1"_s),
                    S(u"_Reading1"_s, 30),
                    DT(u"_DataOra1"_s),
                    I(u"_ColorEvent"_s),
                    B(u"_Log_ColorRowDate"_s).componentName(u"CDSet_Log_ColorRowDate"_s),
                });
    // The event log is kept in the order of its time stamps, not of its record numbers.
    log.indexField = u"_DataOra1"_s;
    // The move leaves log without dependable contents, so any further change to this set belongs
    // above this line.
    sets.push_back(std::move(log));

    // Each call builds a new list, which lets buildSchema() move the definitions out of it without
    // affecting a later call.
    return sets;
}

} // namespace kestrova
