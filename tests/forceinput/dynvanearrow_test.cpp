// The force-input arrow's caption stands on the ray from the centre through the tip, 200 twips beyond the
// tip as drawn, whatever the length factor.
#include "forceinput/dynvaneturnable.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace dynvane;

namespace {

constexpr double kPi = 3.14159265358979;
constexpr float kCx = 3000, kCy = 3000;

struct ArrowFixture : ::testing::Test {
    void SetUp() override
    {
        surface.setTwipsGeometry(0, 0, 6000, 6000);
        for (int i = 0; i < 3; ++i)
            lines[i] = surface.add<PicLine>(QStringLiteral("linArr"), i);
        caption = surface.add<PicLabel>(QStringLiteral("lblArr"), 0);
        caption->SetWidth(300);
        caption->SetHeight(150);
        handle = surface.add<PicLabel>(QStringLiteral("lblCursor"), 0);
        handle->SetWidth(255);
        handle->SetHeight(255);
        arrow.Init(lines[0], lines[1], lines[2], caption);
        arrow.SetCenter(kCx, kCy);
        arrow.AttachCursor(handle);
        arrow.SetProperties(0x8000, QStringLiteral("FB"));
    }

    // Polar form of a point about the centre, angle counter-clockwise from the right.
    static void polar(QPointF p, double &r, double &angle)
    {
        const double dx = p.x() - kCx, dy = -(p.y() - kCy);
        r = std::hypot(dx, dy);
        angle = std::atan2(dy, dx) * 180 / kPi;
        if (angle < 0)
            angle += 360;
    }
    QPointF labelPos() const
    {
        float x, y;
        arrow.labelPos().GetPos(x, y, 1.0f);
        return {x, y};
    }
    QPointF captionCentre() const
    {
        return QPointF(caption->Left() + caption->Width() / 2, caption->Top() + caption->Height() / 2);
    }
    void expectCaptionAt(double radius, double angle)
    {
        double r, a;
        polar(labelPos(), r, a);
        EXPECT_NEAR(r, radius, 0.5);
        EXPECT_NEAR(std::remainder(a - angle, 360.0), 0.0, 0.01);
        // The caption is centred there.
        const QPointF c = captionCentre() - labelPos();
        EXPECT_NEAR(c.x(), 0.0, 0.01);
        EXPECT_NEAR(c.y(), 0.0, 0.01);
    }

    PictureBox surface;
    PicLine *lines[3] = {};
    PicLabel *caption = nullptr;
    PicLabel *handle = nullptr;
    CTurnableArrow arrow;
};

} // namespace

TEST_F(ArrowFixture, CaptionOfARadialArrowFollowsTheStretchedTip)
{
    arrow.SetPosition(kCx, kCy, kCx, kCy + 1000);
    expectCaptionAt(1200, 270);
    arrow.SetLengthFactor(1.5f);
    EXPECT_NEAR(lines[0]->Y2, kCy + 1500, 0.5); // tip drawn 1500 below
    expectCaptionAt(1700, 270);
    // The heads are drawn at the factor too: 120 back and 120 aside of the unscaled tip, scaled about the centre.
    EXPECT_NEAR(lines[1]->Y2, kCy + 880 * 1.5, 0.5);
    EXPECT_NEAR(lines[1]->X2, kCx - 120 * 1.5, 0.5);
}

TEST_F(ArrowFixture, CaptionOfATangentArrowStandsOnTheTipsRayNotAlongTheShaft)
{
    // From a contact point 900 above the centre, 1200 to the right: the tip lies at radius 1500.
    arrow.SetPosition(kCx, kCy - 900, kCx + 1200, kCy - 900);
    expectCaptionAt(1700, std::atan2(900.0, 1200.0) * 180 / kPi);
    arrow.TurnToDestAngle(40, true);
    expectCaptionAt(1700, 40);
    // Along the shaft the caption would stand at (tip + 200 along the tangent), at radius sqrt(900² + 1400²).
    double r, a;
    polar(labelPos(), r, a);
    EXPECT_GT(std::abs(r - std::hypot(900.0, 1400.0)), 1.0);
}

TEST_F(ArrowFixture, ZeroFactorCollapsesTheArrowOntoTheCentre)
{
    arrow.SetPosition(kCx, kCy, kCx, kCy + 1000);
    arrow.SetLengthFactor(0);
    for (PicLine *l : lines) {
        EXPECT_NEAR(l->X1, kCx, 0.01);
        EXPECT_NEAR(l->Y1, kCy, 0.01);
        EXPECT_NEAR(l->X2, kCx, 0.01);
        EXPECT_NEAR(l->Y2, kCy, 0.01);
    }
    expectCaptionAt(200, 270);
}

TEST_F(ArrowFixture, TurningThenStretchingKeepsTheGapOnTheNewRay)
{
    arrow.SetPosition(kCx, kCy, kCx, kCy + 1000);
    arrow.TurnToDestAngle(315, true);
    expectCaptionAt(1200, 315);
    arrow.SetLengthFactor(2);
    expectCaptionAt(2200, 315);
    // A resize scales the gap with the rest until the caption is placed again.
    arrow.Resize(0.5f);
    arrow.SetCenter(kCx, kCy);
    expectCaptionAt(1100, 315);
    arrow.SetLengthFactor(2);
    expectCaptionAt(1200, 315);
}

TEST_F(ArrowFixture, HandleStaysDuringATurnWithoutUpdateAndComesBackOnRestore)
{
    arrow.SetPosition(kCx, kCy, kCx, kCy + 1000);
    const float left = handle->Left(), top = handle->Top();
    arrow.TurnToDestAngle(0, false);
    EXPECT_EQ(handle->Left(), left);
    EXPECT_EQ(handle->Top(), top);
    arrow.RestoreCursor();
    EXPECT_NEAR(handle->Left() + handle->Width() / 2, kCx + 1000, 0.5);
    EXPECT_NEAR(handle->Top() + handle->Height() / 2, kCy, 0.5);
}
