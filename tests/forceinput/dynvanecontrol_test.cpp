// The force-input control driven through its interface names, mouse and keyboard, its events compared with
// geometry worked out here.
#include "forceinput/dynvanecontrol.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>
#include <gtest/gtest.h>

#include <limits>

namespace {

struct Event {
    QString name;
    double value;
    bool operator==(const Event &o) const { return name == o.name && std::abs(value - o.value) < 1e-9; }
};

std::ostream &operator<<(std::ostream &os, const Event &e)
{
    return os << e.name.toStdString() << "(" << e.value << ")";
}

class Recorder : public QObject
{
    Q_OBJECT
public:
    QList<Event> events;
    QStringList names() const
    {
        QStringList n;
        for (const Event &e : events)
            n << e.name;
        return n;
    }
    double last(const QString &name) const
    {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name)
                return it->value;
        return std::nan("");
    }
public slots:
    void fb1(short v) { events.append({QStringLiteral("FBAngle1Changed"), double(v)}); }
    void fb2(short v) { events.append({QStringLiteral("FBAngle2Changed"), double(v)}); }
    void ratio(float v) { events.append({QStringLiteral("RatioFMFBChanged"), double(v)}); }
    void fm(short v) { events.append({QStringLiteral("FMAngleChanged"), double(v)}); }
};

constexpr double kPi = 3.14159265358979;
constexpr double kTwips = 15; // per pixel
// A web arrow runs tangentially 0.6 roller diameters from its contact point on the roller (radius 0.5
// diameters), so its tip stands atan(0.6 / 0.5) behind or ahead of the contact point.
const double kTipOffset = std::atan(0.6 / 0.5) * 180 / kPi;

// Drags run outside the roller (1764 twips across at the design size), over the bare picture between the
// arrows and the guide lines: over the roller itself nothing turns.
constexpr double kDragRadius = 1600;

int roundHalfUp(double v) { return int(std::floor(v + 0.5)); }
int fold(int a) { return ((a % 360) + 360) % 360; }

// Wrap, measuring-force direction and ratio of two contact angles, from the figure: the web wraps the roller
// counter-clockwise from contact point 1 to contact point 2; the measuring force bisects the unwrapped side.
struct Expected {
    int wrap, fm;
    double ratio;
};
Expected expectedFor(int a1, int a2)
{
    const int unwrapped = fold(a1 - a2);
    const double bisector = a2 + unwrapped / 2.0;
    Expected e;
    e.wrap = 360 - unwrapped;
    e.fm = fold(roundHalfUp(bisector));
    e.ratio = 2 * std::sin(e.wrap / 2.0 * kPi / 180);
    return e;
}

class DynvaneControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(host.get());
        layout->setContentsMargins(0, 0, 0, 0);
        dyn = new dynvane::DynvaneControl(host.get());
        control = dyn;
        layout->addWidget(control);
        other = new QLineEdit(host.get());
        layout->addWidget(other);
        host->resize(389, 345 + other->sizeHint().height());
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        connectEvents();
        picture = dyn->diagram();
        tpp = dyn->diagram()->twipsPerPixelX();
    }

    void connectEvents()
    {
        ASSERT_TRUE(QObject::connect(control, SIGNAL(FBAngle1Changed(short)), &rec, SLOT(fb1(short))));
        ASSERT_TRUE(QObject::connect(control, SIGNAL(FBAngle2Changed(short)), &rec, SLOT(fb2(short))));
        ASSERT_TRUE(QObject::connect(control, SIGNAL(RatioFMFBChanged(float)), &rec, SLOT(ratio(float))));
        ASSERT_TRUE(QObject::connect(control, SIGNAL(FMAngleChanged(short)), &rec, SLOT(fm(short))));
    }

    void setAngles(int a1, int a2)
    {
        control->setProperty("Angle1", QVariant::fromValue(short(a1)));
        control->setProperty("Angle2", QVariant::fromValue(short(a2)));
        rec.events.clear();
    }

    // Centre of a drag handle, in picture pixels.
    QPointF handle(int i) const { return dyn->handleCentre(i) / tpp; }
    QLineEdit *box(int i) { return control->findChild<QLineEdit *>(QStringLiteral("txtAngle%1").arg(i)); }

    // Centre of the diagram in picture pixels.
    QPointF centre() const { return QPointF(dyn->diagram()->twipsWidth(), dyn->diagram()->twipsHeight()) / (2 * tpp); }
    double tpp = kTwips;
    // A point of the picture at a polar angle (degrees, counter-clockwise from the right) and radius (twips).
    QPointF polarPoint(double degrees, double radiusTwips) const
    {
        const double a = degrees * kPi / 180;
        return centre() + QPointF(radiusTwips * std::cos(a), -radiusTwips * std::sin(a)) / tpp;
    }
    double angleOf(QPointF p) const
    {
        const QPointF d = p - centre();
        double g = std::atan2(-d.y(), d.x()) * 180 / kPi;
        return g < 0 ? g + 360 : g;
    }

    // Mouse events on the picture, at places in picture pixels.
    void send(QEvent::Type type, QPointF p, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, p, picture->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(picture, &e);
    }
    void press(QPointF p) { send(QEvent::MouseButtonPress, p, Qt::LeftButton); }
    void moveTo(QPointF p) { send(QEvent::MouseMove, p, Qt::LeftButton); }
    void drop(QPointF p) { send(QEvent::MouseButtonRelease, p, Qt::NoButton); }

    std::unique_ptr<QWidget> host;
    dynvane::DynvaneControl *dyn = nullptr;
    QWidget *control = nullptr;
    QWidget *picture = nullptr;
    QLineEdit *other = nullptr;
    Recorder rec;
};

QList<Event> measuringUpdate(int a1, int a2)
{
    const Expected e = expectedFor(a1, a2);
    return {{QStringLiteral("FMAngleChanged"), double(e.fm)},
            {QStringLiteral("FBAngle1Changed"), double(a1)},
            {QStringLiteral("FBAngle2Changed"), double(a2)}};
}

void expectMeasuringUpdate(const QList<Event> &events, int a1, int a2)
{
    ASSERT_EQ(events.size(), 4);
    const QList<Event> expected = measuringUpdate(a1, a2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(events[i], expected[i]) << i;
    EXPECT_EQ(events[3].name, QStringLiteral("RatioFMFBChanged"));
    // The ratio is 2 sin(wrap / 2) up to the whole-degree rounding of the direction.
    EXPECT_NEAR(events[3].value, expectedFor(a1, a2).ratio, 0.02);
}

} // namespace

TEST_F(DynvaneControlTest, InterfaceNamesAndDispatchIds)
{
    const QMetaObject *mo = control->metaObject();
    const struct {
        const char *key, *id;
    } ids[] = {{"DispId:FBmax", "0x68030006"},  {"DispId:FBmin", "0x68030005"},
               {"DispId:UnitName", "0x68030004"}, {"DispId:Angle1", "0x68030003"},
               {"DispId:Angle2", "0x68030002"}, {"DispId:FMAngle", "0x68030001"},
               {"DispId:RatioFMFB", "0x68030000"}, {"EventId:FBAngle1Changed", "1"},
               {"EventId:FBAngle2Changed", "2"}, {"EventId:RatioFMFBChanged", "3"},
               {"EventId:FMAngleChanged", "4"},  {"ProgID", "Dynvane.DynvaneControl"},
               {"WriteOnly", "FBmax,FBmin,UnitName"}};
    for (const auto &i : ids) {
        const int at = mo->indexOfClassInfo(i.key);
        ASSERT_GE(at, 0) << i.key;
        EXPECT_STREQ(mo->classInfo(at).value(), i.id) << i.key;
    }
    // Every named member exists under its name.
    for (const char *p : {"FBmax", "FBmin", "UnitName", "Angle1", "Angle2", "FMAngle", "RatioFMFB"})
        EXPECT_GE(mo->indexOfProperty(p), 0) << p;
    for (const char *e : {"FBAngle1Changed(qint16)", "FBAngle2Changed(qint16)", "RatioFMFBChanged(float)",
                          "FMAngleChanged(qint16)"})
        EXPECT_GE(mo->indexOfSignal(QMetaObject::normalizedSignature(e)), 0) << e;
}

