// Forces of the force-diagram control against a calculation from first principles, the worked cases of the
// force calculation, warnings at their boundaries, bars and derating.
#include "forcediagram/dynvanecontrolopt.h"
#include "forcediagram/forceengine.h"
#include "core/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <QApplication>
#include <QPushButton>
#include <vector>

using namespace dynvaneopt;

namespace {

constexpr double kPi = 3.141592653589793;
struct Vec { double x, y; };
// Takes degrees, counter-clockwise from the positive x axis. Angles outside 0 to 360 need no
// wrapping, so callers can pass a1 - 90 or a2 + 90 as they are.
Vec unit(double deg) { return {std::cos(deg * kPi / 180), std::sin(deg * kPi / 180)}; } // y up
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
// atan2 returns -180 to 180, and negative results are shifted up by a full turn: (1, -1) gives -45
// and so 315. A zero vector gives 0.
double angleOf(Vec v) { double a = std::atan2(v.y, v.x) * 180 / kPi; return a < 0 ? a + 360 : a; }

// The web pulls the roller along both runs as they leave it: run 1 leaves its contact point at a1 clockwise
// along the tangent (a1 - 90), run 2 counter-clockwise (a2 + 90). The measuring force is their sum.
Vec measuringForce(int a1, int a2, double FB)
{
    // For a1 = 90 and a2 = 180 the runs pull along 0 and 270 degrees, so FB = 100 gives (100,
    // -100): about 141.4 at 315 degrees. With a1 = a2 the two unit vectors are opposite and the
    // sum vanishes.
    const Vec u1 = unit(a1 - 90.0), u2 = unit(a2 + 90.0);
    return {FB * (u1.x + u2.x), FB * (u1.y + u2.y)};
}

// Keeps the last value each signal delivered, so a test can compare what listeners of the control
// were told. The fields start at 0, which means an expected 0 also holds if the signal was never
// emitted.
struct Recorder
{
    QStringList events;
    float effFG = 0, effFMmax = 0, effFMmin = 0, fb5 = 0, fmmax = 0;
    qint16 absolute = 0, relative = 0, fmangle = 0;
    qint32 code = 0;
    // The lambdas capture this, and the connections have no context object that would end them
    // with the recorder. Once attached, a recorder must stay at its address for as long as the
    // control can emit.
    void attach(DynvaneControlOpt &c)
    {
        QObject::connect(&c, &DynvaneControlOpt::EffAngleChanged, [this](qint16 a, qint16 r) {
            events << QStringLiteral("EffAngleChanged");
            absolute = a;
            relative = r;
        });
        QObject::connect(&c, &DynvaneControlOpt::FMmaxChanged, [this](float v) { events << QStringLiteral("FMmaxChanged"); fmmax = v; });
        QObject::connect(&c, &DynvaneControlOpt::FMminChanged, [this](float) { events << QStringLiteral("FMminChanged"); });
        QObject::connect(&c, &DynvaneControlOpt::FMAngleChanged, [this](qint16 v) { events << QStringLiteral("FMAngleChanged"); fmangle = v; });
        QObject::connect(&c, &DynvaneControlOpt::ForceChanged, [this](double) { events << QStringLiteral("ForceChanged"); });
        QObject::connect(&c, &DynvaneControlOpt::EffFGChanged, [this](float v) { events << QStringLiteral("EffFGChanged"); effFG = v; });
        QObject::connect(&c, &DynvaneControlOpt::EffFMmaxChanged, [this](float v) { events << QStringLiteral("EffFMmaxChanged"); effFMmax = v; });
        QObject::connect(&c, &DynvaneControlOpt::EffFMminChanged, [this](float v) { events << QStringLiteral("EffFMminChanged"); effFMmin = v; });
        QObject::connect(&c, &DynvaneControlOpt::FB5Changed, [this](float v) { events << QStringLiteral("FB5Changed"); fb5 = v; });
        QObject::connect(&c, &DynvaneControlOpt::WarningCodeChanged, [this](qint32 v) { events << QStringLiteral("WarningCodeChanged"); code = v; });
    }
};

// The quotient is formed in double and narrowed to float only at the end.
float pct(double force, double nominal) { return float(force / nominal * 100); }

} // namespace

