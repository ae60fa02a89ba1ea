/*
 * Carries out the drawing primitives with QPainter on a picture box image, a plain image or a
 * printer page. Each surface owns a painter and a PainterCanvas; the canvas holds the device, its
 * pixel size and the font, and reads scale, colours, pen and text position from the surface passed
 * with each call. The two image surfaces paint from construction to destruction. The printer
 * surface must first get its paper and orientation, then beginDocument, and only then drawing
 * calls, closed by endDocument or abortDocument.
 */
#include "drawing/forms/paintersurface.h"

#include "core/texts.h"
#include "platform/picturebox.h"
#include "platform/printers.h"
#include "platform/twips.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPrinterInfo>

#include <cmath>
#include <stdexcept>

namespace vantrel::drawing {

namespace {
// The lowest byte is red, the highest of the three blue: 0x0000FF gives red, 0xFF0000 gives blue.
QColor colourOf(std::uint32_t bgr) { return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)); }
} // namespace

// A negative ScaleHeight makes y grow upwards. With ScaleTop 210 and ScaleHeight -210, y = 210
// lands on pixel row 0, y = 0 on the bottom edge and y = 52.5 at three quarters of the height.
// Neither scale extent may be 0.
QPointF PainterCanvas::map(const DrawingSurface &s, Punkt p) const
{
    return QPointF((p.X - s.ScaleLeft) / s.ScaleWidth * width, (p.Y - s.ScaleTop) / s.ScaleHeight * height);
}

// Taken from the horizontal scale alone, so radii match vertical distances only if both axes have
// the same scale.
double PainterCanvas::pixelsPerUnit(const DrawingSurface &s) const { return width / std::abs(s.ScaleWidth); }

void PainterCanvas::applyPen(const DrawingSurface &s)
{
    QPen pen(colourOf(s.ForeColor));
    // DrawWidth counts device pixels and does not grow with the user scale; values below 1 are
    // drawn as 1.
    pen.setWidthF(std::max(1, s.DrawWidth));
    pen.setCapStyle(s.DrawWidth > 1 ? Qt::RoundCap : Qt::FlatCap);
    pen.setStyle(s.DrawStyle == styleInvisible ? Qt::NoPen : Qt::SolidLine);
    painter->setPen(pen);
    // Without a brush, circles stay outlines and do not cover what lies beneath them.
    painter->setBrush(Qt::NoBrush);
}

void PainterCanvas::line(const DrawingSurface &s, Punkt a, Punkt b)
{
    applyPen(s);
    painter->drawLine(map(s, a), map(s, b));
}

void PainterCanvas::arc(const DrawingSurface &s, Punkt c, double r, double startRad, double endRad, bool full)
{
    applyPen(s);
    const QPointF centre = map(s, c);
    const double rp = r * pixelsPerUnit(s);
    const QRectF box(centre.x() - rp, centre.y() - rp, 2 * rp, 2 * rp);
    // A full circle needs its own flag, because equal start and end angles give a span of 0 and
    // would draw nothing of the circumference.
    if (full) {
        painter->drawEllipse(box);
        return;
    }
    // Counter-clockwise from start to end; y grows upwards in the user scale, as on screen for Qt's angles.
    double span = endRad - startRad;
    // Carries an arc across angle 0. From 270 to 90 degrees the difference is -180, which becomes
    // 180 after one turn is added.
    while (span < 0)
        span += 2 * M_PI;
    const double toDeg = 180.0 / M_PI;
    // Qt counts angles in sixteenths of a degree, so that arc is passed as start 4320 and span
    // 2880.
    painter->drawArc(box, int(std::lround(startRad * toDeg * 16)), int(std::lround(span * toDeg * 16)));
}

QFont PainterCanvas::scaledFont(const DrawingSurface &s) const
{
    QFont f = font;
    // Qt rejects point sizes of 0 or less; the lower bound keeps the size valid.
    f.setPointSizeF(std::max(0.5, double(s.FontSize)));
    return f;
}

void PainterCanvas::print(const DrawingSurface &s, const QString &text)
{
    const QFont f = scaledFont(s);
    painter->setFont(f);
    painter->setPen(colourOf(s.ForeColor));
    // The metrics are taken for the target device, so a point size gives the right pixels at its
    // resolution.
    const QFontMetricsF fm(f, device);
    const QPointF top = map(s, Punkt{s.CurrentX, s.CurrentY});
    // The current position is the top left corner of the text, while drawText expects the
    // baseline, hence the added ascent.
    painter->drawText(QPointF(top.x(), top.y() + fm.ascent()), text);
}

// Measures with the font and device that print uses and returns user units: an advance of 200
// pixels at 4 pixels per unit is 50.
double PainterCanvas::textWidth(const DrawingSurface &s, const QString &text)
{
    const QFontMetricsF fm(scaledFont(s), device);
    return fm.horizontalAdvance(text) / pixelsPerUnit(s);
}

