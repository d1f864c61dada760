#include "base/messagebox.h"
#include "base/settings.h"
#include "data/accesspassword.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace kestrova;

namespace {
// PBKDF2-HMAC-SHA-256, "password" / "salt", 4096 iterations, 32 bytes (published test vector).
const QByteArray Rfc4096 =
    QByteArray::fromHex("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");

QString vectorValue()
{
    return QStringLiteral("pbkdf2-sha256$4096$") +
           QLatin1StringView(QByteArray("salt").toBase64()) + QLatin1Char('$') +
           QLatin1StringView(Rfc4096.toBase64());
}

// A quick hash (few iterations) for the table rows; the check uses the stored count.
QString quickHash(const QString& password)
{
    return hashPassword(password, QByteArrayLiteral("0123456789abcdef"), 1000);
}

QString saltOf(const QString& stored)
{
    return stored.split(QLatin1Char('$')).value(2);
}
} // namespace

class TestPassword : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> home;
    QList<MessageRequest> messages;
    MessageHandler previousHandler;

    QString key(const char* version = "V1.0.0 build 1")
    {
        return QStringLiteral("Kestrova-") + QLatin1StringView(version);
    }
    QVariant stored(const QString& registryKey, const char* name)
    {
        auto settings = programSettings(registryKey);
        settings->setFallbacksEnabled(false);
        return settings->value(QLatin1StringView(name));
    }
    void presetLogIn(const QString& registryKey, const QString& value)
    {
        programSettings(registryKey)->setValue(QLatin1StringView(LogInValue), value);
    }

