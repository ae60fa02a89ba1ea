#pragma once
#include "forcediagram/turnable/cturnablearrow.h"

namespace vantrel::turnable {

// The sensor box: a rectangle of four lines around an arrow that starts at the box centre and shows the
// measuring axis. Box and arrow turn together; the arrow points out of the box down, right, left or up.
class CTurnableWALNBox
{
public:
    void Init(PicLine *l0, PicLine *l1, PicLine *l2, PicObject *lb, PicLine *lb0, PicLine *lb1, PicLine *lb2,
              PicLine *lb3, float boxHeight, float boxWidth);
    void AttachCursor(PicObject *cur);
    void SetCenter(float X, float Y);
    void SetPosition(float X, float Y);
    void TurnToSourceAngle(float new_angle, bool updatecursor);
    void TurnToDestAngle(float new_angle, bool updatecursor);
    float GetAngle() const;
    void SetLengthFactor(float factor);
    void SetProperties(OleColor color, const QString &name);
    void RestoreCursor();
    void SetCircle(PicObject *cir);
    void GetDirection(float &X, float &Y) const;
    void Resize(float factor);
    void Visible(bool value);
    void SetMode(short mode);

    CTurnableWALNBox() = default;
    const CPosition &corner(int i) const { return mCorner[i]; }
    const CTurnableArrow &arrow() const { return mArrow; }
    short mode() const { return mMode; }

private:
    void Redraw();

    CPosition mCorner[4];
    CTurnableArrow mArrow;
    float mHalfWidth = 0;
    float mHalfHeight = 0;
    PicLine *mLine[4] = {nullptr, nullptr, nullptr, nullptr};
    bool mPositioned = false;
    float mLengthFactor = 1.0f;
    short mMode = 0;
};

} // namespace vantrel::turnable
