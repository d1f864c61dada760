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
#include "data/settings.h"
#include "lang/vocabulary.h"

#include <algorithm>
#include <memory>

namespace kestrova {

using namespace Qt::StringLiterals;

namespace {

bool allDigits(const QString& text, qsizetype length)
{
    return text.size() == length &&
           std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

UserCodeDefaults UserCodeDefaults::shipped()
{
    return {u"273914"_s, u"548126"_s, u"2739"_s};
}

UserCodeDefaults UserCodeDefaults::fromSettings()
{
    UserCodeDefaults d = shipped();
    const auto settings = programSettings();
    settings->beginGroup(u"UserCodes"_s);
    const auto read = [&](const QString& key, QString& value, qsizetype length) {
        const QString stored = settings->value(key, value).toString();
        if (allDigits(stored, length))
            value = stored;
    };
    read(u"DefaultInstallerCode"_s, d.installer6, 6);
    read(u"DefaultResetCode"_s, d.reset6, 6);
    read(u"DefaultInstallerCode4"_s, d.installer4, 4);
    settings->endGroup();
    return d;
}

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

QString numbered(const QString& stem, int n)
{
    return stem + QString::number(n);
}

ClientDataSet& usersOf(CommandContext& context)
{
    return context.dataSet(u"CDSet_Utenti"_s);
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

// Characters 1 .. count of a code as bytes; a shorter code cannot be sent.
void putCode(QByteArray& block, int offset, const QString& code, int count)
{
    if (code.size() < count)
        throw std::out_of_range("code shorter than the panel's codes");
    putText(block, offset, code, count);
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
        QString name;
        for (int i = 0; i < NameWidth; ++i) {
            // Zero bytes are padding wherever they stand.
            const quint8 byte = byteAt(block, NameWidth * (position - 1) + i);
            if (byte != 0)
                name.append(QChar(char16_t(byte)));
        }
        storeAt(users, position, u"_Nome"_s, name);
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
        // A type outside the list goes out as " ", the letter of "No Configurado".
        if (position && *position < int(std::size(TypeLetters)))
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

// The installer and reset codes as a write sends them. A code of the wrong length is first
// replaced by the default, in the installation record too (except in a dry run, which only
// checks what would be sent).
void putPanelCodes(CommandContext& context, QByteArray& block, bool fourDigits)
{
    LinkData& data = *context.data;
    QString installer = data.installationText(u"_PswInstallatore"_s);
    QString reset = data.installationText(u"_PswReset"_s);
    const int digits = fourDigits ? 4 : 6;
    if (installer.size() != digits) {
        const UserCodeDefaults defaults = UserCodeDefaults::fromSettings();
        installer = fourDigits ? defaults.installer4 : defaults.installer6;
        if (!fourDigits)
            reset = defaults.reset6;
        if (!context.dryRun) {
            data.setInstallationText(u"_PswInstallatore"_s, installer);
            if (!fourDigits)
                data.setInstallationText(u"_PswReset"_s, reset);
        }
    }
    putCode(block, PanelCodesAt, installer, digits);
    putCode(block, PanelCodesAt + CodeWidth, reset, digits);
    if (fourDigits) {
        for (const int at :
             {PanelCodesAt + 4, PanelCodesAt + 5, PanelCodesAt + 10, PanelCodesAt + 11})
            putByte(block, at, 0x00);
    }
}

QByteArray encodeCodes(CommandContext& context)
{
    ClientDataSet& users = usersOf(context);
    const bool fourDigits = fourDigitCodes(context);
    const int count = userCount(context);
    QByteArray block = filledBlock(CodeBlockSize, '-');
    const int first = context.part * CodesPerPart + 1;
    for (int position = first; position < first + CodesPerPart; ++position) {
        if (position > count) {
            putPanelCodes(context, block, fourDigits);
            continue;
        }
        if (position > users.RecordCount())
            continue;
        users.SetRecNo(position);
        const int at = CodeWidth * ((position - 1) % CodesPerPart);
        putText(block, at, users.FieldByName(u"_Codice"_s).AsString(), CodeWidth);
        if (fourDigits) {
            putByte(block, at + 4, 0x00);
            putByte(block, at + 5, 0x00);
        }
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
