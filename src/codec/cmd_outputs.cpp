// Commands 13 to 18: the per-output programming (CDSet_Uscite) and the user lists of the outputs
// (CDSet_UserLink).
//
// Output n is the row whose _ID is n and owns slot n - 1 of every block. Commands 13 to 16 carry
// the 17 outputs of the largest model in one block; 17 and 18 carry 8 outputs of 8 bytes per
// part.

#include "codec/cmd_outputs.h"

#include "codec/codecframe.h"
#include "codec/commandcodec.h"
#include "codec/commands.h"
#include "data/clientdataset.h"
#include "lang/captions.h"
#include "lang/localetexts.h"
#include "lang/vocabulary.h"

namespace kestrova {

namespace codec {

namespace {

// Characters 1-2, 4-5 or 7-8 of a time text as a number within low .. high.
int timePiece(const QString& text, int at, int high, bool shortIsZero, const ValuePlace& place)
{
    const QString piece = text.mid(at, 2);
    if (shortIsZero && piece.size() < 2)
        return 0;
    bool ok = false;
    const int value = piece.toInt(&ok);
    // Not a number reads as -1, which the range refuses with the rest.
    return numberInRange(ok ? value : -1, 0, high, place);
}

} // namespace

int pulseSeconds(const QString& text, bool shortIsZero, const QString& record, const QString& field)
{
    const ValuePlace place{record, field};
    const int hours = timePiece(text, 0, 17, shortIsZero, place);
    const int minutes = timePiece(text, 3, 59, shortIsZero, place);
    const int seconds = timePiece(text, 6, 59, shortIsZero, place);
    return 3600 * hours + 60 * minutes + seconds;
}

QString pulseText(int seconds, const QString& separator)
{
    const auto twoDigits = [](int n) { return QString::number(n).rightJustified(2, u'0'); };
    return twoDigits(seconds / 3600) + separator + twoDigits(seconds % 3600 / 60) + separator +
           twoDigits(seconds % 60);
}

} // namespace codec

namespace {

using namespace codec;
using namespace Qt::StringLiterals;

constexpr int OutputSlots = 17;   // commands 13 to 16
constexpr int GroupSize = 8;      // bytes per output of commands 17 and 18
constexpr int GroupsPerPart = 8;  // outputs per part of commands 17 and 18
constexpr int GatheredSlots = 24; // three parts of commands 17 and 18
// Commands 14 and 15: a character per output after the 16-bit times.
constexpr int PiecesAt = 2 * OutputSlots;
constexpr int UserSlots = 64;

ClientDataSet& outputsOf(CommandContext& context)
{
    return context.dataSet(u"CDSet_Uscite"_s);
}

QString textOf(ClientDataSet& ds, const QString& field)
{
    return ds.FieldByName(field).AsString();
}

int sizeOf(ClientDataSet& ds, const QString& field)
{
    return ds.FieldByName(field).Size();
}

int modelOf(CommandContext& context)
{
    return context.data ? context.data->modelIndex() : 0;
}

QString outputRecord(ClientDataSet& outputs)
{
    return u"Salida %1 (%2)"_s.arg(outputs.FieldByName(u"_ID"_s).AsInteger())
        .arg(textOf(outputs, u"_Nome"_s));
}

// How a refused value names a field of the outputs.
QString outputCaption(const QString& field)
{
    return fieldCaption(u"CDSet_Uscite", field);
}

// Listed texts are refused outside their list, like the zone functions: a fallback letter
// would silently change what the output does.
quint8 listedOf(ClientDataSet& outputs, const QString& field, const QStringList& names,
                const QStringList& codes)
{
    return listedCode(names, codes, textOf(outputs, field),
                      {outputRecord(outputs), outputCaption(field)}, sizeOf(outputs, field));
}

// ---- 13 CMD_OUTPUT_FUNCTIONS: function letters, then auto-reset "1" / "0" ----

QByteArray encodeFunctions(CommandContext& context)
{
    ClientDataSet& outputs = outputsOf(context);
    const int model = modelOf(context);
    QByteArray block = filledBlock(OutputSlots, '-') + filledBlock(OutputSlots, '0');
    visitSlotsForWrite(outputs, 0, OutputSlots, [&](int slot) {
        // A model without a function list has nothing to send but the filler.
        if (!OutputFunctionNames(model).isEmpty())
            putByte(block, slot,
                    listedOf(outputs, u"_FunzioneUscita"_s, OutputFunctionNames(model),
                             OutputFunctionCodes(model)));
        putByte(block, OutputSlots + slot,
                outputs.FieldByName(u"_AutoReset"_s).AsBoolean() ? '1' : '0');
    });
    return block;
}

void decodeFunctions(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& outputs = outputsOf(context);
    const int model = modelOf(context);
    visitSlotsForRead(outputs, 0, OutputSlots, [&](int slot) {
        if (const std::optional<QString> text = textOfCode(
                OutputFunctionNames(model), OutputFunctionCodes(model), byteAt(block, slot)))
            outputs.FieldByName(u"_FunzioneUscita"_s).SetAsString(*text);
        outputs.FieldByName(u"_AutoReset"_s).SetAsBoolean(byteAt(block, OutputSlots + slot) == '1');
    });
}

// ---- 14 CMD_OUTPUT_PULSES and 15 CMD_OUTPUT_CONDITIONS: seconds, then a character ----

void encodeSeconds(ClientDataSet& outputs, QByteArray& block, int slot, const QString& field,
                   bool shortIsZero)
{
    putWordLowFirst(block, 2 * slot,
                    pulseSeconds(textOf(outputs, field), shortIsZero, outputRecord(outputs),
                                 outputCaption(field)));
}

void decodeSeconds(ClientDataSet& outputs, const QByteArray& block, int slot, const QString& field)
{
    // The pulse time rule limits what is stored.
    outputs.FieldByName(field).SetAsString(
        pulseText(wordLowFirst(block, 2 * slot), SystemTimeSeparator()));
}

QByteArray encodePulses(CommandContext& context)
{
    ClientDataSet& outputs = outputsOf(context);
    QByteArray block = filledBlock(PiecesAt, 0) + filledBlock(OutputSlots, '0');
    visitSlotsForWrite(outputs, 0, OutputSlots, [&](int slot) {
        encodeSeconds(outputs, block, slot, u"_PulseDuration"_s, false);
        putByte(block, PiecesAt + slot,
                listedOf(outputs, u"_Polarita"_s, PolarityNames(), PolarityCodes()));
    });
    return block;
}

void decodePulses(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& outputs = outputsOf(context);
    visitSlotsForRead(outputs, 0, OutputSlots, [&](int slot) {
        decodeSeconds(outputs, block, slot, u"_PulseDuration"_s);
        outputs.FieldByName(u"_Polarita"_s)
            .SetAsString(
                textOfCode(PolarityNames(), PolarityCodes(), byteAt(block, PiecesAt + slot))
                    .value_or(PolarityNames().first()));
    });
}

QByteArray encodeConditions(CommandContext& context)
{
    ClientDataSet& outputs = outputsOf(context);
    QByteArray block = filledBlock(PiecesAt, 0) + filledBlock(OutputSlots, 'X');
    visitSlotsForWrite(outputs, 0, OutputSlots, [&](int slot) {
        encodeSeconds(outputs, block, slot, u"_PulseDelay"_s, true);
        putByte(block, PiecesAt + slot,
                listedOf(outputs, u"_CondFunzionamento"_s, OutputConditionNames8(),
                         OutputConditionCodes8()));
    });
    return block;
}

void decodeConditions(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& outputs = outputsOf(context);
    visitSlotsForRead(outputs, 0, OutputSlots, [&](int slot) {
        decodeSeconds(outputs, block, slot, u"_PulseDelay"_s);
        // Every model reads the eight-partition list; an unknown letter clears the condition.
        outputs.FieldByName(u"_CondFunzionamento"_s)
            .SetAsString(textOfCode(OutputConditionNames8(), OutputConditionCodes8(),
                                    byteAt(block, PiecesAt + slot))
                             .value_or(QString()));
    });
}

// ---- 16 CMD_OUTPUT_PHONES: a byte per output, bit k-1 for phone k ----

QByteArray encodePhones(CommandContext& context)
{
    ClientDataSet& outputs = outputsOf(context);
    QByteArray block = filledBlock(OutputSlots, 0);
    visitSlotsForWrite(outputs, 0, OutputSlots, [&](int slot) {
        for (int phone = 1; phone <= 8; ++phone)
            putItemFlag(block, slot, phone,
                        outputs.FieldByName(numbered(u"_AssociaTel"_s, phone)).AsBoolean());
    });
    return block;
}

void decodePhones(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& outputs = outputsOf(context);
    visitSlotsForRead(outputs, 0, OutputSlots, [&](int slot) {
        for (int phone = 1; phone <= 8; ++phone)
            outputs.FieldByName(numbered(u"_AssociaTel"_s, phone))
                .SetAsBoolean(itemFlag(block, slot, phone));
    });
}

// ---- 17 CMD_OUTPUT_MESSAGES: 8 bytes per output, four word numbers high byte first ----

QByteArray encodeMessages(CommandContext& context)
{
    ClientDataSet& outputs = outputsOf(context);
    QByteArray block = filledBlock(GroupSize * GroupsPerPart, 0);
    visitSlotsForWrite(outputs, context.part * GroupsPerPart, GroupsPerPart, [&](int slot) {
        for (int word = 1; word <= 4; ++word)
            putWordHighFirst(block, GroupSize * slot + 2 * (word - 1),
                             outputs.FieldByName(numbered(u"_IMsg"_s, word)).AsInteger());
    });
    return block;
}

void decodeMessages(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& outputs = outputsOf(context);
    const QHash<int, QString> words =
        textsById(context.dataSet(u"CDSet_Messaggi"_s), u"_Messaggio"_s);
    visitSlotsForRead(outputs, 0, GatheredSlots, [&](int slot) {
        for (int word = 1; word <= 4; ++word) {
            const int number = wordHighFirst(block, GroupSize * slot + 2 * (word - 1));
            outputs.FieldByName(numbered(u"_IMsg"_s, word)).SetAsInteger(number);
            // A number without a dictionary word keeps the text it had, as the zone labels do.
            if (words.contains(number))
                outputs.FieldByName(numbered(u"_Msg"_s, word)).SetAsString(words.value(number));
        }
    });
}

// ---- 18 CMD_OUTPUT_USERS: 8 bytes per output, a bit per user ----

QByteArray encodeUsers(CommandContext& context)
{
    return encodeLinkBits(outputsOf(context), context.dataSet(u"CDSet_UserLink"_s),
                          {GroupSize, UserSlots}, GroupSize * GroupsPerPart,
                          context.part * GroupsPerPart, GroupsPerPart);
}

// Gathered: 24 outputs of 8 bytes. Every list is rebuilt from the whole block before any list
// changes; bits of users without a row (33..64 on a 32-user model) are left out.
void decodeUsers(CommandContext& context, const QByteArray& block)
{
    decodeLinkBits(outputsOf(context), context.dataSet(u"CDSet_UserLink"_s), block,
                   {GroupSize, UserSlots}, GatheredSlots,
                   textsById(context.dataSet(u"CDSet_Utenti"_s), u"_Nome"_s));
}

} // namespace

void registerOutputCommands(CommandTable& table)
{
    const QStringList outputs{u"CDSet_Uscite"_s};
    table.add(CMD_OUTPUT_FUNCTIONS, {.dataSets = outputs,
                                     .encode = encodeFunctions,
                                     .decode = decodeFunctions,
                                     .replySize = 2 * OutputSlots});
    table.add(CMD_OUTPUT_PULSES, {.dataSets = outputs,
                                  .encode = encodePulses,
                                  .decode = decodePulses,
                                  .replySize = PiecesAt + OutputSlots});
    table.add(CMD_OUTPUT_CONDITIONS, {.dataSets = outputs,
                                      .encode = encodeConditions,
                                      .decode = decodeConditions,
                                      .replySize = PiecesAt + OutputSlots});
    table.add(CMD_OUTPUT_PHONES, {.dataSets = outputs,
                                  .encode = encodePhones,
                                  .decode = decodePhones,
                                  .replySize = OutputSlots});
    table.add(CMD_OUTPUT_MESSAGES, {.dataSets = {u"CDSet_Uscite"_s, u"CDSet_Messaggi"_s},
                                    .encode = encodeMessages,
                                    .decode = decodeMessages,
                                    .gather = true});
    // The user list follows its output: restored after the outputs (the frame goes backwards).
    table.add(CMD_OUTPUT_USERS,
              {.dataSets = {u"CDSet_Utenti"_s, u"CDSet_UserLink"_s, u"CDSet_Uscite"_s},
               .encode = encodeUsers,
               .decode = decodeUsers,
               .gather = true});
}

} // namespace kestrova
