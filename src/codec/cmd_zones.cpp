// Commands 3 to 12: the per-zone programming (CDSet_Ingressi), the on-board zone adaptation
// (CDSet_Adattamento) and the zone lists of the outputs (CDSet_InLink).
//
// Zone n is the row whose _ID is n and owns slot n - 1 of every block: a byte, a group of bytes
// or a bit. Every written block is 64 bytes.

#include "codec/codecframe.h"
#include "codec/commandcodec.h"
#include "codec/commands.h"
#include "data/clientdataset.h"
#include "lang/captions.h"
#include "lang/vocabulary.h"

namespace kestrova {

namespace {

using namespace codec;
using namespace Qt::StringLiterals;

constexpr int BlockSize = 64;
constexpr int ZoneSlots = 64;
constexpr int GroupSize = 8;     // bytes per zone (commands 7, 8) or per output (command 6)
constexpr int GroupsPerPart = 8; // zones or outputs per part of commands 6, 7 and 8
constexpr int OutputSlots = 24;  // three parts of command 6
constexpr int AdaptationAt = 48; // command 11: adaptation of board zone i at byte 47 + i
constexpr int AdaptationSlots = 8;
constexpr int ContactTypeAt = 32; // command 11: the contact type bit array

// ---- field access on the current record ----

QString textOf(ClientDataSet& ds, const QString& field)
{
    return ds.FieldByName(field).AsString();
}

// Stored texts of listed fields are matched against the entries cut to the field's size.
int sizeOf(ClientDataSet& ds, const QString& field)
{
    return ds.FieldByName(field).Size();
}

int numberOf(ClientDataSet& ds, const QString& field)
{
    return ds.FieldByName(field).AsInteger();
}

bool flagOf(ClientDataSet& ds, const QString& field)
{
    return ds.FieldByName(field).AsBoolean();
}

ClientDataSet& zonesOf(CommandContext& context)
{
    return context.dataSet(u"CDSet_Ingressi"_s);
}

// The zone of the current record and the caption of one of its fields, for a refused value.
ValuePlace zonePlace(ClientDataSet& zones, const QString& field)
{
    return {u"Zona %1 (%2)"_s.arg(numberOf(zones, u"_ID"_s)).arg(textOf(zones, u"_Nome"_s)),
            fieldCaption(u"CDSet_Ingressi", field)};
}

// ---- shapes shared by several commands ----

// One code letter per zone (functions, sirens). A letter outside the code list leaves the field
// as it is on read; a text outside the name list is refused on write.
struct LetterPerZone {
    QString field;
    const QStringList& (*names)();
    const QStringList& (*codes)();
    quint8 filler;
};

QByteArray encodeLetters(CommandContext& context, const LetterPerZone& shape)
{
    ClientDataSet& zones = zonesOf(context);
    QByteArray block = filledBlock(BlockSize, shape.filler);
    visitSlotsForWrite(zones, 0, ZoneSlots, [&](int slot) {
        putByte(block, slot,
                listedCode(shape.names(), shape.codes(), textOf(zones, shape.field),
                           zonePlace(zones, shape.field), sizeOf(zones, shape.field)));
    });
    return block;
}

void decodeLetters(CommandContext& context, const QByteArray& block, const LetterPerZone& shape)
{
    ClientDataSet& zones = zonesOf(context);
    visitSlotsForRead(zones, 0, ZoneSlots, [&](int slot) {
        if (const std::optional<QString> text =
                textOfCode(shape.names(), shape.codes(), byteAt(block, slot)))
            zones.FieldByName(shape.field).SetAsString(*text);
    });
}

// One number per zone (times, cycles, pulses), within what the field's editor offers.
struct NumberPerZone {
    QString field;
    int low;
    int high;
};

void encodeNumbers(CommandContext& context, QByteArray& block, const NumberPerZone& shape)
{
    ClientDataSet& zones = zonesOf(context);
    visitSlotsForWrite(zones, 0, ZoneSlots, [&](int slot) {
        putByte(block, slot,
                numberInRange(numberOf(zones, shape.field), shape.low, shape.high,
                              zonePlace(zones, shape.field)));
    });
}

void decodeNumbers(CommandContext& context, const QByteArray& block, const QString& field)
{
    ClientDataSet& zones = zonesOf(context);
    visitSlotsForRead(zones, 0, ZoneSlots, [&](int slot) {
        zones.FieldByName(field).SetAsInteger(byteAt(block, slot));
    });
}

const LetterPerZone Functions{u"_FuncIngresso"_s, ZoneFunctionNames, ZoneFunctionCodes, '-'};
const LetterPerZone Sirens{u"_AttSirIngresso"_s, SirenNames, SirenCodes, '2'};
const NumberPerZone EntryTimes{u"_TimeInIngresso"_s, 0, 240};      // NumberNames0To240
const NumberPerZone Pulses{u"_ImpulsiIngresso"_s, 1, 100};         // NumberNames1To100
const NumberPerZone ExclusionCycles{u"_CicliEsclusione"_s, 0, 10}; // NumberNames0To10

// ---- 3 CMD_ZONE_TYPES: byte n-1 = position of the type in ZoneTypeNames ----

QByteArray encodeZoneTypes(CommandContext& context)
{
    ClientDataSet& zones = zonesOf(context);
    QByteArray block = filledBlock(BlockSize, '-');
    visitSlotsForWrite(zones, 0, ZoneSlots, [&](int slot) {
        putByte(block, slot,
                positionOf(ZoneTypeNames(), textOf(zones, u"_TipoIngresso"_s),
                           sizeOf(zones, u"_TipoIngresso"_s))
                    .value_or(0));
    });
    return block;
}

void decodeZoneTypes(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& zones = zonesOf(context);
    visitSlotsForRead(zones, 0, ZoneSlots, [&](int slot) {
        const int position = byteAt(block, slot);
        // Past the code list reads as "No configurada". Storing the same type again unlinks
        // nothing (the zone type rule acts on a real change only).
        const bool known = position < ZoneTypeCodes().size();
        zones.FieldByName(u"_TipoIngresso"_s).SetAsString(ZoneTypeNames().at(known ? position : 0));
    });
}

// ---- 4 CMD_ZONE_FUNCTIONS and 9 CMD_ZONE_SIRENS: a letter per zone ----

QByteArray encodeFunctions(CommandContext& context)
{
    return encodeLetters(context, Functions);
}

void decodeFunctions(CommandContext& context, const QByteArray& block)
{
    decodeLetters(context, block, Functions);
}

QByteArray encodeSirens(CommandContext& context)
{
    return encodeLetters(context, Sirens);
}

void decodeSirens(CommandContext& context, const QByteArray& block)
{
    decodeLetters(context, block, Sirens);
}

// ---- 5 CMD_ZONE_PARTITIONS: part 0 partition bits, part 1 linked user number ----

QByteArray encodePartitions(CommandContext& context)
{
    ClientDataSet& zones = zonesOf(context);
    QByteArray block = filledBlock(BlockSize, 0);
    visitSlotsForWrite(zones, 0, ZoneSlots, [&](int slot) {
        if (context.part == 0) {
            for (int k = 1; k <= 8; ++k)
                putItemFlag(block, slot, k, flagOf(zones, numbered(u"_Pz"_s, k)));
        } else {
            putByte(block, slot, numberOf(zones, u"_LinkUserID"_s));
        }
    });
    return block;
}

// Gathered: partition bits at slot, user number at 64 + slot.
void decodePartitions(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& zones = zonesOf(context);
    ClientDataSet& users = context.dataSet(u"CDSet_Utenti"_s);
    visitSlotsForRead(zones, 0, ZoneSlots, [&](int slot) {
        for (int k = 1; k <= 8; ++k)
            zones.FieldByName(numbered(u"_Pz"_s, k)).SetAsBoolean(itemFlag(block, slot, k));
        const int user = byteAt(block, BlockSize + slot);
        if (user < 1 || user > 64)
            return;
        // The linked user rule takes _LinkUserID from the current user: the user goes first.
        // A number without a user row (33..64 on a 32-user model) leaves the zone as it is.
        const std::optional<int> recNo = recordOfId(users, user);
        if (!recNo)
            return;
        users.SetRecNo(*recNo);
        zones.FieldByName(u"_LinkUser"_s).SetAsString(textOf(users, u"_Nome"_s));
    });
}

// ---- 6 CMD_OUTPUT_ZONES: 8 bytes per output, a bit per zone ----

QByteArray encodeOutputZones(CommandContext& context)
{
    return encodeLinkBits(context.dataSet(u"CDSet_Uscite"_s), context.dataSet(u"CDSet_InLink"_s),
                          {GroupSize, ZoneSlots}, BlockSize, context.part * GroupsPerPart,
                          GroupsPerPart);
}

// Gathered: 24 outputs of 8 bytes. Every list is rebuilt from the whole block before any list
// changes.
void decodeOutputZones(CommandContext& context, const QByteArray& block)
{
    decodeLinkBits(context.dataSet(u"CDSet_Uscite"_s), context.dataSet(u"CDSet_InLink"_s), block,
                   {GroupSize, ZoneSlots}, OutputSlots, textsById(zonesOf(context), u"_Nome"_s));
}

// ---- 7 CMD_ZONE_PHONES: 8 bytes per zone, the call type letter for phones 1..8 ----

QByteArray encodePhones(CommandContext& context)
{
    ClientDataSet& zones = zonesOf(context);
    QByteArray block = filledBlock(BlockSize, '-');
    visitSlotsForWrite(zones, context.part * GroupsPerPart, GroupsPerPart, [&](int slot) {
        for (int phone = 1; phone <= 8; ++phone) {
            const QString field = numbered(u"_TipoChiamataTel"_s, phone);
            putByte(
                block, GroupSize * slot + phone - 1,
                codeOf(CallTypeNames(), CallTypeCodes(), textOf(zones, field), sizeOf(zones, field))
                    .value_or('-'));
        }
    });
    return block;
}

void decodePhones(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& zones = zonesOf(context);
    visitSlotsForRead(zones, 0, ZoneSlots, [&](int slot) {
        for (int phone = 1; phone <= 8; ++phone) {
            const quint8 code = byteAt(block, GroupSize * slot + phone - 1);
            zones.FieldByName(numbered(u"_TipoChiamataTel"_s, phone))
                .SetAsString(textOfCode(CallTypeNames(), CallTypeCodes(), code)
                                 .value_or(CallTypeNames().first()));
        }
    });
}

// ---- 8 CMD_ZONE_MESSAGES: 8 bytes per zone, four word numbers high byte first ----

QByteArray encodeMessages(CommandContext& context)
{
    ClientDataSet& zones = zonesOf(context);
    QByteArray block = filledBlock(BlockSize, 0);
    visitSlotsForWrite(zones, context.part * GroupsPerPart, GroupsPerPart, [&](int slot) {
        for (int word = 1; word <= 4; ++word)
            putWordHighFirst(block, GroupSize * slot + 2 * (word - 1),
                             numberOf(zones, numbered(u"_IMsg"_s, word)));
    });
    return block;
}

void decodeMessages(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& zones = zonesOf(context);
    ClientDataSet& dictionary = context.dataSet(u"CDSet_Messaggi"_s);
    const QHash<int, QString> words = textsById(dictionary, u"_Messaggio"_s);

    visitSlotsForRead(zones, 0, ZoneSlots, [&](int slot) {
        for (int word = 1; word <= 4; ++word) {
            const int number = wordHighFirst(block, GroupSize * slot + 2 * (word - 1));
            zones.FieldByName(numbered(u"_IMsg"_s, word)).SetAsInteger(number);
            // A number without a dictionary word keeps the text it had.
            if (words.contains(number))
                zones.FieldByName(numbered(u"_Msg"_s, word)).SetAsString(words.value(number));
        }
    });
}

// ---- 10 CMD_ZONE_TIMES: part 0 entry times, part 1 exclusion cycles ----

QByteArray encodeTimes(CommandContext& context)
{
    QByteArray block = filledBlock(BlockSize, 0);
    encodeNumbers(context, block, context.part == 0 ? EntryTimes : ExclusionCycles);
    return block;
}

void decodeTimes(CommandContext& context, const QByteArray& block)
{
    decodeNumbers(context, block, (context.part == 0 ? EntryTimes : ExclusionCycles).field);
}

// ---- 11 CMD_ZONE_OPTIONS: six bit arrays of 8 bytes, then the board zones' adaptation ----

struct OptionBits {
    int offset;
    QString field;
};

const OptionBits Options[] = {
    {0, u"_BloccoEx"_s}, {8, u"_Test"_s},         {16, u"_BuzzTast"_s},
    {24, u"_AutoEx"_s},  {40, u"_Reinclusion"_s},
};

QByteArray encodeOptions(CommandContext& context)
{
    ClientDataSet& zones = zonesOf(context);
    ClientDataSet& adaptation = context.dataSet(u"CDSet_Adattamento"_s);
    QByteArray block = filledBlock(BlockSize, 0);
    visitSlotsForWrite(zones, 0, ZoneSlots, [&](int slot) {
        for (const OptionBits& bits : Options)
            putItemFlag(block, bits.offset, slot + 1, flagOf(zones, bits.field));
        // Found like every listed text, without regard to letter case.
        const bool open = positionOf(ContactTypeNames(), textOf(zones, u"_TipoNc"_s),
                                     sizeOf(zones, u"_TipoNc"_s)) == 1;
        putItemFlag(block, ContactTypeAt, slot + 1, open);
    });
    visitSlotsForWrite(adaptation, 0, AdaptationSlots, [&](int slot) {
        const ValuePlace place{u"Zona %1 (%2)"_s.arg(numberOf(adaptation, u"_ID"_s))
                                   .arg(textOf(adaptation, u"_Nome"_s)),
                               fieldCaption(u"CDSet_Adattamento", u"_Adattamento")};
        // DBComboBox29 offers 200 .. -200; a tenth of it travels as a signed byte.
        const int value = numberInRange(numberOf(adaptation, u"_Adattamento"_s), -200, 200, place);
        putByte(block, AdaptationAt + slot, value / 10);
    });
    return block;
}

void decodeOptions(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& zones = zonesOf(context);
    ClientDataSet& adaptation = context.dataSet(u"CDSet_Adattamento"_s);
    visitSlotsForRead(zones, 0, ZoneSlots, [&](int slot) {
        for (const OptionBits& bits : Options)
            zones.FieldByName(bits.field).SetAsBoolean(itemFlag(block, bits.offset, slot + 1));
        zones.FieldByName(u"_TipoNc"_s)
            .SetAsString(ContactTypeNames().at(itemFlag(block, ContactTypeAt, slot + 1) ? 1 : 0));
    });
    visitSlotsForRead(adaptation, 0, AdaptationSlots, [&](int slot) {
        adaptation.FieldByName(u"_Adattamento"_s)
            .SetAsInteger(signedByteAt(block, AdaptationAt + slot) * 10);
    });
}

// ---- 12 CMD_ZONE_PULSES: byte n-1 = alarm pulses ----

QByteArray encodePulses(CommandContext& context)
{
    QByteArray block = filledBlock(BlockSize, 0);
    block.replace(0, 32, QByteArray(32, '\x01'));
    encodeNumbers(context, block, Pulses);
    return block;
}

void decodePulses(CommandContext& context, const QByteArray& block)
{
    decodeNumbers(context, block, Pulses.field);
}

} // namespace

void registerZoneCommands(CommandTable& table)
{
    const QStringList zones{u"CDSet_Ingressi"_s};
    table.add(CMD_ZONE_TYPES,
              {.dataSets = zones, .encode = encodeZoneTypes, .decode = decodeZoneTypes});
    table.add(CMD_ZONE_FUNCTIONS,
              {.dataSets = zones, .encode = encodeFunctions, .decode = decodeFunctions});
    table.add(CMD_ZONE_PARTITIONS, {.dataSets = {u"CDSet_Ingressi"_s, u"CDSet_Utenti"_s},
                                    .encode = encodePartitions,
                                    .decode = decodePartitions,
                                    .gather = true});
    // The zone list follows its output: restored after the outputs (the frame goes backwards).
    table.add(CMD_OUTPUT_ZONES,
              {.dataSets = {u"CDSet_Ingressi"_s, u"CDSet_InLink"_s, u"CDSet_Uscite"_s},
               .encode = encodeOutputZones,
               .decode = decodeOutputZones,
               .gather = true});
    table.add(CMD_ZONE_PHONES,
              {.dataSets = zones, .encode = encodePhones, .decode = decodePhones, .gather = true});
    table.add(CMD_ZONE_MESSAGES, {.dataSets = {u"CDSet_Ingressi"_s, u"CDSet_Messaggi"_s},
                                  .encode = encodeMessages,
                                  .decode = decodeMessages,
                                  .gather = true});
    table.add(CMD_ZONE_SIRENS, {.dataSets = zones, .encode = encodeSirens, .decode = decodeSirens});
    table.add(CMD_ZONE_TIMES, {.dataSets = zones, .encode = encodeTimes, .decode = decodeTimes});
    table.add(CMD_ZONE_OPTIONS, {.dataSets = {u"CDSet_Ingressi"_s, u"CDSet_Adattamento"_s},
                                 .encode = encodeOptions,
                                 .decode = decodeOptions});
    table.add(CMD_ZONE_PULSES, {.dataSets = zones, .encode = encodePulses, .decode = decodePulses});
}

} // namespace kestrova
