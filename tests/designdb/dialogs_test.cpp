// The design database dialogs offscreen, with the catalogue's texts: saving and overwriting, the grid's
// sort and selection rules, rename, delete and load, a V1 database chosen by mistake, the V1 import, and the
// commands of the real main window. Screenshots of the three dialogs go to the test folder.
#include "core/dbaccess.h"
#include "core/document.h"
#include "core/formsupport.h"
#include "app/frmmain.h"
#include "app/startup.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/settings.h"
#include "core/texts.h"
#include "designdb/forms/dbwindows.h"
#include "designdb/forms/designlistdialog.h"
#include "designdb/forms/frmimportv1.h"
#include "designdb/forms/inputbox.h"
#include "platform/filedialog.h"
#include "platform/fonts.h"
#include "platform/printers.h"
#include "platform/twips.h"
#include "platform/vbwidgets.h"
#include "tests/designdb/fixtures.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::designdb;
using vantrel::test::sqlite3Tool;

namespace {

// Registry path under which these tests read and write UserDB, Language and Unit. The dialogs are
// expected to pick up values written here, so it has to match the path the program itself uses.
const QString kKey = QStringLiteral("Software\\VKQ AG\\Vantrel\\2.0\\");
// A design name holding a quote, a closing bracket, a second statement and an SQL comment mark.
// Pasted into SQL text it would end the string early; the tests save, rename and import with it
// and expect it back character for character, so it must be handled as data.
const QString kNasty = QStringLiteral("O'Brien'); DROP TABLE Auslegungen;--");

QString userDB() { return gRegistry.GetSettingString(CRegistryAccess::HKEY_LOCAL_MACHINE, kKey, "UserDB", "<none>"); }
void setUserDB(const QString &p) { gRegistry.SaveSettingString(CRegistryAccess::HKEY_LOCAL_MACHINE, kKey, "UserDB", p); }

// Comparing the whole list checks the number and the order of the message boxes as well as their
// texts.
QStringList prompts(const RecordingMessageBoxService &m)
{
    QStringList p;
    for (const auto &r : m.requests)
        p << r.prompt;
    return p;
}

// Cell texts from the top row down, in the order shown. Each cell of the column needs an item,
// because the pointer is used without a check.
QStringList column(const QTableWidget *grid, int c)
{
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r)
        texts << grid->item(r, c)->text();
    return texts;
}

