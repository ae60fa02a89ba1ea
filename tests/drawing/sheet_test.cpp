// The sheet as the preview draws it on a recording canvas: the force diagram's legend values, labels and angle
// mark, the version line, the frame drawn first and last, the mounting notes by sensor type, and the family
// layout reached by each sensor type. Expected values are worked out by hand.
#include "drawing/forces.h"
#include "drawing/outputtarget.h"
#include "drawing/page.h"
#include "tests/drawing/drawingsupport.h"

#include <algorithm>

using namespace vantrel::test;

namespace {

class Sheet : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        // Forces: FB 1000 N over the roller from 90 to 180 degrees, roller weight 50 N.
        design({{4, "1000"}, {7, "100"}, {10, "90"}, {11, "180"}, {14, "50"}, {21, "315"}, {27, "800"},
                {28, "80"}, {29, "225"}, {30, "700"}, {31, "70"}, {32, "25"}, {36, "60"}});
    }
    // Runs the force diagram alone on the canvas, centred at (100, 100) on screen.
    void diagram(const char *type, double r = 40)
    {
        design({{16, type}});
        box.clear();
        dc = DrawingContext{};
        vantrel::drawing::ScreenTarget screen(dc, box);
        dc.target = &screen;
        dc.surface = &box;
        dc.scale = 1;
        dc.objectScale = 1;
        dc.origin = Punkt{100, 100};
        Zeichne_Kraefte(dc, r);
        dc.target = nullptr;
        dc.surface = nullptr;
    }
    bool drew(const QString &text) const
    {
        return std::any_of(box.texts.begin(), box.texts.end(), [&](const auto &t) { return t.text == text; });
    }
    int count(const QString &text) const
    {
        return int(std::count_if(box.texts.begin(), box.texts.end(), [&](const auto &t) { return t.text == text; }));
    }
    // Lines of the frame from (0, 0) to (277, 0).
    int frameBottoms() const
    {
        return int(std::count_if(box.lines.begin(), box.lines.end(), [](const auto &l) {
            return l.a.X == 0 && l.a.Y == 0 && l.b.X == 277 && l.b.Y == 0;
        }));
    }
    void preview()
    {
        box = RecordingSurface{};
        Zeichnung_Anzeigen(box);
    }

    RecordingSurface box;
    // The context of the last diagram drawn alone.
    DrawingContext dc;
};

TEST_F(Sheet, ForceLegendHoldsTheDesignsForcesAndTheResultant)
{
    // FR = |FB (cos 0 + cos 270, sin 0 + sin 270) - (0, FG)| = |(1000, -1050)| = 1450 N.
    diagram("11");
    struct Entry {
        int index;
        const char *text;
    };
    for (const Entry e : {Entry{51, "= 100 N"}, Entry{52, "= 1000 N"}, Entry{53, "= 50 N"}, Entry{54, "= 80 N"},
                          Entry{55, "= 800 N"}, Entry{56, "= 1450 N"}, Entry{57, "= 70 N"}, Entry{58, "= 700 N"},
                          Entry{59, "= 95 N"}, Entry{60, "= 725 N"}, Entry{61, "= 25 N"}, Entry{62, "= 60 N"},
                          Entry{22, "(180°)"}, Entry{23, "(90°)"}, Entry{12, "FB/2"}, Entry{13, "FG/2"},
                          Entry{14, "FGR"}, Entry{15, "FM/2"}, Entry{16, "FMR"}})
        EXPECT_EQ(dc.placeholders[e.index], QString::fromUtf8(e.text)) << "entry " << e.index;
    // The legend shows the labels as they stood before the halves were marked.
    EXPECT_TRUE(drew(QStringLiteral("FB")));
    EXPECT_TRUE(drew(QStringLiteral("FB/2"))) << "the arrows are labelled after the halves were marked";
    // Wrap angle 90 degrees; the mark of d = 315 is -45 degrees.
    EXPECT_TRUE(drew(QStringLiteral("90°")));
    EXPECT_TRUE(drew(QStringLiteral("-45°")));
    EXPECT_TRUE(drew(QStringLiteral("Eff. roller weight"))) << "legend supplement of the other types";

    gUnitSystem = 2;
    diagram("5");
    EXPECT_EQ(dc.placeholders[56], QStringLiteral("= 326 lb (1450 N)"));
    EXPECT_EQ(dc.placeholders[12], QStringLiteral("FB"));
    EXPECT_EQ(dc.placeholders[15], QStringLiteral("FM"));
}

