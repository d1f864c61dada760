#pragma once

// A TA2E installation (64 zones, 17 outputs, 64 users, 8 adaptation rows) whose zones 1, 2, 3
// and 64 differ from a new installation in every field the zone commands carry, and the blocks
// that a write of it sends, written out by hand from the command tables.

#include "support/installationbench.h"

#include <QByteArray>
#include <QMap>
#include <QPair>

namespace kestrova::test {

using namespace Qt::StringLiterals;

constexpr int FixtureModel = 3; // TA2E

inline void fillZoneFixture(InstallationBench& inst)
{
    ClientDataSet& zones = *inst.dm.CDSet_Ingressi;
    using B = InstallationBench;
    B::set(zones, 1,
           {{"_TipoIngresso", u"Switch Alarm"_s},
            {"_FuncIngresso", u"Alarma Instantanea"_s},
            {"_Pz1", true},
            {"_Pz3", true},
            {"_LinkUser", u"USUARIO N°2"_s},
            {"_LinkUserID", 2},
            {"_TipoChiamataTel1", u"SMS"_s},
            {"_TipoChiamataTel3", u"Call + SMS"_s},
            {"_IMsg1", 9},
            {"_Msg1", u"ALARMA"_s},
            {"_IMsg2", 36},
            {"_Msg2", u"PUERTA"_s},
            {"_IMsg3", 300}, // no such word: the text stays "-"
            {"_AttSirIngresso", u"Interna"_s},
            {"_TimeInIngresso", 45},
            {"_CicliEsclusione", 5},
            {"_BloccoEx", true},
            {"_Test", true},
            {"_TipoNc", u"N.O."_s},
            {"_ImpulsiIngresso", 3}});
    B::set(zones, 2,
           {{"_TipoIngresso", u"2Zonas-T-4.7K-2.2K-1K"_s},
            {"_FuncIngresso", u"Entrada/Salida"_s},
            {"_Pz8", true},
            {"_LinkUser", u"USUARIO N°17"_s},
            {"_LinkUserID", 17},
            {"_IMsg1", 186},
            {"_Msg1", u"0"_s},
            {"_AttSirIngresso", u"Externa"_s},
            {"_TimeInIngresso", 240},
            {"_CicliEsclusione", 10},
            {"_BuzzTast", true},
            {"_AutoEx", true},
            {"_Reinclusion", true},
            {"_ImpulsiIngresso", 100}});
    B::set(zones, 3,
           {{"_TipoIngresso", u"Inalámbrica"_s},
            {"_FuncIngresso", u"Armado/Desarmado"_s},
            {"_Pz1", true},
            {"_Pz2", true},
            {"_Pz3", true},
            {"_Pz4", true},
            {"_Pz5", true},
            {"_Pz6", true},
            {"_Pz7", true},
            {"_Pz8", true},
            {"_LinkUser", u"USUARIO N°64"_s},
            {"_LinkUserID", 64},
            {"_TipoChiamataTel8", u"Call"_s},
            {"_TimeInIngresso", 0},
            {"_CicliEsclusione", 0}});
    B::set(zones, 64,
           {{"_TipoIngresso", u"3Z-4.7K-2.2K-1K"_s},
            {"_FuncIngresso", u"Falla"_s},
            {"_TipoChiamataTel8", u"Call + SMS"_s},
            {"_IMsg1", 187}, // one past the dictionary
            {"_IMsg4", 0x0102},
            {"_TipoNc", u"N.O."_s},
            {"_Reinclusion", true},
            {"_ImpulsiIngresso", 7}});

    ClientDataSet& adaptation = *inst.dm.CDSet_Adattamento;
    B::set(adaptation, 1, {{"_Adattamento", -200}});
    B::set(adaptation, 2, {{"_Adattamento", 10}});
    B::set(adaptation, 3, {{"_Adattamento", 200}});
    B::set(adaptation, 8, {{"_Adattamento", -10}});

    // Zone lists of outputs 1, 3, 9 and 17: one in each part of command 6.
    ClientDataSet& outputs = *inst.dm.CDSet_Uscite;
    ClientDataSet& links = *inst.dm.CDSet_InLink;
    const QList<QPair<int, QList<int>>> lists{{1, {1, 9, 64}}, {3, {2}}, {9, {8}}, {17, {33}}};
    for (const auto& [output, linked] : lists) {
        outputs.SetRecNo(output);
        for (int zone : linked) {
            links.Append();
            links.FieldByName(u"_ID"_s).SetAsInteger(zone);
            links.FieldByName(u"_Nome"_s).SetAsString(u"ZONA %1"_s.arg(zone));
            links.Post();
        }
    }
    outputs.SetRecNo(1);
    zones.SetRecNo(1);
}

// A block of 64 `filler` bytes with some bytes set: {offset, value}...
inline QByteArray blockOf(quint8 filler, std::initializer_list<std::pair<int, int>> bytes)
{
    QByteArray block(64, char(filler));
    for (const auto& [offset, value] : bytes)
        block[offset] = char(value);
    return block;
}

// What a write of the fixture sends, per command and part.
inline QMap<QPair<int, int>, QByteArray> fixtureBlocks()
{
    QMap<QPair<int, int>, QByteArray> blocks;
    // 3: the position in ZoneTypeNames; every zone has a row, so no "-" filler shows.
    blocks[{3, 0}] = blockOf(0x00, {{0, 2}, {1, 21}, {2, 3}, {63, 22}});
    // 4: function letters.
    blocks[{4, 0}] = blockOf('-', {{0, 'A'}, {1, 'E'}, {2, 'O'}, {63, 'F'}});
    // 5: partition bits, then linked user numbers (user 1 by default).
    blocks[{5, 0}] = blockOf(0x00, {{0, 0x05}, {1, 0x80}, {2, 0xFF}});
    blocks[{5, 1}] = blockOf(0x01, {{0, 2}, {1, 17}, {2, 64}});
    // 6: 8 bytes per output, zone z at byte (z-1) div 8, bit (z-1) mod 8.
    blocks[{6, 0}] = blockOf(0x00, {{0, 0x01}, {1, 0x01}, {7, 0x80}, {16, 0x02}});
    blocks[{6, 1}] = blockOf(0x00, {{0, 0x80}});
    blocks[{6, 2}] = blockOf(0x00, {{4, 0x01}});
    // 7: 8 bytes per zone, phone k at byte k-1.
    blocks[{7, 0}] = blockOf('-', {{0, 'S'}, {2, 'T'}, {16 + 7, 'V'}});
    for (int part = 1; part < 7; ++part)
        blocks[{7, part}] = blockOf('-', {});
    blocks[{7, 7}] = blockOf('-', {{56 + 7, 'T'}});
    // 8: 8 bytes per zone, four word numbers high byte first.
    blocks[{8, 0}] = blockOf(0x00, {{1, 9}, {3, 36}, {4, 0x01}, {5, 0x2C}, {9, 186}});
    for (int part = 1; part < 7; ++part)
        blocks[{8, part}] = blockOf(0x00, {});
    blocks[{8, 7}] = blockOf(0x00, {{57, 187}, {62, 0x01}, {63, 0x02}});
    // 9: siren letters ("2" is "Todo").
    blocks[{9, 0}] = blockOf('2', {{0, 'I'}, {1, 'E'}});
    // 10: entry times (30 by default), then exclusion cycles (3 by default).
    blocks[{10, 0}] = blockOf(30, {{0, 45}, {1, 240}, {2, 0}});
    blocks[{10, 1}] = blockOf(3, {{0, 5}, {1, 10}, {2, 0}});
    // 11: exclusion blocked, test, buzzer, auto exclusion, N.O. contact, re-inclusion; then
    // the adaptation of board zones 1..8 as a signed tenth.
    blocks[{11, 0}] = blockOf(0x00, {{0, 0x01},
                                     {8, 0x01},
                                     {16, 0x02},
                                     {24, 0x02},
                                     {32, 0x01},
                                     {39, 0x80},
                                     {40, 0x02},
                                     {47, 0x80},
                                     {48, 0xEC},
                                     {49, 0x01},
                                     {50, 0x14},
                                     {55, 0xFF}});
    // 12: alarm pulses.
    blocks[{12, 0}] = blockOf(0x01, {{0, 3}, {1, 100}, {63, 7}});
    return blocks;
}

} // namespace kestrova::test
