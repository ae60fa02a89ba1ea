/*
 * Rounds numbers and turns them into text and back without regard to the locale. The text
 * functions build on one another: NumberText() makes the digits, TrimmedNumberText() takes off the
 * sign blank and FormatValue() puts back the zero before the point, so a change in the first shows
 * in the other two.
 */
#include "forcediagram/turnable/vbtext.h"

#include <charconv>
#include <cmath>

namespace vantrel::turnable {

// nearbyint() follows the current rounding mode, which is half to even unless something changes
// it: 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double x) { return std::nearbyint(x); }

float RoundTo(float x, short n)
{
    const double p = std::pow(10.0, n);
    return float(std::nearbyint(double(x) * p) / p);
}

float RoundForDisplay(float x)
{
    const float a = std::fabs(x);
    // The range is chosen before rounding, so 9.996 is rounded to two decimals and comes out as
    // 10.
    if (a < 10)
        return RoundTo(x, 2);
    if (a < 100)
        return RoundTo(x, 1);
    return RoundTo(x, 0);
}

float RoundHalfUp(float value, short n)
{
    // floor() after adding a half sends ties upwards for negative numbers too: -2.5 gives -2, 2.5
    // gives 3.
    const double p = std::pow(10.0, n);
    return float(std::floor(double(value) * p + 0.5) / p);
}

QString NumberText(float x)
{
    if (!std::isfinite(x))
        x = 0;
    // Catches negative zero as well, which would otherwise print with a minus sign.
    if (x == 0)
        return QStringLiteral(" 0");
    char buf[64];
    // Seven significant digits of the Single, independent of the process locale.
    auto res = std::to_chars(buf, buf + sizeof buf, double(x), std::chars_format::general, 7);
    QString s = QString::fromLatin1(buf, int(res.ptr - buf));
    s.replace(QLatin1Char('e'), QLatin1Char('E'));
    bool negative = s.startsWith(QLatin1Char('-'));
    if (negative)
        s.remove(0, 1);
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + s;
}

QString TrimmedNumberText(float x)
{
    QString s = NumberText(x);
    if (s.startsWith(QLatin1Char(' ')))
        s.remove(0, 1);
    return s;
}

QString FormatValue(float x)
{
    QString s = TrimmedNumberText(x);
    if (s.startsWith(QLatin1Char('.')) || s.startsWith(QLatin1Char(',')))
        s.prepend(QLatin1Char('0'));
    else if (s.startsWith(QLatin1String("-.")) || s.startsWith(QLatin1String("-,")))
        s.replace(0, 1, QStringLiteral("-0"));
    return s;
}

double LeadingNumber(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    QString num;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        num += text[i++];
    bool digits = false, point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            num += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            num += c;
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    const QByteArray b = num.toLatin1();
    double v = 0;
    const char *first = b.constData();
    // from_chars() accepts no plus sign. A number too large for a double leaves v at 0.
    if (*first == '+')
        ++first;
    std::from_chars(first, b.constData() + b.size(), v);
    return v;
}

} // namespace vantrel::turnable
