/*
 * Creates the control widget under the given parent, passes it through the control runtime's track
 * call and names the plugin class to the server macro.
 */
#include "forcediagram/dynvaneoptplugin.h"

#include "forcediagram/dynvanecontrolopt.h"
#include "platform/controlruntime/controlserver.h"

namespace dynvaneopt {

QWidget *DynvaneOptPlugin::createControl(QWidget *parent)
{
    return vantrel::controlruntime::track(new DynvaneControlOpt(parent));
}

} // namespace dynvaneopt

VANTREL_CONTROL_SERVER(dynvaneopt::DynvaneOptPlugin)
