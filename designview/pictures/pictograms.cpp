#include "designview/pictures/pictograms.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace vantrel::pictures {

namespace {

// Colours of the pictograms: machined steel, the roller, the machine frame, the web, the measuring force.
const QColor kOutline(38, 46, 56);
const QColor kSteel(172, 184, 196);
const QColor kSteelDark(128, 140, 154);
const QColor kSteelLight(214, 222, 230);
const QColor kRoller(226, 231, 236);
const QColor kFrame(205, 200, 188);
const QColor kWeb(28, 78, 168);
const QColor kForce(196, 28, 28);
const QColor kBackground(255, 255, 255);

// All drawing happens in a square of 100 x 100 units.
class Canvas {
public:
    explicit Canvas(QPainter &p) : m_p(p) {}

    QPen outline(double w = 1.4) const
    {
        QPen pen(kOutline, w);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        return pen;
    }

    void rect(double x, double y, double w, double h, const QBrush &fill, double radius = 0)
    {
        m_p.setPen(outline());
        m_p.setBrush(fill);
        if (radius > 0)
            m_p.drawRoundedRect(QRectF(x, y, w, h), radius, radius);
        else
            m_p.drawRect(QRectF(x, y, w, h));
    }

    void circle(double cx, double cy, double r, const QBrush &fill, double penWidth = 1.4)
    {
        m_p.setPen(outline(penWidth));
        m_p.setBrush(fill);
        m_p.drawEllipse(QPointF(cx, cy), r, r);
    }

    // A machine wall or floor, hatched as a section.
    void frame(double x, double y, double w, double h)
    {
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(kFrame);
        m_p.drawRect(QRectF(x, y, w, h));
        m_p.save();
        m_p.setClipRect(QRectF(x, y, w, h));
        m_p.setPen(QPen(kOutline.lighter(160), 0.8));
        for (double d = -h; d < w + h; d += 4)
            m_p.drawLine(QPointF(x + d, y + h), QPointF(x + d + h, y));
        m_p.restore();
        m_p.setPen(outline());
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(QRectF(x, y, w, h));
    }

    // Front view of a rolling bearing: outer ring, balls, inner ring and the journal or shaft.
    void bearing(double cx, double cy, double r, bool spherical = false)
    {
        circle(cx, cy, r, kSteelLight);
        const double rollR = r * 0.16;
        const double pitch = r * 0.7;
        m_p.setPen(outline(0.9));
        m_p.setBrush(spherical ? kSteelDark : kSteel);
        const int n = spherical ? 10 : 9;
        for (int i = 0; i < n; ++i) {
            const double a = 2 * M_PI * i / n;
            const QPointF c(cx + pitch * std::cos(a), cy + pitch * std::sin(a));
            if (spherical)
                m_p.drawRoundedRect(QRectF(c.x() - rollR, c.y() - rollR * 0.7, 2 * rollR, 1.4 * rollR), 1, 1);
            else
                m_p.drawEllipse(c, rollR, rollR);
        }
        circle(cx, cy, r * 0.48, kSteelLight, 1.0);
        shaft(cx, cy, r * 0.38);
    }

    // Section of a shaft or journal: a dark disc with its centre lines.
    void shaft(double cx, double cy, double r)
    {
        QRadialGradient g(QPointF(cx - r * 0.3, cy - r * 0.3), r * 1.3);
        g.setColorAt(0, kSteelLight);
        g.setColorAt(1, kSteelDark);
        circle(cx, cy, r, g, 1.0);
        centreCross(cx, cy, r * 1.6);
    }

    void centreCross(double cx, double cy, double r)
    {
        QPen pen(kOutline, 0.6, Qt::DashDotLine);
        m_p.setPen(pen);
        m_p.drawLine(QPointF(cx - r, cy), QPointF(cx + r, cy));
        m_p.drawLine(QPointF(cx, cy - r), QPointF(cx, cy + r));
    }

    void bolts(const std::initializer_list<QPointF> &at, double r = 2.4)
    {
        for (const QPointF &c : at) {
            circle(c.x(), c.y(), r, kSteelLight, 0.9);
            m_p.setPen(QPen(kOutline, 0.7));
            m_p.drawLine(QPointF(c.x() - r * 0.6, c.y()), QPointF(c.x() + r * 0.6, c.y()));
        }
    }

