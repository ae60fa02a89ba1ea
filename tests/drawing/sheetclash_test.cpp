// The preview sheet of a usual design (web over the roller from 90 to 180 degrees, measuring direction 315,
// and 270 along the roller weight) for every sensor type and mounting, in both unit systems: no text is written over another text, and no line or arc of
// the sheet runs through a text. Texts are measured as a proportional font of 0.6 times the text height per character
// and the height of a capital; the tolerance keeps touching outlines from counting.
#include "drawing/jobs.h"
#include "tests/drawing/drawingsupport.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <string>

using namespace vantrel::test;

namespace {

struct Box {
    double left, bottom, right, top;
    QString text;
};

// A canvas that measures texts as a drawing font would and keeps each text's box in page millimetres.
class MeasuringSurface : public RecordingSurface {
public:
    std::vector<Box> boxes;

    double textWidth(const QString &text) override { return 0.6 * heightOfFont() * double(text.size()); }
    void print(const QString &text) override
    {
        RecordingSurface::print(text);
        // The text starts at CurrentX; CurrentY is the top of its line, which is 1.3125 text heights tall.
        const double h = heightOfFont();
        const double top = double(CurrentY) - 0.3125 * h;
        boxes.push_back({double(CurrentX), top - h, double(CurrentX) + textWidth(text), top, text});
    }

private:
    // The text height in millimetres that the preview's font size stands for.
    double heightOfFont() const { return double(FontSize) / 1.2 * 15 * 210 / Height(); }
};

constexpr double kTolerance = 0.3; // mm

bool overlap(const Box &a, const Box &b)
{
    return a.left + kTolerance < b.right && b.left + kTolerance < a.right && a.bottom + kTolerance < b.top &&
           b.bottom + kTolerance < a.top;
}

// Whether the segment passes through the box shrunk by the tolerance (Liang-Barsky clipping).
bool crosses(const RecordingSurface::Line &l, const Box &b)
{
    const double x0 = b.left + kTolerance, x1 = b.right - kTolerance;
    const double y0 = b.bottom + kTolerance, y1 = b.top - kTolerance;
    if (x0 >= x1 || y0 >= y1)
        return false;
    const double dx = l.b.X - l.a.X, dy = l.b.Y - l.a.Y;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {l.a.X - x0, x1 - l.a.X, l.a.Y - y0, y1 - l.a.Y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// Keeps a picture of the sheet (lines, and each text's measured box) in VANTREL_SCREENSHOT_DIR for a look.
void keepPicture(const MeasuringSurface &sheet, const QString &name)
{
    const QString dir = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    constexpr double k = 10; // pixels per millimetre
    QImage image(int(300 * k), int(213 * k), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    auto at = [&](double x, double y) { return QPointF((x + 10) * k, (200 - y) * k); };
    p.setPen(QPen(Qt::black, 1));
    for (const auto &l : sheet.lines)
        p.drawLine(at(l.a.X, l.a.Y), at(l.b.X, l.b.Y));
    for (const Box &b : sheet.boxes) {
        const QRectF r(at(b.left, b.top), at(b.right, b.bottom));
        p.setPen(QPen(Qt::blue, 1));
        p.drawRect(r);
        QFont f = p.font();
        f.setPixelSize(std::max(1, int(r.height())));
        p.setFont(f);
        p.drawText(r, Qt::AlignLeft | Qt::AlignBottom, b.text);
    }
    p.end();
    image.save(dir + QStringLiteral("/sheet_") + name + QStringLiteral(".png"));
}

// Whether the arc passes through the box shrunk by the tolerance.
bool crosses(const RecordingSurface::Arc &a, const Box &b)
{
    const double x0 = b.left + kTolerance, x1 = b.right - kTolerance;
    const double y0 = b.bottom + kTolerance, y1 = b.top - kTolerance;
    if (x0 >= x1 || y0 >= y1)
        return false;
    double sweep = a.end - a.start;
    if (sweep < 0)
        sweep += 2 * 3.14159265358979;
    const int steps = std::max(8, int(sweep * a.r / 0.1));
    for (int i = 0; i <= steps; ++i) {
        const double t = a.start + sweep * i / steps;
        const double x = a.c.X + a.r * std::cos(t), y = a.c.Y + a.r * std::sin(t);
        if (x > x0 && x < x1 && y > y0 && y < y1)
            return true;
    }
    return false;
}

class SheetClash : public DrawingTest {};

TEST_F(SheetClash, TextsStandFreeForEveryTypeMountingAndUnitSystem)
{
    // Sizes, forces and order-number bases are catalogue rows; item 22 is the bearing bore of the types that
    // need it, item 26 the bearing-block position, item 20 the mounting of the types mounted in four ways.
    struct Case {
        const char *type, *size, *force, *base, *item22, *item15, *blocks;
        const char *mounting = "";
        const char *force2 = "";
    };
    std::vector<Case> cases = {Case{"1", "EALN40", "2000", "EALN040.2000", "20", "", "0"},
                               Case{"2", "DALN25", "500", "DALN025.500.15", "15", "", "1"},
                               Case{"2", "DALN40", "1000", "DALN040.1000.20", "20", "", "3"},
                               Case{"3", "DALN25.D", "500", "DALN025D.500-1000.15", "15", "", "1", "", "1000"},
                               Case{"3", "DALN40.D", "1000", "DALN040D.1000-2000.20", "20", "", "3", "", "2000"},
                               Case{"5", "TALN100", "2000", "TALN100.2000", "", "", "0"},
                               Case{"6", "TALN400", "2000", "TALN400.2000", "", "", "0"},
                               Case{"7", "TALN800", "2000", "TALN800.2000", "", "", "0"},
                               Case{"8", "TALN900-80", "100", "T900-080.100", "", "", "0"},
                               Case{"9", "TALN900mini-40", "20", "T9M-040.20", "", "", "0"},
                               Case{"12", "YALN52", "500", "YALN052.500", "", "", "0"},
                               Case{"13", "JALN20", "1000", "JALN020.1000", "70", "600", "0"},
                               Case{"18", "TALN300-30", "500", "T300-30.500", "", "", "0"},
                               Case{"19", "N202-30", "2000", "N202-30.2000", "", "", "0"},
                               Case{"20", "NA202-3", "2000", "NA202-3.2000", "20", "", "0"}};
    // The V series in every bearing-block position.
    for (const char *blocks : {"1", "2", "3", "4"}) {
        cases.push_back(Case{"14", "V203-20", "500", "V203-20.500", "", "", blocks});
        cases.push_back(Case{"15", "VA203-3", "2000", "VA203-3.2000", "25", "", blocks});
        cases.push_back(Case{"16", "VR208", "1000", "VR208.1000", "", "", blocks});
        cases.push_back(Case{"17", "VZ205-52", "500", "VZ205-52.500", "", "", blocks});
    }
    // The families mounted in four ways, in every mounting.
    for (const char *mounting : {"horizontal", "horizontalG", "vertikal", "vertikalG"}) {
        const bool h = mounting[0] == 'h';
        cases.push_back(Case{"4", "BALN40", h ? "1000" : "2000", h ? "BALN040.1000.H" : "BALN040.2000.V", "", "",
                             "0", mounting});
        cases.push_back(Case{"10", "HALN30", h ? "1000" : "2000", h ? "HALN030.1000.H" : "HALN030.2000.V", "", "",
                             "0", mounting});
        cases.push_back(Case{"11", "WALN45", h ? "500" : "1000", h ? "WALN045.500.H" : "WALN045.1000.V", "", "",
                             "0", mounting});
    }
    // The usual measuring direction, and the one along the roller weight, where the arrows of FG and FMR
    // lie on each other; both unit systems (the inch texts).
    for (const Case &c : cases) {
        for (const char *direction : {"315", "270"}) {
            for (std::int16_t units : {1, 2}) {
                const std::string name = std::string("type ") + c.type +
                                         (*c.mounting ? std::string(" ") + c.mounting : "") + " " + c.base + " blocks " +
                                         c.blocks + " d " +
                                         direction + (units == 2 ? " US" : "");
                gUnitSystem = units;
                gDoc = std::make_unique<CDoc>();
                design({{1, "Customer"}, {3, "Project"}, {4, "800"}, {7, "200"}, {13, "6"}, {14, "58.86"},
                        {10, "90"}, {11, "180"}, {16, c.type}, {17, c.size}, {18, c.force}, {21, direction},
                        {22, c.item22}, {15, c.item15}, {23, c.base}, {25, "000000000"}, {26, c.blocks},
                        {27, "1131.371"}, {28, "282.8427"}, {29, direction}, {30, "1131.371"}, {31, "282.8427"},
                        {32, "41.6203"}, {36, "35.36"}});
                if (*c.mounting)
                    design({{20, c.mounting}});
                if (*c.force2)
                    design({{19, c.force2}});
                MeasuringSurface sheet;
                Zeichnung_Anzeigen(sheet);
                keepPicture(sheet, QString::fromStdString(name).replace(QLatin1Char(' '), QLatin1Char('_')));
                ASSERT_FALSE(sheet.boxes.empty()) << name;
                for (std::size_t i = 0; i < sheet.boxes.size(); ++i) {
                    const Box &a = sheet.boxes[i];
                    for (std::size_t j = i + 1; j < sheet.boxes.size(); ++j)
                        EXPECT_FALSE(overlap(a, sheet.boxes[j]))
                            << name << ": '" << a.text.toStdString() << "' over '"
                            << sheet.boxes[j].text.toStdString() << "'";
                    for (const auto &l : sheet.lines)
                        EXPECT_FALSE(crosses(l, a)) << name << ": line (" << l.a.X << ", " << l.a.Y << ")-("
                                                    << l.b.X << ", " << l.b.Y << ") through '"
                                                    << a.text.toStdString() << "'";
                    for (const auto &arc : sheet.arcs)
                        EXPECT_FALSE(crosses(arc, a)) << name << ": arc about (" << arc.c.X << ", " << arc.c.Y
                                                      << ") r " << arc.r << " through '" << a.text.toStdString()
                                                      << "'";
                }
            }
        }
    }
}

} // namespace