// The grid: web directions with a whole-degree bisector, sensor axes, sensor types and the five mounting modes.
TEST(ForceDiagramForces, MatchVectorSumAndProjectionOnTheSensorAxis)
{
    DynvaneControlOpt c;
    Recorder rec;
    rec.attach(c);
    // The weight and both web tensions stay fixed over the whole grid. Only sensor type, mode, web
    // angles and sensor axis vary, so the expected values can be derived again at each point.
    const float FBmax = 800, FBmin = 200, FG = 150, S100 = 2000, share = 0.5f;
    c.setForcesPartOfSensor(share);
    c.setSensor100(S100);
    c.setFBmax(FBmax);
    c.setFBmin(FBmin);
    c.setFG(FG);
    // All web angles are even, so (a1 + a2) / 2 is a whole degree. The force direction is that
    // bisector or its opposite, so rounding it to whole degrees costs no accuracy in the
    // comparison.
    const int angles1[] = {0, 20, 90, 130, 200, 270, 340};
    const int angles2[] = {0, 50, 90, 180, 250, 310};
    const int axes[] = {0, 37, 90, 135, 200, 270, 301};
    const char *types[] = {"1", "2", "19", "11"};
    int checked = 0;
    for (const char *type : types) {
        c.setSensortype(QString::fromLatin1(type));
        // The percentage of the nominal force that the minimum web tension has to produce: 2 for
        // type 2, 3 for type 19, and 5 for types 1 and 11.
        const double k = QString::fromLatin1(type) == QLatin1String("2") ? 2 : QString::fromLatin1(type) == QLatin1String("19") ? 3 : 5;
        for (qint16 mode = 0; mode <= 4; ++mode) {
            c.setMode(mode);
            for (int a1 : angles1)
                for (int a2 : angles2) {
                    c.setAngle1(qint16(a1));
                    c.setAngle2(qint16(a2));
                    for (int axis : axes) {
                        c.setEffAngle(qint16(axis));
                        const Vec fmVec = measuringForce(a1, a2, FBmax);
                        const double fm = std::hypot(fmVec.x, fmVec.y);
                        // The control works with the direction of FM in whole degrees.
                        const double dir = fm < 1e-6 ? 0.0 : std::nearbyint(angleOf(fmVec));
                        // Modes 1 and 4 measure only vertically, so the requested axis snaps to
                        // straight up or straight down: 135 becomes 90 and 200 becomes 270. The
                        // other modes use the axis as given.
                        const int s = (mode == 1 || mode == 4) ? (axis >= 180 ? 270 : 90) : axis;
                        const Vec ax = unit(s);
                        // Projection onto the axis is signed: a force pointing away from the
                        // sensor direction gives a negative result. The share of 0.5 halves it.
                        const double effMax = share * fm * dot(unit(dir), ax);
                        // The measuring force is proportional to web tension, so the minimum
                        // follows by ratio; here it is a quarter of the maximum.
                        const double effMin = effMax * FBmin / FBmax;
                        // Weight points down in the y-up system. With FG = 150 and share 0.5 it
                        // contributes +75 on axis 270, -75 on axis 90 and nothing on a horizontal
                        // axis.
                        const double effFG = share * dot({0, -FG}, ax);
                        SCOPED_TRACE(testing::Message() << "type " << type << " mode " << mode << " a1 " << a1
                                                        << " a2 " << a2 << " axis " << axis);
                        EXPECT_NEAR(c.FMmax(), fm, 1e-3 * fm + 1e-3);
                        EXPECT_EQ(rec.absolute, s);
                        // The tolerance scales with fm rather than with the projected force,
                        // because the projection can be close to zero while the float error still
                        // follows the size of the full force.
                        EXPECT_NEAR(rec.effFMmax, effMax, 2e-4 * fm + 1e-3);
                        EXPECT_NEAR(rec.effFMmin, effMin, 2e-4 * fm + 1e-3);
                        EXPECT_NEAR(rec.effFG, effFG, 1e-3);
                        // p is the signal in percent at FBmax. Signal and tension are
                        // proportional, so FBmax * k / p is the tension that yields k percent.
                        // Without a force component on the axis there is no such tension, and 0 is
                        // expected.
                        const double p = effMax / S100 * 100;
                        if (std::fabs(p) > 1e-6)
                            EXPECT_NEAR(rec.fb5, FBmax * k / p, 1e-3 * std::fabs(FBmax * k / p));
                        else
                            EXPECT_EQ(rec.fb5, 0.0f);
                        // Derating: the angle between the sensor axis and the total force, whole degrees.
                        const Vec total{fm * unit(dir).x, fm * unit(dir).y - FG};
                        // The total force angle is cut down to whole degrees, not rounded. The
                        // small addend keeps an angle that floating point leaves a hair below a
                        // whole degree from losing that degree.
                        double off = s - std::floor(angleOf(total) + 1e-9);
                        // Brings the difference into 0 to 360 before it is folded to at most 180;
                        // adding two turns first keeps fmod away from negative operands.
                        off = std::fmod(off + 720.0, 360.0);
                        if (off > 180) off = 360 - off;
                        // The derating is symmetric about the axis line: 165 degrees counts as 15.
                        // Values from 31 to 149 stay above 30 and yield 0.
                        double a = off >= 150 ? 180 - off : off;
                        // Falls linearly from 100 at 0 degrees to 60 at 30, so 15 degrees gives
                        // 80, then drops straight to 0. Modes other than 1 and 4 are not derated.
                        const double D = (mode == 1 || mode == 4) ? (a > 30 ? 0 : 100 - a * 40 / 30) : 100;
                        EXPECT_NEAR(c.Derating_factor(), D, 1e-3);
                        ++checked;
                    }
                }
        }
    }
    // The grid has 4 x 5 x 7 x 6 x 7 = 5880 points; this catches a loop that no longer runs.
    EXPECT_GT(checked, 1000);
}

