// The optimisation page on the built catalogue: family changes, the chained lists, options, mounting,
// sliders, proposals and loading saved designs back into the page.
#include "designview/sensorchoice.h"

#include "core/msgbox.h"
#include "core/texts.h"
#include "designview/cataloguelists.h"
#include "tests/designview/choicesupport.h"
#include "tests/designview/fakepage.h"

#include <functional>

using namespace vantrel;
using vantrel::test::FakeList;
using vantrel::test::FakePage;

namespace {

class Page : public vantrel::test::CatalogueTest {};

int indexOf(const FakeList &l, const QString &text)
{
    return int(l.texts().indexOf(text));
}

void choose(FakeList &l, const QString &text)
{
    const int i = indexOf(l, text);
    ASSERT_GE(i, 0) << qPrintable(text) << " not in " << qPrintable(l.texts().join(u'|'));
    l.setListIndex(i);
}

void resetClicks(FakePage &p)
{
    p.force.clicks = p.size.clicks = p.diameter.clicks = 0;
}

TEST_F(Page, AFamilyChangeShowsTheWholeRangeWithNothingChosen)
{
    FakePage p;
    p.page.BuildSensorTabs();
    EXPECT_EQ(p.item(16), "1");
    EXPECT_EQ(p.diameter.texts().first(), "---");
    EXPECT_EQ(p.option2Caption, GetText(111));
    EXPECT_FALSE(p.drawing);

    resetClicks(p);
    vantrel::ScopedSqlRecorder sql;
    p.page.SelectSensorTab(2);
    EXPECT_EQ(p.item(16), "2");
    EXPECT_TRUE(p.diameterFirst);
    EXPECT_EQ(p.diameterLabel, GetText(201));
    // Each list is filled once, unfiltered, and the fill's selection of entry 0 is its one click.
    EXPECT_EQ(p.force.clicks, 1);
    EXPECT_EQ(p.size.clicks, 1);
    EXPECT_EQ(p.diameter.clicks, 1);
    EXPECT_EQ(p.force.index, 0);
    EXPECT_EQ(p.size.texts().mid(1), (QStringList{"DALN16", "DALN25", "DALN40", "DALN63", "DALN100"}));
    EXPECT_EQ(p.force.listCount(), 1 + 9);
    EXPECT_EQ(p.item(22), "0");
    EXPECT_EQ(p.item(17), "");
    EXPECT_EQ(p.item(18), "");
    EXPECT_TRUE(p.bearingEnabled);
    EXPECT_TRUE(sql.statements.contains("SELECT DISTINCT Waelzlager_Di FROM SENSOR_DALN"));
    EXPECT_TRUE(sql.statements.contains("SELECT DISTINCT Nennmesskraft FROM SENSOR_DALN"));
    EXPECT_TRUE(sql.statements.contains("SELECT DISTINCT PDCode FROM SENSOR_DALN"));

    // The bearing-block position stays between two families that have them and resets on leaving them.
    p.selectBearingPosition(3);
    p.page.SelectSensorTab(14);
    EXPECT_EQ(p.bearing, 3);
    EXPECT_EQ(p.item(22), "");
    EXPECT_FALSE(p.diameterFirst);
    p.page.SelectSensorTab(4);
    EXPECT_EQ(p.bearing, 0);
    EXPECT_EQ(p.item(26), "0");
    EXPECT_FALSE(p.bearingEnabled);
    EXPECT_TRUE(p.mountingVisible);

    p.page.SelectSensorTab(3);
    EXPECT_FALSE(p.proposalButtons);
    EXPECT_EQ(p.item(20), "");
    const int before = p.tabClicks;
    p.page.SelectSensorTab(3);
    p.page.SelectSensorTab(21);
    EXPECT_EQ(p.tabClicks, before);
}

TEST_F(Page, ChoicesNarrowTheOtherListsAndSurviveTheirRefills)
{
    FakePage p;
    p.page.BuildSensorTabs();
    p.page.SelectSensorTab(2);
    resetClicks(p);
    vantrel::ScopedSqlRecorder sql;
    choose(p.diameter, "25 mm");
    // The journal refills size, then force; each refill is one click on its list and starts no further refill.
    EXPECT_EQ(sql.statements, (QStringList{"SELECT DISTINCT PDCode FROM SENSOR_DALN WHERE Waelzlager_Di = 25",
                                           "SELECT DISTINCT Nennmesskraft FROM SENSOR_DALN WHERE Waelzlager_Di = 25"}));
    EXPECT_EQ(p.diameter.clicks, 1);
    EXPECT_EQ(p.size.clicks, 1);
    EXPECT_EQ(p.force.clicks, 1);
    EXPECT_EQ(p.size.texts().mid(1), QStringList{"DALN40"});
    EXPECT_EQ(p.item(22), "25");
    EXPECT_TRUE(p.page.CombosReady());

    choose(p.size, "DALN40");
    choose(p.force, "2000 N");
    EXPECT_EQ(p.item(17), "DALN40");
    EXPECT_EQ(p.item(18), "2000");
    EXPECT_EQ(p.item(19), "0");
    EXPECT_EQ(p.item(23), "DALN040.2000.25");
    EXPECT_EQ(p.orderCaption, "DALN040.2000.25");
    EXPECT_TRUE(p.drawing);
    EXPECT_EQ(p.sensor100, 2000.0f);

    // Giving up the journal widens size and force again; both keep their choice.
    p.diameter.setListIndex(0);
    EXPECT_EQ(p.item(22), "0");
    EXPECT_EQ(p.size.text(), "DALN40");
    EXPECT_EQ(p.force.text(), "2000 N");
    EXPECT_EQ(p.size.texts().mid(1), (QStringList{"DALN40", "DALN63"}));
    EXPECT_FALSE(p.drawing);
    EXPECT_EQ(p.item(23), "");
    EXPECT_EQ(p.orderCaption, "");

    // Reset: every list back to its first entry.
    p.page.cmdReset_Click();
    EXPECT_EQ(p.item(17), "");
    EXPECT_EQ(p.item(18), "");
    EXPECT_EQ(p.item(19), "");
    EXPECT_EQ(p.item(22), "0");
    EXPECT_EQ(p.force.index, 0);
}

TEST_F(Page, ForcePairsOfType3)
{
    for (bool us : {false, true}) {
        FakePage p(us);
        p.page.BuildSensorTabs();
        p.page.SelectSensorTab(3);
        choose(p.size, "DALN25.D");
        const QStringList pairs = p.force.texts().mid(1);
        EXPECT_EQ(pairs.size(), 3);
        p.page.SelectNominalForce(500, 2000);
        EXPECT_EQ(p.item(18), "500");
        EXPECT_EQ(p.item(19), "2000");
        EXPECT_EQ(p.sensor100, us ? 112.37f : 500.0f);
        EXPECT_EQ(p.sensor100B2, us ? 449.46f : 2000.0f);
        p.page.SelectNominalForce(500, 1000);
        EXPECT_EQ(p.item(19), "1000");
        p.page.SelectJournalDiameter(17);
        EXPECT_EQ(p.item(23), "DALN025D.500-1000.17");
        EXPECT_TRUE(p.drawing);
        p.force.setListIndex(0);
        EXPECT_EQ(p.item(18), "");
        EXPECT_EQ(p.item(19), "");
        EXPECT_EQ(p.sensor100, 0.0f);
    }
}

TEST_F(Page, OptionsFollowTheirRulesAndTheCatalogueRow)
{
    FakePage p;
    p.page.BuildSensorTabs();
    p.page.SelectSensorTab(2);
    p.clickOption(6);
    EXPECT_EQ(p.item(25), "000100100");
    EXPECT_FALSE(p.enabled[3]);
    EXPECT_EQ(p.item(24), ".Q42");
    p.clickOption(7);
    EXPECT_EQ(p.item(24), ".Q35.Q42");
    p.clickOption(1);
    EXPECT_EQ(p.item(25), "010100100");
    // A row with a built-in option checks and locks its box.
    choose(p.size, "DALN16");
    choose(p.force, "100 N");
    choose(p.diameter, "15 mm");
    EXPECT_TRUE(p.checked[2]);
    EXPECT_FALSE(p.enabled[2]);
    EXPECT_EQ(p.item(24), ".Q22.Q24.Q42");
    EXPECT_EQ(p.orderCaption, p.item(23) + ".Q22.Q24.Q42");
    // Offering the family's options again leaves Q27 locked beside the checked media option, also in the
    // next family that offers both.
    EXPECT_TRUE(p.checked[3]);
    EXPECT_FALSE(p.enabled[3]);
    p.page.SelectSensorTab(4);
    EXPECT_TRUE(p.checked[6]);
    EXPECT_TRUE(p.checked[3]);
    EXPECT_FALSE(p.enabled[3]);
    // A family that offers nothing clears and locks every box.
    p.page.SelectSensorTab(20);
    EXPECT_EQ(p.checked, (std::array<bool, 9>{}));
    EXPECT_EQ(p.enabled, (std::array<bool, 9>{}));
}

// A row's built-in option (DALN16 / 200 N / 15 mm has Q24) checks and locks its box; the box stays checked but
// is the user's again as soon as that row is no longer the choice.
TEST_F(Page, ABuiltInOptionIsUnlockedWhenItsRowIsNoLongerChosen)
{
    struct Step {
        const char *what;
        std::function<void(FakePage &)> act;
        bool checked, enabled;
        const char *suffix;
    } steps[] = {
        {"the row with Q24", [](FakePage &p) { choose(p.diameter, "15 mm"); }, true, false, ".Q24"},
        {"another journal, a row without it", [](FakePage &p) { choose(p.diameter, "12 mm"); }, true, true, ".Q24"},
        {"unchecked by the user", [](FakePage &p) { p.clickOption(2); }, false, true, ""},
        {"the row with Q24 again", [](FakePage &p) { choose(p.diameter, "15 mm"); }, true, false, ".Q24"},
        {"another force, incomplete", [](FakePage &p) { p.force.setListIndex(0); }, true, true, ""},
        {"complete again with Q24", [](FakePage &p) { choose(p.force, "200 N"); choose(p.diameter, "15 mm"); },
         true, false, ".Q24"},
        {"Reset", [](FakePage &p) { p.page.cmdReset_Click(); }, true, true, ""},
    };
    FakePage p;
    p.page.BuildSensorTabs();
    p.page.SelectSensorTab(2);
    choose(p.size, "DALN16");
    choose(p.force, "200 N");
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        s.act(p);
        EXPECT_EQ(p.checked[2], s.checked);
        EXPECT_EQ(p.enabled[2], s.enabled);
        EXPECT_EQ(p.item(24), QString::fromUtf8(s.suffix));
    }
}

