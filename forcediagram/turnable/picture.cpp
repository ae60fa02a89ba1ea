#include "forcediagram/turnable/picture.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace vantrel::turnable {

QColor toQColor(OleColor c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }

void setBoxBackColour(QWidget *box, OleColor c)
{
    const QColor base = toQColor(c);
    auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double luminance = 0.2126 * linear(base.redF()) + 0.7152 * linear(base.greenF()) + 0.0722 * linear(base.blueF());
    // Black and white contrast equally with a colour of relative luminance 0.179.
    const QColor text = luminance > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
    QPalette pal = box->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, base);
        pal.setColor(group, QPalette::Text, text);
    }
    box->setPalette(pal);
}

QFont controlFont(const QString &family, double points, bool bold)
{
    QString f = family;
    if (f.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
        || f.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        f = QStringLiteral("Liberation Sans");
    else if (f.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
        f = QStringLiteral("Liberation Serif");
    QFont font(f);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

namespace {
// A painter that draws what it is given unchanged but for a shift by whole pixels: only there does a picture
// drawn beforehand look exactly like the drawing it stands for.
bool drawsWholePixels(const QPainter &p)
{
    const QTransform &t = p.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::round(t.dx()) && t.dy() == std::round(t.dy())
        && p.compositionMode() == QPainter::CompositionMode_SourceOver && p.opacity() == 1.0
        && p.device()->devicePixelRatioF() == 1.0;
}

// Whether text in `font` drawn into a clear picture and from there onto a surface looks as drawn onto the
// surface directly. It does not where the desktop smooths text by the screen's colour stripes: that is done
// on opaque surfaces only.
bool textKeepsItsLook(const QFont &font)
{
    static QHash<QString, bool> known;
    const QString key = font.key();
    if (const auto it = known.constFind(key); it != known.constEnd())
        return *it;
    const QString sample = QStringLiteral("Fg 0°");
    QImage direct(64, 32, QImage::Format_RGB32), kept(64, 32, QImage::Format_ARGB32_Premultiplied);
    direct.fill(Qt::white);
    kept.fill(Qt::transparent);
    for (QImage *image : {&direct, &kept}) {
        QPainter p(image);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(QPointF(4.3, 22), sample);
    }
    QImage shown(64, 32, QImage::Format_RGB32);
    shown.fill(Qt::white);
    {
        QPainter p(&shown);
        p.drawImage(0, 0, kept);
    }
    int worst = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            const QRgb a = direct.pixel(x, y), b = shown.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    if (known.size() > 256)
        known.clear();
    return known[key] = worst <= 2;
}

// The part of a pixel (a unit square) that lies within some radius of a circle's centre, for a pixel whose
// centre lies at a given distance from it in one direction: the circle's edge is taken as a straight line
// across the pixel, which for a radius of a few pixels is off by less than a hundredth.
struct PixelAcross {
    double dist, half, flat, overA, overTwoAB;
    PixelAcross(double px, double py, double dist) : dist(dist)
    {
        const double over = dist > 1e-9 ? 1 / dist : 0;
        const double ax = dist > 1e-9 ? std::abs(px) * over : 1, ay = std::abs(py) * over;
        const double a = std::max(ax, ay), b = std::min(ax, ay);
        half = (a + b) / 2;
        flat = (a - b) / 2;
        overA = 1 / a;
        overTwoAB = b > 1e-9 ? overA / (2 * b) : 0;
    }
    double within(double radius) const
    {
        const double d = radius - dist; // how far the edge lies beyond the pixel's centre
        if (d >= half)
            return 1;
        if (d <= -half)
            return 0;
        if (overTwoAB == 0)
            return d + 0.5;
        // The square's width across the edge grows linearly over a corner and stays 1 / a along the middle.
        if (d <= -flat) {
            const double u = d + half;
            return u * u * overTwoAB;
        }
        if (d <= flat)
            return ((half - flat) / 2 + d + flat) * overA;
        const double u = half - d;
        return 1 - u * u * overTwoAB;
    }
};

// How far a pixel reaches beyond its centre: half its diagonal, with a margin.
constexpr double kPixelReach = 0.75;
// Rows of the circle's picture drawn in one piece.
constexpr int kRowsPerPiece = 16;
} // namespace

bool drawSmoothCircle(QPainter &p, QPointF centre, double fillRadius, const QColor &fill, double inner, double outer,
                      const QColor &ring)
{
    const bool filled = fill.isValid();
    // A circle larger than a screen is left to Qt: its picture would take more memory than it is worth.
    if (!drawsWholePixels(p) || ring.alpha() != 255 || (filled && fill.alpha() != 255) || outer < 4 || outer > 1024
        || inner < 0 || inner >= outer || (filled && (fillRadius < 0 || fillRadius > outer))
        || !std::isfinite(centre.x()) || !std::isfinite(centre.y()))
        return false;
    const double cx = centre.x(), cy = centre.y();
    const double reach = outer + kPixelReach;
    const int x0 = int(std::floor(cx - reach)), y0 = int(std::floor(cy - reach));
    const int n = int(std::ceil(cx + reach)) - x0 + 1, rows = int(std::ceil(cy + reach)) - y0 + 1;
    QImage picture(n, rows, QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull())
        return false;
    picture.fill(0);
    const double rr = ring.redF(), rg = ring.greenF(), rb = ring.blueF();
    const double fr = fill.redF(), fg = fill.greenF(), fb = fill.blueF();
    const double outerReach = outer + kPixelReach, innerReach = std::max(0.0, inner - kPixelReach);
    // Pixels wholly on the ring, a half diagonal from both its edges, take the ring's colour.
    const double solidFrom = inner + 0.7072, solidTo = outer - 0.7072;
    const QRgb solid = qRgba(ring.red(), ring.green(), ring.blue(), 255);
    const QRgb inside = filled ? qRgba(fill.red(), fill.green(), fill.blue(), 255) : 0;
    // Pixels wholly inside the disc, a half diagonal within its edge and the ring's, take the disc's colour.
    const double insideTo = filled ? std::min(fillRadius, inner) - 0.7072 : -1;
    // The pixels within `hole` are not shaded: without a disc, the ring's inside is left clear; with one,
    // the disc's inside takes its colour.
    const double hole = filled ? insideTo : inner - kPixelReach;
    auto level = [](double v) { return int(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
    auto shade = [&](QRgb *line, int i, double px, double py) {
        const double dist2 = px * px + py * py;
        if (dist2 >= outerReach * outerReach || (!filled && dist2 <= innerReach * innerReach))
            return;
        const double dist = std::sqrt(dist2);
        if (dist >= solidFrom && dist <= solidTo) {
            line[i] = solid;
            return;
        }
        const PixelAcross pixel(px, py, dist);
        const double cs = std::max(0.0, pixel.within(outer) - pixel.within(inner));
        // The disc shows where the ring does not cover it.
        const double cf = filled ? pixel.within(std::min(fillRadius, inner)) : 0;
        const double alpha = cs + cf;
        if (alpha <= 0)
            return;
        line[i] = qRgba(level(rr * cs + fr * cf), level(rg * cs + fg * cf), level(rb * cs + fb * cf), level(alpha));
    };
    // Columns drawn in each piece of rows: [left, right] of the pixels on the left of the hole and of those
    // on its right (the same when a row has no hole).
    struct Extent {
        int left = INT_MAX, leftEnd = INT_MIN, right = INT_MAX, rightEnd = INT_MIN;
    };
    std::vector<Extent> pieces(size_t((rows + kRowsPerPiece - 1) / kRowsPerPiece));
    const std::vector<QRgb> insideRow(filled ? size_t(n) : 0, inside);
    for (int j = 0; j < rows; ++j) {
        const double py = y0 + j + 0.5 - cy;
        if (std::abs(py) >= reach)
            continue;
        const double xo = std::sqrt(reach * reach - py * py);
        const double xi = hole > std::abs(py) ? std::sqrt(hole * hole - py * py) : -1;
        const double base = x0 + 0.5 - cx; // px of column 0
        const int a0 = std::max(0, int(std::ceil(-xo - base)));
        const int b1 = std::min(n - 1, int(std::floor(xo - base)));
        int a1 = b1, b0 = b1 + 1; // one run unless the row has a hole
        if (xi >= 0) {
            a1 = std::min(b1, int(std::floor(-xi - base)));
            b0 = std::max(a0, int(std::ceil(xi - base)));
            if (b0 <= a1 + 1) {
                a1 = b1;
                b0 = b1 + 1;
            }
        }
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(j));
        for (int i = a0; i <= a1; ++i)
            shade(line, i, base + i, py);
        for (int i = b0; i <= b1; ++i)
            shade(line, i, base + i, py);
        if (filled && b0 > a1 + 1) {
            // The disc's inside, whole pixels of its colour (copied from a row of them, which goes faster than
            // setting them one by one): the row is drawn in one piece.
            std::memcpy(line + a1 + 1, insideRow.data(), sizeof(QRgb) * size_t(b0 - a1 - 1));
            a1 = b1;
            b0 = b1 + 1;
        }
        Extent &e = pieces[size_t(j / kRowsPerPiece)];
        e.left = std::min(e.left, a0);
        e.leftEnd = std::max(e.leftEnd, a1);
        if (b0 <= b1) {
            e.right = std::min(e.right, b0);
            e.rightEnd = std::max(e.rightEnd, b1);
        }
    }
    for (size_t k = 0; k < pieces.size(); ++k) {
        const Extent &e = pieces[k];
        if (e.left > e.leftEnd)
            continue;
        const int top = int(k) * kRowsPerPiece, height = std::min(kRowsPerPiece, rows - top);
        auto draw = [&](int from, int to) {
            p.drawImage(QPoint(x0 + from, y0 + top), picture, QRect(from, top, to - from + 1, height));
        };
        if (e.right > e.rightEnd || e.right <= e.leftEnd + 1) {
            draw(e.left, std::max(e.leftEnd, e.right > e.rightEnd ? e.leftEnd : e.rightEnd));
        } else {
            draw(e.left, e.leftEnd);
            draw(e.right, e.rightEnd);
        }
    }
    return true;
}

// ---- KeptDrawing ----

void KeptDrawing::paint(QPainter &p, const QRectF &at, quint64 content, QRgb colour,
                        const std::function<QRectF()> &bounds, bool text, const std::function<void(QPainter &)> &draw) const
{
    const QPoint whole(int(std::floor(at.left())), int(std::floor(at.top())));
    const For drawn{content, colour, at.width(), at.height(), at.left() - whole.x(), at.top() - whole.y(),
                    int(p.renderHints())};
    const bool plain = drawsWholePixels(p);
    if (plain && !m_kept.isNull() && m_keptFor == drawn) {
        p.drawImage(whole + m_keptAt, m_kept);
        return;
    }
    if (!plain || !(m_seen == drawn) || (text && !textKeepsItsLook(p.font()))) {
        m_seen = drawn;
        draw(p);
        return;
    }
    // Drawn alike a second time: into a picture, at the same place within a pixel, and from there.
    const QRectF box = bounds();
    const QRect area(QPoint(int(std::floor(box.left())), int(std::floor(box.top()))),
                     QPoint(int(std::ceil(box.right())), int(std::ceil(box.bottom()))));
    QImage picture(area.size(), QImage::Format_ARGB32_Premultiplied);
    if (picture.isNull()) {
        draw(p);
        return;
    }
    picture.fill(Qt::transparent);
    {
        QPainter q(&picture);
        q.setRenderHints(p.renderHints());
        q.setFont(p.font());
        q.setPen(p.pen());
        q.translate(-area.topLeft());
        draw(q);
    }
    // Only the part with ink in it is kept: the picture is laid over the surface pixel by pixel.
    QRect ink;
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(line[x]) != 0)
                ink |= QRect(x, y, 1, 1);
    }
    m_kept = ink.isEmpty() ? QImage(1, 1, QImage::Format_ARGB32_Premultiplied) : picture.copy(ink);
    if (ink.isEmpty())
        m_kept.fill(Qt::transparent);
    m_keptFor = drawn;
    m_keptAt = area.topLeft() + ink.topLeft() - whole;
    p.drawImage(whole + m_keptAt, m_kept);
}

// ---- PicObject ----

QRectF PicObject::paintBounds(double) const
{
    return m_picture ? QRectF(m_picture->rect()) : QRectF();
}

void PicObject::aboutToChange()
{
    // A hidden picture is painted whole when it is shown.
    if (m_picture && m_picture->isVisible() && !m_picture->wholeRepaintPending())
        m_picture->repaintArea(paintBounds(m_picture->twipsPerPixelX()));
}

void PicObject::changed() { aboutToChange(); }

void PicObject::SetLeft(float v) { aboutToChange(); m_left = v; changed(); }
void PicObject::SetTop(float v) { aboutToChange(); m_top = v; changed(); }
void PicObject::SetWidth(float v) { aboutToChange(); m_width = v; changed(); }
void PicObject::SetHeight(float v) { aboutToChange(); m_height = v; changed(); }
void PicObject::Move(float left, float top) { SetLeft(left); SetTop(top); }
void PicObject::SetVisible(bool v) { aboutToChange(); m_visible = v; changed(); }

void PicObject::ZOrder()
{
    if (m_picture)
        m_picture->bringToFront(this);
}

bool PicObject::contains(float x, float y) const
{
    return takesMouse && m_visible && x >= m_left && x < m_left + m_width && y >= m_top && y < m_top + m_height;
}

// ---- PicLine ----

void PicLine::SetEnds(float x1, float y1, float x2, float y2)
{
    aboutToChange();
    X1 = x1; Y1 = y1; X2 = x2; Y2 = y2;
    changed();
}

void PicLine::SetBorderColor(OleColor c) { aboutToChange(); BorderColor = c; changed(); }

QRectF PicLine::paintBounds(double tpp) const
{
    if (!m_visible)
        return {};
    // Half the pen, the round cap and a pixel of antialiasing on every side.
    const double reach = std::max(BorderWidth, 1) / 2.0 + 1.5;
    return QRectF(QPointF(X1 / tpp, Y1 / tpp), QPointF(X2 / tpp, Y2 / tpp))
        .normalized()
        .adjusted(-reach, -reach, reach, reach);
}

bool PicLine::covers(float x, float y) const
{
    if (!m_visible || !m_picture)
        return false;
    const double reach = (std::max(BorderWidth, 1) / 2.0 + 0.5) * m_picture->twipsPerPixelX();
    const double dx = X2 - X1, dy = Y2 - Y1, len2 = dx * dx + dy * dy;
    // The nearest point of the segment; a line of no length is a dot.
    const double t = len2 > 0 ? std::clamp(((x - X1) * dx + (y - Y1) * dy) / len2, 0.0, 1.0) : 0.0;
    return std::hypot(x - (X1 + t * dx), y - (Y1 + t * dy)) <= reach;
}

void PicLine::paint(QPainter &p, double tpp) const
{
    if (!m_visible)
        return;
    QPen pen(toQColor(BorderColor));
    pen.setWidthF(BorderWidth);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(X1 / tpp, Y1 / tpp), QPointF(X2 / tpp, Y2 / tpp));
}

// ---- PicLabel ----

void PicLabel::SetCaption(const QString &c)
{
    if (caption == c)
        return;
    aboutToChange();
    caption = c;
    m_fitPending = autoSize;
    changed();
}

void PicLabel::SetForeColor(OleColor c) { aboutToChange(); foreColor = c; changed(); }
void PicLabel::SetBackColor(OleColor c) { aboutToChange(); backColor = c; changed(); }

void PicLabel::setFontSpec(const QString &family, double points, bool bold)
{
    aboutToChange();
    font = controlFont(family, points, bold);
    m_fitPending = autoSize;
    changed();
}

const PicLabel::Layout &PicLabel::layout() const
{
    if (m_layoutValid && m_layout.caption == caption && m_layout.font == font)
        return m_layout;
    m_layout.caption = caption;
    m_layout.font = font;
    m_layout.lines.clear();
    ++m_layouts;
    m_layout.size = QSizeF();
    QString text = caption;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // The font as a painter on the picture resolves it, so the text looks as drawn by the painter itself.
        auto tl = std::make_unique<QTextLayout>(
            line, m_picture ? font.resolve(m_picture->font()) : font);
        tl->setCacheEnabled(true);
        tl->beginLayout();
        QTextLine l = tl->createLine();
        if (l.isValid())
            l.setPosition(QPointF(0, 0));
        tl->endLayout();
        // A line's advance is known once the layout ends.
        if (l.isValid()) {
            m_layout.size.setWidth(std::max(m_layout.size.width(), l.horizontalAdvance()));
            m_layout.size.setHeight(std::max(0.0, m_layout.size.height()) + l.height());
        }
        m_layout.lines.push_back(std::move(tl));
    }
    m_layoutValid = true;
    return m_layout;
}

