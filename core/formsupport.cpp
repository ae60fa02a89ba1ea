#include "core/formsupport.h"

#include "core/appinfo.h"
#include "core/filehelpers.h"
#include "core/globals.h"
#include "core/settings.h"

namespace vantrel::forms {

namespace {
QString &folderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    const QString &folder = folderOverride();
    return WithTrailingBackslash(folder.isEmpty() ? dataFolder() : folder);
}

void setProgramFolder(const QString &folder) { folderOverride() = folder; }

QString webSiteUrl()
{
    return gRegistry.GetSettingString(CRegistryAccess::HKEY_LOCAL_MACHINE, kProgramKey, QStringLiteral("WebSiteUrl"),
                                      kDefaultWebSite);
}

SubsystemWindows &subsystemWindows()
{
    static SubsystemWindows windows;
    return windows;
}

ApplicationWindows &applicationWindows()
{
    static ApplicationWindows windows;
    return windows;
}

} // namespace vantrel::forms
