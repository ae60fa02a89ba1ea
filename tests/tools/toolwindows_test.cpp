// The two tool windows on the built catalogue and a real document, driven as the user drives them.
#include "core/dbaccess.h"
#include "core/document.h"
#include "core/formsupport.h"
#include "app/startup.h"
#include "core/globals.h"
#include "core/translation.h"
#include "core/msgbox.h"
#include "core/texts.h"
#include "platform/fonts.h"
#include "platform/twips.h"
#include "tests/support/captionfit.h"
#include "tests/support/testsupport.h"
#include "tools/forms/frmgaintool.h"
#include "tools/forms/frmwaelzlagereditor.h"
#include "tools/forms/toolsupport.h"
#include "tools/forms/toolwindows.h"

#include <QApplication>
#include <QLabel>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Fixture for both tool windows. Every test gets a fresh document holding the same design, so the
// expected loads, gains and lives below can be worked out by hand from the items in SetUp. A test
// builds its windows as locals, and they are gone before TearDown drops the document.
class ToolWindowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // A failed ASSERT leaves only this function, so without the database the caption texts and
        // font substitutions are not installed either.
        ASSERT_TRUE(gDB.Init(vantrel::test::binDir() + QStringLiteral("/VantrelData.mdb")));
        vantrel::forms::installCatalogueTexts();
        vantrel::platform::installFontSubstitutions(); // as the program does at its start
    }
    void SetUp() override
    {
        // The windows take language and units from these globals. A test that wants other values
        // sets them before it builds its window.
        gLanguage = 2;
        gUnitSystem = 1;
        // The print test relies on this: with gPrinter empty, a click on Print must end in a
        // message.
        gPrinter.clear();
        gDoc = std::make_unique<CDoc>();
        // A DALN40 design on a 30 mm journal: 2 kN web tension wrapped 90 degrees, a roller of 300 N.
        const std::pair<int, const char *> items[] = {{4, "2000"}, {10, "90"}, {11, "180"}, {14, "300"}, {16, "2"},
                                                      {17, "DALN40"}, {18, "1000"}, {22, "30"}, {23, "DALN040.1000.30"},
                                                      {24, ""}, {30, "1400"}};
        for (const auto &[id, value] : items)
            gDoc->PutData(id, QString::fromUtf8(value), false);
    }
    void TearDown() override
    {
        gDoc.reset();
        // Only the unit system is put back here. A test that changes gLanguage has to restore it
        // itself.
        gUnitSystem = 1;
    }
    // Saves the window's image for a look at it when VANTREL_SCREENSHOTS names a folder.
    static void keepScreenshot(QWidget &w, const char *name)
    {
        // Unset, the variable reads as an empty string and nothing is written. The folder must
        // already exist, because saving creates none, and a failed save does not fail the test.
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOTS");
        if (!folder.isEmpty())
            w.grab().save(folder + u'/' + QString::fromLatin1(name) + QStringLiteral(".png"));
    }
    static void keepPrintout(const QImage &image, const std::string &name)
    {
        const QString folder = qEnvironmentVariable("VANTREL_SCREENSHOTS");
        if (!folder.isEmpty())
            image.save(folder + u'/' + QString::fromStdString(name) + QStringLiteral(".png"));
    }
    static bool isWhite(const QImage &image, const QWidget *w, const QWidget *window)
    {
        // Widget geometry is in logical pixels and the image in device pixels, so the point is
        // scaled: at a ratio of 2 a centre at (50, 20) is read at (100, 40). Only this one pixel
        // is compared, and w must lie inside window, as mapTo requires.
        const QPoint centre = w->mapTo(window, w->rect().center()) * image.devicePixelRatio();
        return image.pixelColor(centre) == QColor(Qt::white);
    }
    // Collects the message boxes a window asks for, so a test can check their number and text. It
    // is a member and so built anew with the fixture for each test.
    ScopedMessageBoxRecorder messages;
};

} // namespace

