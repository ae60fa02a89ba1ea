#pragma once
// The force arrow of the force-input diagram: shaft and head strokes of three line controls, a caption and a
// drag handle. Unlike the force-diagram control's arrow its caption stands radially, 200 twips beyond the
// tip as drawn, so that it stays clear of the tip also when the measuring-force arrow is stretched by its
// ratio; it has no circle marker.
#include "forceinput/turnable_standin.h"

class QLabel;

namespace dynvane {

class CTurnableArrow
{
public:
    void Init(DiagramLine *l0, DiagramLine *l1, DiagramLine *l2, QLabel *lb);
    void AttachCursor(QLabel *cur);
    void SetCenter(float X, float Y);
    void SetPosition(float Source_X, float Source_Y, float Dest_X, float Dest_Y);
    void TurnToSourceAngle(float new_source_angle, bool updatecursor);
    void TurnToDestAngle(float new_dest_angle, bool updatecursor);
    void GetLength(float &X, float &Y) const;
    float GetDestAngle() const { return mDest.GetOmega(); }
    float GetSourceAngle() const { return mSource.GetOmega(); }
    void SetLengthFactor(float factor);
    void Resize(float factor);
    void SetProperties(unsigned color, const QString &name);
    void RestoreCursor();

    // Where the caption's centre stands (unscaled; it is stored already scaled).
    void GetLabelPos(float &X, float &Y) const { mLabelPos.GetPos(X, Y, 1.0f); }

private:
    // Caption on the tip's ray, 200 twips beyond the tip drawn at the current length factor.
    void placeLabel();
    void Redraw(bool updatecursor);

    CPosition mSource;
    CPosition mDest;
    CPosition mHead[2];
    CPosition mLabelPos;
    CPosition mCursorPos;
    DiagramLine *mLine[3] = {nullptr, nullptr, nullptr};
    QLabel *mLabel = nullptr;
    QLabel *mCursor = nullptr;
    bool mPositioned = false;
    bool mHasCursor = false;
    float mLengthFactor = 1.0f;
};

} // namespace dynvane
