// Commands 33 to 36 and 49: Contact ID reporting. The receivers' phone book (CDSet_ContactID),
// the account codes of the installation record with the dialling parameters of CDSet_ParVari,
// the event code and receivers of every event (CDSet_ContactID_Eventi) and the 4+2 report
// codes of users, zones and system reports with each receiver's report format.
//
// Event rows are placed by _ID (event n owns slot n - 1, 92 of them); everything else by
// position, as many rows as the block has room for.

#include "codec/cmd_phones.h"
#include "codec/codecframe.h"
#include "codec/commandcodec.h"
#include "codec/commands.h"
#include "codec/rowsbyposition.h"
#include "data/clientdataset.h"
#include "lang/captions.h"
#include "lang/vocabulary.h"

namespace kestrova {

namespace {

using namespace codec;
using namespace Qt::StringLiterals;

constexpr int BlockSize = 64;
constexpr int Receivers = 8;
constexpr int AccountWidth = 4;
// One byte more than a code's width: code n starts at 5 * (n - 1), so code 8 takes bytes 35 to 38
// and the byte after each code stays 0x00.
constexpr int AccountStride = 5;
constexpr int ParametersPart = 8;
// At 32 codes a part, the events need three parts of 32, 32 and 28; at 64 receiver bytes a part,
// they need two of 64 and 28.
constexpr int EventSlots = 92;
constexpr int CodesPerPart = 32;
constexpr int ReceiverBytesPerPart = 64;
constexpr int HighestEventCode = 999;
constexpr int UserSlots = 64;
constexpr int ZoneSlots = 64;
constexpr int ReportSlots = 15;
// The first byte after the 15 report codes, which take bytes 0 to 14 of the same block. Raising
// ReportSlots would make the codes run into it.
constexpr int ReportEnableAt = 15;
constexpr int ReportRestoreDelayAt = 16;

// Builds the text of the RefusedValue that eventCode() and reportCode() throw while a block is
// being encoded.
QString refusal(const ValuePlace& place, const QString& problem)
{
    return u"%1: %2 %3.\r\nNo se envía la configuración al panel."_s.arg(place.record, place.field,
                                                                         problem);
}

// ---- 33 CMD_CID_PHONE_NUMBERS: the phone book blocks of the receivers ----

QByteArray encodeReceiverNumbers(CommandContext& context)
{
    return encodePhoneBook(context.dataSet(u"CDSet_ContactID"_s), context.part);
}

void decodeReceiverNumbers(CommandContext& context, const QByteArray& gathered)
{
    decodePhoneBook(context.dataSet(u"CDSet_ContactID"_s), gathered);
}

// ---- 34 CMD_CID_PARAMETERS: account codes in part 0, dialling parameters in part 8 ----

// Parts 1..7 carry nothing either way.
bool parametersIgnored(CommandContext& context)
{
    return context.part != 0 && context.part != ParametersPart;
}

bool isAccountCharacter(quint8 c)
{
    // The range runs from '0' to 'F' and so includes the punctuation between '9' and 'A'. Blank
    // and 0x00 lie outside it, which is what ends a short code in decodeParameters().
    return (c >= 0x30 && c <= 0x46) || c == '+';
}

QByteArray encodeParameters(CommandContext& context)
{
    // Bytes that no branch writes stay 0x00: byte 2 of the dialling parameters, for example, or
    // the whole block for a part other than 0 and 8.
    QByteArray block = filledBlock(BlockSize, 0x00);
    if (context.part == 0) {
        ClientDataSet& master = context.dataSet(u"CDSet_Kestrova"_s);
        for (int n = 1; n <= Receivers; ++n) {
            // A short code is filled with blanks: the panel reads a code up to the first blank,
            // so it comes back as it went.
            const QString code = master.FieldByName(numbered(u"_ContactID_IDImp"_s, n))
                                     .AsString()
                                     .leftJustified(AccountWidth, u' ', true);
            // For receiver 2, "12" becomes "12" plus two blanks in bytes 5 to 8. A code longer
            // than four characters has already been cut to its first four.
            putText(block, AccountStride * (n - 1), code, AccountWidth);
        }
    } else if (context.part == ParametersPart) {
        ClientDataSet& parameters = context.dataSet(u"CDSet_ParVari"_s);
        putByte(block, 0, parameters.FieldByName(u"_IDC_NumTentativi"_s).AsInteger());
        putByte(block, 1, parameters.FieldByName(u"_IDC_Attesa_Risposta"_s).AsInteger());
        putFlag(block, 3, parameters.FieldByName(u"_IDC_RipristinoZone"_s).AsBoolean());
        // The same field also travels in part 5 of command 49, so when both are read, the block
        // decoded last decides its value.
        putFlag(block, 4, parameters.FieldByName(u"_IDC_RitardoRipristino"_s).AsBoolean());
    }
    return block;
}

void decodeParameters(CommandContext& context, const QByteArray& block)
{
    if (context.part == 0) {
        ClientDataSet& master = context.dataSet(u"CDSet_Kestrova"_s);
        editCurrent(master, [&] {
            for (int n = 1; n <= Receivers; ++n) {
                QString code;
                for (int i = 0; i < AccountWidth; ++i) {
                    const quint8 c = byteAt(block, AccountStride * (n - 1) + i);
                    // The first character outside the set ends the code, so the filling blanks are
                    // dropped and "12" returns as "12". If the very first byte is outside, the
                    // receiver gets an empty code.
                    if (!isAccountCharacter(c))
                        break;
                    code.append(QChar(char16_t(c)));
                }
                master.FieldByName(numbered(u"_ContactID_IDImp"_s, n)).SetAsString(code);
            }
        });
    } else if (context.part == ParametersPart) {
        ClientDataSet& parameters = context.dataSet(u"CDSet_ParVari"_s);
        editCurrent(parameters, [&] {
            parameters.FieldByName(u"_IDC_NumTentativi"_s).SetAsInteger(byteAt(block, 0));
            parameters.FieldByName(u"_IDC_Attesa_Risposta"_s).SetAsInteger(byteAt(block, 1));
            parameters.FieldByName(u"_IDC_RipristinoZone"_s).SetAsBoolean(flagAt(block, 3));
            parameters.FieldByName(u"_IDC_RitardoRipristino"_s).SetAsBoolean(flagAt(block, 4));
        });
    }
}

// ---- 35 CMD_CID_EVENT_CODES: a 16-bit code per event, low byte first ----

ClientDataSet& eventsOf(CommandContext& context)
{
    return context.dataSet(u"CDSet_ContactID_Eventi"_s);
}

// Reads the row the data set currently stands on, so it must be called from a slot visit. Empty
// text, "1A", "-1" and "1000" are all refused by exception, so encoding stops instead of sending a
// substitute value.
int eventCode(ClientDataSet& events)
{
    const QString text = events.FieldByName(u"_CodiceIDC"_s).AsString();
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok && value >= 0 && value <= HighestEventCode)
        return value;
    const ValuePlace place{u"Evento %1 (%2)"_s.arg(events.FieldByName(u"_ID"_s).AsInteger())
                               .arg(events.FieldByName(u"_Nome"_s).AsString()),
                           fieldCaption(u"CDSet_ContactID_Eventi", u"_CodiceIDC").trimmed()};
    throw RefusedValue(refusal(place, u"\"%1\" no es un código"_s.arg(text)));
}

QByteArray encodeEventCodes(CommandContext& context)
{
    ClientDataSet& events = eventsOf(context);
    QByteArray block = filledBlock(BlockSize, 0x00);
    // Part 2 starts at slot 64 and has only 92 - 64 = 28 events left, so the count is cut below
    // the usual 32.
    const int first = CodesPerPart * context.part;
    // Code 999 is 0x03E7 and goes out as E7 03.
    visitSlotsForWrite(events, first, std::min(CodesPerPart, EventSlots - first),
                       [&](int slot) { putWordLowFirst(block, 2 * slot, eventCode(events)); });
    return block;
}

void decodeEventCodes(CommandContext& context, const QByteArray& gathered)
{
    ClientDataSet& events = eventsOf(context);
    // The command is registered with gather, so the slots count across all parts: event 70 owns
    // slot 69 and is read from bytes 138 and 139.
    visitSlotsForRead(events, 0, EventSlots, [&](int slot) {
        // A code the editor cannot show keeps the one the row has.
        const int code = wordLowFirst(gathered, 2 * slot);
        if (code <= HighestEventCode)
            events.FieldByName(u"_CodiceIDC"_s).SetAsString(QString::number(code));
    });
}

// ---- 36 CMD_CID_EVENT_PHONES: a byte per event, bit k-1 for receiver k ----

QByteArray encodeEventPhones(CommandContext& context)
{
    ClientDataSet& events = eventsOf(context);
    QByteArray block = filledBlock(BlockSize, 0x00);
    const int first = ReceiverBytesPerPart * context.part;
    // Part 1 likewise covers just the 28 events from slot 64 on.
    visitSlotsForWrite(
        events, first, std::min(ReceiverBytesPerPart, EventSlots - first), [&](int slot) {
            // An event reported to receivers 1 and 3 alone gets the byte 0x05.
            for (int k = 1; k <= Receivers; ++k)
                putItemFlag(block, slot, k, events.FieldByName(numbered(u"_Tel"_s, k)).AsBoolean());
        });
    return block;
}

void decodeEventPhones(CommandContext& context, const QByteArray& gathered)
{
    ClientDataSet& events = eventsOf(context);
    visitSlotsForRead(events, 0, EventSlots, [&](int slot) {
        // Clear bits are stored too, so a receiver switched off in the panel is switched off in
        // the row.
        for (int k = 1; k <= Receivers; ++k)
            events.FieldByName(numbered(u"_Tel"_s, k)).SetAsBoolean(itemFlag(gathered, slot, k));
    });
}

// ---- 49 CMD_CID_4_2: hexadecimal report codes, receivers' formats ----

struct CodePart {
    // The data set and field whose text supplies one report code per row.
    const char* dataSet;
    const char* field;
    // The most rows the part carries; row r uses byte r - 1.
    int room;
    // The word that names the row in a refusal message.
    const char* record;
};

// The index is the part number of command 49, so the order is part of the block layout: moving a
// line would send its codes under another part. Part 5 shares its block with two further settings,
// and part 6 has no line here because it carries formats instead of codes.
const CodePart CodeParts[] = {
    {"CDSet_Utenti", "_FPT_Ins", UserSlots, "Usuario"},
    {"CDSet_Utenti", "_FPT_Dis", UserSlots, "Usuario"},
    {"CDSet_Ingressi", "_FPT_AllZona", ZoneSlots, "Zona"},
    {"CDSet_Ingressi", "_FPT_RipAllZona", ZoneSlots, "Zona"},
    {"CDSet_Ingressi", "_FPT_CodEscZona", ZoneSlots, "Zona"},
    {"CDSet_FPT", "_Code", ReportSlots, "Evento"},
};

// Turns the current row's text into one byte: "1f" gives 0x1F, while "1FF" is refused as too
// large. The row number serves only the message.
int reportCode(ClientDataSet& rows, const CodePart& spec, int row)
{
    const QString text = rows.FieldByName(QString::fromLatin1(spec.field)).AsString();
    bool ok = false;
    const int value = text.toInt(&ok, 16);
    // toInt takes a sign and a "0x"; a code is plain hexadecimal digits.
    const bool plain = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c.toUpper() >= u'A' && c.toUpper() <= u'F');
    });
    // Empty text passes the digit test, since there is no character to fail it; ok is what refuses
    // it.
    if (ok && plain && value >= 0 && value <= 0xFF)
        return value;
    const ValuePlace place{
        u"%1 %2 (%3)"_s.arg(QString::fromLatin1(spec.record))
            .arg(row)
            .arg(rows.FieldByName(u"_Nome"_s).AsString()),
        fieldCaption(QString::fromLatin1(spec.dataSet), QString::fromLatin1(spec.field))};
    throw RefusedValue(refusal(place, u"\"%1\" no es un código 00 .. FF"_s.arg(text)));
}