// Gives each test an empty registry, a new document and its own folder, and answers message boxes,
// file dialogs and input boxes from the test, so that no modal window waits for a user.
class DesignDatabaseDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Opened once for the whole suite, while the state that tests change is renewed in SetUp.
        ASSERT_TRUE(gDB.Init(test::binDir() + "/VantrelData.mdb"));
        forms::installCatalogueTexts();
        // The program's own font, as its start sets it.
        platform::installFontSubstitutions();
        QApplication::setFont(platform::formFont());
    }
    void SetUp() override
    {
        // A new folder per test means UserDB starts out absent. The save test needs this to begin
        // with no database open.
        qputenv("VANTREL_REGISTRY", test::makeTempDir().toLocal8Bit());
        gLanguage = 2;
        gUnitSystem = 1;
        gDoc = std::make_unique<CDoc>();
        dir = test::makeTempDir();
        // The callback holds a pointer to this fixture, so TearDown has to take it out again
        // before the fixture is destroyed. Each request is recorded even if it gets no answer;
        // with the list of answers empty the box behaves as cancelled.
        previousAnswerer = forms::setInputBoxAnswerer([this](const forms::InputBoxRequest &r) -> std::optional<QString> {
            inputs.push_back(r);
            if (renameAnswers.empty())
                return std::nullopt;
            // Copied before the erase, which would leave a reference to the first element
            // dangling.
            auto a = renameAnswers.front();
            renameAnswers.erase(renameAnswers.begin());
            return a;
        });
    }
    void TearDown() override
    {
        // Both the answerer and the date source outlive the test, so they are put back here for
        // whichever test runs next.
        forms::setInputBoxAnswerer(std::move(previousAnswerer));
        setDateSource(nullptr);
    }
    // A database with designs saved on the given days, in this order.
    QString databaseWith(const QList<std::pair<QString, QDate>> &designs)
    {
        // The name is fixed within the test's folder, so a second call in the same test would meet
        // the first database.
        const QString path = dir + "/designs.vd2";
        CDBAccess db;
        EXPECT_TRUE(createDesignDatabase(db, path));
        // IDs follow the order of saving, starting at 1. With "Middle", "newest", "Oldest" the
        // tests therefore expect 1, 2 and 3, whatever the dates are.
        for (const auto &[name, day] : designs) {
            setDateSource([day] { return day; });
            // A separate document leaves gDoc alone. Field 1 gets a customer derived from the
            // name, which later shows which design was really loaded, even after a rename.
            CDoc doc;
            doc.PutData(1, name + " customer", false);
            EXPECT_TRUE(saveDesign(db, doc, name, {}, 0).ok());
        }
        setDateSource(nullptr);
        return path;
    }
    void screenshot(QWidget &w, const char *name)
    {
        // The events have to run before the grab so that the layout is finished. The widget stays
        // visible afterwards, and the resize checks in the grid test depend on that, since Qt
        // holds back resize events for hidden widgets.
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QStringLiteral("%1/%2.png").arg(test::binDir() + "/../tests", name)));
    }

    ScopedMessageBoxRecorder messages;
    platform::ScopedFileDialogAnswerer files;
    std::vector<forms::InputBoxRequest> inputs;
    // Taken from the front, one per input box. An entry of nullopt stands for Cancel.
    std::vector<std::optional<QString>> renameAnswers;
    forms::InputBoxAnswerer previousAnswerer;
    QString dir;
};

} // namespace

TEST_F(DesignDatabaseDialogs, SaveCreatesADatabaseStoresTheDesignAndAnotherSaveOverwritesIt)
{
    // Declared outside the dialogs because it carries the sort order from one opening to the next.
    DesignListDialog::State state;
    {
        frmDBSave dialog(state);
        EXPECT_EQ(dialog.Grid->rowCount(), 0);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Save to database")) << "translated from Captions";
        dialog.cmdSave->click();
        EXPECT_EQ(prompts(*messages), QStringList{GetText(513)}) << "no database open";
        // Cleared so that the empty check after the real save speaks for that save alone.
        messages->requests.clear();

        // The answer has no extension; the path expected below ends in ".vd2", so the dialog has
        // to add it.
        files->answers = {dir + "/new"};
        dialog.cmdNew->click();
        ASSERT_EQ(files->requests.size(), 1u);
        EXPECT_EQ(files->requests[0].title, GetText(7));
        EXPECT_EQ(files->requests[0].filter, QStringLiteral("Vantrel 2 Database (*.vd2)|*.vd2"));
        EXPECT_EQ(userDB(), dir + "/new.vd2");
        EXPECT_EQ(dialog.lblDatabasePath->text(), dir + "/new.vd2");
        EXPECT_EQ(dialog.txtName->text(), QStringLiteral("Unnamed1"));

        gDoc->PutData(1, QStringLiteral("Papierfabrik"), false);
        dialog.txtName->setText(kNasty);
        dialog.cmdSave->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(messages->requests.empty());
    }
    // Saving writes the name into field 33 and "D" into field 34 of the open document, the same
    // values that loading sets, and it resets the mark for user changes that PutData had caused.
    EXPECT_EQ(gDoc->GetData(33), kNasty);
    EXPECT_EQ(gDoc->GetData(34), QStringLiteral("D"));
    EXPECT_FALSE(gDoc->UserChangedData());
    const QString path = dir + "/new.vd2";
    // Read with the separate sqlite3 tool, so the check sees what is in the file and not what the
    // dialog believes. The tool puts "|" between columns.
    EXPECT_EQ(sqlite3Tool(path, "SELECT ID, Auslegung, Kunde, Version FROM Auslegungen"),
              QString("1|" + kNasty + "|Papierfabrik|V2"));

    // The next opening proposes the document's name and selects its row; saving overwrites that design.
    gDoc->PutData(1, QStringLiteral("Papierfabrik Süd"), false);
    frmDBSave again(state);
    EXPECT_EQ(again.txtName->text(), kNasty);
    EXPECT_EQ(again.selectedDesign(), 1);
    EXPECT_EQ(again.gridColSel(), 7) << "the whole row";
    again.cmdSave->click();
    // One row, still with ID 1, shows that the design was updated in place and not added a second
    // time.
    EXPECT_EQ(sqlite3Tool(path, "SELECT ID, Kunde FROM Auslegungen"), QStringLiteral("1|Papierfabrik Süd"));
    screenshot(again, "frmDBSave");
}

