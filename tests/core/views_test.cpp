// The unit views against a recording design window and main window. Expected numbers are worked by hand:
// the products in single precision written with 7 significant digits, the US values rounded to 5 or 6
// significant digits and then to 3 decimals.
#include "core/document.h"
#include "core/globals.h"
#include "core/views.h"
#include "tests/core/fakes.h"
#include "tests/core/printers.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

using vantrel::test::FakeDesignWindow;
using vantrel::test::FakeViewHost;

class Views : public ::testing::Test {
protected:
    // The views reach the document through the global gDoc, so each test needs a new one. The
    // suppress flag is global as well and is cleared so that an earlier test cannot silence the
    // edits of this one.
    void SetUp() override
    {
        gSuppressChanged = false;
        gDoc = std::make_unique<CDoc>();
    }
    void TearDown() override
    {
        // The view goes first, while the document and the host still exist, since its destruction
        // talks to the design window.
        view.reset();
        gDoc.reset();
    }
    template <typename View>
    void makeView()
    {
        // When a view already exists, the new one is built before the assignment destroys the old
        // one. The log is cleared after both, which drops the construction entries of the new view
        // and the closing entries of the old.
        view = std::make_unique<View>();
        window = host.lastWindow;
        host.log.clear();
    }
    // Hands out the entries since the last call and empties the log, so consecutive checks in a
    // test each see their own entries only.
    QStringList takeLog()
    {
        QStringList log = host.log;
        host.log.clear();
        return log;
    }

    // The host is declared before the view, so it is constructed earlier and destroyed later. The
    // window pointer owns nothing and is valid only as long as the view it was taken from.
    FakeViewHost host;
    std::unique_ptr<CView> view;
    FakeDesignWindow *window = nullptr;
};

TEST_F(Views, SiViewBuildsItsDesignWindow)
{
    // The view is built directly because makeView would throw away the construction log, which is
    // what this test compares, order included.
    view = std::make_unique<CSIView>();
    EXPECT_EQ(host.theView(), view.get());
    ASSERT_NE(host.lastWindow, nullptr);
    EXPECT_EQ(host.lastWindow->attachedView, view.get());
    const QStringList expected{
        QStringLiteral("theView set"), QStringLiteral("createDesignWindow"), QStringLiteral("Init"),
        QStringLiteral("Height 7000"), QStringLiteral("Width 12000"), QStringLiteral("Left 0"),
        QStringLiteral("Top 0"), QStringLiteral("Show"), QStringLiteral("ctrlKraft.UnitName N"),
        QStringLiteral("DynvaneControlOpt1.UnitName N"),
    };
    EXPECT_EQ(host.log, expected);
    EXPECT_EQ(host.log.filter(QStringLiteral("UpdateData")).size(), 0); // the constructor shows no items

    host.log.clear();
    // Destroying the view must unload the window, then destroy it, and only then clear the host's
    // view pointer.
    view.reset();
    EXPECT_EQ(host.log, (QStringList{QStringLiteral("Unload"), QStringLiteral("destroyed"),
                                     QStringLiteral("theView cleared")}));
    EXPECT_EQ(host.theView(), nullptr);
}

TEST_F(Views, UsViewLabelsItsUnitsAndHidesTheWeightForce)
{
    // Force and weight both read "lb" in this view. Besides relabelling, the constructor hides the
    // option, the box and the label of the weight force, and does so after the window is shown.
    view = std::make_unique<CAmView>();
    const QStringList expected{
        QStringLiteral("theView set"), QStringLiteral("createDesignWindow"), QStringLiteral("Init"),
        QStringLiteral("Height 7000"), QStringLiteral("Width 12000"), QStringLiteral("Left 0"),
        QStringLiteral("Top 0"), QStringLiteral("Show"), QStringLiteral("lbl_N = lb"), QStringLiteral("lbl_KG = lb"),
        QStringLiteral("lbl_MM = in"), QStringLiteral("lbl_NproMM = pli"), QStringLiteral("ctrlKraft.UnitName lb"),
        QStringLiteral("DynvaneControlOpt1.UnitName lb"), QStringLiteral("optWalzengewicht(1).Visible 0"),
        QStringLiteral("txtWGewichtKraft.Visible 0"), QStringLiteral("lbl_N(2).Visible 0"),
    };
    EXPECT_EQ(host.log, expected);
}