TEST_F(ToolWindowsTest, BearingToolOpensOnTheDesignsBearingAndComputesWhatIsTyped)
{
    frmWaelzlagerEditor w;
    EXPECT_EQ(w.windowTitle(), "Bearing tool");
    EXPECT_EQ(w.tabModus->tabCaption(6), "Expert mode");
    EXPECT_EQ(w.tabModus->selectedTab(), 1);
    // The window is not shown yet, so isVisible would be false for every frame. isVisibleTo tells
    // whether the frame would appear once the window does. Frames carry the number of their tab,
    // from 1.
    EXPECT_TRUE(w.fra[1]->isVisibleTo(&w));
    for (int tab = 2; tab <= 6; ++tab)
        EXPECT_FALSE(w.fra[tab]->isVisibleTo(&w)) << tab;
    EXPECT_EQ(w.DALNcmbTyp->text(), "DALN40");
    EXPECT_EQ(w.DALNcmbDurchmesser->text(), "30 mm");
    EXPECT_EQ(w.lblLagerName[1]->text(), "1206");
    // The 2300 is the web tension of 2000 N plus the roller's 300 N. The root is 3047.95, and each
    // of the two bearings carries half of it.
    EXPECT_EQ(w.txtBelastung[1]->text(), "1524"); // FR = sqrt(2000^2 + 2300^2), halved
    // The load is known, but the life also needs a speed, and none has been entered yet.
    EXPECT_EQ(w.lblLebensdauer->text(), "---");
    EXPECT_FALSE(w.txtGeschw[1]->isEnabled()); // roller-speed mode: the web speed is worked out

    w.show();
    // A widget gets the keyboard focus only in the active window, and the check after Return
    // depends on the box having had it.
    QApplication::setActiveWindow(&w);
    w.txtGeschw[0]->setFocus();
    w.txtGeschw[0]->selectAll();
    QTest::keyClicks(w.txtGeschw[0], "-1000x");
    EXPECT_EQ(w.txtGeschw[0]->text(), "1000"); // no sign, no letter
    QTest::keyClick(w.txtGeschw[0], Qt::Key_Return);
    EXPECT_FALSE(w.txtGeschw[0]->hasFocus());
    // Return takes the focus out of the box, and the number is then rewritten with a leading
    // space.
    EXPECT_EQ(w.txtGeschw[0]->text(), " 1000");
    // 10^6 / 60 / 1000 x (15600 / 1524)^3 = 17876 h
    EXPECT_EQ(w.lblLebensdauer->text(), "2.04 years");
    EXPECT_EQ(w.lblInfo->text(), "");
    keepScreenshot(w, "frmWaelzlagerEditor_daln");

    // The user lifts the type: every diameter of the construction is offered, 30 mm stays chosen.
    const int before = w.DALNcmbDurchmesser->listCount();
    w.DALNcmbTyp->setListIndex(0);
    EXPECT_GT(w.DALNcmbDurchmesser->listCount(), before);
    EXPECT_EQ(w.DALNcmbDurchmesser->text(), "30 mm");
    // Without a type the life falls back to the placeholder, and the info label's text colour
    // turns red.
    EXPECT_EQ(w.lblLebensdauer->text(), "---");
    EXPECT_EQ(w.lblInfo->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // The expert tab from the tab strip.
    w.tabModus->setSelectedTab(6);
    EXPECT_TRUE(w.fra[6]->isVisibleTo(&w));
    // Expert mode starts from the whole resultant force, 3048 N, not from the 1524 N per bearing
    // of the first tab.
    EXPECT_EQ(w.txtBelastung[6]->text(), "3048");
    keepScreenshot(w, "frmWaelzlagerEditor");
    EXPECT_TRUE(messages->requests.empty());
}

TEST_F(ToolWindowsTest, BearingToolShowsUsUnitsAndPrintsWithoutButtons)
{
    gUnitSystem = 2;
    frmWaelzlagerEditor w;
    // Labels of a control array share one object name, so the index has to match as well; -1 asks
    // for a label outside any array. A missing label yields "(none)", which fails the comparison
    // with a readable value instead of a crash.
    const auto label = [&](const char *name, int index) {
        for (QLabel *l : w.findChildren<QLabel *>())
            if (l->objectName() == QString::fromLatin1(name) && vantrel::platform::controlIndex(l) == index)
                return l->text();
        return QStringLiteral("(none)");
    };
    EXPECT_EQ(label("DALNlblEinheitBelastung", -1), "lb");
    EXPECT_EQ(label("DALNlblEinheitGeschw", 0), "rpm");
    EXPECT_EQ(label("DALNlblEinheitGeschw", 1), "ft/min");
    EXPECT_EQ(label("Exp2lblEinheitGeschw", 2), "in");
    // 1524 x 0.22473217 = 342.49, shown without decimals.
    EXPECT_EQ(w.txtBelastung[1]->text(), "342"); // 1524 N in lb, whole above 100

    w.show();
    // Kept for comparison after the printout: whatever printoutImage changes for the picture must
    // be undone, in the palette as well as in the buttons' visibility.
    const QPalette palette = w.palette();
    const QImage image = w.printoutImage();
    EXPECT_TRUE(isWhite(image, w.PrintButton, &w));
    EXPECT_TRUE(isWhite(image, w.CancelButton, &w));
    EXPECT_TRUE(w.PrintButton->isVisible());
    EXPECT_TRUE(w.CancelButton->isVisible());
    EXPECT_EQ(w.palette(), palette);
    keepScreenshot(w, "frmWaelzlagerEditor_us");

    // Without a printer the user is told so.
    w.PrintButton->click();
    // ASSERT rather than EXPECT, because the next line reads element 0, which an empty list does
    // not have.
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].prompt, "No printer is installed.");
}