QRectF PicLabel::textBox(const QRectF &r) const
{
    const QSizeF size = layout().size;
    double x = r.left();
    if (alignment & Qt::AlignHCenter)
        x = r.left() + (r.width() - size.width()) / 2;
    else if (alignment & Qt::AlignRight)
        x = r.right() - size.width();
    return QRectF(QPointF(x, r.top()), size);
}

QRectF PicLabel::paintBounds(double tpp) const
{
    if (!m_visible)
        return {};
    fitToCaption();
    const QRectF r(m_left / tpp, m_top / tpp, m_width / tpp, m_height / tpp);
    QRectF box = r;
    if (caption.isEmpty())
        return box.adjusted(-2, -2, 2, 2);
    // The caption is not clipped to the label. A caption that changes is laid out when it is painted, not here:
    // until then a bound from the font's widest glyph stands in for it.
    if (m_layoutValid && m_layout.caption == caption && m_layout.font == font) {
        box |= textBox(r);
    } else {
        if (m_maxCharWidth < 0 || !(m_metricsFont == font)) {
            const QFontMetricsF fm(font);
            m_metricsFont = font;
            m_maxCharWidth = fm.maxWidth();
            m_lineHeight = fm.lineSpacing();
        }
        const double w = m_maxCharWidth * caption.size();
        const double h = m_lineHeight * (caption.count(QLatin1Char('\n')) + caption.count(QLatin1Char('\r')) + 1);
        box |= QRectF(r.left() - w, r.top(), r.width() + 2 * w, h);
    }
    return box.adjusted(-2, -2, 2, 2);
}

