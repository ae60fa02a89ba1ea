/*
 * Holds one replaceable lookup in a function-local static, so it exists whenever it is first set
 * or asked.
 */
#include "platform/platformtexts.h"

namespace vantrel::platform {

namespace {
std::function<QString(int)> &lookup()
{
    static std::function<QString(int)> f;
    return f;
}
} // namespace

void setPlatformTextLookup(std::function<QString(int id)> f) { lookup() = std::move(f); }
QString platformText(int id) { return lookup() ? lookup()(id) : QString(); }

} // namespace vantrel::platform
