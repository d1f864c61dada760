#pragma once

// Texts travel to the panel as 8-bit characters: an edit of such a text refuses, as it is
// typed, any character outside Latin-1 and anything beyond its length.

#include <QValidator>
#include <functional>

namespace kestrova {

class Latin1Validator : public QValidator {
    Q_OBJECT
public:
    explicit Latin1Validator(int maxLength, QObject* parent = nullptr);
    // Only the Latin-1 characters `allowed` takes, lower-case letters taken in upper case when
    // `upper` (a field with a character set of its own).
    Latin1Validator(int maxLength, std::function<bool(QChar)> allowed, bool upper,
                    QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;

private:
    int maxLength_;
    std::function<bool(QChar)> allowed_;
    bool upper_ = false;
};

// True when every character of `text` is a Latin-1 character.
bool isLatin1(QStringView text);

} // namespace kestrova
