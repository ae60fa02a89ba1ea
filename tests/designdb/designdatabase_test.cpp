// The design database commands on real SQLite files: save and overwrite rules, names that look like SQL,
// rename and delete, the default-name number, choosing and creating databases without altering foreign
// files, and the V1 import. Results are read back with the sqlite3 tool, not with the program's own layer.
#include "designdb/designdatabase.h"

#include "core/dbaccess.h"
#include "core/document.h"
#include "core/msgbox.h"
#include "core/texts.h"
#include "tests/designdb/fixtures.h"
#include "tests/support/testsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <unistd.h>

using namespace vantrel;
using namespace vantrel::designdb;
using vantrel::test::sqlite3Tool;

namespace {

// Pasted into a statement, this name would end the string and drop the table. It has to come back
// letter for letter.
const QString kNasty = QStringLiteral("O'Brien'); DROP TABLE Auslegungen;--");

// Gives each test an empty design database in a directory of its own. The date source, the text
// lookup and gDB outlive a test: the first two are put back in TearDown, and gDB is opened anew in
// SetUp because one test points it at another file.
class DesignDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousDate = setDateSource([] { return QDate(2024, 3, 7); });
        // A text shows its id, so a test can tell which text was used: 512 reads as T512.
        previousTexts = setTextLookup([](int id) { return QStringLiteral("T%1").arg(id); });
        ASSERT_TRUE(gDB.Init(test::binDir() + QStringLiteral("/VantrelData.mdb")));
        dir = test::makeTempDir();
        path = dir + QStringLiteral("/designs.vd2");
        ASSERT_TRUE(createDesignDatabase(db, path));
    }
    void TearDown() override
    {
        // Runs after a failed assertion as well, so the fixed date and texts do not leak into
        // later tests.
        setDateSource(std::move(previousDate));
        setTextLookup(std::move(previousTexts));
    }
    // The tool is a second process and sees only what has been committed. It prints columns with |
    // between them, rows on lines of their own and Null as nothing.
    QString sql(const QString &query) { return sqlite3Tool(path, query); }

    // Collects the message boxes that a call raises, with prompt and title. An empty list shows
    // that the user was told nothing.
    ScopedMessageBoxRecorder messages;
    CDBAccess db;
    QString dir, path;
    DateSource previousDate;
    TextLookup previousTexts;
};

// Field 1 is stored in the column Kunde. The same document is returned, so the call can stand
// inside a saveDesign call.
CDoc &customer(CDoc &doc, const QString &name)
{
    doc.PutData(1, name, false);
    return doc;
}

} // namespace

TEST_F(DesignDatabase, SaveAddsOrOverwritesByNameIgnoringCaseAndKeepsQuotesAsTyped)
{
    CDoc doc;
    // The last two arguments are the default name on offer and its number. The design is saved
    // under another name, so the number is not stored.
    ASSERT_TRUE(saveDesign(db, customer(doc, "first"), kNasty, QStringLiteral("Unnamed1"), 1).ok());
    EXPECT_EQ(doc.GetData(33), kNasty);
    EXPECT_EQ(doc.GetData(34), QStringLiteral("D"));
    EXPECT_FALSE(doc.UserChangedData());

    // The same name in other letters overwrites that design: one record, same ID, new values.
    CDoc again;
    ASSERT_TRUE(saveDesign(db, customer(again, "second"), kNasty.toLower(), QStringLiteral("Unnamed1"), 1).ok());
    // The record keeps ID 1 but takes the new spelling of the name. The fifth value is the result
    // of IS NULL, not a stored number.
    EXPECT_EQ(sql("SELECT ID, Auslegung, Kunde, Version, UnbenanntNr IS NULL, Datum FROM Auslegungen"),
              QStringLiteral("1|o'brien'); drop table auslegungen;--|second|V2|1|2024-03-07"));
    EXPECT_EQ(findDesignByName(db, kNasty), 1);
    EXPECT_EQ(findDesignByName(db, QStringLiteral("O'Brien")), -1);
    // Pasted into a WHERE clause, this text would match any row; as a plain value it matches no
    // name.
    EXPECT_EQ(findDesignByName(db, QStringLiteral("' OR '1'='1")), -1);
    EXPECT_TRUE(messages->requests.empty());
}

