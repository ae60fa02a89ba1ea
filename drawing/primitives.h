#pragma once
// The drawing primitives: every line, arc, circle and text of a drawing goes through these to the output
// target of the running job (screen, printer, DXF file), which the job's context names. On screen and paper
// dashed lines and arcs are drawn as solid pieces in a fixed 20 mm pattern; on the DXF target each primitive
// appends one entity record. Impossible input (an element kind, line style or alignment outside its list, a
// context without target) shows "ERROR 25" and the drawing goes on.
#include "drawing/drawingcontext.h"
#include "drawing/geometry.h"

#include <QString>

#include <cstdint>

namespace vantrel::drawing {
class DrawingSurface;
}

// Line styles: 0 thick solid, 1 thin solid, 2 dashed, 3 dash-dot, 100 thick red (not on the DXF target).
void Zeichne_Strichstaerke_Festlegen(DrawingContext &dc, std::int16_t code);
void Zeichne_Linie(DrawingContext &dc, Punkt p1, Punkt p2);
// angles: X start, Y end, degrees, counter-clockwise.
void Zeichne_Bogen(DrawingContext &dc, Punkt centre, Punkt angles, double radius);
void Zeichne_Kreis(DrawingContext &dc, Punkt centre, double radius);
// alignment 0 left, 1 right, 2 centre; option "a" US units only, "s" SI only, "z" always.
// maxWidth (mm, 0 for none): the width of the text's cell; a longer text is drawn smaller, down to a floor
// (2 mm, or its own height when that is smaller), and what still does not fit is cut and ends with "…".
void Zeichne_Text(DrawingContext &dc, Punkt position, const QString &text, float height, std::int16_t alignment,
                  const QString &option, double maxWidth = 0);
// The replacement of a placeholder text "<nn>"; the empty text for anything else.
QString Platzhalter_Text(const DrawingContext &dc, const QString &text);
// The dash emulation of the screen and the printer, in the surface's pen style; both leave the pen solid.
void Zeichne_Linie_Gestrichelt(vantrel::drawing::DrawingSurface &surface, Punkt p1, Punkt p2);
void Zeichne_Bogen_Gestrichelt(vantrel::drawing::DrawingSurface &surface, Punkt centre, Punkt angles, double radius);
// The drawing font "VKQ VSM", or "Arial" (with a warning once per run) when it is not installed.
void Zeichne_Schrift_Festlegen(DrawingContext &dc);
// The page frame from (0, 0) to (frameWidth, frameHeight), thick.
void Zeichne_Rahmen(DrawingContext &dc);
// The error box of the primitives; the diagnostic is not shown.
void Melde_Fehler(const QString &diagnostic);
