// The program as a user meets it, offscreen: first start, missing catalogue, a design file on the command
// line, the file commands with their extension rules, units and language, and closing with unsaved changes.
#include "core/document.h"
#include "core/formsupport.h"
#include "app/frmcalcchanged.h"
#include "app/frmmain.h"
#include "app/frmoptions.h"
#include "app/startup.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/settings.h"
#include "core/texts.h"
#include "core/database.h"
#include "core/dbaccess.h"
#include "designdb/designdatabase.h"
#include "platform/filedialog.h"
#include "platform/help.h"
#include "platform/printers.h"
#include "tests/support/modal.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace vantrel;

namespace {

const QString kKey = QStringLiteral("Software\\VKQ AG\\Vantrel\\2.0\\");

using vantrel::test::whenModal;

// Reads a value back from the same key the program uses. The fallback -1 is none of the values
// stored here, so a missing entry cannot be taken for language or unit 1 or 2.
long setting(const char *name, long fallback = -1)
{
    return gRegistry.GetSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, kKey, QString::fromLatin1(name), fallback);
}

class App : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The settings folder must be new for each test: a language and unit left by another test
        // would keep the options dialog of the first start from appearing.
        qputenv("VANTREL_REGISTRY", test::makeTempDir().toLocal8Bit());
        // Set again for each test because the catalogue tests point the program folder at folders
        // of their own.
        vantrel::setProgramFolder(test::binDir());
        dir = test::makeTempDir();
    }
    // gtest calls TearDown before it destroys the fixture's members, so the program ends while the
    // replaced printers, message boxes and file dialogs are still in place.
    void TearDown() override { forms::shutDown(); }
    // A start with settings already chosen: no options dialog.
    void start(int language = 2, int unit = 1, const QString &commandLine = QString())
    {
        // Both values have to be stored before forms::Main runs. Otherwise the options dialog
        // would open and wait for an answer that nobody has armed.
        gRegistry.SaveSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, kKey, "Language", language);
        gRegistry.SaveSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, kKey, "Unit", unit);
        // ASSERT macros return from the function they stand in without a value, so this helper and
        // waitForFirstPaint must stay void.
        ASSERT_TRUE(forms::Main(commandLine));
        waitForFirstPaint();
    }
    // The start's last steps (the printer for drawings) run once the main window has been painted.
    static void waitForFirstPaint()
    {
        ASSERT_TRUE(gMainForm);
        // qWaitFor runs the event loop while it waits, which lets the paint event arrive; it gives
        // up after 10000 ms.
        ASSERT_TRUE(QTest::qWaitFor([] { return forms::startCompleted(); }, 10000)) << "no first paint";
        EXPECT_TRUE(gMainForm->firstPaintDone());
    }
    // Builds the file from a CDoc of its own, so the program's gDoc is not touched and the
    // function can be called before a start. The name is used as given, extension included, and
    // the full path is returned.
    QString writeDesign(const QString &name, const QString &customer)
    {
        CDoc doc;
        doc.PutData(1, customer, false);
        const QString path = dir + "/" + name;
        doc.SaveFile(path);
        return path;
    }
    QString dir;
    // No printer unless a test says otherwise: tests that need one put a second
    // ScopedPrinterSystem over this one before they start the program.
    platform::ScopedPrinterSystem printers{platform::FakePrinterSystem::none()};
    ScopedMessageBoxRecorder messages;
    // Each test fills `answers` with the paths to choose, std::nullopt standing for Cancel, and
    // reads from `requests` which dialogs were asked for and with what title, filter and name.
    platform::ScopedFileDialogAnswerer files;
};

} // namespace