private slots:
    void init()
    {
        home = std::make_unique<QTemporaryDir>();
        QVERIFY(home->isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home->path());
        messages.clear();
        previousHandler = setMessageHandler([this](const MessageRequest& request) {
            messages.append(request);
            return MsgResult::Ok;
        });
    }
    void cleanup() { setMessageHandler(previousHandler); }

    void hashIsPbkdf2Sha256OfUtf8()
    {
        QCOMPARE(hashPassword(QStringLiteral("password"), QByteArrayLiteral("salt"), 4096),
                 vectorValue());
        QVERIFY(passwordMatches(QStringLiteral("password"), vectorValue()));
    }

    void freshHashForm()
    {
        const QString a = hashPassword(QStringLiteral("tulvo"));
        const QString b = hashPassword(QStringLiteral("tulvo"));
        const QRegularExpression form(
            QStringLiteral("^pbkdf2-sha256\\$(\\d+)\\$([A-Za-z0-9+/=]+)\\$([A-Za-z0-9+/=]+)$"));
        const auto match = form.match(a);
        QVERIFY(match.hasMatch());
        QVERIFY(match.captured(1).toInt() >= 100000);
        QVERIFY(QByteArray::fromBase64(match.captured(2).toLatin1()).size() >= 16);
        QVERIFY2(saltOf(a) != saltOf(b), "every hash needs its own random salt");
        QVERIFY(!a.contains(QStringLiteral("tulvo")));
        QVERIFY(passwordMatches(QStringLiteral("tulvo"), a));
        QVERIFY(passwordMatches(QStringLiteral("tulvo"), b));
    }

    void matches_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("expected");
        const QString hashed = quickHash(QStringLiteral("Clave1"));
        QTest::newRow("hashed, right entry") << u"Clave1"_qs << hashed << true;
        QTest::newRow("hashed, wrong entry") << u"Clave2"_qs << hashed << false;
        QTest::newRow("hashed, other case") << u"clave1"_qs << hashed << false;
        QTest::newRow("hashed, entry is the stored text") << hashed << hashed << false;
        QTest::newRow("hashed empty, empty entry") << QString() << quickHash({}) << true;
        QTest::newRow("hashed empty, any entry") << u"x"_qs << quickHash({}) << false;
        QTest::newRow("clear, exact") << u"Clave1"_qs << u"Clave1"_qs << true;
        QTest::newRow("clear, other case") << u"CLAVE1"_qs << u"Clave1"_qs << false;
        QTest::newRow("clear, trailing blank") << u"Clave1 "_qs << u"Clave1"_qs << false;
        QTest::newRow("clear, prefix only") << u"Clav"_qs << u"Clave1"_qs << false;
        QTest::newRow("clear non-ASCII") << u"contraseña"_qs << u"contraseña"_qs << true;
        QTest::newRow("clear empty, empty entry") << QString() << QString() << true;
        QTest::newRow("clear empty, any entry") << u"x"_qs << QString() << false;
        QTest::newRow("truncated hash does not open with the password")
            << u"Clave1"_qs << hashed.left(hashed.size() - 4) << false;
        QTest::newRow("zero iterations is no hash")
            << u"Clave1"_qs << QString(hashed).replace(u"$1000$"_qs, u"$0$"_qs) << false;
        // Must return at once instead of deriving for hours.
        QTest::newRow("huge iteration count is no hash")
            << u"Clave1"_qs << QString(hashed).replace(u"$1000$"_qs, u"$999999999999$"_qs) << false;
    }
    void matches()
    {
        QFETCH(QString, entry);
        QFETCH(QString, stored);
        QFETCH(bool, expected);
        QCOMPARE(passwordMatches(entry, stored), expected);
    }

    void desktopEighth_data()
    {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("expected");
        QTest::newRow("exact") << 1080 << 135;
        QTest::newRow("below half rounds down") << 1082 << 135;
        QTest::newRow("above half rounds up") << 1086 << 136;
        QTest::newRow("half to even, up") << 1084 << 136;
        QTest::newRow("half to even, down") << 1076 << 134;
    }
    void desktopEighth()
    {
        QFETCH(int, pixels);
        QFETCH(int, expected);
        QCOMPARE(kestrova::desktopEighth(pixels), expected);
    }

    void firstStartWritesValues()
    {
        AccessPassword access(key());
        access.setDesktopSize(QSize(1920, 1080));
        QVERIFY(!access.check(QStringLiteral("otra")));
        const QString logIn = stored(key(), LogInValue).toString();
        QVERIFY2(isHashedPassword(logIn), "the first-start password is stored hashed");
        QCOMPARE(stored(key(), "DATABASE").toString(),
                 QDir(programFolder()).filePath(QStringLiteral("Kestrova.cds")));
        QCOMPARE(stored(key(), "Top").toInt(), 135);
        QCOMPARE(stored(key(), "Left").toInt(), 240);
        QCOMPARE(stored(key(), "Height").toInt(), 800);
        QCOMPARE(stored(key(), "Width").toInt(), 1190);
        QCOMPARE(stored(key(), "ver").toString(), GetAppVersionStr());
        QVERIFY(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$"))
                    .match(GetAppVersionStr())
                    .hasMatch());
        // The second try reads the stored value and must not write the first start again.
        QVERIFY(access.check(QStringLiteral("tulvo")));
        QCOMPARE(stored(key(), LogInValue).toString(), logIn);
        QVERIFY(messages.isEmpty());
    }

    void firstStartPasswordSetting_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("opens");
        QTest::newRow("clear setting") << u"Instalador"_qs << u"Instalador"_qs;
        QTest::newRow("hashed setting") << quickHash(u"Instalador"_qs) << u"Instalador"_qs;
    }
    void firstStartPasswordSetting()
    {
        QFETCH(QString, setting);
        QFETCH(QString, opens);
        // Organisation-wide, so that every new version starts with it.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Sorvani"))
            .setValue(QLatin1StringView(DefaultLogInValue), setting);
        QVERIFY2(!programSettingsExist(key()), "organisation-wide values are no version group");
        AccessPassword access(key());
        QVERIFY(!access.check(QStringLiteral("tulvo")));
        QVERIFY(access.check(opens));
        QVERIFY(isHashedPassword(stored(key(), LogInValue).toString()));
    }

    void clearValueOpensAndIsUpgraded()
    {
        presetLogIn(key(), QStringLiteral("Secreto1"));
        AccessPassword access(key());
        QVERIFY(!access.check(QStringLiteral("secreto1")));
        QCOMPARE(stored(key(), LogInValue).toString(), QStringLiteral("Secreto1"));
        QVERIFY(access.check(QStringLiteral("Secreto1")));
        const QString upgraded = stored(key(), LogInValue).toString();
        QVERIFY(isHashedPassword(upgraded));
        QVERIFY(access.check(QStringLiteral("Secreto1")));
        QVERIFY(!access.check(QStringLiteral("tulvo")));
        QCOMPARE(stored(key(), LogInValue).toString(), upgraded);
    }

    void wrongPasswordChangesNothing()
    {
        const QString hashed = quickHash(QStringLiteral("Clave1"));
        presetLogIn(key(), hashed);
        AccessPassword access(key());
        QVERIFY(!access.check(QStringLiteral("tulvo")));
        QVERIFY(!access.check(QString()));
        QCOMPARE(stored(key(), LogInValue).toString(), hashed);
        QVERIFY(access.check(QStringLiteral("Clave1")));
    }

    void changeToEmptyPassword()
    {
        AccessPassword access(key());
        QVERIFY(access.check(QStringLiteral("tulvo")));
        QVERIFY(access.store(QString()));
        QVERIFY(isHashedPassword(stored(key(), LogInValue).toString()));
        QVERIFY(access.check(QString()));
        QVERIFY(!access.check(QStringLiteral("tulvo")));
    }

    void storeNeedsExistingGroup()
    {
        AccessPassword access(key());
        QVERIFY(!access.store(QStringLiteral("nueva")));
        QVERIFY(!programSettingsExist(key()));
    }

    void secondVersionStartsAsFirstStart()
    {
        AccessPassword first(key("V1.0.0 build 1"));
        QVERIFY(first.check(QStringLiteral("tulvo")));
        QVERIFY(first.store(QStringLiteral("nueva")));
        AccessPassword second(key("V1.0.1 build 2"));
        QVERIFY(!second.check(QStringLiteral("nueva")));
        QVERIFY(programSettingsExist(key("V1.0.1 build 2")));
        QVERIFY(second.check(QStringLiteral("tulvo")));
        QVERIFY(first.check(QStringLiteral("nueva")));
        QVERIFY(!first.check(QStringLiteral("tulvo")));
    }

    void groupWithoutLogInAsksFirstStartPassword()
    {
        programSettings(key())->setValue(QStringLiteral("DATABASE"), QStringLiteral("x.cds"));
        AccessPassword access(key());
        QVERIFY2(!access.check(QString()), "a missing value must not mean an empty password");
        QVERIFY(access.check(QStringLiteral("tulvo")));
    }

    void unwritableSettings()
    {
        // A file where the settings folder should be: no user, root included, can write there.
        const QString blocker = home->filePath(QStringLiteral("blocker"));
        QFile file(blocker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, blocker);
        AccessPassword access(key());
        QVERIFY(access.check(QStringLiteral("tulvo")));
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.first().text,
                 QStringLiteral("No habilitado para acceder a la configuración del registro"));
        QVERIFY(!access.check(QStringLiteral("otra")));
        QVERIFY(!access.store(QStringLiteral("nueva")));
        QVERIFY(!QFileInfo(blocker).isDir());
    }
};

QTEST_GUILESS_MAIN(TestPassword)
#include "tst_passworddialog.moc"
