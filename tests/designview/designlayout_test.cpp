// The design window's layout at several window sizes. Expected values are worked by hand from the window's
// design geometry (buttons 1695 x 375, date label 1680/1920 4095 x 255, description frame 240/240 3015 wide,
// family frames 3375 and 2055 wide, combos at 1440) and a tab strip whose inner area lies 30 twips inside its
// sides and bottom and 360 below its top.
#include "designview/designlayout.h"

#include <gtest/gtest.h>

using vantrel::DesignLayout;
using vantrel::DesignLayoutMetrics;
using vantrel::TwipRect;

namespace {

DesignLayoutMetrics metrics()
{
    DesignLayoutMetrics m;
    m.twipsPerPixelX = m.twipsPerPixelY = 15;
    m.tabInsetLeft = m.tabInsetRight = m.tabInsetBottom = 30;
    m.tabInsetTop = 360;
    return m;
}

void expectRect(const TwipRect &r, double l, double t, double w, double h, const char *what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(r.left, l, 0.01);
    EXPECT_NEAR(r.top, t, 0.01);
    EXPECT_NEAR(r.width, w, 0.01);
    EXPECT_NEAR(r.height, h, 0.01);
}

} // namespace

TEST(DesignLayout, CommonPartAndButtonsFollowTheWindow)
{
    DesignLayout l(metrics());
    l.resize(12375, 7665, 1);
    expectRect(l.tabMain, 0, 50, 12375, 7615, "tabMain");
    expectRect(l.fraTabCont[0], 30, 410, 12315, 7225, "page 1");
    expectRect(l.cmdNext[0], 10520, 6750, 1695, 375, "weiter");
    expectRect(l.cmdPrev[0], 8825, 6750, 1695, 375, "zurueck of page 2");
    EXPECT_NEAR(l.cmdHelp3.left, 7130, 0.01);
    EXPECT_NEAR(l.fraSensor.left, 2040, 0.01); // 136 pixels
    EXPECT_NEAR(l.picSensor.left, 120, 0.01);  // 8 pixels
    EXPECT_NEAR(l.picSensor.top, 360, 0.01);   // 24 pixels

    // Another size while page 1 stays selected: the other pages keep their old frames and so their buttons.
    l.resize(15000, 9000, 1);
    expectRect(l.fraTabCont[0], 30, 410, 14940, 8560, "page 1 grown");
    EXPECT_NEAR(l.cmdNext[0].left, 13145, 0.01);
    EXPECT_NEAR(l.cmdNext[0].top, 8085, 0.01);
    EXPECT_NEAR(l.cmdNext[1].left, 10520, 0.01);
    EXPECT_NEAR(l.cmdNext[1].top, 6750, 0.01);
    l.resize(15000, 9000, 2);
    EXPECT_NEAR(l.cmdNext[1].left, 13145, 0.01);
    EXPECT_NEAR(l.cmdPrev[0].left, 11450, 0.01);
}

TEST(DesignLayout, StartPictureKeepsItsRatioInWideAndNarrowWindows)
{
    struct Case {
        double W, H;
        double left, top, width, height;
    };
    const Case cases[] = {
        // Design size: the height limits (4375 x 2.454545 < 12115); full height, centred across.
        {12375, 7665, 910.909, 2375, 10493.18, 4275},
        // Narrow and high: the width limits; 100 from both edges, centred between date and button.
        {12000, 9000, 100, 2738.518, 11740, 4782.963},
    };
    for (const Case &c : cases) {
        DesignLayout l(metrics());
        l.resize(c.W, c.H, 1);
        SCOPED_TRACE(c.W);
        EXPECT_NEAR(l.picStart.left, c.left, 0.01);
        EXPECT_NEAR(l.picStart.top, c.top, 0.01);
        EXPECT_NEAR(l.picStart.width, c.width, 0.01);
        EXPECT_NEAR(l.picStart.height, c.height, 0.01);
        EXPECT_NEAR(l.picStart.width / l.picStart.height, 2.454545, 1e-9);
        // The language buttons stand at window tops 640 and 1035, 2500 from the right edge.
        expectRect(l.english, c.W - 2500, 640, 1455, 495, "English");
        expectRect(l.deutsch, c.W - 2500, 1035, 1455, 495, "Deutsch");
    }
}

TEST(DesignLayout, ForceControlFillsThePageBesideTheFrames)
{
    DesignLayout l(metrics());
    l.resize(12375, 7665, 2);
    expectRect(l.ctrlKraft, 3955, 100, 8260, 6550, "ctrlKraft");
}

