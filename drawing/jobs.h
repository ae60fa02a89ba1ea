#pragma once
// The drawing jobs: preview into the drawing window's picture box, printout on the drawing printer, and
// the DXF file. Each job runs alone (a job asked for while another runs returns at once), makes its own
// DrawingContext with its output target and surface, sets up pens, page and placeholders, composes the page
// and ends the output; the engine is idle again afterwards, also when the job failed.
#include "drawing/drawingcontext.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace vantrel::drawing {

class DrawingSurface;
class PrinterSurface;

// Where the jobs meet the user interface; the program installs these, tests install their own.
// The unsaved-changes question before a printout; true when the user cancelled.
using UnsavedChangesQuestion = std::function<bool()>;
UnsavedChangesQuestion setUnsavedChangesQuestion(UnsavedChangesQuestion question);
// Makes the printer of that name the current printer and opens a page on it; nullptr when it can't.
using PrinterOpener = std::function<std::unique_ptr<PrinterSurface>(const QString &printer)>;
PrinterOpener setPrinterOpener(PrinterOpener opener);
// The save dialog of the DXF export (title "DXF", filter "DXF|*.dxf", extension "dxf", overwrite prompt);
// nothing when the user cancelled.
using DxfFileChooser = std::function<std::optional<QString>()>;
DxfFileChooser setDxfFileChooser(DxfFileChooser chooser);
// Sees the context of every job as the job ends (also a failed or cancelled one), for tests that look at
// the frame, scale, pens or placeholders a job used.
using FinishedJobObserver = std::function<void(const DrawingContext &)>;
FinishedJobObserver setFinishedJobObserver(FinishedJobObserver observer);

// True while a job runs.
bool drawingJobRunning();

} // namespace vantrel::drawing

// The preview on the given surface (the drawing window's picture box), always the A4 layout.
void Zeichnung_Anzeigen(vantrel::drawing::DrawingSurface &pictureBox);
// The printout on gPrinter with gPaperSize.
void Zeichnung_Drucken();
// The DXF file: variant 0 plain, 14 or 15 with the catalogue's header and footer templates.
void Zeichnung_Exportieren(std::int16_t variant);
// Pens (screen, printer) or layer names (DXF) for the job's output target.
void Zeichne_Initialisieren(DrawingContext &dc);
// Frame by paper size on the printer page, centred on the printable area.
void Seite_Einrichten(DrawingContext &dc, vantrel::drawing::PrinterSurface &printer);
