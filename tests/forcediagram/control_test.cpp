// The force-diagram control as a widget: construction state, the event order of one assignment, angle entry,
// modes, dragging with the mouse, and layouts down to sizes too small for a diagram.
#include "forcediagram/dynvanecontrolopt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cmath>

using namespace dynvaneopt;

namespace {

QStringList recordAll(DynvaneControlOpt &c)
{
    auto *log = new QStringList;
    QObject::connect(&c, &QObject::destroyed, [log] { delete log; });
    c.setProperty("eventLog", QVariant::fromValue(reinterpret_cast<quintptr>(log)));
    const QMetaObject *mo = c.metaObject();
    for (int i = QWidget::staticMetaObject.methodCount(); i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() != QMetaMethod::Signal)
            continue;
        const QString name = QString::fromLatin1(m.name());
        if (name == QLatin1String("EffAngleChanged"))
            QObject::connect(&c, &DynvaneControlOpt::EffAngleChanged, [log](qint16 a, qint16 r) {
                *log << QStringLiteral("EffAngleChanged(%1,%2)").arg(a).arg(r);
            });
        else if (name == QLatin1String("WarningCodeChanged"))
            QObject::connect(&c, &DynvaneControlOpt::WarningCodeChanged, [log](qint32 v) {
                *log << QStringLiteral("WarningCodeChanged(%1)").arg(v);
            });
        else if (name == QLatin1String("FMmaxChanged"))
            QObject::connect(&c, &DynvaneControlOpt::FMmaxChanged, [log](float) { *log << QStringLiteral("FMmaxChanged"); });
        else if (name == QLatin1String("FMminChanged"))
            QObject::connect(&c, &DynvaneControlOpt::FMminChanged, [log](float) { *log << QStringLiteral("FMminChanged"); });
        else if (name == QLatin1String("FMAngleChanged"))
            QObject::connect(&c, &DynvaneControlOpt::FMAngleChanged, [log](qint16 v) { *log << QStringLiteral("FMAngleChanged(%1)").arg(v); });
        else if (name == QLatin1String("ForceChanged"))
            QObject::connect(&c, &DynvaneControlOpt::ForceChanged, [log](double) { *log << QStringLiteral("ForceChanged"); });
        else if (name == QLatin1String("EffFGChanged"))
            QObject::connect(&c, &DynvaneControlOpt::EffFGChanged, [log](float) { *log << QStringLiteral("EffFGChanged"); });
        else if (name == QLatin1String("EffFMmaxChanged"))
            QObject::connect(&c, &DynvaneControlOpt::EffFMmaxChanged, [log](float) { *log << QStringLiteral("EffFMmaxChanged"); });
        else if (name == QLatin1String("EffFMminChanged"))
            QObject::connect(&c, &DynvaneControlOpt::EffFMminChanged, [log](float) { *log << QStringLiteral("EffFMminChanged"); });
        else if (name == QLatin1String("FB5Changed"))
            QObject::connect(&c, &DynvaneControlOpt::FB5Changed, [log](float) { *log << QStringLiteral("FB5Changed"); });
    }
    return {};
}

QStringList &logOf(DynvaneControlOpt &c)
{
    return *reinterpret_cast<QStringList *>(c.property("eventLog").value<quintptr>());
}

// The mouse at a place of the diagram given in twips about the turning centre (y up), in pixels of the picture.
QPoint at(const DynvaneControlOpt &c, double angleDeg, double radius)
{
    const double tpp = c.diagram()->twipsPerPixelX();
    const double x = c.centerX() + radius * std::cos(angleDeg * M_PI / 180);
    const double y = c.centerY() - radius * std::sin(angleDeg * M_PI / 180);
    return QPoint(int(std::lround(x / tpp)), int(std::lround(y / tpp)));
}

QPoint centreOf(const PicObject *o)
{
    const double tpp = o->picture()->twipsPerPixelX();
    return QPoint(int((o->Left() + o->Width() / 2) / tpp), int((o->Top() + o->Height() / 2) / tpp));
}

