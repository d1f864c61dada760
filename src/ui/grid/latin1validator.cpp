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

Latin1Validator::Latin1Validator(int maxLength, std::function<bool(QChar)> allowed, bool upper,
                                 QObject* parent)
    : QValidator(parent), maxLength_(maxLength), allowed_(std::move(allowed)), upper_(upper)
{
}

QValidator::State Latin1Validator::validate(QString& input, int&) const
{
    if (maxLength_ > 0 && input.size() > maxLength_)
        return Invalid;
    if (upper_) {
        for (QChar& c : input) {
            // Only where the capital is a Latin-1 character too ("ÿ" stays).
            if (const QChar u = c.toUpper(); u.unicode() <= 0xFF)
                c = u;
        }
    }
    if (!isLatin1(input))
        return Invalid;
    if (allowed_) {
        for (const QChar c : input) {
            if (!allowed_(c))
                return Invalid;
        }
    }
    return Acceptable;
}

} // namespace kestrova
