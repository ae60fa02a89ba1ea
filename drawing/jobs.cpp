#include "drawing/jobs.h"

#include "core/database.h"
#include "core/dbaccess.h"
#include "core/document.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/safefile.h"
#include "core/texts.h"
#include "drawing/drawingstate.h"
#include "drawing/dxfwriter.h"
#include "drawing/page.h"
#include "drawing/placeholders.h"
#include "drawing/surface.h"

#include <QFileInfo>

#include <stdexcept>
#include <utility>

using namespace vantrel::drawing;

namespace {

UnsavedChangesQuestion &unsavedQuestion()
{
    static UnsavedChangesQuestion q;
    return q;
}
PrinterOpener &printerOpener()
{
    static PrinterOpener o;
    return o;
}
DxfFileChooser &dxfChooser()
{
    static DxfFileChooser c;
    return c;
}

// Ends a job on every way out: the engine is idle again.
struct JobGuard {
    JobGuard(std::int16_t target)
    {
        gDrawingBusy = true;
        gOutputTarget = target;
    }
    ~JobGuard()
    {
        // Nothing reads the surface between jobs; it may be gone by the next one.
        gSurface = nullptr;
        gDxfFile = nullptr;
        gDrawingBusy = false;
        gOutputTarget = targetIdle;
    }
};

// The failure of a job as the user reads it.
QString failureText(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const vantrel::dao::Error *>(&e))
        return GetText(501) + QStringLiteral("\n") + db->description();
    return QString::fromUtf8(e.what());
}

void reportFailure(const std::exception &e, const QString &title)
{
    MsgBox(failureText(e), vbOKOnly | vbExclamation, title);
}

} // namespace

namespace vantrel::drawing {

UnsavedChangesQuestion setUnsavedChangesQuestion(UnsavedChangesQuestion question)
{
    return std::exchange(unsavedQuestion(), std::move(question));
}

PrinterOpener setPrinterOpener(PrinterOpener opener) { return std::exchange(printerOpener(), std::move(opener)); }

DxfFileChooser setDxfFileChooser(DxfFileChooser chooser) { return std::exchange(dxfChooser(), std::move(chooser)); }

} // namespace vantrel::drawing

void Zeichne_Initialisieren()
{
    switch (gOutputTarget) {
    case targetScreen:
        gThickWidth = 1;
        gThinWidth = 1;
        gThinColor = 0xC0C0C0;
        break;
    case targetPrinter: {
        int q = 0;
        try {
            auto *printer = dynamic_cast<PrinterSurface *>(gSurface);
            const std::optional<int> quality = printer ? printer->printQuality() : std::optional<int>(0);
            // A driver that reports no quality is taken as 600 dpi.
            q = quality ? *quality : 600;
        } catch (...) {
            q = 0;
        }
        if (q <= 200)
            gThinWidth = 1;
        else if (q <= 450)
            gThinWidth = 2;
        else if (q <= 900)
            gThinWidth = 4;
        else if (q <= 1800)
            gThinWidth = 8;
        else
            gThinWidth = 16;
        gThickWidth = std::int16_t(2 * gThinWidth);
        gThinColor = 0;
        break;
    }
    case targetDxf:
        gLayerNames = {QStringLiteral("SOLID_LINE_THICK"), QStringLiteral("SOLID_LINE_THIN"),
                       QStringLiteral("DASH_LINE"), QStringLiteral("DASH_DOT_LINE"), QStringLiteral("TEXT")};
        break;
    default:
        break;
    }
}

void Seite_Einrichten()
{
    auto *printer = dynamic_cast<PrinterSurface *>(gSurface);
    if (!printer)
        return;
    gPageSize[0] = float(printer->ScaleWidth);
    gPageSize[1] = float(printer->ScaleHeight);
    printer->ScaleHeight = -printer->ScaleHeight;
    const float pw = gPageSize[0];
    const float ph = gPageSize[1];
    // A printer that keeps portrait gets the landscape frame of its paper all the same, clipped to the page,
    // so the sheet never lands outside the printable area.
    switch (printer->paperSize()) {
    case 8:
        gFrameWidth = 380;
        gFrameHeight = 257;
        break;
    case 9:
        gFrameWidth = 277;
        gFrameHeight = 190;
        break;
    case 1:
        gFrameWidth = 259.4f;
        gFrameHeight = 195.9f;
        break;
    case 5:
        gFrameWidth = 335.6f;
        gFrameHeight = 195.9f;
        break;
    default:
        // Paper of another size: a frame 10 mm inside the printable area.
        gFrameWidth = pw - 20;
        gFrameHeight = ph - 20;
        break;
    }
    if (pw - 1 < gFrameWidth)
        gFrameWidth = pw - 1;
    if (ph - 1 < gFrameHeight)
        gFrameHeight = ph - 1;
    printer->ScaleLeft = -(double(pw) - double(gFrameWidth)) / 2;
    printer->ScaleTop = double(gFrameHeight) + (double(ph) - double(gFrameHeight)) / 2;
}

