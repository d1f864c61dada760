// Command 2: the peripheral equipment (expansions, receivers, GSM and IP modules, keypads, RFID
// readers with their partition LEDs) and the two programmable keys of each keypad.
//
// Row i (its record number) is the i-th device of its kind. Part 0 carries the enable bits,
// sounds and LEDs; part 1 a key byte per keypad key. Both blocks are 64 bytes, 0 where no field
// fills them.

#include "codec/codecframe.h"
#include "codec/commandcodec.h"
#include "codec/commands.h"
#include "data/clientdataset.h"
#include "lang/captions.h"

#include <algorithm>

namespace kestrova {

namespace {

using namespace codec;
using namespace Qt::StringLiterals;

constexpr int BlockSize = 64;
constexpr int BitsPerByte = 8; // enable bits and LED rows: rows 1..8 only
constexpr int KeypadSoundsAt = 12;
constexpr int ReaderSoundsAt = 20;
constexpr int ReaderLedsAt = 28;
constexpr int LedFields = 4;
constexpr int KeyOutputBit = 0x80;
constexpr int KeyRowMask = 0x7F;

// Which byte holds the enable bits of each device dataset, in the order a read visits them.
struct EnableByte {
    QString dataSet;
    int offset;
    bool needsModel; // the GSM module travels only for an installation with a model
};

const EnableByte EnableBytes[] = {
    {u"CDSet_ExpGSM"_s, 0, true},       {u"CDSet_ExpIP"_s, 4, false},
    {u"CDSet_ExpIngressi"_s, 3, false}, {u"CDSet_ExpUscite"_s, 7, false},
    {u"CDSet_Tastiere"_s, 11, false},   {u"CDSet_Prese"_s, 19, false},
    {u"CDSet_ExpRadio"_s, 27, false},
};

// Sound options: device i in byte first + (i-1) div 2, an odd device in the high nibble.
struct Sounds {
    int first;
    int count;
};

const Sounds KeypadSounds{KeypadSoundsAt, 4};
const Sounds ReaderSounds{ReaderSoundsAt, 3};

int soundBit(int recNo, int sound)
{
    return (recNo % 2 == 1 ? 4 : 0) + sound - 1;
}

int soundByte(const Sounds& sounds, int recNo)
{
    return sounds.first + (recNo - 1) / 2;
}

bool travels(CommandContext& context, const EnableByte& entry)
{
    return !entry.needsModel || context.modelIndex() != 0;
}

// ---- part 0: enable bits, sounds, reader LEDs ----

void encodeSounds(ClientDataSet& ds, QByteArray& block, int recNo, const Sounds& sounds)
{
    for (int sound = 1; sound <= sounds.count; ++sound) {
        if (ds.FieldByName(numbered(u"_Sound"_s, sound)).AsBoolean())
            putItemFlag(block, soundByte(sounds, recNo), soundBit(recNo, sound) + 1, true);
    }
}

void decodeSounds(ClientDataSet& ds, const QByteArray& block, int recNo, const Sounds& sounds)
{
    for (int sound = 1; sound <= sounds.count; ++sound)
        ds.FieldByName(numbered(u"_Sound"_s, sound))
            .SetAsBoolean(itemFlag(block, soundByte(sounds, recNo), soundBit(recNo, sound) + 1));
}

int ledByte(int reader, int led)
{
    return ReaderLedsAt + LedFields * (reader - 1) + led - 1;
}

QByteArray encodeDevices(CommandContext& context)
{
    QByteArray block = filledBlock(BlockSize, 0);
    for (const EnableByte& entry : EnableBytes) {
        if (!travels(context, entry))
            continue;
        ClientDataSet& ds = context.dataSet(entry.dataSet);
        visitRecordsForWrite(ds, [&](int recNo) {
            if (recNo > BitsPerByte)
                return;
            putItemFlag(block, entry.offset, recNo, ds.FieldByName(u"_Enable"_s).AsBoolean());
        });
    }
    ClientDataSet& keypads = context.dataSet(u"CDSet_Tastiere"_s);
    visitRecordsForWrite(keypads, [&](int recNo) {
        if (recNo <= BitsPerByte)
            encodeSounds(keypads, block, recNo, KeypadSounds);
    });
    ClientDataSet& readers = context.dataSet(u"CDSet_Prese"_s);
    ClientDataSet& leds = context.dataSet(u"CDSet_Leds"_s);
    visitRecordsForWrite(readers, [&](int reader) {
        if (reader > BitsPerByte)
            return;
        encodeSounds(readers, block, reader, ReaderSounds);
        // The LEDs of the reader just selected.
        visitRecordsForWrite(leds, [&](int row) {
            if (row > BitsPerByte)
                return;
            for (int led = 1; led <= LedFields; ++led)
                putItemFlag(block, ledByte(reader, led), row,
                            leds.FieldByName(numbered(u"_Led"_s, led)).AsBoolean());
        });
    });
    return block;
}

void decodeDevices(CommandContext& context, const QByteArray& block)
{
    for (const EnableByte& entry : EnableBytes) {
        if (!travels(context, entry))
            continue;
        ClientDataSet& ds = context.dataSet(entry.dataSet);
        const bool keypads = entry.dataSet == u"CDSet_Tastiere";
        const bool readers = entry.dataSet == u"CDSet_Prese";
        visitRecordsForRead(ds, [&](int recNo) {
            if (recNo > BitsPerByte)
                return;
            ds.FieldByName(u"_Enable"_s).SetAsBoolean(itemFlag(block, entry.offset, recNo));
            if (keypads)
                decodeSounds(ds, block, recNo, KeypadSounds);
            if (readers)
                decodeSounds(ds, block, recNo, ReaderSounds);
        });
    }
    ClientDataSet& readers = context.dataSet(u"CDSet_Prese"_s);
    ClientDataSet& leds = context.dataSet(u"CDSet_Leds"_s);
    for (int reader = 1; reader <= std::min(readers.RecordCount(), BitsPerByte); ++reader) {
        readers.SetRecNo(reader);
        visitRecordsForRead(leds, [&](int row) {
            if (row > BitsPerByte)
                return;
            for (int led = 1; led <= LedFields; ++led)
                leds.FieldByName(numbered(u"_Led"_s, led))
                    .SetAsBoolean(itemFlag(block, ledByte(reader, led), row));
        });
    }
}

// ---- part 1: the keys M1 and M2 of each keypad ----

// The first row (from 1) whose _Nome is exactly `name`, among rows 1..127; 0 when none.
int rowNamed(const ClientDataSet& ds, const QString& name)
{
    const int nameIndex = ds.def().fieldIndex(u"_Nome"_s);
    const int rows = std::min(ds.RecordCount(), KeyRowMask);
    for (int index = 0; index < rows; ++index) {
        if (ds.valueAt(index, nameIndex).toString() == name)
            return index + 1;
    }
    return 0;
}

// `GetValM1M2`: an output of that name wins over a zone of that name; neither gives 0.
int GetValM1M2(CommandContext& context, const QString& key)
{
    if (const int output = rowNamed(context.dataSet(u"CDSet_Uscite"_s), key))
        return output | KeyOutputBit;
    return rowNamed(context.dataSet(u"CDSet_Ingressi"_s), key);
}

// The name a key byte points to; nullopt for 0 (no key). A row this installation does not have
// names nothing: the empty text.
std::optional<QString> keyTarget(CommandContext& context, quint8 key)
{
    const int row = key & KeyRowMask;
    if (row == 0)
        return std::nullopt;
    ClientDataSet& targets =
        context.dataSet((key & KeyOutputBit) ? u"CDSet_Uscite"_s : u"CDSet_Ingressi"_s);
    if (row > targets.RecordCount())
        return QString();
    return targets.valueAt(row - 1, targets.def().fieldIndex(u"_Nome"_s)).toString();
}

QByteArray encodeKeys(CommandContext& context)
{
    ClientDataSet& keypads = context.dataSet(u"CDSet_Tastiere"_s);
    QByteArray block = filledBlock(BlockSize, 0);
    visitRecordsForWrite(keypads, [&](int recNo) {
        for (int key = 1; key <= 2; ++key) {
            const QString field = numbered(u"_M"_s, key);
            const QString text = keypads.FieldByName(field).AsString();
            // Sent as "no key", an empty key would clear the one the panel has.
            if (text.isEmpty())
                refuseUnlisted({u"Teclado %1 (%2)"_s.arg(recNo).arg(
                                    keypads.FieldByName(u"_Nome"_s).AsString()),
                                fieldCaption(u"CDSet_Tastiere", field)},
                               text);
            putByte(block, 2 * (recNo - 1) + key - 1, GetValM1M2(context, text));
        }
    });
    return block;
}

void decodeKeys(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& keypads = context.dataSet(u"CDSet_Tastiere"_s);
    visitRecordsForRead(keypads, [&](int recNo) {
        for (int key = 1; key <= 2; ++key) {
            // Byte 0 (no key) keeps the key as it is.
            if (const std::optional<QString> name =
                    keyTarget(context, byteAt(block, 2 * (recNo - 1) + key - 1)))
                keypads.FieldByName(numbered(u"_M"_s, key)).SetAsString(*name);
        }
    });
}

QByteArray encodePeripherals(CommandContext& context)
{
    return context.part == 0 ? encodeDevices(context) : encodeKeys(context);
}

void decodePeripherals(CommandContext& context, const QByteArray& block)
{
    if (context.part == 0)
        decodeDevices(context, block);
    else
        decodeKeys(context, block);
}

} // namespace

void registerPeripheralCommands(CommandTable& table)
{
    // The LED rows follow their reader: restored after the readers (the frame goes backwards).
    table.add(
        CMD_PERIPHERALS,
        {.dataSets = {u"CDSet_Ingressi"_s, u"CDSet_Uscite"_s, u"CDSet_ExpGSM"_s, u"CDSet_ExpIP"_s,
                      u"CDSet_ExpIngressi"_s, u"CDSet_ExpUscite"_s, u"CDSet_Tastiere"_s,
                      u"CDSet_Leds"_s, u"CDSet_Prese"_s, u"CDSet_ExpRadio"_s},
         .encode = encodePeripherals,
         .decode = decodePeripherals});
}

} // namespace kestrova
