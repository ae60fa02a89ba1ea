#pragma once
// The force calculation of the force-diagram control, apart from any widget: measuring force, total force,
// effective forces on the sensor axis, percentages of the nominal force, derating, FB5, bar colours and the
// warning steps. The control runs these and raises its events from their results.
#include <QString>

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace dynvaneopt {

using OleColor = quint32; // 0x00BBGGRR

// pi of the force calculation (the turnable classes use 3.14159).
inline constexpr double kForcePi = 3.14159265358979;

namespace colour {
inline constexpr OleColor Blue = 0xFF0000;
inline constexpr OleColor Red = 0xFF;
inline constexpr OleColor Green = 0xC000;
inline constexpr OleColor Orange = 0x80FF;
inline constexpr OleColor LightGreen = 0x2CE620;
inline constexpr OleColor DarkGreen = 0x8000;
inline constexpr OleColor White = 0xFFFFFF;
inline constexpr OleColor LightYellow = 0x80FFFF;
inline constexpr OleColor Grey = 0x808080;
inline constexpr OleColor DarkRed = 0xC0;
} // namespace colour

// cos of an angle in degrees, exactly 0 at odd multiples of 90 degrees: the residue that pi in binary would
// leave there makes a perpendicular sensor (or two web runs from one contact point) carry a force of about
// 1e-8 N, and the minimum web tension divides by it.
double cosDeg(double degrees);

// Polar angle of a vector in [0, 360] (x = 0 taken apart).
float AngleOfVector(float x, float y);

struct MeasuringForce
{
    float bisector = 0;    // c, Single degrees in [0, 360)
    short FMangle = 0;     // c rounded half to even, 0 to 360
    float ratio = 0;       // FM / FB
    float FMmax = 0, FMmin = 0;
    float totalForce = 0;  // |FM(max) + FG|
    short totalForceAngle = 0;
};
MeasuringForce ComputeMeasuringForce(short angle1, short angle2, float FBmax, float FBmin, float FG);

// Fold an angle difference into -179 to 180.
int FoldRelative(int r);
// Warning 2: sensor axis more than 60 and less than 120 degrees from the measuring force.
inline bool Warning2(int relative) { return relative > 60 ? relative < 120 : (relative < -60 && relative > -120); }
// Usable share of the nominal force in percent for a sensor loaded `angle` degrees off its axis.
float Derating(short mode, float angle);

struct SensorInputs
{
    float axisAngle = 0;       // the sensor axis, degrees, as the arrow or box reports it
    float FG = 0, FMmax = 0, FMmin = 0, FBmax = 0;
    short FMangle = 0;
    float share = 1.0f;        // part of every force that one sensor carries
    float sensor100 = 0, sensor100B2 = 0;
    QString sensorType;
    float derating = 100;
};

struct SensorForces
{
    float effFG = 0, effFMmax = 0, effFMmin = 0;
    bool hasSensor = false;
    float pFG = 0, pFMmax = 0, pFMmin = 0, pFG2 = 0, pFMmax2 = 0, pFMmin2 = 0;
    float FB5 = 0;
    // WarningCodeChanged steps in the order they run: (warning number, set?).
    std::vector<std::pair<short, bool>> warningSteps;
    // New fill colours of FGeffBar(0), FMmaxEffBar(0), FMminEffBar(0), FGeffBar(1), FMmaxEffBar(1),
    // FMminEffBar(1); empty where a bar keeps its colour.
    std::array<std::optional<OleColor>, 6> barColour;
    // Texts of lblPerVal(10) to (14); empty without a sensor.
    std::array<QString, 5> percentText;
    // Caption of the signal-limit row's subscript for types 2, 19 and 20; empty when it stays.
    QString limitCaption;
};
SensorForces ComputeSensorForces(const SensorInputs &in);

// Caption of the signal-limit subscript that the sensor type selects.
QString LimitCaptionForType(const QString &type);

} // namespace dynvaneopt