TEST(ForceDiagramForces, WorkedMeasuringForceCases)
{
    // A null text means that display is not checked for the case. Half degrees round to the even
    // neighbour: 91 and 180 give 315.5 and 93 and 180 give 316.5, both shown as 316. Likewise
    // 359.5 becomes 360 and is not wrapped to 0.
    struct Case { qint16 a1, a2; float FG; short fmAngle; const char *fmText, *totalText, *totalAngle; } cases[] = {
        {90, 180, 0, 315, "141 N", "141 N", "315°"},
        {90, 180, 50, 315, "141 N", "180 N", "303°"},
        {91, 180, 0, 316, nullptr, nullptr, nullptr},
        {93, 180, 0, 316, nullptr, nullptr, nullptr},
        {0, 359, 0, 360, nullptr, nullptr, "360°"},
        {350, 10, 0, 180, "34.7 N", nullptr, nullptr},
        {10, 350, 0, 0, "34.7 N", nullptr, nullptr},
        {45, 45, 0, 45, "0 N", nullptr, nullptr},
    };
    for (const Case &k : cases) {
        DynvaneControlOpt c;
        c.setUnitName(QStringLiteral("N"));
        c.setFBmax(100);
        c.setFG(k.FG);
        c.setAngle1(k.a1);
        c.setAngle2(k.a2);
        SCOPED_TRACE(testing::Message() << k.a1 << " " << k.a2 << " FG " << k.FG);
        EXPECT_EQ(c.FMangle(), k.fmAngle);
        if (k.fmText) {
            EXPECT_EQ(c.valueText(4), QString::fromUtf8(k.fmText));
        }
        if (k.totalText) {
            EXPECT_EQ(c.valueText(5), QString::fromUtf8(k.totalText));
        }
        if (k.totalAngle) {
            // The total angle is truncated: with FG = 50 the sum is (100, -150), at about 303.7
            // degrees, and the label reads 303. The cast is unchecked, so the name must belong to
            // a PicLabel.
            EXPECT_EQ(static_cast<PicLabel *>(c.diagram()->find(QStringLiteral("lblTotAngle")))->caption,
                      QString::fromUtf8(k.totalAngle));
        }
    }
    // Two runs from one contact point cancel: no measuring force, so no minimum web tension either.
    DynvaneControlOpt c;
    Recorder rec;
    rec.attach(c);
    c.setSensor100(500);
    c.setFBmax(1000);
    c.setAngle1(45);
    c.setAngle2(45);
    EXPECT_EQ(c.FMmax(), 0.0f);
    EXPECT_EQ(rec.fb5, 0.0f);
    EXPECT_EQ(rec.code & (1 << 8), 0); // no low-signal warning 9
}

