/*
 * Opens the per-user QSettings file of the given name under the program's fixed organisation, in
 * the platform's native format.
 */
#include "settings_file.h"

#include <QSettings>

namespace {

constexpr char kOrganization[] = "Taviq";

}  // namespace

std::unique_ptr<QSettings> openUserSettingsFile(const QString& fileName)
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(kOrganization), fileName);
}
