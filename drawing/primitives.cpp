/*
 * Passes lines, arcs, circles and texts on to the output target named by dc, and supplies the dash
 * patterns and the text fitting. The shape calls forward their arguments, and report a missing
 * target through Melde_Fehler instead of stopping. Zeichne_Text filters by unit system, resolves a
 * placeholder, fits the result into its cell and sets font and position on dc.surface before the
 * target gets the text. It checks dc.target but not dc.surface, so the two must be set together.
 * The dash functions bypass the target and work directly on a surface.
 */
#include "drawing/primitives.h"

#include "core/globals.h"
#include "core/msgbox.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "drawing/drawingstate.h"
#include "drawing/outputtarget.h"
#include "drawing/surface.h"

#include <algorithm>
#include <cmath>

using namespace vantrel::drawing;
using vantrel::roundHalfEven;
using vantrel::toSingle;

namespace {

Punkt times(Punkt p, double f) { return Punkt{p.X * f, p.Y * f}; }

struct DashPiece {
    double from, to;
};

// Pieces of one 20 mm period by pen style; other styles have none.
int periodPieces(int style, const DashPiece **pieces)
{
    // Positions are millimetres within the period: 7 mm dashes with 3 mm gaps, twice, or a 14 mm
    // dash and a 2 mm dot with 2 mm gaps. The arrays are static because the caller keeps a pointer
    // to them.
    static const DashPiece dash[] = {{0, 7}, {10, 17}};
    static const DashPiece dashDot[] = {{0, 14}, {16, 18}};
    if (style == styleDash) {
        *pieces = dash;
        return 2;
    }
    if (style == styleDashDot) {
        *pieces = dashDot;
        return 2;
    }
    *pieces = nullptr;
    return 0;
}

// A straight piece from a by the offset d, with the current pen.
void piece(DrawingSurface &surface, Punkt a, Punkt d) { surface.line(a, Punkt_Addieren(a, d)); }

void arcPiece(DrawingSurface &surface, Punkt centre, double radius, double from, double to)
{
    // Angles can exceed a full turn here, because Zeichne_Bogen_Gestrichelt raises the end of an
    // arc that runs through 0.
    surface.arc(centre, radius, Normiere_Bogenmass(from), Normiere_Bogenmass(to));
}

} // namespace

void Melde_Fehler(const QString &diagnostic)
{
    Q_UNUSED(diagnostic);
    MsgBox(QStringLiteral("ERROR 25"), vbOKOnly);
}

void Zeichne_Strichstaerke_Festlegen(DrawingContext &dc, std::int16_t code)
{
    if (dc.target)
        dc.target->setLineStyle(code);
    else
        Melde_Fehler(QStringLiteral("Sub Zeichne_Strichstaerke_Festlegen -- 4004"));
}

void Zeichne_Linie(DrawingContext &dc, Punkt p1, Punkt p2)
{
    if (dc.target)
        dc.target->line(p1, p2);
    else
        Melde_Fehler(QStringLiteral("Sub Zeichne_Linie -- 4005"));
}

void Zeichne_Bogen(DrawingContext &dc, Punkt centre, Punkt angles, double radius)
{
    if (dc.target)
        dc.target->arc(centre, angles, radius);
    else
        Melde_Fehler(QStringLiteral("Sub Zeichne_Bogen -- 4006"));
}

void Zeichne_Kreis(DrawingContext &dc, Punkt centre, double radius)
{
    if (dc.target)
        dc.target->circle(centre, radius);
    else
        Melde_Fehler(QStringLiteral("Sub Zeichne_Kreis -- 4007"));
}

