#pragma once

namespace vantrel::forms {

// Makes the bearing tool and the gain calculator reachable from the main window's commands (fills
// subsystemWindows().bearingTool and .gainTool). Call before the main window is built.
void installToolWindows();

} // namespace vantrel::forms