TEST_F(App, FirstStartAsksForOptionsBeforeTheMainWindowWithoutCancel)
{
    // Both start as the opposite of what is expected, so the test also fails if the options dialog
    // never appears.
    bool mainVisible = true, cancelEnabled = true;
    QString title;
    whenModal<frmOptions>([&](frmOptions *o) {
        mainVisible = gMainForm && gMainForm->isVisible();
        cancelEnabled = o->cmdCancel->isEnabled();
        title = o->windowTitle();
        o->reject(); // Esc: nothing on the first run
        o->cmdOK->click();
    });
    ASSERT_TRUE(forms::Main(QString()));
    waitForFirstPaint();
    EXPECT_FALSE(mainVisible);
    EXPECT_FALSE(cancelEnabled);
    EXPECT_EQ(title, "Options");
    EXPECT_TRUE(gMainForm->isVisible());
    EXPECT_EQ(gMainForm->mnuFile->title(), "&File");
    EXPECT_EQ(gLanguage, 2);
    EXPECT_EQ(gUnitSystem, 1);
    EXPECT_EQ(gUserName, "0");
    // Nothing was stored before this start, so a 2 here and a 1 for the unit show that OK wrote
    // the settings.
    EXPECT_EQ(setting("Language"), 2);
    EXPECT_EQ(setting("Unit"), 1);
    EXPECT_TRUE(platform::helpFile().endsWith("Help_e.chm"));
    EXPECT_FALSE(gMainForm->mnuPrinterSettings->isEnabled()) << "no printer installed";
    EXPECT_FALSE(gMainForm->tbToolBar->isButtonEnabled("Warnung"));
}

TEST_F(App, MissingCatalogueShowsTheMessageAndEnds)
{
    const QString empty = test::makeTempDir();
    vantrel::setProgramFolder(empty);
    EXPECT_FALSE(forms::Main(QString()));
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].prompt, empty + "/VantrelData.mdb not found!");
    EXPECT_EQ(messages->requests[0].title, "Database error");
    EXPECT_EQ(gMainForm, nullptr);
}

TEST_F(App, CatalogueThatIsNoDatabaseGivesOneMessageAndEnds)
{
    QByteArray sqliteHeader("SQLite format 3");
    // The constructor from a C string stops at the terminating zero, so the 16th byte of the
    // header is appended by hand. The filler then brings the damaged file to 4096 bytes: 16 of
    // header and 4080 of 0x7f.
    sqliteHeader.append('\0');
    const QByteArray damagedSqlite = sqliteHeader + QByteArray(4096 - sqliteHeader.size(), '\x7f');
    const QByteArray jetHeader = QByteArray::fromHex("00010000") + "Standard Jet DB" + QByteArray(4096, '\0');
    // Four kinds of wrong content: an empty file, plain text, a right SQLite header with a damaged
    // rest, and the header of another database format.
    for (const QByteArray &content : {QByteArray(), QByteArray("plain text, not a database\n"), damagedSqlite, jetHeader}) {
        // Shown as hex because some of the contents hold zero and unprintable bytes; the trace is
        // empty for the empty file.
        SCOPED_TRACE(content.left(20).toHex().toStdString());
        const QString folder = test::makeTempDir();
        QFile file(folder + "/VantrelData.mdb");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        vantrel::setProgramFolder(folder);
        // The recorder keeps its requests from round to round; without this the count of one would
        // fail from the second round on.
        messages->requests.clear();
        EXPECT_FALSE(forms::Main(QString()));
        ASSERT_EQ(messages->requests.size(), 1u);
        EXPECT_TRUE(messages->requests[0].prompt.contains(folder + "/VantrelData.mdb"));
        EXPECT_EQ(messages->requests[0].title, "Database error");
        EXPECT_EQ(gMainForm, nullptr);
    }
}

TEST_F(App, CatalogueWithoutItsTablesGivesOneMessageAndEnds)
{
    // A database file that is a catalogue in name only: one clear message and the end, instead of a "Database
    // error" for every catalogue query of the first window.
    const QString folder = test::makeTempDir();
    sqlite3 *db = nullptr;
    // sqlite3_open makes the file if it is not there; the CREATE TABLE after it turns it into a
    // real database that opens without error but lacks the catalogue's tables.
    ASSERT_EQ(sqlite3_open((folder + "/VantrelData.mdb").toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE Other (x INTEGER)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    vantrel::setProgramFolder(folder);
    // The settings are stored by hand because start() demands that forms::Main succeeds, and here
    // it has to return false.
    gRegistry.SaveSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, kKey, "Language", 2);
    gRegistry.SaveSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, kKey, "Unit", 1);
    EXPECT_FALSE(forms::Main(QString()));
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_TRUE(messages->requests[0].prompt.contains(folder + "/VantrelData.mdb"));
    EXPECT_TRUE(messages->requests[0].prompt.contains("Texte"));
    EXPECT_EQ(messages->requests[0].title, "Database error");
    EXPECT_EQ(gMainForm, nullptr);
}