TEST_F(Page, MountingFollowsTheMeasuringForceAndAChoiceWithoutRowClearsTheOrderNumber)
{
    FakePage p;
    p.page.BuildSensorTabs();
    p.fm = 60;
    p.page.SelectSensorTab(10);
    EXPECT_EQ(p.mounting, 2);
    EXPECT_EQ(p.item(20), "vertikal");
    EXPECT_EQ(p.effAngle, 90);
    EXPECT_EQ(p.mode, 1);
    p.fm = 300;
    p.page.ctrlKraft_LostFocus();
    EXPECT_EQ(p.effAngle, 270);
    p.fm = 359;
    p.page.SelectSensorTab(4); // within the group: the mounting is sent again, not derived
    EXPECT_EQ(p.mounting, 2);
    p.page.ctrlKraft_LostFocus();
    EXPECT_EQ(p.item(20), "horizontal");
    EXPECT_EQ(p.effAngle, 0);

    choose(p.size, "BALN63");
    choose(p.force, "5000 N");
    EXPECT_EQ(p.item(23), "BALN063.5000.H");
    EXPECT_TRUE(p.drawing);
    p.selectMounting(2); // BALN63 has no vertical row
    EXPECT_FALSE(p.drawing);
    EXPECT_EQ(p.item(23), "");
    EXPECT_EQ(p.item(24), "");
    EXPECT_EQ(p.orderCaption, "");

    p.fm = 200;
    p.page.SelectSensorTab(5);
    EXPECT_EQ(p.effAngle, 200);
    EXPECT_EQ(p.mode, 0);
    EXPECT_EQ(p.item(20), "");
}

