/*
 * Reads numbers from texts, writes them back, rounds, converts units and filters the keys of
 * numeric boxes. Both text readers collect an ASCII literal, pass it to std::from_chars and settle
 * range errors from the decimal position of the first non-zero digit. The reader behind
 * ParseNumber accepts a comma and skips blanks inside the number; the one behind PlainNumber does
 * neither. RoundTo and the unit conversions end in toSingle, which saturates instead of giving an
 * infinity. The only changeable shared state is the action for the Enter key.
 */
#include "core/numbers.h"

#include <QLocale>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace vantrel {

namespace {
NextControlAction g_nextControlAction = nullptr;

// Half an ulp above the largest single: doubles below this still round to FLT_MAX instead of infinity.
const double kSingleLimit = double(FLT_MAX) + std::ldexp(1.0, 103);
} // namespace

float toSingle(double value, bool *ok)
{
    // NaN has to leave before the range tests: it fails both, and the last line would turn it into
    // the largest single.
    if (std::isnan(value)) {
        if (ok)
            *ok = false;
        return 0.0f;
    }
    if (std::fabs(value) <= double(FLT_MAX)) {
        if (ok)
            *ok = true;
        return static_cast<float>(value);
    }
    // From here on the result is FLT_MAX with the value's sign. Just above FLT_MAX that is
    // ordinary rounding and ok is true; from kSingleLimit on, infinities included, ok is false.
    if (ok)
        *ok = std::fabs(value) < kSingleLimit;
    return std::copysign(FLT_MAX, static_cast<float>(std::copysign(1.0, value)));
}

float SingleOfText(const QString &text)
{
    bool ok = false;
    // Two limits apply: ParseNumber itself throws for "1e400", while "1e39" fits a double and is
    // refused through ok.
    const float value = toSingle(ParseNumber(text), &ok);
    if (!ok)
        throw NumberError("Overflow");
    return value;
}

double roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    // floor goes downwards for negative values too, so one set of tests serves both signs. -2.5
    // gives floor -3 and diff 0.5, and as -3 is odd the result is -2; 2.5 gives 2 and 3.5 gives 4.
    const double floorValue = std::floor(value);
    const double diff = value - floorValue;
    if (diff > 0.5)
        return floorValue + 1.0;
    if (diff < 0.5)
        return floorValue;
    return std::fmod(floorValue, 2.0) == 0.0 ? floorValue : floorValue + 1.0;
}

std::int32_t toLong(double value, bool *ok)
{
    if (std::isnan(value)) {
        if (ok)
            *ok = false;
        return 0;
    }
    // The range is judged after rounding: 2147483647.4 still fits, while 2147483647.5 rounds to
    // 2147483648 and saturates. Both limits must be tested before the final cast, which is
    // undefined for a double outside the range.
    const double rounded = roundHalfEven(value);
    constexpr double kMax = std::numeric_limits<std::int32_t>::max();
    constexpr double kMin = std::numeric_limits<std::int32_t>::min();
    if (ok)
        *ok = rounded >= kMin && rounded <= kMax;
    if (rounded > kMax)
        return std::numeric_limits<std::int32_t>::max();
    if (rounded < kMin)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(rounded);
}

std::int16_t toShort(double value, bool *ok)
{
    bool fits = false;
    // A value beyond 32 bits arrives saturated with fits false, and the clamp takes it to the
    // 16-bit limit of the same sign. 40000 passes toLong but fails the second test, giving 32767
    // with ok false.
    const std::int32_t whole = toLong(value, &fits);
    if (ok)
        *ok = fits && whole >= -32768 && whole <= 32767;
    return std::int16_t(std::clamp<std::int32_t>(whole, -32768, 32767));
}

NextControlAction setNextControlAction(NextControlAction action)
{
    // The former action is returned so that the caller can restore it. Null is allowed:
    // FilterNumericKey tests for it.
    NextControlAction previous = g_nextControlAction;
    g_nextControlAction = action;
    return previous;
}

} // namespace vantrel

using vantrel::toSingle;

