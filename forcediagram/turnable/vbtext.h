#pragma once

#include <QString>

namespace vantrel::turnable {

// Number texts and rounding as the controls show them. Each control library carries its own copy, so that it
// depends on nothing outside itself; the rules are those of the program's core helpers of the same names.

// x times 10^n, rounded half to even, divided again; in double precision, returned as a Single.
float RoundTo(float x, short n);
// 2 decimals below 10, 1 below 100, none from 100 on.
float RoundForDisplay(float x);
// Half up: Int(value * 10^n + 0.5) / 10^n.
float RoundHalfUp(float value, short n);
// The general text of a Single: "." as decimal sign, at most seven significant digits, a leading blank when not
// negative, no 0 before the decimal sign ("  .5"), exponent form for very large or very small magnitudes.
QString NumberText(float x);
// NumberText without the leading blank.
QString TrimmedNumberText(float x);
// TrimmedNumberText with a 0 put before a leading decimal sign (0.25, -0.5).
QString FormatValue(float x);
// The leading number of a text: blanks skipped, an optional sign, digits with "." as the only decimal sign;
// reading stops at the first character that cannot continue the number. No number gives 0.
double LeadingNumber(const QString &text);
// Half to even, to a whole number (as the runtime converts to an integer).
double RoundHalfEven(double x);
// A finite value, or 0: nothing that cannot be written reaches a label or an event.
inline float finiteOr0(float v) { return (v - v == 0.0f) ? v : 0.0f; }
inline double finiteOr0(double v) { return (v - v == 0.0) ? v : 0.0; }

} // namespace vantrel::turnable
