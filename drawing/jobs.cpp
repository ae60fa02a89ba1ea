/*
 * Runs the preview, printout and DXF export, from an empty DrawingContext to finished output. Each
 * job gives way when another holds the busy flag, takes it through a guard, points the context at
 * its target and surface, sets up pens and frame, and only then fills the placeholders and
 * composes the sheet. Exceptions derived from std::exception that are thrown on the way end as a
 * message box while the job still counts as running. Questions to the user and the opening of the
 * printer go through replaceable function objects held in function-local statics.
 */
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
#include "drawing/outputtarget.h"
#include "drawing/page.h"
#include "drawing/placeholders.h"
#include "drawing/surface.h"

#include <QFileInfo>

#include <stdexcept>
#include <utility>

using namespace vantrel::drawing;

namespace {

// The static is built on the first call, so a hook can be installed even during static
// initialisation. The returned reference lets the setter swap the value in place.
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
FinishedJobObserver &finishedObserver()
{
    static FinishedJobObserver o;
    return o;
}
// The busy guard: message boxes inside a job let window events through, and a job they ask for must find
// the engine taken. It is the one thing the jobs share.
bool &jobRunning()
{
    static bool running = false;
    return running;
}

// Marks the engine busy for the job's run and idle again on every way out.
struct JobGuard {
    // Sets the flag without testing it, so a job must check jobRunning() first: a second guard
    // would release the engine while the first job still runs.
    explicit JobGuard(const DrawingContext &dc) : m_dc(dc) { jobRunning() = true; }
    ~JobGuard()
    {
        // Cleared before the observer is called, so the observer already finds the engine idle. It
        // runs inside a destructor and therefore must not throw.
        jobRunning() = false;
        if (finishedObserver())
            finishedObserver()(m_dc);
    }
    JobGuard(const JobGuard &) = delete;
    JobGuard &operator=(const JobGuard &) = delete;

private:
    // Only a reference, so each job declares its context before the guard: locals are destroyed in
    // reverse order and the observer still gets a live context.
    const DrawingContext &m_dc;
};

// The failure of a job as the user reads it.
QString failureText(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const vantrel::dao::Error *>(&e))
        return GetText(501) + QStringLiteral("\n") + db->description();
    // Texts thrown in the jobs below come from toStdString(), which encodes UTF-8, so umlauts
    // survive the way back into a QString.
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
    // Hands back the previous hook, so that a caller can reinstall it afterwards.
    return std::exchange(unsavedQuestion(), std::move(question));
}

PrinterOpener setPrinterOpener(PrinterOpener opener) { return std::exchange(printerOpener(), std::move(opener)); }

DxfFileChooser setDxfFileChooser(DxfFileChooser chooser) { return std::exchange(dxfChooser(), std::move(chooser)); }

FinishedJobObserver setFinishedJobObserver(FinishedJobObserver observer)
{
    return std::exchange(finishedObserver(), std::move(observer));
}

bool drawingJobRunning() { return jobRunning(); }

} // namespace vantrel::drawing

void Zeichne_Initialisieren(DrawingContext &dc)
{
    // The job has to set dc.target before this call; without a target the pens silently keep their
    // defaults.
    if (dc.target)
        dc.target->setUpPens();
}

// Expects a positive ScaleHeight in millimetres and negates it so that y grows upwards, while
// pageSize keeps the positive values. The scale origin ends up at the lower left corner of the
// frame: a printable area of 287 by 200 with a frame of 277 by 190 gives ScaleLeft -5 and ScaleTop
// 195, which leaves 5 mm on all four sides.
void Seite_Einrichten(DrawingContext &dc, PrinterSurface &printer)
{
    dc.pageSize[0] = float(printer.ScaleWidth);
    dc.pageSize[1] = float(printer.ScaleHeight);
    printer.ScaleHeight = -printer.ScaleHeight;
    const float pw = dc.pageSize[0];
    const float ph = dc.pageSize[1];
    // A printer that keeps portrait gets the landscape frame of its paper all the same, clipped to the page,
    // so the sheet never lands outside the printable area.
    switch (printer.paperSize()) {
    case 8:
        dc.frameWidth = 380;
        dc.frameHeight = 257;
        break;
    case 9:
        dc.frameWidth = 277;
        dc.frameHeight = 190;
        break;
    case 1:
        dc.frameWidth = 259.4f;
        dc.frameHeight = 195.9f;
        break;
    case 5:
        dc.frameWidth = 335.6f;
        dc.frameHeight = 195.9f;
        break;
    default:
        // Paper of another size: a frame 10 mm inside the printable area.
        dc.frameWidth = pw - 20;
        dc.frameHeight = ph - 20;
        break;
    }
    // Clips to 1 mm less than the printable width: with 200 mm available, a 277 mm frame becomes
    // 199 mm.
    if (pw - 1 < dc.frameWidth)
        dc.frameWidth = pw - 1;
    if (ph - 1 < dc.frameHeight)
        dc.frameHeight = ph - 1;
    printer.ScaleLeft = -(double(pw) - double(dc.frameWidth)) / 2;
    printer.ScaleTop = double(dc.frameHeight) + (double(ph) - double(dc.frameHeight)) / 2;
}