void PicLabel::fitToCaption() const
{
    if (!m_fitPending)
        return;
    m_fitPending = false;
    const double dpi = m_picture ? m_picture->logicalDpiY() : 96.0;
    QFontMetricsF fm(font, m_picture);
    const QStringList lines = QString(caption).replace(QLatin1String("\r\n"), QLatin1String("\r")).split(QLatin1Char('\r'));
    double w = 0;
    for (const QString &l : lines)
        w = std::max(w, fm.horizontalAdvance(l));
    const double tpp = 1440.0 / dpi;
    auto *self = const_cast<PicLabel *>(this);
    self->m_width = float(std::ceil(w) * tpp);
    self->m_height = float(std::ceil(fm.height() * lines.size()) * tpp);
}

float PicLabel::Width() const
{
    fitToCaption();
    return m_width;
}

float PicLabel::Height() const
{
    fitToCaption();
    return m_height;
}

// A size set after a change of caption or font replaces one side of the measured size, as it did when the
// label measured itself at once.
void PicLabel::SetWidth(float v)
{
    fitToCaption();
    PicObject::SetWidth(v);
}

void PicLabel::SetHeight(float v)
{
    fitToCaption();
    PicObject::SetHeight(v);
}

bool PicLabel::contains(float x, float y) const
{
    fitToCaption();
    return PicObject::contains(x, y);
}