TEST_F(ToolWindowsTest, GainToolShowsTheSeriesTabsAndFollowsTheDesiredForce)
{
    frmGainTool w;
    EXPECT_EQ(w.windowTitle(), "VKQ Gain Calculator V1.0");
    EXPECT_EQ(w.TabSerie->tabCaption(2), "GALN309 series");
    EXPECT_EQ(w.lblVKQ_Kurzzeichen->text(), "DALN040.1000.30");
    // The frame of the chosen series stands at 350 twips from the left, and the others are moved
    // to a negative x instead of being hidden. Frames count from 0 and tabs from 1, so tab 3
    // brings up FraSerie[2].
    const int shown = vantrel::platform::twipsToPixels(&w, 350);
    EXPECT_EQ(w.FraSerie[0]->x(), shown);
    EXPECT_LT(w.FraSerie[1]->x(), 0);
    // In SI units the choice between N and lb is locked on N.
    EXPECT_FALSE(w.optNlb[0]->isEnabled());
    EXPECT_TRUE(w.optNlb[0]->isChecked());
    EXPECT_EQ(w.lblAnaGain->text(), "3.571");   // 10 x 1000 x 2000 / 2000 / 1400 / 2
    EXPECT_EQ(w.lblDigiGain->text(), "0.714");  // 2000 / 1400 / 2
    EXPECT_EQ(w.LblSystemForce->text(), "2000");

    w.show();
    QApplication::setActiveWindow(&w);
    w.txtFFull->setFocus();
    w.txtFFull->selectAll();
    QTest::keyClicks(w.txtFFull, "1000");
    EXPECT_EQ(w.lblAnaGain->text(), "7.143"); // 10 x 1000 x 2000 / 1000 / 1400 / 2
    w.txtUFull->setFocus();
    w.txtUFull->selectAll();
    QTest::keyClicks(w.txtUFull, "5,0");
    // 5 x 1000 x 2000 / 1000 / 1400 / 2 = 3.571: half the voltage at half the force gives the
    // first value again. The result follows the typing, since the focus has not left the box yet.
    EXPECT_EQ(w.lblAnaGain->text(), "3.571");
    // Leaving the voltage box rewrites its text, so "5,0" becomes "5".
    w.txtFFull->setFocus();
    EXPECT_EQ(w.txtUFull->text(), "5");

    w.TabSerie->setSelectedTab(3);
    EXPECT_EQ(w.FraSerie[2]->x(), shown);
    EXPECT_LT(w.FraSerie[0]->x(), 0);
    // Moving a frame aside would still let the Tab key reach its inputs; a disabled frame keeps
    // them out of the focus order.
    EXPECT_FALSE(w.FraSerie[0]->isEnabled());
    keepScreenshot(w, "frmGainTool");

    const QImage image = w.printoutImage();
    EXPECT_TRUE(isWhite(image, w.cmdPrint, &w));
    EXPECT_TRUE(isWhite(image, w.TabSerie, &w));
    // Nor the tab strip's body: left of the series shown, down its height, the printout is white.
    const int middle = int(w.FraSerie[2]->geometry().center().y() * image.devicePixelRatio());
    // Walks one row of device pixels from the window's left edge to the frame, so both bounds are
    // scaled by the pixel ratio.
    for (int x = 0; x < int(w.FraSerie[2]->x() * image.devicePixelRatio()); ++x)
        EXPECT_EQ(image.pixelColor(x, middle), QColor(Qt::white)) << x;
    EXPECT_TRUE(w.TabSerie->isVisible());
    EXPECT_TRUE(w.cmdClose->isVisible());
}