TEST_F(Page, SlidersSnapToTheCatalogueValues)
{
    FakePage p;
    p.page.BuildSensorTabs();
    p.page.SelectSensorTab(13);
    EXPECT_TRUE(p.lenDiamVisible);
    EXPECT_FALSE(p.length.enabled);
    choose(p.size, "JALN25");
    choose(p.force, "1000 N");
    EXPECT_TRUE(p.length.enabled);
    EXPECT_EQ(p.length.min, 300);
    EXPECT_EQ(p.length.max, 1200);
    EXPECT_EQ(p.diam.min, 60);
    EXPECT_EQ(p.diam.max, 100);
    p.length.value = 550; // the user drags
    p.page.sldLength_Scroll();
    EXPECT_EQ(p.length.value, 500);
    EXPECT_EQ(p.item(15), "500");
    p.diam.text = "9999";
    p.page.txtDiameter_LostFocus();
    EXPECT_EQ(p.item(22), "100");
    EXPECT_EQ(p.item(24), ".500.100");
    EXPECT_EQ(p.orderCaption, "JALN025.1000.500.100");
    p.force.setListIndex(0);
    EXPECT_FALSE(p.length.enabled);
    EXPECT_EQ(p.length.max, 10000);
    EXPECT_EQ(p.length.text, "");
    EXPECT_TRUE(p.page.LengthSteps().empty());
}