QByteArray encodeReports(CommandContext& context)
{
    QByteArray block = filledBlock(BlockSize, 0x00);
    if (context.part < int(std::size(CodeParts))) {
        const CodePart& spec = CodeParts[context.part];
        ClientDataSet& rows = context.dataSet(QString::fromLatin1(spec.dataSet));
        writeRowsByPosition(rows, 1, spec.room,
                            [&](int row) { putByte(block, row - 1, reportCode(rows, spec, row)); });
    }
    // An addition to the table's part 5, not an alternative: the report codes are already in bytes
    // 0 to 14. Byte 15 takes one enable bit per receiver and byte 16 the restore delay.
    if (context.part == 5) {
        ClientDataSet& receivers = context.dataSet(u"CDSet_ContactID"_s);
        writeRowsByPosition(receivers, 1, Receivers, [&](int row) {
            putItemFlag(block, ReportEnableAt, row,
                        receivers.FieldByName(u"_FPT_Enable"_s).AsBoolean());
        });
        putFlag(block, ReportRestoreDelayAt,
                context.dataSet(u"CDSet_ParVari"_s)
                    .FieldByName(u"_IDC_RitardoRipristino"_s)
                    .AsBoolean());
    } else if (context.part == 6) {
        ClientDataSet& receivers = context.dataSet(u"CDSet_ContactID"_s);
        writeRowsByPosition(receivers, 1, Receivers, [&](int row) {
            const Field format = receivers.FieldByName(u"_FPT_Cod"_s);
            // A format name that is not found goes out as 0; unlike a bad report code, it does not
            // stop the encoding.
            putByte(block, row - 1,
                    positionOf(ReportFormatNames(), format.AsString(), format.Size()).value_or(0));
        });
    }
    return block;
}

