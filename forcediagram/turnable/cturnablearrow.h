#pragma once
#include "forcediagram/turnable/cposition.h"
#include "forcediagram/turnable/cturnablecontrol.h"
#include "forcediagram/turnable/picture.h"

#include <memory>

namespace vantrel::turnable {

// One force arrow: shaft and two head strokes, a caption near the tip, optionally a drag handle on the tip and a
// circle marker on the source point. Placed axis-parallel, then turned rigidly about the centre.
// With SetRadialCaption(true) the caption stands on the ray from the centre through the drawn tip, 200 twips
// beyond it (the force-input control's arrows); otherwise beside the tip.
class CTurnableArrow
{
public:
    void Init(PicLine *l0, PicLine *l1, PicLine *l2, PicObject *lb);
    void AttachCursor(PicObject *cur);
    void SetCenter(float X, float Y);
    void SetPosition(float Source_X, float Source_Y, float Dest_X, float Dest_Y);
    void TurnToSourceAngle(float new_source_angle, bool updatecursor);
    void TurnToDestAngle(float new_dest_angle, bool updatecursor);
    void GetLength(float &X, float &Y) const;
    float GetDestAngle() const;
    float GetSourceAngle() const;
    void SetLengthFactor(float factor);
    void SetProperties(OleColor color, const QString &name);
    void RestoreCursor();
    void SetCircle(PicObject *cir);
    void GetDestDirection(float &X, float &Y) const;
    void GetSourceDirection(float &X, float &Y) const;
    void GetDirection(float &X, float &Y) const;
    void Resize(float factor);
    void Visible(bool value);
    // Set before SetPosition.
    void SetRadialCaption(bool radial) { mRadialCaption = radial; }
    bool radialCaption() const { return mRadialCaption; }

    CTurnableArrow();

    // Read access for drawing checks.
    const CPosition &source() const { return mSource; }
    const CPosition &dest() const { return mDest; }
    const CPosition &head(int i) const { return mHead[i]; }
    const CPosition &labelPos() const { return mLabelPos; }
    const CPosition &cursorPos() const { return mCursorPos; }
    float lengthFactor() const { return mLengthFactor; }

private:
    void Redraw(bool updatecursor);
    void placeCaptionRadially();

    CPosition mSource;
    CPosition mDest;
    CPosition mHead[2];
    CPosition mLabelPos;
    CPosition mCursorPos;
    PicLine *mLine[3] = {nullptr, nullptr, nullptr};
    PicObject *mLabel = nullptr;
    PicObject *mCursor = nullptr;
    bool mPositioned = false;
    bool mHasCursor = false;
    float mLengthFactor = 1.0f;
    std::unique_ptr<CTurnableControl> mCircle;
    bool mHasCircle = false;
    bool mRadialCaption = false;
};

// One plain radial guide line.
class CTurnableLine
{
public:
    void Init(PicLine *l1);
    void SetCenter(float X, float Y);
    void SetPosition(float Source_X, float Source_Y, float Dest_X, float Dest_Y);
    void TurnToAngle(float new_angle);
    void GetLength(float &X, float &Y) const;
    float GetSourceAngle() const;
    void SetLengthFactor(float factor);
    void SetProperties(OleColor color);
    void Resize(float factor);

    CTurnableLine() = default;
    const CPosition &source() const { return mSource; }
    const CPosition &dest() const { return mDest; }

private:
    void Redraw();

    CPosition mSource;
    CPosition mDest;
    PicLine *mLine = nullptr;
    bool mPositioned = false;
    float mLengthFactor = 1.0f;
};

} // namespace vantrel::turnable