    // A cable outlet on a housing, pointing in direction (dx, dy).
    void connector(double x, double y, double dx, double dy)
    {
        QPainterPath path;
        const double len = 9, half = 2.6;
        const double nx = -dy, ny = dx;
        path.moveTo(x + nx * half, y + ny * half);
        path.lineTo(x + nx * half + dx * len, y + ny * half + dy * len);
        path.lineTo(x - nx * half + dx * len, y - ny * half + dy * len);
        path.lineTo(x - nx * half, y - ny * half);
        path.closeSubpath();
        m_p.setPen(outline(1.0));
        m_p.setBrush(QColor(70, 74, 80));
        m_p.drawPath(path);
        m_p.setPen(QPen(QColor(40, 40, 40), 1.8, Qt::SolidLine, Qt::RoundCap));
        QPainterPath cable;
        cable.moveTo(x + dx * len, y + dy * len);
        cable.quadTo(x + dx * (len + 8) + nx * 4, y + dy * (len + 8) + ny * 4, x + dx * (len + 12) + nx * 10,
                     y + dy * (len + 12) + ny * 10);
        m_p.setBrush(Qt::NoBrush);
        m_p.drawPath(cable);
    }

    // The measuring force: a red arrow from (x, y) in direction (dx, dy), length len.
    void force(double x, double y, double dx, double dy, double len = 22)
    {
        const double n = std::hypot(dx, dy);
        dx /= n;
        dy /= n;
        const QPointF tip(x + dx * len, y + dy * len);
        m_p.setPen(QPen(kForce, 2.4, Qt::SolidLine, Qt::RoundCap));
        m_p.drawLine(QPointF(x, y), tip - QPointF(dx * 5, dy * 5));
        QPainterPath head;
        head.moveTo(tip);
        head.lineTo(tip - QPointF(dx * 7 - dy * 3.2, dy * 7 + dx * 3.2));
        head.lineTo(tip - QPointF(dx * 7 + dy * 3.2, dy * 7 - dx * 3.2));
        head.closeSubpath();
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(kForce);
        m_p.drawPath(head);
    }

    // Side view of a roller body (cylinder) between x0 and x1, centred on y, radius r.
    void cylinder(double x0, double x1, double y, double r, const QColor &base = kRoller)
    {
        QLinearGradient g(QPointF(0, y - r), QPointF(0, y + r));
        g.setColorAt(0, base.darker(125));
        g.setColorAt(0.35, base.lighter(108));
        g.setColorAt(1, base.darker(150));
        m_p.setPen(outline());
        m_p.setBrush(g);
        m_p.drawRect(QRectF(x0, y - r, x1 - x0, 2 * r));
    }

    void axis(double x0, double x1, double y)
    {
        m_p.setPen(QPen(kOutline, 0.6, Qt::DashDotLine));
        m_p.drawLine(QPointF(x0, y), QPointF(x1, y));
    }

    // A dimension line with arrows and a short text.
    void dimension(QPointF a, QPointF b, const QString &text)
    {
        m_p.setPen(QPen(kOutline, 0.7));
        m_p.drawLine(a, b);
        const QPointF d = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
        for (auto [tip, s] : {std::pair{a, 1.0}, std::pair{b, -1.0}}) {
            QPainterPath head;
            head.moveTo(tip);
            head.lineTo(tip + s * d * 4 + QPointF(-d.y(), d.x()) * 1.6);
            head.lineTo(tip + s * d * 4 - QPointF(-d.y(), d.x()) * 1.6);
            head.closeSubpath();
            m_p.setBrush(kOutline);
            m_p.drawPath(head);
        }
        QFont f("Liberation Sans");
        f.setPixelSize(7);
        f.setBold(true);
        m_p.setFont(f);
        const QPointF mid = (a + b) / 2;
        m_p.drawText(QRectF(mid.x() - 10, mid.y() - 10, 20, 9), Qt::AlignCenter, text);
    }

    void polygon(const QPolygonF &poly, const QBrush &fill)
    {
        m_p.setPen(outline());
        m_p.setBrush(fill);
        m_p.drawPolygon(poly);
    }

