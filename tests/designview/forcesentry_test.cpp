// Number texts of the forces page, warning 1 and the box colours.
#include "designview/forcesentry.h"

#include <gtest/gtest.h>

using namespace vantrel;

// A value goes to exponent form once its decimal exponent reaches the digit count or drops below
// -4: at 15 digits 123456789012345 stays plain and 1e15 becomes 1E+15, while 0.0001 stays plain
// and 0.00001 becomes 1E-05.
TEST(ForcesEntry, RegionalNumberTextAsTheSystemWritesIt)
{
    struct Case {
        double value;
        // Significant digits, not decimals: 12345678 at 7 digits rounds to 1.234568E+07.
        int digits;
        QChar sign;
        const char *expected;
    };
    const Case cases[] = {
        {12.5, 15, ',', "12,5"},
        {12.5, 15, '.', "12.5"},
        {0, 15, ',', "0"},
        {100, 15, ',', "100"},
        {-3.25, 15, ',', "-3,25"},
        {0.1 + 0.2, 15, '.', "0.3"},                   // 15 digits hide the binary remainder
        {double(12.3f), 7, '.', "12.3"},               // a single shows 7 digits
        {double(12.3f), 15, '.', "12.3000001907349"},  // the same single as a double
        {33.33333, 15, ',', "33,33333"},
        {123456789012345.0, 15, '.', "123456789012345"},
        {1e15, 15, '.', "1E+15"},
        {1.5e20, 15, '.', "1.5E+20"},
        {0.0001, 15, '.', "0.0001"},
        {0.00001, 15, '.', "1E-05"},
        {12345678.0, 7, '.', "1.234568E+07"},
        {1234567.0, 7, '.', "1234567"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RegionalNumberText(c.value, c.digits, c.sign), QString(c.expected)) << c.value;
}

TEST(ForcesEntry, TypedCommaReachesTheDocumentAsPoint)
{
    EXPECT_EQ(DocumentNumberText("12,5"), "12.5");
    // A trailing separator is kept, so a number still being typed passes through without losing
    // its sign.
    EXPECT_EQ(DocumentNumberText("12,"), "12.");
    EXPECT_EQ(DocumentNumberText("12.5"), "12.5");
    EXPECT_EQ(DocumentNumberText(""), "");
}

// The warning needs a maximum above zero and strictly below the minimum; equal values, a maximum
// of 0 and a negative one raise none.
TEST(ForcesEntry, WarningOneAtItsBoundaries)
{
    struct Case {
        float max, min;
        bool warning;
    };
    const Case cases[] = {
        {100, 150, true}, {150, 150, false}, {0, 150, false}, {149.99f, 150, true},
        {150.01f, 150, false}, {-5, 10, false}, {100, 0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MaxTensionBelowMin(c.max, c.min), c.warning) << c.max << " " << c.min;
}

TEST(ForcesEntry, RedFollowsTheActiveBoxes)
{
    // Neither red nor white, so a box left at the background shows up as inactive.
    const std::uint32_t bg = 0xC0C0C0;
    EXPECT_EQ(ColoursOfTensionBoxes(true, true, bg).total, kRed);
    EXPECT_EQ(ColoursOfTensionBoxes(true, true, bg).perWidth, bg);
    // With the first flag false the per-width box is the active one, and the warning's red moves
    // there.
    EXPECT_EQ(ColoursOfTensionBoxes(false, true, bg).total, bg);
    EXPECT_EQ(ColoursOfTensionBoxes(false, true, bg).perWidth, kRed);
    EXPECT_EQ(ColoursOfTensionBoxes(true, false, bg).total, kWhite);
    EXPECT_EQ(ColoursOfTensionBoxes(false, false, bg).perWidth, kWhite);
}
