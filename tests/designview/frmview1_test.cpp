// The design window with a real document, a recording view or the real SI view, the built catalogue and
// force controls that record what they are given.
#include "core/appinfo.h"
#include "core/dbaccess.h"
#include "core/document.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/texts.h"
#include "core/translation.h"
#include "core/views.h"
#include "designview/dispids.h"
#include "designview/forms/controlsite.h"
#include "designview/forms/frmview1.h"
#include "designview/forms/optimisationpage.h"
#include "platform/translateform.h"
#include "platform/vbwidgets.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::platform;

namespace {

// Every property set on either force control, in order, as "name dispid value".
QStringList gControlLog;

class RecordingSite : public PlaceholderControlSite {
public:
    RecordingSite(const QString &progId, QWidget *parent) : PlaceholderControlSite(progId, parent), m_name(progId) {}
    bool setProperty(qint32 dispId, const QVariant &value) override
    {
        gControlLog << QStringLiteral("%1 %2 %3").arg(m_name).arg(dispId, 0, 16).arg(value.toString());
        return PlaceholderControlSite::setProperty(dispId, value);
    }
    QString m_name;
};

// The view as the window sees it: records every edit and stores it in the document without deriving.
class RecordingView : public CView {
public:
    QStringList received;
    frmView1 *form = nullptr;
    void Resize() override {}
    void ReceiveDataFromForm(std::int32_t lID, const QString &data) override
    {
        received << QStringLiteral("%1=%2").arg(lID).arg(data);
        gDoc->PutData(lID, data, false);
    }
    void UpdateValue(std::int32_t lID, const QString &data) override { form->UpdateData(lID, data); }
    QString GetData(std::int32_t lID) const override { return gDoc->GetData(lID); }
    QString GetNennkraftCaption(std::int32_t n) const override { return QString::number(n) + " N"; }
    QString GetDurchmesserCaption(std::int32_t d) const override { return QString::number(d) + " mm"; }
    float GetSensorForceValueInOwnUnit(float v) const override { return v; }
    std::int16_t GetSelectedTabIndex() const override { return form->tabMainSelectedIndex(); }
    void SelectTab(std::int16_t i) override { form->tabMainSelect(i); }
    void UpdateDoc() override { form->UpdateDoc(); }
    void PrepareDestroy() override { form->DisconnectFromViewObj(); }
    void ChangeLanguage() override { form->TranslateForm(); }
};

// The main window as the views see it: the design window is a child of a plain widget.
class TestHost : public IViewHost {
public:
    QWidget main;
    CView *view = nullptr;
    CView *theView() const override { return view; }
    void setTheView(CView *v) override { view = v; }
    int ScaleWidth() const override { return 12375; }
    int ScaleHeight() const override { return 7665; }
    std::unique_ptr<IDesignWindow> createDesignWindow() override { return frmView1::create(&main); }
    frmView1 *form() const { return main.findChild<frmView1 *>(); }
};

class DesignWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(gDB.Init(test::binDir() + "/VantrelData.mdb"));
        setTextLookup([](int id) { return CatalogueText(gDB, id, gLanguage).value_or(QString()); });
        setCaptionSource([](const QString &form) {
            std::vector<CaptionRow> rows;
            for (const CaptionEntry &e : LoadFormCaptions(gDB, form, gLanguage).entries)
                rows.push_back({e.control, e.index, e.text});
            return rows;
        });
        setControlFactory([](const QString &progId, QWidget *parent) -> std::unique_ptr<ControlSite> {
            return std::make_unique<RecordingSite>(progId, parent);
        });
        vantrel::setProgramFolder(test::binDir());
    }
    void SetUp() override
    {
        gLanguage = 1;
        gUnitSystem = 1;
        gDoc = std::make_unique<CDoc>();
        gControlLog.clear();
    }
    void TearDown() override { gDoc.reset(); }

    QString regional(const char *pointText)
    {
        return QString::fromLatin1(pointText).replace('.', QLocale::system().decimalPoint());
    }
};

} // namespace