TEST_F(Page, QuickProposalSelectsACompleteChoice)
{
    FakePage p;
    p.page.BuildSensorTabs();
    p.page.SelectSensorTab(2);
    p.doc[30] = "400";
    p.doc[31] = "30";
    p.doc[32] = "-50";
    // lower 350, upper 1500: the smallest fitting force is 500 N, first size DALN16, standard journal 12.
    p.page.cmdProp_Click();
    EXPECT_EQ(p.item(18), "500");
    EXPECT_EQ(p.item(17), "DALN16");
    EXPECT_EQ(p.item(22), "12");
    EXPECT_TRUE(p.drawing);

    ScopedMessageBoxRecorder boxes;
    p.derating = 0;
    p.page.cmdProp_Click();
    p.page.cmdProposal_Click();
    ASSERT_EQ(boxes->requests.size(), 2u);
    EXPECT_EQ(boxes->requests[0].prompt, GetText(712));
    EXPECT_EQ(p.proposalsShown, 0);
}

// The quick proposal of the families with a mounting choice takes only rows of the design's mounting: a row of
// the other mounting has no order number here. When none fits, texts 504 and 505 (and no hint at these
// force ratios) are shown and nothing is chosen.
TEST_F(Page, QuickProposalTakesOnlyRowsOfTheMounting)
{
    struct Case {
        const char *what;
        int type;
        int mounting; // 0 horizontal, 1 horizontalG, 2 vertikal, 3 vertikalG
        const char *effMax, *effMin;
        const char *size, *force, *order; // empty: no row fits
    } cases[] = {
        // lower 6000, upper 20000: only BALN63 10000 N, which the catalogue has for horizontal mounting alone.
        {"BALN horizontal", 4, 0, "6000", "1000", "BALN63", "10000", "BALN063.10000.H"},
        {"BALN horizontalG", 4, 1, "6000", "1000", "BALN63", "10000", "BALN063.10000.H"},
        {"BALN vertical", 4, 2, "6000", "1000", "", "", ""},
        {"BALN vertikalG", 4, 3, "6000", "1000", "", "", ""},
        // lower 600, upper 2000: 1000 N, first size BALN25, in the mounting's own row.
        {"BALN vertical 1000 N", 4, 2, "600", "100", "BALN25", "1000", "BALN025.1000.V"},
        {"HALN vertical", 10, 2, "600", "100", "HALN30", "1000", "HALN030.1000.V"},
        {"HALN horizontal", 10, 0, "600", "100", "HALN30", "1000", "HALN030.1000.H"},
        // lower 12000, upper 22000: only WALN60 20000 N, vertical alone.
        {"WALN vertical", 11, 2, "12000", "1100", "WALN60", "20000", "WALN060.20000.V"},
        {"WALN horizontal", 11, 0, "12000", "1100", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScopedMessageBoxRecorder boxes;
        FakePage p;
        p.page.BuildSensorTabs();
        p.page.SelectSensorTab(c.type);
        p.selectMounting(c.mounting);
        p.doc[27] = c.effMax;
        p.doc[28] = c.effMin;
        p.doc[30] = c.effMax;
        p.doc[31] = c.effMin;
        p.doc[32] = "0";
        p.page.cmdProp_Click();
        EXPECT_EQ(p.item(17), QString::fromUtf8(c.size));
        EXPECT_EQ(p.item(18), QString::fromUtf8(c.force));
        EXPECT_EQ(p.item(23), QString::fromUtf8(c.order));
        if (*c.size) {
            EXPECT_TRUE(boxes->requests.empty());
            EXPECT_TRUE(p.drawing);
        } else {
            ASSERT_EQ(boxes->requests.size(), 1u);
            EXPECT_EQ(boxes->requests[0].prompt, GetText(504) + u'\r' + GetText(505));
            EXPECT_FALSE(p.drawing);
        }
    }
}

// A design built on the page, saved as its items and pushed into a fresh page, comes back whole.
TEST_F(Page, SavedDesignsComeBackIntoEveryControl)
{
    struct Design {
        int type;
        std::function<void(FakePage &)> build;
    };
    const Design designs[] = {
        {1, [](FakePage &p) { p.page.SelectSize("EALN30"); p.page.SelectNominalForce(200, 0); p.page.SelectAdapter("12"); p.clickOption(4); }},
        {2, [](FakePage &p) { p.page.SelectSize("DALN16"); p.page.SelectNominalForce(100, 0); p.page.SelectJournalDiameter(15); p.clickOption(6); p.selectBearingPosition(2); }},
        {3, [](FakePage &p) { p.page.SelectSize("DALN25.D"); p.page.SelectNominalForce(500, 2000); p.page.SelectJournalDiameter(20); }},
        {4, [](FakePage &p) { p.selectMounting(2); p.page.SelectSize("BALN40"); p.page.SelectNominalForce(2000, 0); }},
        {13, [](FakePage &p) { p.page.SelectSize("JALN30"); p.page.SelectNominalForce(2000, 0); p.length.text = "1000"; p.page.txtLength_LostFocus(); p.diam.text = "110"; p.page.txtDiameter_LostFocus(); p.clickOption(1); }},
    };
    for (bool us : {false, true}) {
        for (const Design &d : designs) {
            SCOPED_TRACE(d.type);
            FakePage a(us);
            a.page.BuildSensorTabs();
            a.page.SelectSensorTab(std::int16_t(d.type));
            d.build(a);
            ASSERT_TRUE(a.drawing);
            ASSERT_FALSE(a.item(23).isEmpty());

            FakePage b(us);
            b.page.BuildSensorTabs();
            b.doc = a.doc;
            b.pushAll();
            EXPECT_EQ(b.doc, a.doc);
            EXPECT_EQ(b.tabs[std::size_t(b.tab - 1)].tag, d.type);
            EXPECT_EQ(b.size.text(), a.size.text());
            EXPECT_EQ(b.force.text(), a.force.text());
            EXPECT_EQ(b.diameter.text(), a.diameter.text());
            EXPECT_EQ(b.checked, a.checked);
            EXPECT_EQ(b.enabled, a.enabled);
            EXPECT_EQ(b.mounting, a.mounting);
            EXPECT_EQ(b.bearing, a.bearing);
            EXPECT_EQ(b.length.value, a.length.value);
            EXPECT_EQ(b.diam.value, a.diam.value);
            EXPECT_EQ(b.orderCaption, a.orderCaption);
            EXPECT_EQ(b.orderCaption, a.item(23) + a.item(24));
            EXPECT_TRUE(b.drawing);
        }
    }
}

} // namespace
