#pragma once
// The classes hive of the settings store, as the control runtime sees it: the runtime writes and reads the
// registration entries of a control library (ProgID, class id, library path) but knows nothing of the store
// itself, which belongs to the core. The core installs its store here (core/classeshive.h); without one the
// runtime finds nothing registered and cannot register.
#include <QString>

namespace vantrel::controlruntime {

class IClassesHive {
public:
    virtual ~IClassesHive() = default;
    // The value name of key ("" for the key's default value); empty when missing.
    virtual QString value(const QString &key, const QString &name) = 0;
    virtual void setValue(const QString &key, const QString &name, const QString &value) = 0;
    // Removes key with everything below it.
    virtual void deleteKey(const QString &key) = 0;
};

// Installs the hive (not owned; it must outlive its use); nullptr removes it.
void setClassesHive(IClassesHive *hive);
IClassesHive *classesHive();

} // namespace vantrel::controlruntime
