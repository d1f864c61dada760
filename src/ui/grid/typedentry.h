#pragma once

// What the installer may type into an edit, and what is said when the edit refuses it. Keys an
// edit refuses (its mask, its validator, its length) are said once per entry, with what the
// field takes; an entry checked when the edit is left and refused is said naming the field, and
// the field keeps its value.

#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QValidator;
class QObject;

namespace kestrova {

class EditMask;

// A check of a whole entry, made when the edit is left.
struct EntryCheck {
    // The text stored for a typed one; none: refused.
    std::function<std::optional<QString>(const QString& typed)> accept;
    QString refusal; // what the message says of a refused entry ("no es una hora ...")
    explicit operator bool() const { return bool(accept); }
};

// "a.b.c.d", four numbers 0..255 without leading zeros; none for any other text. Blanks are
// dropped first, so an address stored blank-padded by an older edit ("192.168.  1. 10") reads.
std::optional<QString> plainIPv4(const QString& text);
EntryCheck ipv4Entry();
QValidator* ipv4Validator(QObject* parent);
inline const QString ipv4Takes = QStringLiteral("cifras y puntos (cuatro números de 0 a 255)");

// The typed time and date cells, in the system's separators.
EntryCheck pulseTimeEntry();  // hh:mm:ss up to 17:59:59
EntryCheck timerTimeEntry();  // hh:mm up to 23:59
EntryCheck periodDateEntry(); // dd/mm, or 00/00

// What an edit with `mask` (or, without one, up to `maxLength` characters, Latin-1 only when
// `latin1`) takes, for the message: "letras, cifras y signos de Latin-1, hasta 16".
QString typingRule(const EditMask& mask, int maxLength, bool latin1);

// The first key `edit` refuses in an entry says "<caption>: admite solo <takes>." once; the
// entry ends when the edit loses the focus to anything but that message.
void sayRefusedKeys(QLineEdit* edit, const QString& caption, const QString& takes);
// "<caption>: "<shown>" <refusal>." and that the field keeps its value.
void sayRefusedEntry(const QString& caption, const QString& shown, const QString& refusal);
// True while one of these messages is open: the edit that lost the focus to it stays open.
bool refusalShowing();

} // namespace kestrova
