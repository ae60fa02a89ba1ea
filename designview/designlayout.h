#pragma once
// Geometry of the design window, computed without widgets: every rectangle is in twips of its container, as
// the window was designed. The window (designview/forms/frmview1.*) converts them to pixels and applies them.
#include <array>

namespace vantrel {

struct TwipRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
    bool operator==(const TwipRect &) const = default;
};

// Where the shape pictures stand: column and row of the five-by-four grid, and whether the picture lies on
// the window itself (in front of the page frames) rather than in the frame of shapes.
struct ShapeCell {
    int column;
    int row;
    bool onWindow;
};
const std::array<ShapeCell, 20> &shapeGrid();

// Sizes of the toolkit's own decorations that the layout reads back, like a tab strip's inner area.
struct DesignLayoutMetrics {
    double twipsPerPixelX = 15;
    double twipsPerPixelY = 15;
    // Inner area of a tab strip, as insets from its own rectangle (the tab row lies in the top inset).
    double tabInsetLeft = 30;
    double tabInsetTop = 360;
    double tabInsetRight = 30;
    double tabInsetBottom = 30;
};

// State of the layout. Members hold the rectangles the resize procedure writes; the others keep their
// design geometry. Containers: `w` the window, `p<n>` page frame n (0 to 3), `fb` the frame of shapes,
// `ts` the family frame of page 4, `fs` the sensor frame, `ld` the length and diameter frame.
class DesignLayout {
public:
    explicit DesignLayout(const DesignLayoutMetrics &metrics = {});

    // The window's resize procedure: W and H are the window's width and height, tab the selected page 1 to 4.
    void resize(double W, double H, int tab);
    // Fits the frame of the current page to the inner area of tabMain.
    void resizeAndPositionTabFrame(int currentPage);

    const DesignLayoutMetrics &metrics() const { return m_metrics; }
    void setMetrics(const DesignLayoutMetrics &m) { m_metrics = m; }

    // Inner area of a tab strip in its container's coordinates.
    TwipRect clientArea(const TwipRect &tabStrip) const;

    TwipRect tabMain;                    // w
    std::array<TwipRect, 4> fraTabCont;  // w
    std::array<TwipRect, 4> cmdNext;     // p0..p3
    std::array<TwipRect, 3> cmdPrev;     // p1..p3 (index i lies on page i + 1)
    TwipRect cmdHelp3;                   // p3

    // page 1
    TwipRect lblKunde;       // p0
    TwipRect creatingDate;   // p0
    TwipRect picStart;       // p0
    TwipRect english;        // w
    TwipRect deutsch;        // w

    // page 2
    std::array<TwipRect, 2> fraBahnzug;  // p1
    TwipRect fraWalzengewicht;           // p1
    TwipRect ctrlKraft;                  // p1

    // page 3
    TwipRect fraDescription;                  // p2
    TwipRect txtDescription;                  // inside fraDescription
    TwipRect fraBauformen;                    // p2
    std::array<TwipRect, 20> picSelSensor;    // 0..12 in fb, 13..19 in w
    std::array<TwipRect, 20> lblBauform;      // 0..12 in fb, 13..19 inside their picture

    // page 4
    TwipRect tabSensors;      // p3
    TwipRect fraTabSensors;   // p3
    TwipRect fraSensor;       // ts
    TwipRect fraSonderausf;   // ts
    TwipRect fraLagerbock;    // ts
    TwipRect picSensor;       // ts (all twenty family pictures stand at one place)
    TwipRect cmbNennkraft;    // fs
    TwipRect cmbBaugroesse;   // fs
    TwipRect cmbDurchmesser;  // fs
    TwipRect fraLenDiam;      // fs
    TwipRect sldLength;       // ld
    TwipRect sldDiameter;     // ld
    TwipRect txtLength;       // ld
    TwipRect txtDiameter;     // ld
    TwipRect cmdProposal;     // fs
    TwipRect cmdProp;         // fs
    TwipRect cmdReset;        // fs
    TwipRect fraHV;           // fs
    TwipRect dynvaneControlOpt1;  // p3

    // Design size of the window.
    static constexpr double kDesignWidth = 12375;
    static constexpr double kDesignHeight = 7665;
    // Width to height of the start picture.
    static constexpr double kStartPictureRatio = 2.454545;

private:
    void layoutPage1(double W);
    void layoutPage2();
    void layoutPage3();
    void layoutPage4();

    DesignLayoutMetrics m_metrics;
};

} // namespace vantrel
