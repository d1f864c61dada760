#pragma once

#include <QByteArray>
#include <QString>
#include <array>

namespace kestrova {

// State of one wireless unit from its state byte (0xFF: the unit is absent and every indicator
// is off).
struct RadioUnitState {
    bool stateRead = false; // the state bytes of 868 MHz remote controls are not read
    bool present = false;
    std::array<bool, 5> inputs{};
    bool supervisionLost = false;
    bool tamper = false;
};

// Battery and signal of one wireless unit from its battery/signal byte.
struct RadioUnitLevels {
    int batteryPercent = 0;
    QString batteryText;
    int signalPercent = 0;
    QString signalText;
};

// The panel's live status (448 bytes, command 1), decoded; what the live-status frame shows.
struct PanelStatusRecord {
    static constexpr int Size = 448;
    static constexpr int Radio433Units = 64;
    static constexpr int Radio868Units = 112;

    bool valid = false; // a whole status has been decoded
    std::array<bool, 64> zones{};
    std::array<bool, 17> outputs{};
    QString operatorName;   // 33 characters, zero bytes kept
    QString creditText;     // 6 characters followed by " Ђ"
    QString firmware;       // 4 characters
    QString hardware;       // 4 characters
    int gsmLevel = 0;       // 0..7
    int gsmPercent = 0;     // 25 x level, not clamped
    int batteryLevel = 0;   // 0..7
    int batteryPercent = 0; // 20 x level
    bool mainsFailure = false;
    bool panelTamper = false;
    bool lineTamper = false;
    bool peripheralTamper = false;
    int model = 0;           // low nibble of byte 60
    int wirelessVariant = 0; // high nibble of byte 60
    std::array<RadioUnitState, Radio433Units> radio433{};
    std::array<RadioUnitLevels, Radio433Units> radio433Levels{};
    // Unit u (1..112) at index u - 1, numbered like the rows of the 868 MHz device table.
    std::array<RadioUnitState, Radio868Units> radio868{};
    std::array<RadioUnitLevels, Radio868Units> radio868Levels{};

    QString versionText() const; // "Ver. FW: " + firmware + " HW: " + hardware
};

// Decodes a 448-byte status block; a shorter block reads as zeros beyond its end.
PanelStatusRecord decodePanelStatus(const QByteArray& block);

RadioUnitState decodeRadioState(quint8 state);
RadioUnitLevels decodeRadioLevels(quint8 levels);
int radioBatteryPercent(quint8 levels);
QString radioBatteryText(quint8 levels);
int radioSignalPercent(quint8 levels);
QString radioSignalText(quint8 levels);

// Whether the state byte of 868 MHz unit u (1..112) is read: not for the remote controls.
bool radio868StateIsRead(int unit);

} // namespace kestrova