TEST_F(ToolWindowsTest, GainToolInUsUnitsAndTheMainWindowEntries)
{
    gUnitSystem = 2;
    frmGainTool w;
    EXPECT_TRUE(w.optNlb[1]->isChecked());
    EXPECT_TRUE(w.optNlb[0]->isEnabled());
    EXPECT_EQ(w.lbl_N[0]->text(), "lb");
    // The separate unit label stays empty because the force text beside it already carries both
    // units.
    EXPECT_EQ(w.lbl_Nlb[0]->text(), "");
    EXPECT_EQ(w.lblNennkraft[1]->text(), "1000 N (= 224.73lb)");
    w.optNlb[0]->setValue(true);
    EXPECT_EQ(w.lbl_NorLb->text(), "N");
    keepScreenshot(w, "frmGainTool_us");

    // The reference matters: a copy would not see what installToolWindows stores. Both entries are
    // cleared first, so the checks prove that this call filled them and not an earlier one.
    auto &windows = vantrel::forms::subsystemWindows();
    windows.bearingTool = nullptr;
    windows.gainTool = nullptr;
    vantrel::forms::installToolWindows();
    EXPECT_TRUE(bool(windows.bearingTool));
    EXPECT_TRUE(bool(windows.gainTool));
}

TEST_F(ToolWindowsTest, EveryCaptionRowOfBothWindowsNamesOneOfTheirControls)
{
    frmWaelzlagerEditor bearing;
    frmGainTool gain;
    for (QWidget *form : std::initializer_list<QWidget *>{&bearing, &gain}) {
        const FormCaptions captions = LoadFormCaptions(gDB, form->objectName(), 2);
        // Without this an empty caption table would pass, as the loop would have nothing to check.
        ASSERT_FALSE(captions.entries.isEmpty());
        for (const CaptionEntry &row : captions.entries) {
            // A row named after the form itself belongs to the window, not to a control in it.
            if (row.control == form->objectName())
                continue;
            bool found = false;
            for (QObject *o : form->findChildren<QObject *>()) {
                if (o->objectName().compare(row.control, Qt::CaseInsensitive) != 0)
                    continue;
                const auto *tabs = qobject_cast<vantrel::platform::VbTabStrip *>(o);
                // A tab strip is one control with a row per tab, so its index must lie between 1
                // and the tab count. For other controls the index must equal the control's own,
                // and the search goes on through controls of the same name until one fits.
                found = tabs ? row.index >= 1 && row.index <= tabs->tabCount()
                             : vantrel::platform::controlIndex(o) == row.index;
                if (found)
                    break;
            }
            EXPECT_TRUE(found) << form->objectName().toStdString() << " " << row.control.toStdString() << "("
                               << row.index << ")";
        }
    }
}

