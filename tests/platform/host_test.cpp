// The host wrapper with the real control library: creation by ProgID, late-bound members by dispatch id with
// the runtime's conversions and errors, events by dispatch id, and the type information against the interface.
#include "platform/controlhost.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <QLibrary>
#include <QWidget>

#include <cmath>
#include <cstdint>

using namespace vantrel::platform;

namespace {

// Registers the library into this program's temporary settings folder once.
void registerControl()
{
    // Set only after all steps have succeeded. A failing ASSERT merely returns from this function,
    // so the flag stays false and the next test tries again.
    static bool done = false;
    if (done)
        return;
    QLibrary lib(vantrel::test::binDir() + QStringLiteral("/DynvaneOpt.so"));
    ASSERT_TRUE(lib.load());
    auto reg = reinterpret_cast<std::int32_t (*)()>(lib.resolve("DllRegisterServer"));
    ASSERT_TRUE(reg);
    ASSERT_EQ(reg(), 0);
    done = true;
}

// Hands back null with a recorded failure when creation fails. ASSERT macros need a void function,
// so this one uses EXPECT and each caller asserts the pointer before using it.
std::unique_ptr<HostedControl> makeControl()
{
    registerControl();
    ControlError err;
    auto c = HostedControl::create(QStringLiteral("DynvaneOpt.DynvaneControlOpt"), nullptr, &err);
    EXPECT_TRUE(c) << qPrintable(err.description);
    return c;
}

// The dispatch ids by which the tests address members, as a late-bound host would. The fixed
// qint32 base lets them pass directly as the id argument of property, setProperty and invoke.
enum : qint32 {
    ForcesPartOfSensor = 0x68030015, FMmax = 0x68030014, language = 0x68030012, Sensortype = 0x68030011,
    Derating_factor = 0x68030010, EffFMmax = 0x6803000F, FMangle = 0x6803000B, EffAngle = 0x68030009,
    mode = 0x68030008, Sensor100 = 0x68030006, FBmax = 0x68030005, FBmin = 0x68030004, FG = 0x68030003,
    UnitName = 0x68030002, Angle1 = 0x68030001, Angle2 = 0x68030000, NumericKeyOnly = 0x60030037,
};

} // namespace

TEST(ControlHost, UnregisteredProgIdCannotBeCreated)
{
    ControlError err;
    EXPECT_FALSE(HostedControl::create(QStringLiteral("Nobody.Nothing"), nullptr, &err));
    EXPECT_EQ(err.number, ErrCannotCreate);
}

