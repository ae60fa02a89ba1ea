// The drawing window offscreen: buttons by printers and sensor type, the layout rule with the sheet's
// proportions, the preview of the page, turning the view, printing with its unsaved-changes question, and
// the contact window on closing.
#include "tests/drawing/windowsupport.h"

#include "app/frmcalcchanged.h"
#include "app/startup.h"
#include "platform/translateform.h"
#include "app/smallwindows.h"
#include "drawing/forms/frmpainting.h"
#include "platform/picturebox.h"

#include <QPushButton>
#include <QtTest/QTest>

#include <cmath>

using namespace vantrel::test;
using vantrel::platform::FakePrinterSystem;
using vantrel::platform::ScopedPrinterSystem;

namespace {

// Drives the drawing window through its own buttons and checks the widgets, the globals and the
// pixels of the picture box. The tests load a design into the global document, set printers,
// sensor type or language, and only then build the window, as nothing refreshes it afterwards.
// Printing runs through two replaceable hooks, the printer opener and the unsaved-changes
// question: recordPrints swaps in recorders that write into the fixture's fields, and TearDown
// sets the saved hooks again.
class DrawingWindow : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The contact window and the question before changed work is dropped are the application's.
        vantrel::forms::installApplicationWindows();
        m_printers = std::make_unique<ScopedPrinterSystem>(
            FakePrinterSystem::with({printer("Office", 9, {1, 5, 8, 9})}));
        gPrinter = QStringLiteral("Office");
        gPaperSize = 9;
    }
    void TearDown() override
    {
        // The recording hooks capture this fixture, so they must be gone before it is destroyed. A
        // test that never called recordPrints hands in empty functions here.
        vantrel::drawing::setPrinterOpener(m_opener);
        vantrel::drawing::setUnsavedChangesQuestion(m_question);
        WindowTest::TearDown();
    }

    // Prints go to a recording printer; the question answers as told and counts its askings.
    void recordPrints(bool cancelQuestion)
    {
        // The setter returns the opener it replaces, which is kept for TearDown. Calling
        // recordPrints twice without restoring in between would save the recorder itself as the
        // one to go back to.
        m_opener = vantrel::drawing::setPrinterOpener([this](const QString &name) {
            m_printedOn << name;
            auto p = std::make_unique<RecordingPrinter>();
            // The job owns the printer through the returned pointer, so the record has to be kept
            // outside it to be readable after the print.
            p->keepIn = &m_lastPrint;
            return std::unique_ptr<vantrel::drawing::PrinterSurface>(std::move(p));
        });
        m_question = vantrel::drawing::setUnsavedChangesQuestion([this, cancelQuestion] {
            ++m_questions;
            // True means that the user cancels and nothing is printed; false lets the print go
            // ahead.
            return cancelQuestion;
        });
    }

    // Shows the window at the given inner size in pixels, as a restored window.
    std::unique_ptr<frmPainting> open(int width, int height)
    {
        auto w = std::make_unique<frmPainting>();
        w->setWindowTitle(QStringLiteral("DALN016.100.10"));
        w->resize(width, height);
        w->show();
        // Delivers the pending resize and paint events, so that layout and preview are finished
        // when the caller reads them.
        QApplication::processEvents();
        return w;
    }

    // The limit of 100 counts black strokes and leaves out light grey ones: 0xC0C0C0 has a grey
    // value of 192. Pure red comes to 87 and does count as dark.
    static bool isDark(QRgb c) { return qGray(c) < 100; }
    // Dark pixels in the picture box's image.
    static int darkPixels(const QImage &image)
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += isDark(image.pixel(x, y));
        return n;
    }

    std::unique_ptr<ScopedPrinterSystem> m_printers;
    vantrel::drawing::PrinterOpener m_opener;
    vantrel::drawing::UnsavedChangesQuestion m_question;
    QStringList m_printedOn;
    // The page of the last print, kept after the job deleted its printer.
    std::optional<RecordingPrinter> m_lastPrint;
    int m_questions = 0;
};

TEST_F(DrawingWindow, ButtonsFollowThePrintersAndTheSensorType)
{
    struct Case {
        const char *type;
        bool printers;
        bool turnShown;
    };
    for (const Case c : {Case{"2", true, true}, Case{"2.4", false, true}, Case{"5", true, false},
                         Case{"3", true, false}, Case{"", true, false}}) {
        SCOPED_TRACE(c.type);
        // Stands in for the fixture's printers during one pass. It is declared before the window,
        // so it is still in place while the window is destroyed.
        ScopedPrinterSystem printers(c.printers ? FakePrinterSystem::with({printer("Office", 9, {9})})
                                                : FakePrinterSystem::none());
        tensionDesign();
        gDoc->PutData(16, QString::fromLatin1(c.type), false);
        frmPainting w;
        EXPECT_EQ(w.cmdPrint->isEnabled(), c.printers);
        EXPECT_EQ(w.cmdSettings->isEnabled(), c.printers);
        // The window is never shown here, so isVisible would be false for every button; isHidden
        // tells whether the button itself was hidden.
        EXPECT_EQ(!w.cmdTurn->isHidden(), c.turnShown);
        EXPECT_TRUE(w.cmdCancel->isEnabled());
    }
}

