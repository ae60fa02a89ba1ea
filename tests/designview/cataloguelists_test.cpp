// The family table, the queries of the chained catalogue lists and what they give on the built catalogue.
#include "designview/cataloguelists.h"
#include "designview/sensorfamilies.h"

#include "core/msgbox.h"
#include "core/texts.h"
#include "tests/designview/choicesupport.h"

#include <QFile>
#include <QMap>

using namespace vantrel;

namespace {

// GoogleTest runs SetUpTestSuite once before the first test of this suite, so all its tests read
// the same open catalogue through gDB. Plain TEST cases in this file do not open it.
class CatalogueLists : public vantrel::test::CatalogueTest {};

// Passed to the fills in place of the program's own formatting, so the expected texts do not
// depend on a unit setting. It gets one number at a time; a force pair is joined inside
// fillForceList.
QString caption(std::int32_t v)
{
    return QString::number(v) + QStringLiteral(" N");
}

// Entry 0 is included, so a caller either expects its text or removes it before comparing.
QStringList texts(const ListFill &f)
{
    QStringList out;
    for (const ListEntry &e : f.entries)
        out << e.text;
    return out;
}

TEST(SensorFamilies, TabsStandInTheirOrderWithTheirTextsAndKeys)
{
    // Both lists are compared position by position, so a family that moves to another tab fails
    // here. Type numbers do not follow the tabs: the second tab, V203, is type 14, and DALN on the
    // ninth tab is type 2.
    const QStringList expectedTabs = {"EALN", "V203", "VA203", "VR208/210", "VZ205", "N202", "NA202", "JALN", "DALN", "DALN.D",
                                      "BALN", "TALN100", "TALN300", "TALN400", "TALN800", "TALN900", "TALN900mini", "HALN", "WALN", "YALN"};
    const std::vector<int> expectedTypes = {1, 14, 15, 16, 17, 19, 20, 13, 2, 3, 4, 5, 18, 6, 7, 8, 9, 10, 11, 12};
    QStringList tabs;
    std::vector<int> types;
    for (const SensorFamily &f : familiesInTabOrder()) {
        tabs << QLatin1String(f.tabText);
        types.push_back(f.type);
    }
    EXPECT_EQ(tabs, expectedTabs);
    EXPECT_EQ(types, expectedTypes);
    // sensorFamily takes the type number, not the tab position. The catalogue key can differ from
    // the tab text: type 6 shows TALN400 but is looked up as TALN400600, and type 16 shows
    // VR208/210 but has the key VR208.
    EXPECT_STREQ(sensorFamily(6)->catalogueKey, "TALN400600");
    EXPECT_STREQ(sensorFamily(16)->catalogueKey, "VR208");
    EXPECT_STREQ(sensorFamily(3)->catalogueKey, "DALN.D");
    EXPECT_EQ(adapterTableName(15), "SENSOR_VA203_Adapter");
    // A family without an adapter table gives an empty name rather than a failure.
    EXPECT_EQ(adapterTableName(2), "");
}

// One row per line of the query table, for a journal-diameter family, the force-pair family and a
// force-first family.
TEST(ListQueries, EachFillAsksWhatTheOtherListsHold)
{
    struct Case {
        const char *list;
        int type;
        // When this is true the query asks for the whole table, whatever the choice holds; the
        // rows with fsd and true show that a full choice then adds no WHERE.
        bool empty;
        ListChoice choice;
        const char *sql;
    };
    // A ListChoice holds force, second force, size and diameter in that order. 0 or an empty text
    // means nothing is chosen there, and that column stays out of the WHERE.
    const ListChoice none;
    const ListChoice d{0, 0, "", 25};
    const ListChoice s{0, 0, "DALN40", 0};
    const ListChoice sd{0, 0, "DALN40", 25};
    const ListChoice f{1000, 0, "", 0};
    const ListChoice fd{1000, 0, "", 25};
    const ListChoice fs{1000, 0, "DALN40", 0};
    const ListChoice fsd{1000, 0, "DALN40", 25};
    const ListChoice pair{500, 2000, "", 0};
    const ListChoice pairSd{500, 2000, "DALN25.D", 17};
    // A list never filters by its own value, or it would shrink to the entry already chosen: with
    // fsd the force query asks for DALN40 and 25 but not for 1000. The conditions keep the order
    // force, size, diameter. Only type 3 compares the second force as well. A quote in a size is
    // doubled, so O'Brien becomes 'O''Brien'.
    const Case cases[] = {
        {"force", 2, true, fsd, "SELECT DISTINCT Nennmesskraft FROM SENSOR_DALN"},
        {"force", 2, false, none, "SELECT DISTINCT Nennmesskraft FROM SENSOR_DALN"},
        {"force", 2, false, f, "SELECT DISTINCT Nennmesskraft FROM SENSOR_DALN"},
        {"force", 2, false, d, "SELECT DISTINCT Nennmesskraft FROM SENSOR_DALN WHERE Waelzlager_Di = 25"},
        {"force", 2, false, s, "SELECT DISTINCT Nennmesskraft FROM SENSOR_DALN WHERE PDCode = 'DALN40'"},
        {"force", 2, false, fsd, "SELECT DISTINCT Nennmesskraft FROM SENSOR_DALN WHERE PDCode = 'DALN40' AND Waelzlager_Di = 25"},
        {"force", 3, false, pairSd, "SELECT DISTINCT Nennmesskraft, Nennmesskraft2 FROM SENSOR_DALND WHERE PDCode = 'DALN25.D' AND Waelzlager_Di = 17"},
        {"size", 2, true, fsd, "SELECT DISTINCT PDCode FROM SENSOR_DALN"},
        {"size", 2, false, s, "SELECT DISTINCT PDCode FROM SENSOR_DALN"},
        {"size", 2, false, d, "SELECT DISTINCT PDCode FROM SENSOR_DALN WHERE Waelzlager_Di = 25"},
        {"size", 2, false, f, "SELECT DISTINCT PDCode FROM SENSOR_DALN WHERE Nennmesskraft = 1000"},
        {"size", 2, false, fd, "SELECT DISTINCT PDCode FROM SENSOR_DALN WHERE Nennmesskraft = 1000 AND Waelzlager_Di = 25"},
        {"size", 3, false, pair, "SELECT DISTINCT PDCode FROM SENSOR_DALND WHERE Nennmesskraft = 500 AND Nennmesskraft2 = 2000"},
        {"size", 3, false, pairSd, "SELECT DISTINCT PDCode FROM SENSOR_DALND WHERE Nennmesskraft = 500 AND Nennmesskraft2 = 2000 AND Waelzlager_Di = 17"},
        {"size", 5, false, f, "SELECT DISTINCT PDCode FROM SENSOR_TALN100 WHERE Nennmesskraft = 1000"},
        {"diameter", 2, true, fsd, "SELECT DISTINCT Waelzlager_Di FROM SENSOR_DALN"},
        {"diameter", 2, false, d, "SELECT DISTINCT Waelzlager_Di FROM SENSOR_DALN"},
        {"diameter", 2, false, s, "SELECT DISTINCT Waelzlager_Di FROM SENSOR_DALN WHERE PDCode = 'DALN40'"},
        {"diameter", 2, false, f, "SELECT DISTINCT Waelzlager_Di FROM SENSOR_DALN WHERE Nennmesskraft = 1000"},
        {"diameter", 2, false, fs, "SELECT DISTINCT Waelzlager_Di FROM SENSOR_DALN WHERE Nennmesskraft = 1000 AND PDCode = 'DALN40'"},
        {"diameter", 3, false, pairSd, "SELECT DISTINCT Waelzlager_Di FROM SENSOR_DALND WHERE Nennmesskraft = 500 AND Nennmesskraft2 = 2000 AND PDCode = 'DALN25.D'"},
        {"force", 5, false, ListChoice{0, 0, "O'Brien", 0}, "SELECT DISTINCT Nennmesskraft FROM SENSOR_TALN100 WHERE PDCode = 'O''Brien'"},
    };
    for (const Case &c : cases) {
        const QString list = QLatin1String(c.list);
        // Any list name other than force and size ends up at the diameter query, so a misspelt
        // name in the table would be tested as a diameter row.
        const QString sql = list == "force" ? forceListSql(c.type, c.empty, c.choice)
                          : list == "size"  ? sizeListSql(c.type, c.empty, c.choice)
                                            : diameterListSql(c.type, c.empty, c.choice);
        // The list and type are printed because all rows share this one check.
        EXPECT_EQ(sql, QLatin1String(c.sql)) << c.list << " type " << c.type;
    }
    EXPECT_EQ(adapterListSql(1), "SELECT * FROM SENSOR_EALN_Adapter");
    EXPECT_EQ(adapterListSql(20), "SELECT * FROM SENSOR_NA202_Adapter");
}

TEST_F(CatalogueLists, FillsRunTheirQueryOnTheCatalogueAndKeepAChoiceThatIsStillListed)
{
    // It collects statements from here on, so it has to stand before the first fill; the
    // comparison at the end expects exactly one statement for each of the three fills.
    ScopedSqlRecorder recorder;
    // The journal diameter 25 narrows the sizes of DALN to DALN40 alone; the chosen size stays chosen.
    ListFill sizes = fillSizeList(2, false, ListChoice{0, 0, "DALN40", 25});
    ASSERT_TRUE(sizes.ok);
    EXPECT_EQ(texts(sizes), (QStringList{GetText(701), "DALN40"}));
    // Entry 0 holds text 701, so the first catalogue value stands at index 1.
    EXPECT_EQ(sizes.selected, 1);
    // Forces of DALN40: 500, 1000, 2000, 5000; the previous choice 2000 is selected again.
    ListFill forces = fillForceList(2, false, ListChoice{2000, 0, "DALN40", 0}, caption);
    ASSERT_TRUE(forces.ok);
    QStringList captions = texts(forces);
    // Entry 0 is no force and has to go before sorting. The sort is by text, not by number: "500
    // N" comes before "5000 N" because a blank sorts before a digit, and both come after "2000 N".
    captions.removeFirst();
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"1000 N", "2000 N", "500 N", "5000 N"}));
    // The selected index belongs to the fill's own entries, not to the shortened and sorted copy
    // above.
    EXPECT_EQ(forces.entries[std::size_t(forces.selected)].data, 2000);
    // A choice that the narrowed list no longer holds falls back to entry 0.
    ListFill d = fillDiameterList(2, false, ListChoice{0, 0, "DALN16", 25}, caption);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.selected, 0);
    EXPECT_EQ(d.entries.size(), 4u); // entry 0 and 10, 12, 15
    EXPECT_EQ(recorder.statements, (QStringList{
        "SELECT DISTINCT PDCode FROM SENSOR_DALN WHERE Waelzlager_Di = 25",
        "SELECT DISTINCT Nennmesskraft FROM SENSOR_DALN WHERE PDCode = 'DALN40'",
        "SELECT DISTINCT Waelzlager_Di FROM SENSOR_DALN WHERE PDCode = 'DALN16'",
    }));
}

