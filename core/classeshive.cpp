#include "core/classeshive.h"

#include "core/settings.h"
#include "platform/controlruntime/classeshive.h"

namespace vantrel {

namespace {

// A store object per call, as the runtime made before: the store's folder is read when it is made.
class SettingsClassesHive : public controlruntime::IClassesHive {
public:
    QString value(const QString &key, const QString &name) override
    {
        return CRegistryAccess().GetSettingString(CRegistryAccess::HKEY_CLASSES_ROOT, key, name, QString());
    }
    void setValue(const QString &key, const QString &name, const QString &value) override
    {
        CRegistryAccess().SaveSettingString(CRegistryAccess::HKEY_CLASSES_ROOT, key, name, value);
    }
    void deleteKey(const QString &key) override { CRegistryAccess().DeleteKey(CRegistryAccess::HKEY_CLASSES_ROOT, key); }
};

SettingsClassesHive &hive()
{
    static SettingsClassesHive h;
    return h;
}

// A control library has no start procedure of its own: its copy of this unit installs the hive when the
// library is loaded, before the program or the registration tool calls an entry point.
[[maybe_unused]] const bool g_installedAtLoad = (installSettingsClassesHive(), true);

} // namespace

void installSettingsClassesHive() { controlruntime::setClassesHive(&hive()); }

} // namespace vantrel