TEST_F(DrawingWindow, LayoutKeepsTheSheetProportionsCentredAndTheButtonsInOneRow)
{
    tensionDesign();
    // Hand-worked at 96 dpi (15 twips a pixel), buttons 375 twips (25 px) high:
    // 1200 x 500: area 17900 x 6975 twips (1193.3 x 465 px), too wide: width 465 x 1.414214 = 657.6 px,
    //   left 3.3 + (1193.3 - 657.6) / 2 = 271.2 px, top 3.3 px.
    // 700 x 900: area 10400 x 12975 twips (693.3 x 865 px), too tall: height 693.3 / 1.414214 = 490.3 px,
    //   top 3.3 + (865 - 490.3) / 2 = 190.7 px.
    // Buttons 50 twips below the area (7075 and 13075 twips), Cancel ending at the area's right edge.
    struct Case {
        // All values are pixels. The areas worked out above come from the inner size: 1200 px are
        // 18000 twips, less 50 on each side 17900; 500 px are 7500 twips, less the 375 of the
        // buttons and three gaps of 50 (above the area, below it and under the buttons) 6975.
        int w, h;
        double left, top, width, height;
        double buttonTop, cancelRight;
    };
    for (const Case c : {Case{1200, 500, 271.2, 3.3, 657.6, 465.0, 471.7, 1196.7},
                         Case{700, 900, 3.3, 190.7, 693.3, 490.3, 871.7, 696.7}}) {
        SCOPED_TRACE(c.w);
        auto w = open(c.w, c.h);
        const QRect box = w->picPainting->geometry();
        // Widgets sit on whole pixels while the expected values are fractions of them, hence the
        // tolerance of 1.5.
        EXPECT_NEAR(box.left(), c.left, 1.5);
        EXPECT_NEAR(box.top(), c.top, 1.5);
        EXPECT_NEAR(box.width(), c.width, 1.5);
        EXPECT_NEAR(box.height(), c.height, 1.5);
        EXPECT_NEAR(double(box.width()) / box.height(), 1.414214, 0.01);
        for (QPushButton *b : {w->cmdPrint, w->cmdSettings, w->cmdTurn, w->cmdHelp, w->cmdCancel})
            EXPECT_EQ(b->y(), w->cmdCancel->y());
        EXPECT_NEAR(w->cmdCancel->y(), c.buttonTop, 1.5);
        // QRect::right() is the last pixel inside the rectangle, so one is added to get the edge
        // where a neighbour would begin.
        EXPECT_NEAR(w->cmdCancel->geometry().right() + 1, c.cancelRight, 1.5);
        EXPECT_EQ(w->cmdSettings->x(), w->cmdPrint->geometry().right() + 1);
        // Turn stands apart from the touching pair Print and Settings by 100 twips, which are 6.67
        // px.
        EXPECT_NEAR(w->cmdTurn->x(), w->cmdSettings->geometry().right() + 1 + 100 / 15.0, 1.5);
        EXPECT_EQ(w->cmdHelp->x(), w->cmdCancel->x() - w->cmdCancel->width());
        EXPECT_EQ(w->cmdHelp->text(), QStringLiteral("Help"));
    }
}

TEST_F(DrawingWindow, CaptionsComeFromTheCatalogueInTheUsersLanguage)
{
    tensionDesign();
    // Empties the source and remembers the old one, so that the captions checked below can only
    // come from the catalogue installed next.
    const auto previous = vantrel::platform::setCaptionSource({});
    vantrel::forms::installCatalogueTexts();
    struct Case {
        std::int16_t language;
        const char *print, *turn, *help;
    };
    for (const Case c : {Case{2, "Print", "Turn sensor", "Help"}, Case{1, "Drucken", "Aufnehmer drehen", "Hilfe"}}) {
        SCOPED_TRACE(c.language);
        // Has to be set before the window is built; each pass opens a new window instead of
        // switching the language of an open one.
        gLanguage = c.language;
        auto w = open(800, 600);
        EXPECT_EQ(w->cmdPrint->text(), QString::fromUtf8(c.print));
        EXPECT_EQ(w->cmdTurn->text(), QString::fromUtf8(c.turn));
        EXPECT_EQ(w->cmdHelp->text(), QString::fromUtf8(c.help));
    }
    vantrel::platform::setCaptionSource(previous);
}

