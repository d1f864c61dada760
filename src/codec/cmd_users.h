#pragma once

#include <QString>

namespace kestrova::codec {

// A user, installer or reset code that may go to the panel: as many digits as the panel's code
// length gives (a four-digit code may keep the "--" that a read from the panel stores after its
// digits), or the "no code" placeholder "------" or "----". Returns what is wrong with `code`
// ("debe tener 6 dígitos", said of "el código"), or an empty text when it may be sent.
QString codeProblem(const QString& code, bool fourDigits);
bool isNoCode(const QString& code);

} // namespace kestrova::codec
