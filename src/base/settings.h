#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace kestrova {

// The program's settings: organisation "Sorvani", application "Kestrova-" + ProgramVersionText(),
// native format. One group per program version, so a new version starts like a first start.
QString ProgramRegistryKey();
std::unique_ptr<QSettings> programSettings();
// The settings group of any program version (registryKey as ProgramRegistryKey() builds it).
std::unique_ptr<QSettings> programSettings(const QString& registryKey);

// Whether the settings of this program version exist at all (the registry key of the original).
// Only the version's own group counts, not the organisation-wide values it falls back to.
bool programSettingsExist();
bool programSettingsExist(const QString& registryKey);

// Folder for the default database file: the executable's folder when writable, otherwise the
// user's application data folder (created when missing).
QString programFolder();

} // namespace kestrova