namespace {

bool isIgnoredBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Reads the leading number as a plain ASCII literal ("-12.5e3") that std::from_chars understands, which never
// looks at the process locale.
struct Literal {
    std::string mantissa;       // sign, digits and at most one point
    bool hasDigit = false;
    long long exponent = 0;     // saturated, so that a thousand exponent digits cannot overflow
    long long leadExponent = 0; // decimal position of the first non-zero digit, for over/underflow
    bool nonZero = false;
};

// Blanks, tabs and line feeds are skipped wherever they stand, even between digits: "- 1 234"
// gives the mantissa "-1234". Any other character that cannot continue the number ends it, a
// second point included.
Literal readLiteral(const QString &text)
{
    Literal lit;
    const char16_t *p = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *end = p + text.size();
    auto next = [&]() -> char16_t {
        while (p < end && isIgnoredBlank(*p))
            ++p;
        return p < end ? *p : u'\0';
    };

    char16_t c = next();
    if (c == u'+' || c == u'-') {
        // A plus sign is consumed but not copied, because std::from_chars accepts only a minus in
        // front of the mantissa.
        if (c == u'-')
            lit.mantissa.push_back('-');
        ++p;
    }
    bool seenPoint = false;
    long long digitsBeforePoint = 0;
    long long zerosAfterPoint = 0;
    for (c = next(); p < end; c = next()) {
        if (isDigit(c)) {
            lit.hasDigit = true;
            // leadExponent is the power of ten that goes with a mantissa written as 0.d, where d
            // is the first non-zero digit. "0.005" has two zeros after the point and gives -2;
            // "123.4" gets its 3 after the loop. Leading zeros do not count.
            if (c != u'0' && !lit.nonZero) {
                lit.nonZero = true;
                lit.leadExponent = seenPoint ? -zerosAfterPoint : 0;
            }
            if (!seenPoint && (lit.nonZero))
                ++digitsBeforePoint;
            if (seenPoint && !lit.nonZero)
                ++zerosAfterPoint;
            lit.mantissa.push_back(char(c));
        } else if (c == u'.' && !seenPoint) {
            seenPoint = true;
            lit.mantissa.push_back('.');
        } else {
            break;
        }
        ++p;
    }
    if (lit.nonZero && digitsBeforePoint > 0)
        lit.leadExponent = digitsBeforePoint;

    if (lit.hasDigit && p < end && (c == u'E' || c == u'e')) {
        const char16_t *save = p;
        ++p;
        bool negative = false;
        c = next();
        if (c == u'+' || c == u'-') {
            negative = c == u'-';
            ++p;
            c = next();
        }
        if (p < end && isDigit(c)) {
            long long value = 0;
            for (; p < end && isDigit(c); ++p, c = next()) {
                // Once value reaches 10^9, further digits are consumed but not added, so it stays
                // below 10^10.
                if (value < 1000000000LL)
                    value = value * 10 + (c - u'0');
            }
            lit.exponent = negative ? -value : value;
        } else {
            p = save; // "1e" or "1e+" without digits: the exponent is no part of the number
        }
    }
    return lit;
}

} // namespace

namespace {
// The leading number; overflow is set (and the result infinite) for a number beyond the range of a double.
double parseLeadingNumber(const QString &text, bool &overflow)
{
    overflow = false;
    QString s = text;
    if (!s.contains(QLatin1Char('E'))) {
        // Only the first comma becomes a point, and only in a text without a capital E: "1,5"
        // reads 1.5, while "1,5E3" ends at the comma and reads 1.
        const qsizetype comma = s.indexOf(QLatin1Char(','));
        if (comma >= 0)
            s[comma] = QLatin1Char('.');
    }
    const Literal lit = readLiteral(s);
    // Zero is settled here whatever its sign or exponent, so "-0" gives plain 0 and the range test
    // below can rely on a non-zero digit.
    if (!lit.hasDigit || !lit.nonZero)
        return 0.0;

    std::string literal = lit.mantissa;
    literal += 'e';
    literal += std::to_string(lit.exponent);
    double value = 0.0;
    const auto result = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    if (result.ec == std::errc::result_out_of_range || !std::isfinite(value)) {
        // from_chars reports too large and too small with the same error, so the digits decide.
        // "1e400" gives 1 + 400 and overflows; "0.001e-400" gives -2 - 400 and becomes 0.
        if (lit.leadExponent + lit.exponent > 0) {
            overflow = true;
            return lit.mantissa.front() == '-' ? -std::numeric_limits<double>::infinity()
                                               : std::numeric_limits<double>::infinity();
        }
        return 0.0; // too small for a double: as good as nothing
    }
    return value;
}
} // namespace

double ParseNumber(const QString &text)
{
    bool overflow = false;
    const double value = parseLeadingNumber(text, overflow);
    if (overflow)
        throw vantrel::NumberError("Overflow");
    return value;
}