// Shown at a size with room round the roller, web runs at 90 and 180.
void showForDragging(DynvaneControlOpt &c)
{
    c.resize(900, 500);
    c.show();
    QApplication::processEvents();
    c.setAngle1(90);
    c.setAngle2(180);
}

void move(QWidget *w, QPoint p)
{
    QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

} // namespace

TEST(ForceDiagramControl, ConstructionState)
{
    DynvaneControlOpt c;
    EXPECT_EQ(c.EffAngle(), 270);
    EXPECT_EQ(c.Derating_factor(), 100.0f);
    EXPECT_EQ(c.FMangle(), 0);
    EXPECT_EQ(c.warningCode(), 2);
    EXPECT_TRUE(c.warningButton()->isVisibleTo(&c));
    EXPECT_EQ(c.Nennkraft(), 0.0);
    EXPECT_EQ(c.FChangedValue(), 0.0f);
    c.setAngle1(90);
    c.setAngle2(180);
    EXPECT_EQ(c.FMangle(), 315);
    EXPECT_EQ(c.warningCode(), 0);
    EXPECT_FALSE(c.warningButton()->isVisibleTo(&c));
}

// One write of FBmax: the sensor forces run twice, the first time before FMmaxChanged.
TEST(ForceDiagramControl, EventOrderOfOneAssignment)
{
    DynvaneControlOpt c;
    c.setAngle1(90);
    c.setAngle2(180);
    c.setSensortype(QStringLiteral("1"));
    c.setSensor100(1000);
    recordAll(c);
    c.setFBmax(500);
    const QStringList sensorRun = {
        QStringLiteral("EffFGChanged"), QStringLiteral("EffFMmaxChanged"), QStringLiteral("EffFMminChanged"),
        QStringLiteral("ForceChanged"), QStringLiteral("FB5Changed"),
        QStringLiteral("WarningCodeChanged(0)"), QStringLiteral("WarningCodeChanged(0)"), QStringLiteral("WarningCodeChanged(0)"),
        QStringLiteral("WarningCodeChanged(0)"), QStringLiteral("WarningCodeChanged(0)"), QStringLiteral("WarningCodeChanged(0)"),
        QStringLiteral("WarningCodeChanged(0)"), QStringLiteral("WarningCodeChanged(0)"), QStringLiteral("WarningCodeChanged(0)"),
        QStringLiteral("WarningCodeChanged(0)"), QStringLiteral("WarningCodeChanged(0)"), QStringLiteral("WarningCodeChanged(0)"),
        QStringLiteral("WarningCodeChanged(0)"),
    };
    QStringList expected;
    expected << QStringLiteral("WarningCodeChanged(0)"); // warning 2 of the sensor angle: 270 is 45 from 315
    expected << sensorRun;
    expected << QStringLiteral("EffAngleChanged(270,-45)") << QStringLiteral("FMmaxChanged") << QStringLiteral("FMminChanged")
             << QStringLiteral("FMAngleChanged(315)");
    expected << sensorRun;
    EXPECT_EQ(logOf(c), expected);

    // A mode outside 0 to 4 changes nothing and raises nothing.
    logOf(c).clear();
    c.setMode(5);
    c.setMode(-1);
    EXPECT_TRUE(logOf(c).isEmpty());
    EXPECT_EQ(c.displayMode(), 0);
    // Storing the share or the type recomputes nothing.
    c.setForcesPartOfSensor(0.5f);
    c.setSensortype(QStringLiteral("19"));
    EXPECT_TRUE(logOf(c).isEmpty());
}