TEST_F(DesignDatabase, DefaultNameWritesItsNumberAndTheNextNumberFollowsTheHighest)
{
    EXPECT_EQ(nextUnnamedNumber(db), 1) << "no designs";
    CDoc a, b, c, d;
    ASSERT_TRUE(saveDesign(db, a, QStringLiteral("Unnamed1"), QStringLiteral("Unnamed1"), 1).ok());
    ASSERT_TRUE(saveDesign(db, b, QStringLiteral("Unnamed5"), QStringLiteral("Unnamed5"), 5).ok());
    ASSERT_TRUE(saveDesign(db, c, QStringLiteral("Unnamed2"), QStringLiteral("Unnamed2"), 2).ok());
    // Number 6 was on offer, but the design gets a name of its own, so its number stays Null and 6
    // remains free.
    ASSERT_TRUE(saveDesign(db, d, QStringLiteral("Pump"), QStringLiteral("Unnamed6"), 6).ok());
    EXPECT_EQ(sql("SELECT Auslegung, ifnull(UnbenanntNr, 'null') FROM Auslegungen ORDER BY ID"),
              QStringLiteral("Unnamed1|1\nUnnamed5|5\nUnnamed2|2\nPump|null"));
    // The next number is the highest plus one, 5 + 1; the gap at 3 and 4 is not filled.
    EXPECT_EQ(nextUnnamedNumber(db), 6); // 1, 2 and 5 stored
    // Overwriting under a name that is not the default name keeps the stored number.
    CDoc e;
    ASSERT_TRUE(saveDesign(db, e, QStringLiteral("unnamed5"), QStringLiteral("Unnamed6"), 6).ok());
    // ID 2 is Unnamed5, the second design saved. Neither Null nor the 6 on offer may replace its
    // number.
    EXPECT_EQ(sql("SELECT UnbenanntNr FROM Auslegungen WHERE ID = 2"), QStringLiteral("5"));

    // A database of its own is needed here: the highest of nothing but Nulls is Null in SQL and
    // has to be read as 0.
    CDBAccess onlyNamed;
    ASSERT_TRUE(createDesignDatabase(onlyNamed, dir + "/named.vd2"));
    CDoc f;
    ASSERT_TRUE(saveDesign(onlyNamed, f, QStringLiteral("Pump"), QStringLiteral("Unnamed1"), 1).ok());
    EXPECT_EQ(nextUnnamedNumber(onlyNamed), 1) << "designs without a number count as 0";
}

TEST_F(DesignDatabase, TwoDesignsOfOneNameTheSaveOverwritesTheFirst)
{
    CDoc a, b;
    ASSERT_TRUE(saveDesign(db, customer(a, "a"), QStringLiteral("A"), {}, 0).ok());
    ASSERT_TRUE(saveDesign(db, customer(b, "b"), QStringLiteral("B"), {}, 0).ok());
    // Renaming does not look for duplicates, so two designs are called A from here on.
    ASSERT_TRUE(renameDesign(db, 2, QStringLiteral("A")).ok());
    CDoc c;
    ASSERT_TRUE(saveDesign(db, customer(c, "c"), QStringLiteral("a"), {}, 0).ok());
    // "a" matches both records. The one with the lower ID takes the new spelling and customer, the
    // other stays as it was.
    EXPECT_EQ(sql("SELECT ID, Auslegung, Kunde FROM Auslegungen ORDER BY ID"), QStringLiteral("1|a|c\n2|A|b"));
}