double vantrel::parseNumberSaturated(const QString &text)
{
    bool overflow = false;
    const double value = parseLeadingNumber(text, overflow);
    // On overflow value is infinite and only lends its sign to DBL_MAX.
    return overflow ? std::copysign(DBL_MAX, value) : value;
}

QString FormatNumber(float x)
{
    if (std::isnan(x))
        return QStringLiteral("0");
    // RoundTo passes an infinity through and to_chars would write it as "inf", so it is replaced
    // first.
    if (std::isinf(x))
        x = std::copysign(FLT_MAX, x);
    // Rounding to 7 decimals comes before the limit of 7 significant digits, so small values lose
    // digits: 0.00012346 is written as "0.0001235", and 0.00000004 as "0".
    const float v = RoundTo(x, 7);
    if (std::fabs(double(v)) < 0.00000005)
        return QStringLiteral("0");

    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, double(v), std::chars_format::general, 7);
    std::string s(buffer, result.ptr);
    for (char &c : s) {
        if (c == 'e')
            c = 'E';
    }
    // Fixed notation of a negative value above -1 drops the "0" before the point.
    if (s.size() > 2 && s[0] == '-' && s[1] == '0' && s[2] == '.')
        s.erase(1, 1);
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

namespace {
// Blanks are skipped only in front, so "1 234" reads 1. An overflow returns the largest double of
// the sign, not an infinity as in parseLeadingNumber, and a null overflow pointer leaves it
// unreported.
double plainLeadingNumber(const QString &text, bool withExponent, bool *overflow)
{
    if (overflow)
        *overflow = false;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    auto isAsciiDigit = [&](qsizetype k) { return k < n && text[k] >= u'0' && text[k] <= u'9'; };
    std::string literal;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        if (negative)
            literal.push_back('-');
        ++i;
    }
    bool digits = false;
    bool nonZero = false;
    long long leadPosition = 0; // decimal position of the first non-zero digit, for overflow and underflow
    long long beforePoint = 0;
    for (; isAsciiDigit(i); ++i) {
        digits = true;
        if (text[i] != u'0')
            nonZero = true;
        if (nonZero)
            ++beforePoint;
        literal.push_back(char(text[i].unicode()));
    }
    // Stands when a non-zero digit came before the point, as in "250", which gives 3. Otherwise
    // the first non-zero digit after the point replaces it: "0.05" gives -1.
    leadPosition = beforePoint;
    if (i < n && text[i] == u'.') {
        literal.push_back('.');
        ++i;
        long long zeros = 0;
        for (; isAsciiDigit(i); ++i) {
            digits = true;
            if (!nonZero) {
                if (text[i] == u'0') {
                    ++zeros;
                } else {
                    nonZero = true;
                    leadPosition = -zeros;
                }
            }
            literal.push_back(char(text[i].unicode()));
        }
    }
    if (!digits || !nonZero)
        return 0.0;
    long long exponent = 0;
    if (withExponent && i < n && (text[i] == u'E' || text[i] == u'e')) {
        // j runs ahead because the exponent counts only when a digit follows: "2e+" leaves it at 0
        // and reads 2.
        qsizetype j = i + 1;
        bool negativeExponent = false;
        if (j < n && (text[j] == u'+' || text[j] == u'-')) {
            negativeExponent = text[j] == u'-';
            ++j;
        }
        if (isAsciiDigit(j)) {
            for (; isAsciiDigit(j); ++j) {
                if (exponent < 1000000000LL)
                    exponent = exponent * 10 + (text[j].unicode() - u'0');
            }
            if (negativeExponent)
                exponent = -exponent;
        }
    }
    literal += 'e';
    literal += std::to_string(exponent);
    double value = 0.0;
    const auto result = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    if (result.ec == std::errc::result_out_of_range || !std::isfinite(value)) {
        if (leadPosition + exponent > 0) {
            if (overflow)
                *overflow = true;
            return negative ? -DBL_MAX : DBL_MAX;
        }
        return 0.0;
    }
    return value;
}
} // namespace

double PlainNumber(const QString &text, bool *overflow) { return plainLeadingNumber(text, true, overflow); }

double PlainNumberOr0(const QString &text)
{
    bool overflow = false;
    const double value = plainLeadingNumber(text, true, &overflow);
    return overflow ? 0.0 : value;
}

// A text of several hundred digits can still exceed a double; it then gives the largest double,
// and the caller is not told.
double PlainNumberWithoutExponent(const QString &text) { return plainLeadingNumber(text, false, nullptr); }

