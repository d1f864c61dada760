/*
 * Checks and stores the access password in the program settings. check() takes the stored text, or
 * the first-start password when there is none, and passwordMatches() decides by its format: text
 * that parseHash() accepts is compared through PBKDF2, any other as clear text. A clear value is
 * replaced by its hash after the first successful match. The existence of the settings group
 * separates a first start from a later one, so store() refuses to work before check() has created
 * it.
 */
#include "data/accesspassword.h"

#include "base/messagebox.h"
#include "kestrova_version.h"

#include <QCryptographicHash>
#include <QDir>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

#include <utility>

namespace kestrova {

namespace {

constexpr QLatin1StringView HashPrefix("pbkdf2-sha256");
constexpr int HashBytes = 32;
// Stored values beyond this would stall the dialog for minutes; such a value is not ours.
constexpr qint64 MaxStoredIterations = 10'000'000;

struct ParsedHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// Splits at '$', which base64 never contains, so a valid value has exactly four parts. out is
// written only on success and may be null when just the format matters. On false, the callers
// treat the text as a clear password.
bool parseHash(const QString& stored, ParsedHash* out)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != HashPrefix)
        return false;
    const QString& iterText = parts.at(1);
    // At most nine digits, so the conversion below cannot overflow before the range is checked.
    if (iterText.isEmpty() || iterText.size() > 9)
        return false;
    // toLongLong() would also accept a sign or surrounding blanks; only plain digits are valid
    // here.
    for (const QChar c : iterText) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    const qint64 iterations = iterText.toLongLong();
    if (iterations < 1 || iterations > MaxStoredIterations)
        return false;
    // Without the abort option, invalid characters would be skipped and a damaged value would
    // decode to different bytes.
    const auto salt = QByteArray::fromBase64Encoding(parts.at(2).toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto hash = QByteArray::fromBase64Encoding(parts.at(3).toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
    // derive() returns HashBytes bytes, so a hash of another length could never match.
    if (!salt || !hash || salt.decoded.isEmpty() || hash.decoded.size() != HashBytes)
        return false;
    if (out)
        *out = ParsedHash{int(iterations), salt.decoded, hash.decoded};
    return true;
}

// The UTF-8 form, the digest and the output length are part of the stored format: changing one
// makes the existing hashes fail.
QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              quint64(iterations), HashBytes);
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Collects the differing bits of every byte pair instead of stopping at the first: 0x41
    // against 0x43 leaves 0x02 in diff, and no later byte can clear it.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a.at(i) ^ b.at(i));
    return diff == 0;
}

QByteArray utf16Digest(const QString& text)
{
    // Digests of the exact code units: equal length whatever the texts, so the comparison
    // does not leak where or whether the lengths differ.
    const QByteArrayView bytes(reinterpret_cast<const char*>(text.utf16()),
                               text.size() * qsizetype(sizeof(char16_t)));
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

// The salt is new on each call, so hashing the same password twice gives different texts. Compare
// through passwordMatches(), never text with text.
QString hashPassword(const QString& password)
{
    QByteArray salt(PasswordSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return hashPassword(password, salt, PasswordHashIterations);
}

// parseHash() reads the result back only if the salt is not empty and iterations lies within 1 to
// MaxStoredIterations.
QString hashPassword(const QString& password, const QByteArray& salt, int iterations)
{
    return HashPrefix + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$') +
           QLatin1StringView(salt.toBase64()) + QLatin1Char('$') +
           QLatin1StringView(derive(password, salt, iterations).toBase64());
}

bool isHashedPassword(const QString& stored)
{
    return parseHash(stored, nullptr);
}

bool passwordMatches(const QString& entry, const QString& stored)
{
    ParsedHash parsed;
    // Uses the stored iteration count, so hashes made before a change of PasswordHashIterations
    // still match.
    if (parseHash(stored, &parsed))
        return constantTimeEquals(derive(entry, parsed.salt, parsed.iterations), parsed.hash);
    return constantTimeEquals(utf16Digest(entry), utf16Digest(stored));
}

QString GetAppVersionStr()
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg(KESTROVA_VERSION_MAJOR)
        .arg(KESTROVA_VERSION_MINOR)
        .arg(KESTROVA_VERSION_PATCH)
        .arg(KESTROVA_VERSION_BUILD);
}

int desktopEighth(int pixels)
{
    int quotient = pixels / 8;
    const int rest = pixels % 8;
    // A remainder of 4 is exactly half and moves only an odd quotient up: 20 gives 2 (2.5), 28
    // gives 4 (3.5).
    if (rest > 4 || (rest == 4 && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

AccessPassword::AccessPassword(QString registryKey) : key_(std::move(registryKey)) {}

// Leaves the settings fallbacks as they are, unlike check(), so that an organisation-wide value
// can be found before the built-in one applies.
QString AccessPassword::firstStartPassword() const
{
    return programSettings(key_)
        ->value(QLatin1StringView(DefaultLogInValue), QLatin1StringView(ShippedDefaultLogIn))
        .toString();
}

bool AccessPassword::check(const QString& entry)
{
    const QString version = GetAppVersionStr();
    QString stored;
    if (programSettingsExist(key_)) {
        const auto settings = programSettings(key_);
        // Keeps a LogIn value from a wider settings scope from being taken for this group's own.
        settings->setFallbacksEnabled(false);
        // A group without the value (left by a failed first start) asks for the first-start
        // password, never for an empty one.
        const QVariant value = settings->value(QLatin1StringView(LogInValue));
        stored = value.isValid() ? value.toString() : firstStartPassword();
        const bool matches = passwordMatches(entry, stored);
        // Only after a match is entry known to equal the clear text, so only then may it be hashed
        // in its place. The result of check() does not depend on whether this save succeeds.
        if (matches && !isHashedPassword(stored))
            store(entry);
        return matches;
    }

    const QString first = firstStartPassword();
    // A first-start password that is already hashed is kept; hashing it again would make the hash
    // text itself the password.
    stored = isHashedPassword(first) ? first : hashPassword(first);
    const auto settings = programSettings(key_);
    // These values are written before the entry is compared, so a wrong password on the first
    // start still creates the group. Top and Left become 0 unless setDesktopSize() was called
    // earlier.
    settings->setValue(QStringLiteral("DATABASE"),
                       QDir(programFolder()).filePath(QStringLiteral("Kestrova.cds")));
    settings->setValue(QLatin1StringView(LogInValue), stored);
    settings->setValue(QStringLiteral("Top"), desktopEighth(desktop_.height()));
    settings->setValue(QStringLiteral("Left"), desktopEighth(desktop_.width()));
    settings->setValue(QStringLiteral("Height"), 800);
    settings->setValue(QStringLiteral("Width"), 1190);
    settings->setValue(QStringLiteral("ver"), version);
    // sync() forces the write, so that status() reports its outcome. A failure only shows the
    // warning; the entry is still compared with the value in memory.
    settings->sync();
    if (settings->status() != QSettings::NoError) {
        messageBox(QStringLiteral("No habilitado para acceder a la configuración del registro"),
                   MsgButtons::Ok, MsgIcon::Warning);
    }
    return passwordMatches(entry, stored);
}

bool AccessPassword::store(const QString& newPassword)
{
    // Writing here would create a group holding only the password, and check() would then skip its
    // first-start values.
    if (!programSettingsExist(key_))
        return false;
    const auto settings = programSettings(key_);
    settings->setValue(QLatin1StringView(LogInValue), hashPassword(newPassword));
    settings->sync();
    return settings->status() == QSettings::NoError;
}

} // namespace kestrova