void Zeichne_Linie_Gestrichelt(DrawingSurface &surface, Punkt p1, Punkt p2)
{
    // The style selects the pattern and must be read before the pen turns solid; otherwise the
    // pieces would be dashed themselves. It is not restored, so the caller sets it again before
    // the next dashed line.
    const int style = surface.DrawStyle;
    surface.DrawStyle = styleSolid;
    const Punkt d = Punkt_Subtrahieren(p2, p1);
    // Coinciding points have no direction, and 1 / length below would divide by zero.
    if (d.X == 0 && d.Y == 0)
        return;
    const double length = std::sqrt(d.X * d.X + d.Y * d.Y);
    const Punkt u = times(d, 1 / length);
    // Progress is measured on the longer axis, which cannot be zero here; along a straight line
    // this compares like the true length.
    const bool yMajor = std::abs(d.Y) >= std::abs(d.X);
    auto along = [yMajor](Punkt p) { return std::abs(yMajor ? p.Y : p.X); };
    const DashPiece *pieces = nullptr;
    const int count = periodPieces(style, &pieces);
    if (length > 20) {
        Punkt s = p1;
        // Draws whole periods while they fit. On a 50 mm line they start at 0 and 20; a third
        // would end at 60, so s stops at 40.
        while (along(Punkt_Subtrahieren(Punkt_Addieren(s, times(u, 20)), p1)) <= along(d)) {
            for (int i = 0; i < count; ++i)
                piece(surface, Punkt_Addieren(s, times(u, pieces[i].from)), times(u, pieces[i].to - pieces[i].from));
            s = Punkt_Addieren(s, times(u, 20));
        }
        // The rest, 40 to 50 mm in that case, is one solid stroke, so the line reaches p2.
        surface.line(s, p2);
    } else if (style == styleDash) {
        // Up to 20 mm the pattern shrinks with the line: 10 mm gives a 4 mm dash, a 2 mm gap and a
        // 4 mm dash. The second piece runs backwards from p2, so both ends are inked.
        piece(surface, p1, times(d, 0.4));
        piece(surface, p2, times(d, -0.4));
    } else if (style == styleDashDot) {
        piece(surface, p1, times(d, 0.35));
        piece(surface, p2, times(d, -0.35));
        piece(surface, Punkt_Addieren(p1, times(d, 0.45)), times(d, 0.1));
    }
}

void Zeichne_Bogen_Gestrichelt(DrawingSurface &surface, Punkt centre, Punkt angles, double radius)
{
    const int style = surface.DrawStyle;
    surface.DrawStyle = styleSolid;
    const double s = angles.X * kPi / 180;
    double e = angles.Y * kPi / 180;
    double sweep = e - s;
    // An arc from 350 to 10 degrees has a sweep of -340, which becomes 20. The end is raised as
    // well, so that s + sweep still equals e.
    if (sweep < 0) {
        sweep += kFullTurn;
        e += kFullTurn;
    }
    const double arcLength = sweep * radius;
    const DashPiece *pieces = nullptr;
    const int count = periodPieces(style, &pieces);
    if (arcLength > 20) {
        // Radians per millimetre of arc: at radius 50 a 20 mm period covers 0.4 rad.
        const double k = sweep / arcLength;
        double t = s;
        while (t + 20 * k - s <= sweep) {
            for (int i = 0; i < count; ++i)
                arcPiece(surface, centre, radius, t + pieces[i].from * k, t + pieces[i].to * k);
            t += 20 * k;
        }
        arcPiece(surface, centre, radius, t, e);
    } else if (style == styleDash) {
        arcPiece(surface, centre, radius, s, s + 0.4 * sweep);
        arcPiece(surface, centre, radius, s + 0.6 * sweep, e);
    } else if (style == styleDashDot) {
        arcPiece(surface, centre, radius, s, s + 0.35 * sweep);
        arcPiece(surface, centre, radius, s + 0.45 * sweep, s + 0.55 * sweep);
        arcPiece(surface, centre, radius, s + 0.65 * sweep, e);
    }
}

QString Platzhalter_Text(const DrawingContext &dc, const QString &text)
{
    if (!text.startsWith(u'<') || !text.endsWith(u'>'))
        return QString();
    const double n = roundHalfEven(PlainNumber(text.mid(1, 2)));
    // The range is checked on the double, before the cast to an index. A number outside the array
    // yields an empty text instead of an access beyond its end.
    if (n < 0 || n > double(dc.placeholders.size() - 1))
        return QString();
    return dc.placeholders[std::size_t(n)].trimmed();
}

