/*
 * Builds the descriptions of the phone, event, code and timer data sets and returns them as one
 * vector. Nine sets hang directly under CDSet_Kestrova. The other four form a tree: CDSet_Time_Day
 * holds CDSet_Time_Timers, which holds the output, partition and user lists. Each link in that
 * tree is written twice as plain strings, once in the parent's N() field and once in the child's
 * parent arguments, so a rename has to change both ends. The function keeps no state between calls
 * and pushes a parent before its children.
 */
#include "data/schema.h"

namespace kestrova {

using namespace Qt::StringLiterals;

std::vector<DataSetDef> schemaPhoneTimers()
{
    // Held once so that a change here reaches all nine top-level sets; the nested timer sets spell
    // out their own parent instead.
    const QString master = u"CDSet_Kestrova"_s;
    std::vector<DataSetDef> sets;

    // _ID runs from 1 to 8, the same span as the _Tel1 to _Tel8 fields of the two event sets
    // below, so a ninth entry would need changes there too. The _Tel mask has one # and fifteen
    // 9s, 16 positions, which fills the field size of 16. _ConfermaRisposta gets a component name
    // ending in ConfermaChiamata, which can't be derived from the field name. _Ev5 stands before
    // _Ev4 in the list: find these fields by name, not by position.
    sets.push_back(
        section(u"CDSet_Phone"_s, u"DataSource_Phone"_s, master, u"_Phone"_s,
                {
                    I(u"_ID"_s).range(1, 8),
                    S(u"_Nome"_s, 16),
                    S(u"_PrefixPSTN"_s, 16).mask(u"!#;1;_"_s),
                    S(u"_PrefixGSM"_s, 16).mask(u"!#99;1;_"_s),
                    S(u"_Tel"_s, 16).mask(u"!#999999999999999;1;_"_s),
                    I(u"_TipoChiamata"_s).range(1, 3),
                    B(u"_ConfermaRisposta"_s).componentName(u"CDSet_Phone_ConfermaChiamata"_s),
                    B(u"_AccessoDiretto"_s),
                    B(u"_ResetAutomatico"_s),
                    B(u"_TelProg"_s),
                    S(u"_Ev1"_s, 30),
                    S(u"_Ev2"_s, 30),
                    S(u"_Ev3"_s, 30),
                    S(u"_Ev5"_s, 30),
                    S(u"_Ev4"_s, 30),
                    S(u"_Ev6"_s, 30),
                    S(u"_Ev7"_s, 30),
                    S(u"_Ev8"_s, 30),
                    S(u"_Ev9"_s, 30),
                    S(u"_Ev10"_s, 30),
                    S(u"_Ev11"_s, 30),
                    S(u"_Ev12"_s, 30),
                    S(u"_Ev13"_s, 30),
                    S(u"_Ev14"_s, 30),
                    S(u"_Ev15"_s, 30),
                    S(u"_Ev16"_s, 30),
                }));

    // The three dialling fields repeat the sizes and masks of CDSet_Phone, so a change to the
    // number format belongs in both sets. _ID has no range here. _FPT_Cod takes 32 characters,
    // against 2 for _Code in CDSet_FPT, so the two are not interchangeable.
    sets.push_back(section(u"CDSet_ContactID"_s, u"DataSource_ContactID"_s, master, u"_ContactID"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 30),
                               S(u"_PrefixPSTN"_s, 16).mask(u"!#;1;_"_s),
                               S(u"_PrefixGSM"_s, 16).mask(u"!#99;1;_"_s),
                               S(u"_Tel"_s, 16).mask(u"!#999999999999999;1;_"_s),
                               S(u"_IDImp1"_s, 4).mask(u">aaaa;1;_"_s),
                               S(u"_IDImp2"_s, 4).mask(u">aaaa;1;_"_s),
                               S(u"_IDImp3"_s, 4).mask(u">aaaa;1;_"_s),
                               S(u"_IDImp4"_s, 4).mask(u">aaaa;1;_"_s),
                               S(u"_IDImp5"_s, 4),
                               S(u"_IDImp6"_s, 4).mask(u">aaaa;1;_"_s),
                               S(u"_IDImp7"_s, 4).mask(u">aaaa;1;_"_s),
                               S(u"_IDImp8"_s, 4).mask(u">aaaa;1;_"_s),
                               B(u"_FPT_Enable"_s),
                               S(u"_FPT_Cod"_s, 32),
                           }));

    // The parent field is _ContactID_Event, without the final i of the set name, and has to be
    // used exactly so. _Tel1 to _Tel8 are flags here but text in CDSet_Eventi_Sistema, so code
    // that serves both sets must look at the field kind. _CodiceIDC is text, which keeps leading
    // zeros: 007 would come back from an integer as 7.
    sets.push_back(section(u"CDSet_ContactID_Eventi"_s, u"DataSource_ContactID_Eventi"_s, master,
                           u"_ContactID_Event"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 72),
                               B(u"_Tel1"_s),
                               B(u"_Tel2"_s),
                               B(u"_Tel3"_s),
                               B(u"_Tel4"_s),
                               B(u"_Tel5"_s),
                               B(u"_Tel6"_s),
                               B(u"_Tel7"_s),
                               B(u"_Tel8"_s),
                               S(u"_CodiceIDC"_s, 3),
                           }));

    // _Tel1 to _Tel8 hold text of up to 30 characters, the same width as _Ev1 to _Ev16 in
    // CDSet_Phone.
    sets.push_back(section(u"CDSet_Eventi_Sistema"_s, u"DataSource_Eventi_Sistema"_s, master,
                           u"_EventiSistema"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 64),
                               S(u"_Tel1"_s, 30),
                               S(u"_Tel2"_s, 30),
                               S(u"_Tel3"_s, 30),
                               S(u"_Tel4"_s, 30),
                               S(u"_Tel5"_s, 30),
                               S(u"_Tel6"_s, 30),
                               S(u"_Tel7"_s, 30),
                               S(u"_Tel8"_s, 30),
                               B(u"_SpareBol"_s),
                               S(u"_SpareStr"_s, 30),
                               I(u"_SpareInt"_s),
                           }));

    // _Code has size 2, like the _FPT_ fields of CDSet_Ingressi and CDSet_Utenti. Widening it
    // alone would let this table hold codes too long for those fields.
    sets.push_back(section(u"CDSet_FPT"_s, u"DataSource_FPT"_s, master, u"_FPT"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 64),
                               S(u"_Code"_s, 2),
                           }));

    // _TTimers holds no value of its own; it names the set whose rows belong to a row of this one.
    sets.push_back(section(u"CDSet_Time_Day"_s, u"DataSource_Time_Day"_s, master, u"_TimeDay"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 30),
                               N(u"_TTimers"_s, u"CDSet_Time_Timers"_s),
                               B(u"_Spare"_s),
                           }));

    // Middle level of the tree, with three N() fields leading on to the lists below. _Ora is text,
    // and its size of 5 counts the colon of the mask, as in 07:30. The _DataEscusione fields lack
    // the l found in CDSet_Time_Esclusione_Data, so search for them as spelled.
    sets.push_back(section(u"CDSet_Time_Timers"_s, u"DataSource_Time_Timers"_s, u"CDSet_Time_Day"_s,
                           u"_TTimers"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 30),
                               S(u"_Ora"_s, 5).mask(u"!90:00;1;_"_s),
                               B(u"_DataEscusione1"_s),
                               B(u"_DataEscusione2"_s),
                               B(u"_DataEscusione3"_s),
                               B(u"_DataEscusione4"_s),
                               B(u"_DataEscusione5"_s),
                               B(u"_DataEscusione6"_s),
                               B(u"_DataEscusione7"_s),
                               B(u"_DataEscusione8"_s),
                               N(u"_TUscite"_s, u"CDSet_Time_Uscite"_s),
                               N(u"_TParziali"_s, u"CDSet_Time_Parziali"_s),
                               N(u"_TUtenti"_s, u"CDSet_Time_Utenti"_s),
                           }));

    // _Nome takes 128 characters here but 30 in the two sibling lists, so a name copied to them
    // may not fit. _OnOff is text, not a flag.
    sets.push_back(section(u"CDSet_Time_Uscite"_s, u"DataSource_Time_Uscite"_s,
                           u"CDSet_Time_Timers"_s, u"_TUscite"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 128),
                               B(u"_Enable"_s),
                               S(u"_OnOff"_s, 30),
                               I(u"_Spare"_s),
                           }));

    sets.push_back(section(u"CDSet_Time_Parziali"_s, u"DataSource_Time_Parziali"_s,
                           u"CDSet_Time_Timers"_s, u"_TParziali"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 30),
                               B(u"_Enable"_s),
                               S(u"_OnOff"_s, 30),
                               I(u"_Spare"_s),
                           }));

    // Here _Enable comes before _Nome, unlike the output and partition lists.
    sets.push_back(section(u"CDSet_Time_Utenti"_s, u"DataSource_Time_Utenti"_s,
                           u"CDSet_Time_Timers"_s, u"_TUtenti"_s,
                           {
                               I(u"_ID"_s),
                               B(u"_Enable"_s),
                               S(u"_Nome"_s, 30),
                               S(u"_OnOff"_s, 30),
                               I(u"_Spare"_s),
                           }));

    // _Data1 and _Data2 are text with room for two digits, a slash and two digits. That leaves no
    // place for a year, so they can't be compared directly with _Data.
    sets.push_back(section(u"CDSet_Time_Esclusione_Data"_s, u"DataSource_Time_Esclusione_Data"_s,
                           master, u"_Time_EscData"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 16),
                               D(u"_Data"_s),
                               S(u"_Data1"_s, 5).mask(u"!00/00;1;_"_s),
                               S(u"_Data2"_s, 5).mask(u"!00/00;1;_"_s),
                           }));

    // The data source argument is a default QString, so this set and CDSet_TimerProg name no data
    // source. Code that walks the vector has to allow for that.
    sets.push_back(section(u"CDSet_Timer"_s, QString(), master, u"_Timer"_s,
                           {
                               I(u"_ID"_s),
                               D(u"_Inserimento"_s),
                               D(u"_Disinserimento"_s),
                               I(u"_Utenti_ins"_s),
                               I(u"_Utenti_dis"_s),
                           }));

    sets.push_back(section(u"CDSet_TimerProg"_s, QString(), master, u"_TimerProg"_s,
                           {
                               I(u"_ID"_s),
                               D(u"_Data"_s),
                               D(u"_Ora"_s), // a date, despite its name
                               I(u"_Azione"_s),
                           }));

    return sets;
}

} // namespace kestrova