TEST(ForceDiagramControl, AngleEntryAbsoluteAndRelative)
{
    DynvaneControlOpt c;
    c.setAngle1(90);
    c.setAngle2(180);
    c.setEffAngle(-90);
    EXPECT_EQ(c.angleBox()->text(), QStringLiteral("270°"));
    c.setEffAngle(45);
    EXPECT_EQ(c.EffAngle(), 45);
    c.setAngle1(-270); // the same as 90
    EXPECT_EQ(c.FMangle(), 315);

    c.show();
    QApplication::setActiveWindow(&c);
    struct Typed { const char *text; const char *sensor; const char *relative; bool warning; } rel[] = {
        {"-90", "225°", "-90°", true}, {"60", "15°", "60°", false},
    };
    for (const Typed &t : rel) {
        c.relativeAngleBox()->setFocus();
        c.relativeAngleBox()->setText(QString::fromLatin1(t.text));
        c.angleBox()->setFocus(); // leaving the box applies the entry
        EXPECT_EQ(c.angleBox()->text(), QString::fromUtf8(t.sensor));
        EXPECT_EQ(c.relativeAngleBox()->text(), QString::fromUtf8(t.relative));
        EXPECT_EQ((c.warningCode() & 2) != 0, t.warning);
    }
    struct Abs { const char *text; const char *shown; } abs[] = {{"-30", "330°"}, {"45,7", "45°"}, {"abc", "0°"}, {"99999999999", "279°"}};
    for (const Abs &t : abs) {
        c.angleBox()->setFocus();
        c.angleBox()->setText(QString::fromLatin1(t.text));
        c.relativeAngleBox()->setFocus();
        EXPECT_EQ(c.angleBox()->text(), QString::fromUtf8(t.shown)) << t.text;
    }
    // The key filter: digits, sign, separators and Backspace pass; Enter becomes 0; letters are dropped.
    for (qint16 k : {8, 44, 45, 46, 48, 57}) {
        qint16 key = k;
        c.NumericKeyOnly(key);
        EXPECT_EQ(key, k);
    }
    for (qint16 k : {13, 65, 32, 43}) {
        qint16 key = k;
        c.NumericKeyOnly(key);
        EXPECT_EQ(key, 0);
    }
}

TEST(ForceDiagramControl, ModesSnapTheSensorInOneAndFour)
{
    DynvaneControlOpt c;
    c.setAngle1(90);
    c.setAngle2(180);
    struct Case { qint16 mode, angle, shown; } cases[] = {
        {4, 200, 270}, {4, 100, 90}, {1, 100, 90}, {1, 200, 270}, {2, 200, 200}, {3, 45, 45}, {0, 123, 123},
    };
    for (const Case &k : cases) {
        c.setMode(k.mode);
        c.setEffAngle(k.angle);
        EXPECT_EQ(c.EffAngle(), k.shown) << k.mode << " " << k.angle;
        // The axis that the box or arrow shows is the reported angle.
        const float axis = k.mode == 0 ? c.arrow(4).GetDestAngle() : c.sensorBox().GetAngle();
        EXPECT_NEAR(std::fmod(axis + 360.0f, 360.0f), k.shown, 1e-3);
    }
}

