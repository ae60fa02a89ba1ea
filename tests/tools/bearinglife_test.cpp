// The bearing life calculator's computation and choice lists, on a small catalogue of known rows (and once on
// the built catalogue). Expected values are hand calculations of L10h = 10^6 / 60 / n x (C / P)^p.
#include "tools/bearinglife.h"

#include "core/database.h"
#include "core/dbaccess.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/texts.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

using namespace vantrel::tools;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

// Texts show as "T" + their id, so a test sees which text is shown whatever the catalogue's wording.
class TextIds {
public:
    TextIds() : m_previous(setTextLookup([](int id) { return QStringLiteral("T%1").arg(id); })) {}
    ~TextIds() { setTextLookup(m_previous); }
private:
    TextLookup m_previous;
};

QString fixtureCatalogue()
{
    const QString path = QDir(vantrel::test::makeTempDir()).filePath(QStringLiteral("bearings.mdb"));
    auto db = vantrel::dao::Database::Create(path);
    const char *statements[] = {
        "CREATE TABLE Waelzlager_DALN (Bauart INTEGER, Sensortyp TEXT(20) COLLATE NOCASE, Mass_Di DOUBLE, "
        "VKQ_Kurzzeichen TEXT(20), C_dyn LONG, Drehzahlgrenze LONG)",
        "INSERT INTO Waelzlager_DALN VALUES (2, 'DALN25', 15, '1202', 7410, 24000), (2, 'DALN25', 20, '1204', 9950, "
        "17000), (2, 'DALN40', 25, '1205', 20000, 3000), (3, 'DALN40', 25, '22205', 49000, 11000), (2, 'DALN40', "
        "17.5, 'SPEZ', 8000, 20000), (2, 'DALN''S', 30, '1206', 15600, 13000), (2, 'DALN63', 35, 'NOC', 0, 11000), "
        "(2, 'DALN63', 20, '1204B', 9950, 17000)",
        "CREATE TABLE Waelzlager_DALND (Bauart INTEGER, Sensortyp TEXT(20), Mass_Di DOUBLE, VKQ_Kurzzeichen "
        "TEXT(20), C_dyn LONG, Drehzahlgrenze LONG)",
        "INSERT INTO Waelzlager_DALND VALUES (2, 'DALN40.D', 25, '1205', 12100, 15000)",
        "CREATE TABLE Waelzlager_YALN (Bauart INTEGER, Sensortyp TEXT(20), Mass_Da DOUBLE, VKQ_Kurzzeichen "
        "TEXT(20), C_dyn LONG, Drehzahlgrenze LONG)",
        "INSERT INTO Waelzlager_YALN VALUES (2, 'YALN47', 47, '1204', 9950, 17000), (2, 'YALN52', 52, '1205', "
        "12100, 15000)",
        "CREATE TABLE SENSOR_TALN100 (PDCode TEXT(20), VKQ_Kurzzeichen TEXT(30) COLLATE NOCASE, Lagertyp TEXT(20), "
        "C_dyn LONG, Drehzahlgrenze LONG, Gewicht DOUBLE)",
        "INSERT INTO SENSOR_TALN100 VALUES ('T1', 'TALN100.1', '6204', 12700, 16000, 12), ('T2', 'TALN100.2', "
        "'6205', 14000, 14000, 3), ('T3', NULL, '6206', 19500, 12000, 5)",
        "CREATE TABLE SENSOR_JALN (PDCode TEXT(20), VKQ_Kurzzeichen TEXT(30), Lagertyp TEXT(20), C_dyn LONG, "
        "Drehzahlgrenze LONG)",
        "INSERT INTO SENSOR_JALN VALUES ('J1', 'JALN.A', 'L1', 10000, 10000), ('J2', 'JALN.B', 'L2', 12000, 9000)",
    };
    for (const char *sql : statements)
        db->Execute(QString::fromUtf8(sql));
    return path;
}

class BearingToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.Init(fixtureCatalogue()));
        gUnitSystem = 1;
        gLanguage = 2;
        // FB 1 kN, web directions 90 and 180 degrees, roller weight 200 N: FR = sqrt(1000^2 + 1200^2).
        items = {{4, "1000"}, {10, "90"}, {11, "180"}, {14, "200"}};
    }
    void TearDown() override { gUnitSystem = 1; gLanguage = 2; }

    BearingLifeTool &open()
    {
        tool = std::make_unique<BearingLifeTool>(db, [this](int id) { return items.count(id) ? items[id] : QString(); });
        tool->Load();
        return *tool;
    }
    static int entry(const ChoiceList &list, const QString &text) { return int(list.entries.indexOf(text)); }
    static void type(BearingLifeTool &t, int box, const char *text)
    {
        t.txtGeschw[box] = QString::fromUtf8(text);
        t.speedBoxLostFocus(box);
    }
    static void load(BearingLifeTool &t, int tab, const char *text)
    {
        t.loadText[tab] = QString::fromUtf8(text);
        t.loadBoxLostFocus(tab);
    }

    TextIds texts;
    ScopedMessageBoxRecorder messages;
    CDBAccess db;
    std::map<int, QString> items;
    std::unique_ptr<BearingLifeTool> tool;
};

} // namespace

