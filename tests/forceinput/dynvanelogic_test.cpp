// Number rules and geometry of the force-input diagram, checked against worked cases and hand calculations.
#include "forceinput/dynvanegeometry.h"
#include "forceinput/dynvanemath.h"

#include <gtest/gtest.h>

using namespace dynvane;

namespace {

struct WebCase {
    double a1, a2;
    float wrap;
    int fmAngle;
    int wrapLabelAngle;
    float ratio;
    float ratioTolerance;
};

// Ratios: 2 cos of the angle between web run 1's tangent and the measuring force, by hand (pi = 3.14159 only
// matters in the sixth digit, which the first case pins).
const WebCase kWebCases[] = {
    {90, 180, 90, 315, 135, 1.414207f, 1e-6f},  // the state after construction
    {0, 180, 180, 270, 90, 2.0f, 1e-5f},         // arc over the upper half
    {45, 90, 45, 248, 68, 0.781462f, 1e-4f},     // 247.5 rounds up; 2 cos 67, not 2 sin 22.5 (0.7654)
    {120, 120, 360, 120, 300, 0.0f, 1e-4f},      // both contact points at one angle
    {350, 10, 20, 180, 0, 0.347296f, 1e-4f},     // 2 cos 80
    {10, 350, 340, 0, 180, 0.347296f, 1e-4f},    // bisector 360 folds to 0
    {91, 180, 89, 316, 136, 1.414207f, 1e-6f},   // 315.5 rounds up to 316
    {0, 359, 359, 0, 180, 0.0f, 1e-4f},          // 359.5 rounds to 360, reported as 0
};

} // namespace

TEST(DynvaneGeometry, WorkedCasesGiveWrapDirectionAndRatio)
{
    for (const WebCase &c : kWebCases) {
        SCOPED_TRACE(testing::Message() << "a1 " << c.a1 << ", a2 " << c.a2);
        const WebResult r = computeWeb(c.a1, c.a2);
        EXPECT_EQ(r.wrap, c.wrap);
        EXPECT_EQ(r.fmAngle, c.fmAngle);
        EXPECT_EQ(r.wrapLabelAngle, c.wrapLabelAngle);
        EXPECT_NEAR(r.ratio, c.ratio, c.ratioTolerance);
        EXPECT_GE(r.fmAngle, 0);
        EXPECT_LE(r.fmAngle, 359);
    }
}

TEST(DynvaneGeometry, DraggingTheMeasuringForceTurnsBothRunsAndKeepsTheWrap)
{
    struct Case {
        double a1, a2;
        int fm;
        float newA1, newA2;
    };
    const Case cases[] = {
        {90, 180, 0, 135, 225},   // the wrapped quarter moves to the left
        {90, 180, 315, 90, 180},  // the direction it already has: nothing moves
        {0, 180, 90, 180, 0},     // half wrap turned upside down
        {91, 180, 224, 360, 89},  // odd sector: 359.5 and 88.5 round up; 360 is folded by the caller
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a1 << "/" << c.a2 << " to " << c.fm);
        const WebTurn t = turnWebToMeasuringForce(c.a1, c.a2, c.fm);
        EXPECT_EQ(t.a1, c.newA1);
        EXPECT_EQ(t.a2, c.newA2);
    }
    EXPECT_EQ(reportedDirection(360), 0);
}

TEST(DynvaneMath, ReportedDirectionsStayBelow360)
{
    const std::pair<double, int> cases[] = {{359.6, 0}, {359.4, 359}, {360, 0}, {0.5, 0}, {1.5, 2},
                                            {-0.4, 0}, {-1, 359},     {450, 90}, {179.99998, 180}};
    for (auto [angle, expected] : cases)
        EXPECT_EQ(reportedDirection(angle), expected) << angle;
}

TEST(DynvaneMath, TypedAnglesAreReadUpToTheFirstForeignCharacter)
{
    const std::pair<const char *, int> angles[] = {
        {"45,5", 45}, {"45.5", 46},  {"450", 90},          {"-90", 270},   {"359.5", 0}, {"-0.5", 0},
        {"-0.6", 359}, {"99999999999", 279}, {"1e20", 1}, {"", 0},   {"abc", 0},  {"270°", 270}};
    for (auto [text, expected] : angles)
        EXPECT_EQ(contactAngleFromText(QString::fromUtf8(text)), expected) << text;

    EXPECT_EQ(reduceHostAngle(450), 90);
    EXPECT_EQ(reduceHostAngle(-90), -90);
    EXPECT_EQ(reduceHostAngle(-450), -90);
}

TEST(DynvaneMath, ForceLabelTexts)
{
    EXPECT_EQ(forceLabelText(1000.f * 1.414207f, QStringLiteral("N")), QStringLiteral("1414.21 N"));
    EXPECT_EQ(forceLabelText(0.5f, QStringLiteral("lb")), QStringLiteral("0.5 lb"));
    EXPECT_EQ(forceLabelText(0.125f, QStringLiteral("N")), QStringLiteral("0.13 N")); // half up, not to even
    // The Single 2.675 lies below the half, so it rounds down.
    EXPECT_EQ(forceLabelText(2.675f, QStringLiteral("N")), QStringLiteral("2.67 N"));
    EXPECT_EQ(forceLabelText(0.f, QString()), QStringLiteral("0 "));
}

TEST(DynvaneMath, PointerAngles)
{
    const struct {
        double dx, dy, angle;
    } cases[] = {{100, 0, 0}, {0, -100, 90}, {-100, 0, 180}, {0, 100, 270}, {0, 0, 270},
                 {100, -100, 45}, {-100, -100, 135}, {-100, 100, 225}, {100, 100, 315}};
    for (const auto &c : cases)
        EXPECT_NEAR(pointerAngle(c.dx, c.dy), c.angle, 1e-3) << c.dx << "," << c.dy;
    EXPECT_GT(pointerAngle(1000, 1), 359.9);
    EXPECT_LT(pointerAngle(1000, 1), 360.0);
}

TEST(DynvaneMath, KeyFilterOfTheAngleBoxes)
{
    const std::pair<int, KeyAction> cases[] = {
        {8, KeyAction::Pass},  {44, KeyAction::Pass}, {46, KeyAction::Pass}, {48, KeyAction::Pass},
        {57, KeyAction::Pass}, {13, KeyAction::DropAndTab}, {45, KeyAction::Drop}, {101, KeyAction::Drop},
        {32, KeyAction::Drop}, {22, KeyAction::Drop}};
    for (auto [code, action] : cases)
        EXPECT_EQ(filterNumericKey(code), action) << code;
}
