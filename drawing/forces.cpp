/*
 * Draws the force diagram around the context's origin. Both entry points end in drawDiagram, which
 * reads angles and forces from gDoc, so a document must be open. It fills the placeholders first,
 * because the symbols drawn afterwards take their texts from them, then draws legend, arrows, wrap
 * arcs and the angle mark. Place and size of a symbol come from dc.origin and dc.objectScale,
 * which are therefore changed between the calls and put back to the centre and the caller's scale.
 */
#include "drawing/forces.h"

#include "core/document.h"
#include "core/globals.h"
#include "core/numbers.h"
#include "drawing/drawingstate.h"
#include "drawing/primitives.h"
#include "drawing/symbols.h"

#include <cmath>
#include <cstdlib>

using namespace vantrel::drawing;

QString Kraft_Text(float x)
{
    if (gUnitSystem == 1)
        return QStringLiteral("= ") + FormatNumber(RoundForDisplay(x)) + QStringLiteral(" N");
    if (gUnitSystem == 2)
        return QStringLiteral("= ") + FormatNumber(RoundForDisplay(NToLb(x))) + QStringLiteral(" lb (") +
               FormatNumber(RoundForDisplay(x)) + QStringLiteral(" N)");
    // A unit system other than 1 or 2 gives an empty text, so the legend shows no value.
    return QString();
}