TEST(BearingFormulas, RollerLoadOfWebTensionAndWeight)
{
    struct Case { float fb, a1, a2, g; double fr; } cases[] = {
        {1000, 90, 180, 200, 1562.0499}, // x = 1000, y = -1000 - 200
        {0, 90, 180, 200, 200},          // the weight alone
        {1000, 90, 270, 0, 2000},        // both webs run off the same way
        {500, 0, 180, 0, 1000},          // both along 270 degrees: x = 0, y = -500 - 500
        {500, 0, 0, 0, 0},               // opposite directions cancel
    };
    for (const Case &c : cases)
        EXPECT_NEAR(rollerLoad(c.fb, c.a1, c.a2, c.g), c.fr, 0.01) << c.fb << " " << c.a1 << " " << c.a2;
}

TEST(BearingFormulas, RatingLifeAndItsText)
{
    TextIds texts;
    EXPECT_NEAR(CalcLifeHours(20000, 5000, 3, 500), 2133.333, 0.001);
    EXPECT_NEAR(CalcLifeHours(20000, 2000, 3, 1000), 16666.667, 0.001);
    EXPECT_NEAR(CalcLifeHours(30000, 1000, 3, 1000), 450000, 0.01);
    EXPECT_EQ(CalcLifeHours(30000, 0, 3, 1000), 0);
    EXPECT_EQ(CalcLifeHours(30000, 1000, 3, 0), 0);

    struct Case { double hours; const char *text; } cases[] = {
        {2133.333, "2133 h   (= 2.92 T713)"},
        {16666.667, "1.9 T706"},
        {450000, "> 10 T706"},
        {8766, "8766 h   (= 12 T713)"}, // one year still in hours
        {87660, "10 T706"},            // ten years still in years
        {87660.5, "> 10 T706"},
        {0.02, "0.02 h   (= 0 T713)"},
        {0.01, "< 0.01 h"},
        {0, "< 0.01 h"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lifeResultText(c.hours), QString::fromUtf8(c.text)) << c.hours;
}

TEST(BearingFormulas, TabOfSensorTypeAndPlainText)
{
    const std::map<int, int> tabs = {{2, 1}, {14, 1}, {19, 1}, {3, 2}, {12, 3}, {17, 3}, {5, 4}, {6, 4}, {7, 4},
                                     {8, 4}, {9, 4}, {16, 4}, {13, 5}, {1, 6}, {0, 6}, {4, 6}, {18, 6}, {20, 6}};
    for (const auto &[type, tab] : tabs)
        EXPECT_EQ(bearingTabOfSensorType(type), tab) << type;
    EXPECT_EQ(talnBearingTable(9), "SENSOR_TALN900mini");
    EXPECT_EQ(talnBearingTable(16), "SENSOR_VR208");
    EXPECT_EQ(talnBearingTable(18), "");
    EXPECT_EQ(plainNumberText(1500), " 1500");
    EXPECT_EQ(plainNumberText(47.7f), " 47.7");
    EXPECT_EQ(plainNumberText(-2), "-2");
}

TEST_F(BearingToolTest, OpensOnTheTabOfTheSensorTypeWithItsLoadPreset)
{
    struct Case { const char *type; int tab; const char *load; } cases[] = {
        {"2", 1, "781"}, {"3", 2, "781"}, {"17", 3, "781"}, {"16", 4, "1562"}, {"13", 5, "781"},
        {"1", 6, "1562"}, {"", 6, "1562"},
    };
    for (const Case &c : cases) {
        items[16] = QString::fromUtf8(c.type);
        BearingLifeTool &t = open();
        EXPECT_EQ(t.selectedTab, c.tab) << c.type;
        EXPECT_EQ(t.loadText[c.tab], c.load) << c.type;
        EXPECT_EQ(t.lblLebensdauer, "---");
        EXPECT_EQ(t.lblInfo, "T702");
        EXPECT_TRUE(t.infoRed);
    }
    EXPECT_NEAR(tool->bearing_load, 1562.05, 0.01); // the box is rounded, the load is not

    gUnitSystem = 2;
    items[16] = "2";
    EXPECT_EQ(open().loadText[1], "176"); // 781.02 N = 175.5 lb

    gUnitSystem = 1;
    items = {{14, "200"}, {16, "1"}};
    EXPECT_EQ(open().loadText[6], "200");
}

TEST_F(BearingToolTest, SpeedBoxesConvertBetweenSpeedWebSpeedAndDiameter)
{
    BearingLifeTool &t = open(); // expert tab, boxes 12 to 14
    EXPECT_TRUE(t.speedBoxEnabled[12]);
    EXPECT_FALSE(t.speedBoxEnabled[13]);
    t.speedOptionClick(6, 1);
    EXPECT_FALSE(t.speedBoxEnabled[12]);
    EXPECT_TRUE(t.speedBoxEnabled[13] && t.speedBoxEnabled[14]);

    type(t, 13, "100"); // no diameter yet: n = 0
    EXPECT_EQ(t.txtGeschw[12], " 0");
    type(t, 14, "200"); // n = 100 m/min / (0.2 m x pi)
    EXPECT_EQ(t.txtGeschw[12], " 159");
    EXPECT_EQ(t.txtGeschw[13], " 100");
    EXPECT_EQ(t.txtGeschw[14], " 200");
    type(t, 12, "1000"); // v = 0.2 m x pi x 1000
    EXPECT_EQ(t.txtGeschw[13], " 628");
    type(t, 12, "1,5"); // a speed box reads the plain way: 1
    EXPECT_EQ(t.txtGeschw[12], " 1");

    gUnitSystem = 2;
    BearingLifeTool &us = open();
    type(us, 14, "8");   // 8 in
    type(us, 13, "100"); // 100 ft/min
    EXPECT_EQ(us.txtGeschw[12], " 47.7");
    EXPECT_EQ(us.txtGeschw[14], " 8");
    EXPECT_NEAR(us.speed_values[2], 203.2, 0.001);
}

TEST_F(BearingToolTest, ExpertTabComputesFromTypedRatingLoadExponentAndSpeed)
{
    BearingLifeTool &t = open();
    t.Exp2txtCDyn = "20000";
    t.ratingBoxLostFocus();
    load(t, 6, "5000");
    t.Exp2txtValues = "3";
    t.exponentBoxLostFocus();
    EXPECT_EQ(t.lblLebensdauer, "---");
    type(t, 12, "500");
    EXPECT_EQ(t.lblLebensdauer, "2133 h   (= 2.92 T713)");
    EXPECT_EQ(t.lblInfo, "");
    EXPECT_FALSE(t.infoRed);

    // Back from another tab, the rating, exponent and speed shown still count; the load is preset again.
    t.tabClick(1);
    t.tabClick(6);
    load(t, 6, "5000");
    EXPECT_EQ(t.lblLebensdauer, "2133 h   (= 2.92 T713)");

    t.Exp2txtValues = "0";
    t.exponentBoxLostFocus();
    EXPECT_EQ(t.lblLebensdauer, "---");
    EXPECT_EQ(t.lblInfo, "T702");
    t.Exp2txtValues = "3";
    type(t, 12, "0");
    EXPECT_EQ(t.lblLebensdauer, "---");
    type(t, 12, "500");
    load(t, 6, "0");
    EXPECT_EQ(t.lblLebensdauer, "---");

    // A load typed with a comma reads as 1.5; a sign cannot be typed, but a pasted text reads its number.
    load(t, 6, "1,5");
    EXPECT_EQ(t.loadText[6], "1.5");
    EXPECT_FLOAT_EQ(t.bearing_load, 1.5f);
    load(t, 6, "abc");
    EXPECT_EQ(t.loadText[6], "0");

    // A speed and diameter typed on a tab stay in force after a visit to another tab.
    t.speedOptionClick(6, 1);
    type(t, 14, "200");
    t.tabClick(3);
    t.tabClick(6);
    type(t, 13, "50");
    EXPECT_EQ(t.txtGeschw[12], " 79.6");

    gUnitSystem = 2; // rating and load typed in lb
    BearingLifeTool &us = open();
    us.Exp2txtCDyn = "4496";
    us.ratingBoxLostFocus();
    EXPECT_NEAR(us.load_rating, 4496 * 4.4497412, 0.01);
}

TEST_F(BearingToolTest, DalnListsArePreselectedFromTheDesignAndNarrowEachOther)
{
    items[16] = "2";
    items[17] = "DALN40";
    items[22] = "25";
    BearingLifeTool &t = open();
    EXPECT_THAT(t.DALNcmbTyp.entries, ElementsAre("T701", "DALN40")); // only the types with 25 mm
    EXPECT_EQ(t.DALNcmbTyp.text(), "DALN40");
    EXPECT_EQ(t.DALNcmbDurchmesser.entries[0], "T701");
    EXPECT_THAT(t.DALNcmbDurchmesser.entries.mid(1), UnorderedElementsAre("25 mm", "17.5 mm"));
    EXPECT_EQ(t.DALNcmbDurchmesser.text(), "25 mm");
    EXPECT_EQ(t.bearingName[1], "1205");
    EXPECT_EQ(t.lblInfo, "T702"); // no speed yet
    EXPECT_TRUE(messages->requests.empty());

    load(t, 1, "5000");
    type(t, 0, "3000"); // C 20 kN, P 5 kN: 10^6 / 60 / 3000 x 64 h, at the speed limit
    EXPECT_EQ(t.lblLebensdauer, "356 h   (= 0.49 T713)");
    EXPECT_EQ(t.lblInfo, "");
    type(t, 0, "3500"); // above the limit: warned, and still computed
    EXPECT_EQ(t.lblInfo, "T703 3000T704");
    EXPECT_TRUE(t.infoRed);
    EXPECT_EQ(t.lblLebensdauer, "305 h   (= 0.42 T713)");

    // Spherical roller bearing: the lists start again from the design, exponent 10/3.
    t.chooseEntry(t.DALNcmbTyp, 0);
    t.lagertypClick(1, 1);
    EXPECT_EQ(t.selected_bauart, 3);
    EXPECT_THAT(t.DALNcmbTyp.entries, ElementsAre("T701", "DALN40"));
    EXPECT_EQ(t.DALNcmbTyp.listIndex, 1);
    EXPECT_THAT(t.DALNcmbDurchmesser.entries, ElementsAre("T701", "25 mm"));
    EXPECT_EQ(t.DALNcmbDurchmesser.listIndex, 1);
    type(t, 0, "3000"); // 10^6 / 60 / 3000 x 9.8^(10/3) = 11190 h
    EXPECT_EQ(t.lblLebensdauer, "1.28 T706");
    EXPECT_EQ(t.bearingName[1], "22205");

    // Every showing of the tab returns to construction 2.
    t.tabClick(6);
    t.tabClick(1);
    EXPECT_EQ(t.selected_bauart, 2);
    EXPECT_EQ(t.lagertypOption[1], 0);
}

TEST_F(BearingToolTest, DalnDesignTypeMissingFromTheTableKeepsTheDiameter)
{
    items[16] = "2";
    items[17] = "DALN99";
    items[22] = "20";
    BearingLifeTool &t = open();
    EXPECT_EQ(t.DALNcmbTyp.listIndex, 0);
    EXPECT_THAT(t.DALNcmbTyp.entries.mid(1), UnorderedElementsAre("DALN25", "DALN63"));
    EXPECT_THAT(t.DALNcmbDurchmesser.entries.mid(1),
                UnorderedElementsAre("15 mm", "20 mm", "25 mm", "17.5 mm", "30 mm", "35 mm"));
    EXPECT_EQ(t.DALNcmbDurchmesser.text(), "20 mm");

    // Choosing a type narrows the diameters and keeps 20 mm; entry 0 lifts the condition again.
    t.chooseEntry(t.DALNcmbTyp, entry(t.DALNcmbTyp, "DALN25"));
    EXPECT_THAT(t.DALNcmbDurchmesser.entries.mid(1), UnorderedElementsAre("15 mm", "20 mm"));
    EXPECT_EQ(t.DALNcmbDurchmesser.text(), "20 mm");
    EXPECT_EQ(t.bearingName[1], "1204");
    t.chooseEntry(t.DALNcmbTyp, 0);
    EXPECT_EQ(t.DALNcmbDurchmesser.entries.size(), 7);
    EXPECT_EQ(t.DALNcmbDurchmesser.text(), "20 mm");
    EXPECT_EQ(t.bearingName[1], "T707");

    // A chosen type is not kept when the construction changes: both lists start from the design again.
    t.chooseEntry(t.DALNcmbTyp, entry(t.DALNcmbTyp, "DALN63"));
    t.lagertypClick(1, 0);
    EXPECT_EQ(t.DALNcmbTyp.listIndex, 0);
    EXPECT_EQ(t.DALNcmbDurchmesser.text(), "20 mm");
}

TEST_F(BearingToolTest, DalnOddDiametersQuotesAndMissingRatings)
{
    items[16] = "2";
    items[17] = "DALN40";
    items[22] = "25";
    BearingLifeTool &t = open();
    load(t, 1, "5000");
    type(t, 0, "1000");

    // 17.5 mm narrows the types, finds its own row and stays chosen when the type is chosen again.
    t.chooseEntry(t.DALNcmbDurchmesser, entry(t.DALNcmbDurchmesser, "17.5 mm"));
    EXPECT_THAT(t.DALNcmbTyp.entries, ElementsAre("T701", "DALN40"));
    EXPECT_EQ(t.DALNcmbTyp.listIndex, 1);
    EXPECT_EQ(t.bearingName[1], "SPEZ");
    EXPECT_EQ(t.lblLebensdauer, "68.3 h   (= 0.09 T713)"); // 10^6 / 60 / 1000 x 1.6^3
    t.chooseEntry(t.DALNcmbTyp, 0);
    t.chooseEntry(t.DALNcmbTyp, 1);
    EXPECT_EQ(t.DALNcmbDurchmesser.text(), "17.5 mm");

    // A type holding an apostrophe.
    t.chooseEntry(t.DALNcmbTyp, 0);
    t.chooseEntry(t.DALNcmbDurchmesser, entry(t.DALNcmbDurchmesser, "30 mm"));
    EXPECT_THAT(t.DALNcmbTyp.entries, ElementsAre("T701", "DALN'S"));
    t.chooseEntry(t.DALNcmbTyp, 1);
    EXPECT_EQ(t.bearingName[1], "1206");
    EXPECT_NE(t.lblLebensdauer, "---");

    // A row without a dynamic load rating.
    t.chooseEntry(t.DALNcmbTyp, 0);
    t.chooseEntry(t.DALNcmbDurchmesser, entry(t.DALNcmbDurchmesser, "35 mm"));
    t.chooseEntry(t.DALNcmbTyp, 1);
    EXPECT_EQ(t.bearingName[1], "NOC");
    EXPECT_EQ(t.lblLebensdauer, "---");
    EXPECT_EQ(t.lblInfo, "T525");
    EXPECT_TRUE(t.infoRed);
    EXPECT_TRUE(messages->requests.empty());
}

TEST_F(BearingToolTest, ConstructionWithoutRowsReportsEachFill)
{
    items[16] = "3";
    BearingLifeTool &t = open();
    EXPECT_THAT(t.DALNDcmbTyp.entries, ElementsAre("T701", "DALN40.D"));
    EXPECT_TRUE(messages->requests.empty());
    t.lagertypClick(2, 1);
    ASSERT_EQ(messages->requests.size(), 3u);
    for (const MessageBoxRequest &r : messages->requests) {
        EXPECT_EQ(r.prompt, "T501");
        EXPECT_EQ(r.title, "T500");
        EXPECT_EQ(r.buttons(), vbOKOnly);
    }
    EXPECT_THAT(t.DALNDcmbTyp.entries, ElementsAre("T701"));
    EXPECT_EQ(t.DALNDcmbTyp.listIndex, -1);
    EXPECT_EQ(t.DALNDcmbDurchmesser.listIndex, -1);
    EXPECT_EQ(t.lblLebensdauer, "---");
}

TEST_F(BearingToolTest, YalnListsStartEmptyAndKeepTheUsersChoice)
{
    items[16] = "12";
    items[17] = "YALN47"; // the design gives no preselection here
    BearingLifeTool &t = open();
    EXPECT_EQ(t.YALNcmbTyp.listIndex, 0);
    EXPECT_THAT(t.YALNcmbDurchmesser.entries.mid(1), UnorderedElementsAre("47 mm", "52 mm"));
    EXPECT_EQ(t.YALNcmbDurchmesser.listIndex, 0);
    t.chooseEntry(t.YALNcmbDurchmesser, entry(t.YALNcmbDurchmesser, "52 mm"));
    EXPECT_THAT(t.YALNcmbTyp.entries, ElementsAre("T701", "YALN52"));
    t.chooseEntry(t.YALNcmbTyp, 1);
    EXPECT_EQ(t.bearingName[3], "1205");
    t.tabClick(6);
    t.tabClick(3);
    EXPECT_EQ(t.YALNcmbTyp.text(), "YALN52");
    EXPECT_EQ(t.YALNcmbDurchmesser.text(), "52 mm");

    // A table that cannot be read: one message, and no choice.
    db.database()->Execute(QStringLiteral("DROP TABLE Waelzlager_YALN"));
    BearingLifeTool &broken = open();
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].prompt, "T501");
    EXPECT_EQ(messages->requests[0].title, "T500");
    EXPECT_EQ(broken.YALNcmbTyp.listIndex, -1);
    EXPECT_EQ(broken.lblLebensdauer, "---");
}