TEST_F(App, DesignFileOnTheCommandLineQuotedInCapitalsOpensUnchanged)
{
    const QString path = writeDesign("Press 4.VKQ", "ACME");
    // The blanks and quotes around the path must be stripped and the extension accepted in
    // capitals. Field 33 then holds the name without extension, and field 34 the origin: "F" for a
    // file, "D" for the design database.
    start(2, 1, "  \"" + path + "\" ");
    EXPECT_EQ(gDoc->GetData(1), "ACME");
    EXPECT_EQ(gDoc->GetData(33), "Press 4");
    EXPECT_EQ(gDoc->GetData(34), "F");
    EXPECT_EQ(gFilePath, path);
    EXPECT_FALSE(gDoc->UserChangedData());
    gMainForm->close();
    EXPECT_FALSE(gMainForm->isVisible()) << "closing asks nothing";
    forms::shutDown();
    // The file holds a valid design with customer "X", yet field 1 stays empty after the start:
    // the extension decides, not the content, and the user gets no message.
    const QString other = writeDesign("notes.txt", "X");
    start(2, 1, other);
    EXPECT_EQ(gDoc->GetData(1), "");
    EXPECT_TRUE(messages->requests.empty());
}

TEST_F(App, SaveAsExtensionRulesAndRefusedOverwrite)
{
    start();
    struct Case {
        QString chosen, written;
    } cases[] = {{"a", "a.vkq"}, {"b.VkQ", "b.VkQ"}, {"c.txt", "c.txt.vkq"}, {"d.vkq", "d.vkq"}};
    // An extension .vkq in any mix of capitals is kept as typed, while another one becomes part of
    // the name: "c.txt" is written as "c.txt.vkq".
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        gDoc->PutData(1, "Customer " + c.chosen, false);
        files->answers = {dir + "/" + c.chosen};
        gMainForm->EnvokeFileSave();
        EXPECT_TRUE(QFileInfo(dir + "/" + c.written).isFile());
        EXPECT_EQ(gFilePath, dir + "/" + c.written);
        // completeBaseName drops only the last extension. "c.txt.vkq" has 9 characters and gives
        // "c.txt", of which left(9 - 4) keeps all five.
        EXPECT_EQ(gDoc->GetData(33), QFileInfo(c.written).completeBaseName().left(c.written.size() - 4));
        EXPECT_EQ(gDoc->GetData(34), "F");
        EXPECT_FALSE(gDoc->UserChangedData());
    }
    // Onto an existing file, answered No: nothing changes.
    const QByteArray before = [&] { QFile f(dir + "/a.vkq"); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    gDoc->PutData(1, "Changed", false);
    files->answers = {dir + "/a.vkq"};
    messages->answers = {vbNo};
    gMainForm->EnvokeFileSave();
    QFile f(dir + "/a.vkq");
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
    // The last round of the loop saved d.vkq, so that is the current file which a refused or
    // failed save must leave in place.
    EXPECT_EQ(gFilePath, dir + "/d.vkq");
    EXPECT_EQ(gDoc->GetData(33), "d");
    // A file that cannot be written keeps the former file as the design's.
    files->answers = {dir + "/missing folder/e.vkq"};
    gMainForm->EnvokeFileSave();
    EXPECT_EQ(gFilePath, dir + "/d.vkq");
    EXPECT_EQ(gDoc->GetData(33), "d");
    EXPECT_TRUE(gDoc->UserChangedData());
    // File Save writes the current file without a question.
    files->requests.clear();
    gMainForm->EnvokeFileSaveOverwrite();
    EXPECT_TRUE(files->requests.empty());
    EXPECT_FALSE(gDoc->UserChangedData());
}

