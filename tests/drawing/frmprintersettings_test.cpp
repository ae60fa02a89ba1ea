// The printer settings dialog over the printer layer's test double: formats a printer takes, the copies and
// their spinner, OK making the choice the drawing printer and Cancel putting the old one back.
#include "tests/drawing/windowsupport.h"

#include "drawing/forms/drawingprinters.h"
#include "drawing/forms/frmprintersettings.h"
#include "platform/vbwidgets.h"

#include <QPushButton>
#include <QScrollBar>
#include <QtTest/QTest>

using namespace vantrel::test;
using vantrel::drawing::PrinterChoice;
using vantrel::platform::FakePrinterSystem;
using vantrel::platform::ScopedPrinterSystem;

namespace {

// Works the printer settings dialog against four invented printers and checks what it leaves in
// PrinterChoice and in the globals gPrinter and gPaperSize. Choices in the dialog reach
// PrinterChoice at once; OK carries them into the globals, while Cancel, the close box and Esc put
// back the printer and paper remembered on opening. As PrinterChoice is shared state, it is reset
// before and after each test, and the printers must be installed before one is made current.
class PrinterSettings : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        PrinterChoice::reset();
        m_printers = std::make_unique<ScopedPrinterSystem>(FakePrinterSystem::with({
            printer("Office", 9, {1, 5, 8, 9}),
            printer("Letters", 1, {9, 1}), // A4 and Letter only
            printer("Labels", 11, {11, 5}), // its own paper is A5
            printer("Photo", 11, {11}),     // none of the four
        }));
        gPrinter = QStringLiteral("Office");
        gPaperSize = 9;
        PrinterChoice::setCurrent(gPrinter);
    }
    void TearDown() override
    {
        PrinterChoice::reset();
        WindowTest::TearDown();
    }

    // Gives each entry as its text and the paper number stored with it, such as "A4=9", so one
    // comparison covers order, captions and numbers.
    static QStringList formats(frmPrinterSettings &d)
    {
        QStringList result;
        for (int i = 0; i < d.cmbFormat->listCount(); ++i)
            result << d.cmbFormat->list(i) + QStringLiteral("=") + QString::number(d.cmbFormat->itemData(i));
        return result;
    }
    // Picks the entry as a user would, through the list index. A name that is not in the list
    // changes nothing.
    static void choosePrinter(frmPrinterSettings &d, const QString &name)
    {
        for (int i = 0; i < d.cmbPrinter->listCount(); ++i)
            if (d.cmbPrinter->list(i) == name)
                d.cmbPrinter->setListIndex(i);
    }
    // A format the current printer does not offer leaves the selection as it is, so the printer
    // has to be chosen first.
    static void chooseFormat(frmPrinterSettings &d, const QString &text)
    {
        for (int i = 0; i < d.cmbFormat->listCount(); ++i)
            if (d.cmbFormat->list(i) == text)
                d.cmbFormat->setListIndex(i);
    }
    // A click on the spinner's upper or lower arrow.
    static void arrow(frmPrinterSettings &d, bool upper)
    {
        QScrollBar *s = d.scrAnzahl;
        // Two pixels from the top or from the bottom row, in the middle of the width, which lands
        // on the arrow and not on the border.
        QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() / 2, upper ? 2 : s->height() - 3));
    }

    std::unique_ptr<ScopedPrinterSystem> m_printers;
};

