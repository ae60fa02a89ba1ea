/*
 * Paints a diagram measured in twips on a widget measured in pixels. The surface owns its lines; a
 * line holds its values and a pointer back to the surface, and its setters ask the surface for a
 * repaint. Drawing happens in paintEvent() alone, from the stored arcs, roller and lines, so
 * changes made between two paints appear together.
 */
#include "forceinput/diagramsurface.h"

#include <QPainter>
#include <cmath>

namespace dynvane {

int toPixels(double twips)
{
    // lround() takes the nearest pixel, so a place is snapped: 200 twips become 13 pixels, which
    // read back as 195.
    return int(std::lround(twips / kTwipsPerPixel));
}

double toTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

QColor colorFromBgr(unsigned bgr)
{
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

void DiagramLine::setCoordinates(double x1, double y1, double x2, double y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    m_surface->update();
}

void DiagramLine::setBorderColor(unsigned bgr)
{
    m_color = colorFromBgr(bgr);
    m_surface->update();
}

void DiagramLine::setBorderWidth(int width)
{
    m_width = width;
    m_surface->update();
}

void DiagramLine::setVisible(bool visible)
{
    m_visible = visible;
    m_surface->update();
}

void DiagramLine::zOrder()
{
    m_surface->bringToFront(this);
}

DiagramSurface::DiagramSurface(QWidget *parent) : QWidget(parent)
{
    // Without the automatic fill the white Window colour would not be painted, as paintEvent()
    // draws no background itself.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

DiagramSurface::~DiagramSurface()
{
    // The lines die with the surface, so pointers got from addLine() must not be used afterwards.
    qDeleteAll(m_lines);
}

DiagramLine *DiagramSurface::addLine()
{
    auto *line = new DiagramLine(this);
    m_lines.append(line);
    return line;
}

void DiagramSurface::bringToFront(DiagramLine *line)
{
    // A line that is not in the list is not added, so the list holds only lines the destructor may
    // delete.
    if (m_lines.removeOne(line))
        m_lines.append(line);
    update();
}

void DiagramSurface::setRoller(double left, double top, double width, double height)
{
    m_roller = QRectF(left, top, width, height);
    update();
}

void DiagramSurface::clearDrawing()
{
    m_arcs.clear();
    update();
}

void DiagramSurface::drawArc(double cx, double cy, double radius, double fromDegrees, double toDegrees,
                             unsigned bgr)
{
    // From 300 to 30 gives -270, then 90 degrees. One turn is added at most, so the angles should
    // lie within the same 360 degrees.
    double span = toDegrees - fromDegrees;
    if (span <= 0)
        span += 360; // counter-clockwise from the first angle round to the second; equal angles: full circle
    m_arcs.append({cx, cy, radius, fromDegrees, span, colorFromBgr(bgr)});
    update();
}

void DiagramSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // After this scaling the painter takes twips, so a pen of 15 units draws one pixel wide.
    p.scale(1.0 / kTwipsPerPixel, 1.0 / kTwipsPerPixel);
    for (const Arc &a : m_arcs) {
        p.setPen(QPen(a.color, kTwipsPerPixel));
        p.setBrush(Qt::NoBrush);
        const QRectF box(a.cx - a.radius, a.cy - a.radius, 2 * a.radius, 2 * a.radius);
        // Qt's angles are in 1/16 degree, counter-clockwise from 3 o'clock: the diagram's convention.
        p.drawArc(box, int(std::lround(a.from * 16)), int(std::lround(a.span * 16)));
    }
    if (!m_roller.isNull()) {
        p.setPen(QPen(Qt::black, 3 * kTwipsPerPixel));
        p.setBrush(colorFromBgr(0xE0E0E0));
        p.drawEllipse(m_roller);
    }
    for (const DiagramLine *line : m_lines) {
        if (!line->isVisible())
            continue;
        p.setPen(QPen(line->color(), line->borderWidth() * kTwipsPerPixel, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(line->start(), line->end());
    }
}

void setLeftTop(QWidget *w, double left, double top)
{
    w->move(toPixels(left), toPixels(top));
}

double leftTwips(const QWidget *w)
{
    return toTwips(w->x());
}

double topTwips(const QWidget *w)
{
    return toTwips(w->y());
}

double widthTwips(const QWidget *w)
{
    return toTwips(w->width());
}

double heightTwips(const QWidget *w)
{
    return toTwips(w->height());
}

} // namespace dynvane