// Dragging with the mouse: what is turned is taken at mouse-down; the box snaps on the drop in mode 1; a drop
// on a control without a drop step, or a press beside any handle, turns nothing.
TEST(ForceDiagramControl, DraggingTurnsTheHandleTakenAtMouseDown)
{
    DynvaneControlOpt c;
    showForDragging(c);
    QWidget *pic = c.diagram();
    const float radius = 2000;

    // Mode 0: the R arrow follows the pointer in whole degrees.
    PicObject *handle0 = c.diagram()->find(QStringLiteral("lblCursor(0)"));
    QTest::mousePress(pic, Qt::LeftButton, Qt::NoModifier, centreOf(handle0));
    move(pic, at(c, 300, radius));
    EXPECT_EQ(c.EffAngle(), 300);
    const QPoint handleBefore = centreOf(handle0);
    move(pic, at(c, 330, radius));
    EXPECT_EQ(c.EffAngle(), 330);
    EXPECT_EQ(centreOf(handle0), handleBefore); // the handle stays while dragging
    QTest::mouseRelease(pic, Qt::LeftButton, Qt::NoModifier, at(c, 330, radius));
    EXPECT_EQ(c.EffAngle(), 330);
    EXPECT_NE(centreOf(handle0), handleBefore); // and jumps onto the tip at the drop

    // Mode 1: the box follows freely and snaps to 90 or 270 on the drop.
    c.setMode(1);
    PicObject *handle1 = c.diagram()->find(QStringLiteral("lblCursor(1)"));
    struct Drop { double angle; int result; } drops[] = {{170, 90}, {185, 270}};
    for (const Drop &d : drops) {
        QTest::mousePress(pic, Qt::LeftButton, Qt::NoModifier, centreOf(handle1));
        move(pic, at(c, d.angle, radius));
        EXPECT_NEAR(c.EffAngle(), d.angle, 1.01);
        QTest::mouseRelease(pic, Qt::LeftButton, Qt::NoModifier, at(c, d.angle, radius));
        EXPECT_EQ(c.EffAngle(), d.result) << d.angle;
    }
    // Mode 2: the box stays where it is dropped.
    c.setMode(2);
    QTest::mousePress(pic, Qt::LeftButton, Qt::NoModifier, centreOf(handle1));
    move(pic, at(c, 200, radius));
    QTest::mouseRelease(pic, Qt::LeftButton, Qt::NoModifier, at(c, 200, radius));
    // The tip, where the handle sits, points at the pointer; the axis is the box's angle plus 90.
    EXPECT_NEAR(c.sensorBox().arrow().GetDestAngle(), 200, 0.5);
    EXPECT_EQ(c.EffAngle(), qint16(std::lround(c.sensorBox().GetAngle())) % 360);
    const qint16 dropped = c.EffAngle();

    // A press beside every handle starts no drag: moving and releasing elsewhere changes nothing.
    QTest::mousePress(pic, Qt::LeftButton, Qt::NoModifier, at(c, 45, radius));
    move(pic, at(c, 100, radius));
    QTest::mouseRelease(pic, Qt::LeftButton, Qt::NoModifier, at(c, 100, radius));
    EXPECT_EQ(c.EffAngle(), dropped);

    // Over and onto a control without drag handling (a value label) nothing turns.
    PicObject *value = c.diagram()->find(QStringLiteral("lblVal(3)"));
    QTest::mousePress(pic, Qt::LeftButton, Qt::NoModifier, centreOf(handle1));
    move(pic, centreOf(value));
    EXPECT_EQ(c.EffAngle(), dropped);
    QTest::mouseRelease(pic, Qt::LeftButton, Qt::NoModifier, centreOf(value));
    EXPECT_EQ(c.EffAngle(), dropped);

    // Passing over the other arrow's handle while dragging still turns the box that was taken.
    c.setMode(0);
    c.setEffAngle(270);
    c.setMode(2);
    handle0->SetVisible(true); // even a handle that could be pressed does not take over
    QTest::mousePress(pic, Qt::LeftButton, Qt::NoModifier, centreOf(handle1));
    move(pic, centreOf(handle0));
    const float rBefore = c.arrow(4).GetDestAngle();
    move(pic, at(c, 10, radius));
    EXPECT_EQ(c.arrow(4).GetDestAngle(), rBefore);
    QTest::mouseRelease(pic, Qt::LeftButton, Qt::NoModifier, at(c, 10, radius));
    EXPECT_NEAR(c.sensorBox().arrow().GetDestAngle(), 10, 0.5);
}

