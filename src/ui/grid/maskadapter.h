#pragma once

// Edit masks of the data model ("!99:99:99;1;_", ">CCCCCCCCCCCCCCCC;1;_", "999999;1;_") and
// the texts they produce. The field schema writes masks in the data model's own language:
//   0 required digit, 9 optional digit, # optional digit or sign, L/l letter, A/a letter or
//   digit, C/c any character (upper case: required), > upper case, < lower case, <> neither,
//   \x literal x, ':' and '/' the system time and date separators, ! optional positions are
//   stored as leading blanks; ";0" drops the literals from the stored text (anything else keeps
//   them); the third part is the character shown in a blank position (default '_').
//
// A QLineEdit shows the text with qtInputMask(); what it shows (displayText(), never text())
// is turned into the field's text by storedText(), and a field's text into what the edit shows
// by displayText(). Every position is optional for Qt: required positions are checked by
// isComplete() when a value is written.

#include <QChar>
#include <QList>
#include <QString>

namespace kestrova {

class EditMask {
public:
    enum class CharClass { Digit, DigitOrSign, Letter, LetterOrDigit, Any };
    enum class Case { Keep, Upper, Lower };

    struct Position {
        bool literal = false;
        QChar literalChar; // literal positions
        CharClass charClass = CharClass::Any;
        bool required = false;
        Case letterCase = Case::Keep;
    };

    EditMask() = default;
    // `timeSeparator` and `dateSeparator` replace ':' and '/' of the mask.
    explicit EditMask(const QString& mask, const QString& timeSeparator = QStringLiteral(":"),
                      const QString& dateSeparator = QStringLiteral("/"));

    bool isEmpty() const { return positions_.isEmpty(); }
    const QList<Position>& positions() const { return positions_; }
    int inputCount() const;
    QChar blank() const { return blank_; }
    bool keepsLiterals() const { return keepLiterals_; }
    bool storesLeadingBlanks() const { return reverse_; }

    // The mask for QLineEdit::setInputMask (empty for no mask).
    QString qtInputMask() const;
    // The text the edit shows for a stored field text: one character per position, literals in
    // place, the blank character where nothing is stored.
    QString displayText(const QString& stored) const;
    // The text the field receives for what the edit shows.
    QString storedText(const QString& display) const;
    // Every required position of a shown text holds a fitting character.
    bool isComplete(const QString& display) const;
    // Whether `c` may stand in an input position of the class.
    static bool accepts(CharClass charClass, QChar c);

private:
    QString inputsOf(const QString& display) const;
    QList<Position> positions_;
    bool reverse_ = false;
    bool keepLiterals_ = true;
    QChar blank_ = u'_';
};

} // namespace kestrova
