// The placeholder texts of the sheet, filled from a design and its catalogue row: title block, order number
// with nominal forces, the dimensions of each family with their tolerance classes (SI) or inch values (US),
// the inch texts themselves and how a symbol text names an entry. Expected texts are worked out by hand from
// the catalogue rows (millimetres / 25.4, five significant digits, two decimals).
#include "drawing/forces.h"
#include "drawing/placeholders.h"
#include "drawing/primitives.h"
#include "tests/drawing/drawingsupport.h"

using namespace vantrel::test;

namespace {

class Placeholders : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        for (auto &p : dc.placeholders)
            p = QStringLiteral("old");
    }
    // Fills the entries for the design in the given unit system.
    void fill(int unitSystem)
    {
        gUnitSystem = unitSystem;
        Platzhalter_Fuellen(dc);
    }
    struct Entry {
        int index;
        const char *text;
    };
    void expectEntries(std::initializer_list<Entry> entries, const char *what)
    {
        for (const Entry &e : entries)
            EXPECT_EQ(dc.placeholders[e.index], QString::fromUtf8(e.text)) << what << ", entry " << e.index;
    }
    // The context of one drawing job, filled again by each fill.
    DrawingContext dc;
};

TEST(InchTexts, MillimetresInInchesToTwoDecimals)
{
    struct Case {
        const char *mm, *inch;
    };
    for (const Case c : {Case{"40", "(1.57\")"}, Case{"25", "(0.98\")"}, Case{"37.5", "(1.48\")"},
                         Case{"37,5", "(1.48\")"}, Case{"125", "(4.92\")"}, Case{"12", "(0.47\")"},
                         Case{"30.5", "(1.2\")"}})
        EXPECT_EQ(Zoll_Text(QString::fromUtf8(c.mm)), QString::fromUtf8(c.inch)) << c.mm;
    QString t = QStringLiteral("ø25");
    EXPECT_EQ(Zoll_Text_Ohne_Praefix(t), QStringLiteral("(0.98\")"));
    Zoll_Anhaengen_Ohne_Praefix(t);
    EXPECT_EQ(t, QStringLiteral("ø25(0.98\")"));
    QString u = QStringLiteral("125");
    Zoll_Anhaengen(u);
    EXPECT_EQ(u, QStringLiteral("125(4.92\")"));
}

TEST(PlaceholderNames, TwoCharactersAfterTheBracketNameTheEntry)
{
    DrawingContext dc;
    for (std::size_t i = 0; i < dc.placeholders.size(); ++i)
        dc.placeholders[i] = QStringLiteral("  entry %1 ").arg(i);
    EXPECT_EQ(Platzhalter_Text(dc, QStringLiteral("<07>")), QStringLiteral("entry 7"));
    EXPECT_EQ(Platzhalter_Text(dc, QStringLiteral("<7>")), QStringLiteral("entry 7"));
    EXPECT_EQ(Platzhalter_Text(dc, QStringLiteral("<62>")), QStringLiteral("entry 62"));
    EXPECT_EQ(Platzhalter_Text(dc, QStringLiteral("<63>")), QString());
    EXPECT_EQ(Platzhalter_Text(dc, QStringLiteral("<-1>")), QString());
    EXPECT_EQ(Platzhalter_Text(dc, QStringLiteral("<>")), QStringLiteral("entry 0"));
    EXPECT_EQ(Platzhalter_Text(dc, QStringLiteral("<ab>")), QStringLiteral("entry 0"));
}

TEST_F(Placeholders, TitleBlockFromTheDesignWithTheDateByUnitSystem)
{
    design({{1, "Müller & Söhne"}, {3, "Line 4"}, {33, "Winder"}, {35, "2024-03-07"}, {16, "5"},
            {23, "TALN100.100"}, {24, "-X"}, {18, "100"}, {19, ""}});
    fill(1);
    expectEntries({{0, "Winder"}, {1, "07.03.2024"}, {2, "Tester"}, {3, "Müller & Söhne"}, {4, "Line 4"},
                   {5, "TALN100.100-X (100 N)"}},
                  "SI");
    fill(2);
    expectEntries({{1, "03/07/2024"}, {5, "TALN100.100-X (100 N {22 lb})"}}, "US");
}

