// The turnable drawing classes: points in cartesian and polar form, arrows, the sensor box.
#include "forcediagram/turnable/cturnablearrow.h"
#include "forcediagram/turnable/cturnablewalnbox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace vantrel::turnable;

namespace {

void expectPos(const CPosition &p, float x, float y, float tol = 0.05f)
{
    float px, py;
    p.GetPos(px, py, 1.0f);
    EXPECT_NEAR(px, x, tol);
    EXPECT_NEAR(py, y, tol);
}

struct Picture
{
    PictureBox pic;
    PicLine *l[8];
    PicLabel *cap, *cur;
    PicShape *circle;
    Picture()
    {
        for (int i = 0; i < 8; ++i)
            l[i] = pic.add<PicLine>(QStringLiteral("l"), i);
        cap = pic.add<PicLabel>(QStringLiteral("cap"));
        cap->SetWidth(200);
        cap->SetHeight(100);
        cur = pic.add<PicLabel>(QStringLiteral("cur"));
        cur->SetWidth(255);
        cur->SetHeight(255);
        circle = pic.add<PicShape>(QStringLiteral("circle"));
        circle->SetWidth(100);
        circle->SetHeight(100);
    }
};

} // namespace

TEST(CPosition, PolarAnglesOfTheFourDirectionsAndTheCentre)
{
    struct Case { float x, y, r, omega; } cases[] = {
        {1100, 1000, 100, 0}, {1000, 900, 100, 90}, {900, 1000, 100, 180}, {1000, 1100, 100, 270},
        {1000, 1000, 0, 270}, {1100, 900, 141.421f, 45}, {900, 1100, 141.421f, 225},
    };
    for (const Case &c : cases) {
        CPosition p;
        p.SetOffset(1000, 1000);
        p.SetPos(c.x, c.y);
        float r, om;
        p.GetPolar(r, om);
        EXPECT_NEAR(r, c.r, 0.01) << c.x << "," << c.y;
        EXPECT_NEAR(om, c.omega, 0.001) << c.x << "," << c.y;
    }
}

TEST(CPosition, OffsetMovesThePointWithTheCentre)
{
    CPosition fresh;
    fresh.SetOffset(500, 300);
    expectPos(fresh, 500, 300);
    EXPECT_EQ(fresh.GetOmega(), 270.0f);

    CPosition p;
    p.SetOffset(1000, 1000);
    p.SetPos(1100, 900);
    p.SetOffset(2000, 1500);
    expectPos(p, 2100, 1400);
    float r, om;
    p.GetPolar(r, om);
    EXPECT_NEAR(r, 141.421, 0.01);
    EXPECT_NEAR(om, 45, 0.001);
}

TEST(CPosition, TurnFoldsWithTheRoundedAngle)
{
    struct Case { float in, out; } cases[] = {{450, 90}, {360, 0}, {359.6f, 359.6f}, {-90, 270}, {-0.5f, 359.5f}, {720, 0}};
    for (const Case &c : cases) {
        CPosition p;
        p.SetOffset(0, 0);
        p.SetPolar(100, 10);
        p.TurnToOmega(c.in);
        float r, om;
        p.GetPolar(r, om);
        EXPECT_NEAR(om, c.out, 1e-3) << c.in;
        EXPECT_EQ(r, 100.0f);
    }
}

TEST(CPosition, SetPolarKeepsTheAngleUnfoldedAndScaledReads)
{
    CPosition p;
    p.SetOffset(1000, 1000);
    p.SetPolar(100, 450);
    EXPECT_EQ(p.GetOmega(), 450.0f);
    expectPos(p, 1000, 900, 0.01f);
    float x, y;
    p.GetPos(x, y, 2.0f);
    EXPECT_NEAR(x, 1000, 0.05);
    EXPECT_NEAR(y, 800, 0.05);
    p.GetPos(x, y, 0.0f);
    EXPECT_NEAR(x, 1000, 1e-3);
    EXPECT_NEAR(y, 1000, 1e-3);
    p.Resize(0);
    expectPos(p, 1000, 1000, 1e-3f);
    EXPECT_EQ(p.GetOmega(), 450.0f);
}

