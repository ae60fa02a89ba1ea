/*
 * Turns web angles, web tensions and FG into the forces and percentages that a sensor sees.
 * ComputeMeasuringForce gives the size and direction of the measuring force, SensorInputs takes
 * these together with the sensor's data, and ComputeSensorForces projects them on the sensor axis
 * and derives percentages, bar colours and warning steps. No state is kept between calls, so a
 * result depends on the arguments alone. Angles are degrees counter-clockwise with y up, and FG
 * acts at 270.
 */
#include "forcediagram/forceengine.h"

#include "core/numbers.h"

#include <cmath>

namespace dynvaneopt {

using vantrel::roundHalfEven;

double cosDeg(double degrees)
{
    // fmod keeps the sign of its first operand, so fabs lets -90 match as well as 90; 270 leaves
    // 90 and also returns 0.
    if (std::fabs(std::fmod(degrees, 180.0)) == 90.0)
        return 0.0;
    return std::cos(degrees * kForcePi / 180.0);
}

float AngleOfVector(float x, float y)
{
    if (x != 0) {
        // atan alone covers -90 to 90 degrees, so the sign of x picks the half plane: (-1, -1)
        // gives 45 and becomes 225, (1, -1) gives -45 and becomes 315.
        double a = std::atan(double(y) / double(x)) * 180.0 / kForcePi;
        if (x < 0)
            a += 180.0;
        else if (a < 0)
            a += 360.0;
        return float(a);
    }
    if (y > 0)
        return 90;
    if (y < 0)
        return 270;
    return 0;
}

MeasuringForce ComputeMeasuringForce(short angle1, short angle2, float FBmax, float FBmin, float FG)
{
    MeasuringForce m;
    // d is the counter-clockwise sweep from angle2 to angle1. For 30 and 330 it is -300, folded to
    // 60, so the bisector is 330 + 30 = 360, wrapped to 0, and the ratio is 2 cos(-60) = 1.
    // Without the fold the bisector would be 180, the opposite direction.
    int d = int(angle1) - int(angle2);
    if (d < 0)
        d += 360;
    float c = float(angle2 + d / 2.0);
    if (c >= 360)
        c -= 360;
    if (c < 0)
        c += 360;
    m.bisector = c;
    m.ratio = float(2.0 * cosDeg(double(angle1) - 90.0 - double(c)));
    m.FMangle = short(roundHalfEven(c));
    m.FMmax = m.ratio * FBmax;
    m.FMmin = m.ratio * FBmin;
    // The total force keeps the plain conversion: a measuring force at 360 degrees (a bisector of 359.5) leaves
    // a residue a hair below 0 and so reports its direction as 360.
    const double phi = double(m.FMangle) * kForcePi / 180.0;
    const double x = double(m.FMmax) * std::cos(phi);
    const double y = double(m.FMmax) * std::sin(phi) - double(FG);
    m.totalForce = float(std::sqrt(x * x + y * y));
    // A float that is not finite has no whole-degree value (converting it is undefined); the setters keep such
    // forces out, and a sum that still overflows points nowhere.
    const double angle = std::floor(AngleOfVector(float(x), float(y)));
    m.totalForceAngle = std::isfinite(angle) ? short(angle) : short(0);
    return m;
}

int FoldRelative(int r)
{
    // One fold suffices for -539 to 540. -180 becomes 180, so the exactly opposite direction has a
    // single value.
    if (r < -179)
        r += 360;
    else if (r > 180)
        r -= 360;
    return r;
}

float Derating(short mode, float angle)
{
    if (mode != 1 && mode != 4)
        return 100;
    // From 150 degrees up the angle is taken from the far end of the axis: 165 counts as 15 and
    // gives 100 - 20 = 80. The share falls to 60 at 30 degrees and is 0 from there to 150. The
    // angle must already lie within -180 to 180.
    float a = std::fabs(angle);
    if (a >= 150)
        a = 180 - a;
    if (a > 30)
        return 0;
    return float(100.0 - double(a) * 40.0 / 30.0);
}

QString LimitCaptionForType(const QString &type)
{
    if (type == QLatin1String("2"))
        return QStringLiteral("2%(calc)");
    if (type == QLatin1String("19") || type == QLatin1String("20"))
        return QStringLiteral("3%(calc)");
    return QStringLiteral("5%(calc)");
}

namespace {

// Divides unchecked; ComputeSensorForces tests both nominal forces before it calls this.
float percentOf(float force, float nominal) { return float(double(force) / double(nominal) * 100.0); }

QString percentText(float a, float b, bool two)
{
    const QString sa = ValueText(RoundForDisplay(a));
    if (!two)
        return QStringLiteral("(") + sa + QStringLiteral("%)");
    return QStringLiteral("(") + sa + QStringLiteral("% / ") + ValueText(RoundForDisplay(b)) + QStringLiteral("%)");
}

} // namespace

SensorForces ComputeSensorForces(const SensorInputs &in)
{
    SensorForces r;
    const float phi = RoundTo(in.axisAngle, 0); // whole degrees
    // Each force is projected on the axis by the cosine of the angle between them. With the axis
    // at 270, FG counts in full; at 90 it counts negative.
    r.effFG = float(cosDeg(270.0 - phi) * in.FG * in.share);
    r.effFMmax = float(cosDeg(double(in.FMangle) - phi) * in.FMmax * in.share);
    r.effFMmin = float(cosDeg(double(in.FMangle) - phi) * in.FMmin * in.share);

    // Without a nominal force no percentage exists, so every warning is cleared and the bars keep
    // their colours. The effective forces above are still returned.
    if (in.sensor100 == 0) {
        for (short n : {4, 5, 6, 7, 8, 9, 10, 13, 14, 15, 16, 11, 12})
            r.warningSteps.push_back({n, false});
        return r;
    }
    r.hasSensor = true;
    const float B2 = in.sensor100B2;
    const float pFG = r.pFG = percentOf(r.effFG, in.sensor100);
    const float pFMmax = r.pFMmax = percentOf(r.effFMmax, in.sensor100);
    const float pFMmin = r.pFMmin = percentOf(r.effFMmin, in.sensor100);
    // The second set of percentages stays 0 unless a second nominal force is given.
    if (B2 > 0) {
        r.pFG2 = percentOf(r.effFG, B2);
        r.pFMmax2 = percentOf(r.effFMmax, B2);
        r.pFMmin2 = percentOf(r.effFMmin, B2);
    }
    const float pFG2 = r.pFG2, pFMmax2 = r.pFMmax2, pFMmin2 = r.pFMmin2;

    if (in.sensorType == QLatin1String("2") || in.sensorType == QLatin1String("19")
        || in.sensorType == QLatin1String("20"))
        r.limitCaption = LimitCaptionForType(in.sensorType);

    // FB5: the web tension at which the effective maximum measuring force falls to k percent of the nominal force.
    if (B2 != 0) {
        // With FBmax 200 and a percentage of 40, FB5 is 200 / 40 * 5 = 25. A percentage of 0 gives
        // 0 instead of a division by zero.
        r.FB5 = pFMmax2 != 0 ? float(double(in.FBmax) / pFMmax2 * 5.0) : 0.0f;
    } else {
        double k = 5;
        if (in.sensorType == QLatin1String("2"))
            k = 2;
        else if (in.sensorType == QLatin1String("19") || in.sensorType == QLatin1String("20"))
            k = 3;
        r.FB5 = pFMmax != 0 ? float(double(in.FBmax) / pFMmax * k) : 0.0f;
    }

    // Sums and absolute values are compared as Singles.
    const float sumMax = pFG + pFMmax, sumMin = pFG + pFMmin;
    const float sumMax2 = pFG2 + pFMmax2, sumMin2 = pFG2 + pFMmin2;
    const double D = in.derating;
    const double T = PlainNumberWithoutExponent(in.sensorType);
    const float FMmin = in.FMmin;

    // Bar colours.
    auto &bc = r.barColour;
    bc[0] = (D == 0 || std::fabs(pFG) > D) ? colour::Red : colour::Blue;
    // With D = 80, a sum up to 80 is green, up to 96 orange and above that red; a negative sum
    // within 96 is orange too.
    if (D == 0 || std::fabs(pFMmax) < 5 || std::fabs(sumMax) > 1.2 * D)
        bc[1] = colour::Red;
    else
        bc[1] = (pFMmax >= 0 && sumMax >= 0 && sumMax <= D) ? colour::Green : colour::Orange;
    bc[4] = (T == 3 && (std::fabs(pFMmax2) < 5 || std::fabs(sumMax2) > 1.2 * D)) ? colour::LightGreen : colour::Green;
    if (T != 3) {
        const double lowLimit = T == 2 ? 2 : (T == 19 || T == 20) ? 3 : 5;
        // A percentage of exactly 0 is not counted as low, so a missing minimum tension does not
        // turn the bar red by itself.
        const bool low = pFMmin != 0 && std::fabs(pFMmin) < lowLimit;
        if (D == 0 || low || std::fabs(sumMin) > 120 || std::fabs(sumMin) > 1.2 * D)
            bc[2] = colour::Red;
        else
            bc[2] = (pFMmin >= 0 && sumMin >= 0 && sumMin <= D) ? colour::Green : colour::Orange;
    } else {
        bc[3] = (pFG2 >= -100 && pFG2 <= 100) ? colour::Blue : colour::Red;
        if (std::fabs(pFMmin2) < 2 || sumMin2 < -120 || sumMin2 > 120)
            bc[5] = colour::Red;
        else
            bc[5] = (pFMmin2 >= 0 && sumMin2 >= 0 && sumMin2 <= 100) ? colour::Green : colour::Orange;
        bc[2] = (std::fabs(pFMmin) >= 2 && sumMin >= -120 && sumMin <= 120) ? colour::Green : colour::LightGreen;
        // For type 3 a red bar passes its colour to its counterpart in the other range. This must
        // follow the assignments above, which would otherwise overwrite the red.
        if (bc[1] == colour::Red)
            bc[4] = colour::Red;
        if (bc[5] == colour::Red)
            bc[2] = colour::Red;
    }

    // Warning steps, each one WarningCodeChanged.
    auto &w = r.warningSteps;
    const bool t2or3 = T == 2 || T == 3;
    const bool t19or20 = T == 19 || T == 20;
    w.push_back({4, sumMax < 0 || (FMmin > 0 && sumMin < 0)});
    w.push_back({5, pFMmax < 0});
    w.push_back({6, std::fabs(sumMax) > 100});
    // 7 and 8 are cleared first and at most one is set again below, so the order of these steps
    // matters.
    w.push_back({7, false});
    w.push_back({8, false});
    // With pFG -20, pFMmax 50 and pFMmin 10 the sums are 30 and -10: the load changes sign between
    // the two tensions, and 7 is set.
    if (pFG < -5) {
        if (FMmin == 0 && sumMax > 0)
            w.push_back({8, true});
        else if ((sumMin < 0) != (sumMax < 0))
            w.push_back({7, true});
    }
    // 9 and 10 use the 5 percent limit, 13 and 14 use 2, 15 and 16 use 3. Zero forces are left out
    // throughout.
    w.push_back({9, !t2or3 && !t19or20 && pFMmax != 0 && std::fabs(pFMmax) < 5});
    w.push_back({10, !t2or3 && !t19or20 && FMmin > 0 && std::fabs(pFMmin) < 5 && B2 == 0});
    w.push_back({13, t2or3 && pFMmax != 0 && std::fabs(pFMmax) < 2});
    w.push_back({14, (t2or3 && FMmin > 0 && std::fabs(pFMmin) < 2 && B2 == 0)
                         || (B2 > 0 && FMmin > 0 && std::fabs(pFMmin2) < 2)});
    w.push_back({15, t19or20 && pFMmax != 0 && std::fabs(pFMmax) < 3});
    w.push_back({16, t19or20 && FMmin > 0 && std::fabs(pFMmin) < 3 && B2 == 0});
    w.push_back({11, D != 100 && std::fabs(pFMmax) > D});
    w.push_back({12, std::fabs(pFG) > 100});

    const bool two = B2 > 0;
    r.percentText[0] = percentText(pFMmin, pFMmin2, two);
    r.percentText[1] = percentText(pFMmax, pFMmax2, two);
    r.percentText[2] = percentText(sumMin, sumMin2, two);
    r.percentText[3] = percentText(sumMax, sumMax2, two);
    r.percentText[4] = percentText(pFG, pFG2, two);
    return r;
}

} // namespace dynvaneopt
