/*
 * Draws the views of each sensor family by moving a shared origin and object scale in the
 * DrawingContext and then placing named symbols there. The usual sequence is place() for the view,
 * shift() for Letter or Legal paper, then draw() for each symbol, with the force diagram in
 * between. Each step works on what the previous one left in the context, so the order of calls
 * decides where a symbol lands. The choices come from the open document, which gDoc must point to
 * before a layout that reads it is called.
 */
#include "drawing/layouts.h"

#include "core/document.h"
#include "core/msgbox.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "drawing/drawingstate.h"
#include "drawing/forces.h"
#include "drawing/outputtarget.h"
#include "drawing/symbols.h"

#include <cmath>

using namespace vantrel::drawing;

namespace {

constexpr int kLetter = 1;
constexpr int kLegal = 5;

// Page scale of the job, for example 1.35 on large paper; fixed page positions are multiplied by
// it.
double S(const DrawingContext &dc) { return double(dc.scale); }

// The printer's paper, read only when the drawing goes to the printer; 0 otherwise.
int paper(const DrawingContext &dc) { return dc.target ? dc.target->paperSize() : 0; }

// Starts a view afresh and drops any earlier paper shift. With page scale 1.35, place(dc, 0.7, 90,
// 120) gives an object scale of 0.945 and the origin (121.5, 162).
void place(DrawingContext &dc, double scaleFactor, double x, double y)
{
    dc.objectScale = scaleFactor * S(dc);
    dc.origin = Punkt{x * S(dc), y * S(dc)};
}

// Paper shift in millimetres (not scaled); legalScale multiplies the object scale on Legal paper.
struct Shift {
    double letterX = 0, letterY = 0, legalX = 0, legalY = 0;
    double legalScale = 1;
};

// Adds to the current origin, so two calls without a new placement in between accumulate. Paper
// other than Letter and Legal, the screen and the DXF file stay unshifted.
void shift(DrawingContext &dc, const Shift &s)
{
    const int p = paper(dc);
    if (p == kLetter) {
        dc.origin.X += s.letterX;
        dc.origin.Y += s.letterY;
    } else if (p == kLegal) {
        dc.origin.X += s.legalX;
        dc.origin.Y += s.legalY;
        dc.objectScale *= s.legalScale;
    }
}

// turn is in degrees; mirror is -1 for mirrored and 0 for not mirrored.
void draw(DrawingContext &dc, const char *name, double turn = 0, std::int16_t mirror = 0)
{
    Zeichne_Objekt(dc, QString::fromUtf8(name), turn, mirror);
}

// Measuring direction in degrees, read from the document's text on every call.
double d() { return PlainNumber(gDoc->GetData(vantrel::DocItem::Messrichtung)); }

// Character n (1-based) of the special options; empty when the text is shorter.
QString option(int n) { return gDoc->GetData(vantrel::DocItem::Optionen).mid(n - 1, 1); }

double bearingBlocks() { return PlainNumber(gDoc->GetData(vantrel::DocItem::Lagerboecke)); }
// The document counts positions from 1 and 0 means no block, so the result is meaningful only when
// bearingBlocks() is above 0. Position 3 gives 2, which the callers turn into 180 degrees.
std::int16_t blockPosition() { return std::int16_t(vantrel::roundHalfEven(bearingBlocks() - 1)); }

// The V-series supports at the chosen bearing-block position.
void supports(DrawingContext &dc)
{
    if (bearingBlocks() > 0) {
        const double turn = double(blockPosition()) * 90;
        draw(dc, "VSup", turn);
        draw(dc, "VSup2", turn);
    }
}

// Mirror flag of the two-journal and VR layouts: set when the measuring direction points to the left half.
std::int16_t leftHalfFlag()
{
    // Both limits count as left: 90 and 270 give -1, 89 and 271 give 0.
    const double m = d();
    return (m >= 90 && m <= 270) ? -1 : 0;
}

std::int16_t inverted(std::int16_t f) { return f == -1 ? 0 : -1; }

// Shared by DALN and DALND. The sensor side f starts from the measuring direction, is swapped for
// a turned sensor except on DALND, and is swapped once more when it collides with the bearing
// block. The second view then reuses the height and object scale of the first.
void twoJournal(DrawingContext &dc, bool dalnd)
{
    place(dc, 0.7, 90, 120);
    shift(dc, {0, 10, 20, 0});
    draw(dc, "DALN3");

    std::int16_t f = leftHalfFlag();
    if (!dalnd && dc.turnSensor)
        f = inverted(f);
    bool ok = true;
    std::int16_t k = 0;
    const bool blocks = bearingBlocks() > 0;
    if (blocks) {
        k = blockPosition();
        // The check gets the pickup angle less 90 degrees and the block position in quarter turns.
        // After a failure the other side is taken without a second check, and ok stays false for
        // the message at the end.
        ok = Pruefe_Lagerbock(Aufnehmer_Winkel(f) - 90, k);
        if (!ok)
            f = inverted(f);
    }
    // Computed again because f may have changed since the check.
    const double a = Aufnehmer_Winkel(f);
    draw(dc, "DALN1", a, f);
    if (dalnd || dc.showQ24View)
        draw(dc, "DALN1D", a, f);
    draw(dc, option(3) == QStringLiteral("0") ? "DALN2" : "DALN8", a, f);
    // On screen and printer later primitives cover earlier ones, so this second pass leaves DALN1
    // on top of DALN2 or DALN8.
    draw(dc, "DALN1", a, f);
    if (blocks)
        draw(dc, "Lagerbock", double(k) * 90);
    Zeichne_Kraefte(dc, 65);

    // Only x is set, so y still contains the Letter shift of the first view; the next shift
    // therefore passes 0 for Letter.
    dc.origin.X = 205 * S(dc);
    shift(dc, {0, 0, 20, 0});
    draw(dc, "DALN4");
    // Values other than 0 and 1 draw neither symbol.
    const double first = PlainNumber(option(1));
    if (first == 0)
        draw(dc, "DALN6");
    else if (first == 1)
        draw(dc, "DALN5");
    if (option(6) == QStringLiteral("1")) {
        // Moves DALN7 down by 24 symbol units, 16.8 mm at object scale 0.7, when option 1 is "0".
        if (!dalnd && option(1) == QStringLiteral("0"))
            dc.origin.Y -= 24 * dc.objectScale;
        draw(dc, "DALN7");
    }
    // Comes last, so the sheet is already drawn with the swapped side when the user reads the
    // message.
    if (option(3) == QStringLiteral("1") && !ok)
        MsgBox(GetText(503) + GetText(516), vbOKOnly, GetText(502));
}

// Shared by BALN, HALN and WALN. The mounting turns the measuring direction into the symbol angle
// c, and the origin then travels on a circle around a fixed point as c changes. For "horizontalG"
// the two views change sides on the page.
void mounted(DrawingContext &dc, bool withBlockView)
{
    float c = vantrel::toSingle(d());
    dc.objectScale = 0.64 * S(dc);
    const QString mounting = gDoc->GetData(vantrel::DocItem::HorVerMessrichtung);
    bool G = false;
    if (mounting == QStringLiteral("horizontalG")) {
        // Half a turn back, wrapped into the positive range: 200 becomes 20, and 100 becomes -80
        // and then 280.
        c -= 180;
        if (c < 0)
            c += 360;
        G = true;
    } else if (mounting == QStringLiteral("vertikal")) {
        c += 90;
    } else if (mounting == QStringLiteral("vertikalG")) {
        c -= 90;
    }
    const float phi = vantrel::toSingle(double(c) * kPi / 180);
    const double added = G ? 1.347 : 1.794;
    // Lowers the view by 10 mm when phi points to the left half, limits excluded. Directions from
    // 0 to 360 give c between -90 and 450 here; the parts beyond a full turn lie in the right
    // half, so they need no wrapping.
    const double b = (phi > 1.570795f && phi < 4.712385f) ? 120 : 130;
    const double radius = 35.65 * dc.objectScale;
    // The offsets 1.794 and 1.347 add up to about pi, which mirrors the two cases about the
    // vertical. For c = 0 without G at page scale 1, the radius is 22.8 mm and the origin about
    // (74.95, 152.25).
    dc.origin.X = (G ? 190 : 80) * S(dc) + radius * std::cos(double(phi) + added);
    dc.origin.Y = b * S(dc) + radius * std::sin(double(phi) + added);
    shift(dc, {0, 10, 0, 0});

    const std::int16_t mirror = G ? 0 : -1;
    draw(dc, "WALN1", c, mirror);
    draw(dc, "WALN10", c);
    draw(dc, "WALN2", c);
    draw(dc, "WALN4", c);
    if (withBlockView)
        draw(dc, "WALN9");
    if (mounting.trimmed() == QStringLiteral("horizontal"))
        draw(dc, "WALN3", c, mirror);
    Zeichne_Kraefte(dc, 16);

    if (G)
        place(dc, 0.68, 50, 155);
    else
        place(dc, 0.68, 220, 145);
    shift(dc, {0, 0, 20, 0});
    draw(dc, withBlockView ? "BALN5" : "WALN5");
    draw(dc, "WALN6");
    draw(dc, "WALN7");
}

// Shared by TALN400 and TALN800, which differ only in the body and side symbols.
void taln400(DrawingContext &dc, const char *body, const char *side)
{
    place(dc, 0.6, 80, 120);
    shift(dc, {0, 10, 0, 0});
    draw(dc, "TALN45");
    draw(dc, body);
    draw(dc, "TALN42", d());
    Zeichne_Kraefte(dc, 70);

    // Only x is set anew: y keeps the first view's height, paper shift included.
    dc.objectScale = 0.6 * S(dc);
    dc.origin.X = 222 * S(dc);
    shift(dc, {0, 0, 40, 0});
    draw(dc, "TALN44");
    draw(dc, side);

    // A full placement, so neither the Letter shift of the first view nor the Legal shift of the
    // second carries over.
    place(dc, 0.6, 164, 157);
    shift(dc, {0, 0, 20, 0});
    draw(dc, "TALN46");
    draw(dc, "TALN47", d());
}

void nSeries(DrawingContext &dc, bool na)
{
    place(dc, 0.7, 90, 120);
    shift(dc, {0, 10, 20, 0});
    // Stored in the context as text and read back, so the symbols use exactly the value kept
    // there. It is not wrapped: 300 becomes 390.
    dc.messrichtung = DoubleText(d() + 90);
    const double t = PlainNumber(dc.messrichtung);
    draw(dc, "N202_1", t);
    draw(dc, na ? "NA202_1" : "N202_2", t);
    draw(dc, "N202");
    draw(dc, "N202_Beschr_1");
    if (na) {
        draw(dc, "NA202");
        // Changed only after the symbols are drawn, so it applies to the force diagram and not to
        // them.
        dc.objectScale = 0.64 * S(dc);
    }
    // The N202 force diagram takes radians, unlike draw(), which takes degrees.
    const float turn = vantrel::toSingle(t * kPi / 180);
    Zeichne_Kraefte_N202(dc, na ? 25 : 20, turn);
}

} // namespace

