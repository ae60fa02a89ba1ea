/*
 * Checks the design document in memory: its defaults, the changed mark, the update lock and what
 * it pushes to the view. The fixture puts the document into the global gDoc and a recording view
 * into the fake host, so a push travels from the document through the host to the view, which may
 * call back into gDoc while the push is still running. Many cases turn on that way back: a full
 * push shields the document from the answers, a push of one item does not. The changed mark also
 * depends on the global gSuppressChanged, which SetUp therefore clears before it creates the
 * document.
 */
#include "core/document.h"
#include "core/globals.h"
#include "tests/core/fakes.h"
#include "tests/core/printers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// A view that records what the document pushes and may answer with an echo, as the design window does.
class RecordingView : public vantrel::test::NullView {
public:
    // Records first, then answers, then throws, so a push that fails is still found in pushed.
    void UpdateValue(std::int32_t lID, const QString &data) override
    {
        pushed.emplace_back(lID, data);
        // The answer is stored without a push; with one, view and document would call each other
        // without end.
        if (echo && gDoc)
            gDoc->PutData(lID, QStringLiteral("echo"), false);
        if (throwAt == lID)
            throw std::runtime_error("push failed");
    }

    // Item id and text in the order of arrival.
    std::vector<std::pair<std::int32_t, QString>> pushed;
    bool echo = false;
    // Item ids start at 1, so 0 means that no push throws.
    int throwAt = 0;
};

class Document : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousDate = vantrel::setDateSource([] { return QDate(2024, 3, 7); });
        // Set before the document is created, so that a push from its constructor would be
        // recorded too.
        host.setTheView(&view);
        gSuppressChanged = false;
        gDoc = std::make_unique<CDoc>();
    }
    void TearDown() override
    {
        // The document goes first, while view and host still exist.
        gDoc.reset();
        vantrel::setDateSource(std::move(m_previousDate));
    }
    vantrel::test::FakeViewHost host;
    RecordingView view;
    vantrel::DateSource m_previousDate;
};

TEST_F(Document, NewDocumentHoldsTheDefaults)
{
    for (int id = 1; id <= 39; ++id) {
        QString expected;
        if (id == 35)
            expected = QStringLiteral("2024-03-07");
        else if (id == 10)
            expected = QStringLiteral("90");
        else if (id == 11)
            expected = QStringLiteral("180");
        else if (id == 21)
            expected = QStringLiteral("315");
        EXPECT_EQ(gDoc->GetData(id), expected) << id;
    }
    EXPECT_FALSE(gDoc->UserChangedData());
    EXPECT_FALSE(gDoc->warnings->has_warnings());
    EXPECT_TRUE(view.pushed.empty());

    // Creating a document also switches the global suppression off.
    gSuppressChanged = true;
    CDoc other;
    EXPECT_FALSE(gSuppressChanged);
    EXPECT_FALSE(other.UserChangedData());
}

TEST_F(Document, IdsOutsideTheItemsAddressNothing)
{
    // 0 and 40 lie directly beside the valid range of 1 to 39.
    for (int id : {0, 40, -1, 1000}) {
        gDoc->PutData(id, QStringLiteral("x"), true);
        EXPECT_EQ(gDoc->GetData(id), QString()) << id;
    }
    EXPECT_FALSE(gDoc->UserChangedData());
    EXPECT_TRUE(view.pushed.empty());
    // An id out of range pushes nothing, whereas 0 stands for all items.
    gDoc->UpdateView(40);
    EXPECT_TRUE(view.pushed.empty());
}

