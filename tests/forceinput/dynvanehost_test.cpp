// Both control libraries registered and created by ProgID in one process, as the program does: each is driven
// by its own dispatch ids and keeps its own behaviour; the force-input control's events match the geometry a
// host works out on its own.
#include "platform/controlhost.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QLibrary>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

using vantrel::platform::ControlError;
using vantrel::platform::HostedControl;

namespace {

constexpr qint32 kAngle1 = 0x68030003, kAngle2 = 0x68030002, kFMAngle = 0x68030001, kRatio = 0x68030000;
constexpr qint32 kFBmax = 0x68030006, kUnitName = 0x68030004;
constexpr qint32 kOptAngle1 = 0x68030001, kOptAngle2 = 0x68030000, kOptFMAngleChanged = 5;
constexpr double kPi = 3.14159265358979;

struct Event {
    int id;
    double value;
};

bool registerLibrary(const QString &file)
{
    QLibrary lib(vantrel::test::binDir() + u'/' + file);
    auto fn = reinterpret_cast<std::int32_t (*)()>(lib.resolve("DllRegisterServer"));
    return fn && fn() == 0;
}

class BothControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(registerLibrary(QStringLiteral("Dynvane.so")));
        ASSERT_TRUE(registerLibrary(QStringLiteral("DynvaneOpt.so")));
        host = std::make_unique<QWidget>();
        ControlError err;
        dyn = HostedControl::create(QStringLiteral("Dynvane.DynvaneControl"), host.get(), &err);
        ASSERT_TRUE(dyn) << err.description.toStdString();
        opt = HostedControl::create(QStringLiteral("DynvaneOpt.DynvaneControlOpt"), host.get(), &err);
        ASSERT_TRUE(opt) << err.description.toStdString();
        dyn->widget()->setGeometry(0, 0, 389, 345);
        opt->widget()->setGeometry(400, 0, 700, 400);
        host->resize(1100, 400);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        for (int id = 1; id <= 4; ++id)
            ASSERT_TRUE(dyn->connectEvent(id, [this, id](const QVariantList &a) {
                events.append({id, a.value(0).toDouble()});
            }));
        ASSERT_TRUE(opt->connectEvent(kOptFMAngleChanged, [this](const QVariantList &a) {
            optFMAngles.append(a.value(0).toInt());
        }));
    }

    // Where a host expects things on the force-input control of its size: the diagram picture starts 760 twips
    // down, its centre is the roller's, the roller's diameter is 0.4 of the picture's smaller side.
    QWidget *picture() const { return dyn->widget()->findChild<QWidget *>(QStringLiteral("picDiagram")); }
    double tpp() const { return 1440.0 / dyn->widget()->logicalDpiX(); }
    QSizeF pictureTwips() const
    {
        return QSizeF(dyn->widget()->width() * tpp() - 10, dyn->widget()->height() * tpp() - 765);
    }
    QPointF centre() const { return QPointF(pictureTwips().width(), pictureTwips().height()) / (2 * tpp()); }
    double diameter() const // pixels
    {
        return 0.4 * std::min(pictureTwips().width(), pictureTwips().height()) / tpp();
    }
    QPointF polar(double degrees, double radius) const
    {
        const double a = degrees * kPi / 180;
        return centre() + QPointF(radius * std::cos(a), -radius * std::sin(a));
    }
    double angleOf(QPointF p) const
    {
        const QPointF d = p - centre();
        const double g = std::atan2(-d.y(), d.x()) * 180 / kPi;
        return g < 0 ? g + 360 : g;
    }
    void mouse(QEvent::Type type, QPointF p, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, p, picture()->mapToGlobal(p), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(picture(), &e);
    }

    std::unique_ptr<QWidget> host;
    std::unique_ptr<HostedControl> dyn, opt;
    QList<Event> events;
    QList<int> optFMAngles;
};

} // namespace

TEST_F(BothControls, EachLibraryKeepsItsOwnRules)
{
    // Contact points at 0 and 359: the bisector 359.5 rounds to 360. The force-input control reports
    // directions in 0 to 359; the force-diagram control reports its measuring-force direction up to 360.
    ASSERT_TRUE(dyn->setProperty(kAngle1, 0));
    events.clear();
    ASSERT_TRUE(dyn->setProperty(kAngle2, 359));
    ASSERT_TRUE(opt->setProperty(kOptAngle1, 0));
    optFMAngles.clear();
    ASSERT_TRUE(opt->setProperty(kOptAngle2, 359));
    ASSERT_EQ(events.size(), 4);
    EXPECT_EQ(events[0].id, 4); // FMAngleChanged first
    EXPECT_EQ(events[0].value, 0);
    EXPECT_EQ(dyn->property(kFMAngle).toInt(), 0);
    ASSERT_FALSE(optFMAngles.isEmpty());
    EXPECT_EQ(optFMAngles.last(), 360);
}

TEST_F(BothControls, TheHostsGeometryMatchesTheEventsOfADrag)
{
    ASSERT_TRUE(dyn->setProperty(kAngle1, 90));
    ASSERT_TRUE(dyn->setProperty(kAngle2, 180));
    ASSERT_TRUE(dyn->setProperty(kUnitName, QStringLiteral("N")));
    ASSERT_TRUE(dyn->setProperty(kFBmax, 500.0));
    // Web run 1's arrow runs 0.6 diameters tangentially from its contact point on the roller: its tip, where
    // the handle sits, lies atan(1.2) clockwise of the contact point, 0.781 diameters from the centre.
    const double offset = std::atan(1.2) * 180 / kPi;
    const QPointF tip = polar(90 - offset, diameter() * std::hypot(0.5, 0.6));
    events.clear();
    mouse(QEvent::MouseButtonPress, tip, Qt::LeftButton);
    const QPointF to = polar(10, diameter() * 0.9);
    mouse(QEvent::MouseMove, to, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    ASSERT_EQ(events.size(), 8); // one measuring-force update per step
    const int a1 = int(std::floor(angleOf(to) + offset + 0.5)) % 360;
    const int unwrapped = ((a1 - 180) % 360 + 360) % 360;
    const int fm = int(std::floor(180 + unwrapped / 2.0 + 0.5)) % 360;
    const double wrap = 360 - unwrapped;
    const int order[] = {4, 1, 2, 3};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(events[4 + i].id, order[i]);
    EXPECT_EQ(events[4].value, fm);
    EXPECT_EQ(events[5].value, a1);
    EXPECT_EQ(events[6].value, 180);
    EXPECT_NEAR(events[7].value, 2 * std::sin(wrap / 2 * kPi / 180), 0.02);
    EXPECT_EQ(dyn->property(kAngle1).toInt(), a1);
    EXPECT_NEAR(dyn->property(kRatio).toDouble(), events[7].value, 1e-6);
}
