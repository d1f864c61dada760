/*
 * Opens the settings group of a program version and picks the folder for the default database
 * file. The overloads without a key pass ProgramRegistryKey() to those with one, so both forms
 * reach the same group. Each programSettings() call builds a new QSettings object that the caller
 * owns.
 */
#include "base/settings.h"

#include "lang/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kestrova {

QString ProgramRegistryKey()
{
    return QStringLiteral("Kestrova-") + ProgramVersionText();
}

std::unique_ptr<QSettings> programSettings()
{
    return programSettings(ProgramRegistryKey());
}

std::unique_ptr<QSettings> programSettings(const QString& registryKey)
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Sorvani"), registryKey);
}

bool programSettingsExist()
{
    return programSettingsExist(ProgramRegistryKey());
}

bool programSettingsExist(const QString& registryKey)
{
    // allKeys() also lists the organisation-wide fallbacks; those do not make a version's group.
    const auto settings = programSettings(registryKey);
    settings->setFallbacksEnabled(false);
    return !settings->allKeys().isEmpty();
}

QString programFolder()
{
    const QString exeDir = QCoreApplication::applicationDirPath();
    const QFileInfo info(exeDir);
    // An executable folder the user cannot write to, common with system-wide installations, falls
    // through to the user's data folder.
    if (!exeDir.isEmpty() && info.isDir() && info.isWritable())
        return QDir::cleanPath(exeDir);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return QDir::cleanPath(data);
}

} // namespace kestrova