TEST_F(BearingToolTest, TalnMinimumLoadNotesAndDesignations)
{
    items[16] = "5";
    items[23] = "TALN100.1";
    BearingLifeTool &t = open();
    EXPECT_EQ(t.TALNcmbLager.text(), "TALN100.1");
    EXPECT_THAT(t.TALNcmbLager.entries, UnorderedElementsAre("T701", "TALN100.1", "TALN100.2", ""));
    EXPECT_EQ(t.bearingName[4], "6204");
    load(t, 4, "50"); // 12 kg x 9.81 = 117.7 N at least
    EXPECT_EQ(t.loadText[4], "118");
    EXPECT_FLOAT_EQ(t.bearing_load, 118);
    type(t, 6, "1000");
    EXPECT_FALSE(t.infoRed);
    EXPECT_TRUE(t.lblInfo.startsWith("Attention: Bearing load only for symmetric roller load (center)."));
    gLanguage = 1;
    t.UpdateLifetime();
    EXPECT_TRUE(t.lblInfo.startsWith(QString::fromUtf8("Achtung: Lagerbelastung nur für symmetrische Rollen")));

    // The row without a designation lists an empty entry that finds nothing.
    t.chooseEntry(t.TALNcmbLager, entry(t.TALNcmbLager, ""));
    EXPECT_EQ(t.lblLebensdauer, "---");
    EXPECT_EQ(t.lblInfo, "T702");
    EXPECT_EQ(t.bearingName[4], "T707");

    gUnitSystem = 2;
    BearingLifeTool &us = open();
    load(us, 4, "10");
    EXPECT_EQ(us.loadText[4], "26.5"); // 118 N in lb

    items[23] = "taln100.1"; // letter case counts for the preselection
    EXPECT_EQ(open().TALNcmbLager.listIndex, 0);
    items[16] = "18"; // no table of its own: the TALN tab offers nothing
    BearingLifeTool &other = open();
    other.tabClick(4);
    EXPECT_THAT(other.TALNcmbLager.entries, ElementsAre("T701"));
    EXPECT_EQ(other.TALNcmbLager.listIndex, 0);

    items[16] = "13";
    items[23] = "JALN.X";
    BearingLifeTool &jaln = open();
    EXPECT_EQ(jaln.JALNcmbLager.listIndex, 0);
    EXPECT_THAT(jaln.JALNcmbLager.entries, UnorderedElementsAre("T701", "JALN.A", "JALN.B"));
    jaln.chooseEntry(jaln.JALNcmbLager, entry(jaln.JALNcmbLager, "JALN.B"));
    EXPECT_EQ(jaln.bearingName[5], "L2");
    EXPECT_TRUE(messages->requests.empty());

    // A lookup that fails is reported, and shows no life.
    db.database()->Execute(QStringLiteral("DROP TABLE SENSOR_JALN"));
    jaln.chooseEntry(jaln.JALNcmbLager, entry(jaln.JALNcmbLager, "JALN.A"));
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].prompt, "T501");
    EXPECT_EQ(jaln.lblLebensdauer, "---");
}

