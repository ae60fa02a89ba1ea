#pragma once
// What the drawing engine keeps for the whole run of the program, beside the state of each job (which lives
// in the job's DrawingContext), and its plain number helpers.
#include <QString>

#include <cstdint>

// The missing-font warning has been shown in this run.
extern bool gFontWarningShown;
// The drawing window's request to show the sensor turned by 180 degrees; kept for the whole run, and taken
// into each job's context as the job begins.
extern bool gTurnSensor;

namespace vantrel::drawing {

// Plain number reading: the leading number of a text with "." as the only decimal sign (leading blanks
// skipped; reading stops at the first character that cannot continue it; nothing readable gives 0).
double plainNumber(const QString &text);
// A number text with "." as decimal sign, at most 15 significant digits, no trailing zeros, no blank.
QString plainText(double value);
// A 16-bit whole number from a document item read plainly, rounded half to even (saturating).
std::int16_t plainWhole16(const QString &text);

} // namespace vantrel::drawing
