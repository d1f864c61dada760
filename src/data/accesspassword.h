#pragma once

#include "base/settings.h"

#include <QByteArray>
#include <QSize>
#include <QString>

namespace kestrova {

// The stored access password: "pbkdf2-sha256$<iterations>$<salt base64>$<hash base64>", a
// PBKDF2-HMAC-SHA-256 hash of the UTF-8 password. Any other text is a clear password that an
// earlier version stored.
inline constexpr int PasswordHashIterations = 200000;
inline constexpr int PasswordSaltBytes = 16;

// Hash with a fresh random salt and the current iteration count.
QString hashPassword(const QString& password);
QString hashPassword(const QString& password, const QByteArray& salt, int iterations);
bool isHashedPassword(const QString& stored);
// Hashed values are checked with their own salt and iterations, clear values as exact,
// case-sensitive texts; both in constant time.
bool passwordMatches(const QString& entry, const QString& stored);

// The executable's file version as "major.minor.release.build".
QString GetAppVersionStr();
// A desktop size divided by 8, rounded to nearest with halves to even (the first window place).
int desktopEighth(int pixels);

// Settings value names of the access password.
inline constexpr char LogInValue[] = "LogIn";
// The first-start password; read from the version's group or the organisation-wide settings,
// clear or already hashed.
inline constexpr char DefaultLogInValue[] = "DefaultLogIn";
inline constexpr char ShippedDefaultLogIn[] = "tulvo";

// The settings side of the password dialog: the check with its first-start values, and the
// stored password change. No window; messages go through messageBox().
class AccessPassword {
public:
    explicit AccessPassword(QString registryKey = ProgramRegistryKey());

    // Desktop size for the first-start window place.
    void setDesktopSize(QSize size) { desktop_ = size; }

    // Reads the stored password, or on the first start of this version writes the first-start
    // values and takes the first-start password. True when the entry matches. A clear value
    // that matches is stored again in the hashed form.
    bool check(const QString& entry);

    // Stores a new password in the hashed form; false (and nothing changes) when this
    // version's settings do not exist or cannot be written.
    bool store(const QString& newPassword);

    QString firstStartPassword() const;
    const QString& registryKey() const { return key_; }

private:
    QString key_;
    QSize desktop_{0, 0};
};

} // namespace kestrova