// The roller and the lines take no part in a drag: while the pointer is over them nothing turns, and a drop on
// them ends the drag without a drop step. The lines of the arrow being turned are not in the way.
TEST(ForceDiagramControl, DraggingOverTheRollerOrALineTurnsNothing)
{
    DynvaneControlOpt c;
    showForDragging(c);
    recordAll(c);
    QWidget *pic = c.diagram();
    const float outside = 2000;
    const float rollerRadius = c.diagram()->find(QStringLiteral("shpRoller"))->Width() / 2;
    ASSERT_LT(rollerRadius, outside);
    PicObject *handle0 = c.diagram()->find(QStringLiteral("lblCursor(0)"));

    const QPoint pressedAt = centreOf(handle0);
    QTest::mousePress(pic, Qt::LeftButton, Qt::NoModifier, pressedAt);
    move(pic, at(c, 300, outside));
    ASSERT_EQ(c.EffAngle(), 300);
    // Across the roller, through its centre, and back out on the far side.
    logOf(c).clear();
    for (double a : {250.0, 200.0, 0.0, 150.0, 120.0}) {
        move(pic, at(c, a, a == 0 ? 0 : rollerRadius * 0.6));
        EXPECT_EQ(c.EffAngle(), 300) << a;
    }
    EXPECT_TRUE(logOf(c).isEmpty());
    move(pic, at(c, 120, outside));
    EXPECT_EQ(c.EffAngle(), 120);
    // A drop on the roller: the arrow stays where the last step left it, the handle where the drag began.
    logOf(c).clear();
    QTest::mouseRelease(pic, Qt::LeftButton, Qt::NoModifier, at(c, 60, rollerRadius * 0.6));
    EXPECT_TRUE(logOf(c).isEmpty());
    EXPECT_EQ(c.EffAngle(), 120);
    EXPECT_EQ(centreOf(handle0), pressedAt);
    move(pic, at(c, 30, outside)); // the drag is over
    EXPECT_EQ(c.EffAngle(), 120);

    // Over and onto a line of another arrow: web run 1's shaft, halfway along.
    const auto *shaft = static_cast<const PicLine *>(c.diagram()->find(QStringLiteral("linArr(0)")));
    const double tpp = c.diagram()->twipsPerPixelX();
    const QPoint onShaft(int(std::lround((shaft->X1 + shaft->X2) / 2 / tpp)),
                         int(std::lround((shaft->Y1 + shaft->Y2) / 2 / tpp)));
    QTest::mousePress(pic, Qt::LeftButton, Qt::NoModifier, centreOf(handle0));
    move(pic, at(c, 30, outside));
    ASSERT_EQ(c.EffAngle(), 30);
    logOf(c).clear();
    move(pic, onShaft);
    QTest::mouseRelease(pic, Qt::LeftButton, Qt::NoModifier, onShaft);
    EXPECT_TRUE(logOf(c).isEmpty());
    EXPECT_EQ(c.EffAngle(), 30);
    EXPECT_EQ(centreOf(handle0), pressedAt);

    // The turned arrow's own shaft lies under the pointer after a step inside its length; the drop there is
    // still a drop: the handle goes onto the tip.
    float tipX, tipY;
    c.arrow(4).dest().GetPos(tipX, tipY, c.arrow(4).lengthFactor());
    const float length = std::hypot(tipX - c.centerX(), tipY - c.centerY());
    const float alongShaft = (rollerRadius + length) / 2;
    ASSERT_GT(length - alongShaft, 300);
    QTest::mousePress(pic, Qt::LeftButton, Qt::NoModifier, centreOf(handle0));
    move(pic, at(c, 250, alongShaft));
    EXPECT_EQ(c.EffAngle(), 250);
    QTest::mouseRelease(pic, Qt::LeftButton, Qt::NoModifier, at(c, 250, alongShaft));
    EXPECT_EQ(c.EffAngle(), 250);
    const QPoint handleNow = centreOf(handle0);
    const QPoint tipNow = at(c, 250, length);
    EXPECT_LE((handleNow - tipNow).manhattanLength(), 2);
}