TEST_F(DesignDatabase, AFailedSaveStoresNothingAndLeavesTheDocumentAsItWas)
{
    CDoc old;
    ASSERT_TRUE(saveDesign(db, customer(old, "old customer"), QStringLiteral("Pump"), {}, 0).ok());
    const QString before = sql("SELECT * FROM Auslegungen");

    struct Case {
        const char *what;
        QString name;
        WriteResult::Status status;
        int messages; // text 512 from SaveDB
    } cases[] = {
        {"a customer longer than its column, over a stored design", QStringLiteral("Pump"), WriteResult::NotWritten, 1},
        {"a customer longer than its column, as a new design", QStringLiteral("New"), WriteResult::NotWritten, 1},
        {"a name longer than 50 characters", QString(51, u'n'), WriteResult::NameTooLong, 0},
    };
    for (const Case &c : cases) {
        messages->requests.clear();
        CDoc doc;
        doc.PutData(33, QStringLiteral("file name"), false);
        doc.PutData(34, QStringLiteral("F"), false);
        // One letter more than Kunde takes. The third case has this customer too, yet ends as
        // NameTooLong without a message box: the name is checked before the record is written.
        doc.PutData(1, QString(51, u'x'), false);
        // Comes after the PutData calls, so that a mark found after the save could only come from
        // the failed save.
        doc.Reset_UserChangedData();
        EXPECT_EQ(saveDesign(db, doc, c.name, {}, 0).status, c.status) << c.what;
        EXPECT_EQ(sql("SELECT * FROM Auslegungen"), before) << c.what;
        EXPECT_EQ(doc.GetData(33), QStringLiteral("file name")) << c.what;
        EXPECT_EQ(doc.GetData(34), QStringLiteral("F")) << c.what;
        EXPECT_FALSE(doc.UserChangedData()) << c.what;
        // ASSERT, because the next check reads element 0 of the list.
        ASSERT_EQ(int(messages->requests.size()), c.messages) << c.what;
        if (c.messages) {
            EXPECT_EQ(messages->requests[0].prompt, QStringLiteral("T512"));
        }
    }
    // The database is still usable: no transaction was left open.
    CDoc next;
    EXPECT_TRUE(saveDesign(db, next, QStringLiteral("Next"), {}, 0).ok());
}

TEST_F(DesignDatabase, ADatabaseLockedByAnotherProgramSaysSoAndStaysAsItWas)
{
    CDoc doc;
    ASSERT_TRUE(saveDesign(db, customer(doc, "stored"), "Line 1", {}, 0).ok());
    // Another program writes to the file and holds it locked past the busy timeout.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once, without a write, and holds it until the ROLLBACK below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const WriteResult r = saveDesign(db, customer(doc, "new"), "Line 1", {}, 0);
    EXPECT_EQ(r.status, WriteResult::Failed);
    EXPECT_EQ(r.errorNumber, dao::errFileInUse);
    // The new customer is not stored, so the document must still count as changed, or the user
    // could lose it unasked.
    EXPECT_TRUE(doc.UserChangedData());
    // saveDesign only returns the result; the message box comes from this call. Text 1000 is the
    // one for a file in use.
    reportWriteResult(r);
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].prompt, QStringLiteral("T1000"));
    EXPECT_EQ(messages->requests[0].title, QStringLiteral("T500"));

    // Opening it meanwhile tells the same, not that it is no design database.
    CDBAccess second;
    int error = 0;
    EXPECT_FALSE(openDesignDatabase(second, path, true, &error));
    EXPECT_EQ(error, dao::errFileInUse);

    // The lock has to go before sql() reads the file, or the sqlite3 tool would run into it as
    // well.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(sql("SELECT Kunde FROM Auslegungen"), QStringLiteral("stored"));
}

