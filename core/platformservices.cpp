#include "core/platformservices.h"

#include "core/classeshive.h"
#include "core/texts.h"
#include "platform/platformtexts.h"

namespace vantrel {

void installPlatformServices()
{
    installSettingsClassesHive();
    platform::setPlatformTextLookup(&GetText);
}

} // namespace vantrel