TEST_F(Views, ForwardsTheWindowOperations)
{
    makeView<CSIView>();
    view->Resize();
    view->SelectTab(3);
    EXPECT_EQ(view->GetSelectedTabIndex(), 3);
    view->UpdateDoc();
    view->ChangeLanguage();
    // This call detaches the window while the view object itself lives on, so the window no longer
    // points at a view that is about to go. Reading the tab index leaves no entry in the log.
    view->PrepareDestroy();
    EXPECT_EQ(window->attachedView, nullptr);
    const QStringList expected{
        QStringLiteral("Width 12000"), QStringLiteral("Height 7000"), QStringLiteral("tabMain 3"),
        QStringLiteral("UpdateDoc"), QStringLiteral("TranslateForm"), QStringLiteral("DisconnectFromViewObj"),
    };
    EXPECT_EQ(takeLog(), expected);
}

struct Edit {
    std::int32_t id;
    const char *text;
};
// Each case stores its starting items, makes one edit and then checks both the stored items and
// the exact pushes. An empty list of pushes means the window must hear nothing.
struct Derivation {
    std::vector<Edit> before; // stored first, without looking
    Edit edit;
    std::vector<Edit> stored;  // items afterwards
    QStringList pushed;        // what reached the window
};

TEST_F(Views, SiViewDerivesTheFollowingItems)
{
    // Item 5 is item 4 over item 6, so 100 over 3 gives 33.33333, and a missing or zero item 6
    // leaves it empty without a push. Item 8 is item 7 over item 9 in the same way. Items 13 and
    // 14 differ by the factor 9.81: 50 gives 490.5. A comma counts as a decimal point, so 2,5
    // times 1000 is 2500. Items 23 and 24 are pushed back although nothing is derived from them.
    const Derivation cases[] = {
        {{}, {4, "100"}, {{4, "100"}, {5, ""}}, {}},
        {{{6, "0"}}, {4, "100"}, {{5, ""}}, {}},
        {{{6, "3"}}, {4, "100"}, {{5, "33.33333"}}, {QStringLiteral("UpdateData 5 33.33333")}},
        {{}, {5, "2,5"}, {{5, "2,5"}, {4, "0"}}, {QStringLiteral("UpdateData 4 0")}},
        {{{5, "2,5"}}, {6, "1000"}, {{4, "2500"}}, {QStringLiteral("UpdateData 4 2500")}},
        {{{9, "250"}}, {7, "50"}, {{8, "0.2"}}, {QStringLiteral("UpdateData 8 0.2")}},
        {{{8, "0.4"}}, {9, "0.5"}, {{7, "0.2"}}, {QStringLiteral("UpdateData 7 0.2")}},
        {{}, {13, "50"}, {{14, "490.5"}}, {QStringLiteral("UpdateData 14 490.5")}},
        {{}, {14, "100"}, {{13, "10.19368"}}, {QStringLiteral("UpdateData 13 10.19368")}},
        {{}, {13, "abc"}, {{13, "abc"}, {14, "0"}}, {QStringLiteral("UpdateData 14 0")}},
        {{}, {23, "DALN"}, {{23, "DALN"}}, {QStringLiteral("UpdateData 23 DALN")}},
        {{}, {24, ".Q20"}, {{24, ".Q20"}}, {QStringLiteral("UpdateData 24 .Q20")}},
        {{}, {1, "Kunde"}, {{1, "Kunde"}}, {}},
        {{}, {18, "1000"}, {{18, "1000"}}, {}},
    };
    for (const Derivation &c : cases) {
        // The document is replaced for each case, because items left from the previous one would
        // feed the next derivation.
        gDoc = std::make_unique<CDoc>();
        makeView<CSIView>();
        for (const Edit &e : c.before)
            gDoc->PutData(e.id, QString::fromUtf8(e.text), false);
        view->ReceiveDataFromForm(c.edit.id, QString::fromUtf8(c.edit.text));
        for (const Edit &e : c.stored)
            EXPECT_EQ(gDoc->GetData(e.id), QString::fromUtf8(e.text)) << "edit " << c.edit.id << " item " << e.id;
        EXPECT_EQ(takeLog(), c.pushed) << "edit " << c.edit.id;
        EXPECT_TRUE(gDoc->UserChangedData());
    }
}