TEST_F(App, OpenNewAndTheUnsavedChangesQuestion)
{
    const QString path = writeDesign("Line 2.vkq", "Paper mill");
    start();
    // Kept only to compare addresses: as long as gDoc holds the same object, no other design has
    // taken its place.
    CDoc *first = gDoc.get();
    gDoc->PutData(1, "edited", false);
    // Don't save, then Cancel in the file dialog: the design stays as it was, still changed.
    whenModal<frmCalcChanged>([](frmCalcChanged *d) { d->cmdDontSave->click(); });
    files->answers = {std::nullopt};
    gMainForm->FileOpen();
    EXPECT_EQ(gDoc.get(), first);
    EXPECT_TRUE(gDoc->UserChangedData());
    // Save as... for a design that was never stored goes to the design database's save dialog; closed
    // without saving, the question answers cancel and nothing is opened.
    int dbSaveShown = 0;
    forms::subsystemWindows().dbSave = [&dbSaveShown] { ++dbSaveShown; };
    whenModal<frmCalcChanged>([](frmCalcChanged *d) { d->cmdOverwrite->click(); });
    gMainForm->FileOpen();
    EXPECT_EQ(gDoc.get(), first);
    EXPECT_EQ(dbSaveShown, 1);
    // The one request is still that of the first FileOpen, which was cancelled.
    EXPECT_EQ(files->requests.size(), 1u) << "no open dialog after the save that did not happen";
    // Without the database dialogs, Save as... is the file dialog; Cancel there cancels too.
    forms::subsystemWindows().dbSave = nullptr;
    whenModal<frmCalcChanged>([](frmCalcChanged *d) { d->cmdOverwrite->click(); });
    files->answers = {std::nullopt};
    gMainForm->FileOpen();
    EXPECT_EQ(gDoc.get(), first);
    // The second request is the save dialog; a third would mean that the open dialog came up
    // although the save was cancelled.
    ASSERT_EQ(files->requests.size(), 2u);
    EXPECT_EQ(files->requests[1].mode, platform::FileDialogRequest::Save);
    // Don't save, then a file: it is opened unchanged.
    whenModal<frmCalcChanged>([](frmCalcChanged *d) { d->cmdDontSave->click(); });
    files->answers = {path};
    gMainForm->FileOpen();
    EXPECT_EQ(gDoc->GetData(1), "Paper mill");
    EXPECT_EQ(gDoc->GetData(33), "Line 2");
    EXPECT_EQ(gFilePath, path);
    EXPECT_FALSE(gDoc->UserChangedData());
    // A name that does not exist: text 511, the design stays.
    files->answers = {dir + "/gone.vkq"};
    gMainForm->FileOpen();
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(gDoc->GetData(1), "Paper mill");
    // Closing with changes, Cancel: the program stays open.
    gDoc->PutData(1, "edited again", false);
    whenModal<frmCalcChanged>([](frmCalcChanged *d) { d->close(); });
    // QWidget::close returns false when the window refuses to close, which is how the cancelled
    // question shows here.
    EXPECT_FALSE(gMainForm->close());
    EXPECT_TRUE(gMainForm->isVisible());
    whenModal<frmCalcChanged>([](frmCalcChanged *d) { d->cmdSave->click(); });
    EXPECT_TRUE(gMainForm->close()) << "Save writes the opened file and the program ends";
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    EXPECT_TRUE(f.readAll().contains("edited again"));
    // File New after that: a new design without a file.
    gMainForm->FileNew();
    EXPECT_EQ(gDoc->GetData(1), "");
    EXPECT_TRUE(gFilePath.isEmpty());
}