TEST(ForceDiagramControl, LayoutScalesTheDiagramAndSurvivesTinySizes)
{
    DynvaneControlOpt c;
    c.setAngle1(90);
    c.setAngle2(180);
    c.setEffAngle(200);
    c.show();
    c.resize(200, 339); // 3000 x 5085 twips
    QApplication::processEvents();
    EXPECT_NEAR(c.diagram()->twipsWidth(), 1080, 1e-3);
    const PicObject *roller = c.diagram()->find(QStringLiteral("shpRoller"));
    EXPECT_NEAR(roller->Width(), 0.45 * 1080, 1e-2);
    EXPECT_EQ(c.EffAngle(), 200);
    const PicObject *circle1 = c.diagram()->find(QStringLiteral("smallCircle(1)"));
    EXPECT_EQ(circle1->Width(), 255.0f);

    // Too small for a diagram: the last layout stays, nothing turns into NaN or mirrors.
    for (QSize s : {QSize(128, 339), QSize(100, 1), QSize(0, 0), QSize(129, 1)}) {
        c.resize(s);
        QApplication::processEvents();
        EXPECT_NEAR(roller->Width(), 0.45 * 1080, 1e-2);
        EXPECT_TRUE(std::isfinite(c.arrow(4).GetDestAngle()));
    }
    c.resize(680, 339);
    QApplication::processEvents();
    EXPECT_EQ(c.EffAngle(), 200);
    EXPECT_NEAR(c.arrow(4).GetDestAngle(), 200, 1e-3);

    // The second bar column shows only with a second nominal force.
    c.setSensor100B2(0);
    EXPECT_NEAR(c.barColumn(1)->twipsLeft(), -20000, 1e-3);
    c.setSensor100B2(500);
    EXPECT_NEAR(c.barColumn(1)->twipsLeft(), 960, 1e-3);
}

TEST(ForceDiagramControl, LanguageCaptions)
{
    DynvaneControlOpt c;
    const auto *perSensor = static_cast<PicLabel *>(c.diagram()->find(QStringLiteral("lblPSensor")));
    EXPECT_EQ(perSensor->caption, QStringLiteral("p. Sensor:"));
    c.setLanguage(5);
    EXPECT_EQ(perSensor->caption, QStringLiteral("p. Sensor:"));
    EXPECT_EQ(c.warningButton()->text(), QStringLiteral("WARNING"));
    c.setLanguage(1);
    EXPECT_EQ(perSensor->caption, QStringLiteral("Pro Kraftaufnehmer:"));
    EXPECT_EQ(c.warningButton()->text(), QStringLiteral("WARNUNG\nFür Details hier klicken!"));
    c.setLanguage(8);
    EXPECT_EQ(perSensor->caption, QStringLiteral(":"));
}

// The drawing itself: the roller's fill at the turning centre, the bars in their colours. With
// VANTREL_SCREENSHOT_DIR set the picture is kept there for a look.
TEST(ForceDiagramControl, DrawsRollerArrowsAndBars)
{
    DynvaneControlOpt c;
    c.resize(680, 339);
    c.show();
    QApplication::processEvents();
    c.setUnitName(QStringLiteral("N"));
    c.setLanguage(2);
    c.setSensortype(QStringLiteral("1"));
    c.setSensor100(2000);
    c.setFBmax(1000);
    c.setFBmin(300);
    c.setFG(250);
    c.setAngle1(60);
    c.setAngle2(200);
    c.setEffAngle(250);
    QApplication::processEvents();
    const QImage img = c.grab().toImage();
    if (const QString dir = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR"); !dir.isEmpty())
        img.save(dir + QStringLiteral("/dynvaneopt.png"));
    const QPoint centre = c.diagram()->mapTo(&c, QPoint(int(c.centerX() / 15 + 8), int(c.centerY() / 15 - 8)));
    EXPECT_EQ(img.pixelColor(centre), QColor(0xE0, 0xE0, 0xE0));
    const PicShape *fg = c.bar(0, 0);
    ASSERT_GT(fg->Height(), 30);
    const QPoint inBar = c.barColumn(0)->mapTo(&c, QPoint(int((fg->Left() + fg->Width() / 2) / 15), int((fg->Top() + fg->Height() / 2) / 15)));
    const QColor bar = img.pixelColor(inBar);
    EXPECT_GT(bar.blue(), 240);
    EXPECT_LT(bar.red() + bar.green(), 20);
    // The total-force angle is a white box with a border, whatever was drawn before it (the roller's fill).
    const auto *total = static_cast<PicLabel *>(c.diagram()->find(QStringLiteral("lblTotAngle")));
    ASSERT_NE(total, nullptr);
    const QPoint inBox = c.diagram()->mapTo(&c, QPoint(int(total->Left() / 15 + 3), int((total->Top() + total->Height()) / 15 - 3)));
    EXPECT_EQ(img.pixelColor(inBox), QColor(Qt::white));
}

// The warning button in every language: the yellow triangle above, the warning word and the hint below it,
// nothing cut at the button's sides.
TEST(ForceDiagramControl, WarningButtonShowsTriangleAndWholeCaption)
{
    for (qint16 language : {2, 1, 3}) {
        DynvaneControlOpt c;
        c.resize(680, 339);
        c.show();
        QApplication::processEvents();
        c.setLanguage(language); // the sensor at 270 and FM at 0 leave warning 2 set
        QApplication::processEvents();
        QPushButton *b = c.warningButton();
        ASSERT_TRUE(b->isVisibleTo(&c));
        const QImage img = b->grab().toImage();
        int yellow = 0, yellowBottom = 0, inkAtSides = 0, inkBelowTriangle = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor px = img.pixelColor(x, y);
                if (px.red() > 200 && px.green() > 200 && px.blue() < 80) {
                    ++yellow;
                    yellowBottom = std::max(yellowBottom, y);
                }
                const bool ink = px.red() < 90 && px.green() < 90 && px.blue() < 90;
                const bool side = (x >= 2 && x <= 4) || (x >= img.width() - 5 && x <= img.width() - 3);
                if (ink && side && y >= 2 && y < img.height() - 2)
                    ++inkAtSides;
                if (ink && yellow > 0 && y > yellowBottom + 2)
                    ++inkBelowTriangle;
            }
        SCOPED_TRACE(testing::Message() << "language " << language);
        EXPECT_GT(yellow, 100);           // the triangle is there
        EXPECT_EQ(inkAtSides, 0);         // no text runs into the sides
        EXPECT_GT(inkBelowTriangle, 100); // the caption stands below the picture
    }
}