TEST_F(DesignDatabaseDialogs, TheGridSortsSelectsRenamesDeletesAndLoads)
{
    // The dates differ from the saving order, and "newest" is lower case on purpose: a sort by
    // character code would put it after "Oldest", one that ignores case puts it between "Middle"
    // and "Oldest".
    setUserDB(databaseWith({{"Middle", QDate(2023, 5, 1)}, {"newest", QDate(2024, 1, 2)}, {"Oldest", QDate(2021, 9, 30)}}));
    DesignListDialog::State state;
    frmDBLoad dialog(state);
    EXPECT_EQ(column(dialog.Grid, 0), QStringList({"newest", "Middle", "Oldest"}));
    EXPECT_EQ(column(dialog.Grid, 2), QStringList({"02.01.2024", "01.05.2023", "30.09.2021"}));
    EXPECT_EQ(dialog.selectedDesign(), 2) << "right after opening the newest design is the current row";

    dialog.clickHeader(2); // first click on the date: oldest first, the whole date column selected
    EXPECT_EQ(column(dialog.Grid, 0), QStringList({"Oldest", "Middle", "newest"}));
    // Selecting a column leaves no current design, which is reported as -1.
    EXPECT_EQ(dialog.selectedDesign(), -1);
    dialog.cmdLoad->click();
    EXPECT_EQ(dialog.result(), 0) << "a selected column is no design";
    dialog.clickHeader(2);
    EXPECT_EQ(column(dialog.Grid, 0), QStringList({"newest", "Middle", "Oldest"}));
    dialog.clickHeader(0); // another column: ascending, without regard to case
    EXPECT_EQ(column(dialog.Grid, 0), QStringList({"Middle", "newest", "Oldest"}));
    EXPECT_EQ(state.SortColumn, 0);
    EXPECT_TRUE(state.SortAscending);

    // clickCell counts data rows from 1, while Grid->item counts from 0: row 3 here is item(2, 0)
    // below.
    dialog.clickCell(3, 4); // Oldest
    EXPECT_EQ(dialog.selectedDesign(), 3);
    // The first click takes the nullopt, the second the new name. The second box still proposing
    // "Oldest" proves that the cancelled one changed nothing.
    renameAnswers = {std::nullopt, kNasty};
    dialog.cmdRename->click(); // Cancel: nothing
    dialog.cmdRename->click();
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[1].title, QStringLiteral("Umbenennen"));
    EXPECT_EQ(inputs[1].defaultText, QStringLiteral("Oldest"));
    EXPECT_EQ(dialog.Grid->item(2, 0)->text(), kNasty);
    EXPECT_EQ(sqlite3Tool(userDB(), "SELECT Auslegung FROM Auslegungen WHERE ID = 3"), kNasty);

    dialog.clickCell(1, 0); // Middle
    dialog.cmdDelete->click();
    EXPECT_EQ(column(dialog.Grid, 0), QStringList({"newest", kNasty}));
    EXPECT_EQ(dialog.selectedDesign(), -1) << "no design selected after a delete";
    // The remaining designs keep their IDs; nothing is renumbered after ID 1 is gone.
    EXPECT_EQ(sqlite3Tool(userDB(), "SELECT group_concat(ID) FROM Auslegungen"), QStringLiteral("2,3"));
    screenshot(dialog, "frmDBLoad");

    // Resizing moves the grid's edges and the buttons with the window; it can't get smaller than its minimum.
    auto tw = [&](int twips) { return platform::twipsToPixels(&dialog, twips); };
    // Expected sizes are worked out in twips and then converted, so they hold at any screen
    // resolution. The grid is 12000 - 240 = 11760 wide and 7000 - 2190 = 4810 high; one pixel is
    // allowed for rounding.
    dialog.resize(tw(12000), tw(7000));
    QApplication::processEvents();
    EXPECT_NEAR(dialog.Grid->width(), tw(12000 - 240), 1);
    EXPECT_NEAR(dialog.Grid->height(), tw(7000 - 1080 - 375 - 375 - 360), 1);
    // QRect::right() is the last pixel inside the rectangle, so 1 is added to get the edge, which
    // lies 120 twips from the window's side.
    EXPECT_NEAR(dialog.cmdCancel->geometry().right() + 1, tw(12000 - 120), 1);
    EXPECT_EQ(dialog.cmdLoad->y(), dialog.cmdCancel->y());
    EXPECT_EQ(dialog.cmdRename->y(), dialog.cmdCancel->y());
    EXPECT_EQ(dialog.cmdDelete->y(), dialog.cmdRename->geometry().bottom() + 1 + tw(120));
    EXPECT_EQ(dialog.lblDatabasePath->geometry().right(), dialog.Grid->geometry().right());
    dialog.resize(100, 100);
    QApplication::processEvents();
    EXPECT_EQ(dialog.size(), dialog.minimumSize());

    // An unsaved change and a file path are set up so that the checks below can show loading
    // replaces the first and clears the second.
    gDoc->PutData(1, QStringLiteral("unsaved"), false);
    gFilePath = QStringLiteral("/somewhere/design.vkq");
    // After the delete, row 2 is the renamed design with ID 3. Its customer and its date are still
    // those of "Oldest", so the rename touched the name only.
    dialog.clickCell(2, 3);
    dialog.cmdLoad->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(gDoc->GetData(1), QStringLiteral("Oldest customer"));
    EXPECT_EQ(gDoc->GetData(33), kNasty);
    EXPECT_EQ(gDoc->GetData(34), QStringLiteral("D"));
    EXPECT_EQ(gDoc->GetData(35), QStringLiteral("2021-09-30"));
    EXPECT_FALSE(gDoc->UserChangedData());
    EXPECT_TRUE(gFilePath.isEmpty());
    // Covers the whole test: neither the rename, the delete nor loading over unsaved data brings
    // up a message box.
    EXPECT_TRUE(messages->requests.empty());
}

