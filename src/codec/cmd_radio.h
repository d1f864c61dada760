#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace kestrova {
class ClientDataSet;
}

namespace kestrova::codec {

// The levels of both families: device n's byte holds its signal in the high nibble and its
// battery in the low one; the devices of `count` slots placed by `_ID`.
void decodeRadioLevels(ClientDataSet& devices, const QByteArray& block, int count);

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