QString hexText(quint8 value)
{
    // Always two upper-case digits, so 10 becomes "0A", a text that reportCode() accepts when the
    // row is sent again.
    return QString::number(value, 16).toUpper().rightJustified(2, u'0');
}

void decodeReports(CommandContext& context, const QByteArray& block)
{
    if (context.part < int(std::size(CodeParts))) {
        const CodePart& spec = CodeParts[context.part];
        ClientDataSet& rows = context.dataSet(QString::fromLatin1(spec.dataSet));
        // Every byte value is a valid code here, so nothing is filtered as it is for the event
        // codes.
        readRowsByPosition(rows, spec.room, [&](int row) {
            rows.FieldByName(QString::fromLatin1(spec.field))
                .SetAsString(hexText(byteAt(block, row - 1)));
        });
    }
    if (context.part == 5) {
        ClientDataSet& receivers = context.dataSet(u"CDSet_ContactID"_s);
        readRowsByPosition(receivers, Receivers, [&](int row) {
            receivers.FieldByName(u"_FPT_Enable"_s)
                .SetAsBoolean(itemFlag(block, ReportEnableAt, row));
        });
        ClientDataSet& parameters = context.dataSet(u"CDSet_ParVari"_s);
        editCurrent(parameters, [&] {
            // Bit 0 alone decides; the other bits of the byte are ignored.
            parameters.FieldByName(u"_IDC_RitardoRipristino"_s)
                .SetAsBoolean(byteAt(block, ReportRestoreDelayAt) & 1);
        });
    } else if (context.part == 6) {
        ClientDataSet& receivers = context.dataSet(u"CDSet_ContactID"_s);
        readRowsByPosition(receivers, Receivers, [&](int row) {
            // A byte without a matching format name leaves the row's format as it was.
            if (const std::optional<QString> format =
                    textAtPosition(ReportFormatNames(), byteAt(block, row - 1)))
                receivers.FieldByName(u"_FPT_Cod"_s).SetAsString(*format);
        });
    }
}

} // namespace

