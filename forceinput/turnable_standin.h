/*
 * Declares a point that is held in two coordinate forms, and a line and a widget marker built on
 * such points. Callers give the drawing object to Init first, then set the centre and position,
 * and can turn or scale afterwards.
 */
#pragma once
// Stand-in for the shared turnable point, line and control marker until the shared sources are in place.
#include "forceinput/diagramsurface.h"

namespace dynvane {

class CPosition
{
public:
    void SetPos(float X, float Y);
    void SetOffset(float X, float Y);
    void SetPolar(float r, float omega);
    void GetPos(float &X, float &Y, float lengthFactor) const;
    void GetOffset(float &X, float &Y) const;
    void GetPolar(float &r, float &omega) const;
    float GetOmega() const { return mPolar[1]; }
    void TurnToOmega(float degrees);
    void Resize(float lengthFactor);

private:
    void polarFromCartesian();
    void cartesianFromPolar();
    // mPos and mPolar describe the same point, mPolar as radius and angle in degrees about
    // mOffset. Code that changes one must recompute the other.
    float mPos[2] = {0, 0};
    float mOffset[2] = {0, 0};
    float mPolar[2] = {0, 0};
};

class CTurnableLine
{
public:
    // Must come before any call that redraws or sets the colour, since mLine is used there without
    // a null check.
    void Init(DiagramLine *l1) { mLine = l1; }
    void SetCenter(float X, float Y);
    void SetPosition(float Source_X, float Source_Y, float Dest_X, float Dest_Y);
    void TurnToAngle(float new_angle);
    void GetLength(float &X, float &Y) const;
    float GetSourceAngle() const { return mSource.GetOmega(); }
    void SetLengthFactor(float factor);
    void SetProperties(unsigned color);
    void Resize(float factor);

private:
    void Redraw();
    CPosition mSource, mDest;
    DiagramLine *mLine = nullptr;
    // Set by the first SetPosition; until then SetCenter moves the points without drawing.
    bool mPositioned = false;
    // Stretches the distance from the centre only while drawing, whereas Resize changes the stored
    // radius itself.
    float mLengthFactor = 1.0f;
};

class CTurnableControl
{
public:
    void Init(QWidget *lb) { mControl = lb; }
    void SetCenter(float X, float Y);
    void SetPosition(float X, float Y);
    void TurnToAngle(float new_angle);
    float GetAngle() const { return mPoint.GetOmega(); }
    void SetLengthFactor(float factor);
    void SetTextProperties(const QString &txt);
    void SetLabelProperties(unsigned color, const QString &cap);
    void Resize(float factor);

private:
    void Redraw();
    CPosition mPoint;
    QWidget *mControl = nullptr;
    bool mPositioned = false;
    float mLengthFactor = 1.0f;
};

} // namespace dynvane
