#include "tools/forms/toolpictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace vantrel::tools::forms {

namespace {

constexpr int kWidth = 159;
constexpr int kHeight = 122;

void blank(QPainter &p, QPixmap &pm)
{
    pm.fill(Qt::white);
    p.begin(&pm);
    p.setRenderHint(QPainter::Antialiasing);
}

void centreLine(QPainter &p, QPointF a, QPointF b)
{
    QPen pen(Qt::darkGray, 1, Qt::DashDotLine);
    p.setPen(pen);
    p.drawLine(a, b);
}

void arrowHead(QPainter &p, QPointF tip, QPointF from)
{
    const QPointF d = tip - from;
    const double len = std::hypot(d.x(), d.y());
    if (len == 0)
        return;
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    QPolygonF head{tip, tip - u * 6 + n * 2.5, tip - u * 6 - n * 2.5};
    p.setBrush(Qt::black);
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

// A vertical dimension from y1 to y2 at x, with its text "label" beside it.
void dimension(QPainter &p, double x, double y1, double y2, const QString &label)
{
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(QPointF(x, y1), QPointF(x, y2));
    arrowHead(p, QPointF(x, y1), QPointF(x, y2));
    arrowHead(p, QPointF(x, y2), QPointF(x, y1));
    QFont f = p.font();
    f.setPixelSize(11);
    f.setItalic(true);
    p.setFont(f);
    p.drawText(QRectF(x + 3, (y1 + y2) / 2 - 8, 40, 16), Qt::AlignLeft | Qt::AlignVCenter, label);
}

// A ball bearing seen from the side, cut through its axis: outer and inner rings with one ball each half.
void bearingSection(QPainter &p, QRectF r)
{
    const double ring = r.height() * 0.18;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xb0, 0xb0, 0xb0));
    for (double top : {r.top(), r.bottom() - ring * 2.6}) {
        p.drawRect(QRectF(r.left(), top, r.width(), ring * 0.8));             // outer ring
        p.drawRect(QRectF(r.left(), top + ring * 1.8, r.width(), ring * 0.8)); // inner ring
        p.setBrush(QColor(0x50, 0x50, 0x50));
        p.drawEllipse(QPointF(r.center().x(), top + ring * 1.3), ring * 0.5, ring * 0.5);
        p.setBrush(QColor(0xb0, 0xb0, 0xb0));
    }
    p.setBrush(Qt::NoBrush);
}

} // namespace

QPixmap journalBearingPicture()
{
    QPixmap pm(kWidth, kHeight);
    QPainter p;
    blank(p, pm);
    // Roller end on the left, journal to the right, the bearing on the journal.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xe0, 0xe0, 0xe0));
    p.drawRect(QRectF(6, 12, 42, 98));   // roller
    p.setBrush(QColor(0xf0, 0xf0, 0xf0));
    p.drawRect(QRectF(48, 46, 76, 30));  // journal
    p.setBrush(Qt::NoBrush);
    bearingSection(p, QRectF(78, 24, 26, 74));
    centreLine(p, QPointF(2, 61), QPointF(134, 61));
    dimension(p, 140, 46, 76, QStringLiteral("d"));
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawLine(QPointF(124, 46), QPointF(144, 46));
    p.drawLine(QPointF(124, 76), QPointF(144, 76));
    p.end();
    return pm;
}

QPixmap tubeBearingPicture()
{
    QPixmap pm(kWidth, kHeight);
    QPainter p;
    blank(p, pm);
    // The roller tube cut open, the bearing seated in its bore, the axle through the bearing.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xe0, 0xe0, 0xe0));
    p.drawRect(QRectF(6, 8, 110, 12));
    p.drawRect(QRectF(6, 102, 110, 12));
    p.setBrush(QColor(0xf0, 0xf0, 0xf0));
    p.drawRect(QRectF(40, 52, 100, 18)); // axle
    p.setBrush(Qt::NoBrush);
    bearingSection(p, QRectF(84, 20, 26, 82));
    centreLine(p, QPointF(2, 61), QPointF(146, 61));
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawLine(QPointF(110, 20), QPointF(150, 20));
    p.drawLine(QPointF(110, 102), QPointF(150, 102));
    dimension(p, 146, 20, 102, QStringLiteral("D"));
    p.end();
    return pm;
}

QPixmap rollerSectionPicture()
{
    QPixmap pm(kWidth, kHeight);
    QPainter p;
    blank(p, pm);
    const QPointF c(72, 64);
    // The web wrapping the roller from the left and leaving to the lower right.
    p.setPen(QPen(QColor(0, 0x50, 0xa0), 2));
    QPainterPath web;
    web.moveTo(2, 16);
    web.lineTo(c.x(), 16);
    web.arcTo(QRectF(c.x() - 48, c.y() - 48, 96, 96), 90, -135);
    web.lineTo(c.x() + 48 * 0.7071 + 40, c.y() + 48 * 0.7071 + 40);
    p.drawPath(web);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(0xe0, 0xe0, 0xe0));
    p.drawEllipse(c, 46, 46); // roller
    p.setBrush(Qt::white);
    p.drawEllipse(c, 36, 36);
    p.setBrush(QColor(0xb0, 0xb0, 0xb0));
    p.drawEllipse(c, 18, 18); // inner bearing
    p.setBrush(QColor(0x50, 0x50, 0x50));
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159 / 4;
        p.drawEllipse(QPointF(c.x() + 13 * std::cos(a), c.y() + 13 * std::sin(a)), 3, 3);
    }
    p.setBrush(Qt::white);
    p.drawEllipse(c, 8, 8); // axle
    centreLine(p, QPointF(c.x() - 56, c.y()), QPointF(c.x() + 56, c.y()));
    centreLine(p, QPointF(c.x(), c.y() - 56), QPointF(c.x(), c.y() + 56));
    p.end();
    return pm;
}

} // namespace vantrel::tools::forms
