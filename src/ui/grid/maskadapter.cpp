/*
 * Parses an edit mask once, in the constructor, into a list of positions, each a literal or an
 * input of some character class, and converts texts by walking that list. A stored value becomes a
 * display text with one character per position, and an edited display text is reduced to its
 * inputs and turned back into a stored value. The Qt mask built from the same list leaves each
 * input optional, so completeness is a separate check. A mask without positions passes texts
 * through unchanged.
 */
#include "ui/grid/maskadapter.h"

namespace kestrova {

namespace {

QChar applyCase(QChar c, EditMask::Case letterCase)
{
    switch (letterCase) {
    case EditMask::Case::Upper: return c.toUpper();
    case EditMask::Case::Lower: return c.toLower();
    case EditMask::Case::Keep: break;
    }
    return c;
}

// Characters that Qt's input-mask language reads as commands.
bool isQtMaskSpecial(QChar c)
{
    // A literal found here needs a backslash in the Qt mask: '#' goes out as "\#", while '-' goes
    // out as it is.
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};");
    return special.contains(c);
}

QChar qtClassChar(EditMask::CharClass charClass)
{
    // Every position optional: requiredness is ours to check.
    switch (charClass) {
    // The two mask languages use the digits the opposite way: here '0' is required and '9'
    // optional, in Qt '0' is the optional digit and '9' the required one.
    case EditMask::CharClass::Digit: return u'0';
    case EditMask::CharClass::DigitOrSign: return u'#';
    case EditMask::CharClass::Letter: return u'a';
    case EditMask::CharClass::LetterOrDigit: return u'n';
    case EditMask::CharClass::Any: break;
    }
    return u'x';
}

} // namespace

EditMask::EditMask(const QString& mask, const QString& timeSeparator, const QString& dateSeparator)
{
    const QChar timeSep = timeSeparator.isEmpty() ? QChar(u':') : timeSeparator.at(0);
    const QChar dateSep = dateSeparator.isEmpty() ? QChar(u'/') : dateSeparator.at(0);

    // The body ends at the first ';' that is not escaped.
    qsizetype bodyEnd = mask.size();
    // The character after a backslash is skipped, so "\;" stays in the body.
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (mask.at(i) == u'\\') {
            ++i;
            continue;
        }
        if (mask.at(i) == u';') {
            bodyEnd = i;
            break;
        }
    }
    // After the body come the save field and the blank character. "00/00;0;_" drops literals from
    // the stored text and shows '_' for blanks; a save field without a '0', even an empty one,
    // keeps them.
    if (bodyEnd < mask.size()) {
        const QString rest = mask.mid(bodyEnd + 1);
        const qsizetype second = rest.indexOf(u';');
        const QString save = second < 0 ? rest : rest.left(second);
        keepLiterals_ = !save.contains(u'0');
        if (second >= 0 && second + 1 < rest.size())
            blank_ = rest.at(second + 1);
    }

    Case letterCase = Case::Keep;
    for (qsizetype i = 0; i < bodyEnd; ++i) {
        const QChar c = mask.at(i);
        Position p;
        // In this switch `continue` consumes a directive without adding a position, while `break`
        // goes on to append p.
        switch (c.unicode()) {
        case u'!': reverse_ = true; continue;
        case u'>':
            // "<>" and "><" both end case conversion; a lone '>' or '<' holds until the next case
            // directive.
            if (i + 1 < bodyEnd && mask.at(i + 1) == u'<') {
                letterCase = Case::Keep;
                ++i;
            } else {
                letterCase = Case::Upper;
            }
            continue;
        case u'<':
            if (i + 1 < bodyEnd && mask.at(i + 1) == u'>') {
                letterCase = Case::Keep;
                ++i;
            } else {
                letterCase = Case::Lower;
            }
            continue;
        case u'\\':
            // A backslash that ends the body has nothing to escape and is dropped.
            if (i + 1 >= bodyEnd)
                continue;
            ++i;
            p.literal = true;
            p.literalChar = mask.at(i);
            break;
        case u':':
            p.literal = true;
            p.literalChar = timeSep;
            break;
        case u'/':
            p.literal = true;
            p.literalChar = dateSep;
            break;
        case u'0': p.charClass = CharClass::Digit, p.required = true; break;
        case u'9': p.charClass = CharClass::Digit; break;
        case u'#': p.charClass = CharClass::DigitOrSign; break;
        case u'L': p.charClass = CharClass::Letter, p.required = true; break;
        case u'l': p.charClass = CharClass::Letter; break;
        case u'A': p.charClass = CharClass::LetterOrDigit, p.required = true; break;
        case u'a': p.charClass = CharClass::LetterOrDigit; break;
        case u'C': p.charClass = CharClass::Any, p.required = true; break;
        case u'c': p.charClass = CharClass::Any; break;
        default:
            p.literal = true;
            p.literalChar = c;
            break;
        }
        p.letterCase = letterCase;
        positions_.append(p);
    }
}

int EditMask::inputCount() const
{
    int n = 0;
    for (const Position& p : positions_)
        n += p.literal ? 0 : 1;
    return n;
}

bool EditMask::accepts(CharClass charClass, QChar c)
{
    switch (charClass) {
    case CharClass::Digit: return c.isDigit();
    case CharClass::DigitOrSign: return c.isDigit() || c == u'+' || c == u'-';
    case CharClass::Letter: return c.isLetter();
    case CharClass::LetterOrDigit: return c.isLetterOrNumber();
    case CharClass::Any: return c.isPrint();
    }
    return false;
}