void Zeichnung_Anzeigen(DrawingSurface &pictureBox)
{
    if (jobRunning())
        return;
    DrawingContext dc;
    ScreenTarget screen(dc, pictureBox);
    // Declared outside the try block, so the engine stays taken while the failure box of the catch
    // branch is open.
    JobGuard job(dc);
    try {
        dc.target = &screen;
        dc.surface = &pictureBox;
        dc.turnSensor = gTurnSensor;
        pictureBox.clear();
        Zeichne_Initialisieren(dc);
        // The 277 by 190 frame plus 10 mm on each side makes 297 by 210; the negative height turns
        // y upwards, as Seite_Einrichten does for the printer.
        pictureBox.setScale(-10, 200, 297, -210);
        dc.frameWidth = 277;
        dc.frameHeight = 190;
        dc.scale = 1;
        Platzhalter_Fuellen(dc);
        Zeichne_Blatt(dc);
    } catch (const std::exception &e) {
        reportFailure(e, QStringLiteral("Vantrel"));
    }
}

void Zeichnung_Drucken()
{
    // Asked before the busy check, so a job started while the question is open is still noticed
    // below. Without a document or an installed question the printout simply goes on.
    if (gDoc && gDoc->UserChangedData() && unsavedQuestion() && unsavedQuestion()())
        return;
    if (jobRunning())
        return;
    DrawingContext dc;
    JobGuard job(dc);
    std::unique_ptr<PrinterSurface> printer;
    // Stays empty until the opener has delivered a printer, because the target holds a reference
    // to it.
    std::optional<PrinterTarget> paper;
    try {
        if (printerOpener())
            printer = printerOpener()(gPrinter);
        if (!printer)
            throw std::runtime_error(GetText(540).toStdString());
        printer->setPaperSize(gPaperSize);
        paper.emplace(dc, *printer);
        dc.target = &*paper;
        dc.surface = printer.get();
        dc.turnSensor = gTurnSensor;
        printer->setLandscape();
        printer->setScaleModeMillimetres();
        printer->beginDocument();
        // Read back from the printer, so the scale follows the paper it reports and not the one
        // requested. The factors match the frames against the 277 by 190 layout: 259.4 / 277 is
        // about 0.936 for code 1, and 257 / 190 about 1.35 for code 8.
        const int paperCode = printer->paperSize();
        dc.scale = paperCode == 1 ? 0.936f : paperCode == 8 ? 1.35f : 1.0f;
        Zeichne_Initialisieren(dc);
        Seite_Einrichten(dc, *printer);
        Platzhalter_Fuellen(dc);
        Zeichne_Blatt(dc);
        printer->endDocument();
    } catch (const std::exception &e) {
        // Null when the opener failed. Otherwise this also runs for failures before
        // beginDocument() or in endDocument().
        if (printer)
            printer->abortDocument();
        reportFailure(e, QStringLiteral("Vantrel"));
    }
}

void Zeichnung_Exportieren(std::int16_t variant)
{
    if (jobRunning())
        return;
    DrawingContext dc;
    JobGuard job(dc);
    dc.dxfVersion = variant;
    dc.scale = 1;
    dc.frameWidth = 277;
    dc.frameHeight = 190;
    // The dialog already counts as part of the job. No installed chooser is treated like a cancel,
    // and the guard still notifies the observer.
    const std::optional<QString> chosen = dxfChooser() ? dxfChooser()() : std::nullopt;
    if (!chosen)
        return;
    dc.dxfFileName = *chosen;
    MetricsSurface metrics;
    DxfWriter writer(variant);
    DxfTarget file(dc, writer);
    try {
        dc.target = &file;
        dc.turnSensor = gTurnSensor;
        Zeichne_Initialisieren(dc);
        dc.surface = &metrics;
        QString header, footer;
        if (variant == 14 || variant == 15) {
            // Looks up the row named by kind and variant, for example AcadHeader14. A missing row
            // only gives false, whereas a database that is not open throws and ends the export.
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
            // The templates are used as a pair: when either is missing, the export falls back to
            // the plain form and ignores the one that was found.
            if (!haveHeader || !haveFooter)
                dc.dxfVersion = 0;
        } else {
            dc.dxfVersion = 0;
        }
        // The writer was built with the requested variant and has to learn of a fallback to 0
        // before the first record is written.
        writer.setVersion(dc.dxfVersion);
        if (dc.dxfVersion > 0)
            writer.raw(header);
        writer.group(0, QStringLiteral("SECTION"));
        writer.group(2, QStringLiteral("ENTITIES"));
        Platzhalter_Fuellen(dc);
        Zeichne_Blatt(dc);
        writer.group(0, QStringLiteral("ENDSEC"));
        if (dc.dxfVersion > 0)
            writer.raw(footer);
        writer.group(0, QStringLiteral("EOF"));

        // Written in one go through a temporary file: an existing file is replaced only by a complete one, and
        // a write, sync or close that fails is reported with the system's reason.
        QString reason;
        if (!vantrel::WriteFileSafely(dc.dxfFileName, writer.bytes(), &reason))
            throw std::runtime_error(GetText(541).arg(QFileInfo(dc.dxfFileName).fileName(), reason).toStdString());
    } catch (const std::exception &e) {
        reportFailure(e, QStringLiteral("Vantrel V2"));
    }
}