TEST_F(DynvaneControlTest, StartsWithTheDefaultWebDirections)
{
    EXPECT_EQ(control->property("Angle1").toInt(), 90);
    EXPECT_EQ(control->property("Angle2").toInt(), 180);
    EXPECT_EQ(control->property("FMAngle").toInt(), 315);
    EXPECT_NEAR(control->property("RatioFMFB").toFloat(), 1.414207f, 1e-6f);
    EXPECT_EQ(dyn->wrapText(), QStringLiteral("90°"));
}

TEST_F(DynvaneControlTest, WorkedCasesThroughTheInterface)
{
    // a1, a2 written by the host; what the control reports (the last update's four events) and shows.
    const struct {
        int a1, a2;
        int shown1, shown2, wrap, fm;
        double ratio;
    } cases[] = {
        {450, 180, 90, 180, 90, 315, 1.414207},
        {-90, 180, 270, 180, 270, 225, 1.414}, // -90 shows as 270
        {0, 180, 0, 180, 180, 270, 2.0},
        {45, 90, 45, 90, 45, 248, 0.7815},      // 2 cos 67, not 2 sin 22.5
        {120, 120, 120, 120, 360, 120, 0.0},
        {0, 359, 0, 359, 359, 0, 0.0},          // bisector 359.5 rounds to 360: reported as 0
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a1 << "/" << c.a2);
        control->setProperty("Angle1", QVariant::fromValue(short(c.a1)));
        rec.events.clear();
        control->setProperty("Angle2", QVariant::fromValue(short(c.a2)));
        ASSERT_EQ(rec.names(), QStringList({"FMAngleChanged", "FBAngle1Changed", "FBAngle2Changed",
                                            "RatioFMFBChanged"}));
        EXPECT_EQ(rec.events[0].value, c.fm);
        EXPECT_EQ(rec.events[1].value, c.shown1);
        EXPECT_EQ(rec.events[2].value, c.shown2);
        EXPECT_NEAR(rec.events[3].value, c.ratio, 1e-3);
        EXPECT_EQ(box(0)->text(), QString::number(c.shown1));
        EXPECT_EQ(box(1)->text(), QString::number(c.shown2));
        EXPECT_EQ(control->property("Angle1").toInt(), c.shown1);
        EXPECT_EQ(control->property("FMAngle").toInt(), c.fm);
        EXPECT_EQ(dyn->wrapText(), QString::number(c.wrap) + QStringLiteral("°"));
    }
}

TEST_F(DynvaneControlTest, ForceLabelsFollowTheRatioAndTakeTheUnitOnTheNextUpdate)
{
    control->setProperty("UnitName", QStringLiteral("N"));
    rec.events.clear();
    control->setProperty("FBmax", 1000.0f);
    control->setProperty("FBmin", 0.25f);
    EXPECT_TRUE(rec.events.isEmpty()); // the web tensions raise no event
    EXPECT_EQ(dyn->fmMaxText(), QStringLiteral("1414.21 N"));
    EXPECT_EQ(dyn->fmMinText(), QStringLiteral("0.35 N")); // 0.3535 rounded half up
    control->setProperty("UnitName", QStringLiteral("lb"));
    EXPECT_EQ(dyn->fmMaxText(), QStringLiteral("1414.21 N"));
    setAngles(0, 180);
    EXPECT_EQ(dyn->fmMaxText(), QStringLiteral("2000 lb"));
}