TEST(BearingFormulas, WorkedCasesOffTheAxes)
{
    TextIds texts;
    // FB 500 N along 30 - 90 = -60 and 120 + 90 = 210 degrees, G 100 N:
    // x = 500 (cos 210 + cos -60) = 500 (-0.8660 + 0.5) = -183.01
    // y = 500 (sin -60 + sin 210) - 100 = 500 (-0.8660 - 0.5) - 100 = -783.01
    // FR = sqrt(183.01^2 + 783.01^2) = 804.12
    EXPECT_NEAR(rollerLoad(500, 30, 120, 100), 804.12, 0.01);

    // Ball bearing: 10^6 / 60 / 750 x (12100 / 3000)^3 = 22.222 x 65.613 = 1458.1 h = 1.996 months.
    EXPECT_NEAR(CalcLifeHours(12100, 3000, 3, 750), 1458.07, 0.01);
    EXPECT_EQ(lifeResultText(1458.07), "1458 h   (= 2 T713)");
    // Roller bearing: 10^6 / 60 / 1500 x 12.25^(10/3) = 11.111 x 4237.6 = 47084 h = 5.37 years.
    EXPECT_NEAR(CalcLifeHours(49000, 4000, 10.0 / 3.0, 1500), 47084, 1);
    EXPECT_EQ(lifeResultText(47084), "5.37 T706");
}