TEST(CTurnableArrow, PlacingGivesHeadsAndCaptionByDirection)
{
    struct Case { float sx, sy, dx, dy, h0x, h0y, h1x, h1y, lx, ly; } cases[] = {
        {1000, 1000, 1600, 1000, 1480, 1120, 1480, 880, 1700, 1000},  // right
        {1000, 1000, 1000, 400, 880, 520, 1120, 520, 1000, 300},      // up
        {1000, 1000, 1000, 1600, 880, 1480, 1120, 1480, 1000, 1700},  // down
        {1000, 1000, 400, 1000, 520, 1120, 520, 880, 300, 1000},      // left
        {1000, 1000, 1000, 1000, 880, 1120, 1120, 1120, 1000, 900},   // zero length: as up
    };
    for (const Case &c : cases) {
        Picture pic;
        CTurnableArrow a;
        a.Init(pic.l[0], pic.l[1], pic.l[2], pic.cap);
        a.SetCenter(2000, 2000);
        a.SetPosition(c.sx, c.sy, c.dx, c.dy);
        expectPos(a.head(0), c.h0x, c.h0y);
        expectPos(a.head(1), c.h1x, c.h1y);
        expectPos(a.labelPos(), c.lx, c.ly);
        // The caption label is centred on its point; the head strokes start at the tip.
        EXPECT_NEAR(pic.cap->Left(), c.lx - 100, 0.05);
        EXPECT_NEAR(pic.cap->Top(), c.ly - 50, 0.05);
        EXPECT_NEAR(pic.l[1]->X1, c.dx, 0.05);
        EXPECT_NEAR(pic.l[1]->X2, c.h0x, 0.05);
    }
}

TEST(CTurnableArrow, TurnsRigidlyAndTheHandleFollowsOnlyWhenAsked)
{
    Picture pic;
    CTurnableArrow a;
    a.Init(pic.l[0], pic.l[1], pic.l[2], pic.cap);
    a.SetCenter(1000, 1000);
    a.AttachCursor(pic.cur);
    a.SetPosition(1000, 1500, 1000, 2000); // radial, pointing down: source 500, tip 1000 below the centre
    const float curLeft = pic.cur->Left(), curTop = pic.cur->Top();
    a.TurnToDestAngle(90, false);
    expectPos(a.dest(), 1000, 0, 0.1f);
    expectPos(a.source(), 1000, 500, 0.1f);
    EXPECT_EQ(pic.cur->Left(), curLeft);
    EXPECT_EQ(pic.cur->Top(), curTop);
    a.RestoreCursor();
    EXPECT_NEAR(pic.cur->Left(), 1000 - 127.5, 0.1);
    EXPECT_NEAR(pic.cur->Top(), 0 - 127.5, 0.1);
    a.TurnToSourceAngle(0, true);
    expectPos(a.source(), 1500, 1000, 0.1f);
    expectPos(a.dest(), 2000, 1000, 0.1f);
    EXPECT_NEAR(a.GetDestAngle(), 0, 1e-3);
}

TEST(CTurnableArrow, LengthFactorScalesTheDrawingNotTheGeometry)
{
    Picture pic;
    CTurnableArrow a;
    a.Init(pic.l[0], pic.l[1], pic.l[2], pic.cap);
    a.SetCenter(1000, 1000);
    a.SetPosition(1000, 1000, 1000, 1600);
    a.SetLengthFactor(2);
    EXPECT_NEAR(pic.l[0]->Y2, 2200, 0.1);
    EXPECT_NEAR(pic.l[1]->Y2, 1000 + 2 * 480, 0.1);
    EXPECT_NEAR(pic.cap->Top() + 50, 1000 + 2 * 700, 0.1);
    float x, y;
    a.GetLength(x, y);
    EXPECT_NEAR(x, 0, 1e-3);
    EXPECT_NEAR(y, 600, 1e-3);
    a.Resize(0.5f); // halves radii without drawing
    EXPECT_NEAR(pic.l[0]->Y2, 2200, 0.1);
    a.SetCenter(1000, 1000);
    EXPECT_NEAR(pic.l[0]->Y2, 1600, 0.1);
}

TEST(CTurnableArrow, VisibleSwitchesOnlyWhatIsAttached)
{
    Picture pic;
    CTurnableArrow a;
    a.Init(pic.l[0], pic.l[1], pic.l[2], pic.cap);
    a.Visible(false);
    EXPECT_FALSE(pic.l[0]->Visible());
    EXPECT_FALSE(pic.cap->Visible());
    EXPECT_TRUE(pic.cur->Visible());
    EXPECT_TRUE(pic.circle->Visible());
    a.SetCircle(pic.circle);
    a.AttachCursor(pic.cur);
    a.Visible(false);
    EXPECT_FALSE(pic.cur->Visible());
    EXPECT_FALSE(pic.circle->Visible());
}