TEST_F(DrawingWindow, RestoredBelowTheMinimumItGrowsTo640By480)
{
    tensionDesign();
    auto w = open(500, 400);
    EXPECT_EQ(w->size(), QSize(640, 480));
    // Only the side that is too small is raised: 300 x 900 becomes 640 x 900, with the height left
    // alone.
    w->resize(300, 900);
    QApplication::processEvents();
    EXPECT_EQ(w->size(), QSize(640, 900));
}

TEST_F(DrawingWindow, PreviewShowsTheA4FrameTenMillimetresInsideTheBox)
{
    tensionDesign();
    // By the layout rule the box is limited by its height here: 825 px high and about 1167 px
    // wide. Ten millimetres are then about 39 px in both directions.
    auto w = open(1200, 860);
    // VANTREL_SCREENSHOT_DIR=<folder> keeps a picture of the window for a look at it.
    if (const QString dir = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR"); !dir.isEmpty())
        w->grab().save(dir + QStringLiteral("/drawingwindow.png"));
    const QImage &image = w->picPainting->image();
    ASSERT_GT(darkPixels(image), 2000);
    // The user scale runs from -10 to 287 mm across and from 200 down to -10 mm: the frame's left edge lies at
    // 10/297 of the width, its bottom edge at 200/210 of the height, its top edge at 10/210.
    const int xLeft = int(std::lround(10.0 / 297 * image.width()));
    const int yBottom = int(std::lround(200.0 / 210 * image.height()));
    const int yTop = int(std::lround(10.0 / 210 * image.height()));
    // Accepts a dark pixel up to two pixels away in either direction, as rounding can shift a
    // line. The clamp keeps the coordinates inside the image, which QImage::pixel requires.
    auto darkNear = [&](int x, int y) {
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy)
                if (isDark(image.pixel(std::clamp(x + dx, 0, image.width() - 1),
                                       std::clamp(y + dy, 0, image.height() - 1))))
                    return true;
        return false;
    };
    // Three places along each of the left, bottom and top edges, so that a single stroke crossing
    // there cannot pass for the whole frame line.
    for (double f : {0.2, 0.5, 0.8}) {
        EXPECT_TRUE(darkNear(xLeft, int(f * image.height()))) << f;
        EXPECT_TRUE(darkNear(int(f * image.width()), yBottom)) << f;
        EXPECT_TRUE(darkNear(int(f * image.width()), yTop)) << f;
    }
    // Outside the frame the box stays white.
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(image.width() - 3, image.height() - 3), qRgb(255, 255, 255));
}

TEST_F(DrawingWindow, DrawingFontHasItsStandInAndNoWarning)
{
    // The flag is global, so it is cleared first; otherwise the last check could read what an
    // earlier window left behind.
    gFontWarningShown = false;
    tensionDesign();
    auto w = open(800, 600);
    for (const auto &r : m_messages->requests)
        EXPECT_NE(r.prompt, GetText(524));
    EXPECT_FALSE(gFontWarningShown);
}

TEST_F(DrawingWindow, TurnInvertsTheViewAndTheRequestOutlivesTheWindow)
{
    twoJournalDesign();
    QImage first, turned;
    {
        auto w = open(1000, 700);
        // A copy of its own, because the next click draws the turned view into the picture box
        // again.
        first = w->picPainting->image().copy();
        w->cmdTurn->click();
        EXPECT_TRUE(gTurnSensor);
        turned = w->picPainting->image().copy();
        EXPECT_NE(first, turned);
        w->cmdTurn->click();
        EXPECT_FALSE(gTurnSensor);
        EXPECT_EQ(w->picPainting->image(), first);
        // A third click leaves the view turned when the window closes, which is the state the
        // checks after the block look for.
        w->cmdTurn->click();
        w->cmdCancel->click();
    }
    EXPECT_TRUE(frmPainting::turn_sensor);
    // The size must be the same as before, since the two previews are compared pixel by pixel.
    auto again = open(1000, 700);
    EXPECT_EQ(again->picPainting->image(), turned);
}