void Zeichne_EALN(DrawingContext &dc)
{
    place(dc, 0.85, 70, 120);
    shift(dc, {0, 10, 20, 10});
    draw(dc, "EALN1");
    draw(dc, option(3) == QStringLiteral("1") ? "EALN2Q24" : "EALN2", d());
    // Back to the plain page scale before the force diagram; the origin of the view stays.
    dc.objectScale = S(dc);
    Zeichne_Kraefte(dc, 43);
    place(dc, 0.7, 120, 70);
    shift(dc, {0, 10, 40, 10});
    draw(dc, "EALN3");
}

void Zeichne_DALN(DrawingContext &dc) { twoJournal(dc, false); }
void Zeichne_DALND(DrawingContext &dc) { twoJournal(dc, true); }
void Zeichne_BALN(DrawingContext &dc) { mounted(dc, true); }
void Zeichne_HALN(DrawingContext &dc) { mounted(dc, true); }
void Zeichne_WALN(DrawingContext &dc) { mounted(dc, false); }

void Zeichne_TALN100(DrawingContext &dc)
{
    place(dc, 1, 80, 125);
    shift(dc, {0, 10, 0, 0});
    draw(dc, "TALN11");
    draw(dc, "TALN12", d());
    Zeichne_Kraefte(dc, 40);
    dc.objectScale = S(dc);
    dc.origin.X = 248 * S(dc);
    // On Legal paper the symbol grows to 1.25 times its size and moves 20 mm to the right; the
    // factor does not touch the origin.
    shift(dc, {0, 0, 20, 0, 1.25});
    draw(dc, "TALN13");
}