namespace {

float force(int item) { return vantrel::toSingle(vantrel::parseNumberSaturated(gDoc->GetData(item))); }

Punkt at(Punkt centre, double length, double angle)
{
    // Callers pass the angle in degrees.
    return Punkt_Addieren(centre, Polar_Nach_Kartesisch(PolarPunkt{length, angle}));
}

QString degreesText(int value) { return QString::number(value) + QStringLiteral("°"); }

// Steps after the centre is known. type 0 stands for the N series, which no type rule names.
void drawDiagram(DrawingContext &dc, double r, int type)
{
    const int w1 = vantrel::toShort(PlainNumber(gDoc->GetData(vantrel::DocItem::Winkel1)));
    const int w2 = vantrel::toShort(PlainNumber(gDoc->GetData(vantrel::DocItem::Winkel2)));
    const int d = vantrel::toShort(PlainNumber(gDoc->GetData(vantrel::DocItem::Messrichtung)));
    const double R = r * dc.objectScale;
    const Punkt C = dc.origin;

    auto &P = dc.placeholders;
    // The names are set afresh on each call, so the "/2" appended further down does not pile up
    // from one drawing to the next.
    P[12] = QStringLiteral("FB");
    P[13] = QStringLiteral("FG");
    P[14] = QStringLiteral("FGR");
    P[15] = QStringLiteral("FM");
    P[16] = QStringLiteral("FMR");

    const float FB = force(4);
    const float FG = force(14);
    const double rad = kPi / 180;
    // Vector sum of the web force along both web directions, less the weight, which acts straight
    // down. With w1 = 0 and w2 = 180 both webs pull down: FB = 100 and FG = 20 give cx = 0, cy =
    // -220 and FR = 220.
    const double cx = double(FB) * (std::cos((w1 - 90) * rad) + std::cos((w2 + 90) * rad));
    const double cy = double(FB) * (std::sin((w1 - 90) * rad) + std::sin((w2 + 90) * rad)) - double(FG);
    const float FR = vantrel::toSingle(std::sqrt(cx * cx + cy * cy));

    P[51] = Kraft_Text(force(7));
    P[52] = Kraft_Text(FB);
    P[53] = Kraft_Text(FG);
    P[54] = Kraft_Text(force(28));
    P[55] = Kraft_Text(force(27));
    P[56] = Kraft_Text(FR);
    P[57] = Kraft_Text(force(31));
    P[58] = Kraft_Text(force(30));
    P[59] = Kraft_Text(force(31) + force(32));
    P[60] = Kraft_Text(force(30) + force(32));
    P[61] = Kraft_Text(force(32));
    P[62] = Kraft_Text(force(36));
    P[22] = QStringLiteral("(") + gDoc->GetData(vantrel::DocItem::Winkel2) + QStringLiteral("°)");
    P[23] = QStringLiteral("(") + gDoc->GetData(vantrel::DocItem::Winkel1) + QStringLiteral("°)");

    // The legend stands in page coordinates.
    const double objectScale = dc.objectScale;
    dc.origin = Punkt{0, 0};
    dc.objectScale = dc.scale;
    Zeichne_Objekt(dc, QStringLiteral("Kraefte"), 0, 0);
    Zeichne_Objekt(dc, type == 2 ? QStringLiteral("Kraefte2%") : QStringLiteral("Kraefte5%"), 0, 0);
    // Only the scale is put back here. The origin stays at the page corner, and each later step
    // sets it anew from the saved centre C.
    dc.objectScale = objectScale;

    const bool fullForce = type == 5 || type == 6 || type == 7 || type == 8 || type == 9 || type == 13 || type == 18;
    // This must follow the legend calls: the legend shows the plain names, and only symbols drawn
    // from here on get FB/2, FG/2 and FM/2.
    if (!fullForce) {
        P[12] += QStringLiteral("/2");
        P[13] += QStringLiteral("/2");
        P[15] += QStringLiteral("/2");
    }

    int delta = vantrel::toShort(PlainNumber(gDoc->GetData(vantrel::DocItem::Winkel_FM))) - d;
    if (delta < -179)
        delta += 360;
    double factor = 1;
    if (type == 2 || type == 3)
        factor = 0.8;
    else if (type >= 5 && type <= 8)
        factor = 0.9;
    else if (type == 12)
        factor = 1.05;
    const double fmDirection = PlainNumber(gDoc->GetData(vantrel::DocItem::Winkel_FM));
    struct Arrow {
        double direction, length, turn;
    };
    // Each arrow has a direction from the centre, a distance and its own turn. The web arrows
    // stand at right angles to their radius. Adding 270 instead of subtracting 90 keeps the
    // remainder from going negative: w1 = 30 gives 300.
    const Arrow arrows[5] = {
        {double(w2), R, double((w2 + 90) % 360)},
        {double(w1), R, double((w1 + 270) % 360)},
        {fmDirection, R * factor, fmDirection},
        {270, R * factor, 270},
        {double(d), R * factor, double(d)},
    };
    for (int k = 0; k < 5; ++k) {
        // Arrows 2 and 4 have the same length, so with delta between -4 and 4 they would nearly
        // cover each other. Arrow 2 is then left out.
        if (k == 2 && std::abs(delta) < 5)
            continue;
        dc.origin = at(C, arrows[k].length, arrows[k].direction);
        Zeichne_Objekt(dc, QStringLiteral("Pfeil") + QString::number(k), arrows[k].turn, 0);
    }

    Zeichne_Strichstaerke_Festlegen(dc, 0);
    // The Punkt carries the start and end angle of the arc here, not a position.
    Zeichne_Bogen(dc, C, Punkt{double(w1), double(w2)}, R);
    Zeichne_Strichstaerke_Festlegen(dc, 1);
    Zeichne_Bogen(dc, C, Punkt{double(w1), double(w2)}, R + 10 * dc.objectScale);

    // The plain mean lies opposite the arc when the arc passes through 0 degrees. With w1 = 300
    // and w2 = 60 the mean is 180, and the correction makes it 0; the wrap angle below becomes
    // -240 + 360 = 120.
    double bisector = (w1 + w2) / 2.0;
    if (w1 > w2)
        bisector -= 180;
    int wrap = w2 - w1;
    while (wrap < 0)
        wrap += 360;
    while (wrap > 359)
        wrap -= 360;
    dc.origin = at(C, R + 5 * dc.objectScale, bisector);
    Zeichne_Text(dc, dc.origin, degreesText(wrap), 2.5f, 2, QStringLiteral("z"));

    int v = d;
    if (type == 2 || type == 3) {
        // Brings the angle into the range -44 to 45 in steps of 90. A measuring direction of 100
        // gives 145, then 55, then -35.
        v = d + 45;
        while (v < 0)
            v += 360;
        while (v >= 360)
            v -= 360;
        while (v > 45)
            v -= 90;
    }
    if (v > 180)
        v -= 360;
    // On an axis there is no angle to mark. The arrows left the origin off centre, so this early
    // exit has to restore it as the normal end does.
    if (v == 0 || v == 90 || v == 180 || v == -90) {
        dc.origin = C;
        return;
    }

    double rho = R - 6 * dc.objectScale;
    if (type == 6 || type == 7)
        rho *= 1.05;
    for (int j = 0; j < 2; ++j) {
        dc.origin = at(C, rho, double(j * v));
        // Symbol 0 goes to the lower angle. For v = 40 it stands at 0 and symbol 1 at 40; for v =
        // -30 symbol 1 stands at 0 and symbol 0 at -30.
        const int n = v > 0 ? j : 1 - j;
        Zeichne_Objekt(dc, QStringLiteral("RPWinkel") + QString::number(n), double(j * v), 0);
    }
    Zeichne_Strichstaerke_Festlegen(dc, 1);
    double leader = rho;
    if (type == 2 || type == 3)
        leader = 42.3 * dc.objectScale;
    else if (type == 5)
        leader = 20;
    else if (type == 6 || type == 7)
        leader = 23.3;
    // Relies on the last pass of the loop, which left the origin at radius rho and angle v.
    // Without a leader length of its own for the type, start and end coincide.
    Zeichne_Linie(dc, dc.origin, at(C, leader, v));
    // The arc is given from the lower to the higher angle, so a negative v goes first.
    if (v > 0)
        Zeichne_Bogen(dc, C, Punkt{0, double(v)}, rho);
    else
        Zeichne_Bogen(dc, C, Punkt{double(v), 0}, rho);
    dc.origin = at(C, rho + 5 * dc.objectScale, v / 2.0);
    Zeichne_Text(dc, dc.origin, degreesText(v), 2.5f, 2, QStringLiteral("z"));
    dc.origin = C;
}

} // namespace

void Zeichne_Kraefte(DrawingContext &dc, double r)
{
    drawDiagram(dc, r, vantrel::toShort(PlainNumber(gDoc->GetData(vantrel::DocItem::Sensortyp))));
}

void Zeichne_Kraefte_N202(DrawingContext &dc, double r, const float &a)
{
    // The shift comes before drawDiagram because that takes the origin as its centre. Type 0 then
    // selects the 5% legend, the "/2" names and arrows of full length.
    dc.origin = Punkt_Addieren(dc.origin, Punkt{42 * std::cos(double(a)), 42 * std::sin(double(a))});
    drawDiagram(dc, r, 0);
}
