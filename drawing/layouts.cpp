#include "drawing/layouts.h"

#include "core/document.h"
#include "core/msgbox.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "drawing/drawingstate.h"
#include "drawing/forces.h"
#include "drawing/surface.h"
#include "drawing/symbols.h"

#include <cmath>

using namespace vantrel::drawing;

namespace {

constexpr int kLetter = 1;
constexpr int kLegal = 5;

double S() { return double(gScale); }

// The printer's paper, read only when the drawing goes to the printer; 0 otherwise.
int paper()
{
    if (gOutputTarget != targetPrinter)
        return 0;
    auto *printer = dynamic_cast<PrinterSurface *>(gSurface);
    return printer ? printer->paperSize() : 0;
}

void place(double scaleFactor, double x, double y)
{
    gObjectScale = scaleFactor * S();
    gOrigin = Punkt{x * S(), y * S()};
}

// Paper shift in millimetres (not scaled); legalScale multiplies the object scale on Legal paper.
struct Shift {
    double letterX = 0, letterY = 0, legalX = 0, legalY = 0;
    double legalScale = 1;
};

void shift(const Shift &s)
{
    const int p = paper();
    if (p == kLetter) {
        gOrigin.X += s.letterX;
        gOrigin.Y += s.letterY;
    } else if (p == kLegal) {
        gOrigin.X += s.legalX;
        gOrigin.Y += s.legalY;
        gObjectScale *= s.legalScale;
    }
}

void draw(const char *name, double turn = 0, std::int16_t mirror = 0)
{
    Zeichne_Objekt(QString::fromUtf8(name), turn, mirror);
}

double d() { return PlainNumber(gDoc->GetData(vantrel::DocItem::Messrichtung)); }

// Character n (1-based) of the special options; empty when the text is shorter.
QString option(int n) { return gDoc->GetData(vantrel::DocItem::Optionen).mid(n - 1, 1); }

double bearingBlocks() { return PlainNumber(gDoc->GetData(vantrel::DocItem::Lagerboecke)); }
std::int16_t blockPosition() { return std::int16_t(vantrel::roundHalfEven(bearingBlocks() - 1)); }

// The V-series supports at the chosen bearing-block position.
void supports()
{
    if (bearingBlocks() > 0) {
        const double turn = double(blockPosition()) * 90;
        draw("VSup", turn);
        draw("VSup2", turn);
    }
}

// Mirror flag of the two-journal and VR layouts: set when the measuring direction points to the left half.
std::int16_t leftHalfFlag()
{
    const double m = d();
    return (m >= 90 && m <= 270) ? -1 : 0;
}

std::int16_t inverted(std::int16_t f) { return f == -1 ? 0 : -1; }

void twoJournal(bool dalnd)
{
    place(0.7, 90, 120);
    shift({0, 10, 20, 0});
    draw("DALN3");

    std::int16_t f = leftHalfFlag();
    if (!dalnd && gTurnSensor)
        f = inverted(f);
    bool ok = true;
    std::int16_t k = 0;
    const bool blocks = bearingBlocks() > 0;
    if (blocks) {
        k = blockPosition();
        ok = Pruefe_Lagerbock(Aufnehmer_Winkel(f) - 90, k);
        if (!ok)
            f = inverted(f);
    }
    const double a = Aufnehmer_Winkel(f);
    draw("DALN1", a, f);
    if (dalnd || gShowQ24View)
        draw("DALN1D", a, f);
    draw(option(3) == QStringLiteral("0") ? "DALN2" : "DALN8", a, f);
    draw("DALN1", a, f);
    if (blocks)
        draw("Lagerbock", double(k) * 90);
    Zeichne_Kraefte(65);

    gOrigin.X = 205 * S();
    shift({0, 0, 20, 0});
    draw("DALN4");
    const double first = PlainNumber(option(1));
    if (first == 0)
        draw("DALN6");
    else if (first == 1)
        draw("DALN5");
    if (option(6) == QStringLiteral("1")) {
        if (!dalnd && option(1) == QStringLiteral("0"))
            gOrigin.Y -= 24 * gObjectScale;
        draw("DALN7");
    }
    if (option(3) == QStringLiteral("1") && !ok)
        MsgBox(GetText(503) + GetText(516), vbOKOnly, GetText(502));
}

void mounted(bool withBlockView)
{
    float c = vantrel::toSingle(d());
    gObjectScale = 0.64 * S();
    const QString mounting = gDoc->GetData(vantrel::DocItem::HorVerMessrichtung);
    bool G = false;
    if (mounting == QStringLiteral("horizontalG")) {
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
    const double b = (phi > 1.570795f && phi < 4.712385f) ? 120 : 130;
    const double radius = 35.65 * gObjectScale;
    gOrigin.X = (G ? 190 : 80) * S() + radius * std::cos(double(phi) + added);
    gOrigin.Y = b * S() + radius * std::sin(double(phi) + added);
    shift({0, 10, 0, 0});

    const std::int16_t mirror = G ? 0 : -1;
    draw("WALN1", c, mirror);
    draw("WALN10", c);
    draw("WALN2", c);
    draw("WALN4", c);
    if (withBlockView)
        draw("WALN9");
    if (mounting.trimmed() == QStringLiteral("horizontal"))
        draw("WALN3", c, mirror);
    Zeichne_Kraefte(16);

    if (G)
        place(0.68, 50, 155);
    else
        place(0.68, 220, 145);
    shift({0, 0, 20, 0});
    draw(withBlockView ? "BALN5" : "WALN5");
    draw("WALN6");
    draw("WALN7");
}

void taln400(const char *body, const char *side)
{
    place(0.6, 80, 120);
    shift({0, 10, 0, 0});
    draw("TALN45");
    draw(body);
    draw("TALN42", d());
    Zeichne_Kraefte(70);

    // Only x is set anew: y keeps the first view's height, paper shift included.
    gObjectScale = 0.6 * S();
    gOrigin.X = 222 * S();
    shift({0, 0, 40, 0});
    draw("TALN44");
    draw(side);

    place(0.6, 164, 157);
    shift({0, 0, 20, 0});
    draw("TALN46");
    draw("TALN47", d());
}

void nSeries(bool na)
{
    place(0.7, 90, 120);
    shift({0, 10, 20, 0});
    gMessrichtung = DoubleText(d() + 90);
    const double t = PlainNumber(gMessrichtung);
    draw("N202_1", t);
    draw(na ? "NA202_1" : "N202_2", t);
    draw("N202");
    draw("N202_Beschr_1");
    if (na) {
        draw("NA202");
        gObjectScale = 0.64 * S();
    }
    const float turn = vantrel::toSingle(t * kPi / 180);
    Zeichne_Kraefte_N202(na ? 25 : 20, turn);
}

} // namespace

void Zeichne_EALN()
{
    place(0.85, 70, 120);
    shift({0, 10, 20, 10});
    draw("EALN1");
    draw(option(3) == QStringLiteral("1") ? "EALN2Q24" : "EALN2", d());
    gObjectScale = S();
    Zeichne_Kraefte(43);
    place(0.7, 120, 70);
    shift({0, 10, 40, 10});
    draw("EALN3");
}

void Zeichne_DALN() { twoJournal(false); }
void Zeichne_DALND() { twoJournal(true); }
void Zeichne_BALN() { mounted(true); }
void Zeichne_HALN() { mounted(true); }
void Zeichne_WALN() { mounted(false); }

void Zeichne_TALN100()
{
    place(1, 80, 125);
    shift({0, 10, 0, 0});
    draw("TALN11");
    draw("TALN12", d());
    Zeichne_Kraefte(40);
    gObjectScale = S();
    gOrigin.X = 248 * S();
    shift({0, 0, 20, 0, 1.25});
    draw("TALN13");
}

void Zeichne_TALN400() { taln400("TALN41", "TALN43"); }
void Zeichne_TALN800() { taln400("TALN81", "TALN83"); }

void Zeichne_TALN900()
{
    place(0.9, 60, 120);
    shift({0, 10, 10, 0});
    draw("TALN91");
    draw("TALN92", d());
    draw(option(3) == QStringLiteral("0") ? "TALN93" : "TALN94", d());
    Zeichne_Kraefte(31);
    gObjectScale = 0.75 * S();
    gOrigin.X = 203 * S();
    shift({0, 0, 30, 0, 1.25});
    draw("TALN95");
}

void Zeichne_TALN900mini()
{
    place(0.9, 65, 130);
    shift({0, 10, 10, 0});
    draw("TALN9mini1");
    draw("TALN9mini2", d() + 270);
    Zeichne_Kraefte(31);
    place(0.9, 150, 100);
    shift({0, 10, 30, 0, 1.25});
    draw("TALN9mini3");
}

void Zeichne_YALN()
{
    place(0.7, 70, 110);
    draw("YALN1");
    draw("YALN2", d());
    Zeichne_Kraefte(47);
    gObjectScale = 0.7 * S();
    gOrigin.X = 150 * S();
    draw("YALN3");
}

void Zeichne_JALN()
{
    place(1.2, 60, 120);
    shift({0, 10, 10, 0});
    draw("TALN91");
    draw("JALNSide", d() - 90);
    Zeichne_Kraefte(25);
    place(0.9, 160, 100);
    shift({0, 0, 30, 0, 1.25});
    draw("JALNFront");
}

void Zeichne_TALN300()
{
    place(0.7, 70, 110);
    draw("T300");
    draw("T300.2");
    Zeichne_Kraefte(45);
}

void Zeichne_V203()
{
    place(0.7, 90, 120);
    shift({0, 10, 20, 0});
    draw("VA203", d() - 90);
    draw("V203");
    draw("VA203_Besch");
    supports();
    Zeichne_Kraefte(65);
}

void Zeichne_VA203()
{
    place(0.7, 70, 110);
    shift({0, 10, 20, 0});
    draw("VA203", d() - 90);
    place(0.7, 70, 110);
    supports();
    Zeichne_Kraefte(60);
    draw("VA203_Besch");
    draw("VA3");
}

void Zeichne_VR208()
{
    place(0.7, 90, 120);
    std::int16_t f = leftHalfFlag();
    if (gTurnSensor)
        f = inverted(f);
    draw("VA203", Aufnehmer_Winkel(f) - 90, f);
    draw("VA203_Besch");
    Zeichne_Kraefte(45);
    draw("VR");
    place(0.7, 70, 110);
    supports();
}

void Zeichne_VZ205()
{
    place(0.7, 70, 110);
    draw("VA203", d() - 90);
    draw("VA203_Besch");
    Zeichne_Kraefte(45);
    draw("VZ");
    supports();
}

void Zeichne_N202() { nSeries(false); }
void Zeichne_NA202() { nSeries(true); }
