// Commands 37 to 41: the 433 MHz wireless devices (CDSet_DeviceRadio): names, types, levels,
// zone links and supervision.
//
// Device d is the row whose _ID is d and owns slot d - 1 of every block. Every written block is
// 64 bytes.

#include "codec/cmd_radio.h"
#include "codec/codecframe.h"
#include "codec/commandcodec.h"
#include "codec/commands.h"
#include "data/clientdataset.h"
#include "lang/captions.h"
#include "lang/vocabulary.h"

#include <array>

namespace kestrova {

namespace codec {

namespace {

using namespace Qt::StringLiterals;

// Input labels by type 1..8; types 0 and 9 have none.
const std::array<QStringList, 9>& labels433()
{
    static const std::array<QStringList, 9> table{
        QStringList{},
        {u"Reed"_s, u"Contacto"_s, u"Switch Alarm"_s},
        {u"Reed"_s, u"Contacto"_s},
        {u"PIR"_s},
        {u"Tecla 2"_s, u"Tecla 3"_s, u"Desarmado"_s, u"Tecla 1"_s, u"Armado Total"_s},
        {u"Detector de Humo"_s},
        {u"Inertial/vibration"_s, u"Reed"_s},
        {u"Tecla 2"_s, u"Tecla 3"_s, u"Desarmado"_s, u"Tecla 1"_s, u"Armado Total"_s},
        {u"PIR"_s},
    };
    return table;
}

} // namespace

std::optional<QString> inputLabel433(int type, int input)
{
    if (type < 1 || type > 8)
        return QString();
    const QStringList& labels = labels433().at(size_t(type));
    if (input < 0 || input >= labels.size())
        return std::nullopt;
    return labels.at(input);
}

QString GetNameAssociateInput(int DeviceType, int InAssociate)
{
    const std::optional<QString> label = inputLabel433(DeviceType, InAssociate);
    if (!label)
        throw std::out_of_range("input beyond the labels of the 433 MHz device type");
    return *label;
}

} // namespace codec

namespace {

using namespace codec;
using namespace Qt::StringLiterals;

constexpr int BlockSize = 64;
constexpr int Devices = 64;
constexpr int ZoneRows = 64;
constexpr int NameWidth = 16;
constexpr int NamesPerPart = 4;
constexpr int LinkWidth = 8;
constexpr int LinksPerPart = 8;
constexpr int Inputs = 5;

ClientDataSet& devicesOf(CommandContext& context)
{
    return context.dataSet(u"CDSet_DeviceRadio"_s);
}

QString numbered(const QString& stem, int n)
{
    return stem + QString::number(n);
}

// ---- 37 CMD_RADIO_NAMES: 16 bytes per device, zero bytes skipped on read ----

QByteArray encodeNames(CommandContext& context)
{
    ClientDataSet& devices = devicesOf(context);
    QByteArray block = filledBlock(BlockSize, 0);
    visitSlotsForWrite(devices, context.part * NamesPerPart, NamesPerPart, [&](int slot) {
        putText(block, NameWidth * slot, devices.FieldByName(u"_Nome"_s).AsString(), NameWidth);
    });
    return block;
}

void decodeNames(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& devices = devicesOf(context);
    visitSlotsForRead(devices, 0, Devices, [&](int slot) {
        QString name;
        for (int i = 0; i < NameWidth; ++i) {
            if (const quint8 b = byteAt(block, NameWidth * slot + i))
                name.append(QChar(char16_t(b)));
        }
        devices.FieldByName(u"_Nome"_s).SetAsString(name);
    });
}

// ---- 38 CMD_RADIO_TYPES: byte d-1 is device d's type; reading only ----

void decodeTypes(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& devices = devicesOf(context);
    visitSlotsForRead(devices, 0, Devices, [&](int slot) {
        const int b = byteAt(block, slot);
        const int type = b >= 1 && b <= 9 ? b : 0;
        devices.FieldByName(u"_Tipo"_s).SetAsInteger(type);
        devices.FieldByName(u"_NomeDevice"_s).SetAsString(RadioDeviceNames().at(type));
        if (b == 0) {
            for (int k = 1; k <= Inputs; ++k)
                devices.FieldByName(numbered(u"_Input"_s, k)).Clear();
        }
    });
}

// ---- 39 CMD_RADIO_LEVELS: signal in the high nibble, battery in the low one ----

QByteArray zeroBlock(CommandContext&)
{
    return filledBlock(BlockSize, 0);
}

void decodeLevels(CommandContext& context, const QByteArray& block)
{
    decodeRadioLevels(devicesOf(context), block, Devices);
}

// ---- 40 CMD_RADIO_ZONES: 8 bytes per device, the zones of inputs 1..5 ----

QByteArray encodeZones(CommandContext& context)
{
    ClientDataSet& devices = devicesOf(context);
    QByteArray block = filledBlock(BlockSize, 0);
    visitSlotsForWrite(devices, context.part * LinksPerPart, LinksPerPart, [&](int slot) {
        for (int k = 1; k <= Inputs; ++k) {
            const int zone = devices.FieldByName(numbered(u"_In"_s, k)).AsInteger();
            const ValuePlace place{
                u"Dispositivo %1 (%2)"_s.arg(devices.FieldByName(u"_ID"_s).AsInteger())
                    .arg(devices.FieldByName(u"_Nome"_s).AsString()),
                fieldCaption(u"CDSet_DeviceRadio", numbered(u"_Input"_s, k))};
            putByte(block, LinkWidth * slot + k - 1, numberInRange(zone, 0, 255, place));
        }
    });
    return block;
}

// Zone 0 unlinks the input (empty text); a zone beyond the zones names nothing and empties the
// text too; a zone without a wireless row keeps the text it had.
void decodeZones(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& devices = devicesOf(context);
    ClientDataSet& radioZones = context.dataSet(u"CDSet_ZoneRadio"_s);
    visitSlotsForRead(devices, 0, Devices, [&](int slot) {
        const int type = devices.FieldByName(u"_Tipo"_s).AsInteger();
        std::array<int, Inputs> zones{};
        std::array<std::optional<QString>, Inputs> texts{};
        for (int k = 0; k < Inputs; ++k) {
            const int zone = byteAt(block, LinkWidth * slot + k);
            zones.at(size_t(k)) = zone;
            if (zone == 0 || zone > ZoneRows)
                texts.at(size_t(k)) = QString();
            else if (recordOfId(radioZones, zone))
                texts.at(size_t(k)) = panelLinkText(zone, inputLabel433(type, k));
        }
        for (int k = 0; k < Inputs; ++k) {
            devices.FieldByName(numbered(u"_In"_s, k + 1)).SetAsInteger(zones.at(size_t(k)));
            if (const std::optional<QString>& text = texts.at(size_t(k)))
                devices.FieldByName(numbered(u"_Input"_s, k + 1)).SetAsString(*text);
        }
    });
}

// ---- 41 CMD_RADIO_SUPERVISION: byte d-1 is device d's supervision value ----

void decodeSupervision(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& devices = devicesOf(context);
    visitSlotsForRead(devices, 0, Devices, [&](int slot) {
        devices.FieldByName(u"_Supervisione"_s).SetAsInteger(byteAt(block, slot));
    });
}

} // namespace

void registerRadio433Commands(CommandTable& table)
{
    const QStringList devices{u"CDSet_DeviceRadio"_s};
    table.add(CMD_RADIO_NAMES,
              {.dataSets = devices, .encode = encodeNames, .decode = decodeNames, .gather = true});
    table.add(CMD_RADIO_TYPES, {.dataSets = devices, .decode = decodeTypes, .readOnly = true});
    table.add(CMD_RADIO_LEVELS, {.dataSets = devices, .encode = zeroBlock, .decode = decodeLevels});
    table.add(CMD_RADIO_ZONES, {.dataSets = {u"CDSet_DeviceRadio"_s, u"CDSet_ZoneRadio"_s},
                                .encode = encodeZones,
                                .decode = decodeZones,
                                .gather = true});
    table.add(CMD_RADIO_SUPERVISION,
              {.dataSets = devices, .encode = zeroBlock, .decode = decodeSupervision});
}

} // namespace kestrova
