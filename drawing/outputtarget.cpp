/*
 * Turns the lines, arcs, circles and texts of a sheet into pen strokes on a surface or into DXF
 * records. A job first calls setUpPens(), which stores widths, colours or layer names in the
 * shared context; setLineStyle() then selects among them for the primitives that follow. Screen
 * and printer share the canvas code and differ in pens, font size and paper code, while the DXF
 * target hands each primitive to its writer.
 */
#include "drawing/outputtarget.h"

#include "core/numbers.h"
#include "drawing/dxfwriter.h"
#include "drawing/primitives.h"
#include "drawing/surface.h"

#include <optional>

namespace vantrel::drawing {

using vantrel::toSingle;

// Needs the job's surface in the context and grows with its height: Height() 3150 and a text
// height of 5 give 5, times 1.2 makes 6.
float OutputTarget::fontSize(float height) const
{
    return toSingle(m_dc.surface->Height() * double(height) / 15 / 210) * 1.2f;
}

void CanvasTarget::setLineStyle(std::int16_t code)
{
    DrawingSurface &s = m_surface;
    switch (code) {
    case 0:
        s.DrawStyle = styleSolid;
        s.DrawWidth = m_dc.thickWidth;
        s.ForeColor = 0;
        break;
    case 1:
        s.DrawStyle = styleSolid;
        s.DrawWidth = m_dc.thinWidth;
        s.ForeColor = m_dc.thinColor;
        break;
    case 2:
        s.DrawStyle = styleDash;
        s.DrawWidth = m_dc.thinWidth;
        s.ForeColor = m_dc.thinColor;
        break;
    case 3:
        s.DrawStyle = styleDashDot;
        s.DrawWidth = m_dc.thinWidth;
        s.ForeColor = m_dc.thinColor;
        break;
    case 100:
        s.DrawStyle = styleSolid;
        s.DrawWidth = m_dc.thickWidth;
        s.ForeColor = 255;
        break;
    default:
        // An unknown code leaves the pen of the previous style in place.
        Melde_Fehler(QStringLiteral("Sub Zeichne_Strichstaerke_Festlegen -- 4002"));
    }
}

void CanvasTarget::line(Punkt from, Punkt to)
{
    if (m_surface.DrawStyle > 0)
        Zeichne_Linie_Gestrichelt(m_surface, from, to);
    else
        m_surface.line(from, to);
}

void CanvasTarget::arc(Punkt centre, Punkt angles, double radius)
{
    // The surface draws counter-clockwise from start to end; an end of 0 is a full turn.
    const double a1 = Normiere_Winkel(angles.X);
    // An end of 360 is normalised to 0 and then set back to 360, so an arc from 270 to 360 remains
    // a quarter and does not collapse.
    double a2 = Normiere_Winkel(angles.Y);
    if (a2 == 0)
        a2 = 360;
    // The dashed emulation takes degrees, the surface's own arc takes radians.
    if (m_surface.DrawStyle > 0)
        Zeichne_Bogen_Gestrichelt(m_surface, centre, Punkt{a1, a2}, radius);
    else
        m_surface.arc(centre, radius, a1 * kPi / 180, a2 * kPi / 180);
}

void CanvasTarget::circle(Punkt centre, double radius)
{
    // Saved first because the emulation changes the pen. The two halves, 45 to 225 and 225 to 405,
    // together make 360 degrees.
    const int style = m_surface.DrawStyle;
    if (style > 0) {
        // The emulation leaves the pen solid: the second half gets the style back first.
        Zeichne_Bogen_Gestrichelt(m_surface, centre, Punkt{45, 225}, radius);
        m_surface.DrawStyle = style;
        Zeichne_Bogen_Gestrichelt(m_surface, centre, Punkt{225, 405}, radius);
    } else {
        m_surface.circle(centre, radius);
    }
}

float CanvasTarget::textTop(double y, float height) const
{
    // The surface places a text by the top of its cell; the element's point is the foot of the text.
    return toSingle(y + double(toSingle(1.3125 * double(height))));
}

// Prints at the surface's current position with its current font, so the caller must have set
// both; the arguments other than the text serve the DXF target.
void CanvasTarget::text(float, float, float, const QString &text, std::int16_t, Punkt) { m_surface.print(text); }

void CanvasTarget::beginPage()
{
    m_surface.FillTransparent = true;
    // Stays invisible until setLineStyle() selects a pen.
    m_surface.DrawStyle = styleInvisible;
}

void ScreenTarget::setUpPens()
{
    // Both widths are 1, so on screen thick and thin differ by colour alone.
    m_dc.thickWidth = 1;
    m_dc.thinWidth = 1;
    m_dc.thinColor = 0xC0C0C0;
}

PrinterTarget::PrinterTarget(DrawingContext &dc, PrinterSurface &printer) : CanvasTarget(dc, printer), m_printer(printer)
{
}

void PrinterTarget::setUpPens()
{
    int q = 0;
    try {
        const std::optional<int> quality = m_printer.printQuality();
        // A driver that reports no quality is taken as 600 dpi.
        q = quality ? *quality : 600;
    } catch (...) {
        // A failing query does not stop the printout; 0 falls into the lowest step and gives the
        // thinnest pens.
        q = 0;
    }
    // The width follows the resolution: 600 gives 4 and 1200 gives 8, the same ratio, with thick
    // lines twice as wide.
    if (q <= 200)
        m_dc.thinWidth = 1;
    else if (q <= 450)
        m_dc.thinWidth = 2;
    else if (q <= 900)
        m_dc.thinWidth = 4;
    else if (q <= 1800)
        m_dc.thinWidth = 8;
    else
        m_dc.thinWidth = 16;
    m_dc.thickWidth = std::int16_t(2 * m_dc.thinWidth);
    m_dc.thinColor = 0;
}

// Millimetres to points, enlarged by 1.6: a height of 2.5 gives about 11.3, whatever the size of
// the surface.
float PrinterTarget::fontSize(float height) const { return toSingle(double(height) * 72 / 25.4 * 1.6); }

int PrinterTarget::paperSize() const { return m_printer.paperSize(); }

void DxfTarget::setUpPens()
{
    // The order is fixed: setLineStyle() uses codes 0 to 3 as the index, and text() takes entry 4.
    m_dc.layerNames = {QStringLiteral("SOLID_LINE_THICK"), QStringLiteral("SOLID_LINE_THIN"),
                       QStringLiteral("DASH_LINE"), QStringLiteral("DASH_DOT_LINE"), QStringLiteral("TEXT")};
}

void DxfTarget::setLineStyle(std::int16_t code)
{
    // Guards the array index. Code 100 has no layer of its own, so it is reported and the current
    // layer stays.
    if (code < 0 || code > 3)
        Melde_Fehler(QStringLiteral("Sub Zeichne_Strichstaerke_Festlegen -- 4003"));
    else
        m_dc.currentLayer = m_dc.layerNames[std::size_t(code)];
}

void DxfTarget::line(Punkt from, Punkt to) { m_writer.line(from, to, m_dc.currentLayer); }

// The record keeps the angles as handed in.
void DxfTarget::arc(Punkt centre, Punkt angles, double radius)
{
    m_writer.arc(centre, radius, angles.X, angles.Y, m_dc.currentLayer);
}

void DxfTarget::circle(Punkt centre, double radius) { m_writer.circle(centre, radius, m_dc.currentLayer); }

// The foot of the text serves directly as its y, without the cell height that the canvas adds.
float DxfTarget::textTop(double y, float) const { return toSingle(y); }

void DxfTarget::text(float anchorX, float anchorY, float height, const QString &text, std::int16_t alignment,
                     Punkt position)
{
    // Texts go to the text layer whatever line style is current.
    m_writer.text(anchorX, anchorY, height, text, m_dc.textWidthFactor, alignment, position, m_dc.layerNames[4]);
}

// Every page numbers its entities from hexadecimal 201 on.
void DxfTarget::beginPage() { m_writer.setHandle(512); }

} // namespace vantrel::drawing