TEST_F(DesignDatabase, EngineFailuresAreOneShortLineWithoutTheQuery)
{
    // A failure of the engine as the user reads it: the translated text and at most one short line.
    const QString insert = QStringLiteral("INSERT INTO Auslegungen (") + QString(400, QLatin1Char('x')) + ")";
    try {
        // The statement breaks off after the column list, so the engine cannot run it. Its 400
        // letters alone are far more than the 120 characters allowed below.
        db.database()->Execute(insert);
        FAIL() << "the statement ran";
    } catch (const dao::Error &e) {
        EXPECT_FALSE(e.description().contains(QLatin1String("INSERT")));
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("INSERT"))) << "the log keeps the query";
        const QString text = engineFailureText(e.number(), e.description());
        // "T535" and the line feed are five characters. What follows from position 5 is the
        // engine's line, hence the limit of 5 + 120.
        EXPECT_TRUE(text.startsWith(QStringLiteral("T535\n")));
        EXPECT_FALSE(text.mid(5).contains(QLatin1Char('\n')));
        EXPECT_LE(text.size(), 5 + 120);
    }
}

TEST_F(DesignDatabase, RenameAndDeleteChangeOnlyTheirDesign)
{
    // The designs get the IDs 1, 2 and 3, which the calls below use.
    for (const char *name : {"A", "B", "C"}) {
        CDoc doc;
        ASSERT_TRUE(saveDesign(db, doc, QString::fromLatin1(name), {}, 0).ok());
    }
    EXPECT_TRUE(renameDesign(db, 2, kNasty).ok());
    EXPECT_EQ(renameDesign(db, 2, QString(51, u'x')).status, WriteResult::NameTooLong);
    EXPECT_EQ(renameDesign(db, 99, QStringLiteral("X")).status, WriteResult::NotFound);
    EXPECT_TRUE(deleteDesign(db, 1).ok());
    // A second delete finds no record and has to say so instead of reporting success.
    EXPECT_EQ(deleteDesign(db, 1).status, WriteResult::NotFound);
    // Design 2 still has the name from the first rename: the refused one with 51 letters left no
    // trace.
    EXPECT_EQ(sql("SELECT ID, Auslegung FROM Auslegungen ORDER BY ID"), QString("2|" + kNasty + "\n3|C"));

    // Tells a list that could not be read from one that is empty.
    bool ok = false;
    const QList<DesignRow> rows = listDesigns(db, &ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].id, 2);
    EXPECT_EQ(rows[0].name, kNasty);
    EXPECT_EQ(rows[0].date, QStringLiteral("2024-03-07"));
    EXPECT_EQ(rows[0].version, QStringLiteral("V2"));
    ASSERT_TRUE(openDesign(db, 3));
    EXPECT_FALSE(openDesign(db, 1)) << "a deleted design is gone";
}

TEST_F(DesignDatabase, ADatabaseThatCanOnlyBeReadRefusesEveryWrite)
{
    CDoc doc;
    // Stored through the writable connection, so that the refused calls below have a design 1 to
    // act on.
    ASSERT_TRUE(saveDesign(db, doc, QStringLiteral("A"), {}, 0).ok());
    // The catalogue object opens its file read only, as an Access file is opened: the same refusal.
    CDBAccess &readOnly = gDB;
    // This takes gDB away from the catalogue; SetUp opens the catalogue again for the next test.
    ASSERT_TRUE(readOnly.Init(path));
    ASSERT_TRUE(isReadOnly(readOnly));
    CDoc other;
    other.PutData(34, QStringLiteral("F"), false);
    EXPECT_EQ(saveDesign(readOnly, other, QStringLiteral("B"), {}, 0).status, WriteResult::ReadOnly);
    EXPECT_EQ(other.GetData(34), QStringLiteral("F"));
    EXPECT_EQ(renameDesign(readOnly, 1, QStringLiteral("C")).status, WriteResult::ReadOnly);
    EXPECT_EQ(deleteDesign(readOnly, 1).status, WriteResult::ReadOnly);
    EXPECT_EQ(sql("SELECT ID, Auslegung FROM Auslegungen"), QStringLiteral("1|A"));
    // Both connections have the same file open: being read only belongs to the connection, not to
    // the file.
    EXPECT_FALSE(isReadOnly(db));
}