QString EditMask::qtInputMask() const
{
    if (positions_.isEmpty())
        return {};
    QString out;
    Case current = Case::Keep;
    for (const Position& p : positions_) {
        if (p.literal) {
            if (isQtMaskSpecial(p.literalChar))
                out += u'\\';
            out += p.literalChar;
            continue;
        }
        if (p.letterCase != current) {
            current = p.letterCase;
            // In Qt's mask '!' switches case conversion off, unlike in the source mask, where it
            // sets reverse_. With '_' as blank, ">LL<ll" becomes ">aa<aa;_".
            out += current == Case::Upper ? u'>' : current == Case::Lower ? u'<' : u'!';
        }
        out += qtClassChar(p.charClass);
    }
    out += u';';
    out += blank_;
    return out;
}

QString EditMask::displayText(const QString& stored) const
{
    if (positions_.isEmpty())
        return stored;
    QString out;
    out.reserve(positions_.size());
    // A stored space is a blank, except where a space is itself valid input.
    auto shown = [this](QChar c, const Position& p) {
        return c == u' ' && p.charClass != CharClass::Any ? blank_ : c;
    };

    if (keepLiterals_) {
        // A text as long as the mask is positional; a shorter one (typed elsewhere, or saved
        // without some literal) is read character by character, skipping matching literals.
        const bool positional = stored.size() == positions_.size();
        // j runs over the stored text, p over the mask. For "00/00", the stored "1234" has no '/'
        // to skip, so j waits at '3' and the result is "12/34"; the stored "12/34" is positional
        // and steps over its '/'.
        qsizetype j = 0;
        for (const Position& p : positions_) {
            if (p.literal) {
                out += p.literalChar;
                if (positional || (j < stored.size() && stored.at(j) == p.literalChar))
                    ++j;
                continue;
            }
            out += j < stored.size() ? shown(stored.at(j), p) : blank_;
            ++j;
        }
        return out;
    }

    // Literals dropped: the stored characters fill the input positions from the left, or from
    // the right when blanks are stored leading.
    const int inputs = inputCount();
    // Cutting to the input count keeps the pad length from going negative and gives chars exactly
    // one character per input. With '_' as blank, "123" under five inputs shows as "123__", or as
    // "__123" when reverse_ is set.
    QString chars = stored.left(inputs);
    const QString pad(inputs - chars.size(), blank_);
    chars = reverse_ ? pad + chars : chars + pad;
    qsizetype j = 0;
    for (const Position& p : positions_) {
        if (p.literal) {
            out += p.literalChar;
        } else {
            out += shown(chars.at(j), p);
            ++j;
        }
    }
    return out;
}

QString EditMask::inputsOf(const QString& display) const
{
    QString inputs;
    for (qsizetype i = 0; i < positions_.size(); ++i) {
        const Position& p = positions_.at(i);
        if (p.literal)
            continue;
        // A display shorter than the mask reads as blanks, so the result always has inputCount()
        // characters. Blanks bypass the case conversion, so they still compare equal to blank_
        // afterwards.
        const QChar c = i < display.size() ? display.at(i) : blank_;
        inputs += c == blank_ ? blank_ : applyCase(c, p.letterCase);
    }
    return inputs;
}

QString EditMask::storedText(const QString& display) const
{
    if (positions_.isEmpty())
        return display;

    // Blanks at the free end are dropped, the others become spaces.
    QString inputs = inputsOf(display);
    // Trimming must come before blanks turn into spaces, since it looks for blank_. Without
    // reverse_, "12_4_" is cut to "12_4" and then stored as "12 4".
    if (reverse_) {
        qsizetype first = 0;
        while (first < inputs.size() && inputs.at(first) == blank_)
            ++first;
        inputs = inputs.mid(first);
    } else {
        qsizetype last = inputs.size();
        while (last > 0 && inputs.at(last - 1) == blank_)
            --last;
        inputs.truncate(last);
    }
    inputs.replace(blank_, u' ');
    if (!keepLiterals_)
        return inputs;

    // Literals kept: the literals go back in and the free end is padded with spaces.
    const int count = inputCount();
    // The inputs were only ever shortened, so the pad length is not negative. For "00/00" with
    // literals kept, "12/__" is stored as "12/  " and an empty entry as "  /  ", which
    // displayText() reads back by position.
    const QString pad(count - inputs.size(), u' ');
    const QString chars = reverse_ ? pad + inputs : inputs + pad;
    QString out;
    qsizetype j = 0;
    for (const Position& p : positions_) {
        if (p.literal) {
            out += p.literalChar;
        } else {
            out += chars.at(j);
            ++j;
        }
    }
    return out;
}

bool EditMask::isComplete(const QString& display) const
{
    for (qsizetype i = 0; i < positions_.size(); ++i) {
        const Position& p = positions_.at(i);
        if (p.literal || !p.required)
            continue;
        const QChar c = i < display.size() ? display.at(i) : blank_;
        // A space fails even for the Any class, whose accepts() would take it. For "00/09",
        // "12/3_" is complete because the last digit is optional, but "1_/3_" is not.
        if (c == blank_ || c == u' ' || !accepts(p.charClass, c))
            return false;
    }
    return true;
}

} // namespace kestrova
