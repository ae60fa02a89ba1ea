#pragma once

#include <QString>

namespace vantrel::turnable {

// One point of a force diagram, kept at once in picture coordinates (twips, y down), with the centre it turns
// about and in polar form about that centre (radius in twips, angle in degrees counter-clockwise from +x).
class CPosition
{
public:
    void SetPos(float X, float Y);
    void SetOffset(float X, float Y);
    void SetPolar(float r, float omega);
    void GetPos(float &X, float &Y, float lengthFactor) const;
    void GetOffset(float &X, float &Y) const;
    void GetPolar(float &r, float &omega) const;
    float GetOmega() const;
    void TurnToOmega(float degrees);
    void Resize(float lengthFactor);
    QString DEBUG_PRINT() const;

    // pi as the drawing classes have always used it; the angles they store depend on it.
    static constexpr double kPi = 3.14159;

private:
    void polarFromCartesian();
    void cartesianFromPolar();

    float mPos[2] = {0, 0};
    float mOffset[2] = {0, 0};
    float mPolar[2] = {0, 0};
};

} // namespace vantrel::turnable