TEST_F(DesignDatabase, ChoosingADatabaseNeverAltersAFileThatIsNoDesignDatabase)
{
    const QString v1 = test::writeV1Database(dir + "/old.mdb", {});
    const QString foreign = dir + "/foreign.vd2";
    // A sound SQLite file, but without the table Auslegungen. Together with the V1 database and
    // the text file it gives three different reasons for a refusal.
    sqlite3Tool(foreign, QStringLiteral("CREATE TABLE Kunden (Name TEXT); INSERT INTO Kunden VALUES ('x')"));
    const QString text = dir + "/notes.vd2";
    {
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database\r\n");
    }
    for (const QString &file : {v1, foreign, text}) {
        const QByteArray before = test::fileHash(file);
        CDBAccess chosen;
        EXPECT_FALSE(openDesignDatabase(chosen, file, true)) << file.toStdString();
        // A refused file must not stay open in the object, or later calls would work on it.
        EXPECT_FALSE(chosen.is_initialized());
        EXPECT_EQ(test::fileHash(file), before) << file.toStdString();
    }
    // A V1 database has a table Auslegungen too, so the update of older layouts could have added
    // its column here.
    EXPECT_EQ(sqlite3Tool(v1, QStringLiteral("SELECT count(*) FROM pragma_table_info('Auslegungen') WHERE name = 'FB5%'")),
              QStringLiteral("0"));

    // A design table of the older layout is brought up to date when it is chosen.
    const QString older = test::writeOlderDesignDatabase(dir + "/older.vd2");
    CDBAccess chosen;
    ASSERT_TRUE(openDesignDatabase(chosen, older, true));
    // group_concat gives the names that exist. Length and FB5% are there after the update, while
    // Branche, asked for as well, is not.
    EXPECT_EQ(sqlite3Tool(older, QStringLiteral("SELECT group_concat(name) FROM pragma_table_info('Auslegungen') "
                                                "WHERE name IN ('FB5%', 'Length', 'Branche')")),
              QStringLiteral("Length,FB5%"));
}

TEST_F(DesignDatabase, CreateMakesAnEmptyDesignDatabaseAndRefusesAnExistingFile)
{
    CDBAccess other;
    EXPECT_FALSE(createDesignDatabase(other, path)) << "the file exists";
    EXPECT_FALSE(other.is_initialized());
    EXPECT_EQ(sql("SELECT count(*) FROM Auslegungen"), QStringLiteral("0"));
    // The fixture's db still has this file open. Linux lets an open file be removed all the same.
    EXPECT_TRUE(deleteDatabaseFile(path));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(deleteDatabaseFile(path));
}

TEST(DesignRows, SortAsTextWithoutCaseTheShownDateByTheStoredOne)
{
    auto row = [](const char *name, const char *date, const char *customer) {
        DesignRow r;
        r.name = QString::fromUtf8(name);
        r.date = QString::fromLatin1(date);
        r.customer = QString::fromUtf8(customer);
        return r;
    };
    // By code point ähnlich would come after Zeta. Sorted as text it comes first, since ä counts
    // as a and h stands before l in alpha.
    const QList<DesignRow> rows{row("beta", "2023-01-31", "Zeta"), row("Alpha", "2024-02-01", "ähnlich"),
                                row("gamma", "2022-12-01", "alpha")};
    // Columns 1 and 2 both give the order of the stored dates: 2022-12-01, 2023-01-31, 2024-02-01.
    // Written day first and compared as text, the same dates would give Alpha, gamma, beta.
    struct Case {
        int column;
        bool ascending;
        const char *names;
    } cases[] = {
        {0, true, "Alpha beta gamma"},  {0, false, "gamma beta Alpha"}, {1, true, "gamma beta Alpha"},
        {2, true, "gamma beta Alpha"},  {2, false, "Alpha beta gamma"}, {3, true, "Alpha gamma beta"},
    };
    for (const Case &c : cases) {
        // sortRows works in place, so each case starts from a fresh copy in the original order.
        QList<DesignRow> sorted = rows;
        sortRows(sorted, c.column, c.ascending);
        QStringList names;
        for (const DesignRow &r : sorted)
            names << r.name;
        EXPECT_EQ(names.join(' '), QString::fromLatin1(c.names)) << c.column << c.ascending;
    }
}

