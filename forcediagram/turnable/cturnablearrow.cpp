/*
 * Draws an arrow and a guide line as sets of points that share one centre. SetPosition lays the
 * points out, the turning methods shift their angles by one common difference so that the shape
 * stays rigid, and Redraw carries the result to the picture objects. The length factor affects
 * drawing only, while Resize changes the stored radii. Picture objects are held by plain pointers,
 * not owned, and must outlive their use here.
 */
#include "forcediagram/turnable/cturnablearrow.h"

#include <cmath>

namespace vantrel::turnable {

namespace {
void unit(double x, double y, float &X, float &Y)
{
    // A zero-length vector yields (0, 0), since dividing by its length would give NaN.
    const double len = std::sqrt(x * x + y * y);
    if (len == 0) {
        X = 0;
        Y = 0;
        return;
    }
    X = float(x / len);
    Y = float(y / len);
}
} // namespace

CTurnableArrow::CTurnableArrow() = default;

// Null pointers are accepted; drawing and property calls skip them.
void CTurnableArrow::Init(PicLine *l0, PicLine *l1, PicLine *l2, PicObject *lb)
{
    mLine[0] = l0;
    mLine[1] = l1;
    mLine[2] = l2;
    mLabel = lb;
}

void CTurnableArrow::AttachCursor(PicObject *cur)
{
    mCursor = cur;
    mHasCursor = true;
}

void CTurnableArrow::SetCenter(float X, float Y)
{
    // Every point takes the same centre and so moves by the same distance, which keeps the arrow's
    // shape. Before the first SetPosition there is nothing to draw, so only the centre is stored.
    mSource.SetOffset(X, Y);
    mDest.SetOffset(X, Y);
    mHead[0].SetOffset(X, Y);
    mHead[1].SetOffset(X, Y);
    mLabelPos.SetOffset(X, Y);
    mCursorPos.SetOffset(X, Y);
    if (mHasCircle)
        mCircle->SetCenter(X, Y);
    if (mPositioned)
        Redraw(true);
}

void CTurnableArrow::SetPosition(float Source_X, float Source_Y, float Dest_X, float Dest_Y)
{
    mSource.SetPos(Source_X, Source_Y);
    if (mHasCircle)
        mCircle->SetPosition(Source_X, Source_Y);
    mDest.SetPos(Dest_X, Dest_Y);
    mCursorPos.SetPos(Dest_X, Dest_Y);
    // Heads run 120 twips back along the shaft and 120 aside; the direction is told by x alone.
    float labelX, labelY;
    // For an arrow from (0, 0) to (0, 600) the heads end at (-120, 480) and (120, 480) and the
    // caption stands at (0, 700). Only an exact match of the x values counts as vertical; a
    // slanted arrow gets the heads of a horizontal one.
    if (Source_X == Dest_X && Source_Y < Dest_Y) { // down
        mHead[0].SetPos(Dest_X - 120, Dest_Y - 120);
        mHead[1].SetPos(Dest_X + 120, Dest_Y - 120);
        labelX = Dest_X;
        labelY = Dest_Y + 100;
    } else if (Source_X == Dest_X) { // up, also a zero-length arrow
        mHead[0].SetPos(Dest_X - 120, Dest_Y + 120);
        mHead[1].SetPos(Dest_X + 120, Dest_Y + 120);
        labelX = Dest_X;
        labelY = Dest_Y - 100;
    } else if (Source_X < Dest_X) { // right
        mHead[0].SetPos(Dest_X - 120, Dest_Y + 120);
        mHead[1].SetPos(Dest_X - 120, Dest_Y - 120);
        labelX = Dest_X + 100;
        labelY = Dest_Y;
    } else { // left
        mHead[0].SetPos(Dest_X + 120, Dest_Y + 120);
        mHead[1].SetPos(Dest_X + 120, Dest_Y - 120);
        labelX = Dest_X - 100;
        labelY = Dest_Y;
    }
    // The radial placement reads mDest, so it has to come after mDest is set.
    if (mRadialCaption)
        placeCaptionRadially();
    else
        mLabelPos.SetPos(labelX, labelY);
    mPositioned = true;
    Redraw(true);
}

void CTurnableArrow::placeCaptionRadially()
{
    float r, omega;
    mDest.GetPolar(r, omega);
    // The length factor is applied here and not to the 200 twips, so the gap to the tip stays
    // constant: radius 1000 at factor 0.5 puts the caption at 700.
    mLabelPos.SetPolar(float(double(r) * mLengthFactor + 200.0), omega);
}

void CTurnableArrow::TurnToSourceAngle(float new_source_angle, bool updatecursor)
{
    // The old angle must be read before mSource turns, because the other points are turned by
    // their difference to it. With the source at 270 and the tip at 280, a new source angle of 0
    // puts the tip at 10.
    const double a = mSource.GetOmega();
    mSource.TurnToOmega(new_source_angle);
    auto turn = [&](CPosition &p) { p.TurnToOmega(float(double(p.GetOmega()) - a + new_source_angle)); };
    turn(mDest);
    turn(mHead[0]);
    turn(mHead[1]);
    turn(mLabelPos);
    turn(mCursorPos);
    // The marker sits on the source point, so it takes the new angle directly.
    if (mHasCircle)
        mCircle->TurnToAngle(new_source_angle);
    // With updatecursor false the handle's stored point turns but the handle itself stays where it
    // is; RestoreCursor brings it back to the tip.
    Redraw(updatecursor);
}

void CTurnableArrow::TurnToDestAngle(float new_dest_angle, bool updatecursor)
{
    // Same rigid turn, with the tip as reference. The tip and the handle share one point and get
    // the new angle directly, while the marker keeps its distance in angle from the tip.
    const double a = mDest.GetOmega();
    auto turn = [&](CPosition &p) { p.TurnToOmega(float(double(p.GetOmega()) - a + new_dest_angle)); };
    turn(mSource);
    turn(mHead[0]);
    turn(mHead[1]);
    turn(mLabelPos);
    mDest.TurnToOmega(new_dest_angle);
    mCursorPos.TurnToOmega(new_dest_angle);
    if (mHasCircle)
        mCircle->TurnToAngle(float(double(mCircle->GetAngle()) - a + new_dest_angle));
    Redraw(updatecursor);
}

void CTurnableArrow::GetLength(float &X, float &Y) const
{
    // Signed x and y extents at factor 1, so the drawing scale does not enter; y is positive
    // downward.
    float sx, sy, dx, dy;
    mSource.GetPos(sx, sy, 1.0f);
    mDest.GetPos(dx, dy, 1.0f);
    X = dx - sx;
    Y = dy - sy;
}

float CTurnableArrow::GetDestAngle() const { return mDest.GetOmega(); }
float CTurnableArrow::GetSourceAngle() const { return mSource.GetOmega(); }

void CTurnableArrow::SetLengthFactor(float factor)
{
    // The stored radial caption radius contains the factor, so it has to be computed again before
    // drawing.
    mLengthFactor = factor;
    if (mRadialCaption)
        placeCaptionRadially();
    Redraw(true);
}

void CTurnableArrow::SetProperties(OleColor color, const QString &name)
{
    for (PicLine *l : mLine)
        if (l)
            l->SetBorderColor(color);
    if (mLabel) {
        mLabel->SetForeColor(color);
        mLabel->SetCaption(name);
    }
}

void CTurnableArrow::RestoreCursor() { Redraw(true); }

void CTurnableArrow::SetCircle(PicObject *cir)
{
    // The new marker knows neither centre nor position, so SetCenter and SetPosition must follow.
    // A second call replaces the earlier marker.
    mCircle = std::make_unique<CTurnableControl>();
    mCircle->Init(cir);
    mHasCircle = true;
}

void CTurnableArrow::GetDestDirection(float &X, float &Y) const
{
    float x, y, cx, cy;
    mDest.GetPos(x, y, 1.0f);
    mDest.GetOffset(cx, cy);
    // Unit vector from the centre to the tip in picture coordinates; (0, 0) when the tip lies on
    // the centre.
    unit(double(x) - cx, double(y) - cy, X, Y);
}

void CTurnableArrow::GetSourceDirection(float &X, float &Y) const
{
    float x, y, cx, cy;
    mSource.GetPos(x, y, 1.0f);
    mSource.GetOffset(cx, cy);
    unit(double(x) - cx, double(y) - cy, X, Y);
}

void CTurnableArrow::GetDirection(float &X, float &Y) const
{
    float x, y;
    GetLength(x, y);
    unit(x, y, X, Y);
}

void CTurnableArrow::Resize(float factor)
{
    // Nothing is redrawn here; the new size shows at the next call that draws.
    mSource.Resize(factor);
    mDest.Resize(factor);
    mHead[0].Resize(factor);
    mHead[1].Resize(factor);
    mLabelPos.Resize(factor);
    mCursorPos.Resize(factor);
    if (mHasCircle)
        mCircle->Resize(factor);
}

void CTurnableArrow::Visible(bool value)
{
    for (PicLine *l : mLine)
        if (l)
            l->SetVisible(value);
    if (mLabel)
        mLabel->SetVisible(value);
    if (mHasCursor && mCursor)
        mCursor->SetVisible(value);
    if (mHasCircle)
        mCircle->Visible(value);
}

void CTurnableArrow::Redraw(bool updatecursor)
{
    const float f = mLengthFactor;
    float sx, sy, dx, dy, h0x, h0y, h1x, h1y, lx, ly;
    mSource.GetPos(sx, sy, f);
    mDest.GetPos(dx, dy, f);
    mHead[0].GetPos(h0x, h0y, f);
    mHead[1].GetPos(h1x, h1y, f);
    // Applying the factor again would scale the caption's radius twice and shrink or stretch the
    // gap to the tip.
    if (mRadialCaption)
        mLabelPos.GetPos(lx, ly, 1.0f); // stored already scaled
    else
        mLabelPos.GetPos(lx, ly, f);
    if (mLine[0])
        mLine[0]->SetEnds(sx, sy, dx, dy);
    if (mLine[1])
        mLine[1]->SetEnds(dx, dy, h0x, h0y);
    if (mLine[2])
        mLine[2]->SetEnds(dx, dy, h1x, h1y);
    // Move gets the point less half the size, which keeps the caption centred on it whatever its
    // text width.
    if (mLabel)
        mLabel->Move(lx - mLabel->Width() / 2, ly - mLabel->Height() / 2);
    if (updatecursor && mHasCursor && mCursor) {
        float cx, cy;
        mCursorPos.GetPos(cx, cy, f);
        mCursor->Move(cx - mCursor->Width() / 2, cy - mCursor->Height() / 2);
    }
    for (PicLine *l : mLine)
        if (l)
            l->ZOrder();
}

// ---- CTurnableLine ----

void CTurnableLine::Init(PicLine *l1) { mLine = l1; }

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
    // The angle refers to the destination point, and the source keeps its difference to it. With
    // the ends on opposite sides of the centre, turning to 30 leaves GetSourceAngle at 210.
    const double a = mDest.GetOmega();
    mSource.TurnToOmega(float(double(mSource.GetOmega()) - a + new_angle));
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

float CTurnableLine::GetSourceAngle() const { return mSource.GetOmega(); }

void CTurnableLine::SetLengthFactor(float factor)
{
    mLengthFactor = factor;
    Redraw();
}

void CTurnableLine::SetProperties(OleColor color)
{
    if (mLine)
        mLine->SetBorderColor(color);
}

void CTurnableLine::Resize(float factor)
{
    mSource.Resize(factor);
    mDest.Resize(factor);
}

void CTurnableLine::Redraw()
{
    // Without a line object the points are still kept up to date, only not drawn.
    if (!mLine)
        return;
    float sx, sy, dx, dy;
    mSource.GetPos(sx, sy, mLengthFactor);
    mDest.GetPos(dx, dy, mLengthFactor);
    mLine->SetEnds(sx, sy, dx, dy);
    mLine->ZOrder();
}

} // namespace vantrel::turnable
