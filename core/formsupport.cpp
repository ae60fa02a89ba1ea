/*
 * Looks up the web site setting and hands out two process-wide window tables by reference, so
 * entries set through one call are seen by later callers.
 */
#include "core/formsupport.h"

#include "core/appinfo.h"
#include "core/filehelpers.h"
#include "core/globals.h"
#include "core/settings.h"

namespace vantrel::forms {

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