TEST_F(DesignDatabaseDialogs, RememberedFilesThatAreUnusableAndAV1DatabaseChosenByMistake)
{
    DesignListDialog::State state;
    // The upper case extension checks that case is ignored. Building the dialog is enough to have
    // the remembered path examined, so each dialog is destroyed at once.
    setUserDB(dir + "/old.MDB");
    { frmDBLoad dialog(state); }
    EXPECT_EQ(userDB(), QString()) << "an .mdb path is forgotten without a message";
    setUserDB(dir + "/gone.vd2");
    { frmDBLoad dialog(state); }
    // One entry for two openings: the missing .vd2 file is reported, the .mdb path before it was
    // not.
    EXPECT_EQ(prompts(*messages), QStringList{GetText(510) + "\n" + dir + "/gone.vd2"});
    EXPECT_EQ(userDB(), QString());

    const QString designs = databaseWith({{"A", QDate(2024, 1, 1)}});
    setUserDB(designs);
    // A V1 database under a .vd2 name, so the extension gives no hint and the dialog must
    // recognise it by its content.
    const QString v1 = test::writeV1Database(dir + "/v1.vd2", test::threeV1Designs());
    const QByteArray before = test::fileHash(v1);
    messages->requests.clear();
    frmDBSave dialog(state);
    files->answers = {v1};
    dialog.cmdChange->click();
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].prompt, GetText(518));
    EXPECT_EQ(messages->requests[0].title, GetText(500));
    EXPECT_EQ(test::fileHash(v1), before) << "the V1 database is not altered";
    // The dialog shows the previous database but has none open.
    EXPECT_EQ(dialog.Grid->rowCount(), 1);
    EXPECT_EQ(userDB(), designs);
    dialog.cmdSave->click();
    dialog.cmdDelete->click();
    // mid(1) skips the message about the V1 database. Save and Delete each answer that no database
    // is open, although the grid still lists a design, and the count below confirms that it was
    // left alone.
    EXPECT_EQ(prompts(*messages).mid(1), QStringList({GetText(513), GetText(513)}));
    EXPECT_EQ(sqlite3Tool(designs, "SELECT count(*) FROM Auslegungen"), QStringLiteral("1"));
}

