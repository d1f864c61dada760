// The commands both wireless families share in shape: names, types, levels and zone links.

#include "codec/cmd_radio.h"

#include "data/clientdataset.h"
#include "lang/captions.h"

#include <array>

namespace kestrova::codec {

namespace {

using namespace Qt::StringLiterals;

// Both layouts here fill a block exactly: four names of 16 bytes or eight link slots of 8 bytes
// make 64. A change to one width has to change its per-part count as well.
constexpr int BlockSize = 64;
constexpr int ZoneRows = 64; // the highest zone an input may name
constexpr int NameWidth = 16;
constexpr int NamesPerPart = 4;
constexpr int LinkWidth = 8; // five zone numbers and three zero bytes
constexpr int LinksPerPart = 8;
constexpr int Inputs = 5;

} // namespace

// The slot handed to the callback counts from the start of the part, so it stays within 0..3 and
// the offset within the block. Part 2 starts at position 8 and carries devices 9 to 12.
QByteArray encodeRadioNames(ClientDataSet& devices, int part)
{
    QByteArray block = filledBlock(BlockSize, 0);
    visitSlotsForWrite(devices, part * NamesPerPart, NamesPerPart, [&](int slot) {
        putText(block, NameWidth * slot, devices.FieldByName(u"_Nome"_s).AsString(), NameWidth);
    });
    return block;
}

void decodeRadioNames(ClientDataSet& devices, const QByteArray& block, const RadioFamily& family)
{
    visitSlotsForRead(devices, 0, family.devices, [&](int slot) {
        devices.FieldByName(u"_Nome"_s)
            .SetAsString(textUpToZero(block, NameWidth * slot, NameWidth));
    });
}

void decodeRadioTypes(ClientDataSet& devices, const QByteArray& block, const RadioFamily& family)
{
    visitSlotsForRead(devices, 0, family.devices, [&](int slot) {
        const int b = byteAt(block, slot);
        // The result indexes the type names, so the family's list needs entries 0 to 9. A byte of
        // 12 is stored as type 0, yet the link texts stay, because the test below looks at the raw
        // byte.
        const int type = b >= 1 && b <= 9 ? b : 0;
        devices.FieldByName(u"_Tipo"_s).SetAsInteger(type);
        devices.FieldByName(u"_NomeDevice"_s).SetAsString(family.typeNames().at(type));
        // Only a device the panel reports as absent loses its link texts.
        if (b == 0) {
            for (int k = 1; k <= family.inputsClearedWhenAbsent; ++k)
                devices.FieldByName(numbered(u"_Input"_s, k)).Clear();
        }
    });
}

void decodeRadioLevels(ClientDataSet& devices, const QByteArray& block, int count)
{
    visitSlotsForRead(devices, 0, count, [&](int slot) {
        const int b = byteAt(block, slot);
        // A byte of 0xA7 gives signal 10 and battery 7.
        devices.FieldByName(u"_Segnale"_s).SetAsInteger(b >> 4);
        devices.FieldByName(u"_Batt"_s).SetAsInteger(b & 0x0F);
    });
}

ValuePlace radioDevicePlace(ClientDataSet& devices, const RadioFamily& family, const QString& field,
                            const QString& shownAs)
{
    // Reads the number and name from the current record, so call it while the dataset stands on
    // the device in question.
    const QString title = fieldCaption(family.dataSet, shownAs);
    return {u"Dispositivo %1 (%2)"_s.arg(devices.FieldByName(u"_ID"_s).AsInteger())
                .arg(devices.FieldByName(u"_Nome"_s).AsString()),
            title.isNull() ? field : title};
}

QByteArray encodeRadioZones(ClientDataSet& devices, int part, const RadioFamily& family)
{
    QByteArray block = filledBlock(BlockSize, 0);
    visitSlotsForWrite(devices, part * LinksPerPart, LinksPerPart, [&](int slot) {
        for (int k = 1; k <= Inputs; ++k) {
            // The limit is that of a byte, not ZoneRows: decodeRadioZones keeps a number such as
            // 200 in `_In`, and a write can send it back.
            const int zone = devices.FieldByName(numbered(u"_In"_s, k)).AsInteger();
            const ValuePlace place =
                radioDevicePlace(devices, family, numbered(u"_In"_s, k), numbered(u"_Input"_s, k));
            // Input 3 of slot 2 lands in byte 8 * 2 + 3 - 1 = 18. Bytes 5 to 7 of each slot keep
            // the zero fill.
            putByte(block, LinkWidth * slot + k - 1, numberInRange(zone, 0, 255, place));
        }
    });
    return block;
}

void decodeRadioZones(ClientDataSet& devices, ClientDataSet& radioZones, const QByteArray& block,
                      const RadioFamily& family)
{
    visitSlotsForRead(devices, 0, family.devices, [&](int slot) {
        // The labels follow the type stored in the record at this moment, so decodeRadioTypes has
        // to run first for the texts to match the panel's types.
        const int type = devices.FieldByName(u"_Tipo"_s).AsInteger();
        // Every value first: the device's fields change together.
        std::array<int, Inputs> zones{};
        // An engaged but empty text clears the field, while nullopt leaves it alone. For a type 1
        // device, bytes 7, 0, 70 give "ZONA 7 (Reed)" if zone 7 has a row, then two emptied texts.
        std::array<std::optional<QString>, Inputs> texts{};
        for (int k = 0; k < Inputs; ++k) {
            const int zone = byteAt(block, LinkWidth * slot + k);
            zones.at(size_t(k)) = zone;
            if (zone == 0 || zone > ZoneRows)
                texts.at(size_t(k)) = QString();
            else if (recordOfId(radioZones, zone))
                texts.at(size_t(k)) = panelLinkText(zone, family.inputLabel(type, k));
        }
        for (int k = 0; k < Inputs; ++k) {
            // The zone number is stored in each case, even where the text is kept or emptied.
            devices.FieldByName(numbered(u"_In"_s, k + 1)).SetAsInteger(zones.at(size_t(k)));
            if (const std::optional<QString>& text = texts.at(size_t(k)))
                devices.FieldByName(numbered(u"_Input"_s, k + 1)).SetAsString(*text);
        }
    });
}

} // namespace kestrova::codec
