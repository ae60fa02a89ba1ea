#include "drawing/primitives.h"

#include "core/globals.h"
#include "core/msgbox.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "drawing/drawingstate.h"
#include "drawing/dxfwriter.h"
#include "drawing/surface.h"

#include <algorithm>
#include <cmath>

using namespace vantrel::drawing;
using vantrel::roundHalfEven;
using vantrel::toSingle;

namespace {

bool onCanvas() { return gOutputTarget == targetScreen || gOutputTarget == targetPrinter; }

// A straight piece from a by the offset d, with the current pen.
void piece(Punkt a, Punkt d) { gSurface->line(a, Punkt_Addieren(a, d)); }

Punkt times(Punkt p, double f) { return Punkt{p.X * f, p.Y * f}; }

void arcPiece(Punkt centre, double radius, double from, double to)
{
    gSurface->arc(centre, radius, Normiere_Bogenmass(from), Normiere_Bogenmass(to));
}

struct DashPiece {
    double from, to;
};

// Pieces of one 20 mm period by pen style; other styles have none.
int periodPieces(int style, const DashPiece **pieces)
{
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

} // namespace

void Melde_Fehler(const QString &diagnostic)
{
    Q_UNUSED(diagnostic);
    MsgBox(QStringLiteral("ERROR 25"), vbOKOnly);
}

void Zeichne_Strichstaerke_Festlegen(std::int16_t code)
{
    if (onCanvas()) {
        switch (code) {
        case 0:
            gSurface->DrawStyle = styleSolid;
            gSurface->DrawWidth = gThickWidth;
            gSurface->ForeColor = 0;
            break;
        case 1:
            gSurface->DrawStyle = styleSolid;
            gSurface->DrawWidth = gThinWidth;
            gSurface->ForeColor = gThinColor;
            break;
        case 2:
            gSurface->DrawStyle = styleDash;
            gSurface->DrawWidth = gThinWidth;
            gSurface->ForeColor = gThinColor;
            break;
        case 3:
            gSurface->DrawStyle = styleDashDot;
            gSurface->DrawWidth = gThinWidth;
            gSurface->ForeColor = gThinColor;
            break;
        case 100:
            gSurface->DrawStyle = styleSolid;
            gSurface->DrawWidth = gThickWidth;
            gSurface->ForeColor = 255;
            break;
        default:
            Melde_Fehler(QStringLiteral("Sub Zeichne_Strichstaerke_Festlegen -- 4002"));
        }
    } else if (gOutputTarget == targetDxf) {
        if (code < 0 || code > 3)
            Melde_Fehler(QStringLiteral("Sub Zeichne_Strichstaerke_Festlegen -- 4003"));
        else
            gCurrentLayer = gLayerNames[code];
    } else {
        Melde_Fehler(QStringLiteral("Sub Zeichne_Strichstaerke_Festlegen -- 4004"));
    }
}

void Zeichne_Linie(Punkt p1, Punkt p2)
{
    if (onCanvas()) {
        if (gSurface->DrawStyle > 0)
            Zeichne_Linie_Gestrichelt(p1, p2);
        else
            gSurface->line(p1, p2);
    } else if (gOutputTarget == targetDxf) {
        if (gDxfFile)
            gDxfFile->line(p1, p2, gCurrentLayer);
    } else {
        Melde_Fehler(QStringLiteral("Sub Zeichne_Linie -- 4005"));
    }
}

void Zeichne_Bogen(Punkt centre, Punkt angles, double radius)
{
    const double a1 = Normiere_Winkel(angles.X);
    double a2 = Normiere_Winkel(angles.Y);
    if (a2 == 0)
        a2 = 360;
    if (onCanvas()) {
        if (gSurface->DrawStyle > 0)
            Zeichne_Bogen_Gestrichelt(centre, Punkt{a1, a2}, radius);
        else
            gSurface->arc(centre, radius, a1 * kPi / 180, a2 * kPi / 180);
    } else if (gOutputTarget == targetDxf) {
        if (gDxfFile)
            gDxfFile->arc(centre, radius, angles.X, angles.Y, gCurrentLayer);
    } else {
        Melde_Fehler(QStringLiteral("Sub Zeichne_Bogen -- 4006"));
    }
}

void Zeichne_Kreis(Punkt centre, double radius)
{
    if (onCanvas()) {
        const int style = gSurface->DrawStyle;
        if (style > 0) {
            Zeichne_Bogen_Gestrichelt(centre, Punkt{45, 225}, radius);
            gSurface->DrawStyle = style;
            Zeichne_Bogen_Gestrichelt(centre, Punkt{225, 405}, radius);
        } else {
            gSurface->circle(centre, radius);
        }
    } else if (gOutputTarget == targetDxf) {
        if (gDxfFile)
            gDxfFile->circle(centre, radius, gCurrentLayer);
    } else {
        Melde_Fehler(QStringLiteral("Sub Zeichne_Kreis -- 4007"));
    }
}

void Zeichne_Linie_Gestrichelt(Punkt p1, Punkt p2)
{
    const int style = gSurface->DrawStyle;
    gSurface->DrawStyle = styleSolid;
    const Punkt d = Punkt_Subtrahieren(p2, p1);
    if (d.X == 0 && d.Y == 0)
        return;
    const double length = std::sqrt(d.X * d.X + d.Y * d.Y);
    const Punkt u = times(d, 1 / length);
    const bool yMajor = std::abs(d.Y) >= std::abs(d.X);
    auto along = [yMajor](Punkt p) { return std::abs(yMajor ? p.Y : p.X); };
    const DashPiece *pieces = nullptr;
    const int count = periodPieces(style, &pieces);
    if (length > 20) {
        Punkt s = p1;
        while (along(Punkt_Subtrahieren(Punkt_Addieren(s, times(u, 20)), p1)) <= along(d)) {
            for (int i = 0; i < count; ++i)
                piece(Punkt_Addieren(s, times(u, pieces[i].from)), times(u, pieces[i].to - pieces[i].from));
            s = Punkt_Addieren(s, times(u, 20));
        }
        gSurface->line(s, p2);
    } else if (style == styleDash) {
        piece(p1, times(d, 0.4));
        piece(p2, times(d, -0.4));
    } else if (style == styleDashDot) {
        piece(p1, times(d, 0.35));
        piece(p2, times(d, -0.35));
        piece(Punkt_Addieren(p1, times(d, 0.45)), times(d, 0.1));
    }
}

void Zeichne_Bogen_Gestrichelt(Punkt centre, Punkt angles, double radius)
{
    const int style = gSurface->DrawStyle;
    gSurface->DrawStyle = styleSolid;
    const double s = angles.X * kPi / 180;
    double e = angles.Y * kPi / 180;
    double sweep = e - s;
    if (sweep < 0) {
        sweep += kFullTurn;
        e += kFullTurn;
    }
    const double arcLength = sweep * radius;
    const DashPiece *pieces = nullptr;
    const int count = periodPieces(style, &pieces);
    if (arcLength > 20) {
        const double k = sweep / arcLength;
        double t = s;
        while (t + 20 * k - s <= sweep) {
            for (int i = 0; i < count; ++i)
                arcPiece(centre, radius, t + pieces[i].from * k, t + pieces[i].to * k);
            t += 20 * k;
        }
        arcPiece(centre, radius, t, e);
    } else if (style == styleDash) {
        arcPiece(centre, radius, s, s + 0.4 * sweep);
        arcPiece(centre, radius, s + 0.6 * sweep, e);
    } else if (style == styleDashDot) {
        arcPiece(centre, radius, s, s + 0.35 * sweep);
        arcPiece(centre, radius, s + 0.45 * sweep, s + 0.55 * sweep);
        arcPiece(centre, radius, s + 0.65 * sweep, e);
    }
}

QString Platzhalter_Text(const QString &text)
{
    if (!text.startsWith(u'<') || !text.endsWith(u'>'))
        return QString();
    const double n = roundHalfEven(PlainNumber(text.mid(1, 2)));
    if (n < 0 || n > double(gPlaceholders.size() - 1))
        return QString();
    return gPlaceholders[std::size_t(n)].trimmed();
}

namespace {

float fontSizeFor(float height)
{
    if (gOutputTarget == targetPrinter)
        return toSingle(double(height) * 72 / 25.4 * 1.6);
    return toSingle(gSurface->Height() * double(height) / 15 / 210) * 1.2f;
}

// Fits the text into maxWidth millimetres: a smaller height first, down to the floor, then the text cut.
// Every surface measures in millimetres (screen and printer by their scale, the DXF job's metrics surface at
// one pixel per millimetre), so one rule serves all three targets.
void fitToCell(QString &shown, float &height, double maxWidth)
{
    if (maxWidth <= 0 || shown.isEmpty())
        return;
    gSurface->FontSize = fontSizeFor(height);
    const double width = gSurface->textWidth(shown);
    if (width <= maxWidth)
        return;
    const float floor = std::min(height, 2.0f);
    height = std::max(floor, toSingle(double(height) * maxWidth / width));
    gSurface->FontSize = fontSizeFor(height);
    if (gSurface->textWidth(shown) <= maxWidth)
        return;
    const QString ellipsis = QStringLiteral("…");
    while (!shown.isEmpty() && gSurface->textWidth(shown + ellipsis) > maxWidth)
        shown.chop(1);
    shown = shown.trimmed() + ellipsis;
}

} // namespace

void Zeichne_Text(Punkt position, const QString &text, float height, std::int16_t alignment, const QString &option,
                  double maxWidth)
{
    const QString opt = option.left(1);
    if (opt == QStringLiteral("a")) {
        if (gUnitSystem != 2)
            return;
    } else if (opt == QStringLiteral("s")) {
        if (gUnitSystem != 1)
            return;
    } else if (opt != QStringLiteral("z")) {
        return;
    }
    QString shown = text;
    if (shown.startsWith(u'<') && shown.endsWith(u'>'))
        shown = Platzhalter_Text(shown);

    if (gOutputTarget != targetScreen && gOutputTarget != targetDxf && gOutputTarget != targetPrinter) {
        Melde_Fehler(QStringLiteral("Sub Zeichne_Text -- 4009"));
        return;
    }
    fitToCell(shown, height, maxWidth);
    gSurface->FontSize = fontSizeFor(height);
    gSurface->ForeColor = 0;
    gSurface->CurrentX = toSingle(position.X);
    gSurface->CurrentY = toSingle(position.Y);
    if (onCanvas())
        gSurface->CurrentY = toSingle(position.Y + double(toSingle(1.3125 * double(height))));
    switch (alignment) {
    case 0:
        break;
    case 1:
        gSurface->CurrentX = toSingle(double(gSurface->CurrentX) - gSurface->textWidth(shown));
        break;
    case 2:
        gSurface->CurrentX = toSingle(double(gSurface->CurrentX) - gSurface->textWidth(shown) / 2);
        if (gOutputTarget == targetDxf)
            gSurface->CurrentY = toSingle(double(gSurface->CurrentY) - 2 * double(height));
        else
            gSurface->CurrentY = toSingle(double(gSurface->CurrentY) - double(height) / 2);
        break;
    default:
        Melde_Fehler(QStringLiteral("Sub Zeichne_Text -- 4008"));
    }
    const float anchorX = gSurface->CurrentX;
    const float anchorY = gSurface->CurrentY;
    gTextWidthFactor = gDxfVersion > 0 ? 0.76f : 0.65f;
    if (onCanvas()) {
        gSurface->print(shown);
    } else if (gDxfFile) {
        gDxfFile->text(anchorX, anchorY, height, shown, gTextWidthFactor, alignment, position, gLayerNames[4]);
    }
}

void Zeichne_Schrift_Festlegen()
{
    if (gOutputTarget != targetScreen && gOutputTarget != targetPrinter && gOutputTarget != targetDxf)
        return;
    if (gSurface->setFontName(QStringLiteral("VKQ VSM")))
        return;
    if (!gFontWarningShown) {
        MsgBox(GetText(524), vbOKOnly);
        gFontWarningShown = true;
    }
    gSurface->setFontName(QStringLiteral("Arial"));
}

void Zeichne_Rahmen()
{
    Zeichne_Strichstaerke_Festlegen(0);
    const Punkt a{0, 0}, b{gFrameWidth, 0}, c{gFrameWidth, gFrameHeight}, d{0, gFrameHeight};
    Zeichne_Linie(a, b);
    Zeichne_Linie(b, c);
    Zeichne_Linie(c, d);
    Zeichne_Linie(d, a);
}
