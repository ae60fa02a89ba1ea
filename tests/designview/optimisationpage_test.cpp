// The optimisation page inside the real main window, on the built catalogue, driven through its widgets as
// the engineer uses them: family tab, lists, sliders, the expert box, the warning button and the datasheet.
// Expected order numbers are the catalogue's rows (catalogue/rows/SENSOR_*.tsv).
#include "core/dbaccess.h"
#include "core/document.h"
#include "core/formsupport.h"
#include "app/frmmain.h"
#include "designview/forms/frmwarnings.h"
#include "app/startup.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/settings.h"
#include "core/warnings.h"
#include "designview/dispids.h"
#include "designview/forms/controlsite.h"
#include "designview/forms/frmproposals.h"
#include "designview/forms/frmview1.h"
#include "designview/forms/optimisationpage.h"
#include "platform/printers.h"
#include "platform/shell.h"
#include "platform/vbwidgets.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::platform;

namespace {

class PageTest : public ::testing::Test {
public:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(gDB.Init(test::binDir() + "/VantrelData.mdb"));
        forms::installCatalogueTexts();
        vantrel::setProgramFolder(test::binDir());
        // Force controls that keep what they are given and raise what the test raises.
        setControlFactory([](const QString &progId, QWidget *parent) -> std::unique_ptr<ControlSite> {
            return std::make_unique<PlaceholderControlSite>(progId, parent);
        });
        setDesignWindowFactory([](frmMain &main) { return frmView1::create(main.clientArea()->viewport()); });
    }

    // The main window with its design window on the optimisation page; expert mode as given.
    void open(bool expert = false)
    {
        gLanguage = 1;
        gUnitSystem = 1;
        // Every drawing command has a window to open, so the main window may switch all of them on.
        auto &sub = forms::subsystemWindows();
        sub.showDrawing = [](const QString &) {};
        sub.printDrawing = [] {};
        sub.exportDrawing = [](int) {};
        sub.gainTool = [] {};
        gMainForm = new frmMain;
        gDoc = std::make_unique<CDoc>();
        if (expert)
            gDoc->PutData(38, "ja", false);
        gMainForm->InitView();
        gMainForm->resize(1280, 1000);
        gMainForm->show();
        form = gMainForm->findChild<frmView1 *>();
        ASSERT_NE(form, nullptr);
        form->tabMainSelect(4);
        page = &form->optimisationPage();
    }
    void TearDown() override
    {
        delete gMainForm;
        gDoc.reset();
        forms::subsystemWindows() = {};
    }

    void family(int type)
    {
        VbTabStrip *tabs = page->tabSensors;
        for (int t = 1; t <= tabs->tabCount(); ++t) {
            if (tabs->tag(t).toInt() == type) {
                tabs->setCurrentIndex(t - 1); // as a click on the tab
                ASSERT_EQ(page->selectedType(), type);
                return;
            }
        }
        FAIL() << "no tab for type " << type;
    }
    // Picks the entry with that caption, as the user does in the drop-down list.
    static void choose(VbComboBox *box, const QString &caption)
    {
        const int i = box->findText(caption);
        ASSERT_GE(i, 1) << caption.toStdString() << " not offered";
        box->setCurrentIndex(i);
    }
    QString orderNumber() const { return page->lblBestNrVal->text(); }

    struct Commands {
        bool weiter, preview, exportMenu, gain, gainButton, drawButton, print, printButton;
    };
    Commands commands() const
    {
        frmMain &m = *gMainForm;
        return {form->cmdNext[3]->isEnabled(),
                m.mnuFilePrintPreview->isEnabled(),
                m.mnuExport->menuAction()->isEnabled(),
                m.mnuGain->isEnabled(),
                m.tbToolBar->isButtonEnabled("Gain"),
                m.tbToolBar->isButtonEnabled("Zeichnen"),
                m.mnuFilePrint->isEnabled(),
                m.tbToolBar->isButtonEnabled("Drucken")};
    }
    void expectCommands(bool drawing, bool printing)
    {
        const Commands c = commands();
        EXPECT_EQ(c.weiter, drawing);
        EXPECT_EQ(c.preview, drawing);
        EXPECT_EQ(c.exportMenu, drawing);
        EXPECT_EQ(c.gain, drawing);
        EXPECT_EQ(c.gainButton, drawing);
        EXPECT_EQ(c.drawButton, drawing);
        EXPECT_EQ(c.print, printing);
        EXPECT_EQ(c.printButton, printing);
    }