void Zeichne_TALN400(DrawingContext &dc) { taln400(dc, "TALN41", "TALN43"); }
void Zeichne_TALN800(DrawingContext &dc) { taln400(dc, "TALN81", "TALN83"); }

void Zeichne_TALN900(DrawingContext &dc)
{
    place(dc, 0.9, 60, 120);
    shift(dc, {0, 10, 10, 0});
    draw(dc, "TALN91");
    draw(dc, "TALN92", d());
    draw(dc, option(3) == QStringLiteral("0") ? "TALN93" : "TALN94", d());
    Zeichne_Kraefte(dc, 31);
    dc.objectScale = 0.75 * S(dc);
    dc.origin.X = 203 * S(dc);
    shift(dc, {0, 0, 30, 0, 1.25});
    draw(dc, "TALN95");
}

void Zeichne_TALN900mini(DrawingContext &dc)
{
    place(dc, 0.9, 65, 130);
    shift(dc, {0, 10, 10, 0});
    draw(dc, "TALN9mini1");
    // Adding 270 amounts to a quarter turn back, without going negative for directions from 0
    // upwards.
    draw(dc, "TALN9mini2", d() + 270);
    Zeichne_Kraefte(dc, 31);
    place(dc, 0.9, 150, 100);
    shift(dc, {0, 10, 30, 0, 1.25});
    draw(dc, "TALN9mini3");
}