TEST_F(Document, PutDataMarksChangedUnlessSuppressed)
{
    gDoc->PutData(10, QStringLiteral("90"), false); // the same text still counts as a change
    EXPECT_TRUE(gDoc->UserChangedData());
    gDoc->Reset_UserChangedData();
    EXPECT_FALSE(gDoc->UserChangedData());

    // Suppression holds back just the mark; the value is stored all the same.
    gSuppressChanged = true;
    gDoc->PutData(1, QStringLiteral("  Kunde  "), false);
    gSuppressChanged = false;
    EXPECT_EQ(gDoc->GetData(1), QStringLiteral("  Kunde  ")); // stored unchanged, blanks and all
    EXPECT_FALSE(gDoc->UserChangedData());

    // The lock is stronger than suppression: value, mark and push are all dropped, even with a
    // push requested.
    gDoc->DisableUpdate();
    gDoc->PutData(1, QStringLiteral("dropped"), true);
    EXPECT_EQ(gDoc->GetData(1), QStringLiteral("  Kunde  "));
    EXPECT_FALSE(gDoc->UserChangedData());
    EXPECT_TRUE(view.pushed.empty());
    gDoc->EnableUpdate();
    gDoc->PutData(1, QStringLiteral("kept"), false);
    EXPECT_EQ(gDoc->GetData(1), QStringLiteral("kept"));
}

TEST_F(Document, PushOnlyWhenAsked)
{
    gDoc->PutData(4, QStringLiteral("100"), false);
    EXPECT_TRUE(view.pushed.empty());
    gDoc->PutData(4, QStringLiteral("200"), true);
    ASSERT_EQ(view.pushed.size(), 1u);
    EXPECT_EQ(view.pushed[0], std::make_pair(4, QStringLiteral("200")));
}

TEST_F(Document, FullPushSendsAllItemsAndDropsEchoes)
{
    gDoc->PutData(1, QStringLiteral("A"), false);
    gDoc->Reset_UserChangedData();
    view.echo = true;
    // Locked on purpose, to show that the full push still runs and what state it leaves behind.
    gDoc->DisableUpdate();
    gDoc->UpdateView(0);
    ASSERT_EQ(view.pushed.size(), 39u);
    for (int i = 0; i < 39; ++i)
        EXPECT_EQ(view.pushed[i].first, i + 1);
    EXPECT_EQ(view.pushed[0].second, QStringLiteral("A"));
    // The list counts from 0, so index 9 holds item 10 with its default.
    EXPECT_EQ(view.pushed[9].second, QStringLiteral("90"));
    EXPECT_EQ(gDoc->GetData(1), QStringLiteral("A"));
    EXPECT_FALSE(gDoc->UserChangedData());
    // Updates are on afterwards, even though they were off before.
    view.echo = false;
    gDoc->PutData(2, QStringLiteral("B"), false);
    EXPECT_EQ(gDoc->GetData(2), QStringLiteral("B"));

    // A single push does not shield: the echo arrives as an edit.
    view.echo = true;
    // "C" is stored and pushed, and the view's answer then replaces it before PutData returns.
    gDoc->PutData(3, QStringLiteral("C"), true);
    EXPECT_EQ(gDoc->GetData(3), QStringLiteral("echo"));
}

TEST_F(Document, FullPushFillsMissingForceResultsFromTheControlsAndKeepsStoredOnes)
{
    // The window answers the pushed web tension as the force controls do: with the measuring forces they
    // work out (2 x 1000 N x cos 45 degrees for the default angles 90 and 180).
    struct ForceEchoView : RecordingView {
        void UpdateValue(std::int32_t lID, const QString &data) override
        {
            RecordingView::UpdateValue(lID, data);
            if (lID == 4 && gDoc) {
                gDoc->PutData(27, fm, false);
                // Item 28 already holds 12.5 in this test, so this 0 must be refused.
                gDoc->PutData(28, QStringLiteral("0"), false);
                gDoc->PutData(30, QStringLiteral("707.1068"), false);
                gDoc->PutData(1, QStringLiteral("not a force result"), false);
            }
        }
        QString fm = QStringLiteral("1414.214");
    } forceView;
    host.setTheView(&forceView);
    gDoc->PutData(4, QStringLiteral("1000"), false);
    gDoc->PutData(1, QStringLiteral("Customer"), false);
    gDoc->PutData(28, QStringLiteral("12.5"), false); // stored with the design
    // Cleared so that the check after the push shows that taking over results does not count as a
    // change.
    gDoc->Reset_UserChangedData();
    gDoc->UpdateView(0);
    EXPECT_EQ(gDoc->GetData(27), QStringLiteral("1414.214"));
    EXPECT_EQ(gDoc->GetData(30), QStringLiteral("707.1068"));
    EXPECT_EQ(gDoc->GetData(28), QStringLiteral("12.5")) << "a stored result stays as stored";
    EXPECT_EQ(gDoc->GetData(1), QStringLiteral("Customer")) << "only force results are taken";
    // The view gave no answer for item 31, so it stays empty.
    EXPECT_EQ(gDoc->GetData(31), QString());
    EXPECT_FALSE(gDoc->UserChangedData());

    // A result taken from the controls is taken again by the next push (the window of a new design pushes
    // before the file is read into the document), while a stored one stays.
    forceView.fm = QStringLiteral("2828.427");
    gDoc->UpdateView(0);
    EXPECT_EQ(gDoc->GetData(27), QStringLiteral("2828.427"));
    EXPECT_EQ(gDoc->GetData(28), QStringLiteral("12.5"));
    // Set outside a push, the value now counts as stored. The next push offers 2828.427 again and
    // must not replace it.
    gDoc->PutData(27, QStringLiteral("100"), false); // stored by a load or an edit
    gDoc->UpdateView(0);
    EXPECT_EQ(gDoc->GetData(27), QStringLiteral("100"));
    // forceView ends with this function, before TearDown, so the host must not keep pointing to
    // it.
    host.setTheView(&view);
}