TEST_F(BearingToolTest, EachCatalogueTabReadsItsOwnSpeedBox)
{
    // DALN.D 1205: C 12100 N; P 3000 N, n 750 (box 9): 1458 h, as worked out above.
    items[16] = "3";
    items[17] = "DALN40.D";
    items[22] = "25";
    BearingLifeTool &d = open();
    EXPECT_EQ(d.bearingName[2], "1205");
    load(d, 2, "3000");
    type(d, 0, "750"); // a box of another tab does not count
    EXPECT_EQ(d.lblLebensdauer, "---");
    type(d, 9, "750");
    EXPECT_EQ(d.lblLebensdauer, "1458 h   (= 2 T713)");

    // YALN47: C 9950 N; P 2000 N, n 600 (box 3): 27.778 x 4.975^3 = 27.778 x 123.134 = 3420 h = 4.68 months.
    items[16] = "12";
    BearingLifeTool &y = open();
    y.chooseEntry(y.YALNcmbTyp, entry(y.YALNcmbTyp, "YALN47"));
    EXPECT_EQ(y.YALNcmbDurchmesser.text(), "T701");
    y.chooseEntry(y.YALNcmbDurchmesser, entry(y.YALNcmbDurchmesser, "47 mm"));
    load(y, 3, "2000");
    type(y, 3, "600");
    EXPECT_EQ(y.lblLebensdauer, "3420 h   (= 4.68 T713)");

    // JALN.A: C 10000 N on the preset FR / 2 = 781.025 N, n 2000 (box 15):
    // 8.3333 x 12.8037^3 = 8.3333 x 2098.97 = 17491 h = 1.995 years, shown as 2.
    items[16] = "13";
    items[23] = "JALN.A";
    BearingLifeTool &j = open();
    type(j, 15, "2000");
    EXPECT_EQ(j.lblLebensdauer, "2 T706");
}