// A taller control moves the scale lines, their texts and the nominal-force labels with the column height;
// the value table keeps its places. Column heights 5075 and 7490 twips (339 and 500 pixels less 10 twips):
// 100 % at Int(H/6/15)*15, 0 % at Int(H/2/15)*15, -100 % at Int(5H/6/15)*15.
TEST(ForceDiagramControl, TallerControlMovesTheScaleButNotTheValueTable)
{
    DynvaneControlOpt c;
    c.show();
    struct Case { int heightPx; float y100, y0, yMinus100; } cases[] = {
        {339, 840, 2535, 4215},
        {500, 1245, 3735, 6240},
    };
    const PicObject *value = c.diagram()->find(QStringLiteral("lblVal(4)"));
    const PicObject *caption = c.diagram()->find(QStringLiteral("lblCap(13)"));
    for (const Case &k : cases) {
        c.resize(680, k.heightPx);
        QApplication::processEvents();
        SCOPED_TRACE(k.heightPx);
        PictureBox *col = c.barColumn(0);
        const float ys[3] = {k.y100, k.y0, k.yMinus100};
        for (int i = 0; i < 3; ++i) {
            const auto *line = static_cast<const PicLine *>(col->find(QStringLiteral("linDisplay(%1)").arg(i)));
            const PicObject *text = col->find(QStringLiteral("lblDisplay(%1)").arg(i));
            EXPECT_EQ(line->Y1, ys[i]);
            EXPECT_EQ(line->Y2, ys[i]);
            EXPECT_EQ(text->Top() + text->Height(), ys[i]);
        }
        const PicObject *nominal = col->find(QStringLiteral("lblSensorN(0)"));
        const PicObject *equals = col->find(QStringLiteral("lbl100equals(0)"));
        EXPECT_EQ(nominal->Top() + nominal->Height(), col->ScaleHeight());
        EXPECT_EQ(equals->Top() + equals->Height(), nominal->Top());
        EXPECT_EQ(value->Top(), 1080);
        EXPECT_EQ(value->Left(), 1440);
        EXPECT_EQ(caption->Top(), 3240);
    }
}

