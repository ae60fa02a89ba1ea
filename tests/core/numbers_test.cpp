// Number texts, rounding and unit conversion. Expected values are worked by hand from the rules (nearest
// single, half to even, 7 significant digits), never taken from the code.
#include "core/numbers.h"
#include "tests/core/printers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>

namespace {

struct ParseCase {
    const char *text;
    double expected;
};

class ParseNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseNumberTest, ReadsLeadingNumber)
{
    const ParseCase c = GetParam();
    EXPECT_DOUBLE_EQ(ParseNumber(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// GoogleTest finds this overload through the namespace of ParseCase and uses it to show the
// parameter; otherwise it would dump the raw bytes of the struct, pointer included.
void PrintTo(const ParseCase &c, std::ostream *os) { *os << '"' << c.text << '"'; }

// Comma and point both serve as decimal sign, and a second one ends the number: "1,234,5" is
// 1.234. Blanks, tabs and line feeds are skipped even inside the number, but a no-break space ends
// it. An exponent without digits is ignored. A comma together with a capital E reads differently
// from one with a small e: "1,5E3" gives 1, "1,5e3" gives 1500. The last literal is split because
// "\xa01" would be taken as a single hex escape.
INSTANTIATE_TEST_SUITE_P(Texts, ParseNumberTest,
    ::testing::Values(ParseCase{"1,5", 1.5}, ParseCase{"1.5", 1.5}, ParseCase{"1,234,5", 1.234},
                      ParseCase{"12 000", 12000}, ParseCase{"1,5e3", 1500}, ParseCase{"1,5E3", 1},
                      ParseCase{"", 0}, ParseCase{"abc", 0}, ParseCase{"0,75", 0.75},
                      ParseCase{"  3.5  ", 3.5}, ParseCase{"2,5,5", 2.5}, ParseCase{"-4,2", -4.2},
                      ParseCase{"\t1\n2", 12}, ParseCase{"+7", 7}, ParseCase{"- 3", -3}, ParseCase{".5", 0.5},
                      ParseCase{"-.25", -0.25}, ParseCase{"1.2.3", 1.2}, ParseCase{"1e", 1},
                      ParseCase{"2e+", 2}, ParseCase{"2.5e-2", 0.025}, ParseCase{"3E2x", 300},
                      ParseCase{"12abc", 12}, ParseCase{"--3", 0}, ParseCase{".", 0}, ParseCase{"-", 0},
                      ParseCase{"1e-400", 0}, ParseCase{"0e999", 0}, ParseCase{"0.000e999999999999", 0},
                      ParseCase{"\xc2\xbd", 0}, ParseCase{"7\xc2\xa0" "1", 7}));

// ParseNumber throws when the magnitude exceeds DBL_MAX, whether through the exponent or through
// 400 plain digits, while parseNumberSaturated returns the limit with the sign kept. Too small a
// number is no error: "1e-400" above reads as 0.
TEST(ParseNumber, NumberBeyondDoubleIsAnError)
{
    EXPECT_THROW(ParseNumber(QStringLiteral("1e400")), vantrel::NumberError);
    EXPECT_THROW(ParseNumber(QStringLiteral("-2,5e999999999999999999")), vantrel::NumberError);
    EXPECT_THROW(ParseNumber(QString(400, QLatin1Char('9'))), vantrel::NumberError);
    EXPECT_EQ(vantrel::parseNumberSaturated(QStringLiteral("1e400")), DBL_MAX);
    EXPECT_EQ(vantrel::parseNumberSaturated(QStringLiteral("-1,5e999")), -DBL_MAX);
    EXPECT_EQ(vantrel::parseNumberSaturated(QStringLiteral("-1,5")), -1.5);
    // The largest double and a megabyte of digits after the point are still numbers.
    EXPECT_DOUBLE_EQ(ParseNumber(QStringLiteral("1.7976931348623157e308")), DBL_MAX);
    EXPECT_DOUBLE_EQ(ParseNumber(QStringLiteral("0.") + QString(1 << 20, QLatin1Char('3'))), 1.0 / 3.0);
}

struct FormatCase {
    float value;
    const char *text;
};

void PrintTo(const FormatCase &c, std::ostream *os) { *os << c.value << " as " << c.text; }

class FormatNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumberTest, WritesSevenSignificantDigits)
{
    const FormatCase c = GetParam();
    EXPECT_EQ(FormatNumber(c.value), QString::fromLatin1(c.text)) << c.value;
}

// Seven digits before the point still fit, so 1234567 stays plain and 12345678 becomes
// 1.234568E+07. At the small end 0.0001 is plain, 0.00005 takes an exponent and 0.00000004 is
// written as 0. The zero before the point is dropped for negative values only: 0.5 but -.5.
INSTANTIATE_TEST_SUITE_P(Values, FormatNumberTest,
    ::testing::Values(FormatCase{12.5f, "12.5"}, FormatCase{1234567.0f, "1234567"},
                      FormatCase{12345678.0f, "1.234568E+07"}, FormatCase{0.0001f, "0.0001"},
                      FormatCase{0.00005f, "5E-05"}, FormatCase{0.1f, "0.1"}, FormatCase{-0.25f, "-.25"},
                      FormatCase{100.0f, "100"}, FormatCase{0.3f, "0.3"}, FormatCase{123456.789f, "123456.8"},
                      FormatCase{0.00000004f, "0"}, FormatCase{0.5f, "0.5"}, FormatCase{-0.5f, "-.5"},
                      FormatCase{0.0f, "0"}, FormatCase{-0.0f, "0"}, FormatCase{-1.5f, "-1.5"},
                      FormatCase{490.5f, "490.5"}, FormatCase{10.19368f, "10.19368"},
                      FormatCase{33.33333f, "33.33333"}, FormatCase{444.9741f, "444.9741"},
                      FormatCase{1e20f, "1E+20"}, FormatCase{-12345678.0f, "-1.234568E+07"}));

// Infinities are written as the largest single and NaN as 0, so the text can be parsed again.
// Seven digits do not restore the value exactly: FLT_MAX is 3.4028235e38 and comes back as
// 3.402823e38.
TEST(FormatNumber, NonFiniteValuesStayReadable)
{
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(FormatNumber(inf), QStringLiteral("3.402823E+38"));
    EXPECT_EQ(FormatNumber(-inf), QStringLiteral("-3.402823E+38"));
    EXPECT_EQ(FormatNumber(std::numeric_limits<float>::quiet_NaN()), QStringLiteral("0"));
    EXPECT_EQ(FormatNumber(FLT_MAX), QStringLiteral("3.402823E+38"));
    EXPECT_DOUBLE_EQ(ParseNumber(FormatNumber(-FLT_MAX)), -3.402823e38);
}

TEST(Numbers, IndependentOfTheProcessLocale)
{
    // Qt programs take the C library's locale from the environment; a German one must change nothing.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    // The old name was copied into a string because a later setlocale call may overwrite the
    // buffer it points to. A failed call leaves the locale unchanged, so the skip has nothing to
    // restore.
    const char *german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (!german)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(FormatNumber(1234.5f), QStringLiteral("1234.5"));
    EXPECT_EQ(FormatNumber(-0.125f), QStringLiteral("-.125"));
    EXPECT_DOUBLE_EQ(ParseNumber(QStringLiteral("1.5")), 1.5);
    EXPECT_DOUBLE_EQ(ParseNumber(QStringLiteral("1,5")), 1.5);
    EXPECT_DOUBLE_EQ(ParseNumber(QStringLiteral("1.5e3")), 1500);
    std::setlocale(LC_ALL, previous.c_str());
}

struct RoundCase {
    float x;
    int decimals;
    float expected;
};

TEST(RoundTo, HalfToEvenOnTheExactSingle)
{
    // The tie is judged on the stored single. 0.125f is exact, so it goes to the even 0.12; 0.135f
    // is stored as 0.1350000053... and goes up to 0.14. Negative places round before the point:
    // 1250 at -2 is 12.5 hundreds, a tie that gives 1200.
    const RoundCase cases[] = {
        {2.5f, 0, 2.0f}, {3.5f, 0, 4.0f}, {-2.5f, 0, -2.0f}, {0.125f, 2, 0.12f}, {0.135f, 2, 0.14f},
        {1234.5f, -1, 1230.0f}, {1250.0f, -2, 1200.0f}, {1.0f / 3.0f, 3, 0.333f},
    };
    for (const RoundCase &c : cases)
        EXPECT_EQ(RoundTo(c.x, std::int16_t(c.decimals)), c.expected) << c.x << " at " << c.decimals;
}

TEST(RoundTo, ExtremePlacesAndValuesAreDefined)
{
    const float inf = std::numeric_limits<float>::infinity();
    // A power of ten for 400 or -400 places does not fit a double, so such places need an answer
    // of their own: the value unchanged for many decimals, 0 for a unit far above the value.
    EXPECT_EQ(RoundTo(1.2345f, 400), 1.2345f);
    EXPECT_EQ(RoundTo(FLT_MAX, 300), FLT_MAX);
    EXPECT_EQ(RoundTo(1.2345e30f, -400), 0.0f);
    EXPECT_EQ(RoundTo(inf, 2), inf);
    EXPECT_TRUE(std::isnan(RoundTo(std::nanf(""), 2)));
}

TEST(RoundForDisplayAndMagnitude, DecimalsFollowTheMagnitude)
{
    // Two decimals below 10, one below 100 and none from 100 on, chosen by the value before
    // rounding: 9.996 is rounded at two places and becomes 10. 12.25 and 150.5 are true ties and
    // go to the even digit; -55.55f is stored as -55.549999..., so it gives -55.5.
    const std::pair<float, float> display[] = {
        {9.996f, 10.0f}, {12.25f, 12.2f}, {150.5f, 150.0f}, {1.234f, 1.23f}, {-55.55f, -55.5f}, {99.96f, 100.0f},
    };
    for (auto [x, expected] : display)
        EXPECT_EQ(RoundForDisplay(x), expected) << x;
    // One decimal more than for display at the same size: three below 10, two below 100, one below
    // 1000, none for 1234.5.
    const std::pair<float, float> magnitude[] = {
        {9.9996f, 10.0f}, {1234.5f, 1234.0f}, {1.23456f, 1.235f}, {12.345f, 12.35f}, {123.45f, 123.4f},
    };
    // 12.345 as a single is 12.3450002..., above the half; 123.45 is 123.4499969..., below it.
    for (auto [x, expected] : magnitude)
        EXPECT_EQ(RoundByMagnitude(x), expected) << x;
}

TEST(Log10, QuotientOfNaturalLogarithms)
{
    // ln 1000 / ln 10 with both logarithms correctly rounded is one bit below 3 (and ln 10^6 / ln 10 one bit
    // below 6); a dedicated decimal logarithm would give the whole numbers.
    EXPECT_EQ(Log10(1000.0), std::nextafter(3.0, 0.0));
    // Exact comparison is needed here, since EXPECT_DOUBLE_EQ would accept the whole number 6 as
    // well.
    EXPECT_EQ(Log10(1e6), std::nextafter(6.0, 0.0));
    EXPECT_EQ(Log10(100.0), 2.0);
    EXPECT_DOUBLE_EQ(Log10(1.0), 0.0);
    EXPECT_THROW(Log10(0.0), vantrel::NumberError);
    EXPECT_THROW(Log10(-5.0), vantrel::NumberError);
    EXPECT_THROW(Log10(std::nan("")), vantrel::NumberError);
}

TEST(RoundSignificant5, FiveOrSixDigitsHalfUp)
{
    // Six digits are kept while the leading part is below about 3.162, the square root of 10, and
    // five above it: 123.456 keeps six and stays, 456.789 keeps five and becomes 456.79. The sign
    // plays no part, so -3.1234565 also keeps six.
    const std::pair<float, float> cases[] = {
        {123.456f, 123.456f}, {456.789f, 456.79f}, {1234567.0f, 1234570.0f}, {220.46226f, 220.462f},
        {-1234.5678f, -1234.57f}, {3.2f, 3.2f}, {0.0f, 0.0f}, {-0.000012345f, -0.000012345f},
        {2.5f, 2.5f}, {-3.1234565f, -3.12346f},
    };
    for (auto [x, expected] : cases)
        EXPECT_EQ(RoundSignificant5(x), expected) << x;
    EXPECT_EQ(RoundSignificant5(std::numeric_limits<float>::infinity()), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(RoundSignificant5(std::nanf(""))));
    EXPECT_EQ(RoundSignificant5(FLT_MAX), 3.4028e38f); // leading digits above 3.162: five digits
    EXPECT_GT(RoundSignificant5(1e-45f), 0.0f);
}

TEST(UnitConversions, FactorsAndRounding)
{
    // Conversions from metric to imperial units round to five or six digits, as 1000 N to 224.732
    // lb shows. The opposite direction keeps the precision of a single: LbToN(100) is 444.97412,
    // not 444.97.
    EXPECT_EQ(KgToLb(100.0f), 220.462f);
    EXPECT_EQ(LbToN(1.0f), 4.4497412f);
    EXPECT_EQ(NToLb(4.4497412f), 1.0f);
    EXPECT_EQ(NToLb(1000.0f), 224.732f);
    EXPECT_EQ(MmToIn(100.0f), 3.937f);
    EXPECT_EQ(MmToIn(40.0f), 1.5748f);
    EXPECT_EQ(NPerMmToPli(4.0f), 22.8328f);
    EXPECT_EQ(KgToLb(50.0f), 110.231f);
    EXPECT_EQ(LbToKg(1.0f), 0.45359237f);
    EXPECT_EQ(InToMm(2.0f), 50.8f);
    EXPECT_EQ(PliToNPerMm(1.0f), 0.17518666f);
    EXPECT_EQ(MToFt(1.0f), 3.2808f);
    EXPECT_EQ(MToFt(0.5f), 1.64042f); // leading 1.64: six digits
    EXPECT_EQ(FtToM(10.0f), 3.048f);
    EXPECT_EQ(LbToN(100.0f), 444.97412f);
    // Products beyond the range of a single saturate instead of turning infinite.
    EXPECT_EQ(LbToN(FLT_MAX), FLT_MAX);
    EXPECT_EQ(InToMm(-FLT_MAX), -FLT_MAX);
}

TEST(Conversions, SingleAndLongSaturate)
{
    bool ok = true;
    EXPECT_EQ(vantrel::toSingle(1e39, &ok), FLT_MAX);
    EXPECT_FALSE(ok);
    EXPECT_EQ(vantrel::toSingle(-1e300), -FLT_MAX);
    // NaN has no nearest limit, so it becomes 0 and is reported as a failure. Mere loss of
    // precision is not one: 0.1 must set ok back to true.
    EXPECT_EQ(vantrel::toSingle(std::nan(""), &ok), 0.0f);
    EXPECT_FALSE(ok);
    EXPECT_EQ(vantrel::toSingle(0.1, &ok), 0.1f);
    EXPECT_TRUE(ok);

    const std::pair<double, std::int32_t> longs[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2147483647.4, 2147483647},
        {2147483647.5, 2147483647}, {-2147483648.5, -2147483648}, {1e20, 2147483647}, {-1e20, -2147483647 - 1},
    };
    for (auto [x, expected] : longs)
        EXPECT_EQ(vantrel::toLong(x), expected) << x;
    // The range is checked after rounding. 2147483647.5 rounds to 2147483648 and is out of range,
    // though the clamped result looks ordinary; -2147483648.4 rounds to the lowest long and is
    // accepted.
    vantrel::toLong(2147483647.5, &ok);
    EXPECT_FALSE(ok);
    vantrel::toLong(-2147483648.4, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(vantrel::toLong(std::nan(""), &ok), 0);
    EXPECT_FALSE(ok);
}

// The plain reading: "." is the only decimal sign, leading blanks and tabs are skipped, reading stops at the first
// character that cannot continue the number. Its two variants differ only where their callers need it: the
// controls' angle boxes read no exponent; the older designs and the tools read an overflowing number as 0.
TEST(PlainNumber, LeadingNumberWithPointOnly)
{
    // Unlike ParseNumber, this reading stops at a comma ("45,7" is 45), at an inner blank ("1 2"
    // is 1) and at a blank after the sign ("- 5" is 0). A leading line feed is not skipped either.
    // Without exponents "2e2x" ends at the e and gives 2.
    struct Case {
        const char *text;
        double plain;      // PlainNumber
        double noExponent; // PlainNumberWithoutExponent
    } cases[] = {
        {"", 0, 0},           {"abc", 0, 0},          {"270\xc2\xb0", 270, 270}, {"45,7", 45, 45},
        {" \t 12.5mm", 12.5, 12.5}, {"-3", -3, -3},      {"+.5", 0.5, 0.5},      {"-.5", -0.5, -0.5},
        {"5.", 5, 5},         {".", 0, 0},            {"- 5", 0, 0},          {"1 2", 1, 1},
        {"2e2x", 200, 2},     {"1E-3", 0.001, 1},     {"7e", 7, 7},           {"7e+", 7, 7},
        {"1.2.3", 1.2, 1.2},  {"\n12", 0, 0},         {"1e-400", 0, 1},       {"99999999999", 99999999999.0, 99999999999.0},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // Starts as true so that the check below proves that PlainNumber clears the flag, also for
        // "1e-400", which underflows to 0.
        bool overflow = true;
        EXPECT_EQ(PlainNumber(text, &overflow), c.plain) << c.text;
        EXPECT_FALSE(overflow) << c.text;
        EXPECT_EQ(PlainNumberOr0(text), c.plain) << c.text;
        EXPECT_EQ(PlainNumberWithoutExponent(text), c.noExponent) << c.text;
    }
    bool overflow = false;
    EXPECT_EQ(PlainNumber(QStringLiteral("1e400"), &overflow), DBL_MAX);
    EXPECT_TRUE(overflow);
    EXPECT_EQ(PlainNumber(QStringLiteral("-1.8e308")), -DBL_MAX);
    EXPECT_EQ(PlainNumber(QStringLiteral("1.7976931348623157e308"), &overflow), DBL_MAX);
    EXPECT_FALSE(overflow);
    // The same text gives three results: DBL_MAX with the flag set, 0 here, and 1 where the
    // exponent is not read.
    EXPECT_EQ(PlainNumberOr0(QStringLiteral("1e400")), 0);
    EXPECT_EQ(PlainNumberWithoutExponent(QStringLiteral("1e400")), 1);
}

// The plain writing (Str of a single) and its two trimmed forms, worked from the rule: 7 significant digits,
// a blank before a value that is not negative, no 0 before a leading point.
TEST(PlainText, SevenDigitsBlankAndNoLeadingZero)
{
    // The leading blank stands in the place of the minus sign, and negative zero counts as not
    // negative. ValueText drops the blank and puts the 0 before the point back, so -.5 becomes
    // -0.5. Infinity is written as 0 here, whereas FormatNumber writes the largest single.
    struct Case {
        float x;
        const char *plain;
        const char *value; // ValueText
    } cases[] = {
        {0.0f, " 0", "0"},           {-0.0f, " 0", "0"},           {0.25f, " .25", "0.25"},
        {-0.5f, "-.5", "-0.5"},       {187.5f, " 187.5", "187.5"},  {1500.0f, " 1500", "1500"},
        {-3.0f, "-3", "-3"},          {1e8f, " 1E+08", "1E+08"},     {1234567.0f, " 1234567", "1234567"},
        {12345678.0f, " 1.234568E+07", "1.234568E+07"},              {0.00005f, " 5E-05", "5E-05"},
        {0.0001f, " .0001", "0.0001"}, {-1234.5f, "-1234.5", "-1234.5"},
        {std::numeric_limits<float>::infinity(), " 0", "0"},          {std::nanf(""), " 0", "0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PlainText(c.x), QString::fromLatin1(c.plain)) << c.x;
        EXPECT_EQ(TrimmedPlainText(c.x), QString::fromLatin1(c.plain).trimmed()) << c.x;
        EXPECT_EQ(ValueText(c.x), QString::fromLatin1(c.value)) << c.x;
    }
    // A double keeps 15 significant digits and no blank.
    const std::pair<double, const char *> doubles[] = {
        {0.0, "0"}, {37.5, "37.5"}, {1.0 / 3.0, "0.333333333333333"}, {-2.5, "-2.5"}, {1e20, "1e+20"}, {405.0, "405"}};
    for (auto [x, text] : doubles)
        EXPECT_EQ(DoubleText(x), QString::fromLatin1(text)) << x;
}

TEST(RoundHalfUp, HalvesGoUpAlsoForNegativeValues)
{
    // 0.5, 2.5 and -2.5 are exact in binary, so these are true halves; 2.675f is 2.67499995... and rounds down.
    const std::tuple<float, std::int16_t, float> cases[] = {
        {0.5f, 0, 1.0f}, {2.5f, 0, 3.0f}, {-2.5f, 0, -2.0f}, {-0.5f, 0, 0.0f}, {1.125f, 2, 1.13f},
        {2.675f, 2, 2.67f}, {359.5f, 0, 360.0f}, {1234.0f, -2, 1200.0f}, {1250.0f, -2, 1300.0f}};
    for (auto [x, n, expected] : cases)
        EXPECT_EQ(RoundHalfUp(x, n), expected) << x << " " << n;
    // toShort sends ties to the even number, unlike RoundHalfUp, and clamps: 32767.6 rounds to
    // 32768, one too high, and returns 32767.
    const std::pair<double, std::int16_t> shorts[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {32767.4, 32767}, {32767.6, 32767}, {-40000, -32768}, {1e300, 32767}};
    for (auto [x, expected] : shorts)
        EXPECT_EQ(vantrel::toShort(x), expected) << x;
    bool ok = true;
    EXPECT_EQ(vantrel::toShort(std::nan(""), &ok), 0);
    EXPECT_FALSE(ok);
    // The range of a short is not symmetric: 32768 is already too large, while -32768 still fits.
    vantrel::toShort(32768.0, &ok);
    EXPECT_FALSE(ok);
    vantrel::toShort(-32768.0, &ok);
    EXPECT_TRUE(ok);
}

int g_nextControlCalls = 0;
void countNextControl() { ++g_nextControlCalls; }

TEST(FilterNumericKey, OnlyDigitsSeparatorsAndBackspacePass)
{
    // The action is global to the process, so the previous one is kept and put back at the end.
    // The counter is reset in case the test is repeated in one run.
    const auto previous = vantrel::setNextControlAction(&countNextControl);
    g_nextControlCalls = 0;
    // Backspace, comma, point and digits. The key is passed by reference, and an accepted one must
    // come back unchanged.
    for (int code : {8, 44, 46, 48, 53, 57}) {
        std::int16_t key = std::int16_t(code);
        FilterNumericKey(key);
        EXPECT_EQ(key, code);
    }
    // A rejected key is set to 0. 47 and 58 lie directly beside the digits 48 to 57 and catch a
    // limit that is off by one. The int casts give the braced list a single type, without which
    // the loop would not compile.
    for (int code : {int('-'), int('e'), int('E'), int(' '), int('+'), 47, 58, 0, 127, 228}) {
        std::int16_t key = std::int16_t(code);
        FilterNumericKey(key);
        EXPECT_EQ(key, 0) << code;
    }
    EXPECT_EQ(g_nextControlCalls, 0);
    // Enter is swallowed like a rejected key but also runs the action once, where the rejected
    // keys above left the counter at 0.
    std::int16_t enter = 13;
    FilterNumericKey(enter);
    EXPECT_EQ(enter, 0);
    EXPECT_EQ(g_nextControlCalls, 1);
    vantrel::setNextControlAction(previous);
}

} // namespace