TEST(ForceDiagramForces, ValueTextsRoundForDisplay)
{
    // Values below 1000 show at most three significant digits without trailing zeros. Ties go to
    // the even digit, so 123.5 and 124.5 both read 124.
    struct Case { float v; const char *text; } cases[] = {
        {0.25f, "0.25 N"}, {-0.5f, "-0.5 N"}, {12.345f, "12.3 N"}, {123.5f, "124 N"}, {124.5f, "124 N"}, {1500, "1500 N"},
    };
    DynvaneControlOpt c;
    c.setUnitName(QStringLiteral("N"));
    for (const Case &k : cases) {
        c.setFBmax(k.v);
        EXPECT_EQ(c.valueText(1), QString::fromUtf8(k.text)) << k.v;
    }
    // The nearest float to 2.675 lies slightly below it, so this is not a tie and rounds down.
    EXPECT_EQ(RoundTo(2.675f, 2), 2.67f);
    // A positive number carries a leading space in place of the sign, and the zero before the
    // decimal point is dropped.
    EXPECT_EQ(PlainText(0.5f), QStringLiteral(" .5"));
    EXPECT_EQ(PlainText(-1234.5f), QStringLiteral("-1234.5"));
    // Parsing stops at the first character that cannot continue the number. A comma is not a
    // decimal separator here, and text without a leading number yields 0.
    EXPECT_EQ(PlainNumberWithoutExponent(QStringLiteral("270°")), 270);
    EXPECT_EQ(PlainNumberWithoutExponent(QStringLiteral("45,7")), 45);
    EXPECT_EQ(PlainNumberWithoutExponent(QStringLiteral("abc")), 0);
}

// A sensor perpendicular to the measuring force carries none of it: the minimum web tension must not come
// from dividing by a rounding residue.
TEST(ForceDiagramForces, PerpendicularSensorCarriesNoMeasuringForce)
{
    DynvaneControlOpt c;
    Recorder rec;
    rec.attach(c);
    c.setSensor100(1000);
    c.setFBmax(1000);
    c.setAngle1(90);
    c.setAngle2(180); // FM at 315
    // The axis is 270 degrees away from the force, where a computed cosine is about 1e-16 instead
    // of 0. Dividing by that would report an enormous minimum tension, hence the exact comparisons
    // with zero below.
    c.setEffAngle(45);
    EXPECT_EQ(rec.effFMmax, 0.0f);
    EXPECT_EQ(rec.fb5, 0.0f);
    EXPECT_EQ(rec.code & (1 << 8), 0);
}