QString PlainText(float x)
{
    if (!std::isfinite(x) || x == 0.0f)
        return QStringLiteral(" 0");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, double(x), std::chars_format::general, 7);
    std::string s(buffer, result.ptr);
    for (char &c : s) {
        if (c == 'e')
            c = 'E';
    }
    // The sign comes off first so that one test for "0." serves both signs. -0.5 goes from "-0.5"
    // to "0.5" to ".5", then gets its sign back as "-.5".
    const bool negative = s[0] == '-';
    if (negative)
        s.erase(0, 1);
    if (s.size() > 1 && s[0] == '0' && s[1] == '.')
        s.erase(0, 1);
    s.insert(s.begin(), negative ? '-' : ' ');
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

QString TrimmedPlainText(float x)
{
    QString s = PlainText(x);
    if (s.startsWith(u' '))
        s.remove(0, 1);
    return s;
}

QString ValueText(float x)
{
    QString s = TrimmedPlainText(x);
    // PlainText drops the zero before the point; it is put back here, behind the minus sign for a
    // negative value.
    if (s.startsWith(u'.'))
        s.prepend(u'0');
    else if (s.startsWith(QLatin1String("-.")))
        s.insert(1, u'0');
    return s;
}

QString DoubleText(double value)
{
    // Negative zero equals 0 as well and is written without a sign.
    if (value == 0)
        return QStringLiteral("0");
    return QString::number(value, 'g', 15);
}

float RoundHalfUp(float x, std::int16_t n)
{
    const double p = std::pow(10.0, double(n));
    // Halves go towards plus infinity for both signs: with n = 0, 2.5 gives 3 and -2.5 gives -2.
    // With n = 1, 0.25 gives 0.3, where RoundTo gives 0.2.
    return float(std::floor(double(x) * p + 0.5) / p);
}

float RoundTo(float x, std::int16_t n)
{
    if (!std::isfinite(x))
        return x;
    const double scale = std::pow(10.0, double(n));
    // For n far below zero the power underflows to 0, and the division at the end would be 0 by 0.
    if (scale == 0.0)
        return 0.0f; // a single has nothing left at such a place
    const double d = double(x) * scale;
    if (!std::isfinite(d) || !std::isfinite(scale))
        return x; // rounding that far behind the point keeps every digit of a single
    return toSingle(vantrel::roundHalfEven(d) / scale);
}

float RoundForDisplay(float x)
{
    // The step is chosen before rounding, so 9.996 still gets two decimals and becomes 10. NaN
    // fails both comparisons and passes through RoundTo unchanged.
    const float magnitude = std::fabs(x);
    if (magnitude < 10.0f)
        return RoundTo(x, 2);
    if (magnitude < 100.0f)
        return RoundTo(x, 1);
    return RoundTo(x, 0);
}

float RoundByMagnitude(float x)
{
    // 9.87654 gives 9.877 and 123.46 gives 123.5; 1234.5 gives 1234, because RoundTo takes a half
    // to the even side.
    const float magnitude = std::fabs(x);
    if (magnitude < 10.0f)
        return RoundTo(x, 3);
    if (magnitude < 100.0f)
        return RoundTo(x, 2);
    if (magnitude < 1000.0f)
        return RoundTo(x, 1);
    return RoundTo(x, 0);
}

double Log10(double x)
{
    // The negated test refuses NaN along with zero and negative values; x <= 0.0 would let NaN
    // through.
    if (!(x > 0.0))
        throw vantrel::NumberError("Invalid procedure call or argument");
    return std::log(x) / std::log(10.0);
}

float RoundSignificant5(float x)
{
    // Zero must leave here because Log10 throws for it.
    if (x == 0.0f || !std::isfinite(x))
        return x == 0.0f ? 0.0f : x;
    // The decimals follow from the size. For 123.456 they are 5 - 2.09, rounded to 3, which keeps
    // six digits; for 500.123 they are 5 - 2.70, rounded to 2, which gives 500.12.
    const double decimals = vantrel::roundHalfEven(5.0 - Log10(std::fabs(double(x))));
    const double scale = std::pow(10.0, decimals);
    return toSingle(std::floor(double(x) * scale + 0.5) / scale);
}

