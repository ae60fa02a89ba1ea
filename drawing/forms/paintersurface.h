#pragma once
// The drawing surfaces of the screen and the printer: the primitives' VB-style canvas operations carried
// out with QPainter, in a user scale of millimetres (y up) mapped onto the device's pixels.
#include "drawing/surface.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include <memory>

namespace vantrel::platform {
class VbPictureBox;
}

namespace vantrel::drawing {

inline const QString kDrawingFont = QStringLiteral("VKQ VSM");
inline const QString kDrawingFontStandIn = QStringLiteral("Liberation Sans Narrow");

// A canvas over a paint device that is already being painted on.
class PainterCanvas {
public:
    // Maps user units of the surface's scale to device pixels of a w x h area.
    QPointF map(const DrawingSurface &s, Punkt p) const;
    double pixelsPerUnit(const DrawingSurface &s) const;
    void line(const DrawingSurface &s, Punkt a, Punkt b);
    void arc(const DrawingSurface &s, Punkt c, double r, double startRad, double endRad, bool full);
    void print(const DrawingSurface &s, const QString &text);
    double textWidth(const DrawingSurface &s, const QString &text);
    bool setFontName(const QString &name);

    QPainter *painter = nullptr;
    QPaintDevice *device = nullptr;
    double width = 1, height = 1; // device pixels
    QFont font;

private:
    QFont scaledFont(const DrawingSurface &s) const;
    void applyPen(const DrawingSurface &s);
};

// The drawing window's picture box: draws into its persistent image while the surface lives.
class PictureBoxSurface : public DrawingSurface {
public:
    explicit PictureBoxSurface(vantrel::platform::VbPictureBox *box);
    ~PictureBoxSurface() override;
    bool setFontName(const QString &name) override { return m_canvas.setFontName(name); }
    QString fontName() const override { return m_canvas.font.family(); }
    double Height() const override;
    void clear() override;
    void line(Punkt a, Punkt b) override { m_canvas.line(*this, a, b); }
    void circle(Punkt c, double r) override { m_canvas.arc(*this, c, r, 0, 0, true); }
    void arc(Punkt c, double r, double s, double e) override { m_canvas.arc(*this, c, r, s, e, false); }
    void print(const QString &text) override { m_canvas.print(*this, text); }
    double textWidth(const QString &text) override { return m_canvas.textWidth(*this, text); }

private:
    vantrel::platform::VbPictureBox *m_box;
    QPainter m_painter;
    PainterCanvas m_canvas;
};

// An image of a given size as surface (screenshots, tests).
class ImageSurface : public DrawingSurface {
public:
    explicit ImageSurface(QImage *image);
    ~ImageSurface() override;
    bool setFontName(const QString &name) override { return m_canvas.setFontName(name); }
    QString fontName() const override { return m_canvas.font.family(); }
    double Height() const override { return m_image->height() * 15.0; }
    void clear() override;
    void line(Punkt a, Punkt b) override { m_canvas.line(*this, a, b); }
    void circle(Punkt c, double r) override { m_canvas.arc(*this, c, r, 0, 0, true); }
    void arc(Punkt c, double r, double s, double e) override { m_canvas.arc(*this, c, r, s, e, false); }
    void print(const QString &text) override { m_canvas.print(*this, text); }
    double textWidth(const QString &text) override { return m_canvas.textWidth(*this, text); }

private:
    QImage *m_image;
    QPainter m_painter;
    PainterCanvas m_canvas;
};

// A printer page through QPrinter.
class QtPrinterSurface : public PrinterSurface {
public:
    // The printer of that name with its copies; docName titles the print job.
    QtPrinterSurface(const QString &printerName, int copies, const QString &docName);
    ~QtPrinterSurface() override;
    void setPaperSize(int paperCode) override;
    int paperSize() const override;
    void setLandscape() override;
    bool isLandscape() const override;
    std::optional<int> printQuality() override { return m_printer.resolution(); }
    double printableWidth() const override;
    double printableHeight() const override;
    void beginDocument() override;
    void endDocument() override;
    void abortDocument() override;
    bool setFontName(const QString &name) override { return m_canvas.setFontName(name); }
    QString fontName() const override { return m_canvas.font.family(); }
    double Height() const override { return printableHeight() / 25.4 * 1440; }
    void line(Punkt a, Punkt b) override { m_canvas.line(*this, a, b); }
    void circle(Punkt c, double r) override { m_canvas.arc(*this, c, r, 0, 0, true); }
    void arc(Punkt c, double r, double s, double e) override { m_canvas.arc(*this, c, r, s, e, false); }
    void print(const QString &text) override { m_canvas.print(*this, text); }
    double textWidth(const QString &text) override { return m_canvas.textWidth(*this, text); }
    QPrinter &printer() { return m_printer; }

private:
    QPrinter m_printer;
    QPainter m_painter;
    PainterCanvas m_canvas;
};

} // namespace vantrel::drawing