    QPainter &painter() { return m_p; }

private:
    QPainter &m_p;
};

QLinearGradient steelFace(double x0, double y0, double x1, double y1)
{
    QLinearGradient g(QPointF(x0, y0), QPointF(x1, y1));
    g.setColorAt(0, kSteelLight);
    g.setColorAt(1, kSteel);
    return g;
}

// Round journal sensor seen along the roller axis, flange with four bolts, screwed to a wall.
void journalSensorFront(Canvas &c, double cx, double cy, double flange, double body, bool adapter, bool dual,
                        bool spherical = false)
{
    c.frame(4, cy - flange - 8, 10, 2 * flange + 16);
    c.rect(cx - flange, cy - flange, 2 * flange, 2 * flange, steelFace(cx - flange, cy - flange, cx + flange,
                                                                       cy + flange), 5);
    const double b = flange * 0.76;
    c.bolts({{cx - b, cy - b}, {cx + b, cy - b}, {cx - b, cy + b}, {cx + b, cy + b}});
    c.circle(cx, cy, body, steelFace(cx - body, cy - body, cx + body, cy + body));
    if (adapter) {
        // An exchangeable adapter ring holds a thin journal.
        c.circle(cx, cy, body * 0.72, kSteelLight, 1.0);
        c.circle(cx, cy, body * 0.52, QColor(190, 170, 120), 1.0);
        c.shaft(cx, cy, body * 0.3);
    } else {
        c.bearing(cx, cy, body * 0.78, spherical);
    }
    c.connector(cx + flange, cy + flange * 0.45, 1, 0);
    if (dual)
        c.connector(cx + flange, cy - flange * 0.45, 1, 0);
}

// A pillow block (front view) standing on a base at height baseY, with its bearing at the top.
void pillowBlock(Canvas &c, double cx, double baseY, double w, double h, double r)
{
    QPolygonF block;
    block << QPointF(cx - w / 2, baseY) << QPointF(cx + w / 2, baseY) << QPointF(cx + w / 2, baseY - 6)
          << QPointF(cx + r + 2, baseY - h + r) << QPointF(cx - r - 2, baseY - h + r)
          << QPointF(cx - w / 2, baseY - 6);
    c.polygon(block, steelFace(cx - w / 2, baseY - h, cx + w / 2, baseY));
    c.circle(cx, baseY - h + r, r + 3, steelFace(cx - r, baseY - h, cx + r, baseY - h + 2 * r));
    c.bearing(cx, baseY - h + r, r);
    c.bolts({{cx - w / 2 + 5, baseY - 3}, {cx + w / 2 - 5, baseY - 3}}, 2.0);
}

void drawType(Canvas &c, int type)
{
    switch (type) {
    case 1: // EALN: compact block with adapter for a small journal
        journalSensorFront(c, 52, 52, 26, 16, true, false);
        c.force(52, 52, 0.7, 0.7, 34);
        break;
    case 2: // DALN: bearing in a round housing with flange
        journalSensorFront(c, 52, 52, 27, 22, false, false);
        c.force(52, 52, 0.7071, 0.7071, 36);
        break;
    case 3: // DALN.D: two measuring ranges, two cable outlets
        journalSensorFront(c, 52, 52, 27, 22, false, true);
        c.force(52, 52, 0.7071, 0.7071, 36);
        break;
    case 4: { // BALN: block sensor under an existing pillow block
        c.frame(6, 84, 88, 10);
        c.rect(16, 72, 68, 12, steelFace(16, 72, 84, 84), 2);
        c.bolts({{22, 78}, {78, 78}}, 2.0);
        c.connector(84, 78, 1, 0);
        pillowBlock(c, 50, 72, 56, 46, 13);
        c.force(50, 39, 0, 1, 30);
        break;
    }
    case 5: // TALN100: pillow block, cantilevered roller
    case 6: // TALN400-600: medium series with ribbed housing
    case 7: { // TALN800: heavy duty with spherical roller bearing
        const double s = type == 5 ? 0.8 : (type == 6 ? 0.92 : 1.05);
        c.frame(4, 14, 10, 72);
        const double hh = 22 * s;
        c.rect(14, 50 - hh, 20 * s, 2 * hh, steelFace(14, 50 - hh, 34, 50 + hh), 2);
        if (type >= 6) {
            c.rect(14, 50 - hh - 5, 6, 2 * hh + 10, kSteelDark, 1);
        }
        c.bolts({{24 * s + 2, 50 - hh + 5}, {24 * s + 2, 50 + hh - 5}}, 2.0);
        const double shaftR = (type == 7 ? 6.5 : 5) * s;
        c.cylinder(34 * s, 96, 50, shaftR, kSteel);
        c.cylinder(46, 92, 50, 17 * s);
        c.axis(10, 98, 50);
        if (type == 7)
            c.rect(18, 50 - 9, 12, 18, kSteelDark, 1);
        c.connector(24 * s, 50 + hh, 0, 1);
        c.force(69, 50, 0, 1, 30);
        break;
    }
    case 8:   // TALN900: measuring roller, cantilevered
    case 9: { // TALN900mini: small measuring roller for threads
        const bool mini = type == 9;
        c.frame(4, 18, 10, 64);
        c.rect(14, 38, 12, 24, steelFace(14, 38, 26, 62), 2);
        const double r = mini ? 10 : 18;
        c.cylinder(26, 34, 50, 6, kSteel);
        c.cylinder(34, mini ? 70 : 92, 50, r);
        c.axis(10, 96, 50);
        c.connector(20, 62, 0, 1);
        if (mini) {
            // A thread running over the small roller.
            c.painter().setPen(QPen(kWeb, 1.4));
            c.painter().drawLine(QPointF(52, 50 - r), QPointF(52, 50 + r));
        }
        c.force(mini ? 52 : 63, 50, 0, 1, 30);
        break;
    }
    case 10: { // HALN: flat sensor between frame and pillow block
        c.frame(6, 84, 88, 10);
        c.rect(12, 78, 76, 6, steelFace(12, 78, 88, 84), 1);
        c.connector(88, 81, 1, 0);
        pillowBlock(c, 50, 78, 54, 48, 13);
        c.force(50, 43, 0, 1, 30);
        break;
    }
    case 11: { // WALN: angle sensor, pillow block on an L-shaped bracket
        c.frame(4, 10, 10, 80);
        QPolygonF angle;
        angle << QPointF(14, 20) << QPointF(26, 20) << QPointF(26, 72) << QPointF(90, 72) << QPointF(90, 84)
              << QPointF(14, 84);
        c.polygon(angle, steelFace(14, 20, 90, 84));
        c.bolts({{20, 30}, {20, 60}}, 2.0);
        c.connector(26, 46, 1, 0);
        pillowBlock(c, 62, 72, 44, 42, 11);
        c.force(62, 41, 0, 1, 26);
        break;
    }
    case 12: { // YALN: fixed axle, bearings in the roller tube, sensors at both axle ends
        c.frame(2, 20, 8, 60);
        c.frame(90, 20, 8, 60);
        c.cylinder(10, 90, 50, 4, kSteel);
        c.rect(10, 38, 10, 24, steelFace(10, 38, 20, 62), 2);
        c.rect(80, 38, 10, 24, steelFace(80, 38, 90, 62), 2);
        c.cylinder(24, 76, 50, 20);
        c.rect(25, 42, 6, 16, kSteelDark, 1);
        c.rect(69, 42, 6, 16, kSteelDark, 1);
        c.axis(2, 98, 50);
        c.force(50, 50, 0, 1, 32);
        break;
    }
    case 13: { // JALN: measuring roller of chosen length and diameter
        c.cylinder(8, 16, 46, 4, kSteel);
        c.cylinder(84, 92, 46, 4, kSteel);
        c.cylinder(16, 84, 46, 16);
        c.axis(4, 96, 46);
        c.dimension(QPointF(16, 74), QPointF(84, 74), "L");
        c.dimension(QPointF(94, 30), QPointF(94, 62), "");
        c.painter().drawText(QRectF(86, 18, 14, 9), Qt::AlignCenter, QStringLiteral("D"));
        c.force(50, 20, 0, 1, 20);
        break;
    }
    case 14: // V203: square flange, self-aligning ball bearing
        journalSensorFront(c, 52, 52, 25, 21, false, false);
        c.force(52, 52, 0, 1, 36);
        break;
    case 15: // VA203: V series with adapter
        journalSensorFront(c, 52, 52, 25, 19, true, false);
        c.force(52, 52, 0, 1, 36);
        break;
    case 16: { // VR208: built-in deep groove ball bearing, through shaft
        c.frame(4, 16, 10, 70);
        c.circle(54, 51, 32, steelFace(20, 20, 86, 86));
        c.bolts({{54, 24}, {81, 51}, {54, 78}, {27, 51}});
        c.bearing(54, 51, 20);
        c.connector(77, 74, 0.7071, 0.7071);
        c.force(54, 51, 0, 1, 38);
        break;
    }
    case 17: { // VZ205: fixed axle, clamp with slot
        journalSensorFront(c, 52, 52, 25, 20, false, false);
        c.shaft(52, 52, 8);
        c.painter().setPen(QPen(kOutline, 1.6));
        c.painter().drawLine(QPointF(52, 60), QPointF(52, 72));
        c.force(52, 52, 0, 1, 36);
        break;
    }
    case 18: { // TALN300: sensor slipped onto a cantilevered shaft
        c.frame(4, 14, 10, 72);
        c.cylinder(14, 94, 50, 6, kSteel);
        c.rect(30, 26, 18, 48, steelFace(30, 26, 48, 74), 3);
        c.rect(34, 22, 10, 4, kSteelDark);
        c.connector(39, 74, 0, 1);
        c.cylinder(58, 92, 50, 14);
        c.axis(8, 98, 50);
        c.force(75, 50, 0, 1, 28);
        break;
    }
    case 19: // N202: compact round sensor, self-aligning ball bearing
        c.frame(4, 22, 10, 60);
        c.circle(52, 52, 26, steelFace(26, 26, 78, 78));
        c.bolts({{52, 31}, {52, 73}}, 2.2);
        c.bearing(52, 52, 16);
        c.connector(76, 62, 1, 0.3);
        c.force(52, 52, 0.7071, 0.7071, 32);
        break;
    case 20: // NA202: N series with adapter
        c.frame(4, 22, 10, 60);
        c.circle(52, 52, 26, steelFace(26, 26, 78, 78));
        c.bolts({{52, 31}, {52, 73}}, 2.2);
        c.circle(52, 52, 15, kSteelLight, 1.0);
        c.circle(52, 52, 11, QColor(190, 170, 120), 1.0);
        c.shaft(52, 52, 6);
        c.connector(76, 62, 1, 0.3);
        c.force(52, 52, 0.7071, 0.7071, 32);
        break;
    default:
        break;
    }
}

} // namespace

