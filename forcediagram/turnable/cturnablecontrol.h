/*
 * Declares a holder that ties one picture object to one turnable point.
 */
#pragma once
#include "forcediagram/turnable/cposition.h"
#include "forcediagram/turnable/picture.h"

namespace vantrel::turnable {

// Keeps any control of a picture centred on one turnable point.
class CTurnableControl
{
public:
    void Init(PicObject *lb);
    void SetCenter(float X, float Y);
    void SetPosition(float X, float Y);
    void TurnToAngle(float new_angle);
    float GetAngle() const;
    // Scales the drawn distance from the centre and leaves the stored point alone, whereas Resize
    // alters the point itself.
    void SetLengthFactor(float factor);
    void SetTextProperties(const QString &txt);
    void SetLabelProperties(OleColor color, const QString &cap);
    void Resize(float factor);
    void Visible(bool value);

    CTurnableControl() = default;
    const CPosition &point() const { return mPoint; }

private:
    void Redraw();

    CPosition mPoint;
    // Not owned; the object must stay alive as long as this holder draws it.
    PicObject *mControl = nullptr;
    bool mPositioned = false;
    float mLengthFactor = 1.0f;
};

} // namespace vantrel::turnable