TEST_F(DynvaneControlTest, DraggingAWebArrowSnapsItsContactPointAtEveryStep)
{
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        setAngles(90, 180);
        press(handle(index));
        EXPECT_TRUE(rec.events.isEmpty()); // pressing alone turns nothing
        int lastA = 0;
        for (double g : {20.0, 61.0, 100.0, 140.0}) {
            rec.events.clear();
            const QPointF p = polarPoint(g, kDragRadius);
            // Arrow 0 leaves clockwise, so its contact point stands ahead of its tip; arrow 1 the other way.
            const double contact = angleOf(p) + (index == 0 ? kTipOffset : -kTipOffset);
            ASSERT_GT(std::abs(contact - std::floor(contact) - 0.5), 0.05); // not on a rounding edge
            lastA = fold(roundHalfUp(contact));
            moveTo(p);
            if (index == 0)
                expectMeasuringUpdate(rec.events, lastA, 180);
            else
                expectMeasuringUpdate(rec.events, 90, lastA);
            EXPECT_EQ(box(index)->text(), QString::number(lastA));
        }
        rec.events.clear();
        drop(polarPoint(140, kDragRadius));
        EXPECT_EQ(rec.events.size(), 4);
        EXPECT_EQ(control->property(index == 0 ? "Angle1" : "Angle2").toInt(), lastA);
        // On the drop the handle goes back onto the tip: a tip at (contact -/+ offset), outside the roller.
        const QPointF handleCentre = handle(index);
        const double tipAngle = lastA + (index == 0 ? -kTipOffset : kTipOffset);
        EXPECT_NEAR(std::remainder(angleOf(handleCentre) - tipAngle, 360.0), 0.0, 1.5);
    }
}

TEST_F(DynvaneControlTest, DraggingTheMeasuringForceTurnsBothRunsAndRaisesOnlyTheirEvents)
{
    setAngles(90, 180);
    const QPointF before = handle(2);
    press(before);
    const QPointF p = polarPoint(0, kDragRadius);
    moveTo(p);
    // The wrapped quarter moves to the left: contact points at 135 and 225.
    EXPECT_EQ(rec.events, QList<Event>({{QStringLiteral("FBAngle1Changed"), 135},
                                        {QStringLiteral("FBAngle2Changed"), 225}}));
    EXPECT_EQ(handle(2), before); // the handle stays until the drop
    EXPECT_EQ(box(0)->text(), QStringLiteral("135"));
    EXPECT_EQ(box(1)->text(), QStringLiteral("225"));
    EXPECT_EQ(control->property("FMAngle").toInt(), 0);
    EXPECT_NEAR(control->property("RatioFMFB").toFloat(), 1.414207f, 1e-6f); // the wrap is kept
    rec.events.clear();
    drop(polarPoint(359.7, kDragRadius));
    EXPECT_EQ(rec.names(), QStringList({"FBAngle1Changed", "FBAngle2Changed"}));
    EXPECT_EQ(control->property("FMAngle").toInt(), 0); // 359.7 rounds up to 360, which is 0
    // The next measuring-force update confirms the new state with the four events.
    rec.events.clear();
    control->setProperty("Angle2", QVariant::fromValue(short(225)));
    expectMeasuringUpdate(rec.events, 135, 225);
}

TEST_F(DynvaneControlTest, ContactPointThatRoundsUpTo360IsReportedAsZero)
{
    // An odd sector puts both runs on half degrees: 224 + 135.5 = 359.5 rounds up to 360.
    setAngles(91, 180);
    press(handle(2));
    moveTo(polarPoint(224, kDragRadius));
    ASSERT_EQ(rec.names(), QStringList({"FBAngle1Changed", "FBAngle2Changed"}));
    EXPECT_EQ(rec.events[0].value, 0);
    EXPECT_EQ(rec.events[1].value, 89);
    drop(polarPoint(224, kDragRadius));
    EXPECT_EQ(control->property("Angle1").toInt(), 0);
    EXPECT_EQ(box(0)->text(), QStringLiteral("0"));
    for (const Event &e : rec.events)
        EXPECT_TRUE(e.name == "RatioFMFBChanged" || (e.value >= 0 && e.value <= 359)) << e;
}