void PicLabel::paint(QPainter &p, double tpp) const
{
    if (!m_visible)
        return;
    fitToCaption();
    const QRectF r(m_left / tpp, m_top / tpp, m_width / tpp, m_height / tpp);
    if (!transparent)
        p.fillRect(r, toQColor(backColor));
    if (border) {
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::NoBrush); // the brush of the shape drawn before must not fill the label
        p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (caption.isEmpty())
        return;
    p.setFont(font);
    p.setPen(toQColor(foreColor));
    m_drawn.paint(
        p, r, (m_layouts << 4) | (quint64(alignment) & 0xF), p.pen().color().rgba(),
        [&] {
            // Glyphs may reach beyond their advance by part of the line's height.
            const double margin = std::ceil(QFontMetricsF(p.font()).height() / 2) + 2;
            return textBox(r).adjusted(-margin, -margin, margin, margin);
        },
        true, [&](QPainter &q) { drawCaption(q, r); });
}

void PicLabel::drawCaption(QPainter &p, const QRectF &r) const
{
    // Each line aligned on its own within the label, top down, as a multi-line label draws its caption.
    double y = r.top();
    for (const auto &line : layout().lines) {
        if (line->lineCount() == 0)
            continue;
        const QTextLine tl = line->lineAt(0);
        const double w = tl.horizontalAdvance();
        double x = r.left();
        if (alignment & Qt::AlignHCenter)
            x = r.left() + (r.width() - w) / 2;
        else if (alignment & Qt::AlignRight)
            x = r.right() - w;
        line->draw(&p, QPointF(x, y));
        y += tl.height();
    }
}