TEST_F(App, UnitsTwiceAndLanguageThroughTheOptions)
{
    start(2, 1);
    // A tab other than the first, so that a view rebuilt by a change of units or language and
    // thrown back to its start would be noticed.
    gMainForm->theView()->SelectTab(3);
    gMainForm->ChangeUnits();
    EXPECT_EQ(gUnitSystem, 2);
    EXPECT_EQ(gMainForm->theView()->GetSelectedTabIndex(), 3);
    gMainForm->ChangeUnits();
    EXPECT_EQ(gUnitSystem, 1);
    EXPECT_EQ(gMainForm->theView()->GetSelectedTabIndex(), 3);
    EXPECT_EQ(setting("Unit"), 1) << "the unit command writes no setting";

    // The close box acts as Cancel: language and units go back.
    whenModal<frmOptions>([](frmOptions *o) {
        // The index of a button is one less than the value it sets: optLanguage[0] gives language
        // 1, optUnit[1] gives unit system 2.
        o->optLanguage[1]->click();
        o->optUnit[1]->click();
        o->close();
    });
    gMainForm->ShowOptions();
    EXPECT_EQ(gLanguage, 2);
    EXPECT_EQ(gUnitSystem, 1);

    // German and US units, then OK.
    QString germanTitle;
    whenModal<frmOptions>([&](frmOptions *o) {
        o->optLanguage[4]->click(); // English (US units) moves the unit button too
        EXPECT_TRUE(o->optUnit[1]->value());
        // Choosing German leaves the unit button where the click before had moved it, so OK stores
        // language 1 with unit system 2.
        o->optLanguage[0]->click();
        // Read before OK: the open dialog already changes its own texts when a language is
        // clicked.
        germanTitle = o->windowTitle();
        o->cmdOK->click();
    });
    gMainForm->ShowOptions();
    EXPECT_EQ(germanTitle, "Optionen");
    EXPECT_EQ(gLanguage, 1);
    EXPECT_EQ(gUnitSystem, 2);
    EXPECT_EQ(setting("Language"), 1);
    EXPECT_EQ(setting("Unit"), 2);
    EXPECT_EQ(gMainForm->mnuFile->title(), "&Datei");
    EXPECT_TRUE(platform::helpFile().endsWith("Help_d.chm"));
    EXPECT_EQ(gMainForm->theView()->GetSelectedTabIndex(), 3);
}

TEST_F(App, CommandsEnabledAtTheStartOfANewDesign)
{
    start();
    struct Item {
        const char *name;
        QAction *action;
        bool enabled;
    } menu[] = {
        {"New", gMainForm->mnuFileNew, true},           {"Open", gMainForm->mnuFileOpen, true},
        {"Save", gMainForm->mnuFileSaveOverwrite, true}, {"Save as", gMainForm->mnuFileSave, true},
        {"DB save", gMainForm->mnuDBSave, true},         {"DB load", gMainForm->mnuDBLoad, true},
        {"Export", gMainForm->mnuExport->menuAction(), false},
        {"Show drawing", gMainForm->mnuFilePrintPreview, false},
        {"Print", gMainForm->mnuFilePrint, false},       {"Printer settings", gMainForm->mnuPrinterSettings, false},
        {"Exit", gMainForm->mnuFileExit, true},          {"Bearing tool", gMainForm->mnuLagertool, true},
        {"Gain", gMainForm->mnuGain, false},             {"Import V1", gMainForm->mnuImportV1, true},
        {"Units", gMainForm->mnuChangeUnits, true},      {"Options", gMainForm->mnuViewOptions, true},
        {"Update", gMainForm->mnuGetUpdate, true},       {"Help", gMainForm->mnuHelp, true},
        {"Warnings", gMainForm->mnuWarning, true},       {"Web", gMainForm->mnuViewWebBrowser, true},
        {"About", gMainForm->mnuHelpAbout, true},
    };
    for (const Item &i : menu)
        EXPECT_EQ(i.action->isEnabled(), i.enabled) << i.name;
    // The keys are German whatever the language, and "Öffnen" is not ASCII, hence fromUtf8 below.
    // "Warnung" is off although the Warnings menu item is on: the button shows that there are
    // warnings, the menu item can always be chosen here.
    struct Button {
        const char *key;
        bool enabled;
    } buttons[] = {{"Neu", true},        {"Öffnen", true}, {"Speichern", true}, {"Drucken", false}, {"Zeichnen", false},
                   {"Waelzlager", true}, {"Gain", false},  {"Hilfe", true},     {"Warnung", false}};
    for (const Button &b : buttons)
        EXPECT_EQ(gMainForm->tbToolBar->isButtonEnabled(QString::fromUtf8(b.key)), b.enabled) << b.key;
}

