#pragma once
// What the forms of the application core share: the help file by
// language, the windows of the other subsystems, and the logo.
#include "core/appinfo.h"

#include <QPixmap>
#include <QString>
#include <functional>

namespace vantrel::forms {

// The web site shown by the Help menu and the contact window when the setting WebSiteUrl is missing.
inline const QString kDefaultWebSite = QStringLiteral("https://www.vkq.example/");

// Sets the application's help file for gLanguage.
void setHelpFileForLanguage();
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

// The logo of the toolbar, the splash window and the about box (194 x 55 pixels).
QPixmap vantrelLogo();

} // namespace vantrel::forms
