/*
 * Checks the texts meant for the upgrade request and reads the relay endpoint from the program
 * settings. The checks keep no state and only answer yes or no; the reader trims and fills in
 * defaults but does not apply them.
 */
#include "link/relay/relaysettings.h"

#include "base/settings.h"

#include <QHostAddress>
#include <QStringList>

namespace kestrova {

// ---------------------------------------------------------------------------------- checks

bool isValidPanelId(const QString& id)
{
    if (id.size() != 32)
        return false;
    // Plain ASCII ranges are compared because QChar's own letter test also accepts letters of
    // other scripts.
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        const bool ok =
            (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
        if (!ok)
            return false;
    }
    return true;
}

bool isValidRelayHost(const QString& host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    // An IPv6 literal parses as an address too and is refused here, before the label rules are
    // reached.
    QHostAddress address;
    if (address.setAddress(host))
        return address.protocol() == QAbstractSocket::IPv4Protocol;
    // split() keeps empty parts, so "a..b" and a name with a trailing dot yield an empty label and
    // fail.
    const QStringList labels = host.split(u'.');
    for (const QString& label : labels) {
        if (label.isEmpty() || label.size() > 63)
            return false;
        if (label.startsWith(u'-') || label.endsWith(u'-'))
            return false;
        for (const QChar c : label) {
            const char16_t u = c.unicode();
            const bool ok = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') ||
                            (u >= u'0' && u <= u'9') || u == u'-';
            if (!ok)
                return false;
        }
    }
    // A name made only of digits and dots would be an address, and not a valid one.
    bool allNumeric = true;
    for (const QChar c : host)
        allNumeric = allNumeric && (c.isDigit() || c == u'.');
    return !allNumeric;
}

// An empty code passes. The range leaves out CR and LF, which would end a header line early.
bool isValidRelayCode(const QString& code)
{
    for (const QChar c : code) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7E)
            return false;
    }
    return true;
}

RelaySettings readRelaySettings()
{
    const auto settings = programSettings();
    RelaySettings relay;
    relay.host = settings->value(QStringLiteral("RelayHost")).toString().trimmed();
    const QVariant port = settings->value(QStringLiteral("RelayPort"), 443);
    bool ok = false;
    const int value = port.toString().trimmed().toInt(&ok);
    // An absent entry gives 443, while "70000", "abc" or a stored empty text gives 0.
    relay.port = ok && value > 0 && value <= 65535 ? value : 0;
    relay.origin = settings->value(QStringLiteral("RelayOrigin")).toString().trimmed();
    // Needs the host to have been read already.
    if (relay.origin.isEmpty())
        relay.origin = relay.host;
    relay.caFile = settings->value(QStringLiteral("RelayCaFile")).toString();
    return relay;
}

} // namespace kestrova