TEST_F(App, FileDialogsOfOpenAndSaveAs)
{
    const QString path = writeDesign("Winder.vkq", "Mill");
    start();
    // File Save of a design without a file is Save As: the save dialog, its name box empty.
    gDoc->PutData(1, "new", false);
    // A leftover name that the save dialog must not offer; the request below has to carry an empty
    // one.
    gMainForm->dlgCommonDialog.fileName = "old name";
    files->answers = {std::nullopt};
    gMainForm->EnvokeFileSaveOverwrite();
    ASSERT_EQ(files->requests.size(), 1u);
    EXPECT_EQ(files->requests[0].mode, platform::FileDialogRequest::Save);
    EXPECT_EQ(files->requests[0].title, GetText(4));
    EXPECT_EQ(files->requests[0].fileName, "");
    EXPECT_EQ(files->requests[0].filter, "Vantrel Files (*.vkq)|*.vkq");
    EXPECT_TRUE(gFilePath.isEmpty());
    EXPECT_TRUE(gDoc->UserChangedData()) << "cancelled: still unsaved";
    // File Open: its own title; the name box starts with the name chosen last.
    gDoc->Reset_UserChangedData();
    files->answers = {path};
    gMainForm->FileOpen();
    files->answers = {std::nullopt};
    gMainForm->FileOpen();
    ASSERT_EQ(files->requests.size(), 3u);
    EXPECT_EQ(files->requests[1].mode, platform::FileDialogRequest::Open);
    EXPECT_EQ(files->requests[1].title, GetText(5));
    EXPECT_EQ(files->requests[2].fileName, path);
    EXPECT_EQ(gFilePath, path) << "Cancel in the open dialog keeps the open design";
    EXPECT_EQ(gDoc->GetData(1), "Mill");
    // File New drops the file: File Save asks for a name again.
    gMainForm->FileNew();
    EXPECT_TRUE(gFilePath.isEmpty());
    EXPECT_EQ(gDoc->GetData(33), "");
    files->answers = {std::nullopt};
    gMainForm->EnvokeFileSaveOverwrite();
    ASSERT_EQ(files->requests.size(), 4u);
    EXPECT_EQ(files->requests[3].mode, platform::FileDialogRequest::Save);
}

TEST_F(App, RestoredMainWindowKeepsItsSmallestSize)
{
    start();
    gMainForm->showNormal();
    QApplication::processEvents();
    ASSERT_FALSE(gMainForm->isMaximized());
    struct Case {
        QSize dragged, result;
    } cases[] = {{{700, 500}, {800, 600}}, {{900, 590}, {900, 590}}, {{1000, 579}, {1000, 600}}, {{799, 700}, {800, 700}}};
    // Width and height are corrected each on its own: 799 x 700 becomes 800 x 700, and 1000 x 579
    // becomes 1000 x 600. A height of 590 stays as it is, so the height is raised to 600 only from
    // some limit above 579 and not above 590.
    for (const Case &c : cases) {
        gMainForm->resize(c.dragged);
        // Lets the window handle its pending events, so that the size read next is the settled
        // one.
        QApplication::processEvents();
        EXPECT_EQ(gMainForm->size(), c.result) << c.dragged.width() << " x " << c.dragged.height();
    }
}

