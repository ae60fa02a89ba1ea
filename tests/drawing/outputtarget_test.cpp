// The three output targets under the primitives, each in a context of its own: the line-style table per target
// (pens on screen and paper, layers in the DXF file, the failures of codes a target does not know), arcs
// normalised on a canvas but kept as handed in by the DXF record, where a centred text is anchored, the font
// size per target, and a context without a target. Expected values are the worked examples of the drawing
// rules (a 3.5 mm text is 3.5 x 72 / 25.4 x 1.6 points on paper, an arc from 0 to 0 is a full turn on screen).
#include "drawing/dxfwriter.h"
#include "drawing/outputtarget.h"
#include "drawing/primitives.h"
#include "tests/drawing/drawingsupport.h"

#include <algorithm>

using namespace vantrel::test;
using vantrel::drawing::DxfTarget;
using vantrel::drawing::DxfWriter;
using vantrel::drawing::PrinterTarget;
using vantrel::drawing::ScreenTarget;

namespace {

class OutputTargets : public DrawingTest {
protected:
    int errorBoxes()
    {
        return int(std::count_if(m_messages->requests.begin(), m_messages->requests.end(),
                                 [](const auto &r) { return r.prompt == QStringLiteral("ERROR 25"); }));
    }
};

TEST_F(OutputTargets, LineStylesSetPensOnScreenAndPaperAndLayersInTheFile)
{
    struct Pen {
        int style, width;
        std::uint32_t color;
    };
    struct Case {
        std::int16_t code;
        std::optional<Pen> screen, paper; // nothing: error box, the pen stays
        const char *layer;                // nullptr: error box, the layer stays
    };
    // Screen: 1 pixel, thin lines light grey. Paper at 600 dpi: thin 4, thick 8 pixels, all black.
    const Case cases[] = {
        {0, Pen{0, 1, 0}, Pen{0, 8, 0}, "SOLID_LINE_THICK"},
        {1, Pen{0, 1, 0xC0C0C0}, Pen{0, 4, 0}, "SOLID_LINE_THIN"},
        {2, Pen{1, 1, 0xC0C0C0}, Pen{1, 4, 0}, "DASH_LINE"},
        {3, Pen{3, 1, 0xC0C0C0}, Pen{3, 4, 0}, "DASH_DOT_LINE"},
        {100, Pen{0, 1, 255}, Pen{0, 8, 255}, nullptr},
        {4, std::nullopt, std::nullopt, nullptr},
        {-1, std::nullopt, std::nullopt, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        RecordingSurface box;
        DrawingContext onScreen;
        ScreenTarget screen(onScreen, box);
        onScreen.target = &screen;
        onScreen.surface = &box;
        Zeichne_Initialisieren(onScreen);

        RecordingPrinter printer;
        printer.quality = 600;
        DrawingContext onPaper;
        PrinterTarget paper(onPaper, printer);
        onPaper.target = &paper;
        onPaper.surface = &printer;
        Zeichne_Initialisieren(onPaper);

        DxfWriter writer(0);
        DrawingContext inFile;
        DxfTarget file(inFile, writer);
        inFile.target = &file;
        Zeichne_Initialisieren(inFile);
        inFile.currentLayer = QStringLiteral("before");

        for (vantrel::drawing::DrawingSurface *s : {static_cast<vantrel::drawing::DrawingSurface *>(&box),
                                                    static_cast<vantrel::drawing::DrawingSurface *>(&printer)}) {
            s->DrawStyle = 5;
            s->DrawWidth = 77;
            s->ForeColor = 0x123456;
        }
        const int boxesBefore = errorBoxes();
        Zeichne_Strichstaerke_Festlegen(onScreen, c.code);
        Zeichne_Strichstaerke_Festlegen(onPaper, c.code);
        Zeichne_Strichstaerke_Festlegen(inFile, c.code);

        auto expectPen = [](const vantrel::drawing::DrawingSurface &s, const std::optional<Pen> &pen,
                            const char *what) {
            const Pen p = pen.value_or(Pen{5, 77, 0x123456});
            EXPECT_EQ(s.DrawStyle, p.style) << what;
            EXPECT_EQ(s.DrawWidth, p.width) << what;
            EXPECT_EQ(s.ForeColor, p.color) << what;
        };
        expectPen(box, c.screen, "screen");
        expectPen(printer, c.paper, "paper");
        EXPECT_EQ(inFile.currentLayer, c.layer ? QString::fromLatin1(c.layer) : QStringLiteral("before"));
        EXPECT_EQ(errorBoxes() - boxesBefore, int(!c.screen) + int(!c.paper) + int(!c.layer));
    }
}

TEST_F(OutputTargets, ArcsAreNormalisedOnScreenAndKeptAsHandedInByTheFile)
{
    struct Case {
        Punkt angles;
        double screenStart, screenEnd; // radians, with pi as 3.14159
        const char *record;            // the 50 and 51 groups of the ARC record
    };
    const Case cases[] = {
        {Punkt{0, 0}, 0, 6.28318, " 50\r\n0\r\n 51\r\n0\r\n"},
        {Punkt{-90, 90}, 270 * 3.14159 / 180, 90 * 3.14159 / 180, " 50\r\n-90\r\n 51\r\n90\r\n"},
        {Punkt{30, 400}, 30 * 3.14159 / 180, 40 * 3.14159 / 180, " 50\r\n30\r\n 51\r\n400\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record);
        RecordingSurface box;
        DrawingContext onScreen;
        ScreenTarget screen(onScreen, box);
        onScreen.target = &screen;
        onScreen.surface = &box;
        Zeichne_Initialisieren(onScreen);
        Zeichne_Strichstaerke_Festlegen(onScreen, 0);
        Zeichne_Bogen(onScreen, Punkt{10, 20}, c.angles, 5);
        ASSERT_EQ(box.arcs.size(), 1u);
        EXPECT_NEAR(box.arcs[0].start, c.screenStart, 1e-12);
        EXPECT_NEAR(box.arcs[0].end, c.screenEnd, 1e-12);

        DxfWriter writer(0);
        DrawingContext inFile;
        DxfTarget file(inFile, writer);
        inFile.target = &file;
        Zeichne_Initialisieren(inFile);
        Zeichne_Strichstaerke_Festlegen(inFile, 0);
        Zeichne_Bogen(inFile, Punkt{10, 20}, c.angles, 5);
        EXPECT_TRUE(writer.bytes().contains(" 40\r\n5\r\n" + QByteArray(c.record))) << writer.bytes().toStdString();
    }
}

TEST_F(OutputTargets, TextsAreAnchoredAndSizedByTarget)
{
    // A centred "abc" of 4 mm at (10, 20); the recording surface measures 2 mm a character, so 6 mm wide.
    // Screen and paper place a text by the top of its cell: y + 1.3125 x 4 - 4 / 2 = 23.25. The file's
    // anchor is 2 x 4 below the point, and the point itself is the second alignment point.
    RecordingSurface box;
    DrawingContext onScreen;
    ScreenTarget screen(onScreen, box);
    onScreen.target = &screen;
    onScreen.surface = &box;
    Zeichne_Text(onScreen, Punkt{10, 20}, QStringLiteral("abc"), 4, 2, QStringLiteral("z"));
    ASSERT_EQ(box.texts.size(), 1u);
    EXPECT_FLOAT_EQ(box.texts[0].x, 7);
    EXPECT_FLOAT_EQ(box.texts[0].y, 23.25f);
    // The picture box of 5655 twips: 5655 x 4 / 15 / 210 x 1.2 points.
    EXPECT_NEAR(box.texts[0].size, 5655.0 * 4 / 15 / 210 * 1.2, 1e-5);

    RecordingPrinter printer;
    DrawingContext onPaper;
    PrinterTarget paper(onPaper, printer);
    onPaper.target = &paper;
    onPaper.surface = &printer;
    Zeichne_Text(onPaper, Punkt{10, 20}, QStringLiteral("abc"), 3.5f, 0, QStringLiteral("z"));
    ASSERT_EQ(printer.canvas.texts.size(), 1u);
    EXPECT_NEAR(printer.canvas.texts[0].size, 15.874, 1e-3);
    EXPECT_FLOAT_EQ(printer.canvas.texts[0].y, 20 + 1.3125f * 3.5f);

    RecordingSurface metrics;
    DxfWriter writer(14);
    DrawingContext inFile;
    inFile.dxfVersion = 14;
    DxfTarget file(inFile, writer);
    inFile.target = &file;
    inFile.surface = &metrics;
    Zeichne_Initialisieren(inFile);
    Zeichne_Text(inFile, Punkt{10, 20}, QStringLiteral("abc"), 4, 2, QStringLiteral("z"));
    EXPECT_TRUE(writer.bytes().contains("  8\r\nTEXT\r\n100\r\nAcDbText\r\n 10\r\n7\r\n 20\r\n12\r\n 30\r\n0.0\r\n 40\r\n4\r\n"
                                        "  1\r\nabc\r\n 41\r\n.76\r\n 72\r\n     4\r\n 11\r\n10\r\n 21\r\n20\r\n"))
        << writer.bytes().toStdString();
    EXPECT_FLOAT_EQ(inFile.textWidthFactor, 0.76f);
    EXPECT_TRUE(m_messages->requests.empty());
}

TEST_F(OutputTargets, AContextWithoutTargetShowsTheErrorBoxForEachPrimitiveAndDrawsNothing)
{
    RecordingSurface box;
    DrawingContext dc;
    dc.surface = &box;
    Zeichne_Strichstaerke_Festlegen(dc, 0);
    Zeichne_Linie(dc, Punkt{0, 0}, Punkt{10, 0});
    Zeichne_Bogen(dc, Punkt{0, 0}, Punkt{0, 90}, 5);
    Zeichne_Kreis(dc, Punkt{0, 0}, 5);
    Zeichne_Text(dc, Punkt{0, 0}, QStringLiteral("x"), 3, 0, QStringLiteral("z"));
    // A text that the unit filter leaves out is no failure.
    Zeichne_Text(dc, Punkt{0, 0}, QStringLiteral("x"), 3, 0, QStringLiteral("a"));
    Zeichne_Schrift_Festlegen(dc);
    EXPECT_EQ(errorBoxes(), 5);
    EXPECT_TRUE(box.lines.empty());
    EXPECT_TRUE(box.arcs.empty());
    EXPECT_TRUE(box.texts.empty());
    EXPECT_EQ(box.font, QStringLiteral("Arial")) << "the font is not touched without a target";
}

} // namespace