TEST_F(PrinterSettings, OpensOnTheDrawingPrinterWithTheFormatsItTakes)
{
    struct Case {
        const char *printer;
        int paper; // the paper the printer has when the dialog shows it
        QStringList formats;
        QString selected;
        int paperAfter;
    };
    // The order is the dialog's own and not the printer's: Office reports 1, 5, 8, 9 but is listed
    // as 9, 8, 1, 5.
    const Case cases[] = {
        {"Office", 8, {"A4=9", "A3=8", "Letter=1", "Legal=5"}, "A3", 8},
        {"Letters", 1, {"A4=9", "Letter=1"}, "Letter", 1},
        // A paper of none of the four: the first format is chosen and set on the printer.
        {"Labels", 11, {"Legal=5"}, "Legal", 5},
        {"Photo", 11, {}, "", 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.printer);
        PrinterChoice::reset();
        gPrinter = QString::fromUtf8(c.printer);
        PrinterChoice::setCurrent(gPrinter);
        // Only the Office case differs, with 8 against its own paper 9; the others open on the
        // paper they already have.
        if (c.paper != PrinterChoice::paperSize()) {
            ASSERT_TRUE(PrinterChoice::setPaperSize(c.paper));
        }
        frmPrinterSettings d;
        if (const QString dir = qEnvironmentVariable("VANTREL_SCREENSHOT_DIR"); !dir.isEmpty()) {
            d.show();
            d.grab().save(dir + QStringLiteral("/printersettings-") + d.cmbPrinter->text() + QStringLiteral(".png"));
        }
        EXPECT_EQ(d.cmbPrinter->listCount(), 4);
        EXPECT_EQ(d.cmbPrinter->text(), gPrinter);
        EXPECT_EQ(formats(d), c.formats);
        EXPECT_EQ(d.cmbFormat->text(), c.selected);
        EXPECT_EQ(PrinterChoice::paperSize(), c.paperAfter);
        EXPECT_EQ(d.mOldPrinter, gPrinter);
        // The paper is remembered before the dialog corrects it. Labels keeps 11 here although its
        // paper is 5 by now, so Cancel could still go back to 11.
        EXPECT_EQ(d.mOldPaperSize, c.paper);
    }
}

TEST_F(PrinterSettings, CopiesAreHeldBetweenOneAndAHundred)
{
    struct Case {
        int reported;
        const char *shown;
    };
    for (const Case c : {Case{0, "1"}, Case{250, "100"}, Case{3, "3"}}) {
        SCOPED_TRACE(c.reported);
        ASSERT_TRUE(PrinterChoice::setCopies(c.reported));
        frmPrinterSettings d;
        EXPECT_EQ(d.txtCopies->text(), QString::fromLatin1(c.shown));
        // The limit is written back to the printer as well: 250 reported copies become 100 in the
        // text box and in PrinterChoice.
        EXPECT_EQ(PrinterChoice::copies(), d.txtCopies->text().toInt());
        EXPECT_TRUE(d.txtCopies->isEnabled());
        EXPECT_TRUE(d.scrAnzahl->isEnabled());
    }
}

TEST_F(PrinterSettings, SpinnerArrowsCountWithinTheLimits)
{
    frmPrinterSettings d;
    // The click needs a laid-out spinner, as its position is worked out from the width and height.
    d.show();
    struct Case {
        const char *text;
        bool upper;
        const char *after;
    };
    // Text without a number counts as 0, so "abc" goes up to 1. From " 7.6xyz" the 7.6 is read and
    // one up gives 9, so the fraction is rounded and not cut off. One down from 0 is held at 1.
    for (const Case c : {Case{"1", false, "1"}, Case{"100", true, "100"}, Case{"abc", true, "1"},
                         Case{"5", true, "6"}, Case{"5", false, "4"}, Case{" 7.6xyz", true, "9"},
                         Case{"0", false, "1"}}) {
        SCOPED_TRACE(c.text);
        d.txtCopies->setText(QString::fromLatin1(c.text));
        arrow(d, c.upper);
        EXPECT_EQ(d.txtCopies->text(), QString::fromLatin1(c.after));
        // The bar falls back to 0 after each click; the count lives in the text box, and the bar
        // serves only as a pair of arrows.
        EXPECT_EQ(d.scrAnzahl->value(), 0);
    }
}

TEST_F(PrinterSettings, APrinterThatRefusesCopiesHasTheCopiesSwitchedOff)
{
    PrinterChoice::setRefusesCopies(QStringLiteral("Letters"), true);
    frmPrinterSettings d;
    EXPECT_TRUE(d.txtCopies->isEnabled());
    choosePrinter(d, QStringLiteral("Letters"));
    EXPECT_FALSE(d.txtCopies->isEnabled());
    EXPECT_FALSE(d.scrAnzahl->isEnabled());
    // Going back shows that the fields follow the current printer and do not stay switched off.
    choosePrinter(d, QStringLiteral("Office"));
    EXPECT_TRUE(d.txtCopies->isEnabled());
}