TEST(DesignRows, V1DatesBecomeIsoDates)
{
    // Null and empty text both give an empty date, and a time of day is dropped. 12.03.2001 is
    // read day first, as 12 March. Text that is no date is kept as it stands, so nothing the user
    // typed is lost.
    struct Case {
        QVariant value;
        const char *text;
    } cases[] = {
        {QVariant(), ""},
        {QStringLiteral(""), ""},
        {QDateTime(QDate(2001, 3, 12), QTime(14, 5)), "2001-03-12"},
        {QStringLiteral("12.03.2001"), "2001-03-12"},
        {QStringLiteral("2001-03-12 10:00:00"), "2001-03-12"},
        {QStringLiteral("soon"), "soon"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(v1DateText(c.value), QString::fromLatin1(c.text)) << c.text;
}

// The same fixture under a suite name of its own; path is the usual target of the import here.
class V1Import : public DesignDatabase {};

TEST_F(V1Import, EveryRecordBecomesANewDesignAndRelaxedChoicesAreCounted)
{
    const QString v1 = test::writeV1Database(dir + "/old.mdb", test::threeV1Designs());
    const QByteArray v1Before = test::fileHash(v1);
    gDoc = std::make_unique<CDoc>();
    gDoc->PutData(1, QStringLiteral("current design"), false);
    // Kept to compare afterwards: the import must neither replace the open document nor change its
    // contents.
    CDoc *current = gDoc.get();

    // Starts at -1, so a callback that is never called cannot pass for a total of 0.
    int total = -1;
    QList<int> steps;
    const ImportResult r = importV1Database(v1, path, [&](int n) { total = n; }, [&](int done) { steps << done; });
    EXPECT_EQ(r.status, ImportResult::Done);
    EXPECT_EQ(r.total, 3);
    EXPECT_EQ(r.written, 3);
    // An incomplete design is written all the same and is part of the 3 above; failed counts only
    // records that are left out.
    EXPECT_EQ(r.incomplete, 1) << "the second design's diameter matches no catalogue row";
    EXPECT_EQ(r.failed, 0);
    EXPECT_EQ(total, 3);
    EXPECT_EQ(steps, QList<int>({1, 2, 3}));
    // The catalogue row DALN25 / 1000 N / 17 mm gives the first design its order-number base; the second one
    // loses its diameter ("0"), and the empty customer of the second record stays empty.
    EXPECT_EQ(sql("SELECT Auslegung, Version, Datum, Kunde, UnbenanntNr IS NULL, Sensortyp, Baugroesse, Nennkraft, "
                  "Durchmesser, BestNrBasis FROM Auslegungen ORDER BY ID"),
              QString("Walze 1|V1|2001-03-12|Papier AG|1|2|DALN25|1000|17|DALN025.1000.17\n"
                      "Walze 2|V1|||1|2|DALN25|1000|0|\n" +
                      kNasty + "|V1|1999-12-31||1|||||"));
    EXPECT_EQ(test::fileHash(v1), v1Before) << "the V1 database is only read";
    EXPECT_EQ(gDoc.get(), current);
    EXPECT_EQ(gDoc->GetData(1), QStringLiteral("current design"));
    EXPECT_TRUE(messages->requests.empty());
}

TEST_F(V1Import, RecordsThatCannotBeConvertedOrWrittenAreLeftOutWholly)
{
    QList<test::V1Design> designs = test::threeV1Designs();
    designs[0].customer = QString(51, u'k');                  // longer than Kunde: SaveDB refuses it
    designs[1].size = QStringLiteral("DALN25.D 500/1000");     // a pair size without "(": no conversion
    designs[2].name = QString(60, u'n');                       // cut to the 50 characters of Auslegung
    const QString v1 = test::writeV1Database(dir + "/old.mdb", designs);
    const ImportResult r = importV1Database(v1, path);
    // A record that cannot be converted or is refused by its column lengths is skipped and the
    // others are kept, unlike a failure of the engine, which undoes the whole import.
    EXPECT_EQ(r.written, 1);
    EXPECT_EQ(r.failed, 2);
    EXPECT_EQ(sql("SELECT Auslegung FROM Auslegungen"), QString(50, u'n'));
    // Only the customer that is too long raises a message box; the failed conversion shows in the
    // count alone.
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].prompt, QStringLiteral("T512"));
}

