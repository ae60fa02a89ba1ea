#pragma once
// The diagram picture: a widget whose coordinates are twips. It keeps what is drawn on it (the arc of the
// wrapped sector) until it is cleared, paints the roller and the line controls over that, and carries the
// labels and text boxes as child widgets above them.
#include <QColor>
#include <QList>
#include <QPointF>
#include <QWidget>

namespace dynvane {

// Pixels are 15 twips, as on a 96 dpi screen.
inline constexpr double kTwipsPerPixel = 15.0;
int toPixels(double twips);
double toTwips(int pixels);
// Colour values of the control interface are 0x00BBGGRR.
QColor colorFromBgr(unsigned bgr);

class DiagramSurface;

// One line control of the picture, drawn by the picture in its drawing order.
class DiagramLine
{
public:
    explicit DiagramLine(DiagramSurface *surface) : m_surface(surface) {}
    void setCoordinates(double x1, double y1, double x2, double y2);
    void setBorderColor(unsigned bgr);
    void setBorderWidth(int width);
    void setVisible(bool visible);
    void zOrder(); // to the front of the drawing order
    QPointF start() const { return {m_x1, m_y1}; }
    QPointF end() const { return {m_x2, m_y2}; }
    bool isVisible() const { return m_visible; }
    QColor color() const { return m_color; }
    int borderWidth() const { return m_width; }

private:
    DiagramSurface *m_surface;
    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    QColor m_color = Qt::black;
    int m_width = 1;
    bool m_visible = true;
};

class DiagramSurface : public QWidget
{
    Q_OBJECT
public:
    explicit DiagramSurface(QWidget *parent = nullptr);
    ~DiagramSurface() override;

    DiagramLine *addLine();
    void bringToFront(DiagramLine *line);
    // The roller: a filled circle given by its bounding box in twips.
    void setRoller(double left, double top, double width, double height);
    QRectF roller() const { return m_roller; }
    double widthTwips() const { return toTwips(width()); }
    double heightTwips() const { return toTwips(height()); }

    // Persistent drawing: cleared, then an arc about (cx, cy) counter-clockwise from one angle to another
    // (degrees, 0 to the right, 90 up); equal angles draw the whole circle.
    void clearDrawing();
    void drawArc(double cx, double cy, double radius, double fromDegrees, double toDegrees, unsigned bgr);

    struct Arc {
        double cx, cy, radius, from, span;
        QColor color;
    };
    const QList<Arc> &arcs() const { return m_arcs; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<DiagramLine *> m_lines; // drawing order, back to front
    QRectF m_roller;
    QList<Arc> m_arcs;
};

// Twips geometry of a child widget of the picture.
void setLeftTop(QWidget *w, double left, double top);
double leftTwips(const QWidget *w);
double topTwips(const QWidget *w);
double widthTwips(const QWidget *w);
double heightTwips(const QWidget *w);

} // namespace dynvane
