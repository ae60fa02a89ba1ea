// The proposals list on the built catalogue: what it lists, what taking a row writes, and that a failing
// catalogue writes nothing.
#include "designview/forms/frmproposals.h"

#include "core/dbaccess.h"
#include "core/document.h"
#include "core/msgbox.h"
#include "core/texts.h"
#include "tests/support/testsupport.h"

#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class Proposals : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gDB.Init(vantrel::test::binDir() + QStringLiteral("/VantrelData.mdb")));
        gDoc = std::make_unique<CDoc>();
    }
    void TearDown() override { gDoc.reset(); }
    static void forces(const char *type, const char *e1, const char *e2, const char *g)
    {
        gDoc->PutData(16, type, false);
        gDoc->PutData(30, e1, false);
        gDoc->PutData(31, e2, false);
        gDoc->PutData(32, g, false);
    }
};

TEST_F(Proposals, ListsTheFittingRowsAndTakesTheCurrentOne)
{
    forces("19", "200", "20", "-50");
    frmProposals dlg;
    dlg.derating_factor = 80;
    ASSERT_TRUE(dlg.Form_Load());
    // 187.5 < force < 600 on N202: three sizes with 200 N, three with 500 N, by force then size.
    ASSERT_EQ(dlg.Grid->rowCount(), 6);
    EXPECT_EQ(dlg.Grid->columnCount(), 2);
    EXPECT_EQ(dlg.Grid->item(0, 0)->text(), "N202-15");
    EXPECT_EQ(dlg.Grid->item(5, 0)->text(), "N202-30");
    dlg.Grid->setCurrentCell(3, 0);
    dlg.takeRow();
    EXPECT_EQ(gDoc->GetData(17), "N202-20");
    EXPECT_EQ(gDoc->GetData(18), "500");
    EXPECT_EQ(gDoc->GetData(22), "");
}

TEST_F(Proposals, JournalFamilyShowsTheStandardColumn)
{
    forces("2", "0", "0", "0");
    gDoc->PutData(17, "DALN16", false);
    frmProposals dlg;
    ASSERT_TRUE(dlg.Form_Load());
    ASSERT_EQ(dlg.Grid->columnCount(), 4);
    ASSERT_EQ(dlg.Grid->rowCount(), 9); // every DALN16 row: no forces known
    int standards = 0, firstStandard = -1;
    for (int r = 0; r < 9; ++r) {
        if (dlg.Grid->item(r, 3)->text() == "x" && standards++ == 0)
            firstStandard = r;
    }
    EXPECT_EQ(standards, 3);
    dlg.Grid->setCurrentCell(firstStandard, 0);
    dlg.takeRow();
    EXPECT_EQ(gDoc->GetData(22), "12");
}

// BALN, HALN and WALN list only the rows of the design's mounting: lower 6000, upper 20000 holds only
// BALN63 10000 N, which the catalogue has for horizontal mounting alone.
TEST_F(Proposals, MountingFamiliesListOnlyRowsOfTheMounting)
{
    struct Case {
        const char *mounting;
        int rows;
    } cases[] = {{"horizontal", 1}, {"horizontalG", 1}, {"vertikal", 0}, {"vertikalG", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mounting);
        ScopedMessageBoxRecorder messages;
        forces("4", "6000", "1000", "0");
        gDoc->PutData(20, c.mounting, false);
        frmProposals dlg;
        dlg.derating_factor = 100;
        dlg.Form_Load();
        EXPECT_EQ(dlg.Grid->rowCount(), c.rows);
        if (c.rows) {
            EXPECT_EQ(dlg.Grid->item(0, 0)->text(), "BALN63");
        }
    }
}

TEST_F(Proposals, NothingFitsOrAFailingCatalogueWritesNothing)
{
    ScopedMessageBoxRecorder boxes;
    forces("5", "0", "0", "-100"); // upper bound 0: nothing fits
    gDoc->PutData(27, "600", false);
    gDoc->PutData(28, "10", false);
    frmProposals dlg;
    EXPECT_FALSE(dlg.Form_Load());
    ASSERT_EQ(boxes->requests.size(), 1u);
    EXPECT_TRUE(boxes->requests[0].prompt.endsWith(GetText(507)));
    forces("21", "100", "10", "0"); // no catalogue table
    frmProposals broken;
    EXPECT_FALSE(broken.Form_Load());
    ASSERT_EQ(boxes->requests.size(), 2u);
    EXPECT_EQ(boxes->requests[1].prompt, GetText(501));
    EXPECT_EQ(boxes->requests[1].title, GetText(500));
    broken.takeRow();
    EXPECT_EQ(gDoc->GetData(17), "");
    EXPECT_EQ(gDoc->GetData(18), "");
}

} // namespace