void registerContactIdCommands(CommandTable& table)
{
    table.add(CMD_CID_PHONE_NUMBERS, {.dataSets = {u"CDSet_ContactID"_s},
                                      .encode = encodeReceiverNumbers,
                                      .decode = decodeReceiverNumbers,
                                      .gather = true});
    table.add(CMD_CID_PARAMETERS, {.dataSets = {u"CDSet_Kestrova"_s, u"CDSet_ParVari"_s},
                                   .encode = encodeParameters,
                                   .decode = decodeParameters,
                                   .replyIgnored = parametersIgnored});
    const QStringList events{u"CDSet_ContactID_Eventi"_s};
    table.add(CMD_CID_EVENT_CODES, {.dataSets = events,
                                    .encode = encodeEventCodes,
                                    .decode = decodeEventCodes,
                                    .gather = true});
    table.add(CMD_CID_EVENT_PHONES, {.dataSets = events,
                                     .encode = encodeEventPhones,
                                     .decode = decodeEventPhones,
                                     .gather = true});
    table.add(CMD_CID_4_2, {.dataSets = {u"CDSet_Utenti"_s, u"CDSet_Ingressi"_s, u"CDSet_FPT"_s,
                                         u"CDSet_ContactID"_s, u"CDSet_ParVari"_s},
                            .encode = encodeReports,
                            .decode = decodeReports});
}

} // namespace kestrova