    // Everything the page shows of a choice, to compare a design before saving and after loading.
    QStringList pageState() const
    {
        QStringList state{page->tabSensors->tabCaption(page->tabSensors->selectedTab()),
                          page->cmbDurchmesser->text(), page->cmbBaugroesse->text(), page->cmbNennkraft->text(),
                          page->txtLength->text(), page->txtDiameter->text(),
                          QString::number(page->optHV->selectedIndex()),
                          QString::number(page->optStellung->selectedIndex()), orderNumber()};
        for (const VbCheckBox *box : page->chkSonderausf)
            state << QStringLiteral("%1%2").arg(box->value()).arg(box->isEnabledTo(form) ? "" : " locked");
        return state;
    }
    static QByteArray fileText(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    frmView1 *form = nullptr;
    OptimisationPage *page = nullptr;
};

TEST_F(PageTest, DrawingCommandsAreOnExactlyWhileTheChoiceHasACatalogueRow)
{
    for (const bool printer : {false, true}) {
        SCOPED_TRACE(printer ? "one printer" : "no printer");
        ScopedPrinterSystem printers(printer ? FakePrinterSystem::with({{"Laser", paperA4, {paperA4}}})
                                             : FakePrinterSystem::none());
        open();
        expectCommands(false, false);
        family(4);
        // The force diagram points the measuring force right: horizontal mounting.
        ASSERT_EQ(page->optHV->selectedIndex(), 0);
        choose(page->cmbNennkraft, "5000 N");
        expectCommands(false, false); // half a choice
        choose(page->cmbBaugroesse, "BALN63");
        EXPECT_EQ(orderNumber(), "BALN063.5000.H");
        EXPECT_EQ(gDoc->GetData(23), "BALN063.5000.H");
        EXPECT_EQ(gDoc->GetData(24), "");
        expectCommands(true, printer);

        // BALN63 is built for horizontal mounting only: the vertical choice has no row.
        page->optHV->button(2)->click();
        EXPECT_EQ(gDoc->GetData(20), "vertikal");
        EXPECT_EQ(orderNumber(), "");
        EXPECT_EQ(gDoc->GetData(23), "");
        EXPECT_EQ(gDoc->GetData(24), "");
        expectCommands(false, false);

        page->optHV->button(0)->click();
        EXPECT_EQ(orderNumber(), "BALN063.5000.H");
        expectCommands(true, printer);
        // Back to no force: off again.
        page->cmbNennkraft->setCurrentIndex(0);
        EXPECT_EQ(orderNumber(), "");
        expectCommands(false, false);
        TearDown();
    }
}

TEST_F(PageTest, EachFamilyLayoutFromTabToOrderNumber)
{
    struct Case {
        int type;
        const char *diameter; // journal diameter or adapter, chosen first; empty: none
        const char *size;
        const char *force;
        const char *expected; // item 23 followed by item 24
        const char *item22;
        const char *item19;
    };
    const Case cases[] = {
        {1, "10", "EALN20", "50 N", "EALN020.50.A10", "10", "0"},
        {2, "12 mm", "DALN16", "100 N", "DALN016.100.12", "12", "0"},
        {3, "10 mm", "DALN16.D", "100 N/200 N", "DALN016D.100-200.10", "10", "200"},
        {5, "", nullptr, nullptr, nullptr, "", "0"}, // the first size and force of TALN100, below
    };
    ScopedMessageBoxRecorder boxes;
    open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        family(c.type);
        EXPECT_EQ(page->cmbDurchmesser->isVisibleTo(form), *c.diameter != 0);
        if (*c.diameter)
            choose(page->cmbDurchmesser, c.diameter);
        if (!c.size) {
            // Force-first families: the force list stands above the size list.
            EXPECT_LT(page->cmbNennkraft->y(), page->cmbBaugroesse->y());
            page->cmbNennkraft->setCurrentIndex(1);
            page->cmbBaugroesse->setCurrentIndex(1);
            EXPECT_FALSE(orderNumber().isEmpty());
            EXPECT_EQ(orderNumber(), gDoc->GetData(23) + gDoc->GetData(24));
            continue;
        }
        EXPECT_GT(page->cmbNennkraft->y(), page->cmbBaugroesse->y());
        choose(page->cmbBaugroesse, c.size);
        choose(page->cmbNennkraft, c.force);
        EXPECT_EQ(orderNumber(), c.expected);
        EXPECT_EQ(gDoc->GetData(23) + gDoc->GetData(24), c.expected);
        EXPECT_EQ(gDoc->GetData(17), c.size);
        EXPECT_EQ(gDoc->GetData(22), c.item22);
        EXPECT_EQ(gDoc->GetData(19), c.item19);
        EXPECT_TRUE(form->cmdNext[3]->isEnabled());
    }
    EXPECT_TRUE(boxes->requests.empty());
}

