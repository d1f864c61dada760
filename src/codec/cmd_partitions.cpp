// Commands 19 to 23: the partitions (CDSet_Parziali) with their zone lists (CDSet_Zone) and the
// groups (CDSet_Group) with their partition lists (CDSet_Partial).
//
// Partition or group n is the row whose _ID is n and owns slot n - 1 of every block, in both
// directions: a row without a slot is left out, never shifted into another row's bytes.

#include "codec/codecframe.h"
#include "codec/commandcodec.h"
#include "codec/commands.h"
#include "data/clientdataset.h"
#include "data/models.h"
#include "lang/captions.h"

namespace kestrova {

namespace {

using namespace codec;
using namespace Qt::StringLiterals;

constexpr int PartitionSlots = 8;
constexpr int GroupSlots = 4;
constexpr int ZoneSlots = 64;
constexpr int SlotSize = 8; // bytes per partition (19, 21) or group (23)
constexpr int ZonesBlock = 64;
constexpr int ExitTimesBlock = 8;
constexpr int PartitionWordsBlock = 64;
constexpr int GroupPartitionsBlock = 4;
constexpr int GroupWordsBlock = 32;

ClientDataSet& partitionsOf(CommandContext& context)
{
    return context.dataSet(u"CDSet_Parziali"_s);
}

ClientDataSet& groupsOf(CommandContext& context)
{
    return context.dataSet(u"CDSet_Group"_s);
}

// ---- 19 CMD_PARTITION_ZONES: 8 bytes per partition, a bit per zone ----

QByteArray encodePartitionZones(CommandContext& context)
{
    return encodeLinkBits(partitionsOf(context), context.dataSet(u"CDSet_Zone"_s),
                          {SlotSize, ZoneSlots}, ZonesBlock, 0, PartitionSlots);
}

// The display text of each zone in a partition's list: the name and its four label words.
QHash<int, QString> zoneListTexts(ClientDataSet& zones)
{
    QHash<int, QString> texts = textsById(zones, u"_Nome"_s);
    for (int word = 1; word <= 4; ++word) {
        const QHash<int, QString> words = textsById(zones, u"_Msg"_s + QString::number(word));
        for (auto it = texts.begin(); it != texts.end(); ++it)
            it.value() += u' ' + words.value(it.key());
    }
    return texts;
}

// Every list is rebuilt from the whole block before any list changes.
void decodePartitionZones(CommandContext& context, const QByteArray& block)
{
    decodeLinkBits(partitionsOf(context), context.dataSet(u"CDSet_Zone"_s), block,
                   {SlotSize, ZoneSlots}, PartitionSlots,
                   zoneListTexts(context.dataSet(u"CDSet_Ingressi"_s)));
}

// ---- 20 CMD_PARTITION_EXIT_TIMES: byte n-1 = exit time in seconds ----

QByteArray encodeExitTimes(CommandContext& context)
{
    ClientDataSet& partitions = partitionsOf(context);
    QByteArray block = filledBlock(ExitTimesBlock, 0);
    visitSlotsForWrite(partitions, 0, PartitionSlots, [&](int slot) {
        const ValuePlace place{
            u"Parcial %1 (%2)"_s.arg(partitions.FieldByName(u"_ID"_s).AsInteger())
                .arg(partitions.FieldByName(u"_Nome"_s).AsString()),
            fieldCaption(u"CDSet_Parziali", u"_TempoUscita")};
        // DBComboBox24 offers 0 .. 240.
        putByte(
            block, slot,
            numberInRange(partitions.FieldByName(u"_TempoUscita"_s).AsInteger(), 0, 240, place));
    });
    return block;
}

void decodeExitTimes(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& partitions = partitionsOf(context);
    visitSlotsForRead(partitions, 0, PartitionSlots, [&](int slot) {
        partitions.FieldByName(u"_TempoUscita"_s).SetAsInteger(byteAt(block, slot));
    });
}

// ---- 21 CMD_PARTITION_MESSAGES and 23 CMD_GROUP_MESSAGES: the first label word ----

QByteArray encodeLabelWords(ClientDataSet& rows, int size, int slotCount)
{
    QByteArray block = filledBlock(size, 0);
    visitSlotsForWrite(rows, 0, slotCount, [&](int slot) {
        putWordHighFirst(block, SlotSize * slot, rows.FieldByName(u"_IMsg1"_s).AsInteger());
    });
    return block;
}

void decodeLabelWords(CommandContext& context, ClientDataSet& rows, const QByteArray& block,
                      int slotCount)
{
    const QHash<int, QString> words =
        textsById(context.dataSet(u"CDSet_Messaggi"_s), u"_Messaggio"_s);
    visitSlotsForRead(rows, 0, slotCount, [&](int slot) {
        const int number = wordHighFirst(block, SlotSize * slot);
        rows.FieldByName(u"_IMsg1"_s).SetAsInteger(number);
        // A number without a dictionary word keeps the text it had.
        if (words.contains(number))
            rows.FieldByName(u"_Msg1"_s).SetAsString(words.value(number));
    });
}

QByteArray encodePartitionWords(CommandContext& context)
{
    return encodeLabelWords(partitionsOf(context), PartitionWordsBlock, PartitionSlots);
}

void decodePartitionWords(CommandContext& context, const QByteArray& block)
{
    decodeLabelWords(context, partitionsOf(context), block, PartitionSlots);
}

QByteArray encodeGroupWords(CommandContext& context)
{
    return encodeLabelWords(groupsOf(context), GroupWordsBlock, GroupSlots);
}

void decodeGroupWords(CommandContext& context, const QByteArray& block)
{
    decodeLabelWords(context, groupsOf(context), block, GroupSlots);
}

// ---- 22 CMD_GROUP_PARTITIONS: byte n-1 = partition bits of group n ----

QByteArray encodeGroupPartitions(CommandContext& context)
{
    // Partition 9 would otherwise land on partition 1's bit.
    return encodeLinkBits(groupsOf(context), context.dataSet(u"CDSet_Partial"_s),
                          {1, PartitionSlots}, GroupPartitionsBlock, 0, GroupSlots);
}

// Partitions a model has bits for: its partition rows (8 before a model is known).
int partitionBits(CommandContext& context)
{
    return ModelLimits::forModel(context.modelIndex()).PartitionRows;
}

void decodeGroupPartitions(CommandContext& context, const QByteArray& block)
{
    decodeLinkBits(groupsOf(context), context.dataSet(u"CDSet_Partial"_s), block,
                   {1, partitionBits(context)}, GroupSlots,
                   textsById(partitionsOf(context), u"_Nome"_s));
}

} // namespace

void registerPartitionCommands(CommandTable& table)
{
    // A list follows its parent: restored after the parents (the frame goes backwards).
    table.add(CMD_PARTITION_ZONES,
              {.dataSets = {u"CDSet_Ingressi"_s, u"CDSet_Zone"_s, u"CDSet_Parziali"_s},
               .encode = encodePartitionZones,
               .decode = decodePartitionZones});
    table.add(CMD_PARTITION_EXIT_TIMES, {.dataSets = {u"CDSet_Parziali"_s},
                                         .encode = encodeExitTimes,
                                         .decode = decodeExitTimes,
                                         .replySize = ExitTimesBlock});
    table.add(CMD_PARTITION_MESSAGES, {.dataSets = {u"CDSet_Parziali"_s, u"CDSet_Messaggi"_s},
                                       .encode = encodePartitionWords,
                                       .decode = decodePartitionWords});
    table.add(CMD_GROUP_PARTITIONS,
              {.dataSets = {u"CDSet_Parziali"_s, u"CDSet_Partial"_s, u"CDSet_Group"_s},
               .encode = encodeGroupPartitions,
               .decode = decodeGroupPartitions,
               .replySize = GroupPartitionsBlock});
    table.add(CMD_GROUP_MESSAGES, {.dataSets = {u"CDSet_Group"_s, u"CDSet_Messaggi"_s},
                                   .encode = encodeGroupWords,
                                   .decode = decodeGroupWords,
                                   .replySize = GroupWordsBlock});
}

} // namespace kestrova
