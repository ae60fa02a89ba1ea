// Order number, special options, mounting orientation and proposals on the built catalogue.
#include "designview/mounting.h"
#include "designview/ordernumber.h"
#include "core/numbers.h"
#include "designview/proposals.h"

#include "core/texts.h"
#include "designview/cataloguelists.h"
#include "tests/designview/choicesupport.h"

using namespace vantrel;

namespace {

// Checks the order-number rules by calling their functions directly, without a page. Option boxes
// run from clicks through the rules to a code suffix, and a complete choice is looked up as a
// catalogue row. For proposals, forces become a window, the window a query, and the query rows
// from which the quick proposal picks one. Cases that read catalogue rows use this fixture; the
// others are plain TEST cases.
class OrderNumber : public vantrel::test::CatalogueTest {};

OptionFlags boxes(std::initializer_list<int> checked)
{
    // Indexes are zero-based box positions, not option codes: box 6 is Q42 and box 7 is Q35.
    OptionFlags f{};
    for (int i : checked)
        f[std::size_t(i)] = true;
    return f;
}

TEST(OptionCodes, SuffixInCodeOrderWithoutQ27BesideTheMediaOptions)
{
    struct Case {
        std::initializer_list<int> checked;
        const char *suffix;
    };
    // Codes are sorted by number, not box position, so boxes 6 and 7 give .Q35.Q42. Q27 (box 3)
    // disappears beside Q42 or Q44, which imply it, and is written only without them.
    const Case cases[] = {
        {{}, ""},
        {{0, 1, 2, 3, 4, 5}, ".Q20.Q22.Q24.Q27.Q31.Q33"},
        {{6, 7}, ".Q35.Q42"},
        {{3, 6}, ".Q42"},
        {{3, 8}, ".Q44"},
        {{3}, ".Q27"},
        {{8, 7, 0}, ".Q20.Q35.Q44"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(optionCodesSuffix(boxes(c.checked)), QLatin1String(c.suffix));
    EXPECT_EQ(optionBoxOfCode("Q35"), 7);
    EXPECT_EQ(optionBoxOfCode("Q42"), 6);
    // An unknown code gives -1, so a caller must test the result before using it as an index.
    EXPECT_EQ(optionBoxOfCode("Q99"), -1);
}

// The sequences of clicks an engineer makes, with the option string after each.
TEST(OptionRules, ConnectorsExcludeEachOtherAndMediaForceTheTemperatureOption)
{
    OptionBoxes b;
    // The state in b carries over from click to click. The flag is set before the rules run, and
    // the rules need the clicked index to know which of two conflicting boxes is the newer one.
    auto click = [&](int i, bool value) {
        b.checked[std::size_t(i)] = value;
        b = applyOptionRules(b, i);
        return optionString(b.checked);
    };
    // Boxes 1, 4 and 7 are the connectors: the latest click wins and clears the earlier one.
    // Character i of the string is box i.
    EXPECT_EQ(click(1, true), "010000000");
    EXPECT_EQ(click(4, true), "000010000");
    EXPECT_EQ(click(7, true), "000000010");
    b = OptionBoxes{};
    EXPECT_EQ(click(6, true), "000100100");
    EXPECT_FALSE(b.enabled[3]);
    EXPECT_EQ(optionCodesSuffix(b.checked), ".Q42");
    // Changing from one media option to the other drops box 6 but keeps Q27 checked and locked.
    EXPECT_EQ(click(8, true), "000100001");
    EXPECT_FALSE(b.enabled[3]);
    // Unchecking the media option frees and clears Q27, even when it was checked before.
    b = OptionBoxes{};
    click(3, true);
    click(6, true);
    EXPECT_EQ(click(6, false), "000000000");
    EXPECT_TRUE(b.enabled[3]);
    EXPECT_EQ(optionsFromString("101"), boxes({0, 2}));
}

TEST_F(OrderNumber, FamilyPartComesBeforeTheOptionCodes)
{
    // Type 13 puts length and diameter first, with blanks trimmed. Empty values still leave both
    // dots, whereas type 1 drops its adapter part entirely when it is empty.
    EXPECT_EQ(BuildOrderSuffix(13, " 500", "60 ", boxes({1, 7})), ".500.60.Q22.Q35");
    EXPECT_EQ(BuildOrderSuffix(13, "", "", boxes({})), "..");
    EXPECT_EQ(BuildOrderSuffix(1, "", "12", boxes({2})), ".A12.Q24");
    EXPECT_EQ(BuildOrderSuffix(1, "", "", boxes({2})), ".Q24");
    // Type 2 adds neither value here, because its journal already stands in the base number, as in
    // DALN025D.500-2000.17 for type 3.
    EXPECT_EQ(BuildOrderSuffix(2, "500", "25", boxes({0})), ".Q20");
    EXPECT_THROW(BuildOrderSuffix(1, "", "99", boxes({})), dao::Error);
}

TEST_F(OrderNumber, AllowedOptionsOfAFamilyByItsCatalogueKey)
{
    // NA202 offers nothing, DALN.D everything; TALN400 is kept under TALN400600.
    EXPECT_EQ(*allowedOptions(20), OptionFlags{});
    EXPECT_EQ(*allowedOptions(3), boxes({0, 1, 2, 3, 4, 5, 6, 7, 8}));
    // TALN400600: Q22 Q27 Q31 Q33 Q35 Q42 -> boxes 1, 3, 4, 5, 7, 6
    EXPECT_EQ(*allowedOptions(6), boxes({1, 3, 4, 5, 6, 7}));
    // An unknown family gives no value at all, unlike type 20, whose flags exist but are all
    // false.
    EXPECT_FALSE(allowedOptions(0).has_value());
}

TEST_F(OrderNumber, TheRowOfACompleteChoice)
{
    auto row = findOrderRow(2, "DALN16", 100, 0, 15, "");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->sonderbauform, "Q24");
    auto pair = findOrderRow(3, "DALN25.D", 500, 2000, 17, "");
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->base, "DALN025D.500-2000.17");
    // The G variant of a mounting shares the row of the plain one, so vertikalG finds the .V
    // number.
    auto mounted = findOrderRow(4, "BALN25", 500, 0, 0, "vertikalG");
    ASSERT_TRUE(mounted);
    EXPECT_EQ(mounted->base, "BALN025.500.V");
    EXPECT_FALSE(findOrderRow(2, "DALN16", 100, 0, 25, ""));
}

TEST(Mounting, SectorsOfTheMeasuringDirection)
{
    // The vertical sectors include both their limits, 60 to 120 and 240 to 300. Button 2 serves
    // both, and only the axis, 90 or 270, tells them apart.
    const std::tuple<int, int, int> cases[] = {
        {0, 0, 0}, {59, 0, 0}, {60, 2, 90}, {120, 2, 90}, {121, 1, 180}, {239, 1, 180},
        {240, 2, 270}, {300, 2, 270}, {301, 0, 0}, {359, 0, 0},
    };
    for (auto [fm, button, axis] : cases) {
        const Orientation o = orientationFromFMAngle(fm);
        EXPECT_EQ(o.button, button) << fm;
        EXPECT_EQ(o.effAngle, axis) << fm;
    }
    // The horizontal buttons turn the angle into 0 or 180, while button 2 keeps 315 as it is.
    EXPECT_EQ(mountingClickEffAngle(0, 315), 0);
    EXPECT_EQ(mountingClickEffAngle(0, 90), 180);
    EXPECT_EQ(mountingClickEffAngle(1, 270), 180);
    EXPECT_EQ(mountingClickEffAngle(2, 315), 315);
    EXPECT_EQ(mountingButton(2)->mode, 1);
    EXPECT_EQ(mountingButtonOfItem20("horizontalG"), 1);
}

TEST(Proposals, ForceWindowOfTheWorkedExamples)
{
    struct Case {
        int type;
        float e1, e2, g, derating, lower, upper;
    };
    // In the first case the lower limit is (200 - 50) / 0.80 = 187.5 and the upper is 30 * 20 =
    // 600. The upper factor depends on the family: 30 for type 19, 20 for type 1, 50 for type 2. A
    // second value of 0 makes the first one the base, so 100 gives 3000. In the last case 50 is
    // the lower limit because the load alone outweighs |10 - 50| = 40.
    const Case cases[] = {
        {19, 200, 20, -50, 80, 187.5f, 600},
        {1, 100, 10, -20, 100, 80, 200},
        {1, 100, 10, -20, 50, 160, 200},
        {19, 100, 0, 0, 100, 100, 3000},
        {2, 100, 0, 0, 100, 100, 5000},
        {1, 10, 0, -50, 100, 50, 200},
    };
    for (const Case &c : cases) {
        const ForceWindow w = proposalWindow(c.type, c.e1, c.e2, c.g, c.derating);
        EXPECT_EQ(w.lower, c.lower);
        EXPECT_EQ(w.upper, c.upper);
    }
    // A number that is not negative gets a blank in the sign's place, which explains the double
    // blanks in the SQL text below.
    EXPECT_EQ(PlainText(187.5f), " 187.5");
    EXPECT_EQ(PlainText(0.25f), " .25");
    EXPECT_EQ(PlainText(-3.0f), "-3");
    EXPECT_EQ(PlainText(1e8f), " 1E+08");
}

TEST_F(OrderNumber, ProposalsInsideTheWindowByForceThenSize)
{
    const ForceWindow w = proposalWindow(19, 200, 20, -50, 80);
    const ProposalQuery q = proposalQuery(19, w, "", "", true);
    // Both limits are exclusive, so a nominal force equal to a limit is not proposed.
    EXPECT_EQ(q.sql, "SELECT DISTINCT PDCode, Nennmesskraft FROM SENSOR_N202 WHERE Nennmesskraft >  187.5 AND Nennmesskraft <  600 ORDER BY Nennmesskraft, PDCode");
    const auto rows = queryProposals(19, q);
    QStringList got;
    for (const ProposalRow &r : rows)
        got << r.size + u'/' + QString::number(r.force);
    EXPECT_EQ(got, (QStringList{"N202-15/200", "N202-20/200", "N202-25/200", "N202-20/500", "N202-25/500", "N202-30/500"}));
    // Restricted to a size (a quote in it changes nothing but the match).
    EXPECT_EQ(queryProposals(19, proposalQuery(19, w, "N202-25", "", true)).size(), 2u);
    EXPECT_TRUE(queryProposals(19, proposalQuery(19, w, "x' OR '1'='1", "", true)).empty());
    // No forces known: the list shows every row of the family.
    EXPECT_EQ(queryProposals(19, proposalQuery(19, ForceWindow{}, "", "", true)).size(), 12u);
    // The last argument decides what an unknown window means: true lists the family, false returns
    // nothing.
    EXPECT_TRUE(queryProposals(19, proposalQuery(19, ForceWindow{}, "", "", false)).empty());
}

TEST_F(OrderNumber, QuickProposalOfType2TakesTheStandardJournal)
{
    // DALN16 100 N exists with journals 10, 12 (standard) and 15.
    const auto rows = queryProposals(2, proposalQuery(2, proposalWindow(2, 10, 2.1f, 0, 100), "", "", false));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].force, 100);
    // The result is an index into rows, which must not be empty. It prefers the standard journal,
    // 12, among the rows offered.
    const int i = quickProposalRow(2, rows);
    EXPECT_EQ(rows[std::size_t(i)].diameter, 12);
    EXPECT_TRUE(rows[std::size_t(i)].standard);
    // A diameter from the document narrows type 2 only.
    const auto d15 = queryProposals(2, proposalQuery(2, proposalWindow(2, 10, 2.1f, 0, 100), "", "15", false));
    // Without this check an empty result would let the loop below pass without testing anything.
    ASSERT_FALSE(d15.empty());
    for (const ProposalRow &r : d15)
        EXPECT_EQ(r.diameter, 15);
}

TEST(Proposals, NothingFitsMessageWithTheHintOfTheFamily)
{
    const QString base = GetText(504) + u'\r' + GetText(505);
    auto withHint = [&](int t) { return base + QStringLiteral("\r\r") + GetText(506) + u'\r' + GetText(t); };
    // The hint needs a force ratio above 50: 600 / 10 = 60 shows it, 500 / 10 = 50 does not. A
    // second force of 0 gives no ratio and so no hint.
    EXPECT_EQ(noFitMessage(2, 600, 10), withHint(527));
    EXPECT_EQ(noFitMessage(5, 600, 10), withHint(507));
    EXPECT_EQ(noFitMessage(19, 600, 10), withHint(526));
    EXPECT_EQ(noFitMessage(2, 500, 10), base); // exactly 50
    EXPECT_EQ(noFitMessage(2, 300, 10), base);
    EXPECT_EQ(noFitMessage(5, 600, 0), base);
}

} // namespace
