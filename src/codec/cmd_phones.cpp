// Commands 30, 31, 32 and 48: the dialler's phone book and its options (CDSet_Phone,
// CDSet_ParVari), the call type of every system event to each phone (CDSet_Eventi_Sistema)
// and the analogue line parameters of the installation record.
//
// Phones and events are addressed by position: row i owns slot i - 1. A block holds 8 phones
// and 24 events; rows past that are not sent and not read.

#include "codec/cmd_phones.h"

#include "codec/codecframe.h"
#include "codec/commandcodec.h"
#include "codec/commands.h"
#include "codec/rowsbyposition.h"
#include "data/clientdataset.h"
#include "lang/vocabulary.h"

namespace kestrova {

using namespace Qt::StringLiterals;

namespace codec {

namespace {

constexpr int BlockSize = 64;
constexpr int PhoneSlots = 8;
constexpr int NumberWidth = 16;
// Four numbers of 16 bytes fill one 64-byte block exactly, so eight phones need two parts.
// Changing either width alone breaks that fit.
constexpr int NumbersPerPart = 4;
// Parts 0 and 1 take 64 bytes each, so part 2, the prefixes, begins at byte 128 once the parts are
// joined. Encoding never uses this offset, because there each part is a block of its own.
constexpr int PrefixesAt = 128; // of the gathered blocks
constexpr int PrefixWidth = 4;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The characters of a text slot (up to its first zero byte) that `keep` takes.
template <class Keep> QString keptText(const QByteArray& block, int offset, int width, Keep keep)
{
    QString kept;
    for (const QChar c : textUpToZero(block, offset, width)) {
        if (keep(c))
            kept.append(c);
    }
    return kept;
}

} // namespace

// `part` selects the layout: 0 and 1 carry the numbers of phones 1..4 and 5..8, and any higher
// part carries the prefixes of all eight phones, four bytes each. Row 6 travels in part 1, where
// `first` is 5, at byte 16 * ((6 - 1) % 4) = 16.
QByteArray encodePhoneBook(ClientDataSet& phones, int part)
{
    QByteArray block = filledBlock(BlockSize, 0x00);
    if (part < 2) {
        const int first = NumbersPerPart * part + 1;
        writeRowsByPosition(phones, first, first + NumbersPerPart - 1, [&](int row) {
            putText(block, NumberWidth * ((row - 1) % NumbersPerPart),
                    phones.FieldByName(u"_Tel"_s).AsString(), NumberWidth);
        });
        return block;
    }
    // Each phone's four bytes are one PSTN character followed by three GSM characters. Phone 3
    // owns bytes 8..11.
    writeRowsByPosition(phones, 1, PhoneSlots, [&](int row) {
        const int at = PrefixWidth * (row - 1);
        const QString pstn = phones.FieldByName(u"_PrefixPSTN"_s).AsString();
        // An empty prefix leaves the byte at 0, which is what the decoder turns back into an empty
        // text.
        if (!pstn.isEmpty())
            putText(block, at, pstn, 1);
        const QString gsm = phones.FieldByName(u"_PrefixGSM"_s).AsString();
        // This leaves only the current row's visit. The three GSM bytes stay 0, and the remaining
        // phones are still written.
        if (gsm.isEmpty())
            return;
        // Exactly three characters go out: a shorter prefix is padded with spaces and a character
        // that is no digit becomes a space. "39" is sent as '3', '9', ' ' and reads back as "39",
        // since the decoder skips the spaces. Characters after the third are not sent.
        for (int i = 0; i < 3; ++i) {
            const QChar c = i < gsm.size() ? gsm.at(i) : QChar(u' ');
            putByte(block, at + 1 + i, c >= u'0' && c <= u'9' ? c.unicode() : ' ');
        }
    });
    return block;
}

void decodePhoneBook(ClientDataSet& phones, const QByteArray& gathered)
{
    readRowsByPosition(phones, PhoneSlots, [&](int row) {
        phones.FieldByName(u"_Tel"_s).SetAsString(
            keptText(gathered, NumberWidth * (row - 1), NumberWidth,
                     [](QChar c) { return isDigit(c) || c == u'+'; }));
        const int at = PrefixesAt + PrefixWidth * (row - 1);
        const quint8 pstn = byteAt(gathered, at);
        phones.FieldByName(u"_PrefixPSTN"_s)
            .SetAsString(pstn == 0 ? QString() : QString(QChar(char16_t(pstn))));
        phones.FieldByName(u"_PrefixGSM"_s).SetAsString(keptText(gathered, at + 1, 3, [](QChar c) {
            return isDigit(c);
        }));
    });
}

} // namespace codec

namespace {

using namespace codec;

// Bytes 0..7 hold the option bits of phones 1..8, bytes 8..11 the four call parameters, and byte
// 12 one programming bit per phone.
constexpr int OptionsSize = 13;
constexpr int ProgrammingAt = 12;
constexpr int EventSlots = 24;
constexpr int EventsPerPart = 8;
constexpr int PstnSize = 64;

// ---- 30 CMD_PHONE_NUMBERS ----

QByteArray encodeNumbers(CommandContext& context)
{
    return encodePhoneBook(context.dataSet(u"CDSet_Phone"_s), context.part);
}

void decodeNumbers(CommandContext& context, const QByteArray& gathered)
{
    decodePhoneBook(context.dataSet(u"CDSet_Phone"_s), gathered);
}

// ---- 31 CMD_PHONE_OPTIONS: three option bits per phone, call parameters, programming phones

const char* const OptionFields[] = {"_ConfermaRisposta", "_AccessoDiretto", "_ResetAutomatico"};
// The order is the wire order: entry i travels in byte 8 + i in both directions. A fifth entry
// would run into the programming byte at 12.
const char* const CallParameters[] = {"_NumTentativiChiamate", "_TempoTentativiChiamate",
                                      "_RipetizioneMessaggio", "_AttesaRisposta"};

// Phone 3 with only `_AccessoDiretto` and `_TelProg` set gives byte 2 = 0x02 (second option) and
// adds 0x04 to byte 12 (third phone). Slots of absent phones stay 0.
QByteArray encodeOptions(CommandContext& context)
{
    ClientDataSet& phones = context.dataSet(u"CDSet_Phone"_s);
    ClientDataSet& parameters = context.dataSet(u"CDSet_ParVari"_s);
    QByteArray block = filledBlock(OptionsSize, 0x00);
    writeRowsByPosition(phones, 1, PhoneSlots, [&](int row) {
        for (int bit = 0; bit < 3; ++bit)
            putItemFlag(block, row - 1, bit + 1,
                        phones.FieldByName(QString::fromLatin1(OptionFields[bit])).AsBoolean());
        // Phone i is bit i - 1 whatever the number of rows.
        putItemFlag(block, ProgrammingAt, row, phones.FieldByName(u"_TelProg"_s).AsBoolean());
    });
    for (int i = 0; i < 4; ++i)
        putByte(block, 8 + i,
                parameters.FieldByName(QString::fromLatin1(CallParameters[i])).AsInteger());
    return block;
}

void decodeOptions(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& phones = context.dataSet(u"CDSet_Phone"_s);
    ClientDataSet& parameters = context.dataSet(u"CDSet_ParVari"_s);
    readRowsByPosition(phones, PhoneSlots, [&](int row) {
        for (int bit = 0; bit < 3; ++bit)
            phones.FieldByName(QString::fromLatin1(OptionFields[bit]))
                .SetAsBoolean(itemFlag(block, row - 1, bit + 1));
        phones.FieldByName(u"_TelProg"_s).SetAsBoolean(itemFlag(block, ProgrammingAt, row));
    });
    // The call parameters belong to one record, not to a phone, so they are edited once, after the
    // phone rows are done.
    editCurrent(parameters, [&] {
        for (int i = 0; i < 4; ++i)
            parameters.FieldByName(QString::fromLatin1(CallParameters[i]))
                .SetAsInteger(byteAt(block, 8 + i));
    });
}

// ---- 32 CMD_SYSTEM_EVENTS: a call-type character per event and phone ----

constexpr char CallTypeLetters[] = {'-', 'S', 'V', 'T'};

// Each part holds eight events of eight characters, one per phone. Event 18 is in part 2, and its
// character for phone 3 is at 8 * ((18 - 1) % 8) + 2 = 10; in the joined parts the decoder finds
// it at 8 * 17 + 2 = 138.
QByteArray encodeEvents(CommandContext& context)
{
    ClientDataSet& events = context.dataSet(u"CDSet_Eventi_Sistema"_s);
    // The filler is '-', the first call-type letter, so events without a row are sent as having no
    // call rather than as zero bytes.
    QByteArray block = filledBlock(64, '-');
    const int first = EventsPerPart * context.part + 1;
    writeRowsByPosition(
        events, first, std::min(first + EventsPerPart - 1, EventSlots), [&](int row) {
            for (int k = 1; k <= PhoneSlots; ++k) {
                const Field field = events.FieldByName(numbered(u"_Tel"_s, k));
                // The position in `CallTypeNames` is used directly as an index into
                // `CallTypeLetters`, so both lists must keep the same order.
                const std::optional<int> type =
                    positionOf(CallTypeNames(), field.AsString(), field.Size());
                // A text that is no call type leaves the phone without a call.
                if (type && *type < int(std::size(CallTypeLetters)))
                    putByte(block, 8 * ((row - 1) % EventsPerPart) + k - 1, CallTypeLetters[*type]);
            }
        });
    return block;
}

void decodeEvents(CommandContext& context, const QByteArray& gathered)
{
    ClientDataSet& events = context.dataSet(u"CDSet_Eventi_Sistema"_s);
    readRowsByPosition(events, EventSlots, [&](int row) {
        for (int k = 1; k <= PhoneSlots; ++k) {
            const char letter = char(byteAt(gathered, 8 * (row - 1) + k - 1));
            const auto* found =
                std::find(std::cbegin(CallTypeLetters), std::cend(CallTypeLetters), letter);
            if (found == std::cend(CallTypeLetters))
                continue; // another character leaves the call type as it is
            // The letter's position is the index of its display text. The size check covers a name
            // list shorter than the letters.
            const int type = int(found - std::cbegin(CallTypeLetters));
            if (type < CallTypeNames().size())
                events.FieldByName(numbered(u"_Tel"_s, k)).SetAsString(CallTypeNames().at(type));
        }
    });
}

// ---- 48 CMD_PSTN: ten bytes of the installation record ----

enum class PstnKind { Flag, Number, Listed };

// `names` is called for `Listed` entries alone; the other kinds leave it null, so changing an
// entry to `Listed` requires a list function too.
struct PstnField {
    const char* name;
    PstnKind kind;
    const QStringList& (*names)();
};

// An entry's index is its byte in the block, on write and on read. Inserting or reordering entries
// moves the bytes that follow.
const PstnField PstnFields[] = {
    {"_PSTN_Notify", PstnKind::Flag, nullptr},
    {"_PSTN_VoicePriority", PstnKind::Listed, PstnPriorityNames},
    {"_PSTN_ContactIdPriority", PstnKind::Listed, PstnPriorityNames},
    {"_PSTN_DialtoneControl", PstnKind::Flag, nullptr},
    {"_PSTN_CtrlRingB", PstnKind::Flag, nullptr},
    {"_PSTN_PauseRingB", PstnKind::Listed, PauseRingNames},
    {"_PSTN_LineControl", PstnKind::Flag, nullptr},
    {"_PSTN_SkypSegretery", PstnKind::Number, nullptr},
    {"_PSTN_AmpDTMF", PstnKind::Number, nullptr},
    {"_PSTN_CallDelay", PstnKind::Listed, CallDelayNames},
};

QByteArray encodePstn(CommandContext& context)
{
    ClientDataSet& master = context.dataSet(u"CDSet_Kestrova"_s);
    QByteArray block = filledBlock(PstnSize, 0x00);
    for (int at = 0; at < int(std::size(PstnFields)); ++at) {
        const PstnField& spec = PstnFields[at];
        const Field field = master.FieldByName(QString::fromLatin1(spec.name));
        const ValuePlace place{u"PSTN"_s, field.FieldName()};
        switch (spec.kind) {
        case PstnKind::Flag: putFlag(block, at, field.AsBoolean()); break;
        case PstnKind::Number:
            putByte(block, at, numberInRange(field.AsInteger(), 0, 255, place));
            break;
        case PstnKind::Listed:
            putByte(block, at, listedPosition(spec.names(), field.AsString(), place, field.Size()));
            break;
        }
    }
    return block;
}

void decodePstn(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& master = context.dataSet(u"CDSet_Kestrova"_s);
    editCurrent(master, [&] {
        for (int at = 0; at < int(std::size(PstnFields)); ++at) {
            const PstnField& spec = PstnFields[at];
            Field field = master.FieldByName(QString::fromLatin1(spec.name));
            switch (spec.kind) {
            case PstnKind::Flag: field.SetAsBoolean(flagAt(block, at)); break;
            case PstnKind::Number: field.SetAsInteger(byteAt(block, at)); break;
            case PstnKind::Listed:
                // A position past the end of the list empties the field, whereas an unknown
                // call-type letter leaves its field alone.
                field.SetAsString(
                    textAtPosition(spec.names(), byteAt(block, at)).value_or(QString()));
                break;
            }
        }
    });
}

} // namespace

void registerPhoneCommands(CommandTable& table)
{
    table.add(CMD_PHONE_NUMBERS, {.dataSets = {u"CDSet_Phone"_s},
                                  .encode = encodeNumbers,
                                  .decode = decodeNumbers,
                                  .gather = true});
    table.add(CMD_PHONE_OPTIONS, {.dataSets = {u"CDSet_Phone"_s, u"CDSet_ParVari"_s},
                                  .encode = encodeOptions,
                                  .decode = decodeOptions,
                                  .replySize = OptionsSize});
    table.add(CMD_SYSTEM_EVENTS, {.dataSets = {u"CDSet_Eventi_Sistema"_s},
                                  .encode = encodeEvents,
                                  .decode = decodeEvents,
                                  .gather = true});
    table.add(CMD_PSTN,
              {.dataSets = {u"CDSet_Kestrova"_s}, .encode = encodePstn, .decode = decodePstn});
}

} // namespace kestrova
