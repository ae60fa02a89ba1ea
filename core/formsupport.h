#pragma once
// What the forms of every subsystem share: the windows of the other subsystems and of the application. Nothing
// here needs widgets; the application fills the window tables at start, so that a subsystem starts another's
// window without knowing it. The settings key and the program folder are in core/appinfo.h.
#include "core/appinfo.h"

#include <QString>
#include <functional>

class QWidget;

namespace vantrel::forms {

// The web site shown by the Help menu and the contact window when the setting WebSiteUrl is missing.
inline const QString kDefaultWebSite = QStringLiteral("https://www.vkq.example/");

// The setting WebSiteUrl.
QString webSiteUrl();

// The windows of the other subsystems as the main window starts them. A subsystem that is not part of the
// program leaves its entries empty, and the commands that reach it stay disabled.
struct SubsystemWindows {
    std::function<void()> dbSave;               // frmDBSave, modal
    std::function<void()> dbLoad;               // frmDBLoad, modal
    std::function<void()> importV1;             // frmImportV1, modal
    std::function<void(const QString &caption)> showDrawing; // frmPainting with this caption, modal
    std::function<void()> printDrawing;         // Zeichnung_Drucken
    std::function<void(int variant)> exportDrawing; // Zeichnung_Exportieren(0, 14 or 15)
    std::function<void()> printerSettings;      // frmPrinterSettings, modal
    std::function<void()> bearingTool;          // frmWaelzlagerEditor, modal, owner the main window
    std::function<void()> gainTool;             // frmGainTool, modal
    std::function<void()> download;             // frmDownload, modal
};
SubsystemWindows &subsystemWindows();

// The application's own windows that the subsystems open. Empty entries while there is no application (a
// test of one subsystem): the contact window does not open, and the question before changed work is dropped
// answers Cancel, so nothing is lost.
struct ApplicationWindows {
    std::function<void()> contact;                       // frmKontakt, modal
    std::function<bool(QWidget *owner)> unsavedChanges;  // frmCalcChanged, modal; true: cancelled
};
ApplicationWindows &applicationWindows();

} // namespace vantrel::forms