TEST_F(BearingToolTest, UsUnitsOnTheExpertTab)
{
    gUnitSystem = 2;
    BearingLifeTool &t = open();
    // 2248 lb and 500 lb: the pound factor cancels in C / P = 4.496; 16.667 x 4.496^3 = 16.667 x 90.882 = 1514.7 h
    // = 2.07 months at n = 1000.
    t.Exp2txtCDyn = "2248";
    t.ratingBoxLostFocus();
    load(t, 6, "500");
    EXPECT_NEAR(t.bearing_load, 500 * 4.4497412, 0.01);
    t.Exp2txtValues = "3";
    t.exponentBoxLostFocus();
    type(t, 12, "1000");
    EXPECT_EQ(t.lblLebensdauer, "1515 h   (= 2.07 T713)");
    // n 1000 on a roller of 8 in = 203.2 mm: v = 0.2032 m x 3.14159 x 1000 = 638.37 m/min = 2094.4 ft/min.
    type(t, 14, "8");
    type(t, 12, "1000");
    EXPECT_EQ(t.txtGeschw[13], " 2094");
    EXPECT_EQ(t.txtGeschw[14], " 8");
}

TEST(BearingToolCatalogue, EveryTabFillsFromTheBuiltCatalogue)
{
    TextIds texts;
    ScopedMessageBoxRecorder messages;
    CDBAccess db;
    ASSERT_TRUE(db.Init(vantrel::test::binDir() + QStringLiteral("/VantrelData.mdb")));
    gUnitSystem = 1;
    // A DALN40 design on a 30 mm journal, 2 kN web tension wrapped 90 degrees, the roller weighing 300 N.
    std::map<int, QString> items = {{4, "2000"}, {10, "90"}, {11, "180"}, {14, "300"}, {16, "2"},
                                    {17, "DALN40"}, {22, "30"}, {23, "TALN100.100"}};
    BearingLifeTool t(db, [&](int id) { return items.count(id) ? items[id] : QString(); });
    t.Load();
    EXPECT_EQ(t.DALNcmbTyp.text(), "DALN40");
    EXPECT_EQ(t.DALNcmbDurchmesser.text(), "30 mm");
    EXPECT_EQ(t.bearingName[1], "1206");
    for (int tab = 2; tab <= 5; ++tab) {
        t.tabClick(tab);
        EXPECT_EQ(t.lblLebensdauer, "---") << tab;
    }
    EXPECT_GT(t.DALNDcmbTyp.entries.size(), 1);
    EXPECT_GT(t.YALNcmbTyp.entries.size(), 1);
    EXPECT_GT(t.JALNcmbLager.entries.size(), 1);
    EXPECT_THAT(t.TALNcmbLager.entries, ElementsAre("T701")); // a DALN design has no TALN table
    EXPECT_TRUE(messages->requests.empty());
}