TEST(ForceDiagramForces, SensorForceWorkedCases)
{
    // Mode 0, sensor straight down, FM at 315: FG fully, FM by cos 45.
    DynvaneControlOpt c;
    Recorder rec;
    rec.attach(c);
    c.setForcesPartOfSensor(0.5f);
    c.setFG(40);
    c.setFBmax(100);
    c.setAngle1(90);
    c.setAngle2(180);
    c.setEffAngle(270);
    // Weight: 0.5 x 40 = 20. Measuring force: 0.5 x 141.4 x cos 45 = 50.
    EXPECT_NEAR(rec.effFG, 20, 1e-4);
    EXPECT_NEAR(rec.effFMmax, 100 * std::sqrt(2.0) * std::cos(kPi / 4) * 0.5, 1e-3);

    // FB5 by type: FBmax 1000 and pFMmax 40.
    struct Fb5 { const char *type; float b2; float expected; } fb5[] = {{"19", 0, 75}, {"2", 0, 50}, {"3", 0, 125}, {"3", 400, 0}};
    for (const Fb5 &k : fb5) {
        SensorInputs in;
        // Force and axis coincide, so the projection keeps the full 400, which is 40 percent of
        // 1000. Type 19 then needs 1000 x 3 / 40 = 75, type 2 needs 50 and type 3 needs 125.
        in.axisAngle = 270;
        in.FMangle = 270;
        in.FMmax = 400;
        in.FBmax = 1000;
        in.sensor100 = 1000;
        in.sensor100B2 = k.b2;
        in.sensorType = QString::fromLatin1(k.type);
        const SensorForces r = ComputeSensorForces(in);
        // With a second nominal force the percentage refers to that one: 400 of 400 is 100
        // percent, giving 1000 / 100 x 5 = 50. The table's 0 for this case is not used.
        const float expected = k.b2 > 0 ? float(1000 / pct(400, k.b2) * 5) : k.expected;
        EXPECT_NEAR(r.FB5, expected, 1e-3) << k.type;
    }
}

namespace {
// The warning set that one recomputation leaves, given percentages of the nominal force 100.
qint32 warningsFor(const char *type, float pFG, float pFMmax, float pFMmin, float D = 100, float B2 = 0)
{
    SensorInputs in;
    in.axisAngle = 270;
    in.FMangle = 270;
    // A nominal force of 100 makes every force equal to its percentage, so the arguments can be
    // passed straight through.
    in.sensor100 = 100;
    in.sensor100B2 = B2;
    in.FG = pFG; // on a downward sensor axis the weight counts fully: pFG
    in.FMmax = pFMmax;
    in.FMmin = pFMmin;
    in.FBmax = 1000;
    in.sensorType = QString::fromLatin1(type);
    in.derating = D;
    qint32 code = 0;
    // The steps are replayed in order because a later one may clear or set again what an earlier
    // one decided. Warning n occupies bit n - 1.
    for (const auto &[n, set] : ComputeSensorForces(in).warningSteps) {
        if (set)
            code |= 1 << (n - 1);
        else
            code &= ~(1 << (n - 1));
    }
    return code;
}
qint32 bit(int n) { return 1 << (n - 1); }
} // namespace

TEST(ForceDiagramWarnings, SignalLimitsAtTheirBoundaries)
{
    // The limits are exclusive: exactly 5 percent for type 1, 3 for type 19 and 2 for type 2 raise
    // nothing. Each type has its own warning number, so type 19 at 3 percent does not raise 9. A
    // force of exactly 0 is not a low signal.
    struct Case { const char *type; float pFMmax; int warning; bool set; } cases[] = {
        {"1", 4.99f, 9, true}, {"1", 5, 9, false}, {"1", 3, 9, true}, {"19", 3, 15, false}, {"19", 2.99f, 15, true},
        {"19", 3, 9, false}, {"2", 3, 13, false}, {"2", 1.99f, 13, true}, {"2", 2, 13, false}, {"3", 1.5f, 13, true},
        {"1", 0, 9, false}, {"2", 0, 13, false}, {"20", 0, 15, false},
    };
    for (const Case &k : cases)
        EXPECT_EQ((warningsFor(k.type, 0, k.pFMmax, 0) & bit(k.warning)) != 0, k.set) << k.type << " " << k.pFMmax;
    // Minimum force limits need a positive FMmin.
    EXPECT_TRUE(warningsFor("1", 0, 50, 4.9f) & bit(10));
    EXPECT_FALSE(warningsFor("1", 0, 50, 5) & bit(10));
    EXPECT_TRUE(warningsFor("2", 0, 50, 1.9f) & bit(14));
    EXPECT_FALSE(warningsFor("2", 0, 50, 2) & bit(14));
    EXPECT_TRUE(warningsFor("20", 0, 50, 2.9f) & bit(16));
    EXPECT_FALSE(warningsFor("20", 0, 50, 3) & bit(16));
}