TEST_F(DesignDatabaseDialogs, ImportConvertsEveryV1DesignAndReportsTheRelaxedOnes)
{
    const QString target = databaseWith({});
    setUserDB(target);
    // A mark in the open document, checked at the end, to show that the import works on documents
    // of its own.
    gDoc->PutData(1, QStringLiteral("current"), false);
    frmImportV1 dialog;
    EXPECT_EQ(dialog.lblDatabaseV2Path->text(), target);
    dialog.cmdImport->click();
    // With no V1 database chosen, the import stops at a message and the dialog stays usable for
    // the steps below.
    EXPECT_EQ(prompts(*messages), QStringList{GetText(519)});
    messages->requests.clear();

    const QString v1 = test::writeV1Database(dir + "/old.mdb", test::threeV1Designs());
    files->answers = {v1};
    dialog.cmdChangeV1->click();
    EXPECT_EQ(files->requests.back().filter, QStringLiteral("Access (*.mdb)|*.mdb"));
    EXPECT_EQ(dialog.lblDatabaseV1Path->text(), v1);
    screenshot(dialog, "frmImportV1");

    dialog.cmdImport->click();
    // Of the three designs one is reported as relaxed, hence the " 1 " between the two texts. It
    // is still imported, as the list of names below shows.
    EXPECT_EQ(prompts(*messages), QStringList{GetText(522) + " 1 " + GetText(523)});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The bar's maximum is the number of V1 designs and it ends full, so the relaxed design is
    // counted too.
    EXPECT_EQ(dialog.prgBar->maximum(), 3);
    EXPECT_EQ(dialog.prgBar->value(), 3);
    // Imported designs keep the version "V1", whereas designs saved from the dialog are stored as
    // "V2".
    EXPECT_EQ(sqlite3Tool(target, "SELECT group_concat(Auslegung || '/' || Version, ';') FROM Auslegungen"),
              QString("Walze 1/V1;Walze 2/V1;" + kNasty + "/V1"));
    EXPECT_EQ(gDoc->GetData(1), QStringLiteral("current"));
}

TEST_F(DesignDatabaseDialogs, TheImportNeverReplacesItsOwnV1DatabaseAndAsksNoFirst)
{
    const QString v1 = test::writeV1Database(dir + "/old.mdb", test::threeV1Designs());
    const QByteArray v1Before = test::fileHash(v1);
    // The link has a different path and the right extension but leads to the same file, so
    // comparing the path texts would not reveal that target and source are one.
    const QString link = dir + "/link-to-old.vd2";
    ASSERT_TRUE(QFile::link(v1, link));
    frmImportV1 dialog;
    files->answers = {v1};
    dialog.cmdChangeV1->click();
    ASSERT_EQ(dialog.lblDatabaseV1Path->text(), v1);

    // New does not offer the V1 database's name; typed, or reached through a link, it is refused before any
    // question; chosen as the target it is refused as well.
    files->answers = {v1};
    dialog.cmdNew->click();
    EXPECT_NE(files->requests.back().fileName, v1);
    files->answers = {link};
    dialog.cmdNew->click();
    files->answers = {link};
    dialog.cmdChange->click();
    // Three equal texts, one for each of the three clicks. A question about replacing the file
    // would appear as an extra entry.
    EXPECT_EQ(prompts(*messages), QStringList(3, targetIsV1SourceText()));
    EXPECT_EQ(test::fileHash(v1), v1Before);
    EXPECT_TRUE(dialog.lblDatabaseV2Path->text().isEmpty());
    // Still the default: a refused target is never remembered.
    EXPECT_EQ(userDB(), "<none>");

    // Another file of that name: the question, with No as its default button; No keeps the file.
    messages->requests.clear();
    const QString other = databaseWith({{"Keep", QDate(2024, 1, 1)}});
    messages->answers = {vbNo};
    files->answers = {other};
    dialog.cmdNew->click();
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].prompt, GetText(3));
    EXPECT_EQ(messages->requests[0].style, vbReplaceQuestion);
    // The stored design is still there, so the file was not emptied before the answer came.
    EXPECT_EQ(sqlite3Tool(other, "SELECT count(*) FROM Auslegungen"), "1");
}