TEST(ControlHost, TypeInformationIsTheControlsInterface)
{
    auto c = makeControl();
    ASSERT_TRUE(c);
    // One expected property: read and write are the access flags, which the conversions test also
    // exercises through the errors for write-only and read-only members.
    struct P { const char *name; const char *type; bool read, write; quint32 id; };
    const P props[] = {
        {"ForcesPartOfSensor", "float", false, true, 0x68030015}, {"FMmax", "float", true, false, 0x68030014},
        {"FMmin", "float", true, false, 0x68030013}, {"language", "short", false, true, 0x68030012},
        {"Sensortype", "QString", true, true, 0x68030011}, {"Derating_factor", "float", true, false, 0x68030010},
        {"EffFMmax", "float", true, false, 0x6803000F}, {"EffFMmin", "float", true, false, 0x6803000E},
        {"FChanged", "float", true, false, 0x6803000D}, {"EffFG", "float", true, false, 0x6803000C},
        {"FMangle", "short", true, false, 0x6803000B}, {"Nennkraft", "double", true, false, 0x6803000A},
        {"EffAngle", "short", true, true, 0x68030009}, {"mode", "short", false, true, 0x68030008},
        {"Sensor100B2", "float", false, true, 0x68030007}, {"Sensor100", "float", false, true, 0x68030006},
        {"FBmax", "float", false, true, 0x68030005}, {"FBmin", "float", false, true, 0x68030004},
        {"FG", "float", false, true, 0x68030003}, {"UnitName", "QString", false, true, 0x68030002},
        {"Angle1", "short", false, true, 0x68030001}, {"Angle2", "short", false, true, 0x68030000},
    };
    // One expected event; params is the comma-joined list of parameter types, empty for an event
    // without arguments.
    struct E { const char *name; const char *params; qint32 id; };
    const E events[] = {
        {"EffAngleChanged", "short,short", 1}, {"FChanged", "short", 2}, {"FMmaxChanged", "float", 3},
        {"FMminChanged", "float", 4}, {"FMAngleChanged", "short", 5}, {"ForceChanged", "double", 6},
        {"EffFGChanged", "float", 7}, {"EffFMmaxChanged", "float", 8}, {"EffFMminChanged", "float", 9},
        {"FB5Changed", "float", 10}, {"SensortypeChanged", "QString", 11}, {"WarningCodeChanged", "int", 12},
        {"WarningClicked", "", 13},
    };
    const QList<ControlMember> info = c->typeInfo();
    QList<ControlMember> ps, ms, es;
    // Splits the list by kind while keeping its order. The loops below compare by position, so
    // reordering members in the type information fails the test even if their ids stay the same.
    for (const ControlMember &m : info)
        (m.kind == ControlMember::Property ? ps : m.kind == ControlMember::Method ? ms : es) << m;
    // Has to be an ASSERT: the loop indexes props by ps.size(), so a longer list would read past
    // the table.
    ASSERT_EQ(ps.size(), int(std::size(props)));
    for (int i = 0; i < ps.size(); ++i) {
        EXPECT_EQ(ps[i].name, QString::fromLatin1(props[i].name));
        EXPECT_EQ(ps[i].type, QString::fromLatin1(props[i].type)) << props[i].name;
        EXPECT_EQ(ps[i].readable, props[i].read) << props[i].name;
        EXPECT_EQ(ps[i].writable, props[i].write) << props[i].name;
        EXPECT_EQ(quint32(ps[i].dispId), props[i].id) << props[i].name;
    }
    ASSERT_EQ(ms.size(), 1);
    EXPECT_EQ(ms[0].name, QStringLiteral("NumericKeyOnly"));
    EXPECT_EQ(quint32(ms[0].dispId), 0x60030037u);
    // The reference mark matters to a host: the method hands its answer back through this
    // argument.
    EXPECT_EQ(ms[0].parameterTypes, QStringList{QStringLiteral("short&")});
    ASSERT_EQ(es.size(), int(std::size(events)));
    for (int i = 0; i < es.size(); ++i) {
        EXPECT_EQ(es[i].name, QString::fromLatin1(events[i].name));
        EXPECT_EQ(es[i].parameterTypes.join(QLatin1Char(',')), QString::fromLatin1(events[i].params)) << events[i].name;
        EXPECT_EQ(es[i].dispId, events[i].id) << events[i].name;
    }
}

