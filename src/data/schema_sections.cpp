/*
 * Builds the descriptions of the input, output, user, partition, group and message data sets and
 * returns them as one vector. A local helper fills one description from its names and field list.
 * Nine sets belong to CDSet_Kestrova, and four are nested one level deeper: CDSet_InLink and
 * CDSet_UserLink in CDSet_Uscite, CDSet_Zone in CDSet_Parziali, and CDSet_Partial in CDSet_Group.
 * For these four, the N() field in the parent and the last two names given to the child must
 * agree, and nothing here checks that they do.
 */
#include "data/schema.h"

namespace kestrova {

using namespace Qt::StringLiterals;

namespace {

// Takes four names of the same type in a row, so the compiler can't catch a swap: the order is
// set, data source, parent set, then the field in that parent. The unnamed namespace keeps the
// helper local to this source file.
DataSetDef section(const QString& name, const QString& dataSource, const QString& parent,
                   const QString& parentField, std::vector<FieldDef> fields)
{
    DataSetDef d;
    d.name = name;
    d.dataSource = dataSource;
    d.parent = parent;
    d.parentField = parentField;
    // The list arrives by value, so moving it hands over the vector's storage instead of copying
    // every FieldDef a second time.
    d.fields = std::move(fields);
    return d;
}

} // namespace

// Sets are pushed with parents ahead of their children, so a reader that goes through the result
// in order has met CDSet_Uscite before CDSet_InLink. Keep that order when adding a nested set.
std::vector<DataSetDef> schemaSections()
{
    std::vector<DataSetDef> sets;

    // Several facts are held in more than one field, and the schema does not tie them together:
    // _Msg1 to _Msg5 are text beside the integers _IMsg1 to _IMsg5, and the output link is spread
    // over _LinkOut, _LinkOutID and _LinkOutName. Code that changes one has to keep the others in
    // step. _AssTel is limited to 1 to 8, matching the eight _TipoChiamataTel fields. The number
    // in a name such as _Pz3 is part of the string, so these groups can't be indexed as arrays.
    sets.push_back(section(u"CDSet_Ingressi"_s, u"DataSource_Ingressi"_s, u"CDSet_Kestrova"_s,
                           u"_Ingressi"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 30),
                               S(u"_Msg1"_s, 30),
                               S(u"_Msg2"_s, 30),
                               S(u"_Msg3"_s, 30),
                               S(u"_Msg4"_s, 30),
                               S(u"_Msg5"_s, 30),
                               S(u"_TipoIngresso"_s, 64),
                               S(u"_TipoNc"_s, 16),
                               B(u"_M1Key"_s),
                               B(u"_M2Key"_s),
                               I(u"_TimeInIngresso"_s),
                               I(u"_TimeIn"_s),
                               S(u"_FuncIngresso"_s, 64),
                               B(u"_Reinclusion"_s),
                               B(u"_OnOff"_s),
                               I(u"_AndOr"_s),
                               B(u"_AutoEx"_s),
                               B(u"_BloccoEx"_s),
                               I(u"_InadZona"_s),
                               I(u"_ImpulsiIngresso"_s),
                               I(u"_CicliEsclusione"_s),
                               I(u"_Impulsi"_s),
                               S(u"_AttSir"_s, 30),
                               S(u"_AttSirIngresso"_s, 64),
                               B(u"_BuzzTast"_s),
                               B(u"_Test"_s),
                               I(u"_LinkOutID"_s),
                               S(u"_LinkOutName"_s, 30),
                               B(u"_LinkOut"_s),
                               S(u"_LinkUser"_s, 64),
                               I(u"_LinkUserID"_s),
                               I(u"_AssTel"_s).range(1, 8),
                               S(u"_TipoChiamataTel1"_s, 64),
                               S(u"_TipoChiamataTel2"_s, 64),
                               S(u"_TipoChiamataTel3"_s, 64),
                               S(u"_TipoChiamataTel4"_s, 64),
                               S(u"_TipoChiamataTel5"_s, 64),
                               S(u"_TipoChiamataTel6"_s, 64),
                               S(u"_TipoChiamataTel7"_s, 64),
                               S(u"_TipoChiamataTel8"_s, 64),
                               B(u"_Pz1"_s),
                               B(u"_Pz2"_s),
                               B(u"_Pz3"_s),
                               B(u"_Pz4"_s),
                               B(u"_Pz5"_s),
                               B(u"_Pz6"_s),
                               B(u"_Pz7"_s),
                               B(u"_Pz8"_s),
                               B(u"_EnablePzX"_s),
                               I(u"_IMsg1"_s),
                               I(u"_IMsg2"_s),
                               I(u"_IMsg3"_s),
                               I(u"_IMsg4"_s),
                               I(u"_IMsg5"_s),
                               S(u"_FPT_AllZona"_s, 2),
                               S(u"_FPT_RipAllZona"_s, 2),
                               S(u"_FPT_CodEscZona"_s, 2),
                           }));
    // _Msg1 to _Msg4 take 16 characters and _Msg5 takes 30, while the same names in CDSet_Ingressi
    // all take 30, so a text copied across may not fit. _Msg3 precedes _Msg2 and _AssociaTel8
    // precedes _AssociaTel7, which makes position a poor guide to the number. _Enable is an
    // integer here, not a flag as in the other sets: a 2 survives in an integer field, but a
    // Boolean field would store it as 1. The pulse fields are text of size 8, which counts both
    // colons of 99:99:99.
    sets.push_back(section(u"CDSet_Uscite"_s, u"DataSource_Uscite"_s, u"CDSet_Kestrova"_s,
                           u"_Uscite"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 30),
                               S(u"_Msg1"_s, 16),
                               S(u"_Msg3"_s, 16),
                               S(u"_Msg2"_s, 16),
                               S(u"_Msg4"_s, 16),
                               S(u"_Msg5"_s, 30),
                               S(u"_FunzioneUscita"_s, 64),
                               S(u"_Polarita"_s, 64),
                               B(u"_AutoReset"_s),
                               S(u"_UtenteAssociato"_s, 30),
                               S(u"_CondFunzionamento"_s, 64),
                               B(u"_M1Key"_s),
                               B(u"_M2Key"_s),
                               I(u"_Enable"_s),
                               B(u"_AssociaTel1"_s),
                               B(u"_AssociaTel2"_s),
                               B(u"_AssociaTel3"_s),
                               B(u"_AssociaTel4"_s),
                               B(u"_AssociaTel5"_s),
                               B(u"_AssociaTel6"_s),
                               B(u"_AssociaTel8"_s),
                               B(u"_AssociaTel7"_s),
                               B(u"_EnableAssociaTelx"_s),
                               N(u"_Uscita_Ingresso"_s, u"CDSet_InLink"_s),
                               N(u"_Uscita_Utente"_s, u"CDSet_UserLink"_s),
                               S(u"_PulseDuration"_s, 8).mask(u"!99:99:99;1;_"_s),
                               S(u"_PulseDelay"_s, 8).mask(u"!99:99:99;1;_"_s),
                               I(u"_IMsg1"_s),
                               I(u"_IMsg2"_s),
                               I(u"_IMsg3"_s),
                               I(u"_IMsg4"_s),
                               I(u"_IMsg5"_s),
                           }));
    // Reached through _Uscita_Ingresso, a field name that shares nothing with the set name, so the
    // link can't be worked out from CDSet_InLink alone. _Nome takes 128 characters although _Nome
    // in CDSet_Ingressi takes 30.
    sets.push_back(section(u"CDSet_InLink"_s, u"DataSource_InLink"_s, u"CDSet_Uscite"_s,
                           u"_Uscita_Ingresso"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 128),
                               B(u"_Enable"_s),
                           }));
    // Same three fields as CDSet_InLink, but _Nome stops at 30 characters. Code that treats the
    // two link sets alike should read the size from the field and not assume 128.
    sets.push_back(section(u"CDSet_UserLink"_s, u"DataSource_UserLink"_s, u"CDSet_Uscite"_s,
                           u"_Uscita_Utente"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 30),
                               B(u"_Enable"_s),
                           }));
    // _Codice is text, so leading zeros count: 001234 stays six characters, where an integer would
    // turn it into 1234. The mask has six positions for a size of 6, and the two should change
    // together. _Uscite is a plain integer in this set, although CDSet_Kestrova uses the same name
    // for the field that holds the output rows. _ParzialeTot sets its own component name,
    // CDSet_UtentiParzialeTot, with no underscore between the two parts.
    sets.push_back(section(u"CDSet_Utenti"_s, u"DataSource_Utenti"_s, u"CDSet_Kestrova"_s,
                           u"_Utenti"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 16).mask(u">CCCCCCCCCCCCCCCC;1;_"_s),
                               B(u"_Enable"_s),
                               S(u"_TipolUtenti"_s, 60),
                               S(u"_Codice"_s, 6).mask(u"999999;1;_"_s),
                               I(u"_Uscite"_s),
                               I(u"_ParzialeTot"_s).componentName(u"CDSet_UtentiParzialeTot"_s),
                               B(u"_Pz1"_s),
                               B(u"_Pz2"_s),
                               B(u"_Pz3"_s),
                               B(u"_Pz4"_s),
                               B(u"_Pz5"_s),
                               B(u"_Pz6"_s),
                               B(u"_Pz7"_s),
                               B(u"_Pz8"_s),
                               B(u"_Grp1"_s),
                               B(u"_Grp2"_s),
                               B(u"_Grp3"_s),
                               B(u"_Grp4"_s),
                               B(u"_Grp5"_s),
                               B(u"_Grp6"_s),
                               B(u"_Grp7"_s),
                               B(u"_Grp8"_s),
                               S(u"_FPT_Ins"_s, 2),
                               S(u"_FPT_Dis"_s, 2),
                           }));
    // _ZoneParziale and _ZoneSlave are integers and not N() fields, so no child set hangs from
    // them, unlike _Zone in CDSet_Parziali.
    sets.push_back(section(u"CDSet_Programmi"_s, u"DataSource_Programmi"_s, u"CDSet_Kestrova"_s,
                           u"_Programmi"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 30),
                               I(u"_ZoneParziale"_s),
                               I(u"_ZoneSlave"_s),
                           }));
    // _TempoUscita is the one field in this function with a default, 30; the other fields declare
    // none. All five messages take 16 characters here, and each has an integer partner in _IMsg1
    // to _IMsg5.
    sets.push_back(section(u"CDSet_Parziali"_s, u"DataSource_Parziali"_s, u"CDSet_Kestrova"_s,
                           u"_Parziali"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 30),
                               B(u"_Enable"_s),
                               N(u"_Zone"_s, u"CDSet_Zone"_s),
                               I(u"_TempoUscita"_s).def(30),
                               S(u"_Msg1"_s, 16),
                               S(u"_Msg2"_s, 16),
                               S(u"_Msg3"_s, 16),
                               S(u"_Msg4"_s, 16),
                               S(u"_Msg5"_s, 16),
                               I(u"_IMsg1"_s),
                               I(u"_IMsg2"_s),
                               I(u"_IMsg3"_s),
                               I(u"_IMsg4"_s),
                               I(u"_IMsg5"_s),
                           }));
    // The flag is called _Enabled, while the other sets with such a flag call it _Enable. Generic
    // code that asks for _Enable by name will not find it in this set.
    sets.push_back(section(u"CDSet_Zone"_s, u"DataSource_Zone"_s, u"CDSet_Parziali"_s, u"_Zone"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 128),
                               B(u"_Enabled"_s),
                           }));
    // One link goes by three names: the field is _Parzial, the set it holds is CDSet_Partial, and
    // the component is CDSet_Group_Partial. The parent field in CDSet_Kestrova is _Gruppi, not
    // _Group. There are four message pairs here, against five in CDSet_Parziali, so a loop over
    // messages can't use the same upper bound for both.
    sets.push_back(
        section(u"CDSet_Group"_s, u"DataSource_Group"_s, u"CDSet_Kestrova"_s, u"_Gruppi"_s,
                {
                    I(u"_ID"_s),
                    S(u"_Nome"_s, 30),
                    B(u"_Enable"_s),
                    N(u"_Parzial"_s, u"CDSet_Partial"_s).componentName(u"CDSet_Group_Partial"_s),
                    S(u"_Msg1"_s, 30),
                    S(u"_Msg2"_s, 30),
                    S(u"_Msg3"_s, 30),
                    S(u"_Msg4"_s, 30),
                    I(u"_IMsg1"_s),
                    I(u"_IMsg2"_s),
                    I(u"_IMsg3"_s),
                    I(u"_IMsg4"_s),
                }));
    // Nested in CDSet_Group and separate from CDSet_Parziali, which sits at the top level with a
    // similar name. _default is an integer and starts with a small letter, unlike its neighbours.
    sets.push_back(section(u"CDSet_Partial"_s, u"DataSource_Partial"_s, u"CDSet_Group"_s,
                           u"_Parzial"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 30),
                               B(u"_Enable"_s),
                               I(u"_default"_s),
                           }));
    // Has the fields of the link sets, but belongs to CDSet_Kestrova and gives _Nome 64
    // characters.
    sets.push_back(section(u"CDSet_ZoneRadio"_s, u"DataSource_ZoneRadio"_s, u"CDSet_Kestrova"_s,
                           u"_ZoneRadio"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 64),
                               B(u"_Enable"_s),
                           }));
    // The parent field is _IngAdattamento, while _Adattamento is an integer inside the set itself;
    // mixing them up would look for rows where a number is kept. _View is separate text, and
    // nothing here derives it from that number.
    sets.push_back(section(u"CDSet_Adattamento"_s, u"DataSource_Adattamento"_s, u"CDSet_Kestrova"_s,
                           u"_IngAdattamento"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 64),
                               I(u"_Adattamento"_s),
                               S(u"_View"_s, 64),
                           }));
    // _Messaggio has a mask of sixteen C positions for its size of 16. That is also the width of
    // _Msg1 to _Msg4 in CDSet_Uscite and of the messages in CDSet_Parziali, so a full text fits
    // there unchanged. _Nome is the longer field, with 64.
    sets.push_back(section(u"CDSet_Messaggi"_s, u"DataSource_Messaggi"_s, u"CDSet_Kestrova"_s,
                           u"_Messaggi"_s,
                           {
                               I(u"_ID"_s),
                               S(u"_Nome"_s, 64),
                               B(u"_Enable"_s),
                               S(u"_Messaggio"_s, 16).mask(u">CCCCCCCCCCCCCCCC;1;_"_s),
                           }));
    return sets;
}

} // namespace kestrova
