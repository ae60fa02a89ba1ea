/*
 * Both calculations work on the unwrapped sector from contact 2 up to contact 1: one halves it to
 * find the force direction, the other spreads the same half to either side of a given direction.
 */
#include "forceinput/dynvanegeometry.h"

#include "forceinput/dynvanemath.h"

#include <cmath>

namespace dynvane {

WebResult computeWeb(double a1, double a2)
{
    WebResult r;
    double d = a1 - a2;
    // One added turn is enough for angles within 0 to 359: 0 and 90 give 270, hence a wrap of 90.
    if (d < 0)
        d += 360;
    r.sector = d;
    r.wrap = RoundHalfUp(float(360 - d), 0);
    r.fmAngle = int(RoundHalfUp(float(a2 + d / 2), 0)) % 360;
    r.wrapLabelAngle = oppositeAngle(r.fmAngle);
    // The angle is taken as it stands, not folded: with pi = 3.14159 the result depends on it.
    r.ratio = float(2 * std::cos((a1 - 90 - r.fmAngle) * kPi / 180));
    return r;
}

WebTurn turnWebToMeasuringForce(double a1, double a2, int fmAngle)
{
    double sector = a1 - a2;
    if (sector < 0)
        sector += 360;
    const double half = sector / 2;
    double u = half + fmAngle;
    if (u >= 360)
        u -= 360;
    double v = u - 2 * half;
    if (v < 0)
        v += 360;
    return {RoundHalfUp(float(u), 0), RoundHalfUp(float(v), 0)};
}

int oppositeAngle(int fmAngle)
{
    return fmAngle < 180 ? fmAngle + 180 : fmAngle - 180;
}

} // namespace dynvane