TEST_F(PageTest, LastPageWeiterOpensTheDrawingCaptionedWithTheOrderNumber)
{
    open();
    QStringList captions;
    forms::subsystemWindows().showDrawing = [&](const QString &caption) { captions << caption; };
    family(2);
    choose(page->cmbDurchmesser, "12 mm");
    choose(page->cmbBaugroesse, "DALN16");
    choose(page->cmbNennkraft, "500 N");
    page->chkSonderausf[0]->click(); // Q20
    ASSERT_TRUE(form->cmdNext[3]->isEnabled());
    form->cmdNext[3]->click();
    EXPECT_EQ(captions, QStringList{"DALN016.500.12.Q20"});
}

TEST_F(PageTest, EachBearingBlockButtonShowsItsPosition)
{
    open();
    family(2);
    // Position 1 puts the block below the sensor, each further one turns it by 90 degrees counterclockwise:
    // right, above, left. The block is the grey part of the picture; its centre of mass shows the side.
    const QPoint expected[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    for (int k = 0; k < 4; ++k) {
        const QPixmap pm = page->imgStellung[k]->pixmap();
        ASSERT_FALSE(pm.isNull()) << "button " << k + 1;
        const QImage img = pm.toImage();
        const int side = std::min(img.width(), img.height());
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < side; ++x)
                if (qAbs(qGray(img.pixel(x, y)) - 0xA0) < 8 && qAlpha(img.pixel(x, y)) == 255) {
                    sx += x - side / 2.0;
                    sy += y - img.height() / 2.0;
                    ++n;
                }
        ASSERT_GT(n, 0) << "button " << k + 1;
        const QPoint side_of_block(std::abs(sx / n) > 2 ? (sx > 0 ? 1 : -1) : 0,
                                   std::abs(sy / n) > 2 ? (sy > 0 ? 1 : -1) : 0);
        EXPECT_EQ(side_of_block, expected[k]) << "button " << k + 1;
    }
}

TEST_F(PageTest, SliderFamilyTakesItsLengthAndDiameterIntoTheOrderNumber)
{
    open();
    family(13);
    EXPECT_TRUE(page->fraLenDiam->isVisibleTo(form));
    EXPECT_FALSE(page->sldLength->isEnabled());
    choose(page->cmbBaugroesse, "JALN20");
    choose(page->cmbNennkraft, "500 N");
    ASSERT_TRUE(page->sldLength->isEnabled());
    // JALN20 lengths 250 ... 800, diameters 50, 60, 70: typed values snap to the nearest allowed one.
    EXPECT_EQ(page->sldLength->min(), 250);
    EXPECT_EQ(page->sldLength->max(), 800);
    page->txtLength->setText("680");
    page->txtLength->raiseLostFocus();
    page->txtDiameter->setText("66");
    page->txtDiameter->raiseLostFocus();
    EXPECT_EQ(page->txtLength->text(), "600");
    EXPECT_EQ(page->txtDiameter->text(), "70");
    EXPECT_EQ(orderNumber(), "JALN020.500.600.70");
    EXPECT_EQ(gDoc->GetData(15), "600");
    EXPECT_EQ(gDoc->GetData(22), "70");
    // Dragging the handle snaps it to the allowed lengths as it goes: 680 is nearest to 600, 770 to 800.
    VbSlider *sld = page->sldLength;
    sld->setValue(250); // as the value lists left it: the handle at the left end
    page->txtLength->setText("250");
    auto pointAt = [sld](int value) {
        QStyleOptionSlider opt;
        opt.initFrom(sld);
        opt.orientation = Qt::Horizontal;
        opt.minimum = sld->min();
        opt.maximum = sld->max();
        opt.sliderPosition = opt.sliderValue = value;
        const QRect handle = sld->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, sld);
        const QRect groove = sld->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, sld);
        const int span = groove.width() - handle.width();
        return QPoint(groove.x() + handle.width() / 2 +
                          QStyle::sliderPositionFromValue(opt.minimum, opt.maximum, value, span),
                      handle.center().y());
    };
    QTest::mousePress(sld, Qt::LeftButton, {}, pointAt(250));
    QTest::mouseMove(sld, pointAt(680));
    EXPECT_EQ(sld->value(), 600);
    EXPECT_EQ(page->txtLength->text(), "600");
    QTest::mouseMove(sld, pointAt(770));
    QTest::mouseRelease(sld, Qt::LeftButton, {}, pointAt(770));
    EXPECT_EQ(sld->value(), 800);
    EXPECT_EQ(gDoc->GetData(15), "800");
    EXPECT_EQ(orderNumber(), "JALN020.500.800.70");
    // A key press lands on an allowed value too, and the box, the item and the slider agree.
    sld->setFocus();
    QTest::keyClick(sld, Qt::Key_Home);
    EXPECT_EQ(sld->value(), 250);
    EXPECT_EQ(page->txtLength->text(), "250");
    EXPECT_EQ(gDoc->GetData(15), "250");
    page->txtLength->setText("600");
    page->txtLength->raiseLostFocus();

    // An option code follows the length and diameter part.
    page->chkSonderausf[1]->click();
    EXPECT_EQ(gDoc->GetData(24), ".600.70.Q22");
    EXPECT_EQ(orderNumber(), "JALN020.500.600.70.Q22");
}