TEST_F(CatalogueLists, ForcePairsAreListedAndChosenByBothForces)
{
    // DALN25.D carries 200/500, 500/1000 and 500/2000: two pairs share the first force.
    ListFill f = fillForceList(3, false, ListChoice{500, 2000, "DALN25.D", 0}, caption);
    ASSERT_TRUE(f.ok);
    // Entry 0 and the three pairs of DALN25.D.
    ASSERT_EQ(f.entries.size(), 4u);
    const ListEntry &chosen = f.entries[std::size_t(f.selected)];
    EXPECT_EQ(chosen.text, "500 N/2000 N");
    // data carries the first force and second the other one. Both 500/1000 and 500/2000 have data
    // 500, so a selection by data alone could not tell them apart; the next fill asks for 1000 and
    // has to land on the other entry.
    EXPECT_EQ(chosen.data, 500);
    EXPECT_EQ(chosen.second, 2000);
    ListFill other = fillForceList(3, false, ListChoice{500, 1000, "DALN25.D", 0}, caption);
    EXPECT_EQ(other.entries[std::size_t(other.selected)].second, 1000);
    // The unfiltered list of a family holds every pair of the table once.
    ListFill all = fillForceList(3, true, ListChoice{}, caption);
    EXPECT_EQ(all.entries.size(), 1u + 8u);
}

