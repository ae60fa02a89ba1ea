/*
 * Keeps a point's cartesian and polar forms in step: a setter changes one form and derives the
 * other from it. The centre is part of both conversions, so it has to be current before a point is
 * placed or turned. Scaling by a length factor happens only on reading.
 */
#include "forcediagram/turnable/cposition.h"

#include "core/numbers.h"

#include <cmath>

namespace vantrel::turnable {

void CPosition::SetPos(float X, float Y)
{
    mPos[0] = X;
    mPos[1] = Y;
    polarFromCartesian();
}

void CPosition::SetOffset(float X, float Y)
{
    // The point moves along with its centre: (500, 300) about (0, 0) becomes (600, 400) when the
    // centre goes to (100, 100). The old offset is needed here, so it is replaced afterwards.
    mPos[0] = static_cast<float>(double(mPos[0]) + (double(X) - mOffset[0]));
    mPos[1] = static_cast<float>(double(mPos[1]) + (double(Y) - mOffset[1]));
    mOffset[0] = X;
    mOffset[1] = Y;
    polarFromCartesian();
}

void CPosition::SetPolar(float r, float omega)
{
    mPolar[0] = r;
    mPolar[1] = omega;
    cartesianFromPolar();
}

void CPosition::GetPos(float &X, float &Y, float lengthFactor) const
{
    // Factor 1 returns the stored coordinates untouched, without rounding from the trigonometry.
    if (lengthFactor == 1.0f) {
        X = mPos[0];
        Y = mPos[1];
        return;
    }
    const double a = double(mPolar[1]) * kPi / 180.0;
    const double r = double(mPolar[0]) * lengthFactor;
    X = static_cast<float>(mOffset[0] + r * std::cos(a));
    Y = static_cast<float>(mOffset[1] - r * std::sin(a));
}

void CPosition::GetOffset(float &X, float &Y) const
{
    X = mOffset[0];
    Y = mOffset[1];
}

void CPosition::GetPolar(float &r, float &omega) const
{
    r = mPolar[0];
    omega = mPolar[1];
}

float CPosition::GetOmega() const { return mPolar[1]; }

void CPosition::TurnToOmega(float degrees)
{
    // Whole turns are taken off by the rounded angle, so 359.6 stays 359.6 and -0.5 becomes 359.5.
    const double n = std::trunc(vantrel::roundHalfEven(double(degrees)) / 360.0);
    double omega = double(degrees) - n * 360.0;
    if (omega < 0)
        omega += 360.0;
    mPolar[1] = static_cast<float>(omega);
    cartesianFromPolar();
}

void CPosition::Resize(float lengthFactor)
{
    // Unlike the factor of GetPos, this changes the stored radius, so repeated calls multiply.
    mPolar[0] = static_cast<float>(double(mPolar[0]) * lengthFactor);
    cartesianFromPolar();
}

QString CPosition::DEBUG_PRINT() const
{
    return QStringLiteral("Pos: X= %1, Y= %2 Off: X= %3, Y= %4 Pol: R= %5, om= %6")
        .arg(mPos[0]).arg(mPos[1]).arg(mOffset[0]).arg(mOffset[1]).arg(mPolar[0]).arg(mPolar[1]);
}

void CPosition::polarFromCartesian()
{
    const double dx = double(mPos[0]) - mOffset[0];
    // Picture y runs downward, so it is negated to make angles counter-clockwise.
    const double dy = -(double(mPos[1]) - mOffset[1]);
    mPolar[0] = static_cast<float>(std::sqrt(dx * dx + dy * dy));
    double omega;
    // dx = 0 is split off to avoid dividing by zero. A point lying on its centre gets radius 0 and
    // angle 270.
    if (dx < 0)
        omega = std::atan(dy / dx) * 180.0 / kPi + 180.0;
    else if (dx == 0)
        omega = dy > 0 ? 90.0 : 270.0;
    else
        omega = std::atan(dy / dx) * 180.0 / kPi;
    if (omega < 0)
        omega += 360.0;
    mPolar[1] = static_cast<float>(omega);
}

void CPosition::cartesianFromPolar()
{
    const double a = double(mPolar[1]) * kPi / 180.0;
    mPos[0] = static_cast<float>(mOffset[0] + double(mPolar[0]) * std::cos(a));
    mPos[1] = static_cast<float>(mOffset[1] - double(mPolar[0]) * std::sin(a));
}

} // namespace vantrel::turnable
