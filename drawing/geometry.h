#pragma once
// Points, polar points and angle helpers of the drawing. Millimetres, x to the right, y upwards; angles in
// degrees counter-clockwise from the positive x axis. Degrees and radians are converted with 3.14159 for pi
// and 6.28318 for a full turn, so that drawings keep the coordinates they always had.

struct Punkt {
    double X = 0;
    double Y = 0;
};

struct PolarPunkt {
    double Laenge = 0;
    double Winkel = 0;
};

namespace vantrel::drawing {
inline constexpr double kPi = 3.14159;
inline constexpr double kFullTurn = 6.28318;
} // namespace vantrel::drawing

Punkt Neuer_Punkt(double x, double y);
Punkt Punkt_Addieren(Punkt a, Punkt b);
Punkt Punkt_Subtrahieren(Punkt a, Punkt b);
PolarPunkt Kartesisch_Nach_Polar(Punkt p);
Punkt Polar_Nach_Kartesisch(PolarPunkt q);
// p turned about centre by angle degrees counter-clockwise.
Punkt Drehe_Punkt(Punkt p, Punkt centre, float angle);
// Adds 360 once when negative, then subtracts 360 once when 360 or more (-400 gives -40, 720 gives 360).
double Normiere_Winkel(double angle);
// The same in radians; exactly 6.28318 stays.
double Normiere_Bogenmass(double angle);