TEST_F(DrawingWindow, PrintAsksFirstAndRedrawsAlsoWhenCancelled)
{
    tensionDesign();
    // The last argument marks the change as the user's, which the assertion below confirms; the
    // printing question depends on such a change.
    gDoc->PutData(1, QStringLiteral("Changed customer"), true);
    ASSERT_TRUE(gDoc->UserChangedData());
    for (const bool cancel : {true, false}) {
        SCOPED_TRACE(cancel);
        m_printedOn.clear();
        m_questions = 0;
        recordPrints(cancel);
        auto w = open(900, 640);
        // Red stands for an outdated picture. As red counts as dark, the dark pixel count alone
        // would not prove a redraw; the white corner pixel does.
        w->picPainting->image().fill(Qt::red);
        w->cmdPrint->click();
        EXPECT_EQ(m_questions, 1);
        EXPECT_EQ(m_printedOn, cancel ? QStringList() : QStringList{QStringLiteral("Office")});
        EXPECT_EQ(w->picPainting->image().pixel(1, 1), qRgb(255, 255, 255));
        EXPECT_GT(darkPixels(w->picPainting->image()), 2000);
        // Must hold on the cancelled path too, so that a refused print does not leave a job marked
        // as running.
        EXPECT_FALSE(vantrel::drawing::drawingJobRunning());
        // Restored in each pass, so that the next recordPrints saves the real hooks and not the
        // recorders of this pass.
        vantrel::drawing::setPrinterOpener(m_opener);
        vantrel::drawing::setUnsavedChangesQuestion(m_question);
    }
    // TearDown sets whatever these fields hold, so after this it hands in empty functions, as for
    // a test without recording.
    m_opener = {};
    m_question = {};
}

TEST_F(DrawingWindow, TurnedViewIsPrintedFromTheMenuAfterTheWindowClosed)
{
    twoJournalDesign();
    recordPrints(false);
    QImage turnedPreview;
    std::vector<RecordingSurface::Line> plain, turned;
    // The first print is made with the view not turned and serves as the reference.
    Zeichnung_Drucken();
    ASSERT_TRUE(m_lastPrint.has_value());
    plain = m_lastPrint->canvas.lines;
    {
        auto w = open(900, 640);
        w->cmdTurn->click();
        w->cmdCancel->click();
    }
    // Emptied so that the assertion after the next print proves a new page and does not find the
    // first one again.
    m_lastPrint.reset();
    Zeichnung_Drucken();
    ASSERT_TRUE(m_lastPrint.has_value());
    turned = m_lastPrint->canvas.lines;
    // Turning moves lines but neither adds nor drops any. The equal count also allows both lists
    // to be walked with one index.
    ASSERT_EQ(plain.size(), turned.size());
    bool differs = false;
    // Compares the start points only; one that moved by more than 1e-6 in X or Y is enough to show
    // the turned view.
    for (size_t i = 0; i < plain.size(); ++i)
        differs |= std::abs(plain[i].a.X - turned[i].a.X) > 1e-6 || std::abs(plain[i].a.Y - turned[i].a.Y) > 1e-6;
    EXPECT_TRUE(differs);
}

TEST_F(DrawingWindow, ClosingShowsTheContactWindowUnlessTheSettingSaysItWasShown)
{
    tensionDesign();
    struct Case {
        // No value means that the setting is absent, which counts like 0: the contact window is
        // shown. The trace prints -1 for it.
        std::optional<int> setting;
        bool shown;
    };
    for (const Case c : {Case{1, false}, Case{std::nullopt, true}, Case{0, true}}) {
        SCOPED_TRACE(c.setting.value_or(-1));
        setContactWindowSetting(c.setting);
        bool seen = false;
        if (c.shown)
            whenModal<frmKontakt>([](frmKontakt *k) { k->reject(); }, &seen);
        auto w = open(800, 600);
        bool closedBox = false;
        // Closing from the event loop lets the test go on to the wait below. With the window as
        // context, the timer is dropped if the window is gone first.
        QTimer::singleShot(0, w.get(), [&] {
            w->close(); // the window's close box
            closedBox = true;
        });
        QTest::qWait(50);
        QApplication::processEvents();
        // Set only after close() has returned, so it shows that the contact window, where one came
        // up, did not keep the close from finishing.
        EXPECT_TRUE(closedBox);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(seen, c.shown);
    }
}

TEST_F(DrawingWindow, HelpShowsTheContactWindow)
{
    tensionDesign();
    auto w = open(800, 600);
    bool seen = false;
    // Armed before the click, because a modal window holds the click until it is dismissed.
    whenModal<frmKontakt>([](frmKontakt *k) { k->reject(); }, &seen);
    w->cmdHelp->click();
    EXPECT_TRUE(seen);
}

TEST_F(DrawingWindow, ShownMaximisedWithTheCallersCaption)
{
    tensionDesign();
    bool seen = false;
    QString caption;
    bool maximised = false;
    QSize size;
    whenModal<frmPainting>(
        [&](frmPainting *w) {
            // Read while the window is still up, as showModal comes back only after the Cancel
            // click below.
            caption = w->windowTitle();
            maximised = w->isMaximized();
            size = w->size();
            w->cmdCancel->click();
        },
        &seen);
    frmPainting::showModal(QStringLiteral("TALN100.500"));
    // Without the handler having run, the values below would be mere defaults, so the test stops
    // here.
    ASSERT_TRUE(seen);
    EXPECT_EQ(caption, QStringLiteral("TALN100.500"));
    EXPECT_TRUE(maximised);
    EXPECT_GE(size.width(), 640);
}

} // namespace