TEST(ForceDiagramWarnings, SignsOverloadAndWeight)
{
    // A weight of -10 percent raises 8 when FMmin is 0, but 7 together with 4 when FMmin is 7. The
    // mask limits each check to the warnings under test, so others may be set.
    EXPECT_EQ(warningsFor("1", -10, 20, 0) & (bit(7) | bit(8)), bit(8));
    EXPECT_EQ(warningsFor("1", -10, 20, 7) & (bit(4) | bit(7) | bit(8)), bit(4) | bit(7));
    EXPECT_EQ(warningsFor("1", -4, 20, 1) & (bit(7) | bit(8)), 0);
    EXPECT_TRUE(warningsFor("1", 0, -10, 0) & bit(5));
    // Overload counts weight and measuring force together: 0 + 100 is still allowed, 1 + 100 is
    // not. Warning 12 looks at the weight alone, again with 100 itself allowed.
    EXPECT_FALSE(warningsFor("1", 0, 100, 50) & bit(6));
    EXPECT_TRUE(warningsFor("1", 1, 100, 50) & bit(6));
    EXPECT_TRUE(warningsFor("1", 101, 10, 10) & bit(12));
    EXPECT_FALSE(warningsFor("1", 100, 0, 0) & bit(12));
    // Derating: warning 11 only while the derating applies.
    EXPECT_TRUE(warningsFor("1", 0, 50, 10, 40) & bit(11));
    // At a derating factor of 100 even a force of 120 percent does not raise 11, while at factor 0
    // a force of 0.1 percent is enough.
    EXPECT_FALSE(warningsFor("1", 0, 120, 10, 100) & bit(11));
    EXPECT_TRUE(warningsFor("1", 0, 0.1f, 0, 0) & bit(11));
}

TEST(ForceDiagramWarnings, RelativeAngleWarningExcludesSixtyAndHundredTwenty)
{
    // With the force at 315, sensor angles 15 and 255 are 60 degrees away, 75 and 195 are 120
    // away. The warning covers only the open range between, so 16 (61 degrees) and 196 (119
    // degrees) raise it.
    DynvaneControlOpt c;
    c.setAngle1(90);
    c.setAngle2(180); // FM at 315
    struct Case { qint16 sensor; bool warning; } cases[] = {
        {15, false}, {16, true}, {195, false}, {196, true}, {255, false}, {254, true}, {75, false}, {74, true},
    };
    for (const Case &k : cases) {
        c.setEffAngle(k.sensor);
        EXPECT_EQ((c.warningCode() & bit(2)) != 0, k.warning) << k.sensor;
        // isVisibleTo asks whether the button would show if the control were shown. The control is
        // never shown in this test, so isVisible would be false throughout.
        EXPECT_EQ(c.warningButton()->isVisibleTo(&c), c.warningCode() != 0) << k.sensor << " code " << c.warningCode();
    }
}

TEST(ForceDiagramDerating, FallsFromHundredToSixtyThenZero)
{
    // The pairs 30/31 and 149/150 pin both edges of the zero range; 165 mirrors 15 and 180 mirrors
    // 0.
    struct Case { float angle; float D; } cases[] = {{0, 100}, {15, 80}, {30, 60}, {31, 0}, {45, 0}, {149, 0}, {150, 60}, {165, 80}, {180, 100}};
    for (const Case &k : cases) {
        EXPECT_NEAR(Derating(1, k.angle), k.D, 1e-4) << k.angle;
        EXPECT_NEAR(Derating(4, k.angle), k.D, 1e-4) << k.angle;
        EXPECT_EQ(Derating(2, k.angle), 100.0f);
        EXPECT_EQ(Derating(0, k.angle), 100.0f);
    }
}

