/*
 * Decodes the panel's status block into a record by fixed offsets: zone and output bits, Latin-1
 * texts, packed level and tamper bytes, then the wireless units. Every read goes through byteAt,
 * so a short block yields zeros instead of failing. The radio functions each take one byte and
 * keep no state.
 */
#include "status/panelstatus.h"

namespace kestrova {

namespace {

quint8 byteAt(const QByteArray& block, int offset)
{
    // Only the upper end is checked; the offset must not be negative.
    return offset < block.size() ? static_cast<quint8>(block.at(offset)) : 0;
}

QString latin1Text(const QByteArray& block, int offset, int length)
{
    QString text;
    text.reserve(length);
    for (int i = 0; i < length; ++i)
        text.append(QChar(static_cast<char16_t>(byteAt(block, offset + i))));
    return text;
}

QString percentText(int percent)
{
    return QString::number(percent) + u'%';
}

} // namespace

QString PanelStatusRecord::versionText() const
{
    return QStringLiteral("Ver. FW: ") + firmware + QStringLiteral(" HW: ") + hardware;
}

int radioBatteryPercent(quint8 levels)
{
    // Nibbles 0 to 8 give 10 to 90 percent, 9 and 10 both give 100, and 11 to 15 give 0. The byte
    // 0xA7 therefore means battery 80 and, from its high nibble, signal 100.
    const int nibble = levels & 0x0F;
    if (nibble <= 8)
        return 10 * (nibble + 1);
    if (nibble <= 10)
        return 100;
    return 0;
}

QString radioBatteryText(quint8 levels)
{
    return (levels & 0x0F) > 10 ? QStringLiteral("??") : percentText(radioBatteryPercent(levels));
}

int radioSignalPercent(quint8 levels)
{
    const int nibble = levels >> 4;
    return nibble >= 1 && nibble <= 10 ? 10 * nibble : 0;
}

QString radioSignalText(quint8 levels)
{
    const int percent = radioSignalPercent(levels);
    // Both nibble 0 and nibbles 11 to 15 arrive here as 0, so "0%" is never shown.
    return percent == 0 ? QStringLiteral("??") : percentText(percent);
}

RadioUnitState decodeRadioState(quint8 state)
{
    RadioUnitState unit;
    unit.stateRead = true;
    // Tested before the bits, which would otherwise turn every indicator on. stateRead is already
    // true, which tells an absent unit from one whose state was not read.
    if (state == 0xFF)
        return unit;
    unit.present = true;
    // 0x85 sets inputs 0 and 2 and the tamper flag; bit 5 is not used.
    for (int i = 0; i < 5; ++i)
        unit.inputs.at(static_cast<size_t>(i)) = (state >> i) & 1;
    unit.supervisionLost = state & 0x40;
    unit.tamper = state & 0x80;
    return unit;
}

RadioUnitLevels decodeRadioLevels(quint8 levels)
{
    return {radioBatteryPercent(levels), radioBatteryText(levels), radioSignalPercent(levels),
            radioSignalText(levels)};
}

bool radio868StateIsRead(int unit)
{
    return !((unit >= 1 && unit <= 20) || (unit >= 57 && unit <= 76));
}

PanelStatusRecord decodePanelStatus(const QByteArray& block)
{
    PanelStatusRecord status;
    status.valid = true;
    // Lowest bit first: index 10 is bit 2 of byte 1.
    for (int n = 0; n < 64; ++n)
        status.zones.at(static_cast<size_t>(n)) = (byteAt(block, n / 8) >> (n % 8)) & 1;
    for (int n = 0; n < 16; ++n)
        status.outputs.at(static_cast<size_t>(n)) = (byteAt(block, 8 + n / 8) >> (n % 8)) & 1;
    status.outputs.at(16) = byteAt(block, 10) & 1;
    // The text fields follow one another without gaps: 11 + 33 = 44, 44 + 6 = 50, then 54 and 58.
    status.operatorName = latin1Text(block, 11, 33);
    status.creditText = latin1Text(block, 44, 6) + QStringLiteral(" \u0402");
    status.firmware = latin1Text(block, 50, 4);
    status.hardware = latin1Text(block, 54, 4);
    // Bits 0 to 2 are the GSM level, bit 3 the mains failure and bits 4 to 6 the battery. 0x4B
    // gives GSM 3 (75 percent), mains failure, and battery 4 (80 percent).
    const quint8 levels = byteAt(block, 58);
    status.gsmLevel = levels & 7;
    status.gsmPercent = 25 * status.gsmLevel;
    status.mainsFailure = levels & 0x08;
    status.batteryLevel = (levels >> 4) & 7;
    status.batteryPercent = 20 * status.batteryLevel;
    const quint8 tampers = byteAt(block, 59);
    status.panelTamper = tampers & 1;
    status.lineTamper = tampers & 2;
    status.peripheralTamper = tampers & 4;
    status.model = byteAt(block, 60) & 0x0F;
    status.wirelessVariant = byteAt(block, 60) >> 4;
    for (int d = 0; d < PanelStatusRecord::Radio433Units; ++d) {
        status.radio433.at(static_cast<size_t>(d)) = decodeRadioState(byteAt(block, 64 + d));
        status.radio433Levels.at(static_cast<size_t>(d)) =
            decodeRadioLevels(byteAt(block, 128 + d));
    }
    // Units count from 1, so states occupy bytes 192 to 303 and levels 320 to 431. A unit whose
    // state is skipped keeps the default entry with stateRead false, but its levels are still
    // decoded.
    for (int u = 1; u <= PanelStatusRecord::Radio868Units; ++u) {
        const auto index = static_cast<size_t>(u - 1);
        if (radio868StateIsRead(u))
            status.radio868.at(index) = decodeRadioState(byteAt(block, 191 + u));
        status.radio868Levels.at(index) = decodeRadioLevels(byteAt(block, 319 + u));
    }
    return status;
}

} // namespace kestrova