// Every tab on one bearing of the small catalogue, with lives worked out by hand from
// L10h = 10^6 / 60 / n x (C / P)^3, and a load of 0 on each: no load is no result, never a life.
TEST_F(BearingToolTest, LivesOnEveryTabAndNoLifeWithoutLoad)
{
    struct Case {
        const char *what;
        int tab;
        const char *load;
        const char *speed;
        const char *life;
        const char *loadShown; // the load box afterwards
    } cases[] = {
        // 1204: C 9950, P 1000, n 1000: 16.667 x 9.95^3 = 16.667 x 985.07 = 16418 h = 1.873 years.
        {"DALN25 20 mm", 1, "1000", "1000", "1.87 T706", "1000"},
        {"DALN25 20 mm", 1, "0", "1000", "---", "0"},
        // 1205: C 12100, P 2000, n 500: 33.333 x 6.05^3 = 33.333 x 221.445 = 7381.5 h = 10.1 months.
        {"DALN40.D 25 mm", 2, "2000", "500", "7382 h   (= 10.1 T713)", "2000"},
        {"DALN40.D 25 mm", 2, "0", "500", "---", "0"},
        // 1204 as YALN47: C 9950, P 500, n 3000: 5.5556 x 19.9^3 = 5.5556 x 7880.6 = 43781 h = 4.994 years.
        {"YALN47 47 mm", 3, "500", "3000", "4.99 T706", "500"},
        {"YALN47 47 mm", 3, "0", "3000", "---", "0"},
        // TALN100.2 (6205): C 14000, P 1000, n 1000: 16.667 x 14^3 = 45733 h = 5.217 years.
        {"TALN100.2", 4, "1000", "1000", "5.22 T706", "1000"},
        // Below its minimum load of 3 kg x 9.81 = 29.4 N a load is raised: (14000 / 29.4)^3 x 16.667 h is far
        // beyond ten years.
        {"TALN100.2", 4, "10", "1000", "> 10 T706", "29.4"},
        {"TALN100.2", 4, "0", "1000", "---", "0"},
        // JALN.A: C 10000, P 2500, n 2000: 8.3333 x 4^3 = 533.3 h = 0.73 months.
        {"JALN.A", 5, "2500", "2000", "533 h   (= 0.73 T713)", "2500"},
        {"JALN.A", 5, "0", "2000", "---", "0"},
        // Expert: C 20000, P 5000, p 3, n 500: 33.333 x 4^3 = 2133 h = 2.92 months.
        {"expert", 6, "5000", "500", "2133 h   (= 2.92 T713)", "5000"},
        {"expert", 6, "0", "500", "---", "0"},
    };
    static const int speedBox[7] = {0, 0, 9, 3, 6, 15, 12};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.what) + " load " + c.load);
        items[16] = c.tab == 1 ? "2" : c.tab == 2 ? "3" : c.tab == 3 ? "12" : c.tab == 4 ? "5" : c.tab == 5 ? "13" : "1";
        items[17] = c.tab == 1 ? "DALN25" : "DALN40.D";
        items[22] = c.tab == 1 ? "20" : "25";
        items[23] = c.tab == 4 ? "TALN100.2" : "JALN.A";
        BearingLifeTool &t = open();
        ASSERT_EQ(t.selectedTab, c.tab);
        if (c.tab == 3) {
            t.chooseEntry(t.YALNcmbTyp, entry(t.YALNcmbTyp, "YALN47"));
            t.chooseEntry(t.YALNcmbDurchmesser, entry(t.YALNcmbDurchmesser, "47 mm"));
        }
        if (c.tab == 6) {
            t.Exp2txtCDyn = "20000";
            t.ratingBoxLostFocus();
            t.Exp2txtValues = "3";
            t.exponentBoxLostFocus();
        }
        type(t, speedBox[c.tab], c.speed);
        load(t, c.tab, c.load);
        EXPECT_EQ(t.lblLebensdauer, QString::fromUtf8(c.life));
        EXPECT_EQ(t.loadText[c.tab], QString::fromUtf8(c.loadShown));
        if (QByteArray(c.life) == "---") {
            EXPECT_EQ(t.lblInfo, "T702");
            EXPECT_TRUE(t.infoRed);
        } else {
            EXPECT_NE(t.lblInfo, "T702");
        }
        // A speed typed again after the load leaves a load of 0 as it is.
        type(t, speedBox[c.tab], c.speed);
        EXPECT_EQ(t.lblLebensdauer, QString::fromUtf8(c.life));
    }
}
