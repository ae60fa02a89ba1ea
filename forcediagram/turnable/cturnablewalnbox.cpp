/*
 * Draws a box outline with an arrow starting at its middle and turns both about a common centre.
 * The corners are turned by the same difference as the arrow, so the arrow's source angle is the
 * reference for the whole figure. SetMode chooses the side the arrow points to, and GetAngle
 * corrects the source angle for that choice. Init must come before SetPosition, which needs the
 * half sizes.
 */
#include "forcediagram/turnable/cturnablewalnbox.h"

#include "core/numbers.h"

#include <cmath>

namespace vantrel::turnable {

void CTurnableWALNBox::Init(PicLine *l0, PicLine *l1, PicLine *l2, PicObject *lb, PicLine *lb0, PicLine *lb1,
                            PicLine *lb2, PicLine *lb3, float boxHeight, float boxWidth)
{
    mArrow.Init(l0, l1, l2, lb);
    mHalfWidth = boxWidth / 2;
    mHalfHeight = boxHeight / 2;
    mLine[0] = lb0;
    mLine[1] = lb1;
    mLine[2] = lb2;
    mLine[3] = lb3;
}

void CTurnableWALNBox::AttachCursor(PicObject *cur) { mArrow.AttachCursor(cur); }

void CTurnableWALNBox::SetCenter(float X, float Y)
{
    for (CPosition &c : mCorner)
        c.SetOffset(X, Y);
    mArrow.SetCenter(X, Y);
    if (mPositioned)
        Redraw();
}

void CTurnableWALNBox::SetPosition(float X, float Y)
{
    const float hw = mHalfWidth, hh = mHalfHeight;
    // Corners run clockwise on screen from the top left, the order in which Redraw joins them.
    mCorner[0].SetPos(X - hw, Y - hh);
    mCorner[1].SetPos(X + hw, Y - hh);
    mCorner[2].SetPos(X + hw, Y + hh);
    mCorner[3].SetPos(X - hw, Y + hh);
    // The arrow is one and a half half-heights long, so its tip stands out past the lower edge.
    mArrow.SetPosition(X, Y, X, Y + 1.5f * hh);
    mPositioned = true;
    Redraw();
}

void CTurnableWALNBox::TurnToSourceAngle(float new_angle, bool updatecursor)
{
    // Read before the arrow turns; afterwards the difference for the corners would be 0.
    const double s = mArrow.GetSourceAngle();
    mArrow.TurnToSourceAngle(new_angle, updatecursor);
    for (CPosition &c : mCorner)
        c.TurnToOmega(float(double(c.GetOmega()) + new_angle - s));
    Redraw();
}

void CTurnableWALNBox::TurnToDestAngle(float new_angle, bool updatecursor)
{
    const double d = mArrow.GetDestAngle();
    const double s = mArrow.GetSourceAngle();
    // Turning the source by this difference brings the tip to new_angle: with source 290, tip 300
    // and target 310 the source goes to 300.
    const double delta = double(new_angle) - d;
    mArrow.TurnToSourceAngle(float(s + delta), updatecursor);
    for (CPosition &c : mCorner)
        c.TurnToOmega(float(double(c.GetOmega()) + delta));
    Redraw();
}

float CTurnableWALNBox::GetAngle() const
{
    // For a box straight below the centre the source angle is 270. Modes 1 to 4 then give 270, 0,
    // 180 and 90, the directions down, right, left and up in which SetMode draws the arrow.
    double s = mArrow.GetSourceAngle();
    switch (mMode) {
    case 2:
        s += 90;
        if (s >= 360)
            s -= 360;
        break;
    case 3:
        s -= 90;
        if (s < 0)
            s += 360;
        break;
    case 4:
        s += 180;
        if (s >= 360)
            s -= 360;
        break;
    default:
        break;
    }
    return float(s);
}

void CTurnableWALNBox::SetLengthFactor(float factor)
{
    mLengthFactor = factor;
    Redraw();
}

void CTurnableWALNBox::SetProperties(OleColor color, const QString &name) { mArrow.SetProperties(color, name); }

void CTurnableWALNBox::RestoreCursor() { mArrow.RestoreCursor(); }

void CTurnableWALNBox::SetCircle(PicObject *cir) { mArrow.SetCircle(cir); }

void CTurnableWALNBox::GetDirection(float &X, float &Y) const { mArrow.GetDirection(X, Y); }

void CTurnableWALNBox::Resize(float factor)
{
    for (CPosition &c : mCorner)
        c.Resize(factor);
    mArrow.Resize(factor);
}

void CTurnableWALNBox::Visible(bool value)
{
    mArrow.Visible(value);
    for (PicLine *l : mLine)
        if (l)
            l->SetVisible(value);
}

void CTurnableWALNBox::SetMode(short mode)
{
    float x0, y0, x2, y2;
    mCorner[0].GetPos(x0, y0, 1.0f);
    mCorner[2].GetPos(x2, y2, 1.0f);
    // Opposite corners give the middle even of a turned box. The new arrow is parallel to the
    // axes, so it matches the box sides only while the box is not turned.
    const float cx = (x0 + x2) / 2, cy = (y0 + y2) / 2;
    const float len = 1.5f * mHalfHeight; // all four directions use the half height
    switch (mode) {
    case 1:
        mArrow.SetPosition(cx, cy, cx, cy + len);
        break;
    case 2:
        mArrow.SetPosition(cx, cy, cx + len, cy);
        break;
    case 3:
        mArrow.SetPosition(cx, cy, cx - len, cy);
        break;
    case 4:
        mArrow.SetPosition(cx, cy, cx, cy - len);
        break;
    default:
        // An unknown mode leaves both the arrow and mMode as they were.
        return;
    }
    mMode = mode;
}

void CTurnableWALNBox::Redraw()
{
    for (int i = 0; i < 4; ++i) {
        if (!mLine[i])
            continue;
        float x1, y1, x2, y2;
        mCorner[i].GetPos(x1, y1, mLengthFactor);
        // The modulo joins corner 3 back to corner 0 and closes the outline.
        mCorner[(i + 1) % 4].GetPos(x2, y2, mLengthFactor);
        mLine[i]->SetEnds(x1, y1, x2, y2);
    }
}

} // namespace vantrel::turnable
