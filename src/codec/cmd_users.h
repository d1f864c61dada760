#pragma once

#include <QString>

namespace kestrova {

// The installer and reset codes that a write of the user codes stores when the installer code
// does not have the length of the panel's codes. Settings of the program (group "UserCodes");
// a value that is not made of exactly that many digits falls back to the shipped one.
struct UserCodeDefaults {
    QString installer6; // six-digit codes
    QString reset6;
    QString installer4; // four-digit codes

    static UserCodeDefaults shipped();
    static UserCodeDefaults fromSettings();
};

} // namespace kestrova