TEST(CTurnableControl, StaysCentredOnItsPoint)
{
    PictureBox pic;
    PicLabel *box = pic.add<PicLabel>(QStringLiteral("box"));
    box->SetWidth(700);
    box->SetHeight(300);
    CTurnableControl c;
    c.Init(box);
    c.SetCenter(1000, 1500);
    c.SetPosition(2000, 1500);
    EXPECT_NEAR(box->Left(), 1650, 0.01);
    EXPECT_NEAR(box->Top(), 1350, 0.01);
    c.TurnToAngle(90);
    EXPECT_NEAR(box->Left() + 350, 1000, 0.1);
    EXPECT_NEAR(box->Top() + 150, 500, 0.1);
}

// What a drag meets: an event-taking control first, else a line or shape that stops drags where it is drawn
// (a line within half its pen width plus half a pixel, a circle inside its ellipse), else the bare picture.
TEST(PictureBox, DragTargetsAreControlsThenDrawnGraphics)
{
    PictureBox pic;
    const float px = float(pic.twipsPerPixelX());
    PicShape *circle = pic.add<PicShape>(QStringLiteral("circle"));
    circle->kind = PicShape::Circle;
    circle->Move(0, 0);
    circle->SetWidth(1000);
    circle->SetHeight(1000);
    PicLine *line = pic.add<PicLine>(QStringLiteral("line"));
    line->BorderWidth = 2; // reaches 1.5 pixels either side
    line->SetEnds(2000, 500, 5000, 500);
    PicLine *passive = pic.add<PicLine>(QStringLiteral("passive"));
    passive->SetEnds(2000, 2000, 5000, 2000);
    PicLabel *label = pic.add<PicLabel>(QStringLiteral("label"));
    label->takesMouse = true;
    label->Move(4000, 0);
    label->SetWidth(500);
    label->SetHeight(1000);
    circle->stopsDrags = line->stopsDrags = true;

    struct Case { float x, y; PicObject *target; } cases[] = {
        {500, 500, circle}, {990, 500, circle}, {60, 60, nullptr}, // a corner of the bounds is outside the circle
        {3000, 500 + 1.4f * px, line}, {3000, 500 - 1.6f * px, nullptr},
        {5000 + 1.4f * px, 500, line}, {5000 + 1.6f * px, 500, nullptr}, // the round cap
        {4200, 500, label},  // a label over the line keeps the pointer
        {3000, 2000, nullptr}, // a line that does not stop drags
    };
    for (const Case &k : cases)
        EXPECT_EQ(pic.dragTargetAt(k.x, k.y), k.target) << k.x << "," << k.y;
    // Only event-taking controls are under the mouse itself; graphics let clicks through.
    EXPECT_EQ(pic.objectAt(500, 500), nullptr);
    // What is being dragged lets the drag through to what lies beneath.
    const PicObject *const dragged[] = {line};
    EXPECT_EQ(pic.dragTargetAt(3000, 500, dragged), nullptr);
    circle->SetVisible(false);
    EXPECT_EQ(pic.dragTargetAt(500, 500), nullptr);
}

// A real text box carried the same way: the widget itself follows every move, in whole pixels of the picture.
TEST(CTurnableControl, MovesACarriedWidget)
{
    PictureBox pic;
    const double tpp = pic.twipsPerPixelX();
    auto *edit = new QLineEdit(&pic);
    PicWidget *box = pic.add<PicWidget>(QStringLiteral("box"), -1, edit);
    box->SetWidth(700);
    box->SetHeight(300);
    EXPECT_EQ(edit->size(), QSize(int(std::lround(700 / tpp)), int(std::lround(300 / tpp))));
    CTurnableControl c;
    c.Init(box);
    c.SetCenter(1000, 1500);
    struct Case { float angle, left, top; } cases[] = {
        // Centre 1000 twips right of the turning centre, then turned to 90 (up) and 180 (left).
        {0, 1650, 1350}, {90, 650, 350}, {180, -350, 1350},
    };
    c.SetPosition(2000, 1500);
    for (const Case &k : cases) {
        c.TurnToAngle(k.angle);
        EXPECT_NEAR(box->Left(), k.left, 0.1) << k.angle;
        EXPECT_EQ(edit->pos(), QPoint(int(std::lround(k.left / tpp)), int(std::lround(k.top / tpp)))) << k.angle;
    }
}