// The family's captions of the connector box 2 and of the diameter list follow a language switch made on the
// family's page, as the other captions do.
TEST_F(PageTest, FamilyCaptionsFollowTheLanguageSwitch)
{
    open();
    family(12); // YALN: the radial connector
    form->English->setValue(true);
    ASSERT_EQ(gLanguage, 2);
    EXPECT_EQ(page->chkSonderausf[2]->text(), "Radial connector");
    family(2);
    EXPECT_EQ(page->lblDurchmesser->text(), "Journal diameter");
    EXPECT_EQ(page->chkSonderausf[2]->text(), "90° offset connector");
    form->Deutsch->setValue(true);
    ASSERT_EQ(gLanguage, 1);
    EXPECT_EQ(page->lblDurchmesser->text(), "Zapfen-Ø");
    EXPECT_EQ(page->chkSonderausf[2]->text(), "90° versetzter Stecker");
    // The options dialog's language change translates the window the same way.
    gLanguage = 2;
    form->TranslateForm();
    EXPECT_EQ(page->lblDurchmesser->text(), "Journal diameter");
    EXPECT_EQ(page->chkSonderausf[2]->text(), "90° offset connector");
}

// A row taken from the proposals list becomes the page's choice, also while a nominal force that the row's
// size does not have is chosen without a size.
TEST_F(PageTest, ProposalRowBecomesTheChoiceWhateverForceWasChosen)
{
    open();
    family(19);
    choose(page->cmbNennkraft, "50 N"); // only N202-15 has 50 N
    // 187.5 < force < 600: N202-15, -20, -25 with 200 N, then -20, -25, -30 with 500 N.
    gDoc->PutData(30, "200", false);
    gDoc->PutData(31, "20", false);
    gDoc->PutData(32, "-50", false);
    frmProposals dlg;
    dlg.derating_factor = 80;
    dlg.Init(gMainForm->theView());
    ASSERT_TRUE(dlg.Form_Load());
    ASSERT_EQ(dlg.Grid->item(1, 0)->text(), "N202-20");
    dlg.Grid->setCurrentCell(1, 0);
    dlg.takeRow();
    EXPECT_EQ(page->cmbBaugroesse->text(), "N202-20");
    EXPECT_EQ(page->cmbNennkraft->text(), "200 N");
    EXPECT_EQ(gDoc->GetData(17), "N202-20");
    EXPECT_EQ(gDoc->GetData(18), "200");
    EXPECT_EQ(orderNumber(), "N202-20.200");
}

TEST_F(PageTest, ExpertNominalForceBoxOnlyInExpertMode)
{
    open(false);
    EXPECT_FALSE(page->lblNenn->isVisibleTo(form));
    TearDown();

    open(true);
    ASSERT_TRUE(page->lblNenn->isVisibleTo(form));
    EXPECT_TRUE(page->LblNenn2->isVisibleTo(form));
    family(5);
    page->cmbNennkraft->setCurrentIndex(1);
    page->cmbBaugroesse->setCurrentIndex(1);
    const QString row = orderNumber();
    ASSERT_FALSE(row.isEmpty());
    page->lblNenn->setFocus();
    QTest::keyClicks(page->lblNenn, "750");
    // Stored in N as typed, the diagram's bars measured against it, the catalogue choice untouched.
    EXPECT_EQ(gDoc->GetData(18), "750");
    EXPECT_FLOAT_EQ(page->DynvaneControlOpt1->property(dispid::diagram::Sensor100).toFloat(), 750.0f);
    EXPECT_EQ(orderNumber(), row);
    EXPECT_TRUE(form->cmdNext[3]->isEnabled());
}