TEST_F(CatalogueLists, AdapterListStartsWithNoAdapter)
{
    ListFill a = fillAdapterList(1);
    ASSERT_TRUE(a.ok);
    // The order counts here: the diameters rise as numbers, where a sort by text would put 10
    // before 8.
    EXPECT_EQ(texts(a), (QStringList{"---", "8", "10", "12", "15", "17", "20", "25"}));
    EXPECT_EQ(a.selected, 0);
}

TEST_F(CatalogueLists, AFailingQueryShowsTheCatalogueMessage)
{
    // It has to exist before the fill, because the message is requested while the fill runs.
    ScopedMessageBoxRecorder boxes;
    ListFill f = fillSizeList(0, false, ListChoice{}); // no table for type 0
    EXPECT_FALSE(f.ok);
    ASSERT_EQ(boxes->requests.size(), 1u);
    EXPECT_EQ(boxes->requests[0].prompt, GetText(501));
    EXPECT_EQ(boxes->requests[0].title, GetText(500));
    // Entry 0 is there even after a failed query, so the list is not left empty.
    EXPECT_EQ(f.entries.size(), 1u);
}

TEST_F(CatalogueLists, SliderStepsComeFromTheValueListsOfTheSensor)
{
    // The steps depend on size and force together. JALN25 has steps for 1000 but none for 5000,
    // and that pair throws instead of giving empty lists, so a caller has to be ready for
    // dao::Error.
    const SliderSteps s = loadSliderSteps("JALN25", 1000);
    EXPECT_EQ(s.lengths, (std::vector<std::int32_t>{300, 400, 500, 600, 800, 1000, 1200}));
    EXPECT_EQ(s.diameters, (std::vector<std::int32_t>{60, 70, 80, 90, 100}));
    EXPECT_EQ(loadSliderSteps("JALN30", 5000).diameters, (std::vector<std::int32_t>{140}));
    EXPECT_THROW(loadSliderSteps("JALN25", 5000), dao::Error);
    // Blanks around a number are ignored, the empty part after the last comma gives no value, and
    // the result is sorted. Halves round to the even number, so 200.5 and 199.5 both become 200,
    // and the duplicate is kept.
    EXPECT_EQ(parseValueList(" 400, 100 ,200.5,199.5,"), (std::vector<std::int32_t>{100, 200, 200, 400}));
}

