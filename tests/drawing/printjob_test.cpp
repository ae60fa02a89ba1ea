// The print job on a recording printer: pen widths by print quality, frame and scale by paper, clipping to
// the printable area and centring, the unsaved-changes question, and the busy guard against a preview.
#include "tests/drawing/drawingsupport.h"

using namespace vantrel::test;

namespace {

// Runs Zeichnung_Drucken against a RecordingPrinter instead of a real one. A test sets the fields
// below, prints, then reads the page from `last` and the job's pens, frame and scale from the
// global lastJob.
class PrintJob : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        design({{1, "Müller & Söhne"}, {16, "5"}, {17, "TALN100"}, {18, "500"}, {19, "0"}, {21, "315"},
                {23, "TALN100.500"}, {24, ""}, {4, "1000"}, {10, "90"}, {11, "180"}, {14, "50"}, {29, "225"}});
        // Every test starts from a document without user changes, so the unsaved-changes question
        // stays out of the way until a test marks a change itself.
        gDoc->Reset_UserChangedData();
        gPrinter = QStringLiteral("Office");
        gPaperSize = 9;
        // The lambda reads the fixture's fields when a job opens its printer, not now. A test can
        // therefore change quality or page size between two printouts without installing the
        // opener again.
        m_opener = vantrel::drawing::setPrinterOpener([this](const QString &) {
            auto p = std::make_unique<RecordingPrinter>();
            p->quality = quality;
            p->qualityThrows = qualityThrows;
            p->pageWidth = pageWidth;
            p->pageHeight = pageHeight;
            p->keepIn = &last;
            // An empty function leaves the printer's own hook untouched.
            if (duringPrint)
                p->beginHook = duringPrint;
            return std::unique_ptr<vantrel::drawing::PrinterSurface>(std::move(p));
        });
    }
    void TearDown() override
    {
        // The installed opener holds `this`, so it must be replaced before the fixture is
        // destroyed.
        vantrel::drawing::setPrinterOpener(m_opener);
        vantrel::drawing::setUnsavedChangesQuestion({});
        DrawingTest::TearDown();
    }

    // nullopt stands for a driver that reports no quality; qualityThrows makes asking for it fail
    // instead.
    std::optional<int> quality = 600;
    bool qualityThrows = false;
    // Printable area in millimetres. The default leaves 5 mm on each side of the A4 frame: (287 -
    // 277) / 2 and (200 - 190) / 2.
    double pageWidth = 287, pageHeight = 200;
    std::function<void()> duringPrint;
    // The page of the last print job, kept after the job deleted its printer.
    std::optional<RecordingPrinter> last;

private:
    vantrel::drawing::PrinterOpener m_opener;
};

TEST_F(PrintJob, PenWidthsFollowThePrintQuality)
{
    struct Case {
        std::optional<int> q;
        bool throws;
        int thin, thick;
    };
    // Thin 1 up to 200 dpi (and for the negative quality codes), 2 to 450, 4 to 900, 8 to 1800, 16 above;
    // thick lines twice as wide. A driver without a quality counts as 600 dpi, a failing one as 0.
    for (const Case c : {Case{200, false, 1, 2}, Case{201, false, 2, 4}, Case{450, false, 2, 4},
                         Case{600, false, 4, 8}, Case{900, false, 4, 8}, Case{901, false, 8, 16},
                         Case{1800, false, 8, 16}, Case{2400, false, 16, 32}, Case{-1, false, 1, 2},
                         Case{-4, false, 1, 2}, Case{std::nullopt, false, 4, 8}, Case{600, true, 1, 2}}) {
        SCOPED_TRACE(c.q.value_or(0));
        // Emptied before each run, so that has_value() below proves this case printed and not the
        // one before.
        last.reset();
        quality = c.q;
        qualityThrows = c.throws;
        Zeichnung_Drucken();
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(lastJob.thinWidth, c.thin);
        EXPECT_EQ(lastJob.thickWidth, c.thick);
        EXPECT_EQ(lastJob.thinColor, 0u);
        EXPECT_EQ(last->ended, 1);
        // The frame is drawn with the thick pen.
        ASSERT_FALSE(last->canvas.lines.empty());
        // Relies on the frame being the first thing drawn; another line drawn ahead of it would be
        // measured instead.
        EXPECT_EQ(last->canvas.lines.front().width, c.thick);
    }
}

