#pragma once

namespace vantrel::forms {

// Makes the drawing window, the printout, the DXF export and the printer settings dialog reachable from the
// main window's commands (fills subsystemWindows().showDrawing, .printDrawing, .exportDrawing and
// .printerSettings), and connects the drawing jobs to the program's printers, its unsaved-changes question
// and its DXF save dialog. Call before the main window is built.
void installDrawingWindows();

} // namespace vantrel::forms