void Zeichnung_Anzeigen(DrawingSurface &pictureBox)
{
    if (gDrawingBusy)
        return;
    JobGuard job(targetScreen);
    try {
        gSurface = &pictureBox;
        pictureBox.clear();
        Zeichne_Initialisieren();
        pictureBox.setScale(-10, 200, 297, -210);
        gFrameWidth = 277;
        gFrameHeight = 190;
        gScale = 1;
        Platzhalter_Fuellen();
        Zeichne_Blatt();
    } catch (const std::exception &e) {
        reportFailure(e, QStringLiteral("Vantrel"));
    }
}

void Zeichnung_Drucken()
{
    if (gDoc && gDoc->UserChangedData() && unsavedQuestion() && unsavedQuestion()())
        return;
    if (gDrawingBusy)
        return;
    JobGuard job(targetPrinter);
    std::unique_ptr<PrinterSurface> printer;
    try {
        if (printerOpener())
            printer = printerOpener()(gPrinter);
        if (!printer)
            throw std::runtime_error(GetText(540).toStdString());
        printer->setPaperSize(gPaperSize);
        gSurface = printer.get();
        printer->setLandscape();
        printer->setScaleModeMillimetres();
        printer->beginDocument();
        const int paper = printer->paperSize();
        gScale = paper == 1 ? 0.936f : paper == 8 ? 1.35f : 1.0f;
        Zeichne_Initialisieren();
        Seite_Einrichten();
        Platzhalter_Fuellen();
        Zeichne_Blatt();
        printer->endDocument();
    } catch (const std::exception &e) {
        if (printer)
            printer->abortDocument();
        reportFailure(e, QStringLiteral("Vantrel"));
    }
}

void Zeichnung_Exportieren(std::int16_t variant)
{
    if (gDrawingBusy)
        return;
    JobGuard job(targetDxf);
    gDxfVersion = variant;
    gScale = 1;
    gFrameWidth = 277;
    gFrameHeight = 190;
    const std::optional<QString> chosen = dxfChooser() ? dxfChooser()() : std::nullopt;
    if (!chosen)
        return;
    gDxfFileName = *chosen;
    MetricsSurface metrics;
    DxfWriter writer(variant);
    try {
        Zeichne_Initialisieren();
        gSurface = &metrics;
        QString header, footer;
        if (variant == 14 || variant == 15) {
            auto templateText = [variant](const char *kind, QString &out) {
                auto rs = gDB.GetRecordset(QStringLiteral("SELECT * FROM DXF WHERE Object = ?"),
                                           {QString::fromLatin1(kind) + QString::number(variant)});
                if (!rs)
                    throw vantrel::dao::Error(vantrel::dao::errObjectRequired, QStringLiteral("The catalogue database is not open."));
                if (rs->AtEOF())
                    return false;
                out = gDB.GetString(*rs, QStringLiteral("Content"));
                return true;
            };
            const bool haveHeader = templateText("AcadHeader", header);
            const bool haveFooter = templateText("AcadFooter", footer);
            if (!haveHeader || !haveFooter)
                gDxfVersion = 0;
        } else {
            gDxfVersion = 0;
        }
        writer.setVersion(gDxfVersion);
        gDxfFile = &writer;
        if (gDxfVersion > 0)
            writer.raw(header);
        writer.group(0, QStringLiteral("SECTION"));
        writer.group(2, QStringLiteral("ENTITIES"));
        Platzhalter_Fuellen();
        Zeichne_Blatt();
        writer.group(0, QStringLiteral("ENDSEC"));
        if (gDxfVersion > 0)
            writer.raw(footer);
        writer.group(0, QStringLiteral("EOF"));
        gDxfFile = nullptr;

        // Written in one go through a temporary file: an existing file is replaced only by a complete one, and
        // a write, sync or close that fails is reported with the system's reason.
        QString reason;
        if (!vantrel::WriteFileSafely(gDxfFileName, writer.bytes(), &reason))
            throw std::runtime_error(GetText(541).arg(QFileInfo(gDxfFileName).fileName(), reason).toStdString());
    } catch (const std::exception &e) {
        gDxfFile = nullptr;
        reportFailure(e, QStringLiteral("Vantrel V2"));
    }
}
