#pragma once

#include "codec/codecframe.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace kestrova {
class ClientDataSet;
}

namespace kestrova::codec {

// What tells the two wireless families apart in the commands both have (names, types, levels
// and zone links). Device d is the row whose _ID is d and owns slot d - 1 of every block.
struct RadioFamily {
    QString dataSet; // "CDSet_DeviceRadio", "CDSet_DeviceRadio800"
    int devices;     // slots of a whole read
    const QStringList& (*typeNames)();
    int inputsClearedWhenAbsent; // link texts a device reported absent loses
    std::optional<QString> (*inputLabel)(int type, int input);
};

// Names: 16 bytes per device, four devices per part; zero bytes are skipped on read.
QByteArray encodeRadioNames(ClientDataSet& devices, int part);
void decodeRadioNames(ClientDataSet& devices, const QByteArray& block, const RadioFamily& family);
// Types: byte d-1 is device d's type; 1..9, anything else is no device.
void decodeRadioTypes(ClientDataSet& devices, const QByteArray& block, const RadioFamily& family);
// Levels: device n's byte holds its signal in the high nibble and its battery in the low one;
// the devices of `count` slots placed by `_ID`.
void decodeRadioLevels(ClientDataSet& devices, const QByteArray& block, int count);
// Zone links: 8 bytes per device (the zones of inputs 1..5), eight devices per part.
QByteArray encodeRadioZones(ClientDataSet& devices, int part, const RadioFamily& family);
// Zone 0 unlinks the input (empty text); a zone beyond the zones names nothing and empties the
// text too; a zone without a wireless row keeps the text it had.
void decodeRadioZones(ClientDataSet& devices, ClientDataSet& radioZones, const QByteArray& block,
                      const RadioFamily& family);
// "Dispositivo n (name)" and the title of `shownAs` on the family's grid (`field` without one).
ValuePlace radioDevicePlace(ClientDataSet& devices, const RadioFamily& family, const QString& field,
                            const QString& shownAs);

// The input labels of a wireless device type, input 1 first (InAssociate 0).
//
// `GetNameAssociateInput` (433 MHz) and `GetNameAssociateInput800` (868 MHz): types without
// labels (433 MHz 0, 9 and above; 868 MHz 0, 8 and outside 1..9) give the empty text; an input
// beyond the labels of a type that has some throws std::out_of_range.
QString GetNameAssociateInput(int DeviceType, int InAssociate);
QString GetNameAssociateInput800(int DeviceType800, int InAssociate);

// The same, without the failure: nullopt for an input beyond the type's labels.
std::optional<QString> inputLabel433(int type, int input);
std::optional<QString> inputLabel868(int type, int input);

// The link text a read from the panel gives input `input` (from 0) of a device linked to zone
// `zone`: "ZONA z (label)"; an input beyond the type's labels shows an empty pair.
QString panelLinkText(int zone, const std::optional<QString>& label);

// `_ID_Radio`: ten hexadecimal digits in upper case, as the installer types it. The panel may
// report a shorter one (its slot ends at the first zero byte): a write sends that back as it
// came, so `complete` false takes up to ten digits.
constexpr int RadioIdLength = 10;
bool isRadioId(const QString& text, bool complete = true);

} // namespace kestrova::codec