TEST_F(Views, NothingIsStoredWhileUpdatesAreOff)
{
    makeView<CSIView>();
    // With 3 in item 6, an accepted edit of item 4 would also derive 33.33333 for item 5. Both
    // items staying empty shows that neither the edit nor its derivation got through.
    gDoc->PutData(6, QStringLiteral("3"), false);
    // Resetting the flag first makes sure the later check speaks about the blocked edit alone.
    gDoc->Reset_UserChangedData();
    gDoc->DisableUpdate();
    view->ReceiveDataFromForm(4, QStringLiteral("100"));
    EXPECT_EQ(gDoc->GetData(4), QString());
    EXPECT_EQ(gDoc->GetData(5), QString());
    EXPECT_FALSE(gDoc->UserChangedData());
    EXPECT_TRUE(takeLog().isEmpty());
}

TEST_F(Views, UsViewStoresSiValues)
{
    makeView<CAmView>();
    // One lb counts as 4.449741 N, so 100 is stored as 444.9741. Showing that stored value again
    // must give back exactly the 100 that was typed.
    view->ReceiveDataFromForm(4, QStringLiteral("100"));
    EXPECT_EQ(gDoc->GetData(4), QStringLiteral("444.9741"));
    view->UpdateValue(4, gDoc->GetData(4));
    EXPECT_EQ(takeLog(), QStringList{QStringLiteral("UpdateData 4 100")});

    // Lengths, forces and weights are converted before storing: 10 in becomes 254 mm. Text without
    // a number becomes "0", also when it is empty, and 1e999 is held at the largest
    // single-precision value. Items 18, 19, 22 and 36 pass through as typed, and "40,5" even keeps
    // its comma.
    const std::vector<std::pair<Edit, const char *>> edits{
        {{6, "10"}, "254"},          {{13, "110.231"}, "49.99994"}, {{5, "1"}, "0.1751867"},
        {{4, "abc"}, "0"},           {{4, ""}, "0"},                 {{4, "1e999"}, "3.402823E+38"},
        {{18, "1000"}, "1000"},      {{19, "500"}, "500"},           {{22, "40,5"}, "40,5"},
        {{36, "12.5"}, "12.5"},      {{21, "315"}, "315"},           {{29, "12"}, "12"},
        {{1, "M\xc3\xbcller"}, "M\xc3\xbcller"}, {{10, "45"}, "45"},
    };
    // The edits share one document, and some derive other items along the way. Each item is
    // therefore read back right after its own edit, before a later one can overwrite it.
    for (const auto &[edit, stored] : edits) {
        view->ReceiveDataFromForm(edit.id, QString::fromUtf8(edit.text));
        EXPECT_EQ(gDoc->GetData(edit.id), QString::fromUtf8(stored)) << edit.id << " " << edit.text;
    }
}

TEST_F(Views, UsViewShowsUsValues)
{
    makeView<CAmView>();
    // Stored text that is empty or no number shows as "0" for a converted item. The sign survives
    // the rounding: -10 N shows as -2.247.
    const std::pair<Edit, const char *> shown[] = {
        {{4, "1000"}, "224.732"}, {{6, "100"}, "3.937"}, {{5, "4"}, "22.833"}, {{13, "50"}, "110.231"},
        {{7, ""}, "0"},           {{14, "x"}, "0"},      {{18, "1000"}, "1000"}, {{19, "500"}, "500"},
        {{22, "40"}, "40"},       {{36, "12.5"}, "12.5"}, {{1, "Kunde"}, "Kunde"}, {{10, "90"}, "90"},
        {{32, "-10"}, "-2.247"},  {{9, "25.4"}, "1"},
    };
    for (const auto &[item, text] : shown) {
        gDoc->PutData(item.id, QString::fromUtf8(item.text), false);
        // Reading an item and pushing it are two separate ways to the same shown text. Both start
        // from the stored SI value and have to agree.
        EXPECT_EQ(view->GetData(item.id), QString::fromUtf8(text)) << item.id << " " << item.text;
        view->UpdateValue(item.id, QString::fromUtf8(item.text));
        EXPECT_EQ(takeLog(), QStringList{QStringLiteral("UpdateData %1 %2").arg(item.id).arg(QString::fromUtf8(text))});
    }
}