TEST(DesignLayout, ShapeGridAtTwoWindowSizes)
{
    struct Case {
        double W, H;
        double frameWidth, F;
        double pictureSide;  // width of every picture, height of 0 to 12
        double windowHeight; // height of 13 to 19
        double gap;
    };
    const Case cases[] = {
        // F = 6750 - 240; (F - 1400) / 4 = 1277.5; gap (6510 - 4 x 1282.5) / 5 = 276.
        {12375, 7665, 8760, 6510, 1027.5, 1277.5, 276},
        // 1280 x 1024 pixels: W 19200, H 15360; page 19140 x 14920, button top 14445, F 14205;
        // (F - 1400) / 4 = 3201.25; gap (14205 - 4 x 3206.25) / 5 = 276.
        {19200, 15360, 15585, 14205, 2951.25, 3201.25, 276},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.W);
        DesignLayout l(metrics());
        l.resize(c.W, c.H, 3);
        expectRect(l.fraBauformen, 3405, 120, c.frameWidth, c.F, "fraBauformen");
        expectRect(l.fraDescription, 240, 120, 3015, c.F, "fraDescription");
        expectRect(l.txtDescription, 120, 240, 2775, c.F - 400, "txtDescription");
        const double pitch = c.pictureSide + 600;
        // Picture 0 (DALN): column 4, row 0 of the frame.
        expectRect(l.picSelSensor[0], 135 + 4 * pitch, c.gap + 350, c.pictureSide, c.pictureSide, "DALN");
        expectRect(l.lblBauform[0], 135 + 4 * pitch, c.gap + 350 - 255, c.pictureSide, 255, "DALN label");
        // Picture 2 (BALN): column 2, row 3 of the frame.
        EXPECT_NEAR(l.picSelSensor[2].left, 135 + 2 * pitch, 0.01);
        EXPECT_NEAR(l.picSelSensor[2].top, 3 * c.windowHeight + 4 * c.gap + 350, 0.01);
        // Picture 13 (V203): column 0, row 0 of the window; 15 (VR208): column 3, row 2.
        expectRect(l.picSelSensor[13], 3600, c.gap + 600, c.pictureSide, c.windowHeight, "V203");
        expectRect(l.picSelSensor[15], 3600 + 3 * pitch, 2 * c.windowHeight + 3 * c.gap + 600, c.pictureSide,
                   c.windowHeight, "VR208");
        // The labels of the window's pictures stand at their top edge across the picture.
        expectRect(l.lblBauform[15], 0, 0, c.pictureSide, 255, "VR208 label");
    }
    // Values of the design size, written out.
    DesignLayout l(metrics());
    l.resize(12375, 7665, 3);
    expectRect(l.picSelSensor[0], 6645, 626, 1027.5, 1027.5, "DALN at design size");
    expectRect(l.picSelSensor[15], 8482.5, 3983, 1027.5, 1277.5, "VR208 at design size");
}

TEST(DesignLayout, GridHoldsEveryCellOnce)
{
    bool seen[5][4] = {};
    for (const auto &cell : vantrel::shapeGrid()) {
        ASSERT_FALSE(seen[cell.column][cell.row]) << cell.column << "," << cell.row;
        seen[cell.column][cell.row] = true;
    }
}

TEST(DesignLayout, OptimisationPageAtWideNarrowAndTinyWindows)
{
    struct Case {
        double W;
        double sensorWidth, propLeft, resetLeft, comboWidth, txtLeft, sliderWidth;
    };
    const Case cases[] = {
        // Design size: family strip client 12155 wide; Lagerbock at 10050, Sonderausf at 6575; 4435 left over.
        {12375, 4435, 1435, 2750, 2895, 2300, 1240},
        // 780 pixels: 3760 < 3975, the proposal buttons touch.
        {11700, 3760, 1335, 2550, 2220, 1625, 565},
        // Too narrow for the combos: widths fall back to 0 rather than below.
        {9000, 1060, 1335, 2550, 0, -595, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.W);
        DesignLayout l(metrics());
        l.resize(c.W, 7665, 4);
        const double pageWidth = c.W - 60;
        expectRect(l.tabSensors, 50, 50, pageWidth - 100, 3255, "tabSensors");
        expectRect(l.fraTabSensors, 80, 460, pageWidth - 160, 2815, "fraTabSensors");
        EXPECT_NEAR(l.fraLagerbock.left, pageWidth - 160 - 2105, 0.01);
        EXPECT_NEAR(l.fraSonderausf.left, pageWidth - 160 - 2105 - 3475, 0.01);
        EXPECT_NEAR(l.fraSensor.width, c.sensorWidth, 0.01);
        EXPECT_NEAR(l.fraSensor.top, 50, 0.01);
        EXPECT_NEAR(l.cmdProp.left, c.propLeft, 0.01);
        EXPECT_NEAR(l.cmdReset.left, c.resetLeft, 0.01);
        for (const TwipRect *r : {&l.cmbNennkraft, &l.cmbBaugroesse, &l.cmbDurchmesser, &l.fraLenDiam})
            EXPECT_NEAR(r->width, c.comboWidth, 0.01);
        EXPECT_NEAR(l.txtLength.left, c.txtLeft, 0.01);
        EXPECT_NEAR(l.sldLength.width, c.sliderWidth, 0.01);
        EXPECT_NEAR(l.sldDiameter.width, c.sliderWidth, 0.01);
        EXPECT_NEAR(l.picSensor.top, 300, 0.01);
        // Force diagram below the family strip: 7225 - 50 - 3255 - 700 high.
        expectRect(l.dynvaneControlOpt1, 50, 3405, pageWidth - 100, 3220, "DynvaneControlOpt1");
    }
}