// A plain test without the fixture, because the program's own start creates the document and the
// main window here. It therefore sets up the registry and the substitutes for message boxes, file
// dialogs and printers itself.
TEST(DesignDatabaseMenus, TheCommandsOpenTheDialogsAndLoadingReplacesTheDesign)
{
    qputenv("VANTREL_REGISTRY", test::makeTempDir().toLocal8Bit());
    vantrel::setProgramFolder(test::binDir());
    ScopedMessageBoxRecorder messages;
    platform::ScopedFileDialogAnswerer files;
    platform::ScopedPrinterSystem printers{platform::FakePrinterSystem::none()};
    // The same values the fixture assigns directly to gLanguage and gUnitSystem, here given by way
    // of the registry.
    gRegistry.SaveSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, kKey, "Language", 2);
    gRegistry.SaveSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, kKey, "Unit", 1);
    const QString path = test::makeTempDir() + "/designs.vd2";
    {
        // The inner scope ends the connection before the program opens the same file.
        CDBAccess db;
        ASSERT_TRUE(createDesignDatabase(db, path));
        CDoc doc;
        doc.PutData(3, QStringLiteral("Linie 4"), false);
        ASSERT_TRUE(saveDesign(db, doc, QStringLiteral("Stored"), {}, 0).ok());
    }
    setUserDB(path);
    forms::installDesignDatabaseWindows();
    ASSERT_TRUE(forms::Main(QString()));
    ASSERT_TRUE(gMainForm);
    EXPECT_TRUE(gMainForm->mnuDBSave->isEnabled());
    EXPECT_TRUE(gMainForm->mnuImportV1->isEnabled());
    // Kept only to compare addresses; loading puts another object into gDoc, so this pointer must
    // not be followed afterwards.
    CDoc *before = gDoc.get();
    bool seen = false;
    // Triggering the menu does not return until the modal dialog is closed. The timer is queued
    // first and fires inside the dialog's own event loop, where it can click Load.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<frmDBLoad *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        seen = true;
        dialog->cmdLoad->click(); // the newest design is the current row
    });
    gMainForm->mnuDBLoad->trigger();
    // Without this check the test could not tell a dialog that never opened from one that was
    // handled.
    EXPECT_TRUE(seen);
    EXPECT_NE(gDoc.get(), before);
    EXPECT_EQ(gDoc->GetData(3), QStringLiteral("Linie 4"));
    EXPECT_EQ(gDoc->GetData(33), QStringLiteral("Stored"));
    EXPECT_TRUE(messages->requests.empty());
    forms::shutDown();
}

namespace {

// The grid's first wholly or partly shown data row, counted from 1.
int topRow(const QTableWidget *grid) { return grid->rowAt(0) + 1; }

} // namespace