TEST(ControlHost, ConversionsRoundHalfToEvenAndTrapOverflow)
{
    auto c = makeControl();
    ASSERT_TRUE(c);
    ControlError err;
    // Each input passes through conversion to a 16-bit integer and then reduction to a full turn.
    // 90.5 goes to the even 90 and 91.5 to the even 92; -89.5 becomes -90 and reads back as 270;
    // true counts as -1 and reads back as 359. Text may have spaces around the number.
    struct Whole { QVariant in; qint16 angle; } wholes[] = {
        {QVariant(90.5), 90}, {QVariant(91.5), 92}, {QVariant(QStringLiteral(" 45 ")), 45}, {QVariant(-89.5), 270},
        {QVariant(true), 359},
    };
    for (const Whole &w : wholes) {
        ASSERT_TRUE(c->setProperty(EffAngle, w.in, &err)) << qPrintable(err.description);
        EXPECT_EQ(c->property(EffAngle).toInt(), w.angle) << qPrintable(w.in.toString());
    }
    // Out of the 16-bit range, or no number: an error for the host to trap, and nothing changes.
    c->setProperty(EffAngle, 100);
    for (const QVariant &bad : {QVariant(32768), QVariant(-32769.0), QVariant(1e10), QVariant(std::nan(""))}) {
        // Cleared before each call, so that an error left by the previous one cannot satisfy the
        // check.
        err = {};
        EXPECT_FALSE(c->setProperty(EffAngle, bad, &err));
        EXPECT_EQ(err.number, ErrOverflow) << qPrintable(bad.toString());
    }
    // The range check applies after rounding: 32767.4 becomes 32767, the largest 16-bit value, and
    // is accepted. -32768 is the smallest.
    EXPECT_TRUE(c->setProperty(EffAngle, 32767.4));
    EXPECT_TRUE(c->setProperty(EffAngle, -32768));
    // The two accepted writes above moved the angle, so the known value is restored for the check
    // after the failed text write.
    c->setProperty(EffAngle, 100);
    err = {};
    EXPECT_FALSE(c->setProperty(EffAngle, QStringLiteral("ten"), &err));
    EXPECT_EQ(err.number, ErrTypeMismatch);
    EXPECT_EQ(c->property(EffAngle).toInt(), 100);
    err = {};
    // The largest float is about 3.4e38, so 1e39 fits a double but not this member.
    EXPECT_FALSE(c->setProperty(FBmax, 1e39, &err));
    EXPECT_EQ(err.number, ErrOverflow);
    // Access and unknown members.
    err = {};
    // Reading a write-only member gives an invalid QVariant as well as the error number.
    EXPECT_FALSE(c->property(FBmax, &err).isValid());
    EXPECT_EQ(err.number, ErrPropertyWriteOnly);
    err = {};
    EXPECT_FALSE(c->setProperty(FMmax, 1, &err));
    EXPECT_EQ(err.number, ErrPropertyReadOnly);
    err = {};
    EXPECT_FALSE(c->setProperty(0x12345, 1, &err));
    EXPECT_EQ(err.number, ErrNoSuchMember);
    // A number written to a text member becomes its text.
    ASSERT_TRUE(c->setProperty(Sensortype, 19));
    EXPECT_EQ(c->property(Sensortype).toString(), QStringLiteral("19"));
    // The key filter by reference.
    QVariantList args{65};
    // The list is both input and output: invoke writes the changed argument back into it. The code
    // 65, a letter, comes back as 0, which means the key is dropped; 48, the digit 0, comes back
    // unchanged.
    ASSERT_TRUE(c->invoke(NumericKeyOnly, args, nullptr, &err)) << qPrintable(err.description);
    EXPECT_EQ(args[0].toInt(), 0);
    args = {QVariant(48)};
    ASSERT_TRUE(c->invoke(NumericKeyOnly, args));
    EXPECT_EQ(args[0].toInt(), 48);
}

