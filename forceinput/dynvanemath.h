#pragma once
// Angle rules of the force-input control: typed and host-given angles, reported directions, the pointer's
// angle during a drag and the key filter of the angle boxes. Number texts and rounding come from the turnable
// classes' own helpers, linked into this library.
#include "forceinput/dynvaneturnable.h"

#include <QString>

namespace dynvane {

// The diagram's angle conversions use this value of pi, not the full-precision one: the reported ratio
// (1.414207 for a quarter wrap) depends on it.
inline constexpr double kPi = 3.14159;

// A force value of the top strip: rounded half up to 2 decimals, its number text with a 0 before a leading
// decimal sign, a blank and the unit name.
QString forceLabelText(float value, const QString &unitName);

// A typed contact angle applied to the diagram: the leading number rounded half up, reduced modulo 360 with
// its sign, then plus 360 when negative; always 0 to 359, also for numbers outside the 32-bit range.
int contactAngleFromText(const QString &text);
// An angle written by the host: reduced modulo 360 with its sign kept (450 gives 90, -90 gives -90).
int reduceHostAngle(int value);
// A direction handed out through an event: rounded half to even and folded into 0 to 359, so that a source
// angle of 359.6 is reported as 0 rather than 360.
int reportedDirection(double angle);

// Angle of the pointer (dx, dy) about the centre, screen y downwards; 0 to under 360 (the centre gives 270).
double pointerAngle(double dx, double dy);

// What the angle boxes do with a typed character.
enum class KeyAction {
    Pass,       // Backspace, "," "." and the digits
    Drop,       // everything else, the minus sign included
    DropAndTab, // Enter: dropped, and the focus moves on so that the entry is applied
};
KeyAction filterNumericKey(int keyCode);

} // namespace dynvane
