#pragma once

// Where the relay is and what may go into the upgrade request.

#include <QString>

namespace kestrova {

// Checks on everything that goes into the upgrade request.
bool isValidPanelId(const QString& id);     // exactly 32 of A-Z, a-z, 0-9
bool isValidRelayHost(const QString& host); // a DNS host name or an IPv4 address
bool isValidRelayCode(const QString& code); // printable ASCII only

// Relay endpoint from the settings: RelayHost, RelayPort (443), RelayOrigin (defaults to the
// host), RelayCaFile (extra trusted certificates, PEM).
struct RelaySettings {
    QString host;
    int port = 443; // 0 when the stored value is not a port number
    QString origin;
    QString caFile;
};
RelaySettings readRelaySettings();

} // namespace kestrova