// What an outside host does: set the inputs by dispatch id, compare the events with its own calculation.
TEST(ControlHost, EventsByDispatchIdCarryTheResults)
{
    auto c = makeControl();
    ASSERT_TRUE(c);
    QStringList order;
    float effMax = 0, effFG = 0, fb5 = 0;
    qint16 fmAngle = -1, absolute = -1, relative = 0;
    // Each handler notes its name as well as its value, so the test can compare the sequence of
    // events and not just the final results.
    ASSERT_TRUE(c->connectEvent(8, [&](const QVariantList &a) { order << QStringLiteral("EffFMmaxChanged"); effMax = a[0].toFloat(); }));
    ASSERT_TRUE(c->connectEvent(7, [&](const QVariantList &a) { order << QStringLiteral("EffFGChanged"); effFG = a[0].toFloat(); }));
    ASSERT_TRUE(c->connectEvent(10, [&](const QVariantList &a) { order << QStringLiteral("FB5Changed"); fb5 = a[0].toFloat(); }));
    ASSERT_TRUE(c->connectEvent(5, [&](const QVariantList &a) { order << QStringLiteral("FMAngleChanged"); fmAngle = qint16(a[0].toInt()); }));
    ASSERT_TRUE(c->connectEvent(1, [&](const QVariantList &a) {
        order << QStringLiteral("EffAngleChanged");
        absolute = qint16(a[0].toInt());
        relative = qint16(a[1].toInt());
    }));
    ControlError err;
    // The type information has no event 99, so connecting must be refused.
    EXPECT_FALSE(c->connectEvent(99, nullptr, &err));

    c->setProperty(UnitName, QStringLiteral("N"));
    c->setProperty(Sensortype, QStringLiteral("1"));
    c->setProperty(Sensor100, 1000.0);
    c->setProperty(FBmax, 600.0);
    c->setProperty(FBmin, 100.0);
    c->setProperty(FG, 200.0);
    c->setProperty(Angle1, 60);  // runs leave at -30 and at 290 degrees
    c->setProperty(Angle2, 200);
    c->setProperty(EffAngle, 250);
    // The set-up above raises events too; clearing the list leaves only those caused by the writes
    // that follow.
    order.clear();
    // Changing this factor raises none of the connected events by itself. It shows up in the
    // results of the next input, which is why the expected values below carry 0.5.
    c->setProperty(ForcesPartOfSensor, 0.5);
    EXPECT_TRUE(order.isEmpty());
    c->setProperty(FBmax, 700.0);

    // Own calculation: the sum of the two run directions, FM rounded to whole degrees, projected on 250 degrees.
    const double pi = 3.141592653589793;
    // Unit vector for an angle in degrees, counted counter-clockwise with y upwards.
    auto u = [&](double d) { return std::pair{std::cos(d * pi / 180), std::sin(d * pi / 180)}; };
    const auto [x1, y1] = u(60 - 90.0);
    const auto [x2, y2] = u(200 + 90.0);
    // Both runs pull with the same force of 700. Their directions, -30 and 290 degrees, are 40
    // degrees apart, so the sum is 700 * 2 * cos 20, about 1315.6.
    const double fx = 700 * (x1 + x2), fy = 700 * (y1 + y2);
    const double fm = std::hypot(fx, fy);
    double dir = std::atan2(fy, fx) * 180 / pi;
    // atan2 returns -180 to 180, while the control reports 0 to 359. Here about -50 becomes 310.
    if (dir < 0)
        dir += 360;
    EXPECT_EQ(fmAngle, qint16(std::nearbyint(dir)));
    // The projection uses the rounded direction, because that is the one the control reports: 0.5
    // * 1315.6 * cos 60 is about 328.9.
    const double eff = 0.5 * fm * std::cos((std::nearbyint(dir) - 250) * pi / 180);
    EXPECT_NEAR(effMax, eff, 1e-3 * fm);
    // The weight acts straight down, hence the minus sign: -100 * sin 250 is about +94.
    EXPECT_NEAR(effFG, 0.5 * -200 * std::sin(250 * pi / 180), 1e-3);
    // The effective force is about 32.9 percent of the 1000 set as Sensor100. Scaling the belt
    // force of 700 down to 5 percent gives 3500 / 32.9, about 106.4.
    EXPECT_NEAR(fb5, 700 * 5 / (eff / 1000 * 100), 1e-2);
    EXPECT_EQ(absolute, 250);
    // The second argument is the angle relative to the measuring force and may be negative: 250 -
    // 310 = -60.
    EXPECT_EQ(relative, qint16(250 - std::nearbyint(dir)));
    // The single write to FBmax raises the three result events twice, before and after the two
    // angle events. FMAngleChanged comes even though scaling both runs alike leaves the direction
    // as it was. The variables compared above hold the values of the last round.
    const QStringList expected = {
        QStringLiteral("EffFGChanged"), QStringLiteral("EffFMmaxChanged"), QStringLiteral("FB5Changed"), QStringLiteral("EffAngleChanged"),
        QStringLiteral("FMAngleChanged"), QStringLiteral("EffFGChanged"), QStringLiteral("EffFMmaxChanged"), QStringLiteral("FB5Changed"),
    };
    EXPECT_EQ(order, expected);
    // The property must agree with the last event, so a host may use either.
    EXPECT_FLOAT_EQ(c->property(EffFMmax).toFloat(), effMax);
    EXPECT_EQ(c->property(FMangle).toInt(), fmAngle);
}