TEST_F(DynvaneControlTest, TheDraggedObjectIsTheOneTakenAtMouseDown)
{
    setAngles(90, 180);
    const QPointF overFm = handle(2);
    press(handle(0));
    moveTo(overFm);
    // Passing over the measuring-force handle keeps turning web run 1.
    const int a1 = fold(roundHalfUp(angleOf(overFm) + kTipOffset));
    expectMeasuringUpdate(rec.events, a1, 180);
    rec.events.clear();
    drop(overFm);
    expectMeasuringUpdate(rec.events, a1, 180);
}

TEST_F(DynvaneControlTest, DropOnAnAngleBoxHasNoDropStepUntilThePictureIsClicked)
{
    setAngles(90, 180);
    const QPointF before = handle(0);
    QLineEdit *b = box(1);
    const QPointF overBox = QPointF(b->mapTo(picture, QPoint(0, 0))) + QPointF(b->width(), b->height()) / 2;
    press(before);
    moveTo(overBox); // over a box nothing turns
    EXPECT_TRUE(rec.events.isEmpty());
    const QPointF p = polarPoint(20, kDragRadius);
    moveTo(p);
    const int a1 = fold(roundHalfUp(angleOf(p) + kTipOffset));
    expectMeasuringUpdate(rec.events, a1, 180);
    rec.events.clear();
    drop(overBox);
    EXPECT_TRUE(rec.events.isEmpty());
    EXPECT_EQ(handle(0), before); // the handle stayed where the drag began
    // A click on the picture puts the handles back on the tips.
    const QPointF corner(3, 3);
    QTest::mouseClick(picture, Qt::LeftButton, {}, corner.toPoint());
    const QPointF handleCentre = handle(0);
    EXPECT_NEAR(std::remainder(angleOf(handleCentre) - (a1 - kTipOffset), 360.0), 0.0, 1.5);
    EXPECT_EQ(control->property("Angle1").toInt(), a1);
}

// Only the picture, the handles and the arrow captions take part in a drag: over the roller or a line nothing
// turns, and a drop there has no drop step. The lines of the arrow being turned are not in the way.
TEST_F(DynvaneControlTest, DraggingOverTheRollerOrALineTurnsNothing)
{
    setAngles(90, 180);
    const double rollerRadius = dyn->rollerDiameter() / 2; // twips
    const QPointF pressedAt = handle(0);
    press(pressedAt);
    const QPointF out = polarPoint(20, kDragRadius);
    moveTo(out);
    const int a1 = fold(roundHalfUp(angleOf(out) + kTipOffset));
    expectMeasuringUpdate(rec.events, a1, 180);
    // Across the roller and through its centre.
    rec.events.clear();
    for (double a : {0.0, 300.0, 240.0, 200.0})
        moveTo(a == 0 ? centre() : polarPoint(a, rollerRadius * 0.6));
    EXPECT_TRUE(rec.events.isEmpty());
    drop(polarPoint(200, rollerRadius * 0.6));
    EXPECT_TRUE(rec.events.isEmpty());
    EXPECT_EQ(handle(0), pressedAt); // no drop step: the handle stays where the drag began
    EXPECT_EQ(control->property("Angle1").toInt(), a1);

    // Over and onto the guide line of web run 2, halfway out.
    const auto *line = static_cast<const dynvane::PicLine *>(dyn->diagram()->find(QStringLiteral("linAngle(1)")));
    const QPointF onLine = QPointF((line->X1 + line->X2) / 2, (line->Y1 + line->Y2) / 2) / tpp;
    press(pressedAt);
    moveTo(onLine);
    drop(onLine);
    EXPECT_TRUE(rec.events.isEmpty());
    EXPECT_EQ(handle(0), pressedAt);

    // The measuring-force arrow dragged with the pointer on its own shaft: every step and the drop count.
    const double alongShaft = (rollerRadius + dyn->rollerDiameter() * 0.6 * 1.414207) / 2;
    press(handle(2));
    moveTo(polarPoint(0, alongShaft));
    EXPECT_EQ(rec.names(), QStringList({"FBAngle1Changed", "FBAngle2Changed"}));
    rec.events.clear();
    drop(polarPoint(0, alongShaft));
    EXPECT_EQ(rec.names(), QStringList({"FBAngle1Changed", "FBAngle2Changed"}));
    EXPECT_EQ(control->property("FMAngle").toInt(), 0);
    EXPECT_NEAR(std::remainder(angleOf(handle(2)), 360.0), 0.0, 1.5); // the handle went onto the tip
}

