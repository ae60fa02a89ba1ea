/*
 * Keeps points in screen coordinates and in polar form about a movable centre, and moves a drawn
 * line or a widget after them. A change to one form of a point recomputes the other at once, so
 * either can be read at any time. Moves, turns and length factors go to the points first and then
 * to the drawing; Resize leaves the drawing as it is until the next redraw.
 */
#include "forceinput/turnable_standin.h"

#include "forceinput/dynvanemath.h"

#include <QVariant>
#include <cmath>

namespace dynvane {

void CPosition::SetPos(float X, float Y)
{
    mPos[0] = X;
    mPos[1] = Y;
    polarFromCartesian();
}

void CPosition::SetOffset(float X, float Y)
{
    // The point travels with its centre: with the centre moving from (80, 100) to (110, 100), a
    // point at (100, 100) goes to (130, 100) and keeps radius 20. The old offset is needed here,
    // so it is overwritten only afterwards.
    mPos[0] = float(double(mPos[0]) + X - mOffset[0]);
    mPos[1] = float(double(mPos[1]) + Y - mOffset[1]);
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
    // At factor 1 the stored coordinates come back without a round trip through sine and cosine.
    if (lengthFactor == 1.0f) {
        X = mPos[0];
        Y = mPos[1];
        return;
    }
    const double a = double(mPolar[1]) * kPi / 180;
    X = float(mOffset[0] + double(mPolar[0]) * lengthFactor * std::cos(a));
    Y = float(mOffset[1] - double(mPolar[0]) * lengthFactor * std::sin(a));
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

void CPosition::TurnToOmega(float degrees)
{
    // Takes off whole turns: 725 gives n = 2 and omega 5, while -30 gives n = 0 and ends as 330.
    // Rounding first makes 359.7 count as a full turn; the -0.3 left over becomes 359.7 again
    // below.
    const double n = std::trunc(roundHalfEven(degrees) / 360);
    double omega = double(degrees) - n * 360;
    if (omega < 0)
        omega += 360;
    mPolar[1] = float(omega);
    cartesianFromPolar();
}

void CPosition::Resize(float lengthFactor)
{
    mPolar[0] = float(double(mPolar[0]) * lengthFactor);
    cartesianFromPolar();
}

void CPosition::polarFromCartesian()
{
    const double dx = double(mPos[0]) - mOffset[0];
    // Screen y grows downward, so the sign is turned to make angles run counter-clockwise: a point
    // straight above the centre is at 90.
    const double dy = -(double(mPos[1]) - mOffset[1]);
    mPolar[0] = float(std::sqrt(dx * dx + dy * dy));
    double omega;
    // atan yields only -90 to 90, so the left half gets 180 added: dx = -1, dy = 1 gives -45 + 180
    // = 135. dx = 0 is kept away from the division; a point on the centre itself gets 270.
    if (dx < 0)
        omega = std::atan(dy / dx) * 180 / kPi + 180;
    else if (dx == 0)
        omega = dy > 0 ? 90 : 270;
    else
        omega = std::atan(dy / dx) * 180 / kPi;
    if (omega < 0)
        omega += 360;
    mPolar[1] = float(omega);
}

void CPosition::cartesianFromPolar()
{
    const double a = double(mPolar[1]) * kPi / 180;
    mPos[0] = float(mOffset[0] + double(mPolar[0]) * std::cos(a));
    mPos[1] = float(mOffset[1] - double(mPolar[0]) * std::sin(a));
}

void CTurnableLine::SetCenter(float X, float Y)
{
    mSource.SetOffset(X, Y);
    mDest.SetOffset(X, Y);
    if (mPositioned)
        Redraw();
}

void CTurnableLine::SetPosition(float Source_X, float Source_Y, float Dest_X, float Dest_Y)
{
    mSource.SetPos(Source_X, Source_Y);
    mDest.SetPos(Dest_X, Dest_Y);
    mPositioned = true;
    Redraw();
}

void CTurnableLine::TurnToAngle(float new_angle)
{
    // Read before mDest turns, because the source must turn by the same difference: source 190 and
    // destination 10 turned to 100 puts the source at 280.
    const float a = mDest.GetOmega();
    mSource.TurnToOmega(mSource.GetOmega() - a + new_angle);
    mDest.TurnToOmega(new_angle);
    Redraw();
}

void CTurnableLine::GetLength(float &X, float &Y) const
{
    float sx, sy, dx, dy;
    mSource.GetPos(sx, sy, 1.0f);
    mDest.GetPos(dx, dy, 1.0f);
    X = dx - sx;
    Y = dy - sy;
}

void CTurnableLine::SetLengthFactor(float factor)
{
    mLengthFactor = factor;
    Redraw();
}

void CTurnableLine::SetProperties(unsigned color)
{
    mLine->setBorderColor(color);
}

void CTurnableLine::Resize(float factor)
{
    mSource.Resize(factor);
    mDest.Resize(factor);
}

void CTurnableLine::Redraw()
{
    float x1, y1, x2, y2;
    mSource.GetPos(x1, y1, mLengthFactor);
    mDest.GetPos(x2, y2, mLengthFactor);
    mLine->setCoordinates(x1, y1, x2, y2);
    mLine->zOrder();
}

void CTurnableControl::SetCenter(float X, float Y)
{
    mPoint.SetOffset(X, Y);
    if (mPositioned)
        Redraw();
}

void CTurnableControl::SetPosition(float X, float Y)
{
    mPoint.SetPos(X, Y);
    mPositioned = true;
    Redraw();
}

void CTurnableControl::TurnToAngle(float new_angle)
{
    mPoint.TurnToOmega(new_angle);
    Redraw();
}

void CTurnableControl::SetLengthFactor(float factor)
{
    mLengthFactor = factor;
    Redraw();
}

void CTurnableControl::SetTextProperties(const QString &txt)
{
    mControl->setProperty("text", txt);
}

void CTurnableControl::SetLabelProperties(unsigned color, const QString &cap)
{
    QPalette p = mControl->palette();
    p.setColor(QPalette::WindowText, colorFromBgr(color));
    mControl->setPalette(p);
    mControl->setProperty("text", cap);
}

void CTurnableControl::Resize(float factor)
{
    mPoint.Resize(factor);
}

void CTurnableControl::Redraw()
{
    float x, y;
    mPoint.GetPos(x, y, mLengthFactor);
    // The point marks the middle of the widget, so half its size is taken off to get the left top
    // corner.
    setLeftTop(mControl, x - widthTwips(mControl) / 2, y - heightTwips(mControl) / 2);
    mControl->raise();
}

} // namespace dynvane