TEST(SliderSnap, NearestAllowedValueWithTiesToTheSmaller)
{
    const std::vector<std::int32_t> steps = {100, 200, 400};
    // 150 lies 50 from both 100 and 200 and goes to 100, while 151 goes to 200; 300 lies 100 from
    // both neighbours and goes to 200. Values outside the steps end at the first or last one.
    const std::pair<int, int> cases[] = {{150, 100}, {151, 200}, {300, 200}, {301, 400}, {50, 100}, {9999, 400}, {100, 100}, {400, 400}};
    for (auto [v, expected] : cases)
        EXPECT_EQ(snapToSteps(steps, v), expected) << v;
    EXPECT_EQ(snapToSteps({140}, 5), 140);
}

} // namespace

// The description of the shape page comes from the catalogue rows under each family's key (read here from the
// catalogue's source rows, with the keys written out), in German or English; no family, no text.
TEST_F(CatalogueLists, FamilyDescriptionsComeFromTheFamilysCatalogueKey)
{
    QFile rows(test::sourceDir() + QStringLiteral("/catalogue/rows/SensorenBeschreibung.tsv"));
    ASSERT_TRUE(rows.open(QIODevice::ReadOnly));
    QMap<QString, QStringList> byKey;
    for (const QByteArray &line : rows.readAll().split('\n')) {
        const QStringList cells = QString::fromUtf8(line).split(u'\t');
        // Shorter lines are skipped, such as the empty piece after the final line break. The first
        // cell is the key, then come the German and the English text.
        if (cells.size() >= 3)
            byKey[cells[0]] = {cells[1], cells[2]};
    }
    // Writing the keys here instead of asking sensorFamily for them makes a wrong key in the
    // family table fail. Most of the chosen keys differ from the plain tab text or belong to a
    // late type number.
    const std::pair<int, const char *> families[] = {{1, "EALN"},       {3, "DALN.D"}, {6, "TALN400600"},
                                                     {9, "TALN900mini"}, {16, "VR208"}, {20, "NA202"}};
    for (auto [type, key] : families) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(byKey.contains(QLatin1String(key)));
        for (int german : {1, 0}) {
            // The first sentence: the rows write a line break as "\n".
            const QString expected = byKey[QLatin1String(key)][german ? 0 : 1].section(QStringLiteral("\\n"), 0, 0);
            // Every text starts with an empty string, so without this check a missing description
            // would pass the comparison below.
            ASSERT_FALSE(expected.isEmpty());
            EXPECT_TRUE(familyDescription(std::int16_t(type), german).startsWith(expected))
                << familyDescription(std::int16_t(type), german).left(60).toStdString();
        }
    }
    // Created only after the loop, so that statement 0 belongs to the call for type 0. That call
    // still runs the query and simply finds no row. The key is passed as a parameter and does not
    // show in the statement; value(0) gives an empty text if nothing was recorded.
    ScopedSqlRecorder recorder;
    EXPECT_EQ(familyDescription(0, true), QString());
    EXPECT_EQ(familyDescription(21, false), QString());
    EXPECT_EQ(recorder.statements.value(0), QStringLiteral("SELECT * FROM SensorenBeschreibung WHERE Sensortyp = ?"));
}
