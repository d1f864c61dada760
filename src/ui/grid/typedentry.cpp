#include "ui/grid/typedentry.h"

#include "base/messagebox.h"
#include "data/rules.h"
#include "lang/localetexts.h"
#include "ui/grid/maskadapter.h"

#include <QEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace kestrova {

namespace {

int openMessages = 0;

void say(const QString& text)
{
    ++openMessages;
    messageBox(text, MsgButtons::Ok, MsgIcon::Warning);
    --openMessages;
}

// Lets the edit say its refusal once per entry: an entry ends with the focus leaving the edit,
// unless it left for the message itself.
class RefusalOnce : public QObject {
public:
    RefusalOnce(QLineEdit* edit, const QString& caption, const QString& takes)
        : QObject(edit), caption_(caption), takes_(takes)
    {
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::inputRejected, this, [this] {
            if (said_)
                return;
            said_ = true;
            say(u"%1: admite solo %2."_s.arg(caption_, takes_));
        });
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut && !refusalShowing())
            said_ = false;
        return false;
    }

private:
    QString caption_;
    QString takes_;
    bool said_ = false;
};

QString classesText(const EditMask& mask, bool latin1)
{
    QSet<EditMask::CharClass> classes;
    for (const EditMask::Position& p : mask.positions()) {
        if (!p.literal)
            classes.insert(p.charClass);
    }
    using C = EditMask::CharClass;
    if (classes == QSet<C>{C::Digit})
        return u"cifras"_s;
    if (classes.contains(C::Any))
        return latin1 ? u"letras, cifras y signos de Latin-1"_s : u"caracteres"_s;
    if (classes.contains(C::LetterOrDigit) || (classes.contains(C::Letter) && classes.size() > 1))
        return u"letras y cifras"_s;
    if (classes == QSet<C>{C::Letter})
        return u"letras"_s;
    return u"cifras, \"+\" y \"-\""_s;
}

EntryCheck partsEntry(bool (*whole)(const QString&, const QString&), const QString& sep,
                      const QString& refusal)
{
    return {[whole, sep](const QString& typed) -> std::optional<QString> {
                if (!whole(typed, sep))
                    return std::nullopt;
                return typed;
            },
            refusal};
}

} // namespace

std::optional<QString> plainIPv4(const QString& text)
{
    QString compact = text;
    compact.remove(u' ');
    const QStringList parts = compact.split(u'.');
    if (parts.size() != 4)
        return std::nullopt;
    QStringList out;
    for (const QString& part : parts) {
        if (part.isEmpty() || part.size() > 3)
            return std::nullopt;
        for (const QChar c : part) {
            if (c < u'0' || c > u'9')
                return std::nullopt;
        }
        const int value = part.toInt();
        if (value > 255)
            return std::nullopt;
        out << QString::number(value);
    }
    return out.join(u'.');
}

EntryCheck ipv4Entry()
{
    return {plainIPv4,
            u"no es una dirección IPv4 (cuatro números de 0 a 255 separados por puntos)"_s};
}

QValidator* ipv4Validator(QObject* parent)
{
    // Four parts at most, each of three digits at most; the values are checked on leaving.
    return new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,3}(\\.[0-9]{0,3}){0,3}"_s),
                                           parent);
}

EntryCheck pulseTimeEntry()
{
    const QString sep = SystemTimeSeparator();
    return partsEntry(
        isWholePulseTime, sep,
        u"no es una hora %1 hasta %2"_s.arg(QStringList{u"hh"_s, u"mm"_s, u"ss"_s}.join(sep),
                                            QStringList{u"17"_s, u"59"_s, u"59"_s}.join(sep)));
}

EntryCheck timerTimeEntry()
{
    const QString sep = SystemTimeSeparator();
    return partsEntry(
        isWholeTimerTime, sep,
        u"no es una hora %1 hasta %2"_s.arg(u"hh"_s + sep + u"mm"_s, u"23"_s + sep + u"59"_s));
}

EntryCheck periodDateEntry()
{
    const QString sep = SystemDateSeparator();
    return partsEntry(isWholePeriodDate, sep,
                      u"no es una fecha %1 (un día del mes, o %2)"_s.arg(u"dd"_s + sep + u"mm"_s,
                                                                         u"00"_s + sep + u"00"_s));
}

QString typingRule(const EditMask& mask, int maxLength, bool latin1)
{
    if (!mask.isEmpty())
        return u"%1, hasta %2"_s.arg(classesText(mask, latin1)).arg(mask.inputCount());
    QString rule = latin1 ? u"letras, cifras y signos de Latin-1"_s : u"caracteres"_s;
    if (maxLength > 0 && maxLength < 32767)
        rule += u", hasta %1"_s.arg(maxLength);
    return rule;
}

void sayRefusedKeys(QLineEdit* edit, const QString& caption, const QString& takes)
{
    if (!edit)
        return;
    // An edit that is told again says only its last rule.
    const QString name = u"kestrovaRefusalOnce"_s;
    qDeleteAll(edit->findChildren<QObject*>(name, Qt::FindDirectChildrenOnly));
    (new RefusalOnce(edit, caption, takes))->setObjectName(name);
}

void sayRefusedEntry(const QString& caption, const QString& shown, const QString& refusal)
{
    say(u"%1: \"%2\" %3.\r\nSe mantiene el valor anterior."_s.arg(caption, shown, refusal));
}

bool refusalShowing()
{
    return openMessages > 0;
}

} // namespace kestrova
