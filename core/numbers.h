#pragma once
// Number texts, rounding and unit conversion. Document values are texts with "." as decimal sign whatever the
// user's locale; these helpers are the only way numbers become texts and texts numbers in the program, so
// that a German desktop (",") never changes what is stored or shown.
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

// ParseNumber for places that must not fail: a number beyond the range of a double gives the largest double
// of its sign.
double parseNumberSaturated(const QString &text);

// Round half to even to a whole number, in double.
double roundHalfEven(double value);

// What a numeric text box does with the Enter key: move on to the next control. The user interface installs
// the action (a Tab keystroke to the active window); without one, Enter is only dropped.
using NextControlAction = void (*)();
NextControlAction setNextControlAction(NextControlAction action);

} // namespace vantrel

// The number at the start of a text that may use "," or "." as decimal sign; 0 when none leads.
// Throws vantrel::NumberError for a number beyond the range of a double.
double ParseNumber(const QString &text);

// A single as text with "." as decimal sign, at most 7 significant digits, no thousands separator.
// An infinite value is written as the largest single of its sign and NaN as 0, so every text it gives reads
// back with ParseNumber.
QString FormatNumber(float x);

// x rounded half to even to n decimals (negative n rounds to tens, hundreds...).
float RoundTo(float x, std::int16_t n);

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