TEST_F(Sheet, AngleMarkByTypeAndMeasuringDirection)
{
    struct Case {
        const char *type, *d, *mark; // mark: nullptr when no mark is drawn
    };
    for (const Case c : {Case{"2", "315", nullptr}, Case{"2", "300", "-15°"}, Case{"3", "30", "-15°"},
                         Case{"11", "30", "30°"}, Case{"5", "200", "-160°"}, Case{"11", "90", nullptr},
                         Case{"11", "180", nullptr}, Case{"11", "270", nullptr}, Case{"13", "0", nullptr}}) {
        design({{21, c.d}});
        diagram(c.type);
        int marks = 0;
        for (const auto &t : box.texts)
            if (t.text.endsWith(QStringLiteral("°")) && t.text != QStringLiteral("90°"))
                ++marks;
        if (c.mark) {
            EXPECT_TRUE(drew(QString::fromUtf8(c.mark))) << "type " << c.type << ", d " << c.d;
            EXPECT_EQ(marks, 1) << "type " << c.type << ", d " << c.d;
        } else {
            EXPECT_EQ(marks, 0) << "type " << c.type << ", d " << c.d;
        }
    }
    // Type 2 takes the legend supplement with the forces plus the roller weight.
    design({{21, "315"}});
    diagram("2");
    EXPECT_TRUE(drew(QStringLiteral("Meas. force max. + FG")));
    EXPECT_FALSE(drew(QStringLiteral("Eff. roller weight")));
}

TEST_F(Sheet, VersionLineFrameTwiceAndTheMountingNotes)
{
    design({{16, "5"}, {23, "TALN100.100"}, {18, "100"}});
    preview();
    EXPECT_TRUE(drew(QStringLiteral("Vantrel V2.1.5")));
    EXPECT_EQ(frameBottoms(), 2) << "the frame is drawn first and again over everything";

    gDoc->warnings->SetWarning(3);
    preview();
    EXPECT_TRUE(drew(QStringLiteral("Vantrel V2.1.5/1")));
    gDoc->warnings->ClearWarning(3);

    const QString general = QStringLiteral("Observe the mounting position: the arrow on the sensor shows the "
                                           "measuring direction.");
    const QString waln = QStringLiteral("Observe the mounting position: mount the WALN with its base plate level.");
    struct Case {
        const char *type;
        bool general, waln;
    };
    for (const Case c : {Case{"4", true, false}, Case{"10", true, false}, Case{"11", false, true},
                         Case{"5", false, false}, Case{"04", false, false}}) {
        design({{16, c.type}});
        preview();
        EXPECT_EQ(drew(general), c.general) << "type " << c.type;
        EXPECT_EQ(drew(waln), c.waln) << "type " << c.type;
    }
}

TEST_F(Sheet, EveryTypeReachesItsFamilyLayoutAndNoOtherTextDoes)
{
    // Each layout draws the force diagram once, whose legend heads with "Forces"; the family's own texts
    // tell the layouts apart where they carry one.
    struct Case {
        const char *type, *base, *marker;
    };
    for (const Case c : {Case{"1", "EALN020.20", nullptr}, Case{"2", "DALN016.100.10", nullptr},
                         Case{"3", "DALN016D.100-200.10", nullptr}, Case{"4", "BALN025.200.H", "BALN / HALN"},
                         Case{"5", "TALN100.100", nullptr}, Case{"6", "TALN400.200", "TALN400"},
                         Case{"7", "TALN800.2000", "TALN800"}, Case{"8", "T900-060.50", nullptr},
                         Case{"9", "T9M-030.10", nullptr}, Case{"10", "", "BALN / HALN"}, Case{"11", "", "WALN"},
                         Case{"12", "YALN040.100", nullptr}, Case{"13", "JALN020.200", "Shaft ø"},
                         Case{"14", "V203-17.100", nullptr}, Case{"15", "", nullptr}, Case{"16", "", nullptr},
                         Case{"17", "", nullptr}, Case{"18", "", "TALN300"}, Case{"19", "", nullptr},
                         Case{"20", "", nullptr}}) {
        design({{16, c.type}, {23, c.base}});
        preview();
        EXPECT_EQ(count(QStringLiteral("Forces")), 1) << "type " << c.type;
        if (c.marker) {
            EXPECT_TRUE(drew(QString::fromUtf8(c.marker))) << "type " << c.type;
        }
    }
    for (const char *type : {"02", " 2", "2.0", "21", "0", ""}) {
        design({{16, type}, {23, "DALN016.100.10"}});
        preview();
        EXPECT_EQ(count(QStringLiteral("Forces")), 0) << "type '" << type << "'";
        EXPECT_EQ(frameBottoms(), 2) << "type '" << type << "'";
        EXPECT_TRUE(drew(QStringLiteral("Vantrel V2.1.5"))) << "type '" << type << "'";
    }
}

} // namespace