TEST_F(PageTest, WarningButtonOpensTheWarningsAndTheForceCaptionTheDatasheet)
{
    open();
    gDoc->warnings->SetWarning(3);
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto *w = qobject_cast<frmWarnings *>(QApplication::activeModalWidget())) {
            shown = w->txtWarnings->toPlainText();
            w->cmdClose->click();
        }
    });
    static_cast<PlaceholderControlSite &>(*page->DynvaneControlOpt1).raise(dispid::diagram::WarningClicked, {});
    EXPECT_EQ(shown, gDoc->warnings->GetWarningText().replace("\r\n", "\n"));
    EXPECT_FALSE(shown.isEmpty());

    ScopedDesktopRecorder desktop;
    page->lblNennkraft->show();
    QTest::mouseClick(page->lblNennkraft, Qt::LeftButton);
    gRegistry.SaveSettingString(CRegistryAccess::HKEY_LOCAL_MACHINE, vantrel::kProgramKey, "DatasheetUrl",
                                "https://datasheets.example/vkq-sensors.pdf");
    QTest::mouseClick(page->lblNennkraft, Qt::LeftButton);
    ASSERT_EQ(desktop->opened.size(), 2u);
    EXPECT_EQ(desktop->opened[0].host(), QUrl(forms::kDefaultWebSite).host());
    EXPECT_EQ(desktop->opened[1], QUrl("https://datasheets.example/vkq-sensors.pdf"));
}

} // namespace

namespace {

TEST_F(PageTest, SavedDesignsComeBackAsTheyWereBuilt)
{
    struct Case {
        int type;
        std::function<void(PageTest &)> build;
        const char *orderNumber;
    };
    const Case cases[] = {
        {1, [](PageTest &t) {
             choose(t.page->cmbDurchmesser, "10");
             choose(t.page->cmbBaugroesse, "EALN20");
             choose(t.page->cmbNennkraft, "50 N");
             t.page->chkSonderausf[1]->click();
         }, "EALN020.50.A10.Q22"},
        {2, [](PageTest &t) {
             choose(t.page->cmbDurchmesser, "12 mm");
             choose(t.page->cmbBaugroesse, "DALN16");
             choose(t.page->cmbNennkraft, "100 N");
             t.page->chkSonderausf[6]->click(); // Q42 brings Q27 along and locks it
             t.page->optStellung->button(3)->click();
         }, "DALN016.100.12.Q42"},
        {3, [](PageTest &t) {
             choose(t.page->cmbDurchmesser, "10 mm");
             choose(t.page->cmbBaugroesse, "DALN16.D");
             choose(t.page->cmbNennkraft, "100 N/200 N");
             t.page->optStellung->button(2)->click();
         }, "DALN016D.100-200.10"},
        {4, [](PageTest &t) {
             choose(t.page->cmbNennkraft, "500 N");
             choose(t.page->cmbBaugroesse, "BALN25");
             t.page->optHV->button(2)->click();
         }, "BALN025.500.V"},
        {13, [](PageTest &t) {
             choose(t.page->cmbBaugroesse, "JALN20");
             choose(t.page->cmbNennkraft, "500 N");
             t.page->txtLength->setText("600");
             t.page->txtLength->raiseLostFocus();
             t.page->txtDiameter->setText("70");
             t.page->txtDiameter->raiseLostFocus();
             t.page->chkSonderausf[7]->click();
         }, "JALN020.500.600.70.Q35"},
    };
    ScopedMessageBoxRecorder boxes;
    const QString dir = test::makeTempDir();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        open();
        family(c.type);
        c.build(*this);
        ASSERT_EQ(orderNumber(), c.orderNumber);
        const std::string built = pageState().join(" | ").toStdString();
        const QString saved = dir + QStringLiteral("/saved%1.vkq").arg(c.type);
        gDoc->SaveFile(saved);

        // File Open from the first page: a new document and design window, then the file.
        gDoc = std::make_unique<CDoc>();
        form->tabMainSelect(1);
        gMainForm->InitView();
        form = gMainForm->findChild<frmView1 *>();
        page = &form->optimisationPage();
        ASSERT_TRUE(gDoc->LoadFile(saved));
        gDoc->Reset_UserChangedData();
        form->tabMainSelect(4);
        EXPECT_EQ(pageState().join(" | ").toStdString(), built);
        EXPECT_FALSE(gDoc->UserChangedData());
        EXPECT_TRUE(form->cmdNext[3]->isEnabled());
        const QString again = dir + QStringLiteral("/again%1.vkq").arg(c.type);
        gDoc->SaveFile(again);
        EXPECT_EQ(fileText(again), fileText(saved));
        TearDown();
    }
    EXPECT_TRUE(boxes->requests.empty());
}

} // namespace