TEST(CTurnableWALNBox, PlacementModesAndAxis)
{
    Picture pic;
    CTurnableWALNBox b;
    b.Init(pic.l[0], pic.l[1], pic.l[2], pic.cap, pic.l[3], pic.l[4], pic.l[5], pic.l[6], 400, 600);
    b.SetCenter(3000, 2000);
    b.SetPosition(3000, 3000);
    expectPos(b.corner(0), 2700, 2800);
    expectPos(b.corner(1), 3300, 2800);
    expectPos(b.corner(2), 3300, 3200);
    expectPos(b.corner(3), 2700, 3200);
    expectPos(b.arrow().source(), 3000, 3000);
    expectPos(b.arrow().dest(), 3000, 3300);
    EXPECT_NEAR(b.GetAngle(), 270, 1e-3); // before any SetMode

    b.SetMode(5);
    b.SetMode(0);
    EXPECT_EQ(b.mode(), 0);
    expectPos(b.arrow().dest(), 3000, 3300);
    b.SetMode(2);
    expectPos(b.arrow().dest(), 3300, 3000);

    const float expected[] = {270, 0, 180, 90};
    for (short m = 1; m <= 4; ++m) {
        b.SetMode(m);
        EXPECT_NEAR(b.GetAngle(), expected[m - 1], 1e-3) << m;
    }
}

TEST(CTurnableWALNBox, TurnsToTheTipAngleAndKeepsItsHalfHeight)
{
    Picture pic;
    CTurnableWALNBox b;
    b.Init(pic.l[0], pic.l[1], pic.l[2], pic.cap, pic.l[3], pic.l[4], pic.l[5], pic.l[6], 400, 600);
    b.SetCenter(3000, 2000);
    b.SetPosition(3000, 3000);
    b.SetMode(1);
    b.TurnToDestAngle(300, true);
    EXPECT_NEAR(b.arrow().GetDestAngle(), 300, 1e-3);
    EXPECT_NEAR(b.arrow().GetSourceAngle(), 300, 1e-3);

    CTurnableWALNBox c;
    c.Init(pic.l[0], pic.l[1], pic.l[2], pic.cap, pic.l[3], pic.l[4], pic.l[5], pic.l[6], 400, 600);
    c.SetCenter(3000, 2000);
    c.SetPosition(3000, 3000);
    c.Resize(2);
    c.SetCenter(3000, 2000);
    expectPos(c.arrow().source(), 3000, 4000, 0.1f);
    c.SetMode(2);
    expectPos(c.arrow().dest(), 3300, 4000, 0.1f); // 1.5 x the half height given to Init
}

namespace {
// The colour of pixel (x, y) when a disc of `fillRadius` under a ring between `inner` and `outer`, centred on
// `c`, is drawn over `back`: each pixel split into 32 x 32 points, each point taking the colour of what it
// lies in.
QRgb sampledCircle(int x, int y, QPointF c, double fillRadius, QColor fill, double inner, double outer, QColor ring,
                   QColor back)
{
    constexpr int n = 32;
    double r = 0, g = 0, b = 0;
    for (int sy = 0; sy < n; ++sy)
        for (int sx = 0; sx < n; ++sx) {
            const double d = std::hypot(x + (sx + 0.5) / n - c.x(), y + (sy + 0.5) / n - c.y());
            const QColor &k = d >= inner && d <= outer ? ring : fill.isValid() && d < fillRadius ? fill : back;
            r += k.red();
            g += k.green();
            b += k.blue();
        }
    return qRgb(int(std::lround(r / (n * n))), int(std::lround(g / (n * n))), int(std::lround(b / (n * n))));
}
} // namespace

// A circle is drawn with each pixel taking the part of it that the disc and the ring cover: against the same
// circle sampled at a thousand points per pixel, for large and small circles, thin and thick rings, with and
// without a disc under the ring, off the pixel grid.
TEST(PictureBox, SmoothCirclesCoverWhatTheCircleCovers)
{
    struct Case {
        double radius, offset, width;
        bool filled;
    };
    const Case cases[] = {{145.2, 0.0, 3, false}, {145.2, 0.37, 3, false}, {97.6, 0.5, 1, false},
                          {12.3, 0.71, 3, false}, {17.3, 0.41, 1, true},   {60.2, 0.0, 2, true}};
    const QColor back(200, 200, 200), fill(255, 0, 0), ring(0, 0, 128);
    for (const Case &k : cases) {
        const int size = int(2 * k.radius) + 12;
        QImage image(size, size, QImage::Format_RGB32);
        image.fill(back);
        const QPointF c(size / 2.0 + k.offset, size / 2.0 - 0.6 * k.offset);
        const double inner = k.radius - k.width / 2, outer = k.radius + k.width / 2;
        const QColor under = k.filled ? fill : QColor();
        {
            QPainter p(&image);
            ASSERT_TRUE(drawSmoothCircle(p, c, k.radius, under, inner, outer, ring));
        }
        int worst = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Pixels well inside a ring without a disc, or well outside the circle, are left as they were.
                const double d = std::hypot(x + 0.5 - c.x(), y + 0.5 - c.y());
                const QRgb want = (d > outer + 1 || (!k.filled && d < inner - 1))
                                      ? back.rgb()
                                      : sampledCircle(x, y, c, k.radius, under, inner, outer, ring, back);
                const QRgb got = image.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(got) - qRed(want)), std::abs(qGreen(got) - qGreen(want)),
                                  std::abs(qBlue(got) - qBlue(want))});
            }
        EXPECT_LE(worst, 4) << "radius " << k.radius << ", offset " << k.offset << ", width " << k.width;
    }
    // A painter that scales is left to Qt.
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(back);
    QPainter p(&image);
    p.scale(2, 2);
    EXPECT_FALSE(drawSmoothCircle(p, QPointF(10, 10), 8, QColor(), 7, 9, ring));
    p.end();
    EXPECT_EQ(image.pixel(20, 2), back.rgb());
}