TEST_F(PrintJob, FrameAndScaleByPaperClippedAndCentredOnThePrintableArea)
{
    struct Case {
        std::int16_t paper;
        double pageW, pageH;
        float frameW, frameH, scale;
    };
    // Only the last case clips: 277 x 190 does not fit into 250 x 180, so each side becomes the
    // printable length less 1 mm, while the scale stays 1.
    for (const Case c : {Case{9, 287, 200, 277, 190, 1}, Case{8, 410, 287, 380, 257, 1.35f},
                         Case{1, 269.4, 205.9, 259.4f, 195.9f, 0.936f}, Case{5, 345.6, 205.9, 335.6f, 195.9f, 1},
                         // A printable area of 250 x 180 mm clips the A4 frame to 249 x 179.
                         Case{9, 250, 180, 249, 179, 1}}) {
        SCOPED_TRACE(c.paper);
        last.reset();
        gPaperSize = c.paper;
        pageWidth = c.pageW;
        pageHeight = c.pageH;
        Zeichnung_Drucken();
        ASSERT_TRUE(last.has_value());
        EXPECT_EQ(last->paper, c.paper);
        EXPECT_TRUE(last->landscape);
        EXPECT_NEAR(lastJob.frameWidth, c.frameW, 1e-3);
        EXPECT_NEAR(lastJob.frameHeight, c.frameH, 1e-3);
        EXPECT_FLOAT_EQ(lastJob.scale, c.scale);
        // Equal margins: the frame's corner (0, 0) lies (page - frame) / 2 inside the printable area.
        EXPECT_NEAR(last->ScaleLeft, -(c.pageW - c.frameW) / 2, 1e-3);
        EXPECT_NEAR(last->ScaleTop, c.frameH + (c.pageH - c.frameH) / 2, 1e-3);
        // The height is negative because y grows upwards from the frame's lower edge. For the
        // first case the top is 190 + 5 = 195 and the bottom 195 - 200 = -5, again a 5 mm margin.
        EXPECT_NEAR(last->ScaleHeight, -c.pageH, 1e-3);
        EXPECT_FALSE(vantrel::drawing::drawingJobRunning());
    }
}

// Printing comes first on purpose: lastJob then holds the Letter frame and scale, and the checks
// fail if the preview keeps any of them.
TEST_F(PrintJob, PreviewOfALetterPrinterStillShowsTheA4Sheet)
{
    gPaperSize = 1;
    Zeichnung_Drucken();
    RecordingSurface box;
    Zeichnung_Anzeigen(box);
    EXPECT_FLOAT_EQ(lastJob.frameWidth, 277);
    EXPECT_FLOAT_EQ(lastJob.frameHeight, 190);
    EXPECT_FLOAT_EQ(lastJob.scale, 1);
    EXPECT_EQ(lastJob.thinColor, 0xC0C0C0u);
    EXPECT_EQ(lastJob.thickWidth, 1);
}

TEST_F(PrintJob, CancelledQuestionPrintsNothingAndLeavesTheEngineIdle)
{
    // The third argument marks the item as changed by the user. The mark has to outlast the
    // cancelled first pass, as the second pass expects to be asked again.
    gDoc->PutData(1, QStringLiteral("Changed"), true);
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        last.reset();
        int asked = 0;
        vantrel::drawing::setUnsavedChangesQuestion([&] {
            ++asked;
            return cancel;
        });
        Zeichnung_Drucken();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(!last.has_value(), cancel);
        EXPECT_FALSE(vantrel::drawing::drawingJobRunning());
    }
}

// The preview is called from inside the running print job through the printer's hook. busySeen
// starts false, so it also proves that the hook ran; zero clears means the box was not even wiped.
TEST_F(PrintJob, APreviewDuringThePrintoutDrawsNothing)
{
    RecordingSurface box;
    bool busySeen = false;
    duringPrint = [&] {
        busySeen = vantrel::drawing::drawingJobRunning();
        Zeichnung_Anzeigen(box);
    };
    Zeichnung_Drucken();
    EXPECT_TRUE(busySeen);
    EXPECT_EQ(box.clears, 0);
    EXPECT_TRUE(box.lines.empty());
    ASSERT_TRUE(last.has_value());
    EXPECT_FALSE(last->canvas.lines.empty());
}

TEST_F(PrintJob, AFailingPrinterEndsTheJobWithAMessageAndTheDocumentDiscarded)
{
    gPaperSize = 11; // a paper the printer refuses
    Zeichnung_Drucken();
    // The page is kept for an aborted job too, which lets the test tell aborting from ending
    // normally.
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->aborted, 1);
    EXPECT_EQ(last->ended, 0);
    ASSERT_EQ(m_messages->requests.size(), 1u);
    EXPECT_FALSE(vantrel::drawing::drawingJobRunning());
}

TEST_F(PrintJob, WithoutTheCatalogueTheMessageSaysSoInTheUsersLanguage)
{
    // Only text 501 gets a translation and every other id comes back empty, so the prompt can
    // begin with this word only if the job looked that text up.
    auto texts = setTextLookup([](int id) { return id == 501 ? QStringLiteral("Katalogfehler") : QString(); });
    // Opening a path that does not exist has to fail here, otherwise the printout would find a
    // catalogue and the test would prove nothing.
    ASSERT_FALSE(gDB.Init(QStringLiteral("/nonexistent/VantrelData.mdb")));
    Zeichnung_Drucken();
    setTextLookup(texts);
    ASSERT_EQ(m_messages->requests.size(), 1u);
    EXPECT_TRUE(m_messages->requests[0].prompt.startsWith(QStringLiteral("Katalogfehler")))
        << m_messages->requests[0].prompt.toStdString();
    EXPECT_FALSE(vantrel::drawing::drawingJobRunning());
}

} // namespace
