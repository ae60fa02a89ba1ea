#include "platform/controlruntime/classeshive.h"

namespace vantrel::controlruntime {

namespace {
// Constant-initialised, so that a hive installed from another unit's static initialiser is never overwritten.
IClassesHive *g_hive = nullptr;
} // namespace

void setClassesHive(IClassesHive *hive) { g_hive = hive; }
IClassesHive *classesHive() { return g_hive; }

} // namespace vantrel::controlruntime
