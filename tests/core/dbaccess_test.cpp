// CDBAccess: the design table, the V1/V2 checks, the upgrade, the typed reads.
#include "core/dbaccess.h"
#include "tests/support/testsupport.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace vantrel::dao;

namespace {

// Runs CDBAccess against real database files and judges the results partly from inside the program
// and partly through the external sqlite3 tool, which has to be installed for these tests to pass.
// Small helpers build files from hand-written layouts; a test then opens such a file with Init, or
// makes one with Create followed by CreateFields, before it asks for checks, records or the
// upgrade. An object that prepares a file for a later step lives in an inner block, so it is gone
// before the file is read again. The tests share only the helpers and the two layout strings, so
// their order does not matter.
QString tempPath(const char *name) { return vantrel::test::makeTempDir() + u'/' + QLatin1String(name); }

// What the sqlite3 tool shows of a database, so the file is checked from outside the program.
QString sqlite3Tool(const QString &db, const QString &sql)
{
    QProcess p;
    // The statement goes to the program as a single argument with no shell in between, so the
    // quotes inside it arrive unchanged.
    p.start(QStringLiteral("sqlite3"), {db, sql});
    p.waitForFinished(10000);
    // The tool ends its output with a newline; trimming lets the expected texts stop at the last
    // field. If the tool cannot start, the result is empty and a comparison with a non-empty text
    // fails.
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Snapshots of the raw content show a write even where the schema and the records would still read
// the same.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The layout before the upgrade: 36 columns, with Branche in place 19 and no FB5%. The upgrade
// test depends on both differences.
const char *const kOldLayout =
    "CREATE TABLE Auslegungen (ID INTEGER PRIMARY KEY AUTOINCREMENT, UnbenanntNr LONG, Version TEXT(5), "
    "Auslegung TEXT(50), Kunde TEXT(50), Datum TEXT(20), Sachbearbeiter TEXT(50), Projekt TEXT(50), "
    "Bahnzug_Max TEXT(30), BahnzugProMM_Max TEXT(30), BahnzugBahnbreite_Max TEXT(30), Bahnzug_Min TEXT(30), "
    "BahnzugProMM_Min TEXT(30), BahnzugBahnbreite_Min TEXT(30), Winkel1 TEXT(30), Winkel2 TEXT(30), "
    "WalzenGMasse TEXT(30), WalzenGKraft TEXT(30), Branche TEXT(10), Sensortyp TEXT(10), Baugroesse TEXT(40), "
    "Nennkraft TEXT(30), Nennkraft2 TEXT(30), HorVerMessrichtung TEXT(15), Messrichtung TEXT(30), "
    "Durchmesser TEXT(30), BestNrBasis TEXT(40), BestNrOptionen TEXT(40), Optionen TEXT(15), Lagerboecke TEXT(2), "
    "FMmax TEXT(30), FMmin TEXT(30), Winkel_FM TEXT(30), EffFMmax TEXT(30), EffFMmin TEXT(30), EffFG TEXT(30))";

// The table has the same name as in the V2 layouts but other columns and no ID, so the table name
// alone cannot tell a V1 database from a V2 one.
const char *const kV1Layout =
    "CREATE TABLE Auslegungen (AuslegungsNr TEXT(50), Erstellt_von TEXT(50), Erstellt_am TEXT(20), "
    "Schritt1_Options TEXT(50), Schritt1_FB TEXT(20), Schritt1_BahnzugMM TEXT(20), Schritt1_Bahnbreite TEXT(20), "
    "Schritt1_GewichtKG TEXT(20), Schritt1_GewichtN TEXT(20), Schritt2_Options TEXT(50), Schritt2_Kunde TEXT(50), "
    "Schritt2_Sachbearbeiter TEXT(50), Schritt2_Projekt TEXT(50), Schritt2_d TEXT(20), Schritt2_Drehzahl TEXT(20), "
    "Schritt2_Geschwindigkeit TEXT(20), Schritt2_Walzendurchm TEXT(20), Schritt3_Options TEXT(50), "
    "Schritt3_Aufnehmer TEXT(20), Schritt3_Nennkraft TEXT(20), Schritt3_Baugroesse TEXT(40), Schritt3_BestNr TEXT(40), "
    "Schritt3_Waelzlager TEXT(20), Schritt3_Sonderausf TEXT(20), Schritt3_FMeffWinkel TEXT(20), Schritt4_Lagerbock TEXT(10))";

// Builds a database through the lower Database class, so a CDBAccess under test meets a file it
// did not make itself. A null createSql leaves the database without tables.
QString makeDb(const char *name, const char *createSql)
{
    const QString path = tempPath(name);
    auto db = Database::Create(path);
    if (createSql)
        db->Execute(QString::fromLatin1(createSql));
    return path;
}

TEST(CDBAccess, NewDesignDatabaseHoldsTheDesignTableExactly)
{
    const QString path = tempPath("new.vd2");
    {
        CDBAccess db;
        ASSERT_TRUE(db.Create(path));
        EXPECT_TRUE(db.is_initialized());
        // Create has made and opened the database, which already counts as initialized; the design
        // table comes only with this second call.
        db.CreateFields();
        auto rs = db.GetRecordset(QStringLiteral("Auslegungen"));
        rs->AddNew();
        rs->SetValue(QStringLiteral("Auslegung"), QStringLiteral("A"));
        rs->Update();
        // The second record gets no values, so it shows that the fields accept being left out and
        // that the counter supplies the ID on its own.
        rs->AddNew();
        rs->Update();
    }
    // Read with the sqlite3 tool: names, order, declared types (Jet type and size) of the 37 fields.
    const QString expected = QStringLiteral(
        "ID|INTEGER|1\nUnbenanntNr|LONG|0\nVersion|TEXT(5)|0\nAuslegung|TEXT(50)|0\nKunde|TEXT(50)|0\nDatum|TEXT(20)|0\n"
        "Sachbearbeiter|TEXT(50)|0\nProjekt|TEXT(50)|0\nBahnzug_Max|TEXT(30)|0\nBahnzugProMM_Max|TEXT(30)|0\n"
        "BahnzugBahnbreite_Max|TEXT(30)|0\nBahnzug_Min|TEXT(30)|0\nBahnzugProMM_Min|TEXT(30)|0\n"
        "BahnzugBahnbreite_Min|TEXT(30)|0\nWinkel1|TEXT(30)|0\nWinkel2|TEXT(30)|0\nWalzenGMasse|TEXT(30)|0\n"
        "WalzenGKraft|TEXT(30)|0\nLength|TEXT(10)|0\nSensortyp|TEXT(10)|0\nBaugroesse|TEXT(40)|0\nNennkraft|TEXT(30)|0\n"
        "Nennkraft2|TEXT(30)|0\nHorVerMessrichtung|TEXT(15)|0\nMessrichtung|TEXT(30)|0\nDurchmesser|TEXT(30)|0\n"
        "BestNrBasis|TEXT(40)|0\nBestNrOptionen|TEXT(40)|0\nOptionen|TEXT(15)|0\nLagerboecke|TEXT(2)|0\n"
        "FMmax|TEXT(30)|0\nFMmin|TEXT(30)|0\nWinkel_FM|TEXT(30)|0\nEffFMmax|TEXT(30)|0\nEffFMmin|TEXT(30)|0\n"
        "EffFG|TEXT(30)|0\nFB5%|TEXT(30)|0");
    EXPECT_EQ(sqlite3Tool(path, QStringLiteral("SELECT name, type, pk FROM pragma_table_info('Auslegungen')")), expected);
    // AUTOINCREMENT makes SQLite keep its own sqlite_sequence table; the pattern filters it out,
    // leaving the tables the program made.
    EXPECT_EQ(sqlite3Tool(path, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'")),
              QStringLiteral("Auslegungen"));
    // SQLite builds no separate index for an INTEGER PRIMARY KEY column, so an index named
    // PrimaryKey appears here only if it is created explicitly.
    EXPECT_EQ(sqlite3Tool(path, QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list('Auslegungen')")), QStringLiteral("PrimaryKey|1"));
    EXPECT_EQ(sqlite3Tool(path, QStringLiteral("SELECT group_concat(name) FROM pragma_index_info('PrimaryKey')")), QStringLiteral("ID"));
    EXPECT_TRUE(sqlite3Tool(path, QStringLiteral(".schema Auslegungen")).contains(QLatin1String("AUTOINCREMENT")));
    EXPECT_EQ(sqlite3Tool(path, QStringLiteral("SELECT group_concat(ID) FROM Auslegungen")), QStringLiteral("1,2"));

    CDBAccess db;
    ASSERT_TRUE(db.Init(path));
    const TableDef td = db.database()->tableDef(QStringLiteral("Auslegungen"));
    // Stops the test here on a wrong count, because the checks below index into the list. Indexes
    // count from 0, so Fields[29] is the 30th column.
    ASSERT_EQ(td.Fields.size(), 37);
    EXPECT_TRUE(td.Fields[0].isCounter());
    EXPECT_EQ(td.Fields[1].Type, dbLong);
    EXPECT_EQ(td.Fields[29].Name, QStringLiteral("Lagerboecke"));
    EXPECT_EQ(td.Fields[29].Size, 2);
    ASSERT_EQ(td.Indexes.size(), 1);
    EXPECT_TRUE(td.Indexes[0].Primary);
    EXPECT_TRUE(db.Check_if_V2Database());
    EXPECT_FALSE(db.Check_if_V1Database());
}

TEST(CDBAccess, InitAndCreateReportFailureAndLeaveFilesAlone)
{
    const QString text = tempPath("notadb.vd2");
    {
        QFile f(text);
        f.open(QIODevice::WriteOnly);
        f.write("Vantrel V2\r\nKunde=x\r\n");
    }
    // Taken before the first attempt to open the file, so the comparison at the end covers the
    // failed Init as well as the refused Create.
    const QByteArray before = fileBytes(text);
    const QString good = makeDb("good.vd2", kOldLayout);
    CDBAccess db;
    EXPECT_FALSE(db.Init(text));
    EXPECT_FALSE(db.is_initialized());
    // With no database open the caller gets a null pointer instead of an exception, so a result
    // has to be tested before use.
    EXPECT_EQ(db.GetRecordset(QStringLiteral("SELECT 1")), nullptr);
    EXPECT_FALSE(db.Check_if_V2Database());
    db.UpdateNewFields(); // nothing open: nothing happens
    ASSERT_TRUE(db.Init(good));
    EXPECT_TRUE(db.is_initialized());
    EXPECT_FALSE(db.Init(tempPath("missing.vd2"))); // the second Init closes the first database
    EXPECT_FALSE(db.is_initialized());
    EXPECT_FALSE(db.Check_if_V2Database());

    CDBAccess fresh;
    EXPECT_FALSE(fresh.Create(text)); // exists already
    EXPECT_FALSE(fresh.is_initialized());
    fresh.CreateFields(); // after a failed Create: nothing, no error
    EXPECT_EQ(fileBytes(text), before);
}

// A file opened ahead on another thread gives Init the same outcome as opening it there: the database, or
// the same failure; opened ahead for another file, Init opens its own.
TEST(CDBAccess, InitTakesWhatWasOpenedAheadForTheSameFile)
{
    const QString text = tempPath("notadb.vd2");
    {
        QFile f(text);
        f.open(QIODevice::WriteOnly);
        f.write("Vantrel V2\r\nKunde=x\r\n");
    }
    const QString good = makeDb("good.vd2", kOldLayout);
    const QString other = makeDb("other.vd2", kV1Layout);
    const QString missing = tempPath("missing.vd2");
    struct Case {
        // The file given to PrepareInit and the file then given to Init.
        QString ahead, opened;
    };
    // The first three pairs name one file twice: a database, a text file and a missing file. In
    // the fourth a V1 file is prepared but a V2 file opened, so taking the wrong one would swap
    // both layout checks. In the last the prepared file is good, yet Init must still fail for the
    // missing one.
    for (const Case &c : {Case{good, good}, Case{text, text}, Case{missing, missing}, Case{other, good},
                          Case{good, missing}}) {
        // A second object opens the same file without preparation and supplies the expected
        // results, so the test holds no fixed list of outcomes or error texts.
        CDBAccess direct;
        const bool directOk = direct.Init(c.opened);
        CDBAccess prepared;
        prepared.PrepareInit(c.ahead);
        EXPECT_EQ(prepared.Init(c.opened), directOk) << c.ahead.toStdString() << " / " << c.opened.toStdString();
        EXPECT_EQ(prepared.lastOpenError(), direct.lastOpenError());
        EXPECT_EQ(prepared.Check_if_V2Database(), direct.Check_if_V2Database()) << c.opened.toStdString();
        EXPECT_EQ(prepared.Check_if_V1Database(), direct.Check_if_V1Database()) << c.opened.toStdString();
    }
    // Opened ahead and never taken: closed with the object, nothing left running.
    CDBAccess unused;
    unused.PrepareInit(good);
}

TEST(CDBAccess, ChecksTellTheLayoutsApart)
{
    // Both flags are stated for each layout because neither follows from the other: a database can
    // be V1, V2 or neither, as the last two rows show.
    struct Case {
        const char *what;
        const char *sql;
        bool v1, v2;
    } cases[] = {
        {"older V2 layout", kOldLayout, false, true},
        {"V1 layout without the angle columns", kV1Layout, true, false},
        {"no design table", "CREATE TABLE Other (A TEXT(5))", false, false},
        {"design table with a column missing",
         "CREATE TABLE Auslegungen (ID INTEGER PRIMARY KEY, UnbenanntNr LONG, Version TEXT(5))", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CDBAccess db;
        ASSERT_TRUE(db.Init(makeDb("check.vd2", c.sql)));
        EXPECT_EQ(db.Check_if_V1Database(), c.v1);
        // The older layout passes as V2 although FB5% is missing and Branche stands where Length
        // belongs, so a database can be recognised before it is upgraded. A missing design table
        // answers false here, whereas UpdateNewFields throws for it.
        EXPECT_EQ(db.Check_if_V2Database(), c.v2);
    }
    // A table without records still counts, because the columns decide and not the content.
    CDBAccess empty;
    ASSERT_TRUE(empty.Create(tempPath("empty.vd2")));
    empty.CreateFields();
    EXPECT_TRUE(empty.Check_if_V2Database()) << "an empty V2 table";
}

TEST(CDBAccess, UpdateNewFieldsUpgradesOnlyADesignTable)
{
    // The older layout: Length takes Branche's place 19, FB5% comes last; records keep their values.
    const QString old = makeDb("old.vd2", kOldLayout);
    {
        auto raw = Database::Open(old);
        raw->Execute(QStringLiteral("INSERT INTO Auslegungen (Auslegung, Branche) VALUES ('Alt', '1200')"));
    }
    CDBAccess db;
    ASSERT_TRUE(db.Init(old));
    db.UpdateNewFields();
    TableDef td = db.database()->tableDef(QStringLiteral("Auslegungen"));
    // 36 columns plus FB5% make 37; turning Branche into Length replaces a name and adds nothing.
    ASSERT_EQ(td.Fields.size(), 37);
    EXPECT_EQ(td.Fields[18].Name, QStringLiteral("Length"));
    EXPECT_EQ(td.Fields[36].Name, QStringLiteral("FB5%"));
    EXPECT_EQ(td.Fields[36].Size, 30);
    auto rs = db.GetRecordset(QStringLiteral("SELECT * FROM Auslegungen WHERE Auslegung = 'Alt'"));
    ASSERT_EQ(rs->RecordCount(), 1);
    // The value was stored under Branche, so finding it under Length shows that the column was
    // renamed with its data and not dropped and made anew.
    EXPECT_EQ(db.GetString(*rs, QStringLiteral("Length")), QStringLiteral("1200"));
    // Records from before the upgrade hold null in the added column, not an empty text.
    EXPECT_FALSE(rs->Value(QStringLiteral("FB5%")).isValid());
    // Upgrading twice changes nothing more.
    db.UpdateNewFields();
    EXPECT_EQ(db.database()->tableDef(QStringLiteral("Auslegungen")).Fields.size(), 37);

    // A table of the current layout: nothing to add or rename, the stored table stays as it is.
    const QString current = tempPath("current.vd2");
    {
        CDBAccess fresh;
        ASSERT_TRUE(fresh.Create(current));
        fresh.CreateFields();
    }
    const QString schemaBefore = sqlite3Tool(current, QStringLiteral(".schema"));
    CDBAccess cur;
    ASSERT_TRUE(cur.Init(current));
    cur.UpdateNewFields();
    // The schema text is compared whole, so even rebuilding the table with the same columns but a
    // differently written statement would show.
    EXPECT_EQ(sqlite3Tool(current, QStringLiteral(".schema")), schemaBefore);

    // A V1 database chosen by mistake is not altered.
    const QString v1 = makeDb("v1.mdb", kV1Layout);
    const QByteArray v1Before = fileBytes(v1);
    CDBAccess v1db;
    ASSERT_TRUE(v1db.Init(v1));
    v1db.UpdateNewFields();
    EXPECT_EQ(fileBytes(v1), v1Before);
    EXPECT_TRUE(v1db.Check_if_V1Database());

    // No design table at all: the engine's error reaches the caller.
    CDBAccess other;
    ASSERT_TRUE(other.Init(makeDb("other.vd2", "CREATE TABLE Other (A TEXT(5))")));
    // The error number matters as well as the throw, hence the try block. ADD_FAILURE is needed
    // because a call that returned normally would otherwise pass unnoticed.
    try {
        other.UpdateNewFields();
        ADD_FAILURE() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), errItemNotFound);
    }
}

TEST(CDBAccess, TypedReadsGiveFixedDefaultsForNullAndRoundHalfToEven)
{
    CDBAccess db;
    ASSERT_TRUE(db.Create(tempPath("reads.vd2")));
    db.database()->Execute(QStringLiteral("CREATE TABLE R (K TEXT(5), D DOUBLE, S SINGLE, T TEXT(20), B BOOLEAN)"));
    // One number read in three ways. Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and
    // -2.5 gives -2, where rounding away from zero would give 3, 4 and -3. Null gives 0, 0.0 and
    // an empty text; 1000.0 reads as "1000" without a decimal part.
    struct Row {
        const char *key;
        QVariant d, t;
        qint32 asLong;
        double asDouble;
        const char *asString;
    } rows[] = {
        {"a", 2.5, QVariant(), 2, 2.5, "2.5"},
        {"b", 3.5, QVariant(), 4, 3.5, "3.5"},
        {"c", -2.5, QVariant(), -2, -2.5, "-2.5"},
        {"d", QVariant(), QVariant(), 0, 0.0, ""},
        {"e", 1000.0, QVariant(), 1000, 1000.0, "1000"},
        {"f", 0.1, QVariant(), 0, 0.1, "0.1"},
    };
    for (const Row &r : rows)
        db.database()->Execute(QStringLiteral("INSERT INTO R (K, D) VALUES (?, ?)"), {QString::fromLatin1(r.key), r.d});
    for (const Row &r : rows) {
        SCOPED_TRACE(r.key);
        auto rs = db.GetRecordset(QStringLiteral("SELECT * FROM R WHERE K = ?"), {QString::fromLatin1(r.key)});
        EXPECT_EQ(db.GetLong(*rs, QStringLiteral("D")), r.asLong);
        EXPECT_DOUBLE_EQ(db.GetDouble(*rs, QStringLiteral("D")), r.asDouble);
        EXPECT_EQ(db.GetString(*rs, QStringLiteral("D")), QLatin1String(r.asString));
        // T was not filled by the insert, so this reads a null in a text column.
        EXPECT_EQ(db.GetString(*rs, QStringLiteral("T")), QString());
    }
    db.database()->Execute(QStringLiteral("INSERT INTO R (K, S, T, B) VALUES ('g', 3.5, ' 2.5 ', -1)"));
    db.database()->Execute(QStringLiteral("INSERT INTO R (K, T) VALUES ('h', 'abc')"));
    auto g = db.GetRecordset(QStringLiteral("SELECT * FROM R WHERE K = 'g'"));
    // Text is converted too: the blanks around 2.5 are ignored, and the value is then rounded to
    // the even 2 like a number.
    EXPECT_EQ(db.GetLong(*g, QStringLiteral("T")), 2);
    EXPECT_EQ(db.GetLong(*g, QStringLiteral("S")), 4);
    // A true value counts as -1 when read as a number and as the word True when read as text; code
    // that compares with 1 would miss it.
    EXPECT_EQ(db.GetLong(*g, QStringLiteral("B")), -1);
    EXPECT_EQ(db.GetString(*g, QStringLiteral("B")), QStringLiteral("True"));
    auto h = db.GetRecordset(QStringLiteral("SELECT * FROM R WHERE K = 'h'"));
    // The defaults stand in for null only. Text that is no number, or a column that does not
    // exist, raises an error, so a misspelt field name cannot pass for an empty value.
    EXPECT_THROW(db.GetLong(*h, QStringLiteral("T")), Error);
    EXPECT_THROW(db.GetString(*h, QStringLiteral("Missing")), Error);
}

} // namespace