TEST(ForceDiagramBars, ColoursFollowPercentagesAndDerating)
{
    // Returns the optional colours of both columns, three entries each with the first column at 0
    // to 2. An entry without a value means the colour is left alone, so dereference only those the
    // inputs are known to set.
    auto colours = [](const char *type, float pFG, float pFMmax, float pFMmin, float D = 100, float B2 = 0) {
        SensorInputs in;
        in.axisAngle = 270;
        in.FMangle = 270;
        in.sensor100 = 100;
        in.sensor100B2 = B2;
        in.FG = pFG;
        in.FMmax = pFMmax;
        in.FMmin = pFMmin;
        in.sensorType = QString::fromLatin1(type);
        in.derating = D;
        return ComputeSensorForces(in).barColour;
    };
    // The weight is added before the colour is chosen: 10 + 80 stays green, 30 + 80 = 110 turns
    // orange and 50 + 80 = 130 turns red.
    EXPECT_EQ(*colours("1", 10, 80, 40)[1], colour::Green);
    EXPECT_EQ(*colours("1", 30, 80, 40)[1], colour::Orange);
    EXPECT_EQ(*colours("1", 50, 80, 40)[1], colour::Red);
    EXPECT_EQ(*colours("2", 0, 4.9f, 40)[1], colour::Red);
    EXPECT_EQ(*colours("1", 0, 50, 4.9f)[2], colour::Red);
    // A minimum force of 4.9 percent is red only for type 1 among the types tried here. A minimum
    // of 0 counts as not given and stays green.
    EXPECT_EQ(*colours("2", 0, 50, 4.9f)[2], colour::Green);
    EXPECT_EQ(*colours("19", 0, 50, 4.9f)[2], colour::Green);
    EXPECT_EQ(*colours("1", 0, 50, 0)[2], colour::Green);
    const auto derated = colours("1", 1, 10, 5, 0);
    EXPECT_EQ(*derated[0], colour::Red);
    EXPECT_EQ(*derated[1], colour::Red);
    EXPECT_EQ(*derated[2], colour::Red);
    EXPECT_FALSE(colours("1", 1, 10, 5)[3].has_value()); // the second column keeps its colours
    // Two-force size: pFMmax2 = 3 on a sound first column is light green; a red first column copies over.
    EXPECT_EQ(*colours("3", 0, 30, 20, 100, 1000)[4], colour::LightGreen);
    // 3 percent is red in the first column, and the second shows red too, although the same 3
    // percent was light green above.
    EXPECT_EQ(*colours("3", 0, 3, 2, 100, 100)[4], colour::Red);
}

TEST(ForceDiagramBars, PercentScaleAndSpans)
{
    DynvaneControlOpt c;
    c.resize(680, 296); // column height 4215 twips at 15 twips per pixel (296 px - 10 twips)
    QApplication::processEvents();
    c.setSensor100(100);
    const float H = c.barColumn(0)->twipsHeight();
    // The height is 296 x 15 - 10 = 4430 twips. The positions below are computed from it, so the
    // test stops here if it differs.
    ASSERT_NEAR(H, 296 * 15 - 10, 1e-3);
    // y of a percentage: 150 % at the top, -150 % at the bottom, on whole pixels.
    auto yOf = [&](double p) { return std::floor(H / 300 * (150 - p) / 15) * 15; };
    c.setFG(-50); // on a downward sensor a negative weight pushes against the axis: -50 %
    c.setEffAngle(270);
    // The shape is fetched once and read again after each change, which relies on the control
    // moving the same object instead of creating a new one.
    PicShape *fg = c.bar(0, 0);
    EXPECT_NEAR(fg->Top(), yOf(0), 1e-3);
    EXPECT_NEAR(fg->Top() + fg->Height(), yOf(-50), 1e-3);
    c.setFG(-300); // -300 % is clamped to the column's height
    EXPECT_NEAR(fg->Top() + fg->Height(), H, 1e-3);
    c.setFG(300); // +300 % is clamped to -10
    EXPECT_NEAR(fg->Top(), -10, 1e-3);
    // A nominal force of 0 leaves no base for a percentage, so the bar must end with no height and
    // the text must be empty.
    c.setSensor100(0); // no sensor: bars collapse onto the 0 % line, percentages empty
    EXPECT_EQ(fg->Height(), 0.0f);
    EXPECT_EQ(c.percentText(14), QString());
}
