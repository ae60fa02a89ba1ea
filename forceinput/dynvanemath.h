#pragma once
// Number rules of the force-input control: rounding, reading typed angles, number texts and the key filter of
// the angle boxes. The library carries its own copy so that it depends on no other part of the program.
#include <QString>

namespace dynvane {

// The diagram's angle conversions use this value of pi, not the full-precision one: the reported ratio
// (1.414207 for a quarter wrap) depends on it.
inline constexpr double kPi = 3.14159;

// Int(value x 10^n + 0.5) / 10^n: halves go up (2.5 gives 3, -2.5 gives -2).
float roundHalfUp(double value, int decimals);
// Nearest whole number, a half to the even neighbour (the runtime's conversion to a whole number).
double roundHalfEven(double value);
// The leading number of a text: blanks skipped, an optional sign, digits with "." as the only decimal
// sign and an optional exponent; reading stops at the first character that cannot continue the number.
// A text without a number, and one whose number leaves the double range, reads 0.
double leadingNumber(const QString &text);
// The runtime's general text of a Single: at most seven significant digits, "." as decimal sign, no blank,
// no 0 before the decimal sign of a value below 1 in magnitude (0.5 gives ".5").
QString singleText(float value);
// A force value of the top strip: rounded half up to 2 decimals, its number text, a "0" before a leading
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
