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
#include "lang/vocabulary.h"

#include <array>

namespace kestrova {

namespace codec {

namespace {

using namespace Qt::StringLiterals;

// Input labels by type 1..8; types 0 and 9 have none.
const std::array<QStringList, 9>& labels433()
{
    // Indexed directly by type, so the empty entry for type 0 must stay in front. Within a list
    // the order is that of the inputs: for type 4, input 0 is "Tecla 2" and "Tecla 1" is input 3.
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
    // Tested before the cast to size_t, which would turn a negative type into a huge index. Type 9
    // leaves here with an empty text, not with nullopt.
    if (type < 1 || type > 8)
        return QString();
    const QStringList& labels = labels433().at(size_t(type));
    // A type that has labels answers nullopt past their end: type 3 has one label, so input 1
    // gives nullopt.
    if (input < 0 || input >= labels.size())
        return std::nullopt;
    return labels.at(input);
}

QString GetNameAssociateInput(int DeviceType, int InAssociate)
{
    // Only nullopt becomes an exception: type 2 with input 2 throws, type 0 with the same input
    // returns an empty text.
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
// One byte per device fills exactly one block, so types, levels and supervision need no gathering.
// Names spread over 16 parts and zone links over 8.
constexpr int Devices = 64;

ClientDataSet& devicesOf(CommandContext& context)
{
    return context.dataSet(u"CDSet_DeviceRadio"_s);
}

const RadioFamily& family433()
{
    // Built on the first call and shared by the decoders and the zone encoder. The 5 makes an
    // absent device lose the texts of all its inputs.
    static const RadioFamily family{u"CDSet_DeviceRadio"_s, Devices, RadioDeviceNames, 5,
                                    inputLabel433};
    return family;
}

// ---- 37 names, 38 types (reading only), 39 levels, 40 zone links: the shape of both families ----

QByteArray encodeNames(CommandContext& context)
{
    return encodeRadioNames(devicesOf(context), context.part);
}

void decodeNames(CommandContext& context, const QByteArray& block)
{
    decodeRadioNames(devicesOf(context), block, family433());
}

void decodeTypes(CommandContext& context, const QByteArray& block)
{
    decodeRadioTypes(devicesOf(context), block, family433());
}

QByteArray zeroBlock(CommandContext&)
{
    // Stands in as the encoder of levels and supervision: a write sends 64 zero bytes and takes
    // nothing from the dataset.
    return filledBlock(BlockSize, 0);
}

void decodeLevels(CommandContext& context, const QByteArray& block)
{
    decodeRadioLevels(devicesOf(context), block, Devices);
}

QByteArray encodeZones(CommandContext& context)
{
    return encodeRadioZones(devicesOf(context), context.part, family433());
}

void decodeZones(CommandContext& context, const QByteArray& block)
{
    // The second dataset serves to look up whether a linked zone has a wireless row, which decides
    // if the link text is rewritten.
    decodeRadioZones(devicesOf(context), context.dataSet(u"CDSet_ZoneRadio"_s), block, family433());
}

// ---- 41 CMD_RADIO_SUPERVISION: byte d-1 is device d's supervision value ----

void decodeSupervision(CommandContext& context, const QByteArray& block)
{
    ClientDataSet& devices = devicesOf(context);
    visitSlotsForRead(devices, 0, Devices, [&](int slot) {
        // The byte is stored whole, 0 to 255, with no range check. Since the encoder is zeroBlock,
        // this value is not sent back on a write.
        devices.FieldByName(u"_Supervisione"_s).SetAsInteger(byteAt(block, slot));
    });
}

} // namespace

void registerRadio433Commands(CommandTable& table)
{
    const QStringList devices{u"CDSet_DeviceRadio"_s};
    // Gathered because decodeRadioNames walks all 64 devices in one pass and expects the 16 parts
    // joined.
    table.add(CMD_RADIO_NAMES,
              {.dataSets = devices, .encode = encodeNames, .decode = decodeNames, .gather = true});
    // Has no encoder, in keeping with `readOnly`.
    table.add(CMD_RADIO_TYPES, {.dataSets = devices, .decode = decodeTypes, .readOnly = true});
    table.add(CMD_RADIO_LEVELS, {.dataSets = devices, .encode = zeroBlock, .decode = decodeLevels});
    // Names both datasets, since the decoder reads CDSet_ZoneRadio besides changing the devices.
    table.add(CMD_RADIO_ZONES, {.dataSets = {u"CDSet_DeviceRadio"_s, u"CDSet_ZoneRadio"_s},
                                .encode = encodeZones,
                                .decode = decodeZones,
                                .gather = true});
    table.add(CMD_RADIO_SUPERVISION,
              {.dataSets = devices, .encode = zeroBlock, .decode = decodeSupervision});
}

} // namespace kestrova