bool shapeHasLabelBand(int type) { return type >= 14 && type <= 20; }

QImage sensorShape(int type, bool labelBand, int width)
{
    // With a label band the picture is 250 twips taller than wide at the design size: about 1.2 : 1.
    const int height = labelBand ? width * 6 / 5 : width;
    QImage img(width, height, QImage::Format_RGB32);
    img.fill(kBackground);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const double band = labelBand ? height - width : 0;
    p.translate(0, band);
    p.scale(width / 100.0, width / 100.0);
    Canvas c(p);
    drawType(c, type);
    p.end();
    return img;
}

QImage startPicture(int width)
{
    const int height = static_cast<int>(std::lround(width / 2.454545));
    QImage img(width, height, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(QPointF(0, 0), QPointF(0, height));
    sky.setColorAt(0, QColor(236, 242, 248));
    sky.setColorAt(1, QColor(206, 218, 232));
    p.fillRect(img.rect(), sky);
    // Drawing units: 245.4545 x 100.
    p.scale(height / 100.0, height / 100.0);
    Canvas c(p);

    // A web line: unwinder, two guide rollers, the measuring roller on two sensors, rewinder.
    auto roller = [&](double x, double y, double r) {
        QRadialGradient g(QPointF(x - r * 0.3, y - r * 0.3), r * 1.2);
        g.setColorAt(0, kSteelLight.lighter(105));
        g.setColorAt(1, kSteelDark);
        c.circle(x, y, r, g);
        c.circle(x, y, r * 0.22, kSteel, 1.0);
    };
    c.frame(0, 86, 246, 14);
    // Web path, drawn first so that the rollers cover its ends: under the guide rollers, over the measuring
    // roller, so that the web presses the measuring roller down onto its sensor.
    QPainterPath web;
    web.moveTo(28, 38);
    web.lineTo(75, 75);
    web.lineTo(123, 28.5);
    web.lineTo(171, 75);
    web.lineTo(220, 40);
    p.setPen(QPen(kWeb, 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(web);
    // Unwinding and rewinding reels and the guide rollers.
    roller(28, 56, 18);
    roller(220, 56, 16);
    roller(75, 68, 7);
    roller(171, 68, 7);
    // The measuring roller on its sensor, on a stand.
    c.rect(118, 48, 10, 38, steelFace(118, 48, 128, 86), 1);
    c.circle(123, 40, 11, steelFace(112, 29, 134, 51));
    c.bearing(123, 40, 7.5);
    c.connector(128, 60, 1, 0.2);
    // The resultant force of the two web runs on the roller, and the wrap angle.
    c.force(123, 40, 0, 1, 30);
    p.setPen(QPen(kOutline, 0.7, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(101, 18, 44, 44), 45 * 16, 90 * 16);
    // Title.
    QFont f("Liberation Sans");
    f.setPixelSize(15);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kOutline);
    p.drawText(QRectF(150, 3, 90, 16), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Vantrel"));
    f.setPixelSize(6);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRectF(130, 18, 110, 8), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Web tension measuring points"));
    p.end();
    return img;
}

} // namespace vantrel::pictures