namespace {
// Two pictures with the same labels: one painted again and again (its labels drawn from what they kept),
// one made anew for each look (drawn directly).
struct LabelPicture {
    PictureBox pic;
    PicLabel *value, *caption, *below;
    LabelPicture()
    {
        pic.resize(300, 120);
        value = pic.add<PicLabel>(QStringLiteral("value"));
        value->alignment = Qt::AlignRight;
        caption = pic.add<PicLabel>(QStringLiteral("caption"));
        caption->transparent = true;
        below = pic.add<PicLabel>(QStringLiteral("below"));
        for (PicLabel *l : {value, caption, below})
            l->setFontSpec(QStringLiteral("Arial"), 10);
    }
    // The look at step `k`: captions, colours, places within a pixel and widths change from step to step.
    void look(int k)
    {
        value->SetCaption(k % 2 ? QStringLiteral("1131 N") : QStringLiteral("200 N"));
        value->Move(300 + 7.5f * k, 150);
        value->SetWidth(1500 + 10.0f * k);
        value->SetHeight(300);
        // Steps 3 and 4 differ only by the caption's colour.
        caption->SetCaption(k < 2 ? QStringLiteral("FB") : QStringLiteral("FM"));
        caption->SetForeColor(k == 4 ? 0x0000FF : 0);
        caption->Move(90 + 4.0f * std::min(k, 3), 600);
        caption->SetWidth(200); // narrower than its caption, which is not clipped
        caption->SetHeight(300);
        below->SetCaption(QStringLiteral("Per sensor:\r\nFGR"));
        below->Move(90, 1000 + 3.0f * k);
        below->SetWidth(1800);
        below->SetHeight(500);
    }
    QImage drawn() { return pic.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

int worstDifference(const QImage &a, const QImage &b)
{
    int worst = a.size() == b.size() ? 0 : 256;
    for (int y = 0; worst < 256 && y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}
} // namespace

// A label that is painted alike again is drawn from a picture of its caption; after every change of caption,
// colour, width or place within a pixel it must look as the caption drawn directly (but for the rounding of
// smoothed edges drawn through a picture).
TEST(PictureBox, LabelsDrawnAgainLookAsDrawnDirectly)
{
    LabelPicture kept;
    for (int k = 0; k < 5; ++k) {
        kept.look(k);
        LabelPicture direct;
        direct.look(k);
        const QImage want = direct.drawn();
        for (int paint = 0; paint < 3; ++paint)
            EXPECT_LE(worstDifference(kept.drawn(), want), 2) << "look " << k << ", paint " << paint;
    }
}

// A label's caption may reach beyond the label; when it changes, the part repainted must hold all of the old
// caption, or pieces of it stay on the screen.
TEST(PictureBox, ACaptionWiderThanItsLabelIsRepaintedWhole)
{
    PictureBox pic;
    pic.resize(320, 80);
    auto *label = pic.add<PicLabel>(QStringLiteral("value"));
    label->setFontSpec(QStringLiteral("Arial"), 12);
    label->Move(150, 300);
    label->SetWidth(300); // 20 pixels, far narrower than its caption
    label->SetHeight(300);
    label->SetCaption(QStringLiteral("Nominal force 12345 N"));
    pic.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&pic));
    QApplication::processEvents();
    label->SetCaption(QStringLiteral("5 N"));
    QApplication::processEvents();
    const QImage shown = pic.screen()->grabWindow(pic.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage full = pic.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown.copy(pic.rect()), full);
}