TEST_F(App, SaveOfADesignFromTheDatabaseWritesItsRecord)
{
    start();
    const QString path = dir + "/designs.db";
    {
        CDBAccess db;
        ASSERT_TRUE(designdb::createDesignDatabase(db, path));
        gDoc->PutData(1, "first customer", false);
        ASSERT_TRUE(designdb::saveDesign(db, *gDoc, "Line 'A'", "Unnamed1", 1).ok());
    }
    gRegistry.SaveSettingString(CRegistryAccess::HKEY_LOCAL_MACHINE, kKey, "UserDB", path);
    // saveDesign has marked the document as coming from the database; the rest of the test depends
    // on Save taking that path.
    ASSERT_EQ(gDoc->GetData(34), "D");
    int dbSaveShown = 0;
    forms::subsystemWindows().dbSave = [&dbSaveShown] { ++dbSaveShown; };
    // Save writes the record of that name, without a dialog; a name with a quote is a name like any other.
    gDoc->PutData(1, "second customer", false);
    whenModal<frmCalcChanged>([](frmCalcChanged *d) { d->cmdSave->click(); });
    EXPECT_TRUE(gMainForm->close());
    EXPECT_EQ(dbSaveShown, 0);
    EXPECT_FALSE(gDoc->UserChangedData());
    {
        CDBAccess db;
        ASSERT_TRUE(db.Init(path));
        // In an SQL literal a quote is written twice, so 'Line ''A''' looks for the name Line 'A'.
        auto rs = db.GetRecordset("SELECT Kunde FROM Auslegungen WHERE Auslegung = 'Line ''A'''");
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->RecordCount(), 1);
        EXPECT_EQ(rs->Value(0).toString(), "second customer");
    }
    // Another program holds the database locked: the one transactional save fails whole, the user is told
    // why, the design stays changed and the program stays open.
    {
        forms::shutDown();
        start();
        forms::subsystemWindows().dbSave = [&dbSaveShown] { ++dbSaveShown; };
        // A new start brings an empty design, so name and origin are set by hand to make it look
        // like the one stored before.
        gDoc->PutData(33, "Line 'A'", false);
        gDoc->PutData(34, "D", false);
        sqlite3 *other = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes the write lock at once instead of at the first write, so the
        // program's save meets a locked database.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        gDoc->PutData(1, "third customer", false);
        messages->requests.clear();
        whenModal<frmCalcChanged>([](frmCalcChanged *d) { d->cmdSave->click(); });
        EXPECT_FALSE(gMainForm->close());
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        ASSERT_EQ(messages->requests.size(), 1u);
        EXPECT_EQ(messages->requests[0].prompt, GetText(1000));
        EXPECT_TRUE(gDoc->UserChangedData());
        EXPECT_EQ(dbSaveShown, 0);
        CDBAccess db;
        ASSERT_TRUE(db.Init(path));
        auto rs = db.GetRecordset("SELECT Kunde FROM Auslegungen");
        // Still one record with the former customer: the failed save has left neither a second
        // record nor half of the new values.
        ASSERT_EQ(rs->RecordCount(), 1);
        EXPECT_EQ(rs->Value(0).toString(), "second customer");
    }
    // A design whose record has gone: Save offers the database's save dialog instead.
    forms::shutDown();
    start();
    forms::subsystemWindows().dbSave = [&dbSaveShown] { ++dbSaveShown; };
    gDoc->PutData(33, "Renamed since", false);
    gDoc->PutData(34, "D", false);
    whenModal<frmCalcChanged>([](frmCalcChanged *d) { d->cmdSave->click(); });
    gMainForm->FileNew();
    EXPECT_EQ(dbSaveShown, 1);
    // The hook refers to the local counter, so it is removed before that goes out of scope;
    // TearDown runs only afterwards.
    forms::subsystemWindows().dbSave = nullptr;
}

TEST_F(App, PaperForDrawingsFromTheDefaultPrinter)
{
    struct Case {
        int own;
        QList<int> accepted;
        int chosen;
    } cases[] = {
        {platform::paperExecutive, {platform::paperA4, platform::paperA3}, platform::paperA3},
        {platform::paperLetter, {platform::paperA4, platform::paperA3, platform::paperLetter}, platform::paperLetter},
        {platform::paperExecutive, {platform::paperA4, platform::paperLegal}, platform::paperLegal},
        {platform::paperExecutive, {}, platform::paperExecutive},
    };
    // A printer set to Letter keeps it even if it accepts A3. One set to Executive gives way to A3
    // or Legal where accepted, and keeps Executive when it lists no accepted sizes.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.own);
        // Has to stand before start(), whose last steps choose the printer. The shutDown at the
        // end of the round ends the program before this replacement is destroyed.
        platform::ScopedPrinterSystem printer{platform::FakePrinterSystem::with({{"Office", c.own, c.accepted}})};
        start();
        EXPECT_EQ(gPrinter, "Office");
        EXPECT_EQ(gPaperSize, c.chosen);
        EXPECT_TRUE(gMainForm->mnuPrinterSettings->isEnabled());
        forms::shutDown();
    }
}

