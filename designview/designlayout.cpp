/*
 * Computes the rectangles of the design window's widgets in twips, each relative to its own
 * container. The constructor sets the design geometry, in which the navigation buttons still stand
 * at 0, 0; resize then refits the main tab strip and the selected page's frame, places the buttons
 * of the four pages and hands over to one page layout. That order matters, because a page layout
 * reads the frame and button positions just computed. Results stay in the public rectangles, so
 * whatever a call does not write keeps its last value.
 */
#include "designview/designlayout.h"

#include "core/numbers.h"

#include <cmath>

namespace vantrel {

namespace {
// In twips: at 15 twips per pixel a button is 1695 / 15 = 113 by 375 / 15 = 25 pixels.
constexpr double kButtonWidth = 1695;
constexpr double kButtonHeight = 375;
constexpr double kShapeLabelHeight = 255;

// Takes left, top, width and height, not two corners.
TwipRect rect(double l, double t, double w, double h) { return TwipRect{l, t, w, h}; }

// A width that falls back to 0 rather than below: room less 100 when there is room for that.
double widthInRoom(double room) { return room >= 100 ? room - 100 : 0; }
} // namespace

const std::array<ShapeCell, 20> &shapeGrid()
{
    // The index is the picture number. The entries fill the five columns and four rows exactly
    // once, so moving one picture means swapping it with another. onWindow is true from 13 on, and
    // layoutPage3 splits its sizing at that same index, so the two must stay in step.
    static const std::array<ShapeCell, 20> grid{{
        {4, 0, false}, // 0 DALN
        {0, 1, false}, // 1 DALN.D
        {2, 3, false}, // 2 BALN
        {3, 3, false}, // 3 HALN
        {4, 3, false}, // 4 WALN
        {1, 1, false}, // 5 EALN
        {2, 1, false}, // 6 YALN
        {4, 1, false}, // 7 TALN100
        {1, 2, false}, // 8 TALN400-600
        {2, 2, false}, // 9 TALN800
        {4, 2, false}, // 10 TALN900
        {0, 3, false}, // 11 TALN900mini
        {1, 3, false}, // 12 JALN
        {0, 0, true},  // 13 V203
        {1, 0, true},  // 14 VA203
        {3, 2, true},  // 15 VR208
        {3, 1, true},  // 16 VZ205
        {0, 2, true},  // 17 TALN300
        {2, 0, true},  // 18 N202
        {3, 0, true},  // 19 NA202
    }};
    return grid;
}

DesignLayout::DesignLayout(const DesignLayoutMetrics &metrics) : m_metrics(metrics)
{
    // Design geometry: what the resize procedure does not change stays as designed.
    tabMain = rect(0, 50, kDesignWidth, kDesignHeight - 50);
    // With the default insets the strip 0, 50, 12375, 7615 gives 30, 410, 12315, 7225.
    const TwipRect client = clientArea(tabMain);
    for (auto &f : fraTabCont)
        f = client;
    for (auto &b : cmdNext)
        b = rect(0, 0, kButtonWidth, kButtonHeight);
    for (auto &b : cmdPrev)
        b = rect(0, 0, kButtonWidth, kButtonHeight);
    cmdHelp3 = rect(0, 0, kButtonWidth, kButtonHeight);

    lblKunde = rect(240, 240, 1335, 255);
    creatingDate = rect(1680, 1920, 4095, 255);
    picStart = rect(100, 2400, 9000, 3667);
    english = rect(0, 0, 1455, 495);
    deutsch = rect(0, 0, 1455, 495);

    fraBahnzug[0] = rect(120, 120, 3735, 1575);
    fraBahnzug[1] = rect(120, 1815, 3735, 1575);
    fraWalzengewicht = rect(120, 3510, 3735, 1095);
    ctrlKraft = rect(3955, 100, 7000, 5000);

    fraDescription = rect(240, 240, 3015, 5895);
    txtDescription = rect(120, 240, 2775, 5495);
    fraBauformen = rect(3405, 120, 8000, 5800);
    for (auto &p : picSelSensor)
        p = rect(0, 0, 1000, 1000);
    for (auto &l : lblBauform)
        l = rect(0, 0, 1000, kShapeLabelHeight);

    tabSensors = rect(50, 50, 12000, 3255);
    fraTabSensors = clientArea(tabSensors);
    fraSensor = rect(136 * m_metrics.twipsPerPixelX, 240, 5535, 2535);
    fraSonderausf = rect(7680, 240, 3375, 2535);
    fraLagerbock = rect(9360, 240, 2055, 2535);
    picSensor = rect(8 * m_metrics.twipsPerPixelX, 24 * m_metrics.twipsPerPixelY, 1860, 2280);
    cmbNennkraft = rect(1440, 240, 2175, 315);
    cmbBaugroesse = rect(1440, 600, 2175, 315);
    cmbDurchmesser = rect(1440, 1080, 2175, 315);
    // Overlaps the place of cmbDurchmesser, as does fraHV below; the layout gives the rectangles
    // and does not decide which of them is seen.
    fraLenDiam = rect(1440, 960, 4455, 855);
    sldLength = rect(960, 200, 2655, 255);
    sldDiameter = rect(960, 520, 2655, 255);
    txtLength = rect(3840, 180, 495, 285);
    txtDiameter = rect(3840, 500, 495, 285);
    cmdProposal = rect(120, 1920, 1215, 255);
    cmdProp = rect(1440, 1920, 1215, 255);
    cmdReset = rect(2760, 1920, 1095, 255);
    fraHV = rect(1440, 960, 3000, 855);
    dynvaneControlOpt1 = rect(50, 3405, 12000, 3000);
}

TwipRect DesignLayout::clientArea(const TwipRect &t) const
{
    const auto &m = m_metrics;
    TwipRect r;
    // The result stays in the coordinates of the strip's container, so the insets are added to the
    // strip's own origin. A strip smaller than its insets gets size 0, not a negative one.
    r.left = t.left + m.tabInsetLeft;
    r.top = t.top + m.tabInsetTop;
    r.width = std::max(0.0, t.width - m.tabInsetLeft - m.tabInsetRight);
    r.height = std::max(0.0, t.height - m.tabInsetTop - m.tabInsetBottom);
    return r;
}

void DesignLayout::resizeAndPositionTabFrame(int currentPage)
{
    // Another index leaves the frames as they are; resize passes -1 here for tab 0.
    if (currentPage >= 0 && currentPage < 4)
        fraTabCont[currentPage] = clientArea(tabMain);
}

void DesignLayout::resize(double W, double H, int tab)
{
    const int page = tab - 1;
    // Common part.
    tabMain = rect(0, 50, W, H - 50);
    resizeAndPositionTabFrame(page);
    // These offsets are fixed in pixels, so they follow metrics changed through setMetrics: 136
    // pixels at 15 twips are 2040.
    fraSensor.left = 136 * m_metrics.twipsPerPixelX;
    picSensor.left = 8 * m_metrics.twipsPerPixelX;
    picSensor.top = 24 * m_metrics.twipsPerPixelY;
    // Pages that are not selected keep the button places of their last layout, from their last size.
    for (int i = 0; i < 4; ++i) {
        // Keeps 100 to the page's lower right corner: a page of 12315 by 7225 puts the button at
        // left 10520, top 6750.
        cmdNext[i].top = fraTabCont[i].height - cmdNext[i].height - 100;
        cmdNext[i].left = fraTabCont[i].width - cmdNext[i].width - 100;
    }
    for (int i = 0; i < 3; ++i) {
        // cmdPrev[i] lies on page i + 1, hence the shifted index. It ends where that page's next
        // button begins, here at left 10520 - 1695 = 8825, so cmdNext must be placed first.
        cmdPrev[i].top = cmdNext[i + 1].top;
        cmdPrev[i].left = cmdNext[i + 1].left - cmdPrev[i].width;
    }
    cmdHelp3.top = cmdNext[3].top;
    cmdHelp3.left = cmdPrev[2].left - cmdHelp3.width;

    switch (tab) {
    case 1: layoutPage1(W); break;
    case 2: layoutPage2(); break;
    case 3: layoutPage3(); break;
    case 4: layoutPage4(); break;
    default: break;
    }
}

void DesignLayout::layoutPage1(double W)
{
    const TwipRect &page = fraTabCont[0];
    const double dateBottom = creatingDate.top + creatingDate.height;
    // On a page of 12315 by 7225, AH is 6750 - 2175 - 200 = 4375 and AW is 12115. 4375 * 2.454545
    // is about 10739, less than AW, so the height decides: the picture becomes 4275 high and about
    // 10493 wide.
    const double AH = cmdNext[0].top - dateBottom - 200;
    const double AW = page.width - 200;
    if (AH * kStartPictureRatio < AW) {
        // The height limits the picture: full height between date and button, centred across.
        picStart.top = dateBottom + 200;
        picStart.height = cmdNext[0].top - picStart.top - 100;
        picStart.width = picStart.height * kStartPictureRatio;
        picStart.left = (page.width - picStart.width) / 2;
    } else {
        // The width limits it: 100 from both sides, centred between the date label and the button.
        picStart.left = 100;
        // The width fixes the height through the ratio, and the centring below needs that height.
        picStart.width = page.width - 200;
        picStart.height = picStart.width / kStartPictureRatio;
        picStart.top = dateBottom + (cmdNext[0].top - picStart.height - dateBottom) / 2;
    }
    // The label's top within its page serves as a window coordinate here.
    english.top = lblKunde.top + 400;
    // Both rectangles lie on the window and not in the page, so W counts here: 12375 gives 9875.
    english.left = W - 2500;
    deutsch.top = lblKunde.top + 300 + english.height;
    deutsch.left = W - 2500;
}

void DesignLayout::layoutPage2()
{
    ctrlKraft.left = fraBahnzug[0].left + fraBahnzug[0].width + 100;
    ctrlKraft.width = fraTabCont[1].width - ctrlKraft.left - 100;
    // With the top at 100, this ends the control 100 above the button.
    ctrlKraft.height = cmdNext[1].top - 200;
    ctrlKraft.top = 100;
}

void DesignLayout::layoutPage3()
{
    // The 300 covers the 150 between the two frames and 150 at the right edge: 12315 - 3015 - 240
    // - 300 = 8760.
    fraBauformen.width = fraTabCont[2].width - fraDescription.width - fraDescription.left - 300;
    fraBauformen.left = fraDescription.left + fraDescription.width + 150;
    fraBauformen.top = 120;
    fraBauformen.height = cmdNext[2].top - 240;
    const double F = fraBauformen.height;

    for (int i = 13; i < 20; ++i) {
        // Pictures on the window hold their label inside and are 250 taller than wide: F = 6510
        // gives 1277.5 by 1027.5.
        picSelSensor[i].height = (F - 1400) / 4;
        picSelSensor[i].width = picSelSensor[i].height - 250;
        // The name label sits at the picture's top edge and spans its width.
        lblBauform[i] = rect(0, 0, picSelSensor[i].width, kShapeLabelHeight);
    }
    for (int i = 0; i < 13; ++i) {
        // Pictures in the frame are square, with the label above them. Their width equals that of
        // the window pictures, so one column step serves both kinds.
        picSelSensor[i].height = (F - 1400) / 4 - 250;
        picSelSensor[i].width = picSelSensor[i].height;
        lblBauform[i].width = picSelSensor[i].width;
    }

    // What four rows of label and picture leave, split into five gaps: (6510 - 4 * 1282.5) / 5 =
    // 276. The sizes must be set before this.
    const double c = roundHalfEven((F - 4 * (lblBauform[0].height + picSelSensor[0].height)) / 5);
    const double w = picSelSensor[13].width;
    const double h = picSelSensor[13].height;
    const auto &grid = shapeGrid();
    for (int i = 0; i < 20; ++i) {
        const ShapeCell &cell = grid[i];
        if (cell.onWindow) {
            // Window coordinates, against frame coordinates in the other branch. The top offset is
            // 600 because the label is inside the picture; a frame picture's 350 lies at about 410
            // + 120 + 350 = 880 in the window, with its label starting at 625.
            picSelSensor[i].left = 3600 + cell.column * (w + 600);
            picSelSensor[i].top = cell.row * h + (cell.row + 1) * c + 600;
        } else {
            picSelSensor[i].left = 135 + cell.column * (w + 600);
            // Picture 6, column 2 and row 1, gets left 135 + 2 * 1627.5 = 3390 and top 1277.5 + 2
            // * 276 + 350 = 2179.5.
            picSelSensor[i].top = cell.row * h + (cell.row + 1) * c + 350;
            lblBauform[i].left = picSelSensor[i].left;
            lblBauform[i].top = picSelSensor[i].top - lblBauform[i].height;
        }
    }

    fraDescription.top = fraBauformen.top;
    fraDescription.height = fraBauformen.height;
    txtDescription = rect(120, 240, fraDescription.width - 240, fraDescription.height - 400);
}

void DesignLayout::layoutPage4()
{
    const TwipRect &page = fraTabCont[3];
    tabSensors.width = page.width - 100;
    tabSensors.top = 50;
    tabSensors.left = 50;
    const TwipRect client = clientArea(tabSensors);
    // The frame gives up 50 at the top and keeps its lower edge.
    fraTabSensors = rect(client.left, client.top + 50, client.width, client.height - 50);

    fraSensor.top = fraSonderausf.top = fraLagerbock.top = 50;
    // Placed from right to left; the sensor frame takes the rest. A page 12315 wide gives lefts of
    // 10050 and 6575 and a sensor frame of 6575 - 2040 - 100 = 4435.
    fraLagerbock.left = fraTabSensors.width - fraLagerbock.width - 50;
    fraSonderausf.left = fraLagerbock.left - fraSonderausf.width - 100;
    fraSensor.width = fraSonderausf.left - fraSensor.left - 100;

    // With gaps the button row ends at 3845; a frame narrower than 3975 closes them up.
    const double gap = fraSensor.width < 3975 ? 0 : 100;
    cmdProp.left = cmdProposal.left + cmdProposal.width + gap;
    cmdReset.left = cmdProp.left + cmdProp.width + gap;

    // fraLenDiam gets its width here, before the text boxes are set against its right edge and the
    // sliders fill the room up to those boxes.
    for (TwipRect *r : {&cmbNennkraft, &cmbBaugroesse, &cmbDurchmesser, &fraLenDiam})
        r->width = widthInRoom(fraSensor.width - r->left);
    txtLength.left = fraLenDiam.width - txtLength.width - 100;
    txtDiameter.left = fraLenDiam.width - txtDiameter.width - 100;
    sldDiameter.width = widthInRoom(txtDiameter.left - sldDiameter.left);
    sldLength.width = widthInRoom(txtLength.left - sldLength.left);

    fraHV.left = 1440;
    fraHV.top = 960;
    // Replaces the 24 pixels that resize has just set.
    picSensor.top = 300;

    dynvaneControlOpt1.width = page.width - 100;
    dynvaneControlOpt1.left = 50;
    // The 700 is the 100 above the control plus 600 below it, where the page's buttons stand.
    dynvaneControlOpt1.height = page.height - tabSensors.top - tabSensors.height - 700;
    dynvaneControlOpt1.top = tabSensors.top + tabSensors.height + 100;
}

} // namespace vantrel