TEST_F(ToolWindowsTest, EveryCaptionIsReadableInEveryLanguageAndUnitSystem)
{
    for (std::int16_t language = 1; language <= 8; ++language) {
        for (std::int16_t units : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "language " << language << " units " << units);
            gLanguage = language;
            gUnitSystem = units;
            // Keeps the images of the sixteen runs apart, for example "_3_us" for language 3 in US
            // units.
            const std::string suffix = "_" + std::to_string(language) + (units == 2 ? "_us" : "_si");
            {
                // Each window lives in its own block, built after the globals are set and
                // destroyed before they change again.
                frmWaelzlagerEditor w;
                w.show();
                for (int tab = 1; tab <= frmWaelzlagerEditor::kTabs; ++tab) {
                    w.tabModus->setSelectedTab(tab);
                    const QStringList clipped = vantrel::test::cutCaptions(&w);
                    EXPECT_TRUE(clipped.isEmpty()) << "tab " << tab << ": " << clipped.join(u'\n').toStdString();
                    keepScreenshot(w, ("frmWaelzlagerEditor_tab" + std::to_string(tab) + suffix).c_str());
                }
                keepPrintout(w.printoutImage(), "frmWaelzlagerEditor_printout" + suffix);
            }
            {
                frmGainTool w;
                w.show();
                for (int tab = 1; tab <= 3; ++tab) {
                    w.TabSerie->setSelectedTab(tab);
                    const QStringList clipped = vantrel::test::cutCaptions(&w);
                    EXPECT_TRUE(clipped.isEmpty()) << "tab " << tab << ": " << clipped.join(u'\n').toStdString();
                    keepScreenshot(w, ("frmGainTool_tab" + std::to_string(tab) + suffix).c_str());
                }
                keepPrintout(w.printoutImage(), "frmGainTool_printout" + suffix);
            }
        }
    }
    // TearDown does not reset the language, so it is put back here.
    gLanguage = 2;
}

TEST_F(ToolWindowsTest, EnterInAnInputClicksNoButton)
{
    // Neither window has a default button: Enter in a box or a list neither prints, nor closes, nor opens help.
    frmWaelzlagerEditor bearing;
    frmGainTool gain;
    struct Case {
        QDialog *window;
        QWidget *input;
        std::vector<QPushButton *> buttons;
    };
    const Case cases[] = {
        {&bearing, bearing.DALNcmbTyp, {bearing.PrintButton, bearing.CancelButton}},
        {&bearing, bearing.DALNoptLagertyp[0], {bearing.PrintButton, bearing.CancelButton}},
        {&gain, gain.txtFFull, {gain.cmdHelp, gain.cmdPrint, gain.cmdClose}},
        {&gain, gain.txtUFull, {gain.cmdHelp, gain.cmdPrint, gain.cmdClose}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input->objectName().toStdString());
        c.window->show();
        QApplication::setActiveWindow(c.window);
        c.input->setFocus();
        int clicks = 0;
        std::vector<QMetaObject::Connection> connections;
        // The lambda holds a reference to clicks, which ends with this pass while the windows live
        // on. The connections are therefore cut below, which also keeps a button listed in two
        // cases from being counted twice.
        for (QPushButton *b : c.buttons)
            connections.push_back(QObject::connect(b, &QPushButton::clicked, [&clicks] { ++clicks; }));
        // In a QDialog push buttons are auto-default unless told otherwise, and Return in an input
        // would then click one of them.
        QTest::keyClick(c.input, Qt::Key_Return);
        EXPECT_EQ(clicks, 0);
        EXPECT_TRUE(c.window->isVisible());
        for (const auto &connection : connections)
            QObject::disconnect(connection);
    }
    // A print started by mistake from the bearing window would show up here as the missing-printer
    // message.
    EXPECT_TRUE(messages->requests.empty());
}
