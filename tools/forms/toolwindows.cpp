#include "tools/forms/toolwindows.h"

#include "core/formsupport.h"
#include "platform/mainwindow.h"
#include "tools/forms/frmgaintool.h"
#include "tools/forms/frmwaelzlagereditor.h"

namespace vantrel::forms {

void installToolWindows()
{
    SubsystemWindows &windows = subsystemWindows();
    // The bearing tool belongs to the main window; the gain calculator has no owner.
    windows.bearingTool = [] {
        frmWaelzlagerEditor window(vantrel::platform::mainWindowWidget());
        window.exec();
    };
    windows.gainTool = [] {
        frmGainTool window;
        window.exec();
    };
}

} // namespace vantrel::forms
