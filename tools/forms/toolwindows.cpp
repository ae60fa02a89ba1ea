#include "tools/forms/toolwindows.h"

#include "core/forms/formsupport.h"
#include "core/forms/frmmain.h"
#include "tools/forms/frmgaintool.h"
#include "tools/forms/frmwaelzlagereditor.h"

namespace vantrel::forms {

void installToolWindows()
{
    SubsystemWindows &windows = subsystemWindows();
    // The bearing tool belongs to the main window; the gain calculator has no owner.
    windows.bearingTool = [] {
        frmWaelzlagerEditor window(gMainForm);
        window.exec();
    };
    windows.gainTool = [] {
        frmGainTool window;
        window.exec();
    };
}

} // namespace vantrel::forms
