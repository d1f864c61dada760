/*
 * Refuses text holding a UTF-16 unit above 0xFF or exceeding a length limit.
 */
#include "ui/grid/latin1validator.h"

namespace kestrova {

bool isLatin1(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

Latin1Validator::Latin1Validator(int maxLength, QObject* parent)
    : QValidator(parent), maxLength_(maxLength)
{
}

QValidator::State Latin1Validator::validate(QString& input, int&) const
{
    // A limit of 0 or less means no limit; empty text is acceptable.
    if (maxLength_ > 0 && input.size() > maxLength_)
        return Invalid;
    return isLatin1(input) ? Acceptable : Invalid;
}

} // namespace kestrova
