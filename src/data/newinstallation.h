#pragma once

#include <QString>

namespace kestrova {

// Codes, passwords and the relay endpoint that every new installation starts with. They are
// program settings (group "NewInstallation"); without a setting the shipped value applies.
struct InstallationDefaults {
    QString PswTeleGestione; // remote-management code
    QString PswInstallatore; // installer code
    QString PswReset;        // reset code
    QString UserCode;        // code of user 1
    QString NetPassword;     // IP module password
    QString GprsPassword;    // GPRS password
    QString CloudName;       // relay host and port for the panel's IP module

    static InstallationDefaults shipped();
    static InstallationDefaults fromSettings();
};

// The message shown when a new installation could not be created.
QString newInstallationFailedText();

} // namespace kestrova
