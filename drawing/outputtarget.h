#pragma once
// Where the drawing primitives send a sheet: the picture box of the drawing window, the printer, or a DXF
// file. The primitives do what is common to all three (unit filter, placeholders, fitting a text into its
// cell, alignment) and leave to the target what differs: pens or layers, how a dashed line is drawn, the
// font size of a text height, where a text is anchored, and what a line, arc, circle or text becomes.
// Each target reads and writes the pens and layers of the job's context it was made for.
#include "drawing/drawingcontext.h"
#include "drawing/geometry.h"

#include <QString>

#include <cstdint>

namespace vantrel::drawing {

class DrawingSurface;
class DxfWriter;
class PrinterSurface;

class OutputTarget {
public:
    virtual ~OutputTarget() = default;

    // Pens (screen, printer) or layer names (DXF), once at the start of a job.
    virtual void setUpPens() = 0;
    // Line styles 0 thick solid, 1 thin solid, 2 dashed, 3 dash-dot, 100 thick red; the target reports a code
    // it does not know and keeps its pen or layer.
    virtual void setLineStyle(std::int16_t code) = 0;
    virtual void line(Punkt from, Punkt to) = 0;
    // angles: X start, Y end, degrees, counter-clockwise, as the caller handed them in.
    virtual void arc(Punkt centre, Punkt angles, double radius) = 0;
    virtual void circle(Punkt centre, double radius) = 0;

    // The font size (points) of a text of that height (mm), measured and drawn on the job's surface.
    virtual float fontSize(float height) const;
    // The surface's current y for a text whose foot is at y.
    virtual float textTop(double y, float height) const = 0;
    // How far a centred text moves down from there.
    virtual double centreDrop(float height) const = 0;
    // The text at the anchor (the surface's current position); position is the element's own point.
    virtual void text(float anchorX, float anchorY, float height, const QString &text, std::int16_t alignment,
                      Punkt position) = 0;

    // At the start of a page.
    virtual void beginPage() {}
    // True when a later primitive covers an earlier one, so that the page frame is drawn once more on top.
    virtual bool overpaints() const { return false; }
    // The printer's paper code; 0 when the drawing does not go to paper.
    virtual int paperSize() const { return 0; }

protected:
    explicit OutputTarget(DrawingContext &dc) : m_dc(dc) {}
    DrawingContext &m_dc;
};

// The screen and the printer: a pen and a font on a surface, dashed lines drawn as solid pieces.
class CanvasTarget : public OutputTarget {
public:
    void setLineStyle(std::int16_t code) override;
    void line(Punkt from, Punkt to) override;
    void arc(Punkt centre, Punkt angles, double radius) override;
    void circle(Punkt centre, double radius) override;
    float textTop(double y, float height) const override;
    double centreDrop(float height) const override { return double(height) / 2; }
    void text(float anchorX, float anchorY, float height, const QString &text, std::int16_t alignment,
              Punkt position) override;
    void beginPage() override;
    bool overpaints() const override { return true; }

protected:
    CanvasTarget(DrawingContext &dc, DrawingSurface &surface) : OutputTarget(dc), m_surface(surface) {}
    DrawingSurface &m_surface;
};

// The drawing window's picture box: one pixel pens, thin lines light grey.
class ScreenTarget : public CanvasTarget {
public:
    ScreenTarget(DrawingContext &dc, DrawingSurface &pictureBox) : CanvasTarget(dc, pictureBox) {}
    void setUpPens() override;
};

// The printer page: pens by print quality, thin lines black, font sizes in printer points.
class PrinterTarget : public CanvasTarget {
public:
    PrinterTarget(DrawingContext &dc, PrinterSurface &printer);
    void setUpPens() override;
    float fontSize(float height) const override;
    int paperSize() const override;

private:
    PrinterSurface &m_printer;
};

// The DXF file: one entity record per primitive, on the layer of its line style; texts are measured on the
// job's metrics surface.
class DxfTarget : public OutputTarget {
public:
    DxfTarget(DrawingContext &dc, DxfWriter &writer) : OutputTarget(dc), m_writer(writer) {}
    void setUpPens() override;
    void setLineStyle(std::int16_t code) override;
    void line(Punkt from, Punkt to) override;
    void arc(Punkt centre, Punkt angles, double radius) override;
    void circle(Punkt centre, double radius) override;
    float textTop(double y, float height) const override;
    double centreDrop(float height) const override { return 2 * double(height); }
    void text(float anchorX, float anchorY, float height, const QString &text, std::int16_t alignment,
              Punkt position) override;
    void beginPage() override;

private:
    DxfWriter &m_writer;
};

} // namespace vantrel::drawing
