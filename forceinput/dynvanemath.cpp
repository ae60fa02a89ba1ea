/*
 * Angles are folded into one turn after rounding, half up for typed text and half to even for
 * reported directions, while host values keep their sign.
 */
#include "forceinput/dynvanemath.h"

#include <cmath>

namespace dynvane {

QString forceLabelText(float value, const QString &unitName)
{
    return ValueText(RoundHalfUp(finiteOr0(value), 2)) + u' ' + unitName;
}

int contactAngleFromText(const QString &text)
{
    const double whole = std::floor(PlainNumberWithoutExponent(text) + 0.5);
    // Converting NaN or infinity to int would be undefined, so such input becomes 0.
    if (!std::isfinite(whole))
        return 0;
    // Folding in double before the cast keeps huge entries from overflowing int.
    double c = std::fmod(whole, 360.0); // keeps the sign of the dividend
    if (c < 0)
        c += 360.0;
    return int(c);
}

int reduceHostAngle(int value)
{
    return value % 360; // C++ keeps the dividend's sign, as the runtime's Mod does
}

int reportedDirection(double angle)
{
    if (!std::isfinite(angle))
        return 0;
    double whole = std::fmod(roundHalfEven(angle), 360.0);
    if (whole < 0)
        whole += 360.0;
    return int(whole);
}

double pointerAngle(double dx, double dy)
{
    // Flipping y makes angles grow counter-clockwise: an offset of (-1, 1) gives 45 + 180 = 225.
    dy = -dy;
    double g;
    if (dx > 0)
        g = std::atan(dy / dx) * 180.0 / kPi;
    else if (dx == 0)
        g = dy > 0 ? 90.0 : 270.0;
    else
        g = std::atan(dy / dx) * 180.0 / kPi + 180.0;
    if (g < 0)
        g += 360.0;
    return g;
}

KeyAction filterNumericKey(int keyCode)
{
    if (keyCode == 8 || keyCode == 44 || keyCode == 46 || (keyCode >= 48 && keyCode <= 57))
        return KeyAction::Pass;
    if (keyCode == 13)
        return KeyAction::DropAndTab;
    return KeyAction::Drop;
}

} // namespace dynvane