// The diagram repaints only what changed. What the window shows after a drag and after new forces must be what a
// full repaint draws: a control whose repainted area is too small leaves pieces of its old place behind.
TEST(ForceDiagramControl, RepaintingWhatChangedShowsWhatAFullRepaintDraws)
{
    DynvaneControlOpt c;
    c.resize(1090 + 128, 610);
    c.show();
    QApplication::processEvents();
    c.setUnitName(QStringLiteral("N"));
    c.setSensortype(QStringLiteral("1"));
    c.setSensor100(2000);
    c.setFBmin(200);
    c.setFBmax(800);
    c.setFG(150);
    c.setAngle1(90);
    c.setAngle2(180);
    QApplication::processEvents();
    QWidget *pic = c.diagram();
    auto shown = [&] {
        QApplication::processEvents();
        const QPoint origin = pic->mapTo(pic->window(), QPoint(0, 0));
        const QImage window = pic->screen()->grabWindow(pic->window()->winId()).toImage();
        return window.copy(QRect(origin, pic->size())).convertToFormat(QImage::Format_RGB32);
    };
    auto full = [&] { return pic->grab().toImage().convertToFormat(QImage::Format_RGB32); };

    PicObject *handle0 = c.diagram()->find(QStringLiteral("lblCursor(0)"));
    QTest::mousePress(pic, Qt::LeftButton, Qt::NoModifier, centreOf(handle0));
    for (double angle : {300.0, 10.0, 135.0, 240.0}) {
        move(pic, at(c, angle, 2000));
        EXPECT_EQ(shown(), full()) << "after dragging to " << angle;
    }
    QTest::mouseRelease(pic, Qt::LeftButton, Qt::NoModifier, at(c, 240, 2000));
    EXPECT_EQ(shown(), full()) << "after the drop";
    c.setFBmax(12345);
    EXPECT_EQ(shown(), full()) << "after a new web tension";
    c.setAngle1(5);
    EXPECT_EQ(shown(), full()) << "after a typed angle";
    // A resize repaints the whole diagram: a change before that paint and one after it show as well.
    c.resize(1090 + 128, 650);
    c.setFBmax(900);
    EXPECT_EQ(shown(), full()) << "after a resize";
    c.setAngle1(40);
    EXPECT_EQ(shown(), full()) << "after a typed angle following the resize";
}

// The float properties never take NaN or an infinity: the value before stays, and the forces worked out from it
// stay finite (a NaN force would reach the whole-degree conversions of the diagram).
TEST(ForceDiagramControl, NonFiniteForcesAreNotTaken)
{
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char *what;
        float value;
    } cases[] = {{"NaN", nan}, {"+inf", inf}, {"-inf", -inf}};
    using Setter = void (DynvaneControlOpt::*)(float);
    struct Property {
        const char *name;
        Setter set;
    } properties[] = {{"FBmax", &DynvaneControlOpt::setFBmax}, {"FBmin", &DynvaneControlOpt::setFBmin},
                      {"FG", &DynvaneControlOpt::setFG},       {"Sensor100", &DynvaneControlOpt::setSensor100},
                      {"Sensor100B2", &DynvaneControlOpt::setSensor100B2},
                      {"ForcesPartOfSensor", &DynvaneControlOpt::setForcesPartOfSensor}};
    for (const Property &p : properties) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(p.name) + " " + c.what);
            DynvaneControlOpt d;
            d.setAngle1(90);
            d.setAngle2(180);
            d.setSensortype(QStringLiteral("1"));
            d.setSensor100(1000);
            d.setFBmax(500);
            d.setFBmin(100);
            d.setFG(50);
            // Both webs at 90 and 180 degrees: FM = 2 cos 45 x FB = 707.1 N and 141.4 N at 315 degrees.
            ASSERT_NEAR(d.FMmax(), 707.107f, 0.01f);
            (d.*p.set)(c.value);
            EXPECT_NEAR(d.FMmax(), 707.107f, 0.01f);
            EXPECT_NEAR(d.FMmin(), 141.421f, 0.01f);
            EXPECT_EQ(d.FMangle(), 315);
            EXPECT_TRUE(std::isfinite(d.EffFMmax()));
            EXPECT_TRUE(std::isfinite(d.EffFMmin()));
        }
    }
}
