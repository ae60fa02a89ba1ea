#pragma once
// Number texts, rounding and unit conversion. Document values are texts with "." as decimal sign whatever the
// user's locale; these helpers are the only way numbers become texts and texts numbers in the program, so
// that a German desktop (",") never changes what is stored or shown.
#include <QChar>
#include <QString>

#include <cstdint>
#include <stdexcept>

namespace vantrel {

// Raised where a number cannot be held (a text beyond the range of a double) or an operation is undefined
// (the logarithm of a value that is not positive). The caller reports it.
class NumberError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The nearest single to a double. A magnitude beyond the largest single saturates to it (with its sign) and
// NaN gives 0, so that a single never turns infinite or undefined on the way; ok (when given) tells whether
// the value fitted.
float toSingle(double value, bool *ok = nullptr);

// The single of a number text's leading number (ParseNumber) for an item that the program holds in single
// precision. Throws vantrel::NumberError when a single cannot hold it (beyond about 3.4E+38, like the
// platform's own conversion), so such a value is refused instead of turning into the largest single.
float SingleOfText(const QString &text);

// A double rounded half to even to a 32-bit whole number, as the program's whole-number conversions do.
// Beyond the 32-bit range the result saturates and NaN gives 0; ok (when given) tells whether it fitted.
std::int32_t toLong(double value, bool *ok = nullptr);

// A double rounded half to even to a 16-bit whole number, saturating beyond its range; NaN gives 0.
std::int16_t toShort(double value, bool *ok = nullptr);

// ParseNumber for places that must not fail: a number beyond the range of a double gives the largest double
// of its sign.
double parseNumberSaturated(const QString &text);

// Round half to even to a whole number, in double.
double roundHalfEven(double value);

// A finite value, or 0: nothing that cannot be written reaches a label, an event or a stored item.
inline float finiteOr0(float v) { return (v - v == 0.0f) ? v : 0.0f; }
inline double finiteOr0(double v) { return (v - v == 0.0) ? v : 0.0; }

// What a numeric text box does with the Enter key: move on to the next control. The user interface installs
// the action (a Tab keystroke to the active window); without one, Enter is only dropped.
using NextControlAction = void (*)();
NextControlAction setNextControlAction(NextControlAction action);

// A number as the user's system writes it: at most `digits` significant digits (15 for a double, 7 for a
// single), the given decimal sign, no thousands separator, no trailing zeros, exponent form only for very
// large or very small values.
QString RegionalNumberText(double value, int digits, QChar decimalSign);
// The same with the decimal sign of the user's locale.
QString RegionalNumberText(double value, int digits = 15);

// What a numeric box sends to the document: the typed text with "," as "." (the document holds
// "."-decimal numbers); everything else as typed.
QString DocumentNumberText(const QString &typed);

} // namespace vantrel

// The number at the start of a text that may use "," or "." as decimal sign; 0 when none leads.
// Throws vantrel::NumberError for a number beyond the range of a double.
double ParseNumber(const QString &text);

// A single as text with "." as decimal sign, at most 7 significant digits, no thousands separator.
// An infinite value is written as the largest single of its sign and NaN as 0, so every text it gives reads
// back with ParseNumber.
QString FormatNumber(float x);

// The plain reading of a number, as the runtime's own number reader does it: the leading number of a text with
// "." as the only decimal sign (so "1,5" reads 1), leading blanks and tabs skipped, an optional sign, digits, an
// optional exponent (E or e, an optional sign and at least one digit); reading stops at the first character
// that cannot continue the number and nothing readable gives 0. A number beyond the range of a double gives
// the largest double of its sign, and overflow (when given) is set; a number too small for a double gives 0.
double PlainNumber(const QString &text, bool *overflow = nullptr);

// PlainNumber where a number beyond the range of a double reads 0, as a text with nothing readable does: the
// conversion of older designs and the tools, which read items that may come from any file.
double PlainNumberOr0(const QString &text);

// PlainNumber without the exponent: the controls' angle boxes take no letters, so "1e20" reads 1 there.
double PlainNumberWithoutExponent(const QString &text);

// The plain writing of a single, as the runtime's Str does it: "." as decimal sign, at most 7 significant digits,
// a leading blank when the value is not negative, no 0 before a leading point (" .5", "-.5"), exponent form
// (" 1E+08") for magnitudes that need it. A value that is not finite is written as 0.
QString PlainText(float x);

// PlainText without the leading blank (".5", "-.5", "12").
QString TrimmedPlainText(float x);

// TrimmedPlainText with a 0 before a leading decimal sign ("0.25", "-0.5"): the general text of a value in
// the controls' labels.
QString ValueText(float x);

// A double as text with "." as decimal sign, at most 15 significant digits, no trailing zeros, no blank;
// exponent form as "1e+20" (the drawing's numbers in DXF files are written this way).
QString DoubleText(double value);

// x rounded half to even to n decimals (negative n rounds to tens, hundreds...).
float RoundTo(float x, std::int16_t n);

// x rounded to n decimals with halves going up: floor(x * 10^n + 0.5) / 10^n, in double precision, returned as
// a single (the controls' captions and angles).
float RoundHalfUp(float x, std::int16_t n);

// Rounded for display: 2 decimals below 10, 1 below 100, none from 100 on; half to even.
float RoundForDisplay(float x);

// Rounded to 3, 2, 1 or 0 decimals below 10, 100, 1000 and from 1000 on.
float RoundByMagnitude(float x);

// Decimal logarithm as the quotient of natural logarithms. Throws vantrel::NumberError unless x > 0.
double Log10(double x);

// Rounded to 5 or 6 significant digits, halves towards plus infinity. Non-finite values pass unchanged.
float RoundSignificant5(float x);

// Key filter of every numeric text box: digits, ",", "." and Backspace pass; Enter becomes 0 and moves on to
// the next control; every other key becomes 0.
void FilterNumericKey(std::int16_t &KeyAscii);

// Unit conversions. Towards US units the result is rounded by RoundSignificant5; towards SI units it is the
// full product. The force factors are one pound mass times 9.81.
float LbToKg(float x);
float KgToLb(float x);
float LbToN(float x);
float NToLb(float x);
float MmToIn(float x);
float InToMm(float x);
float NPerMmToPli(float x);
float PliToNPerMm(float x);
float MToFt(float x);
float FtToM(float x);
