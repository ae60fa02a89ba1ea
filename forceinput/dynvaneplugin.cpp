/*
 * A new control is built under the given parent, and the caller receives what track returns for
 * it.
 */
#include "forceinput/dynvaneplugin.h"

#include "forceinput/dynvanecontrol.h"
#include "platform/controlruntime/controlserver.h"

namespace dynvane {

QWidget *DynvanePlugin::createControl(QWidget *parent)
{
    return vantrel::controlruntime::track(new DynvaneControl(parent));
}

} // namespace dynvane

VANTREL_CONTROL_SERVER(dynvane::DynvanePlugin)
