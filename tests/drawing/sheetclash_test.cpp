// The preview sheet of a usual design (web over the roller from 90 to 180 degrees, measuring direction 315)
// for the families with their own layouts: no text is written over another text, and no line of the sheet
// runs through a text. Texts are measured as a proportional font of 0.6 times the text height per character
// and the height of a capital; the tolerance keeps touching outlines from counting.
#include "drawing/jobs.h"
#include "tests/drawing/drawingsupport.h"

#include <cmath>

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

class SheetClash : public DrawingTest {};

TEST_F(SheetClash, TextsOfTheUsualDesignStandFree)
{
    struct Case {
        const char *type, *size, *force, *base, *item22, *item15, *blocks;
    };
    for (const Case c : {Case{"1", "EALN40", "2000", "EALN040.2000", "20", "", "0"},
                         Case{"5", "TALN100", "2000", "TALN100.2000", "", "", "0"},
                         Case{"13", "JALN20", "1000", "JALN020.1000", "70", "600", "0"},
                         Case{"14", "V203-20", "500", "V203-20.500", "", "", "3"},
                         Case{"15", "VA203-3", "2000", "VA203-3.2000", "25", "", "2"},
                         Case{"19", "N202-30", "2000", "N202-30.2000", "", "", "0"},
                         Case{"20", "NA202-3", "2000", "NA202-3.2000", "20", "", "0"}}) {
        gDoc = std::make_unique<CDoc>();
        design({{1, "Customer"}, {3, "Project"}, {4, "800"}, {7, "200"}, {13, "6"}, {14, "58.86"}, {10, "90"},
                {11, "180"}, {16, c.type}, {17, c.size}, {18, c.force}, {21, "315"}, {22, c.item22},
                {15, c.item15}, {23, c.base}, {25, "000000000"}, {26, c.blocks}, {27, "1131.371"},
                {28, "282.8427"}, {29, "315"}, {30, "1131.371"}, {31, "282.8427"}, {32, "41.6203"},
                {36, "35.36"}});
        MeasuringSurface sheet;
        Zeichnung_Anzeigen(sheet);
        ASSERT_FALSE(sheet.boxes.empty()) << "type " << c.type;
        for (std::size_t i = 0; i < sheet.boxes.size(); ++i) {
            const Box &a = sheet.boxes[i];
            for (std::size_t j = i + 1; j < sheet.boxes.size(); ++j)
                EXPECT_FALSE(overlap(a, sheet.boxes[j]))
                    << "type " << c.type << ": '" << a.text.toStdString() << "' over '"
                    << sheet.boxes[j].text.toStdString() << "'";
            for (const auto &l : sheet.lines)
                EXPECT_FALSE(crosses(l, a)) << "type " << c.type << ": line (" << l.a.X << ", " << l.a.Y << ")-("
                                            << l.b.X << ", " << l.b.Y << ") through '" << a.text.toStdString()
                                            << "'";
        }
    }
}

} // namespace