// ---- PicShape ----

void PicShape::SetFillColor(OleColor c) { aboutToChange(); fillColor = c; changed(); }

QRectF PicShape::paintBounds(double tpp) const
{
    if (!m_visible)
        return {};
    return QRectF(m_left / tpp, m_top / tpp, m_width / tpp, m_height / tpp).adjusted(-2, -2, 2, 2);
}

bool PicShape::covers(float x, float y) const
{
    if (!m_visible || x < m_left || x >= m_left + m_width || y < m_top || y >= m_top + m_height)
        return false;
    if (kind != Circle)
        return true;
    const double rx = m_width / 2.0, ry = m_height / 2.0;
    const double u = (x - (m_left + rx)) / rx, v = (y - (m_top + ry)) / ry;
    return u * u + v * v <= 1.0;
}

void PicShape::paint(QPainter &p, double tpp) const
{
    if (!m_visible || m_width <= 0 || m_height < 0)
        return;
    // The border is drawn inside the shape's bounds.
    const double inset = borderWidth / 2.0;
    QRectF r(m_left / tpp + inset, m_top / tpp + inset, m_width / tpp - 2 * inset, m_height / tpp - 2 * inset);
    if (r.width() < 0 || r.height() < 0)
        r = QRectF(m_left / tpp, m_top / tpp, m_width / tpp, m_height / tpp);
    QPen pen(toQColor(borderColor));
    pen.setWidthF(borderWidth);
    auto outline = [&] {
        if (kind == Circle)
            p.drawEllipse(r);
        else
            p.drawRect(r);
    };
    // A circle is drawn by the picture itself: Qt's rasterizer lays the outline of a large circle down segment
    // by segment, and off the true circle's edge.
    const double radius = r.width() / 2, half = borderWidth / 2.0;
    if (kind == Circle && p.testRenderHint(QPainter::Antialiasing) && borderWidth >= 1
        && std::abs(r.width() - r.height()) < 1e-6
        && drawSmoothCircle(p, r.center(), radius, filled ? toQColor(fillColor) : QColor(), radius - half,
                            radius + half, pen.color()))
        return;
    if (filled && borderWidth >= 2 && pen.color().alpha() == 255) {
        // The inside's edge lies under the border, which is at least two pixels wide and opaque: the inside is
        // filled without smoothing its edge, the border smoothed over it.
        const bool smooth = p.testRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(toQColor(fillColor)));
        outline();
        p.setRenderHint(QPainter::Antialiasing, smooth);
        p.setBrush(Qt::NoBrush);
    } else {
        p.setBrush(filled ? QBrush(toQColor(fillColor)) : QBrush(Qt::NoBrush));
    }
    p.setPen(pen);
    outline();
}