TEST_F(PrinterSettings, CancelPutsTheDrawingPrinterBackAndOkMakesTheChoiceIt)
{
    {
        frmPrinterSettings d;
        choosePrinter(d, QStringLiteral("Letters"));
        chooseFormat(d, QStringLiteral("Letter"));
        // The choice is already in force while the dialog is open, which is why Cancel has
        // something to undo.
        EXPECT_EQ(PrinterChoice::current(), QStringLiteral("Letters"));
        d.cmdCancel->click();
    }
    EXPECT_EQ(gPrinter, QStringLiteral("Office"));
    EXPECT_EQ(gPaperSize, 9);
    EXPECT_EQ(PrinterChoice::current(), QStringLiteral("Office"));
    EXPECT_EQ(PrinterChoice::paperSize(), 9);

    {
        frmPrinterSettings d;
        choosePrinter(d, QStringLiteral("Letters"));
        chooseFormat(d, QStringLiteral("A4"));
        d.txtCopies->setText(QStringLiteral("4"));
        d.cmdOk->click();
    }
    EXPECT_EQ(gPrinter, QStringLiteral("Letters"));
    // Letters has paper 1 of its own, so this 9 comes from choosing A4 and is not a leftover of
    // the printer.
    EXPECT_EQ(gPaperSize, 9);
    EXPECT_EQ(PrinterChoice::current(), QStringLiteral("Letters"));
    EXPECT_EQ(PrinterChoice::copies(), 4);

    // The close box and Esc act as Cancel.
    {
        // This dialog opens on Letters with A4, the choice accepted above, and that is what Esc
        // has to bring back.
        frmPrinterSettings d;
        choosePrinter(d, QStringLiteral("Office"));
        chooseFormat(d, QStringLiteral("Legal"));
        d.show();
        QTest::keyClick(&d, Qt::Key_Escape);
    }
    EXPECT_EQ(gPrinter, QStringLiteral("Letters"));
    EXPECT_EQ(PrinterChoice::current(), QStringLiteral("Letters"));
    // The 9 is the accepted A4; falling back to the printer's own paper would give 1.
    EXPECT_EQ(PrinterChoice::paperSize(), 9);
}

TEST_F(PrinterSettings, TheNextPrintoutUsesTheChosenPrinterPaperAndCopies)
{
    {
        frmPrinterSettings d;
        choosePrinter(d, QStringLiteral("Letters"));
        chooseFormat(d, QStringLiteral("Letter"));
        d.txtCopies->setText(QStringLiteral("2"));
        d.cmdOk->click();
    }
    // The page, kept after the job deleted its printer.
    std::optional<RecordingPrinter> page;
    QString opened;
    const auto previous = vantrel::drawing::setPrinterOpener([&](const QString &name) {
        opened = name;
        auto p = std::make_unique<RecordingPrinter>();
        p->keepIn = &page;
        return std::unique_ptr<vantrel::drawing::PrinterSurface>(std::move(p));
    });
    tensionDesign();
    // With no user changes pending, the unsaved-changes question cannot hold up the print.
    gDoc->Reset_UserChangedData();
    Zeichnung_Drucken();
    // The opener refers to local variables of this test, so it is removed before the first
    // assertion that could leave the function early.
    vantrel::drawing::setPrinterOpener(previous);
    EXPECT_EQ(opened, QStringLiteral("Letters"));
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->paper, 1);
    // Letter: the frame 259.4 x 195.9 mm, the sheet's objects at 0.936.
    EXPECT_FLOAT_EQ(lastJob.frameWidth, 259.4f);
    // A Letter sheet lying across is 279.4 x 215.9 mm; 10 mm off each side leaves the frame.
    EXPECT_FLOAT_EQ(lastJob.frameHeight, 195.9f);
    // The A4 frame is 277 x 190 mm. The width is the tighter side: 259.4 / 277 is about 0.936,
    // while the height would allow 1.03.
    EXPECT_FLOAT_EQ(lastJob.scale, 0.936f);
}

TEST_F(PrinterSettings, WithoutTheDrawingPrinterInstalledOkKeepsIt)
{
    // Only the global names the missing printer; PrinterChoice still has Office from SetUp.
    gPrinter = QStringLiteral("Removed");
    frmPrinterSettings d;
    EXPECT_EQ(d.cmbPrinter->listIndex(), -1);
    EXPECT_EQ(d.cmbFormat->listCount(), 0);
    // With nothing selected in either list there is no choice to take over, so OK must leave both
    // globals alone.
    d.cmdOk->click();
    EXPECT_EQ(gPrinter, QStringLiteral("Removed"));
    EXPECT_EQ(gPaperSize, 9);
}

} // namespace