void FilterNumericKey(std::int16_t &KeyAscii)
{
    switch (KeyAscii) {
    case 8:
    // The comma passes as it was typed; DocumentNumberText is the function that makes it a point.
    case 44:
    case 46:
        return;
    case 13:
        // Cleared before the action runs, so Enter is dropped whether or not an action is
        // installed.
        KeyAscii = 0;
        if (vantrel::g_nextControlAction)
            vantrel::g_nextControlAction();
        return;
    default:
        // Codes 48 to 57 are the digits. The minus sign and the letter E are dropped like any
        // other key.
        if (KeyAscii >= 48 && KeyAscii <= 57)
            return;
        KeyAscii = 0;
    }
}

namespace {
// The product is formed in double and saturates in toSingle, so a huge input gives the largest
// single.
float times(float x, double factor) { return toSingle(double(x) * factor); }
} // namespace

float LbToKg(float x) { return times(x, 0.45359237); }
// The rounding hides the conversion error on the way back: 10 lb stored as about 4.535924 kg reads
// 10 again.
float KgToLb(float x) { return RoundSignificant5(times(x, 2.2046226)); }
// The factor in NToLb is the reciprocal of this one to eight digits, so the two must change
// together. The same holds for NPerMmToPli and PliToNPerMm.
float LbToN(float x) { return times(x, 4.4497412); }
float NToLb(float x) { return RoundSignificant5(times(x, 0.22473217)); }
// 100 mm is 3.937008 in before rounding; RoundSignificant5 picks four decimals and gives 3.937.
float MmToIn(float x) { return RoundSignificant5(toSingle(double(x) / 25.4)); }
float InToMm(float x) { return times(x, 25.4); }
float NPerMmToPli(float x) { return RoundSignificant5(times(x, 5.7081971)); }
float PliToNPerMm(float x) { return times(x, 0.17518666); }
float MToFt(float x) { return RoundSignificant5(times(x, 3.28083989501312)); }
float FtToM(float x) { return times(x, 0.3048); }

namespace vantrel {

QString RegionalNumberText(double value, int digits, QChar decimalSign)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == 0)
        return QStringLiteral("0");
    // Rounded to the significant digits first, so that the choice of exponent form sees the rounded value.
    QString text = QString::number(value, 'g', digits);
    const double rounded = text.toDouble();
    const double magnitude = std::fabs(rounded);
    // With 7 digits, 9999999.7 has already been rounded to 10000000, reaches the limit and is
    // written "1E+07"; 1234567 stays in fixed form.
    const bool exponent = magnitude >= std::pow(10.0, digits) || magnitude < 1e-4;
    if (exponent) {
        // Mantissa without trailing zeros, exponent with sign and at least two digits: 1.5E+20, 1E-05.
        QString e = QString::number(rounded, 'E', digits - 1);
        const int at = e.indexOf('E');
        QString mantissa = e.left(at);
        if (mantissa.contains('.')) {
            while (mantissa.endsWith('0'))
                mantissa.chop(1);
            if (mantissa.endsWith('.'))
                mantissa.chop(1);
        }
        QString exp = e.mid(at + 1);
        const QChar sign = exp[0] == '-' ? QChar('-') : QChar('+');
        if (exp[0] == '-' || exp[0] == '+')
            exp = exp.mid(1);
        // Brings the exponent to at least two digits, however many Qt wrote, and leaves a
        // three-digit one such as 300 alone.
        while (exp.size() > 2 && exp.startsWith('0'))
            exp = exp.mid(1);
        if (exp.size() < 2)
            exp.prepend('0');
        text = mantissa + 'E' + sign + exp;
    } else {
        // The decimals fill up the significant digits: with 7 digits, 1234.5 gets 6 - 3 = 3 and
        // becomes "1234.500", which the trimming shortens to "1234.5". Trimming needs a point in
        // the text, or 1200 would lose its zeros.
        text = QString::number(rounded, 'f', std::max(0, digits - 1 - int(std::floor(std::log10(magnitude)))));
        if (text.contains('.')) {
            while (text.endsWith('0'))
                text.chop(1);
            if (text.endsWith('.'))
                text.chop(1);
        }
    }
    // The decimal sign is exchanged last, since the steps above look for a point.
    text.replace('.', decimalSign);
    return text;
}

QString RegionalNumberText(double value, int digits)
{
    const QString sign = QLocale::system().decimalPoint();
    // Only the first character of the locale's sign is used, with a point when the locale gives
    // none.
    return RegionalNumberText(value, digits, sign.isEmpty() ? QChar('.') : sign.at(0));
}

QString DocumentNumberText(const QString &typed)
{
    QString text = typed;
    // Every comma is replaced and nothing is checked: "1,2,3" becomes "1.2.3".
    text.replace(',', '.');
    return text;
}

} // namespace vantrel