namespace {

// Fits the text into maxWidth millimetres: a smaller height first, down to the floor, then the text cut.
// Every surface measures in millimetres (screen and printer by their scale, the DXF job's metrics surface at
// one pixel per millimetre), so one rule serves all three targets.
void fitToCell(DrawingContext &dc, QString &shown, float &height, double maxWidth)
{
    // Callers must have checked dc.target, as it is used below without a test. Both shown and
    // height are changed in place, and the caller goes on with the new values.
    if (maxWidth <= 0 || shown.isEmpty())
        return;
    DrawingSurface &surface = *dc.surface;
    surface.FontSize = dc.target->fontSize(height);
    const double width = surface.textWidth(shown);
    if (width <= maxWidth)
        return;
    // A text already below 2 mm has its own height as the floor, so it is not shrunk and goes
    // straight to cutting.
    const float floor = std::min(height, 2.0f);
    // At height 3, a 60 mm text in a 45 mm cell gets 2.25; a 120 mm text would need 1.125 and
    // stops at 2.
    height = std::max(floor, toSingle(double(height) * maxWidth / width));
    surface.FontSize = dc.target->fontSize(height);
    // The width is measured again, because the floor may have stopped the reduction too early for
    // the text to fit.
    if (surface.textWidth(shown) <= maxWidth)
        return;
    const QString ellipsis = QStringLiteral("…");
    while (!shown.isEmpty() && surface.textWidth(shown + ellipsis) > maxWidth)
        shown.chop(1);
    // Blanks exposed by the cut are removed before the ellipsis. If not one character fits, the
    // ellipsis stands alone.
    shown = shown.trimmed() + ellipsis;
}

} // namespace

void Zeichne_Text(DrawingContext &dc, Punkt position, const QString &text, float height, std::int16_t alignment,
                  const QString &option, double maxWidth)
{
    const QString opt = option.left(1);
    if (opt == QStringLiteral("a")) {
        if (gUnitSystem != 2)
            return;
    } else if (opt == QStringLiteral("s")) {
        if (gUnitSystem != 1)
            return;
    } else if (opt != QStringLiteral("z")) {
        // Any other option, a blank included, suppresses the text without an error box.
        return;
    }
    QString shown = text;
    // Replaced before fitting, so the cell width applies to the text actually shown.
    if (shown.startsWith(u'<') && shown.endsWith(u'>'))
        shown = Platzhalter_Text(dc, shown);

    if (!dc.target) {
        Melde_Fehler(QStringLiteral("Sub Zeichne_Text -- 4009"));
        return;
    }
    OutputTarget &target = *dc.target;
    DrawingSurface &surface = *dc.surface;
    fitToCell(dc, shown, height, maxWidth);
    surface.FontSize = target.fontSize(height);
    surface.ForeColor = 0;
    surface.CurrentX = toSingle(position.X);
    surface.CurrentY = target.textTop(position.Y, height);
    switch (alignment) {
    case 0:
        break;
    case 1:
        // The position is the right edge: x = 100 with a 30 mm text starts at 70, and centred it
        // would start at 85.
        surface.CurrentX = toSingle(double(surface.CurrentX) - surface.textWidth(shown));
        break;
    case 2:
        surface.CurrentX = toSingle(double(surface.CurrentX) - surface.textWidth(shown) / 2);
        surface.CurrentY = toSingle(double(surface.CurrentY) - target.centreDrop(height));
        break;
    default:
        // After the error box the text is still drawn, placed as if left-aligned.
        Melde_Fehler(QStringLiteral("Sub Zeichne_Text -- 4008"));
    }
    const float anchorX = surface.CurrentX;
    const float anchorY = surface.CurrentY;
    dc.textWidthFactor = dc.dxfVersion > 0 ? 0.76f : 0.65f;
    target.text(anchorX, anchorY, height, shown, alignment, position);
}

void Zeichne_Schrift_Festlegen(DrawingContext &dc)
{
    if (!dc.target)
        return;
    if (dc.surface->setFontName(QStringLiteral("VKQ VSM")))
        return;
    // The flag is global, so later pages and jobs of the same run fall back to the other font
    // silently.
    if (!gFontWarningShown) {
        MsgBox(GetText(524), vbOKOnly);
        gFontWarningShown = true;
    }
    dc.surface->setFontName(QStringLiteral("Arial"));
}

void Zeichne_Rahmen(DrawingContext &dc)
{
    Zeichne_Strichstaerke_Festlegen(dc, 0);
    const Punkt a{0, 0}, b{dc.frameWidth, 0}, c{dc.frameWidth, dc.frameHeight}, d{0, dc.frameHeight};
    Zeichne_Linie(dc, a, b);
    Zeichne_Linie(dc, b, c);
    Zeichne_Linie(dc, c, d);
    Zeichne_Linie(dc, d, a);
}
