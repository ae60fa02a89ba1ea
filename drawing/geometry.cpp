/*
 * Provides point arithmetic and rotation for the drawings, with polar angles in degrees.
 * Drehe_Punkt shifts the centre to the origin, adds the angle in polar form and shifts back.
 */
#include "drawing/geometry.h"

#include <cmath>

using vantrel::drawing::kFullTurn;
using vantrel::drawing::kPi;

Punkt Neuer_Punkt(double x, double y) { return Punkt{x, y}; }

Punkt Punkt_Addieren(Punkt a, Punkt b) { return Punkt{a.X + b.X, a.Y + b.Y}; }

Punkt Punkt_Subtrahieren(Punkt a, Punkt b) { return Punkt{a.X - b.X, a.Y - b.Y}; }

PolarPunkt Kartesisch_Nach_Polar(Punkt p)
{
    PolarPunkt q;
    q.Laenge = std::sqrt(p.X * p.X + p.Y * p.Y);
    // atan covers only the right half plane, so 180 is added here: (-1, 1) gives -45 + 180 = 135.
    if (p.X < 0) {
        q.Winkel = std::atan(p.Y / p.X) * 180 / kPi + 180;
    } else if (p.X > 0) {
        q.Winkel = std::atan(p.Y / p.X) * 180 / kPi;
        if (q.Winkel < 0)
            q.Winkel += 360;
    } else {
        // The origin also gets 270, without effect as its length is 0.
        q.Winkel = p.Y > 0 ? 90 : 270;
    }
    return q;
}

Punkt Polar_Nach_Kartesisch(PolarPunkt q)
{
    return Punkt{q.Laenge * std::cos(q.Winkel * kPi / 180), q.Laenge * std::sin(q.Winkel * kPi / 180)};
}

Punkt Drehe_Punkt(Punkt p, Punkt centre, float angle)
{
    PolarPunkt q = Kartesisch_Nach_Polar(Punkt_Subtrahieren(p, centre));
    q.Winkel = Normiere_Winkel(double(angle) + q.Winkel);
    return Punkt_Addieren(Polar_Nach_Kartesisch(q), centre);
}

// Corrects by one turn at most, so input must lie from -360 to below 720: -30 gives 330, 400 gives
// 40.
double Normiere_Winkel(double angle)
{
    if (angle < 0)
        angle += 360;
    if (angle >= 360)
        angle -= 360;
    return angle;
}

double Normiere_Bogenmass(double angle)
{
    if (angle < 0)
        angle += kFullTurn;
    // Unlike in Normiere_Winkel, exactly one full turn is kept, not turned into 0.
    if (angle > kFullTurn)
        angle -= kFullTurn;
    return angle;
}
