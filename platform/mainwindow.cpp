/*
 * Reaches the main window through an installed function, asked anew at each call, so the answer
 * may change or be null.
 */
#include "platform/mainwindow.h"

namespace vantrel::platform {

namespace {
MainWindowLookup g_lookup = nullptr;
} // namespace

void setMainWindowLookup(MainWindowLookup lookup) { g_lookup = lookup; }
IMainWindow *mainWindow() { return g_lookup ? g_lookup() : nullptr; }
QWidget *mainWindowWidget()
{
    IMainWindow *w = mainWindow();
    return w ? w->ownerWindow() : nullptr;
}

} // namespace vantrel::platform