TEST_F(Document, FullPushThatFailsLeavesUpdatesOn)
{
    // Items 1 to 11 arrive normally and the twelfth throws after being recorded, which makes 12
    // entries.
    view.throwAt = 12;
    EXPECT_THROW(gDoc->UpdateView(0), std::runtime_error);
    EXPECT_EQ(view.pushed.size(), 12u);
    gDoc->PutData(1, QStringLiteral("after"), false);
    EXPECT_EQ(gDoc->GetData(1), QStringLiteral("after"));
}

TEST_F(Document, NoViewNoPush)
{
    host.setTheView(nullptr);
    gDoc->PutData(4, QStringLiteral("1"), true);
    gDoc->UpdateView(0);
    EXPECT_EQ(gDoc->GetData(4), QStringLiteral("1"));
    EXPECT_TRUE(view.pushed.empty());
}

TEST_F(Document, ResetClearsAndStoresTheDefaultsThroughPutData)
{
    // Fills each item with a blank and its id, without marking a change; the argument decides
    // about pushing.
    gDoc->DEBUG_FILL_DATA(false);
    EXPECT_EQ(gDoc->GetData(1), QStringLiteral(" 1"));
    EXPECT_EQ(gDoc->GetData(39), QStringLiteral(" 39"));
    EXPECT_FALSE(gDoc->UserChangedData());
    EXPECT_TRUE(view.pushed.empty());
    gDoc->DEBUG_FILL_DATA(true);
    EXPECT_EQ(view.pushed.size(), 39u);

    gDoc->Reset();
    EXPECT_EQ(gDoc->GetData(1), QString());
    EXPECT_EQ(gDoc->GetData(21), QStringLiteral("315"));
    EXPECT_EQ(gDoc->GetData(35), QStringLiteral("2024-03-07"));
    EXPECT_TRUE(gDoc->UserChangedData());

    // Clearing ignores the lock, but the defaults go through PutData and are dropped. So even
    // items 10, 11, 21 and 35 end up empty.
    gDoc->DisableUpdate();
    gDoc->Reset();
    for (int id = 1; id <= 39; ++id)
        EXPECT_EQ(gDoc->GetData(id), QString()) << id;
}

TEST(ItemKeys, KeysMapToTheirItems)
{
    // Id 0 means that the key belongs to no item. Case counts: "Kunde" is item 1, "kunde" is none.
    const std::pair<const char *, int> cases[] = {
        {"Kunde", 1}, {"WalzenGMasse", 13}, {"Winkel1", 10}, {"FB5%", 36}, {"Datum", 35}, {"Auslegung", 33},
        {"kunde", 0}, {"File ID", 0}, {"RatioFMFB", 0}, {"", 0}, {"EffFG", 32}, {"Lagerboecke", 26},
    };
    for (auto [key, id] : cases)
        EXPECT_EQ(vantrel::itemOfKey(QString::fromLatin1(key)), id) << key;
    EXPECT_EQ(vantrel::designItemKeys().size(), 32u);
}

} // namespace