TEST_F(Placeholders, OrderNumberWithTheSecondNominalForceAndItsPounds)
{
    // 1 lb of force is 0.45359237 x 9.81 N: 100 N 22.47 lb, 250 N 56.18 lb, 500 N 112.37 lb.
    struct Case {
        const char *force, *force2;
        int unitSystem;
        const char *tail;
    };
    for (const Case c : {Case{"100", "0", 1, " (100 N)"}, Case{"100", "250", 1, " (100/250 N)"},
                         Case{"500", "", 2, " (500 N {112 lb})"}, Case{"100", "250", 2, " (100/250 N {22/56 lb})"},
                         Case{"100", "0", 2, " (100 N {22 lb})"},
                         // 500.596 N are 112.500 lb: a half rounds to the even pound.
                         Case{"500.596", "", 2, " (500.596 N {112 lb})"}}) {
        design({{16, "3"}, {23, "DALN016D.100-200.10"}, {24, ""}, {18, c.force}, {19, c.force2}});
        fill(c.unitSystem);
        EXPECT_EQ(dc.placeholders[5], QStringLiteral("DALN016D.100-200.10") + QString::fromUtf8(c.tail))
            << c.force << "/" << c.force2 << " in unit system " << c.unitSystem;
    }
}

TEST_F(Placeholders, DimensionsOfTheTurnedFamiliesWithFitsOrInches)
{
    // TALN100.100: Di 25, dLoch 9, Da 80. TALN400.200: Di 30, dLoch 11, Da 100, g2 "20", x1 125, x2 "95",
    // x3 16. TALN800.2000: Di 50, dLoch 17, Da 180, g2 "30", x1 220, x2 "170", x3 25.
    design({{16, "5"}, {23, "TALN100.100"}});
    fill(1);
    expectEntries({{30, "ø25j6"}, {31, "ø9"}, {32, "ø80"}, {33, "old"}, {40, "old"}}, "type 5 SI");
    fill(2);
    expectEntries({{30, "ø25"}, {31, "ø9"}, {32, "ø80"}, {40, "(0.98\")"}, {41, "(0.35\")"}, {42, "(3.15\")"}},
                  "type 5 US");

    design({{16, "6"}, {23, "TALN400.200"}});
    fill(1);
    expectEntries({{30, "ø30j6"}, {31, "ø11"}, {32, "ø100"}, {33, "20"}, {34, "37"}, {35, "125H10"}, {36, "95"},
                   {37, "16D10"}},
                  "type 6 SI");
    fill(2);
    expectEntries({{30, "ø30"}, {40, "(1.18\")"}, {41, "(0.43\")"}, {42, "(3.94\")"}, {33, "20(0.79\")"},
                   {34, "37"}, {44, "(1.46\")"}, {35, "125(4.92\")"}, {36, "95(3.74\")"}, {37, "16(0.63\")"}},
                  "type 6 US");

    design({{16, "7"}, {23, "TALN800.2000"}});
    fill(1);
    expectEntries({{30, "ø50j6"}, {33, "30"}, {34, "37.5"}, {35, "220H10"}, {36, "170"}, {37, "25D10"}},
                  "type 7 SI");
    fill(2);
    expectEntries({{34, "37.5"}, {44, "(1.48\")"}, {33, "30(1.18\")"}}, "type 7 US");
}

TEST_F(Placeholders, DimensionsOfTheSmallTurnedFamilies)
{
    // T900-060.50: a 12, L "300", D 60. T9M-030.10: L 200.
    design({{16, "8"}, {23, "T900-060.50"}});
    fill(1);
    expectEntries({{30, "ø12h6"}, {31, "300"}, {32, "ø60"}}, "type 8 SI");
    fill(2);
    expectEntries({{30, "ø12"}, {40, "(0.47\")"}, {31, "300(11.81\")"}, {32, "ø60(2.36\")"}}, "type 8 US");

    design({{16, "9"}, {23, "T9M-030.10"}});
    fill(1);
    expectEntries({{30, "200"}}, "type 9 SI");
    fill(2);
    expectEntries({{30, "200(7.87\")"}}, "type 9 US");
}

TEST_F(Placeholders, DimensionsOfTheYFamilyWithoutTheRadiusInUsUnits)
{
    // YALN040.100: M "M8", d2 40, a1 30, d4 9, l8 "55", l7 42.5, l6 12, l5 "20", d5 17, B 18.
    design({{16, "12"}, {23, "YALN040.100"}});
    fill(1);
    expectEntries({{30, "M8"}, {31, "ø40H7"}, {32, "R30"}, {33, "ø9H14"}, {34, "55"}, {35, "30.5"}, {36, "20"},
                   {7, "ø17H7"}, {8, "18"}},
                  "type 12 SI");
    fill(2);
    expectEntries({{30, "M8"}, {31, "ø40"}, {41, "(1.57\")"}, {32, ""}, {33, "ø9(0.35\")"}, {34, "55(2.17\")"},
                   {35, "30.5"}, {45, "(1.2\")"}, {36, "20"}, {46, "(0.79\")"}, {8, "18"}, {48, "(0.71\")"},
                   {7, "ø17(0.67\")"}},
                  "type 12 US");
}

