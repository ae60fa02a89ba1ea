// The gain calculator's settings for the three amplifier series, from document items as a design holds them.
// Expected values are hand calculations: CAL voltage U x Fnom x FB / Fdesired / FMR / 2, gain FB / FMR / sensors.
#include "tools/gaintool.h"

#include "core/globals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

using namespace vantrel::tools;

namespace {

class GainToolTest : public ::testing::Test {
protected:
    void TearDown() override { gUnitSystem = 1; }
    GainCalculator &open(std::map<int, QString> items)
    {
        m_items = std::move(items);
        m_tool = std::make_unique<GainCalculator>([this](int id) { return m_items.count(id) ? m_items[id] : QString(); });
        m_tool->Load();
        return *m_tool;
    }
    std::map<int, QString> m_items;
    std::unique_ptr<GainCalculator> m_tool;
};

} // namespace

TEST(GainFormulas, SensorCountByType)
{
    for (int type : {1, 2, 3, 4, 10, 11, 12, 14, 15, 17})
        EXPECT_EQ(gainSensorCount(type), 2) << type;
    for (int type : {0, 5, 6, 7, 8, 9, 13, 16, 18, 19, 20, 21})
        EXPECT_EQ(gainSensorCount(type), 1) << type;
}

TEST_F(GainToolTest, DigitalGainsPerSensorCount)
{
    struct Case { const char *type, *fb, *fmr, *gain; } cases[] = {
        {"2", "1000", "700", "0.714"},
        {"5", "1000", "700", "1.429"},
        {"3", "125", "1000", "0.062"}, // 0.0625: the half goes to the even digit
        {"19", "125", "1000", "0.125"},
        {"2", "1000", "0", "0"},
        {"2", "1000", "-500", "-1"},
        {"", "", "", "0"},
    };
    for (const Case &c : cases) {
        GainCalculator &g = open({{16, c.type}, {4, c.fb}, {30, c.fmr}});
        EXPECT_EQ(g.series600GainText, c.gain) << c.type << " " << c.fb << " " << c.fmr;
        EXPECT_EQ(g.galn309GainText, c.gain);
    }
    EXPECT_EQ(open({{16, "20"}}).sensorCountTexts[0], "1");
    EXPECT_EQ(open({{16, "3"}}).sensorCountTexts[1], "2");
}

TEST_F(GainToolTest, CalVoltageFollowsDesiredForceAndVoltage)
{
    GainCalculator &g = open({{16, "2"}, {18, "1000"}, {4, "500"}, {30, "400"}, {23, "DALN040.1000.30"}, {24, "-Q20"}});
    EXPECT_EQ(g.orderNumberText, "DALN040.1000.30-Q20");
    EXPECT_EQ(g.desiredForceText, "500");
    EXPECT_EQ(g.calVoltageText, "12.5"); // 10 x 1000 x 500 / 500 / 400 / 2
    EXPECT_EQ(g.systemNominalForceText, "2000");
    EXPECT_EQ(g.nominalForceTexts[0], "1000");
    EXPECT_EQ(g.webTensionText, "500");
    EXPECT_EQ(g.measuringForceText, "400");
    EXPECT_EQ(g.optNlb, 0);
    EXPECT_FALSE(g.optNlbEnabled);
    EXPECT_EQ(g.desiredForceUnit, "N");

    g.setFFullText("250");
    EXPECT_EQ(g.calVoltageText, "25");
    g.setUFullText("2,5"); // a comma counts as the decimal sign
    EXPECT_EQ(g.calVoltageText, "6.25");
    g.UFullLostFocus();
    EXPECT_EQ(g.fullScaleVoltageText, "2.5");
    g.setFFullText("");
    EXPECT_EQ(g.calVoltageText, "0");
    g.setFFullText("abc");
    EXPECT_EQ(g.calVoltageText, "0");
    g.FFullLostFocus();
    EXPECT_EQ(g.desiredForceText, "0");
    EXPECT_EQ(g.series600GainText, "0.625"); // the gains do not follow the inputs

    // The desired force starts as the web tension the box shows, rounded for display.
    EXPECT_EQ(open({{4, "1234.56"}, {30, "1000"}}).desiredForceText, "1235");
}

TEST_F(GainToolTest, UsUnitsShowPoundsBesideNewtons)
{
    gUnitSystem = 2;
    GainCalculator &g = open({{16, "2"}, {18, "1000"}, {4, "1000"}, {30, "500"}});
    EXPECT_EQ(g.optNlb, 1);
    EXPECT_TRUE(g.optNlbEnabled);
    EXPECT_EQ(g.desiredForceUnit, "lb");
    EXPECT_EQ(g.forceUnits[0], "lb");
    EXPECT_EQ(g.forceUnits[1], "lb");
    EXPECT_EQ(g.nominalForceUnits[2], "");
    // 1000 N x 0.22473217, kept to the digits the pound conversion keeps.
    EXPECT_EQ(g.webTensionText, "224.732");
    EXPECT_EQ(g.measuringForceText, "112.366");
    EXPECT_EQ(g.nominalForceTexts[0], "1000 N (= 224.73lb)");
    EXPECT_EQ(g.nominalForceTexts[2], "1000 N (= 224.73lb)");
    EXPECT_EQ(g.systemNominalForceText, "2000 N (= 449.46lb)");
    // 224.73 lb rounded by magnitude to 224.7 lb, read back as 999.857 N.
    EXPECT_EQ(g.desiredForceText, "224.7");
    EXPECT_NEAR(g.desired_force, 999.857, 0.001);
    EXPECT_EQ(g.calVoltageText, "10.001"); // 10 x 1000 x 1000 / 999.857 / 500 / 2

    g.optNlbClick(0);
    EXPECT_EQ(g.desiredForceUnit, "N");
    EXPECT_EQ(g.desiredForceText, "1000");
    EXPECT_EQ(g.calVoltageText, "10");
    g.optNlbClick(1);
    EXPECT_EQ(g.desiredForceText, "224.7");
    EXPECT_EQ(g.calVoltageText, "10.001");
}

TEST_F(GainToolTest, UsCalVoltageFollowsThePoundValueReadBack)
{
    gUnitSystem = 2;
    GainCalculator &g = open({{16, "2"}, {18, "1000"}, {4, "500"}, {30, "400"}});
    // 500 N = 112.366 lb, rounded by magnitude to 112.4 lb, read back as 112.4 x 4.4497412 = 500.151 N.
    EXPECT_EQ(g.desiredForceText, "112.4");
    EXPECT_NEAR(g.desired_force, 500.151, 0.001);
    // 10 V x 1000 N x 500 N / 500.151 N / 400 N / 2 = 12.4962 V
    EXPECT_EQ(g.calVoltageText, "12.496");
    EXPECT_EQ(g.webTensionText, "112.366");
    EXPECT_EQ(g.series600GainText, "0.625"); // 500 / 400 / 2
    // 100 lb typed: 444.974 N; 10 x 1000 x 500 / 444.974 / 400 / 2 = 14.0458 V
    g.setFFullText("100");
    EXPECT_EQ(g.calVoltageText, "14.046");
}