void Zeichne_YALN(DrawingContext &dc)
{
    // This layout has no paper shift, so Letter and Legal affect it only through the page scale.
    place(dc, 0.7, 70, 110);
    draw(dc, "YALN1");
    draw(dc, "YALN2", d());
    Zeichne_Kraefte(dc, 47);
    dc.objectScale = 0.7 * S(dc);
    dc.origin.X = 150 * S(dc);
    draw(dc, "YALN3");
}

void Zeichne_JALN(DrawingContext &dc)
{
    place(dc, 1.2, 60, 120);
    shift(dc, {0, 10, 10, 0});
    draw(dc, "TALN91");
    // The side symbol is turned a quarter back from the measuring direction; TALN91 before it
    // stays fixed.
    draw(dc, "JALNSide", d() - 90);
    Zeichne_Kraefte(dc, 25);
    place(dc, 0.9, 160, 100);
    shift(dc, {0, 0, 30, 0, 1.25});
    draw(dc, "JALNFront");
}

void Zeichne_TALN300(DrawingContext &dc)
{
    place(dc, 0.7, 70, 110);
    draw(dc, "T300");
    draw(dc, "T300.2");
    Zeichne_Kraefte(dc, 45);
}

void Zeichne_V203(DrawingContext &dc)
{
    place(dc, 0.7, 90, 120);
    shift(dc, {0, 10, 20, 0});
    draw(dc, "VA203", d() - 90);
    draw(dc, "V203");
    draw(dc, "VA203_Besch");
    supports(dc);
    Zeichne_Kraefte(dc, 65);
}

void Zeichne_VA203(DrawingContext &dc)
{
    place(dc, 0.7, 70, 110);
    shift(dc, {0, 10, 20, 0});
    draw(dc, "VA203", d() - 90);
    // Placed again without a shift, so the supports, forces and remaining symbols keep the same
    // base position on all papers.
    place(dc, 0.7, 70, 110);
    supports(dc);
    Zeichne_Kraefte(dc, 60);
    draw(dc, "VA203_Besch");
    draw(dc, "VA3");
}

void Zeichne_VR208(DrawingContext &dc)
{
    place(dc, 0.7, 90, 120);
    std::int16_t f = leftHalfFlag();
    // A turned sensor swaps the side as in twoJournal(), but here no bearing-block check follows.
    if (dc.turnSensor)
        f = inverted(f);
    draw(dc, "VA203", Aufnehmer_Winkel(f) - 90, f);
    draw(dc, "VA203_Besch");
    Zeichne_Kraefte(dc, 45);
    draw(dc, "VR");
    // The supports have their own base point, 20 mm left of and 10 mm below the sensor view at
    // page scale 1.
    place(dc, 0.7, 70, 110);
    supports(dc);
}

void Zeichne_VZ205(DrawingContext &dc)
{
    place(dc, 0.7, 70, 110);
    draw(dc, "VA203", d() - 90);
    draw(dc, "VA203_Besch");
    Zeichne_Kraefte(dc, 45);
    draw(dc, "VZ");
    supports(dc);
}

void Zeichne_N202(DrawingContext &dc) { nSeries(dc, false); }
void Zeichne_NA202(DrawingContext &dc) { nSeries(dc, true); }