// ---- PicWidget ----

void PicWidget::SetLeft(float v) { m_left = v; sync(); }
void PicWidget::SetTop(float v) { m_top = v; sync(); }
void PicWidget::SetWidth(float v) { m_width = v; sync(); }
void PicWidget::SetHeight(float v) { m_height = v; sync(); }

void PicWidget::SetText(const QString &t)
{
    if (widget)
        widget->setProperty("text", t);
}

void PicWidget::SetVisible(bool v)
{
    m_visible = v;
    if (widget)
        widget->setVisible(v);
}

void PicWidget::ZOrder()
{
    if (widget)
        widget->raise();
}

void PicWidget::sync()
{
    if (!widget || !m_picture)
        return;
    const double tx = m_picture->twipsPerPixelX(), ty = m_picture->twipsPerPixelY();
    widget->setGeometry(int(std::lround(m_left / tx)), int(std::lround(m_top / ty)),
                        int(std::lround(m_width / tx)), int(std::lround(m_height / ty)));
}

// ---- PictureBox ----

PictureBox::PictureBox(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PictureBox::~PictureBox() = default;

double PictureBox::twipsPerPixelX() const { return 1440.0 / logicalDpiX(); }
double PictureBox::twipsPerPixelY() const { return 1440.0 / logicalDpiY(); }

float PictureBox::ScaleWidth() const { return std::max(0.0f, m_tw - float(2 * twipsPerPixelX())); }
float PictureBox::ScaleHeight() const { return std::max(0.0f, m_th - float(2 * twipsPerPixelY())); }

void PictureBox::setTwipsGeometry(float left, float top, float width, float height)
{
    m_tl = left; m_tt = top; m_tw = width; m_th = height;
    const double tx = twipsPerPixelX(), ty = twipsPerPixelY();
    setGeometry(int(std::lround(left / tx)), int(std::lround(top / ty)), std::max(0, int(std::lround(width / tx))),
                std::max(0, int(std::lround(height / ty))));
}

PicObject *PictureBox::objectAt(float x, float y) const
{
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
        if ((*it)->contains(x, y))
            return it->get();
    return nullptr;
}

PicObject *PictureBox::dragTargetAt(float x, float y, std::span<const PicObject *const> passThrough) const
{
    if (PicObject *o = objectAt(x, y))
        return o;
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it)
        if ((*it)->stopsDrags && (*it)->covers(x, y)
            && std::find(passThrough.begin(), passThrough.end(), it->get()) == passThrough.end())
            return it->get();
    return nullptr;
}