TEST_F(DynvaneControlTest, TypedAnglesWithCommaAndPointAndEnter)
{
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    const struct {
        const char *typed;
        int applied;
    } cases[] = {{"45,5", 45}, {"45.5", 46}, {"-30", 30}, {"7e2", 72}, {"359.5", 0}, {"400", 40}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        setAngles(90, 180);
        box(0)->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(box(0)->hasFocus());
        rec.events.clear(); // the box that had the focus applied its entry
        box(0)->selectAll();
        QTest::keyClicks(box(0), QString::fromLatin1(c.typed));
        EXPECT_TRUE(rec.events.isEmpty()); // nothing applies while typing
        QTest::keyClick(box(0), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_FALSE(box(0)->hasFocus()); // Enter moved the focus on
        expectMeasuringUpdate(rec.events, c.applied, 180);
        EXPECT_EQ(box(0)->text(), QString::number(c.applied));
    }
    // The second box, left with Tab.
    rec.events.clear();
    box(1)->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    rec.events.clear();
    box(1)->selectAll();
    QTest::keyClicks(box(1), QStringLiteral("270"));
    QTest::keyClick(box(1), Qt::Key_Tab);
    QApplication::processEvents();
    expectMeasuringUpdate(rec.events, 40, 270);
}

TEST_F(DynvaneControlTest, ResizeKeepsTheAnglesAndReportsThem)
{
    setAngles(30, 200);
    host->resize(600, 500);
    QApplication::processEvents();
    ASSERT_FALSE(rec.events.isEmpty());
    expectMeasuringUpdate(rec.events.mid(rec.events.size() - 4), 30, 200);
    EXPECT_EQ(box(0)->text(), QStringLiteral("30"));
}

// The drawing itself, at places worked out from the figure: the roller (a grey disc with a black border,
// 0.4 of the picture's smaller side across), the two green web arrows running tangentially 0.6 diameters from
// their contact points, the red measuring-force arrow on the bisector of the unwrapped side, the blue weight
// arrow straight down, the black wrap arc at 0.7 diameters over the wrapped side only, and the red force
// values in the strip above. With VANTREL_SCREENSHOT_DIR set the picture is kept there for a look.
TEST_F(DynvaneControlTest, DrawsRollerArrowsArcAndForceValues)
{
    control->setProperty("UnitName", QStringLiteral("N"));
    control->setProperty("FBmax", 1000.0f);
    control->setProperty("FBmin", 200.0f);
    setAngles(60, 200);
    QApplication::processEvents();
    const QImage img = picture->grab().toImage();
    if (const QString dir = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR"); !dir.isEmpty())
        img.save(dir + QStringLiteral("/dynvane_control.png"));

    const double d = 0.4 * std::min(dyn->diagram()->twipsWidth(), dyn->diagram()->twipsHeight());
    // 60 and 200: 140 degrees wrapped, the measuring force at 200 + 220 / 2 = 310 with 2 sin 70 = 1.879 times
    // the web tension.
    const Expected e = expectedFor(60, 200);
    ASSERT_EQ(e.fm, 310);
    auto isGreen = [](QColor c) { return c.green() > 100 && c.red() < 60 && c.blue() < 60; };
    auto isRed = [](QColor c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; };
    auto isBlue = [](QColor c) { return c.blue() > 180 && c.red() < 90 && c.green() < 90; };
    auto isBlack = [](QColor c) { return c.red() < 70 && c.green() < 70 && c.blue() < 70; };
    // A line one or a few pixels wide: some pixel within two pixels of the place has the colour.
    auto near = [&](QPointF at, auto colour) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p = at.toPoint() + QPoint(dx, dy);
                if (img.rect().contains(p) && colour(img.pixelColor(p)))
                    return true;
            }
        return false;
    };
    auto along = [&](double contact, double tangent, double t) {
        const QPointF start = polarPoint(contact, d / 2);
        const double a = tangent * kPi / 180;
        return start + QPointF(t * std::cos(a), -t * std::sin(a)) / tpp;
    };

    // Roller: fill inside, border on the circle.
    EXPECT_EQ(img.pixelColor(polarPoint(130, 0.25 * d).toPoint()), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_TRUE(near(polarPoint(130, 0.5 * d), isBlack));
    // Web arrows: contact point 1 runs clockwise along the roller, contact point 2 counter-clockwise.
    for (double t : {0.15, 0.3, 0.45}) {
        EXPECT_TRUE(near(along(60, 60 - 90, t * d), isGreen)) << "web arrow 1 at " << t;
        EXPECT_TRUE(near(along(200, 200 + 90, t * d), isGreen)) << "web arrow 2 at " << t;
    }
    EXPECT_FALSE(near(along(60, 60 + 90, 0.3 * d), isGreen)) << "web arrow 1 runs the other way";
    // Measuring force beyond the roller, on its bisector; the weight straight down.
    EXPECT_TRUE(near(polarPoint(310, 0.8 * d), isRed));
    EXPECT_TRUE(near(polarPoint(310, 1.0 * d), isRed));
    EXPECT_FALSE(near(polarPoint(130, 0.8 * d), isRed));
    EXPECT_TRUE(near(polarPoint(270, 0.55 * d), isBlue));
    // The wrap arc over the wrapped side (60 to 200 counter-clockwise) and not over the other one.
    EXPECT_TRUE(near(polarPoint(95, 0.7 * d), isBlack));
    EXPECT_TRUE(near(polarPoint(170, 0.7 * d), isBlack));
    EXPECT_FALSE(near(polarPoint(0, 0.7 * d), isBlack));
    EXPECT_EQ(dyn->wrapText(), QStringLiteral("140°"));

    // The force values: 1000 N and 200 N times 2 sin 70 (up to the drawn angles' rounding), two decimals, in
    // the unit, red in the strip above.
    for (auto [text, expected] : {std::pair{dyn->fmMaxText(), 1000 * e.ratio}, std::pair{dyn->fmMinText(), 200 * e.ratio}}) {
        ASSERT_TRUE(text.endsWith(QStringLiteral(" N"))) << text.toStdString();
        const QString number = text.chopped(2);
        EXPECT_NEAR(number.toDouble(), expected, 0.05) << text.toStdString();
        EXPECT_LE(number.size() - number.indexOf(u'.'), 3) << "two decimals at most: " << text.toStdString();
    }
    auto *strip = control->findChildren<vantrel::turnable::PictureBox *>().value(0);
    ASSERT_NE(strip, nullptr);
    ASSERT_NE(strip, dyn->diagram());
    const QImage top = strip->grab().toImage();
    int redInValues = 0, redBeyondValues = 0;
    const int valuesLeft = int(960 / tpp), valuesRight = int((960 + 4095) / tpp);
    for (int y = 0; y < top.height(); ++y)
        for (int x = 0; x < top.width(); ++x)
            if (isRed(top.pixelColor(x, y)))
                ++(x >= valuesLeft && x < valuesRight ? redInValues : redBeyondValues);
    EXPECT_GT(redInValues, 40) << "the two force values";
    EXPECT_GT(redBeyondValues, 20) << "the FM captions left of them";
}

#include "dynvanecontrol_test.moc"

// FBmax and FBmin never take NaN or an infinity: the value before stays, and so do the force labels.
TEST_F(DynvaneControlTest, NonFiniteWebTensionsAreNotTaken)
{
    control->setProperty("Angle1", QVariant::fromValue(short(90)));
    control->setProperty("Angle2", QVariant::fromValue(short(180)));
    for (const char *name : {"FBmax", "FBmin"}) {
        for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(bad));
            control->setProperty(name, 250.0f);
            control->setProperty(name, bad);
            EXPECT_EQ(control->property(name).toFloat(), 250.0f);
        }
    }
}