// Typing a stored design's name selects its row; a row out of view is scrolled to the third place from the top
// (the found row less two, at least row 1), a row in view stays where it is.
TEST_F(DesignDatabaseDialogs, TypedNameScrollsItsRowToTheThirdPlace)
{
    QList<std::pair<QString, QDate>> designs;
    // Each design has its own day, so the opening order is definite: newest first, row r holds
    // design 81 - r, for example row 40 "Design 041".
    for (int i = 1; i <= 80; ++i)
        designs.append({QStringLiteral("Design %1").arg(i, 3, 10, QLatin1Char('0')), QDate(2020, 1, 1).addDays(i)});
    setUserDB(databaseWith(designs));
    DesignListDialog::State state;
    frmDBSave dialog(state);
    dialog.show();
    QApplication::processEvents();
    ASSERT_EQ(dialog.Grid->rowCount(), 80);
    // Number of whole rows that fit. More than 5 keeps row 41 in view once row 38 is at the top;
    // fewer than 40 keeps row 40 out of full view at the start.
    const int shown = dialog.Grid->viewport()->height() / dialog.Grid->rowHeight(0);
    ASSERT_GT(shown, 5);
    ASSERT_LT(shown, 40);
    // The cases build on each other, each starting from the scroll position the last one left.
    // Typing row 40 puts 38 on top, so row 41 is in view and nothing moves; row 38 + shown is then
    // the first not wholly visible and brings 36 + shown to the top. Row 10 gives 8, and row 2
    // would give 0, which is raised to 1.
    struct Case {
        const char *what;
        int row;      // the row whose name is typed
        int topAfter; // expected top row afterwards; 0: the top row before
    } cases[] = {
        {"far below", 40, 38},
        {"in view below the top", 41, 0},
        {"just below the view", 38 + shown, 36 + shown},
        {"above the view", 10, 8},
        {"row 2 out of view", 2, 1},
        {"first row", 1, 1},
        {"in view at the top", 1, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int before = topRow(dialog.Grid);
        // The name is read from the grid, so the case depends on the row number and not on which
        // design is sorted there.
        dialog.txtName->setText(dialog.Grid->item(c.row - 1, 0)->text());
        QApplication::processEvents();
        EXPECT_EQ(dialog.gridRow(), c.row);
        EXPECT_EQ(dialog.gridColSel(), 7) << "the whole row";
        EXPECT_EQ(topRow(dialog.Grid), c.topAfter ? c.topAfter : before);
    }
    // A name of no design selects nothing and scrolls nothing.
    const int before = topRow(dialog.Grid);
    dialog.txtName->setText(QStringLiteral("Design 999"));
    EXPECT_EQ(dialog.selectedDesign(), -1);
    EXPECT_EQ(topRow(dialog.Grid), before);
}

// Enter in the name box saves under that name; Enter on a focused button is that button's own.
TEST_F(DesignDatabaseDialogs, EnterInTheNameBoxSaves)
{
    setUserDB(databaseWith({{QStringLiteral("Old"), QDate(2021, 5, 1)}}));
    DesignListDialog::State state;
    {
        frmDBSave dialog(state);
        dialog.show();
        // Qt gives keyboard focus only within the active window, so the dialog is activated before
        // the focus is set.
        QApplication::setActiveWindow(&dialog);
        dialog.txtName->setFocus();
        dialog.txtName->setText(QStringLiteral("By Enter"));
        QTest::keyClick(dialog.txtName, Qt::Key_Return);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The tool prints one row per line; ordering by ID puts the newly saved design last.
    EXPECT_EQ(sqlite3Tool(userDB(), "SELECT Auslegung FROM Auslegungen ORDER BY ID"), QStringLiteral("Old\nBy Enter"));
    {
        frmDBSave dialog(state);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // A new name is typed although Cancel gets the key: had Enter saved the design, a third
        // row would appear in the count below.
        dialog.txtName->setText(QStringLiteral("Not saved"));
        dialog.cmdCancel->setFocus();
        QTest::keyClick(dialog.cmdCancel, Qt::Key_Return);
        // Rejected is also a dialog's result before it is closed, so the count in the database is
        // what proves that nothing was stored.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_EQ(sqlite3Tool(userDB(), "SELECT count(*) FROM Auslegungen"), QStringLiteral("2"));
}
