/*
 * Connects the drawing jobs to the program's windows. installDrawingWindows registers the
 * callbacks for the unsaved-changes question, the printer and the DXF file name, and fills the
 * entries through which other code shows, prints or exports a drawing. It has to run before any of
 * these is used.
 */
#include "drawing/forms/drawingwindows.h"

#include "core/document.h"
#include "core/formsupport.h"
#include "platform/mainwindow.h"
#include "core/globals.h"
#include "drawing/forms/drawingprinters.h"
#include "drawing/forms/frmpainting.h"
#include "drawing/forms/frmprintersettings.h"
#include "drawing/forms/paintersurface.h"
#include "drawing/jobs.h"
#include "platform/filedialog.h"

namespace vantrel::forms {

namespace {

// The print job's printer: the drawing printer becomes the program's current printer with the drawing
// paper, and prints with the copies set on it.
std::unique_ptr<drawing::PrinterSurface> openPrinter(const QString &name)
{
    using drawing::PrinterChoice;
    // The printer must become current first, since the paper size and copies below apply to the
    // current printer.
    if (name.isEmpty() || !PrinterChoice::setCurrent(name))
        return nullptr;
    // A refused paper size does not stop the job: the printer keeps the size it had.
    PrinterChoice::setPaperSize(gPaperSize);
    QString title = QStringLiteral("Vantrel");
    if (gDoc) {
        const QString order = gDoc->GetData(DocItem::BestNrBasis) + gDoc->GetData(DocItem::BestNrOptionen);
        // Order parts "AB" and "12" give the job title "Vantrel AB12".
        if (!order.isEmpty())
            title += QStringLiteral(" ") + order;
    }
    return std::make_unique<drawing::QtPrinterSurface>(name, PrinterChoice::copies(), title);
}

// The main window's DXF save dialog; a dialog of its own while there is no main window.
std::optional<QString> chooseDxfFile()
{
    static platform::CommonDialog fallback;
    platform::CommonDialog &dialog = vantrel::platform::mainWindow() ? vantrel::platform::mainWindow()->dxfCommonDialog() : fallback;
    // The dialog object outlives the call, so its fields are set each time, and clearing the name
    // keeps an earlier export's file from being offered again.
    dialog.dialogTitle = QStringLiteral("DXF");
    dialog.filter = QStringLiteral("DXF|*.dxf");
    dialog.defaultExt = QStringLiteral("dxf");
    dialog.fileName.clear();
    dialog.overwritePrompt = true;
    dialog.pathMustExist = true;
    if (!dialog.showSave())
        return std::nullopt;
    return dialog.fileName;
}

} // namespace

void installDrawingWindows()
{
    drawing::setUnsavedChangesQuestion([] {
        // The handler is looked up when the question arises, so one set after installation is
        // still used. Without a handler the answer is true and the job goes on.
        const auto &ask = applicationWindows().unsavedChanges;
        return ask ? ask(vantrel::platform::mainWindowWidget()) : true;
    });
    drawing::setPrinterOpener(openPrinter);
    drawing::setDxfFileChooser(chooseDxfFile);

    SubsystemWindows &windows = subsystemWindows();
    windows.showDrawing = [](const QString &caption) { frmPainting::showModal(caption); };
    windows.printDrawing = [] { Zeichnung_Drucken(); };
    windows.exportDrawing = [](int variant) { Zeichnung_Exportieren(std::int16_t(variant)); };
    windows.printerSettings = [] {
        frmPrinterSettings dialog(vantrel::platform::mainWindowWidget());
        dialog.exec();
    };
}

} // namespace vantrel::forms
