// Commands 51 to 56: the network, cloud, GPRS, monitoring-station and receiver parameters and
// the order of the communication paths (fields of the installation record), and command 52, the
// panel's word dictionary (CDSet_Messaggi).
//
// Every written block is 64 bytes, pre-filled with 0. The fields of one part are stored in one
// edit of the installation record: a failed part leaves the parts before it as they were read.

#include "codec/cmd_network.h"

#include "codec/codecframe.h"
#include "codec/commandcodec.h"
#include "codec/commands.h"
#include "data/clientdataset.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace kestrova {

namespace codec {

namespace {

bool isDecimal(const QString& part)
{
    return std::all_of(part.cbegin(), part.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

std::optional<quint32> StringToIP4Addr(const QString& text)
{
    QStringList parts;
    for (const QString& piece : text.split(u'.')) {
        const QStringList words = piece.split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty())
            parts.append(QString());
        else
            parts.append(words);
    }
    if (parts.size() < 4)
        return std::nullopt;
    quint32 address = 0;
    for (int i = 0; i < 4; ++i) {
        QString part = parts.at(i);
        // A sign or a letter is no decimal number; a negative part fails with them.
        if (!isDecimal(part))
            return std::nullopt;
        while (part.size() > 1 && part.startsWith(u'0'))
            part.remove(0, 1);
        const int value = part.isEmpty() || part.size() > 3 ? 0 : part.toInt();
        address = (address << 8) | quint32(value > 255 ? 0 : value);
    }
    return address;
}

QString ip4Text(const QByteArray& block, int offset)
{
    QStringList bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(QString::number(byteAt(block, offset + i)));
    return bytes.join(u'.');
}

} // namespace codec

namespace {

using namespace codec;
using namespace Qt::StringLiterals;

constexpr int BlockSize = 64;
constexpr int WordSize = 16;
constexpr int WordsPerPart = 4;
constexpr int MessageRows = 187;

enum class Shape {
    Text,    // one text from byte 0, no terminator
    Numbers, // one byte per integer field from byte 0, the low 8 bits
    Flag,    // one byte, 1 or 0
    Addresses,
};

// How a written text becomes bytes: the low 8 bits of every character, or only characters the
// panel has (a character above 255 is refused).
enum class Chars { LowByte, Latin1 };

struct PartLayout {
    int part;
    Shape shape;
    QStringList fields;
    QString label; // the control's label, for a refused text
};

struct CommandLayout {
    int command;
    QString group; // where the fields are edited, for a refused value
    Chars chars;
    QList<PartLayout> parts;
};

const QList<CommandLayout>& layouts()
{
    static const QList<CommandLayout> table{
        {CMD_NETWORK,
         u"CONFIGURACION DE RED"_s,
         Chars::LowByte,
         {
             {0, Shape::Text, {u"_Net_PSW"_s}, u"CONTRASEÑA"_s},
             {1, Shape::Text, {u"_Net_UserName"_s}, u"ID USUARIO"_s},
             {2, Shape::Text, {u"_Net_CloudName"_s}, u"DOMINIO"_s},
             {3, Shape::Text, {u"_Net_URL1"_s}, u"URL1"_s},
             {4, Shape::Addresses, {}, {}},
             {5, Shape::Text, {u"_NomeSistema"_s}, u"NOMBRE DEL SISTEMA"_s},
         }},
        {CMD_GPRS,
         u"CONFIGURACION GPRS"_s,
         Chars::Latin1,
         {
             {0, Shape::Flag, {u"_Net_GPRS_Enable"_s}, {}},
             {1, Shape::Text, {u"_Net_GPRS_UserName"_s}, u"Nombre Usuario"_s},
             {2, Shape::Text, {u"_Net_GPRS_PSW"_s}, u"Contraseña"_s},
             {3, Shape::Text, {u"_Net_GPRS_APN"_s}, u"APN"_s},
         }},
        {CMD_CMS,
         u"CMS PARAMETERS"_s,
         Chars::Latin1,
         {
             {0, Shape::Numbers, {u"_Net_GPRS_Monitor_Timeout"_s}, {}},
             {1, Shape::Text, {u"_Net_GPRS_MonitorAddress"_s}, u"IP:"_s},
             {2, Shape::Text, {u"_Net_GPRS_MonitorPort"_s}, u"PUERTO:"_s},
             {3, Shape::Text, {u"_Net_GPRS_Monitor_ID"_s}, u"ID:"_s},
         }},
        {CMD_CMS_NET,
         u"IP-DOMINIO/PUERTO"_s,
         Chars::Latin1,
         {
             {0,
              Shape::Numbers,
              {u"_Net_GPRS_Session_Timeout"_s, u"_Net_ADEMCO_Codifica"_s, u"_Net_GPRS_IP1Proto"_s,
               u"_Net_GPRS_IP2Proto"_s},
              {}},
             {1, Shape::Text, {u"_Net_GPRS_RemoteAddress1"_s}, u"IP:"_s},
             {2, Shape::Text, {u"_Net_GPRS_RemoteAddress2"_s}, u"IP:(Backup)"_s},
             {3, Shape::Text, {u"_Net_GPRS_RemotePort1"_s}, u"PUERTO:"_s},
             {4, Shape::Text, {u"_Net_GPRS_RemotePort2"_s}, u"PUERTO:(Backup)"_s},
             {5, Shape::Text, {u"_Net_GPRS_SMS"_s}, u"PHONE NUM. (SMS BACKUP) N°:"_s},
         }},
        {CMD_COMM_PRIORITY,
         u"PRIORIDAD"_s,
         Chars::Latin1,
         {
             {0,
              Shape::Numbers,
              {u"_Net_Priority1"_s, u"_Net_Priority2"_s, u"_Net_Priority3"_s, u"_Net_Priority4"_s},
              {}},
         }},
    };
    return table;
}

// The address block of command 51 part 4: five addresses of four bytes, then five flags.
struct Address {
    QString field;
    QString label;
};

const Address Addresses[] = {
    {u"_Net_LocalIPAddress"_s, u"Direccion IP"_s},
    {u"_Net_LocalSubAddress"_s, u"Mascara de Red"_s},
    {u"_Net_LocalGwAddress"_s, u"Gateway"_s},
    {u"_Net_DNS1"_s, u"DNS1"_s},
    {u"_Net_DNS2"_s, u"DNS2"_s},
};
const QString AddressGroup = u"CONFIGURACION LAN"_s;
constexpr int AddressFlagsAt = 20;
const QString AddressFlags[] = {u"_Net_DHCP"_s, u"_Net_Notify_Utenti"_s, u"_NET_Notify_Ins"_s,
                                u"_Net_Notify_Allarmi"_s, u"_Net_Cloud_Enable"_s};

const CommandLayout& layoutOf(int command)
{
    for (const CommandLayout& layout : layouts()) {
        if (layout.command == command)
            return layout;
    }
    throw std::out_of_range("no layout for the command");
}

const PartLayout& partOf(const CommandLayout& layout, int part)
{
    for (const PartLayout& entry : layout.parts) {
        if (entry.part == part)
            return entry;
    }
    throw std::out_of_range("part outside the command");
}

ClientDataSet& installationOf(CommandContext& context)
{
    return context.dataSet(u"CDSet_Kestrova"_s);
}

// One edit of the installation record per part; a failure leaves the record as it was.
template <class Assign> void editInstallation(ClientDataSet& ds, Assign assign)
{
    ds.Edit();
    try {
        assign();
        ds.Post();
    } catch (...) {
        if (ds.state() != ClientDataSet::State::Browse)
            ds.Cancel();
        throw;
    }
}

// ---- texts, numbers, flags and addresses of the installation record ----

void encodeText(ClientDataSet& ds, QByteArray& block, const CommandLayout& layout,
                const PartLayout& part)
{
    const QString text = ds.FieldByName(part.fields.first()).AsString();
    const ValuePlace place{layout.group, part.label};
    // Cut, a relay name or a path would lead the panel somewhere else.
    if (text.size() > BlockSize)
        refuse(place, u"tiene %1 caracteres; el panel admite %2"_s.arg(text.size()).arg(BlockSize));
    if (layout.chars == Chars::Latin1) {
        for (const QChar c : text) {
            if (c.unicode() > 0xFF)
                refuse(place, u"contiene el carácter \"%1\", que el panel no admite"_s.arg(c));
        }
    }
    putText(block, 0, text, int(text.size()));
}

void encodeAddresses(ClientDataSet& ds, QByteArray& block)
{
    int offset = 0;
    for (const Address& address : Addresses) {
        const QString text = ds.FieldByName(address.field).AsString();
        const std::optional<quint32> value = StringToIP4Addr(text);
        if (!value)
            refuse({AddressGroup, address.label},
                   u"\"%1\" no es una dirección IPv4 (cuatro números de 0 a 255)"_s.arg(text));
        for (int i = 0; i < 4; ++i)
            putByte(block, offset + i, int(*value >> (8 * (3 - i))));
        offset += 4;
    }
    for (int i = 0; i < int(std::size(AddressFlags)); ++i)
        putFlag(block, AddressFlagsAt + i, ds.FieldByName(AddressFlags[i]).AsBoolean());
}

QByteArray encodeRecordPart(CommandContext& context)
{
    const CommandLayout& layout = layoutOf(context.command);
    const PartLayout& part = partOf(layout, context.part);
    ClientDataSet& ds = installationOf(context);
    QByteArray block = filledBlock(BlockSize, 0);
    switch (part.shape) {
    case Shape::Text: encodeText(ds, block, layout, part); break;
    case Shape::Numbers:
        for (int i = 0; i < part.fields.size(); ++i)
            putByte(block, i, ds.FieldByName(part.fields.at(i)).AsInteger());
        break;
    case Shape::Flag: putFlag(block, 0, ds.FieldByName(part.fields.first()).AsBoolean()); break;
    case Shape::Addresses: encodeAddresses(ds, block); break;
    }
    return block;
}

void decodeRecordPart(CommandContext& context, const QByteArray& block)
{
    const PartLayout& part = partOf(layoutOf(context.command), context.part);
    ClientDataSet& ds = installationOf(context);
    editInstallation(ds, [&] {
        switch (part.shape) {
        case Shape::Text: {
            Field field = ds.FieldByName(part.fields.first());
            // Only the block's own bytes: a longer field never takes what follows the reply.
            field.SetAsString(textUpToZero(block, 0, std::min(field.Size(), BlockSize)));
            break;
        }
        case Shape::Numbers:
            for (int i = 0; i < part.fields.size(); ++i)
                ds.FieldByName(part.fields.at(i)).SetAsInteger(byteAt(block, i));
            break;
        case Shape::Flag: ds.FieldByName(part.fields.first()).SetAsBoolean(flagAt(block, 0)); break;
        case Shape::Addresses:
            for (int i = 0; i < int(std::size(Addresses)); ++i)
                ds.FieldByName(Addresses[i].field).SetAsString(ip4Text(block, 4 * i));
            for (int i = 0; i < int(std::size(AddressFlags)); ++i)
                ds.FieldByName(AddressFlags[i]).SetAsBoolean(flagAt(block, AddressFlagsAt + i));
            break;
        }
    });
}

// ---- 52 CMD_MESSAGE_LIST: four words of 16 bytes per part, rows in _ID order ----

ClientDataSet& dictionaryOf(CommandContext& context)
{
    return context.dataSet(u"CDSet_Messaggi"_s);
}

QByteArray encodeWords(CommandContext& context)
{
    ClientDataSet& words = dictionaryOf(context);
    const int rows = words.RecordCount();
    // Word numbers are row positions: with rows missing every later word would shift.
    if (rows < MessageRows)
        refuse({u"Lista de mensajes"_s, u"el diccionario"_s},
               u"tiene %1 palabras de %2"_s.arg(rows).arg(MessageRows));
    const int textIndex = words.def().fieldIndex(u"_Messaggio"_s);
    QByteArray block = filledBlock(BlockSize, 0);
    for (int k = 0; k < WordsPerPart; ++k) {
        const int row = WordsPerPart * context.part + 1 + k;
        if (row > MessageRows)
            break;
        putText(block, WordSize * k, words.valueAt(row - 1, textIndex).toString(), WordSize);
    }
    return block;
}

// Gathered: 47 blocks, word i at 16(i-1). Rows beyond those the installation has are left out.
void decodeWords(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& words = dictionaryOf(context);
    const int textIndex = words.def().fieldIndex(u"_Messaggio"_s);
    const int rows = std::min(words.RecordCount(), MessageRows);
    for (int row = 1; row <= rows; ++row) {
        const QString text = textUpToZero(block, WordSize * (row - 1), WordSize);
        // Only a changed word runs the dictionary rule over every label.
        if (words.valueAt(row - 1, textIndex).toString() == text)
            continue;
        words.SetRecNo(row);
        words.Edit();
        words.FieldByName(u"_Messaggio"_s).SetAsString(text);
        words.Post();
    }
}

} // namespace

void registerNetworkCommands(CommandTable& table)
{
    const QStringList installation{u"CDSet_Kestrova"_s};
    for (const CommandLayout& layout : layouts())
        table.add(
            layout.command,
            {.dataSets = installation, .encode = encodeRecordPart, .decode = decodeRecordPart});
    // The word rule rewrites the labels: their datasets are posted and kept at their rows.
    table.add(CMD_MESSAGE_LIST,
              {.dataSets = {u"CDSet_Ingressi"_s, u"CDSet_Uscite"_s, u"CDSet_Parziali"_s,
                            u"CDSet_Group"_s, u"CDSet_Messaggi"_s},
               .encode = encodeWords,
               .decode = decodeWords,
               .gather = true,
               .syncsMessages = true});
}

} // namespace kestrova
