// Commands 24 to 28: the users (CDSet_Utenti), their codes, the code length of CDSet_ParVari and
// the installer and reset codes of the installation record.
//
// Names (24) and codes (28) address user n as the row at position n; partitions, groups and
// user types (25, 26, 27) as the row whose _ID is n, slot n - 1 of a 64-byte block. Codes are
// secrets: nothing here logs them.

#include "codec/cmd_users.h"

#include "codec/codecframe.h"
#include "codec/commandcodec.h"
#include "codec/commands.h"
#include "data/clientdataset.h"
#include "lang/captions.h"
#include "lang/vocabulary.h"

#include <algorithm>
#include <memory>

namespace kestrova {

using namespace Qt::StringLiterals;

namespace codec {

namespace {

bool allDigits(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool isNoCode(const QString& code)
{
    return code == u"------"_s || code == u"----"_s;
}

QString codeProblem(const QString& code, bool fourDigits)
{
    if (isNoCode(code))
        return {};
    const int digits = fourDigits ? 4 : 6;
    // Four digits read from the panel are stored with "--" after them.
    const QString body =
        fourDigits && code.size() == 6 && code.endsWith(u"--"_s) ? code.left(4) : code;
    if (!allDigits(body))
        return u"solo admite dígitos"_s;
    if (body.size() != digits)
        return u"debe tener %1 dígitos"_s.arg(digits);
    return {};
}

} // namespace codec

namespace {

using namespace codec;

constexpr int BlockSize = 64;
constexpr int UserSlots = 64;
constexpr int NameWidth = 16;
constexpr int NamesPerPart = 4;
constexpr int CodeBlockSize = 36;
constexpr int CodeWidth = 6;
constexpr int CodesPerPart = 6;
constexpr int PanelCodesAt = 24;                // of a part of command 28
constexpr int InstallerAt = 384;                // of the gathered 396 bytes
constexpr int ResetAt = InstallerAt + 6;        // 390
constexpr int SixDigitMarkAt = InstallerAt + 4; // 388 and 389: zero for four-digit codes
constexpr int FourDigitCodes = 1;               // _Lunghezza_codici

// User-type letters in the order of UserTypeNames.
constexpr char TypeLetters[] = {' ', 'I', 'R', 'M', 'U', 'P', 'C', 'H'};

ClientDataSet& usersOf(CommandContext& context)
{
    return context.dataSet(u"CDSet_Utenti"_s);
}

// The user of the current record, for a refused value.
QString userRecord(ClientDataSet& users)
{
    return u"Usuario %1 (%2)"_s.arg(users.FieldByName(u"_ID"_s).AsInteger())
        .arg(users.FieldByName(u"_Nome"_s).AsString());
}

// 32 users on models 1, 2, 4 and 5, 64 on 3, 6 and 7, none on any other.
int userCount(CommandContext& context)
{
    if (!context.data)
        return 0;
    switch (context.data->modelIndex()) {
    case 1:
    case 2:
    case 4:
    case 5: return 32;
    case 3:
    case 6:
    case 7: return 64;
    default: return 0;
    }
}

bool fourDigitCodes(CommandContext& context)
{
    return context.dataSet(u"CDSet_ParVari"_s).FieldByName(u"_Lunghezza_codici"_s).AsInteger() ==
           FourDigitCodes;
}

// Stores a text in the row at `position`, posting it only while it is still being edited.
void storeAt(ClientDataSet& users, int position, const QString& field, const QString& text)
{
    users.SetRecNo(position);
    users.Edit();
    users.FieldByName(field).SetAsString(text);
    if (users.state() == ClientDataSet::State::Edit ||
        users.state() == ClientDataSet::State::Insert)
        users.Post();
}

// A code as the panel gets it: its digits, or "-" for every digit of "no code"; with four-digit
// codes the fifth and sixth bytes are zero. A code that cannot be sent is refused, naming
// `record`, before anything goes out.
void putCode(QByteArray& block, int offset, const QString& code, bool fourDigits,
             const QString& record)
{
    const QString problem = codeProblem(code, fourDigits);
    if (!problem.isEmpty())
        throw RefusedValue(refusalText({record, u"el código"_s}, problem));
    const int digits = fourDigits ? 4 : 6;
    for (int i = 0; i < CodeWidth; ++i)
        putByte(block, offset + i,
                i >= digits      ? 0x00
                : isNoCode(code) ? '-'
                                 : code.at(i).unicode());
}

// ---- 24 CMD_USER_NAMES: 16 parts of four names of 16 bytes ----

QByteArray encodeNames(CommandContext& context)
{
    ClientDataSet& users = usersOf(context);
    QByteArray block = filledBlock(BlockSize, 0x00);
    const int first = context.part * NamesPerPart + 1;
    const int last = std::min({first + NamesPerPart - 1, userCount(context), users.RecordCount()});
    for (int position = first; position <= last; ++position) {
        users.SetRecNo(position);
        putText(block, NameWidth * ((position - 1) % NamesPerPart),
                users.FieldByName(u"_Nome"_s).AsString(), NameWidth);
    }
    return block;
}

void decodeNames(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& users = usersOf(context);
    const int rows = std::min(users.RecordCount(), UserSlots);
    for (int position = 1; position <= rows; ++position) {
        storeAt(users, position, u"_Nome"_s,
                textUpToZero(block, NameWidth * (position - 1), NameWidth));
    }
}

// ---- 25 CMD_USER_PARTITIONS: byte n-1 = partition bits of user n ----

QByteArray encodePartitions(CommandContext& context)
{
    ClientDataSet& users = usersOf(context);
    QByteArray block = filledBlock(BlockSize, 0x00);
    visitSlotsForWrite(users, 0, UserSlots, [&](int slot) {
        for (int k = 1; k <= 8; ++k)
            putItemFlag(block, slot, k, users.FieldByName(numbered(u"_Pz"_s, k)).AsBoolean());
    });
    return block;
}

void decodePartitions(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& users = usersOf(context);
    visitSlotsForRead(users, 0, UserSlots, [&](int slot) {
        for (int k = 1; k <= 8; ++k)
            users.FieldByName(numbered(u"_Pz"_s, k)).SetAsBoolean(itemFlag(block, slot, k));
    });
}

// ---- 26 CMD_USER_GROUPS: bits 0..3 of byte n-1 = groups 1..4 of user n ----

QByteArray encodeGroups(CommandContext& context)
{
    ClientDataSet& users = usersOf(context);
    QByteArray block = filledBlock(BlockSize, 0x00);
    visitSlotsForWrite(users, 0, UserSlots, [&](int slot) {
        for (int k = 1; k <= 4; ++k)
            putItemFlag(block, slot, k, users.FieldByName(numbered(u"_Grp"_s, k)).AsBoolean());
    });
    return block;
}

void decodeGroups(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& users = usersOf(context);
    visitSlotsForRead(users, 0, UserSlots, [&](int slot) {
        for (int k = 1; k <= 4; ++k)
            users.FieldByName(numbered(u"_Grp"_s, k)).SetAsBoolean(itemFlag(block, slot, k));
    });
}

// ---- 27 CMD_USER_PRIVILEGES: byte n-1 = user-type letter of user n ----

QByteArray encodePrivileges(CommandContext& context)
{
    ClientDataSet& users = usersOf(context);
    QByteArray block = filledBlock(BlockSize, ' ');
    visitSlotsForWrite(users, 0, UserSlots, [&](int slot) {
        const QString type = users.FieldByName(u"_TipolUtenti"_s).AsString();
        const std::optional<int> position =
            positionOf(UserTypeNames(), type, users.FieldByName(u"_TipolUtenti"_s).Size());
        // A type outside the list is refused: " " would silently make the user unconfigured.
        if (!position || *position >= int(std::size(TypeLetters)))
            throw RefusedValue(
                refusalText({userRecord(users), fieldCaption(u"CDSet_Utenti", u"_TipolUtenti")},
                            u"\"%1\" no está en la lista"_s.arg(type)));
        putByte(block, slot, TypeLetters[*position]);
    });
    return block;
}

void decodePrivileges(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& users = usersOf(context);
    visitSlotsForRead(users, 0, UserSlots, [&](int slot) {
        const char letter = char(byteAt(block, slot));
        const auto* found = std::find(std::cbegin(TypeLetters), std::cend(TypeLetters), letter);
        const int position =
            found == std::cend(TypeLetters) ? 0 : int(found - std::cbegin(TypeLetters));
        users.FieldByName(u"_TipolUtenti"_s).SetAsString(UserTypeNames().at(position));
    });
}

// ---- 28 CMD_USER_CODES: 11 parts of six code slots; the panel's codes in bytes 24..35 ----

// Every code goes out as it is stored: one of the wrong length stops the write (the check
// before the list starts finds it) and is never replaced by a default.
QByteArray encodeCodes(CommandContext& context)
{
    ClientDataSet& users = usersOf(context);
    const bool fourDigits = fourDigitCodes(context);
    const int count = userCount(context);
    QByteArray block = filledBlock(CodeBlockSize, '-');
    const int first = context.part * CodesPerPart + 1;
    for (int position = first; position < first + CodesPerPart; ++position) {
        if (position > count) {
            LinkData& data = *context.data;
            putCode(block, PanelCodesAt, data.installationText(u"_PswInstallatore"_s), fourDigits,
                    u"Código de instalador"_s);
            putCode(block, PanelCodesAt + CodeWidth, data.installationText(u"_PswReset"_s),
                    fourDigits, u"Código de reset"_s);
            continue;
        }
        if (position > users.RecordCount())
            continue;
        users.SetRecNo(position);
        putCode(block, CodeWidth * ((position - 1) % CodesPerPart),
                users.FieldByName(u"_Codice"_s).AsString(), fourDigits, userRecord(users));
    }
    return block;
}

// Six digits as text, or nothing when one of the bytes is no digit.
std::optional<QString> digitsAt(const QByteArray& block, int offset)
{
    QString text;
    for (int i = 0; i < CodeWidth; ++i) {
        const quint8 byte = byteAt(block, offset + i);
        if (byte < '0' || byte > '9')
            return std::nullopt;
        text.append(QChar(char16_t(byte)));
    }
    return text;
}

void decodeCodes(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& users = usersOf(context);
    ClientDataSet& parameters = context.dataSet(u"CDSet_ParVari"_s);
    const int rows = std::min(users.RecordCount(), UserSlots);
    if (rows > 0) {
        // The panel's own codes tell the length: bytes 388 and 389 are zero for four digits.
        const bool sixDigits =
            byteAt(block, SixDigitMarkAt) != 0 || byteAt(block, SixDigitMarkAt + 1) != 0;
        parameters.Edit();
        parameters.FieldByName(u"_Lunghezza_codici"_s).SetAsInteger(sixDigits ? 0 : FourDigitCodes);
        parameters.Post();
    }
    for (int position = 1; position <= rows; ++position) {
        QString code;
        for (int i = 0; i < CodeWidth; ++i) {
            const quint8 byte = byteAt(block, CodeWidth * (position - 1) + i);
            if (byte >= '0' && byte <= '9') {
                code.append(QChar(char16_t(byte)));
            } else if (byte == 0) {
                code.append(u'-');
            } else {
                code = u"------"_s;
                break;
            }
        }
        storeAt(users, position, u"_Codice"_s, code);
    }
    // Codes that are not six digits (a four-digit installer code) leave the stored ones.
    if (const std::optional<QString> installer = digitsAt(block, InstallerAt))
        context.data->setInstallationText(u"_PswInstallatore"_s, *installer);
    if (const std::optional<QString> reset = digitsAt(block, ResetAt))
        context.data->setInstallationText(u"_PswReset"_s, *reset);
}

} // namespace

void registerUserCommands(CommandTable& table)
{
    const QStringList users{u"CDSet_Utenti"_s};
    table.add(CMD_USER_NAMES,
              {.dataSets = users, .encode = encodeNames, .decode = decodeNames, .gather = true});
    table.add(CMD_USER_PARTITIONS,
              {.dataSets = users, .encode = encodePartitions, .decode = decodePartitions});
    table.add(CMD_USER_GROUPS, {.dataSets = users, .encode = encodeGroups, .decode = decodeGroups});
    table.add(CMD_USER_PRIVILEGES,
              {.dataSets = users, .encode = encodePrivileges, .decode = decodePrivileges});
    table.add(CMD_USER_CODES, {.dataSets = {u"CDSet_Utenti"_s, u"CDSet_ParVari"_s},
                               .encode = encodeCodes,
                               .decode = decodeCodes,
                               .gather = true,
                               .gatherBlockSize = CodeBlockSize});
}

} // namespace kestrova