TEST_F(V1Import, ATargetLockedByAnotherProgramStopsTheImportWithNothingHalfWritten)
{
    const QString v1 = test::writeV1Database(dir + "/old.mdb", test::threeV1Designs());
    db.Init(QString());
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    struct Case {
        const char *lock;
        ImportResult::Status status;
    } cases[] = {{"BEGIN IMMEDIATE", ImportResult::RolledBack}, // others may read: the first write waits in vain
                 {"BEGIN EXCLUSIVE", ImportResult::TargetNotOpened}}; // nobody else may even read
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lock);
        ASSERT_EQ(sqlite3_exec(other, c.lock, nullptr, nullptr, nullptr), SQLITE_OK);
        const ImportResult r = importV1Database(v1, path);
        // Released before the checks, so that the next case can begin its own transaction on the
        // same connection.
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.errorNumber, dao::errFileInUse);
        EXPECT_EQ(r.written, 0);
        // A file in use gives text 1000 alone, without the engine's line that follows text 535.
        EXPECT_EQ(engineFailureText(r.errorNumber, r.description), QStringLiteral("T1000"));
    }
    sqlite3_close(other);
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM Auslegungen")), QStringLiteral("0"));
}

// The whole import is one transaction: when the database refuses a design in the middle, or the disk fills
// up, nothing of the import stays in the target, the designs that were there before stay, and the file is a
// sound database afterwards that takes the next import.
TEST_F(V1Import, AFailingWriteInTheMiddleLeavesNothingOfTheImport)
{
    CDoc before;
    ASSERT_TRUE(saveDesign(db, customer(before, "kept"), QStringLiteral("stored before"), QStringLiteral("Unnamed1"), 1).ok());
    QList<test::V1Design> designs;
    for (int i = 0; i < 40; ++i) {
        // The three kinds take turns, so the twenty designs written before the refusal include
        // each kind.
        test::V1Design d = test::threeV1Designs()[i % 3];
        d.name = QStringLiteral("Design %1").arg(i);
        designs << d;
    }
    const QString v1 = test::writeV1Database(dir + "/old.mdb", designs);
    // The engine itself refuses the 21st design, after twenty were written.
    sql(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Auslegungen WHEN NEW.Auslegung = 'Design 20' "
                       "BEGIN SELECT RAISE(ABORT, 'refused by the test'); END"));
    QList<int> steps;
    const ImportResult r = importV1Database(v1, path, {}, [&](int done) { steps << done; });
    EXPECT_EQ(r.status, ImportResult::RolledBack);
    EXPECT_EQ(r.written, 0);
    // All 40 count as failed: the twenty that were written and taken back, the refused one and the
    // nineteen never reached.
    EXPECT_EQ(r.failed, 40);
    EXPECT_TRUE(r.description.contains(QStringLiteral("refused by the test"))) << r.description.toStdString();
    EXPECT_EQ(steps.size(), 20) << "the import stops at the refused design";
    EXPECT_EQ(sql(QStringLiteral("SELECT Auslegung FROM Auslegungen")), QStringLiteral("stored before"));
    EXPECT_EQ(sql(QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    // A journal left behind would mean that the rollback was not finished.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-journal")));

    sql(QStringLiteral("DROP TRIGGER refuse"));
    // The same source and target once more: nothing of the stopped import is in the way, neither a
    // lock nor a leftover record. 40 new designs and the one from before make 41.
    const ImportResult again = importV1Database(v1, path);
    EXPECT_EQ(again.status, ImportResult::Done);
    EXPECT_EQ(again.written, 40);
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM Auslegungen")), QStringLiteral("41"));
}

TEST_F(V1Import, AFullDiskLeavesNothingOfTheImport)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "mounting a small file system needs root";
    const QString disk = test::makeTempDir() + QStringLiteral("/disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    // Mounted before the guard below exists, so a failed mount ends the test with nothing to
    // unmount.
    ASSERT_EQ(::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=96k"), 0) << strerror(errno);
    // Unmounts when the test ends, also after a failed ASSERT. MNT_DETACH takes the mount out of
    // the tree even while a file on it is still open.
    struct Unmount {
        QString path;
        ~Unmount() { ::umount2(QFile::encodeName(path).constData(), MNT_DETACH); }
    } unmount{disk};
    const QString target = disk + QStringLiteral("/designs.vd2");
    {
        CDBAccess t;
        ASSERT_TRUE(createDesignDatabase(t, target));
    }
    QList<test::V1Design> designs;
    for (int i = 0; i < 600; ++i) { // some 200 KB of designs for 96 KB
        test::V1Design d = test::threeV1Designs()[i % 3];
        // Makes the rows larger, yet the longest name, with 599, has 41 characters and is not cut
        // to the 50 of Auslegung.
        d.name = QStringLiteral("Design %1 ").arg(i) + QString(30, u'x');
        designs << d;
    }
    // The V1 database lies outside the small disk, so only the target and its journal fill it.
    const QString v1 = test::writeV1Database(dir + "/old.mdb", designs);
    int stored = 0;
    const ImportResult r = importV1Database(v1, target, {}, [&](int done) { stored = done; });
    EXPECT_EQ(r.status, ImportResult::RolledBack);
    // Without this the test would also pass if the very first write failed, and no rollback of
    // stored designs would be shown.
    EXPECT_GT(stored, 50) << "the disk fills up while designs are written";
    EXPECT_EQ(r.written, 0);
    EXPECT_EQ(r.errorNumber, dao::errDiskFull) << r.description.toStdString();
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("-journal")));
    EXPECT_EQ(sqlite3Tool(target, QStringLiteral("SELECT count(*) FROM Auslegungen")), QStringLiteral("0"));
    EXPECT_EQ(sqlite3Tool(target, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

TEST_F(V1Import, EmptyV1TableWrongFilesAndOlderTargets)
{
    const QString empty = test::writeV1Database(dir + "/empty.mdb", {});
    const QString older = test::writeOlderDesignDatabase(dir + "/older.vd2");
    const QByteArray olderBefore = test::fileHash(older);
    // An empty source is noticed before the target is opened for the update of its layout, which
    // would have changed the file.
    EXPECT_EQ(importV1Database(empty, older).status, ImportResult::NoDesigns);
    EXPECT_EQ(test::fileHash(older), olderBefore) << "the target is not touched";

    const QString v1 = test::writeV1Database(dir + "/old.mdb", test::threeV1Designs());
    // Source and target are the same file here as well, but the answer is V1NotOpened: the source
    // is judged first.
    EXPECT_EQ(importV1Database(path, path).status, ImportResult::V1NotOpened) << "a design database is no V1 one";
    EXPECT_EQ(importV1Database(v1, v1).status, ImportResult::TargetIsSource) << "the V1 database is never a target";
    EXPECT_EQ(sqlite3Tool(v1, QStringLiteral("SELECT count(*) FROM Auslegungen")), QStringLiteral("3"));

    // The older layout lacks FB5%, so the import has to bring the target up to date before it
    // writes.
    const ImportResult r = importV1Database(v1, older);
    EXPECT_EQ(r.written, 3);
    // The new columns hold empty text. With Null the comparison would not be true and the count
    // would be 0.
    EXPECT_EQ(sqlite3Tool(older, QStringLiteral("SELECT count(*) FROM Auslegungen WHERE \"FB5%\" = '' AND Length = ''")),
              QStringLiteral("3"));
}