// Asking the printing system loads its plugin and the libraries behind it; the first window shows nothing of
// it, so it waits until the main window is on the screen, and the choice is there before any command runs.
TEST_F(App, PrinterIsChosenAfterTheMainWindowsFirstPaint)
{
    class WatchedPrinters : public platform::FakePrinterSystem
    {
    public:
        QList<platform::PrinterDescription> printers() const override
        {
            // Once true the flag stays true, so a single early question is enough to fail the
            // test; a main window that does not exist yet counts as early. The counters are
            // mutable because printers() is const.
            askedBeforePaint = askedBeforePaint || !gMainForm || !gMainForm->firstPaintDone();
            ++asked;
            return FakePrinterSystem::printers();
        }
        mutable bool askedBeforePaint = false;
        mutable int asked = 0;
    };
    auto watched = std::make_shared<WatchedPrinters>();
    watched->m_printers = {{"Office", platform::paperLetter, {platform::paperA4}}};
    watched->m_default = "Office";
    platform::ScopedPrinterSystem printer{watched};
    gRegistry.SaveSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, kKey, "Language", 2);
    gRegistry.SaveSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, kKey, "Unit", 1);
    // Called directly instead of through start(), which would wait for the first paint: the checks
    // that follow need the moment between the two.
    ASSERT_TRUE(forms::Main(QString()));
    EXPECT_EQ(watched->asked, 0) << "asked during the start procedure";
    EXPECT_FALSE(forms::startCompleted());
    waitForFirstPaint();
    // Without at least one question the flag checked next would be false for no reason.
    EXPECT_GT(watched->asked, 0);
    EXPECT_FALSE(watched->askedBeforePaint);
    EXPECT_EQ(gPrinter, "Office");
    EXPECT_EQ(gPaperSize, platform::paperLetter);
}

// The update download's library and the TLS, LDAP and Kerberos libraries behind it are loaded only when a
// transfer starts, libcrypto only when a setup program is checked: a start that shows the main window has
// none of them.
TEST_F(App, StartLoadsNoTransferLibrary)
{
    start();
    QFile maps("/proc/self/maps");
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    // The list covers the whole process, so a library that an earlier test in the same run had
    // loaded would show up as well. Searching for a part of the name finds a library whatever its
    // version suffix.
    const QByteArray mapped = maps.readAll();
    for (const char *library : {"libcurl", "libldap", "libgssapi", "libnghttp2", "librtmp", "libssh", "libcrypto"})
        EXPECT_FALSE(mapped.contains(library)) << library;
}

TEST_F(App, WarningButtonFollowsTheWarningsOfTheCurrentDesign)
{
    start();
    EXPECT_FALSE(gMainForm->tbToolBar->isButtonEnabled("Warnung"));
    gDoc->warnings->SetWarning(3);
    EXPECT_TRUE(gMainForm->tbToolBar->isButtonEnabled("Warnung"));
    gDoc->warnings->ClearWarning(3);
    EXPECT_FALSE(gMainForm->tbToolBar->isButtonEnabled("Warnung"));
    gDoc->warnings->SetWarning(5);
    // Makes sure that FileNew does not stop at the question about unsaved changes.
    gDoc->Reset_UserChangedData();
    gMainForm->FileNew();
    EXPECT_FALSE(gMainForm->tbToolBar->isButtonEnabled("Warnung")) << "a new design has no warnings";
    EXPECT_TRUE(gMainForm->mnuWarning->isEnabled());
}

TEST_F(App, DrawingCommandsSwitchTogetherAndPrintOnlyWithAPrinter)
{
    start();
    auto drawingState = [] {
        return QList<bool>{gMainForm->mnuFilePrintPreview->isEnabled(), gMainForm->mnuExport->menuAction()->isEnabled(),
                           gMainForm->mnuGain->isEnabled(), gMainForm->tbToolBar->isButtonEnabled("Zeichnen"),
                           gMainForm->tbToolBar->isButtonEnabled("Gain")};
    };
    auto printState = [] {
        return QList<bool>{gMainForm->mnuFilePrint->isEnabled(), gMainForm->tbToolBar->isButtonEnabled("Drucken")};
    };
    // The argument only decides about printing: the five drawing commands are switched on either
    // way, Print and its button only with true.
    gMainForm->EnableDrawingCommands(false);
    EXPECT_EQ(drawingState(), QList<bool>(5, true));
    EXPECT_EQ(printState(), QList<bool>(2, false));
    gMainForm->EnableDrawingCommands(true);
    EXPECT_EQ(printState(), QList<bool>(2, true));
    gMainForm->DisableDrawingCommands();
    EXPECT_EQ(drawingState(), QList<bool>(5, false));
    EXPECT_EQ(printState(), QList<bool>(2, false));
    EXPECT_FALSE(gMainForm->mnuPrinterSettings->isEnabled()) << "no printer at start: off for the whole run";
    gMainForm->EnableDrawingCommands(true);
    EXPECT_FALSE(gMainForm->mnuPrinterSettings->isEnabled());
}
