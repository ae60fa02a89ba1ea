#pragma once
// What the subsystems' windows use of the main window: the owner of their modal windows, its three common
// dialogs (so that a file dialog opens in the folder last chosen there), and the commands of its menus that
// follow the design. The application's main window implements it and names itself at start; a subsystem
// asks mainWindow(), which is null while there is none (a test of one subsystem).
class QWidget;

namespace vantrel::platform {

class CommonDialog;

class IMainWindow {
public:
    virtual ~IMainWindow() = default;
    virtual QWidget *ownerWindow() = 0;
    virtual CommonDialog &commonDialog() = 0;   // files of designs and V1 designs
    virtual CommonDialog &dbCommonDialog() = 0; // design databases
    virtual CommonDialog &dxfCommonDialog() = 0;
    // Builds the main window's view again (after a design came from a design database).
    virtual void InitView() = 0;
    virtual void EnableDrawingCommands(bool printerInstalled) = 0;
    virtual void DisableDrawingCommands() = 0;
};

// The main window as the application knows it; the application installs the lookup.
using MainWindowLookup = IMainWindow *(*)();
void setMainWindowLookup(MainWindowLookup lookup);
IMainWindow *mainWindow();
// The owner for a modal window: the main window, or none.
QWidget *mainWindowWidget();

} // namespace vantrel::platform
