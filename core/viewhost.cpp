/*
 * Keeps the one installed host in a process-wide pointer, without owning or deleting it.
 */
#include "core/viewhost.h"

namespace vantrel {

namespace {
IViewHost *g_viewHost = nullptr;
} // namespace

IViewHost *setViewHost(IViewHost *host)
{
    IViewHost *previous = g_viewHost;
    g_viewHost = host;
    return previous;
}

IViewHost *viewHost() { return g_viewHost; }

} // namespace vantrel