// On false the previous font stays in use, so a caller can try another name.
bool PainterCanvas::setFontName(const QString &name)
{
    // The drawing font comes with the program as Liberation Sans Narrow, a narrow sans-serif of the same
    // proportions, unless the machine has the font itself.
    if (name == kDrawingFont && !QFontDatabase::hasFamily(name)) {
        if (!QFontDatabase::hasFamily(kDrawingFontStandIn))
            return false;
        font = QFont(kDrawingFontStandIn);
        return true;
    }
    // Arial always exists: the program maps it onto Liberation Sans.
    if (name != QStringLiteral("Arial") && !QFontDatabase::hasFamily(name))
        return false;
    font = QFont(name);
    return true;
}

// ---------------------------------------------------------------------------------------------------------

PictureBoxSurface::PictureBoxSurface(vantrel::platform::VbPictureBox *box) : m_box(box)
{
    // The painter works directly on the box's own image, which must not be replaced or resized
    // while this surface lives.
    QImage &image = box->image();
    m_painter.begin(&image);
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    m_canvas.painter = &m_painter;
    m_canvas.device = &image;
    m_canvas.width = image.width();
    m_canvas.height = image.height();
    m_canvas.setFontName(QStringLiteral("Arial"));
}

PictureBoxSurface::~PictureBoxSurface()
{
    // Painting is ended before the box is asked to repaint, so that the image is free when it is
    // shown.
    m_painter.end();
    m_box->update();
}

double PictureBoxSurface::Height() const { return vantrel::platform::pixelsToTwips(m_box->height()); }

void PictureBoxSurface::clear() { m_painter.fillRect(QRectF(0, 0, m_canvas.width, m_canvas.height), Qt::white); }

// The caller keeps ownership of the image, which must outlive the surface because the destructor
// still ends the painter on it.
ImageSurface::ImageSurface(QImage *image) : m_image(image)
{
    m_painter.begin(image);
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    m_canvas.painter = &m_painter;
    m_canvas.device = image;
    m_canvas.width = image->width();
    m_canvas.height = image->height();
    m_canvas.setFontName(QStringLiteral("Arial"));
}

ImageSurface::~ImageSurface() { m_painter.end(); }

void ImageSurface::clear() { m_painter.fillRect(QRectF(0, 0, m_canvas.width, m_canvas.height), Qt::white); }

// ---------------------------------------------------------------------------------------------------------

QtPrinterSurface::QtPrinterSurface(const QString &printerName, int copies, const QString &docName)
    : m_printer(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution)
{
    m_printer.setCopyCount(std::max(1, copies));
    m_printer.setDocName(docName);
    // Keeps the origin and the pixel size to the printable area, the same area that printableWidth
    // and printableHeight report.
    m_printer.setFullPage(false);
    m_canvas.setFontName(QStringLiteral("Arial"));
}

QtPrinterSurface::~QtPrinterSurface()
{
    if (m_painter.isActive())
        m_painter.end();
}

void QtPrinterSurface::setPaperSize(int paperCode)
{
    const QPageSize::PageSizeId id = vantrel::platform::pageSizeOf(paperCode);
    // A paper code without a known page size, or one the printer refuses, ends in an exception
    // instead of a print on other paper.
    if (id == QPageSize::Custom || !m_printer.setPageSize(QPageSize(id)))
        throw std::runtime_error(GetText(542).toStdString());
}

int QtPrinterSurface::paperSize() const { return vantrel::platform::paperCodeOf(m_printer.pageLayout().pageSize().id()); }

void QtPrinterSurface::setLandscape() { m_printer.setPageOrientation(QPageLayout::Landscape); }

bool QtPrinterSurface::isLandscape() const { return m_printer.pageLayout().orientation() == QPageLayout::Landscape; }

double QtPrinterSurface::printableWidth() const
{
    return m_printer.pageLayout().paintRect(QPageLayout::Millimeter).width();
}

double QtPrinterSurface::printableHeight() const
{
    return m_printer.pageLayout().paintRect(QPageLayout::Millimeter).height();
}

// Fixes the canvas to the page's pixel size, so paper and orientation must be set beforehand. If
// the printer cannot be started, it throws before the canvas gets a painter.
void QtPrinterSurface::beginDocument()
{
    if (!m_painter.begin(&m_printer))
        throw std::runtime_error(GetText(543).toStdString());
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_canvas.painter = &m_painter;
    m_canvas.device = &m_printer;
    m_canvas.width = m_printer.width();
    m_canvas.height = m_printer.height();
}

void QtPrinterSurface::endDocument()
{
    // The check allows repeated ends: after endDocument the destructor finds the painter inactive
    // and does nothing.
    if (m_painter.isActive())
        m_painter.end();
}

void QtPrinterSurface::abortDocument()
{
    // Abort comes first, because ending the painter would complete the print job.
    m_printer.abort();
    if (m_painter.isActive())
        m_painter.end();
}

} // namespace vantrel::drawing