TEST_F(Placeholders, TwoJournalDimensionsWithTheThreadInTheUsersLanguage)
{
    // DALN016.100.15 is the built-in Q24 design: d2 60, b2 32, d4 "46", s1 "M5"; the bearing bore is item 22.
    design({{16, "2"}, {23, "DALN016.100.15"}, {22, "15"}});
    fill(1);
    EXPECT_TRUE(dc.showQ24View);
    expectEntries({{10, "46"}, {11, "ø for M5"}, {7, "ø15js6"}, {8, "32"}, {9, "ø60"}}, "type 2 SI");
    fill(2);
    expectEntries({{8, "32"}, {48, "(1.26\")"}, {10, "46(1.81\")"}, {7, "ø15(0.59\")"}, {9, "ø60"},
                   {49, "(2.36\")"}},
                  "type 2 US");

    struct Case {
        std::int16_t language;
        const char *thread;
    };
    for (const Case c : {Case{1, "ø für M5"}, Case{3, "ø pour M5"}, Case{4, "ø per M5"}, Case{5, "M5"},
                         Case{7, "M5"}, Case{8, "M5"}}) {
        gLanguage = c.language;
        fill(1);
        EXPECT_EQ(dc.placeholders[11], QString::fromUtf8(c.thread)) << "language " << c.language;
    }
    gLanguage = 2;

    // A row without the special design leaves the extra view off, also after a Q24 design.
    design({{16, "3"}, {23, "DALN016D.100-200.10"}, {22, "10"}});
    fill(1);
    EXPECT_FALSE(dc.showQ24View);
    expectEntries({{8, "38"}, {7, "ø10js6"}}, "type 3 SI");
}

TEST_F(Placeholders, MountedFamiliesGetInchesExceptForTheThread)
{
    // BALN025.200.H: h2 "48", a1 "60", m "40", c1 "M6", b1 "30".
    design({{16, "4"}, {23, "BALN025.200.H"}});
    fill(1);
    expectEntries({{30, "48"}, {31, "60"}, {32, "40"}, {33, "M6"}, {34, "30"}}, "type 4 SI");
    fill(2);
    expectEntries({{30, "48(1.89\")"}, {31, "60(2.36\")"}, {32, "40(1.57\")"}, {33, "M6"}, {34, "30(1.18\")"}},
                  "type 4 US");
}

TEST_F(Placeholders, AdapterAndShaftFamiliesAndTheFamiliesWithoutDimensions)
{
    design({{16, "1"}, {23, "EALN020.20"}, {22, ""}});
    fill(2);
    expectEntries({{30, "D"}}, "type 1 without a size");
    design({{22, "25"}});
    fill(1);
    expectEntries({{30, "25"}}, "type 1");

    // JALN020.200: D_Welle 20, Gewinde "M8".
    design({{16, "13"}, {23, "JALN020.200"}, {15, "800"}, {22, "60"}});
    fill(2);
    expectEntries({{31, "800"}, {32, "60"}, {33, "20"}, {34, "M8"}}, "type 13");

    // A V-series design leaves every dimension entry as it finds it (a drawing job starts with them empty).
    for (auto &p : dc.placeholders)
        p = QStringLiteral("old");
    design({{16, "14"}, {23, "V203-17.100"}});
    fill(2);
    for (int i : {7, 8, 9, 10, 11, 30, 31, 32, 33, 34, 35, 36, 37, 40, 41, 42, 44, 45, 46, 48, 49})
        EXPECT_EQ(dc.placeholders[i], QStringLiteral("old")) << "entry " << i;
}

TEST(ForceTexts, RoundedForDisplayInNewtonsOrPoundsAndNewtons)
{
    gUnitSystem = 1;
    EXPECT_EQ(Kraft_Text(9.876f), QStringLiteral("= 9.88 N"));
    EXPECT_EQ(Kraft_Text(98.76f), QStringLiteral("= 98.8 N"));
    EXPECT_EQ(Kraft_Text(1234.4f), QStringLiteral("= 1234 N"));
    gUnitSystem = 2;
    EXPECT_EQ(Kraft_Text(100), QStringLiteral("= 22.5 lb (100 N)"));
    gUnitSystem = 3;
    EXPECT_EQ(Kraft_Text(100), QString());
    gUnitSystem = 1;
}

} // namespace