TEST_F(DesignWindowTest, UpdateDataShowsEveryItemInItsControl)
{
    frmView1 form;
    RecordingView view;
    view.form = &form;
    form.Init(&view);
    OptimisationPage &o = form.optimisationPage();
    o.chkSonderausf[5]->setValue(vbChecked);
    gControlLog.clear();

    struct Case {
        int id;
        const char *data;
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {1, "Papierfabrik Süd", [&] { EXPECT_EQ(form.txtKunde->text(), "Papierfabrik Süd"); }},
        {2, "M. Berger", [&] { EXPECT_EQ(form.txtSachbearbeiter->text(), "M. Berger"); }},
        {3, "PM 3", [&] { EXPECT_EQ(form.txtProjekt->text(), "PM 3"); }},
        {4, "1250.5", [&] { EXPECT_EQ(form.txtBahnzug->text(), regional("1250.5")); }},
        {5, "33.33333", [&] { EXPECT_EQ(form.txtBahnzugMM->text(), regional("33.33333")); }},
        {6, "3", [&] { EXPECT_EQ(form.txtBahnbreite->text(), "3"); }},
        {7, "200,25", [&] { EXPECT_EQ(form.txtBahnzugMin->text(), regional("200.25")); }},
        {8, "0.5", [&] { EXPECT_EQ(form.txtBahnzugMMmin->text(), regional("0.5")); }},
        {9, "400", [&] { EXPECT_EQ(form.txtBahnbreiteMin->text(), "400"); }},
        {10, "44.5", [&] { EXPECT_EQ(form.ctrlKraft().property(dispid::input::Angle1).toInt(), 44); }},
        {11, "181.5", [&] { EXPECT_EQ(form.ctrlKraft().property(dispid::input::Angle2).toInt(), 182); }},
        {13, "50", [&] { EXPECT_EQ(form.txtWGewichtMasse->text(), "50"); }},
        {14, "490.5", [&] { EXPECT_EQ(form.txtWGewichtKraft->text(), regional("490.5")); }},
        {16, "2", [&] { EXPECT_EQ(o.selectedType(), 2); }},
        {20, "horizontalG", [&] { EXPECT_EQ(o.optHV->selectedIndex(), 1); }},
        {20, "Vertikal", [&] { EXPECT_EQ(o.optHV->selectedIndex(), 1); }}, // exact comparison: nothing
        {21, "315.9", [&] {
             EXPECT_EQ(o.DynvaneControlOpt1->property(dispid::diagram::EffAngle).toInt(), 315);
         }},
        {24, ".Q20", [&] { EXPECT_EQ(o.lblBestNrVal->text(), ".Q20"); }},
        {23, "DALN16-100", [&] { EXPECT_EQ(o.lblBestNrVal->text(), "DALN16-100.Q20"); }},
        {24, "", [&] { EXPECT_EQ(o.lblBestNrVal->text(), "DALN16-100"); }},
        {25, "101", [&] {
             EXPECT_EQ(o.chkSonderausf[0]->value(), vbChecked);
             EXPECT_EQ(o.chkSonderausf[1]->value(), vbUnchecked);
             EXPECT_EQ(o.chkSonderausf[2]->value(), vbChecked);
             EXPECT_EQ(o.chkSonderausf[5]->value(), vbChecked); // beyond the text: kept
         }},
        {26, "3", [&] { EXPECT_EQ(o.optStellung->selectedIndex(), 3); }},
        {26, "7", [&] { EXPECT_EQ(o.optStellung->selectedIndex(), 3); }},
        {35, "2011-05-02", [&] { EXPECT_EQ(form.CreatingDate->text(), "02.05.2011"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        form.UpdateData(c.id, QString::fromUtf8(c.data));
        c.check();
    }
    // Item 4 reached both force controls through the box's change handler, the input control first.
    const int fbInput = gControlLog.indexOf("Dynvane.DynvaneControl 68030006 1250.5");
    const int fbDiagram = gControlLog.indexOf("DynvaneOpt.DynvaneControlOpt 68030005 1250.5");
    EXPECT_GE(fbInput, 0);
    EXPECT_GT(fbDiagram, fbInput);
    // The pushed check boxes sent the option string once more, as the document echo the window gives.
    EXPECT_TRUE(view.received.contains("25=101001000"));
    // Ids the window does not show change nothing and do not fail.
    for (int id : {12, 27, 30, 36, 39, 0, 40, -1})
        form.UpdateData(id, "77");
}

TEST_F(DesignWindowTest, PageChangesNeverMarkTheDocumentChanged)
{
    TestHost host;
    setViewHost(&host);
    ScopedMessageBoxRecorder boxes;
    {
        CSIView view;
        frmView1 *form = host.form();
        ASSERT_NE(form, nullptr);
        gDoc->Reset_UserChangedData();
        for (int tab : {2, 3, 4, 1, 4, 3}) {
            view.SelectTab(std::int16_t(tab));
            EXPECT_EQ(form->tabMainSelectedIndex(), tab);
            EXPECT_EQ(form->currentPage(), tab - 1);
            EXPECT_FALSE(gDoc->UserChangedData()) << "tab " << tab;
            EXPECT_FALSE(gSuppressChanged);
        }
        // Page 4 sent the family; page 3 with item 16 "0"-less showed type 2 (DALN) with its description.
        EXPECT_EQ(form->selectedPicture(), 0);
        EXPECT_TRUE(form->txtDescription->toPlainText().startsWith("Kraftmesslager"))
            << form->txtDescription->toPlainText().left(40).toStdString();
        EXPECT_TRUE(boxes->requests.empty());
        // The same window marks the document changed for an edit of the engineer.
        form->txtKunde->setText("Walzwerk Nord");
        EXPECT_TRUE(gDoc->UserChangedData());
        EXPECT_EQ(gDoc->GetData(1), "Walzwerk Nord");
        view.PrepareDestroy();
        // After the view has let go, edits go nowhere and nothing reaches through to it.
        form->txtKunde->setText("ignored");
        EXPECT_EQ(gDoc->GetData(1), "Walzwerk Nord");
    }
    setViewHost(nullptr);
}

TEST_F(DesignWindowTest, TypingTheMaximumWebTensionSendsEachKeystroke)
{
    frmView1 form;
    RecordingView view;
    view.form = &form;
    form.Init(&view);
    form.tabMainSelect(2);
    form.show();
    QApplication::setActiveWindow(&form);
    form.txtBahnzug->setFocus();
    form.txtBahnzug->selectAll();
    view.received.clear();
    gControlLog.clear();
    QTest::keyClicks(form.txtBahnzug, "12,5");
    EXPECT_EQ(form.txtBahnzug->text(), "12,5"); // the box keeps what was typed
    EXPECT_EQ(view.received, QStringList({"4=1", "4=12", "4=12.", "4=12.5"}));
    EXPECT_EQ(gControlLog, QStringList({"Dynvane.DynvaneControl 68030006 1", "DynvaneOpt.DynvaneControlOpt 68030005 1",
                                        "Dynvane.DynvaneControl 68030006 12", "DynvaneOpt.DynvaneControlOpt 68030005 12",
                                        "Dynvane.DynvaneControl 68030006 12", "DynvaneOpt.DynvaneControlOpt 68030005 12",
                                        "Dynvane.DynvaneControl 68030006 12.5",
                                        "DynvaneOpt.DynvaneControlOpt 68030005 12.5"}));
    // A letter is filtered out.
    QTest::keyClicks(form.txtBahnzug, "x");
    EXPECT_EQ(form.txtBahnzug->text(), "12,5");
    // Leaving the box writes the number as the system writes it; a changed text is sent once more.
    view.received.clear();
    form.txtBahnzug->raiseLostFocus();
    EXPECT_EQ(form.txtBahnzug->text(), regional("12.5"));
    EXPECT_EQ(gDoc->GetData(4), "12.5"); // the document holds "."-decimal numbers
    EXPECT_LE(view.received.size(), 1);
}

// With a web width known, the view derives the tension per width from a typed total and the total from a
// typed tension per width; the box that shows the derived value must not send it back as a new edit.
TEST_F(DesignWindowTest, TypedWebTensionsStayAsTypedWithAWebWidthKnown)
{
    TestHost host;
    setViewHost(&host);
    ScopedMessageBoxRecorder boxes;
    {
        gDoc->DisableUpdate();
        CSIView view;
        gDoc->EnableUpdate();
        gDoc->UpdateView(0);
        frmView1 *form = host.form();
        ASSERT_NE(form, nullptr);
        host.main.show();
        QApplication::setActiveWindow(&host.main);
        view.SelectTab(2);
        auto type = [](VbTextBox *box, const char *keys) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, keys);
        };
        form->optBahnzug->button(1)->setValue(true);
        type(form->txtBahnbreite, "3");
        form->txtBahnbreite->raiseLostFocus();
        // 2 N/mm over 3 mm: 6 N, shown in the total box and set on both force controls.
        type(form->txtBahnzugMM, "2");
        EXPECT_EQ(form->txtBahnzugMM->text(), "2");
        EXPECT_EQ(gDoc->GetData(5), "2");
        EXPECT_EQ(gDoc->GetData(4), "6");
        EXPECT_EQ(form->txtBahnzug->text(), "6");
        EXPECT_EQ(gControlLog.filter("68030006").last(), "Dynvane.DynvaneControl 68030006 6");
        EXPECT_EQ(gControlLog.filter("68030005").last(), "DynvaneOpt.DynvaneControlOpt 68030005 6");

        form->optBahnzug->button(0)->setValue(true);
        type(form->txtBahnzug, "100");
        // 100 N over 3 mm is 33.33333 N/mm; 33.33333 x 3 would have been 99.99999.
        EXPECT_EQ(form->txtBahnzug->text(), "100");
        EXPECT_EQ(gDoc->GetData(4), "100");
        EXPECT_EQ(gDoc->GetData(5), "33.33333");
        EXPECT_EQ(form->txtBahnzugMM->text(), regional("33.33333"));
        form->txtBahnzug->raiseLostFocus();
        EXPECT_EQ(form->txtBahnzug->text(), "100");
        EXPECT_EQ(gDoc->GetData(4), "100");
        EXPECT_EQ(gControlLog.filter("68030006").last(), "Dynvane.DynvaneControl 68030006 100");
        EXPECT_TRUE(boxes->requests.empty());
        view.PrepareDestroy();
    }
    setViewHost(nullptr);
}

// A web tension or roller weight that a single cannot hold (beyond about 3.4E+38, e.g. pasted) is refused on
// leaving the box: a message, and the box and the document go back to the value the box held before.
TEST_F(DesignWindowTest, ValuesASingleCannotHoldAreRefusedOnEntry)
{
    ScopedMessageBoxRecorder boxes;
    frmView1 form;
    RecordingView view;
    view.form = &form;
    form.Init(&view);
    const QString huge = QString(39, QChar(u'9'));    // 1E+39
    const QString beyondDouble = QString(400, QChar(u'9'));
    struct Case {
        VbTextBox *box;
        int item;
        QString typed;
        bool refused;
    } cases[] = {
        {form.txtBahnzug, 4, huge, true},
        {form.txtBahnzug, 4, beyondDouble, true},
        {form.txtBahnzugMin, 7, huge, true},
        {form.txtWGewichtKraft, 14, huge, true},
        {form.txtBahnzug, 4, QStringLiteral("340000000000000000000000000000000000000"), false}, // 3.4E+38
        {form.txtBahnzug, 4, QStringLiteral("2500"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.item) + " " + c.typed.left(12).toStdString());
        c.box->setText(QStringLiteral("150"));
        c.box->raiseLostFocus();
        ASSERT_EQ(gDoc->GetData(c.item), "150");
        boxes->requests.clear();
        c.box->setText(c.typed);
        c.box->raiseLostFocus();
        if (c.refused) {
            ASSERT_EQ(boxes->requests.size(), 1u);
            EXPECT_EQ(boxes->requests[0].prompt, GetText(1060));
            EXPECT_FALSE(GetText(1060).isEmpty());
            EXPECT_EQ(c.box->text(), "150");
            EXPECT_EQ(gDoc->GetData(c.item), "150");
        } else {
            EXPECT_TRUE(boxes->requests.empty());
            EXPECT_NE(gDoc->GetData(c.item), "150");
        }
    }
}

TEST_F(DesignWindowTest, WarningOneAndTheBoxColours)
{
    frmView1 form;
    RecordingView view;
    view.form = &form;
    form.Init(&view);
    auto base = [](QWidget *w) { return w->palette().color(QPalette::Active, QPalette::Base); };
    struct Case {
        const char *max, *min;
        bool warning;
    };
    for (const Case &c : {Case{"100", "150", true}, Case{"150", "150", false}, Case{"0", "150", false},
                          Case{"149.9", "150", true}}) {
        SCOPED_TRACE(std::string(c.max) + " " + c.min);
        form.txtBahnzug->setText(c.max);
        form.txtBahnzugMin->setText(c.min);
        form.txtBahnzugMin->raiseLostFocus();
        EXPECT_EQ(gDoc->warnings->GetWarning(1), c.warning);
        const QColor expected = c.warning ? QColor(255, 0, 0) : QColor(255, 255, 255);
        EXPECT_EQ(base(form.txtBahnzug), expected);
        EXPECT_EQ(base(form.txtBahnzugMin), expected);
    }
    // Warning set: switching the maximum to tension per width moves the red to its two boxes.
    form.txtBahnzug->setText("100");
    form.txtBahnzug->raiseLostFocus();
    ASSERT_TRUE(gDoc->warnings->GetWarning(1));
    form.optBahnzug->button(1)->setValue(true);
    EXPECT_EQ(base(form.txtBahnzugMM), QColor(255, 0, 0));
    EXPECT_EQ(base(form.txtBahnbreite), QColor(255, 0, 0));
    EXPECT_NE(base(form.txtBahnzug), QColor(255, 0, 0));
    EXPECT_FALSE(form.txtBahnzug->isEnabled());
    // Switching the minimum shows its two boxes white until the next recolouring.
    form.optBahnzugMin->button(1)->setValue(true);
    EXPECT_EQ(base(form.txtBahnzugMMmin), QColor(255, 255, 255));
    // Clearing the web width and leaving it stores "0".
    form.txtBahnbreite->setText("");
    form.txtBahnbreite->raiseLostFocus();
    EXPECT_EQ(gDoc->GetData(6), "0");
}

TEST_F(DesignWindowTest, LoadingADesignFilePushesEveryItemAndLeavesTheDocumentUnchanged)
{
    const QString file = test::makeTempDir() + "/Presse 4.vkq";
    {
        CDoc source;
        const std::pair<int, const char *> items[] = {
            {1, "Kartonfabrik"}, {2, "A. Huber"}, {3, "Linie 2"}, {4, "1500"}, {5, "1.5"}, {6, "1000"},
            {7, "200"}, {10, "45"}, {11, "200"}, {13, "25"}, {14, "245.25"}, {16, "4"}, {20, "vertikal"},
            {25, "100000000"}, {26, "0"},
        };
        for (auto [id, text] : items)
            source.PutData(id, QString::fromUtf8(text), false);
        source.SaveFile(file);
    }
    TestHost host;
    setViewHost(&host);
    ScopedMessageBoxRecorder boxes;
    {
        gDoc->DisableUpdate();
        CSIView view;
        gDoc->EnableUpdate();
        frmView1 *form = host.form();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(gDoc->LoadFile(file));
        // File Open clears the changed flag after loading; another full push (as a new view gets) keeps it clear.
        gDoc->Reset_UserChangedData();
        gDoc->UpdateView(0);
        EXPECT_FALSE(gDoc->UserChangedData());
        EXPECT_EQ(form->txtKunde->text(), "Kartonfabrik");
        EXPECT_EQ(form->txtSachbearbeiter->text(), "A. Huber");
        EXPECT_EQ(form->txtBahnzug->text(), "1500");
        EXPECT_EQ(form->txtBahnzugMM->text(), regional("1.5"));
        EXPECT_EQ(form->txtBahnzugMin->text(), "200");
        EXPECT_EQ(form->txtWGewichtKraft->text(), regional("245.25"));
        EXPECT_EQ(form->ctrlKraft().property(dispid::input::Angle1).toInt(), 45);
        EXPECT_EQ(form->ctrlKraft().property(dispid::input::Angle2).toInt(), 200);
        EXPECT_EQ(form->optimisationPage().selectedType(), 4);
        EXPECT_EQ(form->optimisationPage().optHV->selectedIndex(), 2);
        EXPECT_EQ(form->optimisationPage().chkSonderausf[0]->value(), vbChecked);
        const QString date = gDoc->GetData(35); // the day the file was saved
        EXPECT_EQ(form->CreatingDate->text(), date.mid(8, 2) + "." + date.mid(5, 2) + "." + date.left(4));
        EXPECT_FALSE(gDoc->warnings->GetWarning(1));
        // The echoes of the full push were dropped: the document holds what the file held.
        EXPECT_EQ(gDoc->GetData(4), "1500");
        EXPECT_EQ(gDoc->GetData(20), "vertikal");
        EXPECT_TRUE(boxes->requests.empty());
        view.PrepareDestroy();
    }
    setViewHost(nullptr);
}

// A control that cannot be loaded leaves a box that names it and says what to do, in the user's language
// (the text as the catalogue holds it, read with the sqlite3 tool).
TEST_F(DesignWindowTest, AControlThatCannotBeLoadedSaysWhatToDoInTheUsersLanguage)
{
    const ControlFactory previous = setControlFactory([](const QString &, QWidget *) { return nullptr; });
    for (const auto &[language, column] : {std::pair{1, "De"}, {2, "En"}, {3, "Fr"}}) {
        SCOPED_TRACE(column);
        gLanguage = std::int16_t(language);
        QProcess sqlite;
        sqlite.start("sqlite3", {test::binDir() + "/VantrelData.mdb",
                                 QString("SELECT %1 FROM Texte WHERE ID = 1040").arg(column)});
        ASSERT_TRUE(sqlite.waitForFinished(10000));
        const QString expected = QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed()
                                     .replace("%1", "Dynvane.DynvaneControl");
        ASSERT_TRUE(expected.contains("vantrel-regsvr"));
        QWidget page;
        const std::unique_ptr<ControlSite> site = createControlSite("Dynvane.DynvaneControl", &page);
        auto *box = qobject_cast<QLabel *>(site->widget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), expected);
        EXPECT_EQ(box->property(kControlSiteLoaded), QVariant(false));
    }
    setControlFactory(previous);
}
