/*
 * Keeps an arrow as a set of points about a common centre and draws it with three line controls, a
 * caption and an optional handle. Turning or resizing changes the stored points, and Redraw()
 * converts them to coordinates with the length factor applied. Init() must come before anything
 * that draws or sets colours, since the controls are used without a check. SetCenter() may come
 * before SetPosition(), as it draws nothing until the arrow has been placed.
 */
#include "forceinput/dynvanearrow.h"

#include <QLabel>

namespace dynvane {

namespace {
constexpr float kLabelGap = 200;  // twips between drawn tip and caption centre
constexpr float kHeadSize = 120;  // twips back and aside of each head stroke
}

void CTurnableArrow::Init(DiagramLine *l0, DiagramLine *l1, DiagramLine *l2, QLabel *lb)
{
    mLine[0] = l0;
    mLine[1] = l1;
    mLine[2] = l2;
    mLabel = lb;
}

void CTurnableArrow::AttachCursor(QLabel *cur)
{
    mCursor = cur;
    mHasCursor = true;
}

void CTurnableArrow::SetCenter(float X, float Y)
{
    for (CPosition *p : {&mSource, &mDest, &mHead[0], &mHead[1], &mLabelPos, &mCursorPos})
        p->SetOffset(X, Y);
    if (mPositioned)
        Redraw(true);
}

void CTurnableArrow::SetPosition(float Source_X, float Source_Y, float Dest_X, float Dest_Y)
{
    mSource.SetPos(Source_X, Source_Y);
    mDest.SetPos(Dest_X, Dest_Y);
    mCursorPos.SetPos(Dest_X, Dest_Y);
    placeLabel();
    // Head strokes for an arrow parallel to an axis, decided by x alone; oblique arrows are placed
    // axis-parallel and turned.
    float h0x, h0y, h1x, h1y;
    // The y axis points down, so a larger y is lower. For an arrow pointing right to (500, 300)
    // the strokes end at (380, 420) and (380, 180).
    if (Source_X == Dest_X && Source_Y < Dest_Y) { // down
        h0x = Dest_X - kHeadSize, h0y = Dest_Y - kHeadSize;
        h1x = Dest_X + kHeadSize, h1y = Dest_Y - kHeadSize;
    } else if (Source_X == Dest_X) { // up, or no length
        h0x = Dest_X - kHeadSize, h0y = Dest_Y + kHeadSize;
        h1x = Dest_X + kHeadSize, h1y = Dest_Y + kHeadSize;
    } else if (Source_X < Dest_X) { // right
        h0x = Dest_X - kHeadSize, h0y = Dest_Y + kHeadSize;
        h1x = Dest_X - kHeadSize, h1y = Dest_Y - kHeadSize;
    } else { // left
        h0x = Dest_X + kHeadSize, h0y = Dest_Y + kHeadSize;
        h1x = Dest_X + kHeadSize, h1y = Dest_Y - kHeadSize;
    }
    mHead[0].SetPos(h0x, h0y);
    mHead[1].SetPos(h1x, h1y);
    mPositioned = true;
    Redraw(true);
}

void CTurnableArrow::TurnToSourceAngle(float new_source_angle, bool updatecursor)
{
    // The old angle is read before the source turns, as the other points move by the difference:
    // from 90 to 100 a tip at 60 goes to 70.
    const float a = mSource.GetOmega();
    mSource.TurnToOmega(new_source_angle);
    for (CPosition *p : {&mDest, &mHead[0], &mHead[1], &mLabelPos, &mCursorPos})
        p->TurnToOmega(p->GetOmega() - a + new_source_angle);
    Redraw(updatecursor);
}

void CTurnableArrow::TurnToDestAngle(float new_dest_angle, bool updatecursor)
{
    const float a = mDest.GetOmega();
    for (CPosition *p : {&mSource, &mHead[0], &mHead[1], &mLabelPos})
        p->TurnToOmega(p->GetOmega() - a + new_dest_angle);
    mDest.TurnToOmega(new_dest_angle);
    // The handle is set to the tip's own angle instead of being turned by the difference, so it
    // lands on the tip's ray whatever angle it had before.
    mCursorPos.TurnToOmega(new_dest_angle);
    Redraw(updatecursor);
}

void CTurnableArrow::GetLength(float &X, float &Y) const
{
    float sx, sy, dx, dy;
    mSource.GetPos(sx, sy, 1.0f);
    mDest.GetPos(dx, dy, 1.0f);
    X = dx - sx;
    Y = dy - sy;
}

void CTurnableArrow::SetLengthFactor(float factor)
{
    mLengthFactor = factor;
    placeLabel();
    Redraw(true);
}

void CTurnableArrow::Resize(float factor)
{
    // Nothing is redrawn here; the new size shows after the next call that redraws, such as
    // SetCenter().
    for (CPosition *p : {&mSource, &mDest, &mHead[0], &mHead[1], &mLabelPos, &mCursorPos})
        p->Resize(factor);
}

void CTurnableArrow::SetProperties(unsigned color, const QString &name)
{
    for (DiagramLine *l : mLine)
        l->setBorderColor(color);
    QPalette p = mLabel->palette();
    p.setColor(QPalette::WindowText, colorFromBgr(color));
    mLabel->setPalette(p);
    mLabel->setText(name);
}

void CTurnableArrow::RestoreCursor()
{
    Redraw(true);
}

void CTurnableArrow::placeLabel()
{
    float r, omega;
    mDest.GetPolar(r, omega);
    // The length factor goes in here, but not into the gap: a tip at 1000 with a factor of 1.5
    // puts the caption at 1700.
    mLabelPos.SetPolar(r * mLengthFactor + kLabelGap, omega);
}

void CTurnableArrow::Redraw(bool updatecursor)
{
    float sx, sy, dx, dy, h0x, h0y, h1x, h1y;
    mSource.GetPos(sx, sy, mLengthFactor);
    mDest.GetPos(dx, dy, mLengthFactor);
    mHead[0].GetPos(h0x, h0y, mLengthFactor);
    mHead[1].GetPos(h1x, h1y, mLengthFactor);
    mLine[0]->setCoordinates(sx, sy, dx, dy);
    mLine[1]->setCoordinates(dx, dy, h0x, h0y);
    mLine[2]->setCoordinates(dx, dy, h1x, h1y);
    float lx, ly;
    mLabelPos.GetPos(lx, ly, 1.0f); // stored already scaled
    setLeftTop(mLabel, lx - widthTwips(mLabel) / 2, ly - heightTwips(mLabel) / 2);
    if (updatecursor && mHasCursor) {
        float cx, cy;
        mCursorPos.GetPos(cx, cy, mLengthFactor);
        setLeftTop(mCursor, cx - widthTwips(mCursor) / 2, cy - heightTwips(mCursor) / 2);
    }
    // Raising the strokes last puts the arrow redrawn most recently above the other lines of the
    // surface.
    for (DiagramLine *l : mLine)
        l->zOrder();
}

} // namespace dynvane
