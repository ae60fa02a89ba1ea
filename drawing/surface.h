#pragma once
// The canvas the drawing primitives work on, with the properties of a VB picture box or printer that they
// use: pen (DrawStyle, DrawWidth, ForeColor), font (name, size in points), the current position and a user
// scale. The core knows only this interface; the window's picture box and the printer are painted through
// QPainter in the user-interface library, and the DXF export measures its texts with MetricsSurface.
#include "drawing/geometry.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace vantrel::drawing {

// Pen styles of the surface.
enum DrawStyleCode : int { styleSolid = 0, styleDash = 1, styleDashDot = 3, styleInvisible = 5 };

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    int DrawStyle = styleSolid;
    int DrawWidth = 1;               // device pixels
    std::uint32_t ForeColor = 0;     // 0xBBGGRR
    float FontSize = 8.25f;          // points
    float CurrentX = 0, CurrentY = 0;
    bool FillTransparent = true;

    // The user scale: the left and top edge and the width and height of the surface in user units; a
    // negative height makes y grow upwards.
    double ScaleLeft = 0, ScaleTop = 0, ScaleWidth = 1, ScaleHeight = 1;
    void setScale(double left, double top, double width, double height)
    {
        ScaleLeft = left;
        ScaleTop = top;
        ScaleWidth = width;
        ScaleHeight = height;
    }

    // Sets the font family; false when it is not installed (the font stays as it was).
    virtual bool setFontName(const QString &name) = 0;
    virtual QString fontName() const = 0;
    // The surface's height in the units of the window that holds it (twips for the picture box).
    virtual double Height() const = 0;
    virtual void clear() {}
    // Drawing with the current pen, in user units.
    virtual void line(Punkt from, Punkt to) = 0;
    virtual void circle(Punkt centre, double radius) = 0;
    // Counter-clockwise from start to end, angles in radians (an end below the start runs through 0).
    virtual void arc(Punkt centre, double radius, double startRad, double endRad) = 0;
    // The text with the top left corner of its cell at the current position, in the current font, black.
    virtual void print(const QString &text) = 0;
    // Width of the text in the current font, in user units.
    virtual double textWidth(const QString &text) = 0;
};

// A printer page as the print job uses it. Scale mode is millimetres over the printable area.
class PrinterSurface : public DrawingSurface {
public:
    // Throws std::runtime_error when the printer refuses the paper.
    virtual void setPaperSize(int paperCode) = 0;
    virtual int paperSize() const = 0;
    virtual void setLandscape() = 0;
    virtual bool isLandscape() const = 0;
    // Dots per inch, or a negative quality code; nothing when the driver reports no quality.
    virtual std::optional<int> printQuality() = 0;
    // The printable area in millimetres.
    virtual double printableWidth() const = 0;
    virtual double printableHeight() const = 0;
    // Scale mode millimetres: left and top 0, width and height the printable area.
    void setScaleModeMillimetres() { setScale(0, 0, printableWidth(), printableHeight()); }
    // Opens the print document (the first output) and sends it to the printer, or throws it away.
    virtual void beginDocument() = 0;
    virtual void endDocument() = 0;
    virtual void abortDocument() = 0;
};

// Text metrics without a canvas, for the DXF export: a text is measured as if drawn in the drawing font at
// its height (the font size the text primitive sets), so that aligned texts get their first alignment point
// in millimetres, and every machine writes the same file.
class MetricsSurface : public DrawingSurface {
public:
    MetricsSurface();
    bool setFontName(const QString &name) override;
    QString fontName() const override { return m_font; }
    // As a picture box whose 210 mm are 210 pixels high: the font size is then 1.2 x the text height.
    double Height() const override { return 210.0 * 15.0; }
    void line(Punkt, Punkt) override {}
    void circle(Punkt, double) override {}
    void arc(Punkt, double, double, double) override {}
    void print(const QString &) override {}
    double textWidth(const QString &text) override;

private:
    QString m_font;
};

} // namespace vantrel::drawing