PicObject *PictureBox::find(const QString &name) const
{
    for (const auto &o : m_objects)
        if (o->name == name)
            return o.get();
    return nullptr;
}

void PictureBox::bringToFront(PicObject *o)
{
    auto it = std::find_if(m_objects.begin(), m_objects.end(), [o](const auto &p) { return p.get() == o; });
    if (it == m_objects.end() || it + 1 == m_objects.end())
        return;
    auto keep = std::move(*it);
    m_objects.erase(it);
    m_objects.push_back(std::move(keep));
    repaintArea(o->paintBounds(twipsPerPixelX()));
}

void PictureBox::scheduleRepaint()
{
    update();
    m_wholePending = isVisible();
}

void PictureBox::repaintArea(const QRectF &area)
{
    if (!area.isEmpty() && !m_wholePending)
        update(area.toAlignedRect());
}

void PictureBox::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    scheduleRepaint();
}

void PictureBox::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    // A paint covers every part marked dirty before it: changes from here on mark their parts again.
    m_wholePending = false;
    const QRegion dirty = e->region();
    const bool whole = dirty.contains(rect());
    p.fillRect(e->rect(), toQColor(backColor));
    p.setRenderHint(QPainter::Antialiasing, true);
    const double tpp = twipsPerPixelX();
    // Only what stands in the part to repaint is drawn; the painter clips to it anyway.
    for (const auto &o : m_objects)
        if (whole || dirty.intersects(o->paintBounds(tpp).toAlignedRect()))
            o->paint(p, tpp);
    // The one-pixel border as four filled strips: a line drawn with a pen is laid down pixel by pixel, and
    // the box's children make the painter's clip a region of many rectangles.
    const QColor border(128, 128, 128);
    const int w = width(), h = height();
    p.fillRect(QRect(0, 0, w, 1), border);
    if (h > 1)
        p.fillRect(QRect(0, h - 1, w, 1), border);
    if (h > 2) {
        p.fillRect(QRect(0, 1, 1, h - 2), border);
        if (w > 1)
            p.fillRect(QRect(w - 1, 1, 1, h - 2), border);
    }
}

} // namespace vantrel::turnable