TEST_F(Views, UsDerivationWorksOnTheSiValues)
{
    makeView<CAmView>();
    gDoc->PutData(6, QStringLiteral("254"), false); // 10 in
    // The typed value is converted before the derivation. Dividing the raw 100 by 254 would mix
    // units and give about 0.39 for item 5.
    view->ReceiveDataFromForm(4, QStringLiteral("100")); // lb
    // 444.9741 N over 254 mm is 1.751867 N/mm, which shows as 10 pli.
    EXPECT_EQ(gDoc->GetData(5), QStringLiteral("1.751867"));
    EXPECT_EQ(takeLog(), QStringList{QStringLiteral("UpdateData 5 10")});
}

// The design window shows every pushed item in its box, and the box's change handler hands the shown text
// back as an edit. That echo of a derived item must not derive the typed item again from the rounded value:
// 1 N over 3 mm gives 0.3333333 N/mm, and 0.3333333 x 3 would turn the typed 1 into 0.9999999.
TEST_F(Views, TheEchoOfADerivedItemLeavesTheTypedItemAsTyped)
{
    struct Case {
        bool us;
        std::vector<Edit> before; // SI values
        Edit typed;               // in the view's units
        std::vector<Edit> stored; // SI values afterwards
    };
    const Case cases[] = {
        {false, {{6, "3"}}, {4, "1"}, {{4, "1"}, {5, "0.3333333"}}},
        {false, {{6, "3"}}, {4, "100"}, {{4, "100"}, {5, "33.33333"}}},
        {false, {{9, "7"}}, {7, "10"}, {{7, "10"}, {8, "1.428571"}}},
        // 2,5 N/mm over 3 mm is 7.5 N; the width typed last leaves the tension per width alone.
        {false, {{5, "2.5"}}, {6, "3"}, {{5, "2.5"}, {6, "3"}, {4, "7.5"}}},
        {false, {}, {13, "0.7"}, {{13, "0.7"}, {14, "6.867"}}},
        // 100 lb is 444.9741 N; over 3 in (76.2 mm) that is 5.839555 N/mm (33.333 pli shown).
        {true, {{6, "76.2"}}, {4, "100"}, {{4, "444.9741"}, {5, "5.839555"}}},
        // 33.333 pli is 5.839497 N/mm; times 76.2 mm that is 444.9697 N (99.999 lb shown).
        {true, {{6, "76.2"}}, {5, "33.333"}, {{5, "5.839497"}, {4, "444.9697"}}},
        // 110 lb is 49.89516 kg, whose weight is 489.4715 N.
        {true, {}, {13, "110"}, {{13, "49.89516"}, {14, "489.4715"}}},
    };
    for (const Case &c : cases) {
        gDoc = std::make_unique<CDoc>();
        if (c.us)
            makeView<CAmView>();
        else
            makeView<CSIView>();
        // As the window's boxes do: a text that differs from the one shown raises the change handler.
        std::map<std::int32_t, QString> shown;
        // The new text is recorded before the edit is raised, so a nested push of the same text
        // finds no difference and the chain ends. An item not shown yet counts as empty, so its
        // first push with a value does raise an edit.
        window->onUpdateData = [this, &shown](std::int32_t id, const QString &data) {
            if (std::exchange(shown[id], data) != data)
                view->ReceiveDataFromForm(id, data);
        };
        for (const Edit &e : c.before)
            gDoc->PutData(e.id, QString::fromUtf8(e.text), false);
        // The box already shows what the user typed when the edit arrives. Without this entry, a
        // push of the same text back to that box would look like a second edit.
        shown[c.typed.id] = QString::fromUtf8(c.typed.text);
        view->ReceiveDataFromForm(c.typed.id, QString::fromUtf8(c.typed.text));
        for (const Edit &e : c.stored)
            EXPECT_EQ(gDoc->GetData(e.id), QString::fromUtf8(e.text))
                << (c.us ? "US" : "SI") << " edit " << c.typed.id << " item " << e.id;
        // The handler refers to the map of this pass by reference, so it has to be removed before
        // the map goes out of scope.
        window->onUpdateData = nullptr;
    }
}

