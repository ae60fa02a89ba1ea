/*
 * Places a picture object on a point that can be turned and scaled about a centre. Calls change
 * the point first and then redraw, apart from Resize, which leaves drawing to the next call. A
 * null object is tolerated: the geometry is still tracked.
 */
#include "forcediagram/turnable/cturnablecontrol.h"

namespace vantrel::turnable {

void CTurnableControl::Init(PicObject *lb) { mControl = lb; }

void CTurnableControl::SetCenter(float X, float Y)
{
    mPoint.SetOffset(X, Y);
    // Until SetPosition has run, the centre is stored without moving the object.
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

float CTurnableControl::GetAngle() const { return mPoint.GetOmega(); }

void CTurnableControl::SetLengthFactor(float factor)
{
    mLengthFactor = factor;
    Redraw();
}

void CTurnableControl::SetTextProperties(const QString &txt)
{
    if (mControl)
        mControl->SetText(txt);
}

void CTurnableControl::SetLabelProperties(OleColor color, const QString &cap)
{
    if (!mControl)
        return;
    mControl->SetForeColor(color);
    mControl->SetCaption(cap);
}

void CTurnableControl::Resize(float factor) { mPoint.Resize(factor); }

void CTurnableControl::Visible(bool value)
{
    if (mControl)
        mControl->SetVisible(value);
}

void CTurnableControl::Redraw()
{
    if (!mControl)
        return;
    float x, y;
    mPoint.GetPos(x, y, mLengthFactor);
    // Half the size is taken off so that the object's middle, not its corner, lies on the point.
    mControl->Move(x - mControl->Width() / 2, y - mControl->Height() / 2);
    mControl->ZOrder();
}

} // namespace vantrel::turnable