TEST_F(Views, CaptionsAndSensorForces)
{
    makeView<CSIView>();
    EXPECT_EQ(view->GetNennkraftCaption(1000), QStringLiteral("1000 N"));
    EXPECT_EQ(view->GetDurchmesserCaption(40), QStringLiteral("40 mm"));
    EXPECT_EQ(view->GetSensorForceValueInOwnUnit(1000.0f), 1000.0f);
    EXPECT_EQ(view->GetSensorForceValueInOwnUnit(12.345f), 12.345f);
    makeView<CAmView>();
    // The US captions keep the metric figure and put the converted one in brackets, rounded to
    // whole lb or hundredths of an inch: 1000 N is 224.73 lb, shown as 225, and 40 over 25.4 is
    // 1.57. The sensor force is a plain number with two decimals here, while the SI view returns
    // its argument unchanged.
    EXPECT_EQ(view->GetNennkraftCaption(1000), QStringLiteral("1000N (225lb)"));
    EXPECT_EQ(view->GetDurchmesserCaption(40), QStringLiteral("40mm (1.57in)"));
    EXPECT_EQ(view->GetNennkraftCaption(50000), QStringLiteral("50000N (11237lb)"));
    EXPECT_EQ(view->GetSensorForceValueInOwnUnit(1000.0f), 224.73f);
}

TEST_F(Views, FullPushReachesTheWindowConverted)
{
    makeView<CAmView>();
    gDoc->PutData(4, QStringLiteral("1000"), false);
    gDoc->PutData(1, QStringLiteral("Kunde"), false);
    // The window echoes every shown value as an edit; a full push must not take them in.
    window->onUpdateData = [this](std::int32_t id, const QString &data) { view->ReceiveDataFromForm(id, data); };
    gDoc->Reset_UserChangedData();
    // The argument 0 pushes all the items in ascending order, so the entry at index n belongs to
    // item n + 1. The size is asserted first because the fixed indexes below depend on it.
    gDoc->UpdateView(0);
    const QStringList log = takeLog();
    ASSERT_EQ(log.size(), 39);
    EXPECT_EQ(log[0], QStringLiteral("UpdateData 1 Kunde"));
    EXPECT_EQ(log[3], QStringLiteral("UpdateData 4 224.732"));
    EXPECT_EQ(log[4], QStringLiteral("UpdateData 5 0"));
    EXPECT_EQ(log[9], QStringLiteral("UpdateData 10 90"));
    EXPECT_EQ(log[38], QStringLiteral("UpdateData 39 "));
    // If the echoes were taken in, 224.732 lb would come back as slightly less than 1000 N, and
    // the "0" shown for item 5 would replace its empty text.
    EXPECT_EQ(gDoc->GetData(4), QStringLiteral("1000"));
    EXPECT_EQ(gDoc->GetData(5), QString());
    EXPECT_FALSE(gDoc->UserChangedData());
}

TEST_F(Views, ViewsFollowTheCurrentDocument)
{
    makeView<CSIView>();
    // The document is swapped after the view was built. The edit must land in the new one, so a
    // view may not hold on to the document it started with.
    gDoc = std::make_unique<CDoc>();
    view->ReceiveDataFromForm(3, QStringLiteral("new"));
    EXPECT_EQ(gDoc->GetData(3), QStringLiteral("new"));
    EXPECT_EQ(view->GetData(3), QStringLiteral("new"));
    gDoc.reset();
    view->ReceiveDataFromForm(3, QStringLiteral("none")); // no document: nothing happens
    EXPECT_EQ(view->GetData(3), QString());
}

} // namespace
