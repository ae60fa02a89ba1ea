// The catalogue build tool: what it accepts, what it refuses (with file and line), and what it stores.
#include "core/database.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Drives the catalogue build tool as a separate process and checks its exit code, its error output
// and the SQLite file it writes. A test fills a Sources object with table(), which writes one
// schema file and optionally one row file into a temporary directory, and then calls build(). The
// results are mostly read back through queryOne(), which uses SQLite directly; the index test also
// opens the file through the program's database layer. Two tests build nothing and query the
// finished catalogue in the binary directory, so that one must exist before they run.
struct Sources {
    // Members are initialised in the order of declaration, and the three paths below are built
    // from dir, so dir must stay first.
    QString dir = vantrel::test::makeTempDir();
    QString schema = dir + QStringLiteral("/schema");
    QString rows = dir + QStringLiteral("/rows");
    QString out = dir + QStringLiteral("/out/VantrelData.mdb");
    Sources()
    {
        QDir().mkpath(schema);
        QDir().mkpath(rows);
    }
    // ASSERT_TRUE leaves only this helper, not the test that called it, so after a failed open the
    // test still runs on to build(). The file is closed and flushed when f goes out of scope,
    // before the tool can be started.
    void write(const QString &path, const QByteArray &text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The name serves for both files, without its extension. With an empty tsv no row file is
    // written at all, which is how the schema tests run the tool on a schema alone.
    void table(const QString &name, const QByteArray &sql, const QByteArray &tsv = {})
    {
        write(schema + u'/' + name + QStringLiteral(".sql"), sql);
        if (!tsv.isEmpty())
            write(rows + u'/' + name + QStringLiteral(".tsv"), tsv);
    }
    // Runs the tool; returns its exit code and fills its error output.
    int build(QString *stderrText = nullptr)
    {
        QProcess p;
        p.start(QStringLiteral(VANTREL_MKCATALOGUE),
                {QStringLiteral("--schema"), schema, QStringLiteral("--rows"), rows, QStringLiteral("--output"), out});
        p.waitForFinished(30000);
        if (stderrText)
            *stderrText = QString::fromUtf8(p.readAllStandardError());
        // A crash gives -1, which matches neither the 0 of an accepted build nor the 1 of a
        // refusal, so a crash cannot pass for a refusal.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
};

// The sizes matter to the tests: TEXT(5) is what makes a name of six letters too long, and the
// column with a percent sign shows that quoted names work. ID is a COUNTER that the row files
// leave out; the tests then find the rows as ID 1, 2 in file order.
const QByteArray kSchema = "-- a small table\nCREATE TABLE T (\n  ID COUNTER,\n  Name TEXT(5),\n  Memo LONGTEXT,\n"
                           "  B BYTE, I INTEGER, L LONG, S SINGLE, D DOUBLE, F BOOLEAN, W DATETIME,\n"
                           "  \"FB5%\" TEXT(3)\n);\n";

// Gives the first column of the first row as text. Null and failure have their own marker texts,
// so neither can be confused with an empty field. The result of opening needs no check: on a
// handle that failed to open, the prepare fails too and "<error>" remains.
QString queryOne(const QString &db, const char *sql)
{
    sqlite3 *h = nullptr;
    sqlite3_open_v2(QFile::encodeName(db).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    QString result = QStringLiteral("<error>");
    // A statement that runs but finds no row also leaves "<error>".
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        // The type has to be asked before the text is fetched, because sqlite3_column_text may
        // convert the value and the type is undefined after that.
        result = sqlite3_column_type(st, 0) == SQLITE_NULL
                     ? QStringLiteral("<null>")
                     : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    }
    // The statement must go before the connection, as sqlite3_close refuses to close while a
    // statement is open. Both calls accept a null pointer.
    sqlite3_finalize(st);
    sqlite3_close(h);
    return result;
}

TEST(CatalogueBuilder, StoresNullEmptyEscapesAndTypedValues)
{
    Sources s;
    // The first two lines end in CR LF and the last in LF alone, so the tool must take both and
    // keep the CR out of the last field. Row 1 holds limit values: 255 for BYTE, -32768 for
    // INTEGER, 2147483647 for LONG. In row 2 the three umlauts take six bytes in UTF-8 yet fit
    // TEXT(3), so the size counts characters, not bytes.
    s.table(QStringLiteral("T"), kSchema,
            "Name\tMemo\tB\tI\tL\tS\tD\tF\tW\tFB5%\r\n"
            "O'Br\ta\\tb\\nc\\\\d\t255\t-32768\t2147483647\t0.5\t-1.25e3\t-1\t2004-02-29\t\\N\r\n"
            "\t\\N\t\\N\t\\N\t\\N\t\\N\t\\N\t0\t\\N\t\u00c4\u00d6\u00dc\n");
    QString err;
    ASSERT_EQ(s.build(&err), 0) << err.toStdString();
    EXPECT_EQ(queryOne(s.out, "SELECT Name FROM T WHERE ID = 1"), QStringLiteral("O'Br"));
    // The file holds the escapes as two characters each; the stored text has a real tab, a real
    // line feed and a single backslash.
    EXPECT_EQ(queryOne(s.out, "SELECT Memo FROM T WHERE ID = 1"), QStringLiteral("a\tb\nc\\d"));
    EXPECT_EQ(queryOne(s.out, "SELECT B || '/' || I || '/' || L || '/' || F FROM T WHERE ID = 1"),
              QStringLiteral("255/-32768/2147483647/-1"));
    // The ".0" shows that the value is stored as a floating-point number; an integer would read
    // back as "-1250".
    EXPECT_EQ(queryOne(s.out, "SELECT D FROM T WHERE ID = 1"), QStringLiteral("-1250.0"));
    // A date given without a time is stored with midnight added.
    EXPECT_EQ(queryOne(s.out, "SELECT W FROM T WHERE ID = 1"), QStringLiteral("2004-02-29 00:00:00"));
    EXPECT_EQ(queryOne(s.out, "SELECT \"FB5%\" FROM T WHERE ID = 1"), QStringLiteral("<null>"));
    // An empty field is the empty text, not Null; \N is Null.
    EXPECT_EQ(queryOne(s.out, "SELECT typeof(Name) || typeof(Memo) FROM T WHERE ID = 2"), QStringLiteral("textnull"));
    EXPECT_EQ(queryOne(s.out, "SELECT \"FB5%\" FROM T WHERE ID = 2"), QString::fromUtf8("\u00c4\u00d6\u00dc"));
    // The query names no collation, so the match with the stored O'Br must come from the column's
    // own comparison, which ignores case.
    EXPECT_EQ(queryOne(s.out, "SELECT count(*) FROM T WHERE Name = 'o''BR'"), QStringLiteral("1"));
    // The declared types keep the Jet type and size for the program's database layer.
    EXPECT_EQ(queryOne(s.out, "SELECT type FROM pragma_table_info('T') WHERE name = 'Name'"),
              QStringLiteral("TEXT(5)"));
}

TEST(CatalogueBuilder, RefusesBadSourcesNamingFileAndLine)
{
    const QByteArray header = "Name\tB\tS\tF\n";
    // Each case breaks one rule, close to its limit where there is one: "abcdef" has six
    // characters for TEXT(5), and 256 is one more than a BYTE holds. A BOOLEAN of 1 is refused
    // because true is written -1.
    struct Case {
        const char *what;
        QByteArray rows;
        const char *where;   // expected "file:line" part
        const char *message; // expected part of the message
    } cases[] = {
        {"too few fields", header + "ab\t1\t1\n", "T.tsv:2:", "expected 4 fields, found 3"},
        {"too many fields", header + "ab\t1\t1\t0\n" + "ab\t1\t1\t0\tx\n", "T.tsv:3:", "expected 4 fields, found 5"},
        {"text too long", header + "abcdef\t1\t1\t0\n", "T.tsv:2:", "longer than TEXT(5)"},
        {"byte out of range", header + "a\t256\t1\t0\n", "T.tsv:2:", "not a whole number"},
        {"decimal comma", header + "a\t1\t1,5\t0\n", "T.tsv:2:", "not a number"},
        {"boolean other than -1/0", header + "a\t1\t1\t1\n", "T.tsv:2:", "not a BOOLEAN"},
        {"empty number", header + "a\t\t1\t0\n", "T.tsv:2:", "empty field"},
        {"unknown escape", header + "a\\x\t1\t1\t0\n", "T.tsv:2:", "unknown escape"},
        {"unknown column", "Name\tNope\n", "T.tsv:1:", "not a column"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case, so the check below for a missing catalogue cannot be
        // upset by the output of another case.
        Sources s;
        s.table(QStringLiteral("T"), kSchema, c.rows);
        QString err;
        EXPECT_EQ(s.build(&err), 1);
        EXPECT_TRUE(err.contains(QLatin1String(c.where))) << err.toStdString();
        EXPECT_TRUE(err.contains(QLatin1String(c.message))) << err.toStdString();
        EXPECT_FALSE(QFile::exists(s.out)) << "a failed build leaves no catalogue";
    }
}

TEST(CatalogueBuilder, RefusesBadSchemas)
{
    // Each text stands on a single line, so the reported place is T.sql:1 in every case. No rows
    // are given; the schema alone must cause the refusal.
    const QByteArray schemas[] = {
        "CREATE TABLE T (A VARCHAR(5))",          // not a Jet type
        "CREATE TABLE T (A TEXT)",                // text without size
        "CREATE TABLE T (A LONG(4))",             // size on a number
        "CREATE TABLE U (A LONG)",                // file not named after its table
        "CREATE TABLE T (A LONG); DROP TABLE X",  // more than one statement
        "SELECT 1",
    };
    for (const QByteArray &sql : schemas) {
        SCOPED_TRACE(sql.constData());
        Sources s;
        // The file is called T whatever the statement says, which is what makes the CREATE TABLE U
        // case a mismatch.
        s.table(QStringLiteral("T"), sql);
        QString err;
        EXPECT_EQ(s.build(&err), 1);
        EXPECT_TRUE(err.contains(QLatin1String("T.sql:1:"))) << err.toStdString();
    }
}

// Indexes listed after the columns are built after the rows, in the order the program compares texts
// (case folded for every letter): a look-up through the index finds a name however its letters are cased.
TEST(CatalogueBuilder, BuildsListedIndexesInTheProgramsTextOrder)
{
    Sources s;
    QByteArray rows = "Objekt\tElement\n";
    // Names whose order differs between ASCII-only folding and full folding (Ä sorts with ä, before B).
    const char *names[] = {"Äpfel", "äpfel", "Apfel", "Bäume", "bäume", "Zaun", "Öl", "öl", "Ol", "Über", "uber", "Ünd"};
    // Twelve names with a running number: i = 0 gives "Äpfel0", i = 12 gives "Äpfel1", and i = 199
    // gives "öl16". Number 16 is reached by the first eight names only, so the expected counts
    // below are computed rather than fixed. Names that differ only in case get different Element
    // values, such as 0 for "Äpfel0" and 1 for "äpfel0".
    for (int i = 0; i < 200; ++i)
        rows += QByteArray(names[i % 12]) + QByteArray::number(i / 12) + "\t" + QByteArray::number(i % 4) + "\n";
    s.table(QStringLiteral("G"),
            "CREATE TABLE G (ID COUNTER, Objekt TEXT(20), Element INTEGER);\n"
            "CREATE INDEX G_Objekt ON G (Objekt, Element DESC);\n",
            rows);
    QString err;
    ASSERT_EQ(s.build(&err), 0) << err.toStdString();
    // The index is stored in a uniform spelling with every name quoted, not as the source text
    // wrote it.
    EXPECT_EQ(queryOne(s.out, "SELECT sql FROM sqlite_master WHERE name = 'G_Objekt'"),
              QStringLiteral("CREATE INDEX \"G_Objekt\" ON \"G\" (\"Objekt\", \"Element\" DESC)"));
    // From here the look-ups go through the program's database layer, since the order inside the
    // index has to agree with the comparison that layer uses.
    auto db = vantrel::dao::Database::Open(s.out, true);
    auto plan = db->OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM G WHERE Objekt = ? ORDER BY Element DESC, ID"),
                                  {QStringLiteral("x")});
    // Column 3 of EXPLAIN QUERY PLAN holds the description of the step. "(Objekt=?)" after the
    // index name means a search by key and not a scan of the whole index.
    EXPECT_TRUE(plan->Value(3).toString().contains(QStringLiteral("INDEX G_Objekt (Objekt=?)"))) << plan->Value(3).toString().toStdString();
    for (int i = 0; i < 200; ++i) {
        const QString name = QString::fromUtf8(names[i % 12]) + QString::number(i / 12);
        SCOPED_TRACE(name.toStdString());
        for (const QString &asked : {name, name.toUpper(), name.toLower()}) {
            auto rs = db->OpenRecordset(QStringLiteral("SELECT Objekt FROM G WHERE Objekt = ?"), {asked});
            // Every row whose name folds to the same text, and only those.
            int expected = 0;
            // The expected count comes from Qt's comparison, independently of the database. Asking
            // for "ÄPFEL0" must find two rows, i = 0 and 1, while "APFEL0" finds just i = 2,
            // because folding case does not remove the umlaut.
            for (int j = 0; j < 200; ++j)
                expected += (QString::fromUtf8(names[j % 12]) + QString::number(j / 12)).compare(asked, Qt::CaseInsensitive) == 0;
            EXPECT_EQ(rs->RecordCount(), expected) << asked.toStdString();
        }
    }

    // The table statement is valid in each text, so the refusal must come from the second
    // statement.
    const QByteArray bad[] = {
        "CREATE TABLE T (A LONG); CREATE INDEX I ON U (A)",  // another table
        "CREATE TABLE T (A LONG); CREATE INDEX I ON T (B)",  // no such column
        "CREATE TABLE T (A LONG); CREATE UNIQUE X",          // not an index statement
    };
    for (const QByteArray &sql : bad) {
        SCOPED_TRACE(sql.constData());
        Sources b;
        b.table(QStringLiteral("T"), sql);
        EXPECT_EQ(b.build(&err), 1);
        EXPECT_TRUE(err.contains(QLatin1String("T.sql:1:"))) << err.toStdString();
    }
}

TEST(CatalogueBuilder, BuiltCatalogueExistsAndHoldsTheDrawingTables)
{
    const QString db = vantrel::test::binDir() + QStringLiteral("/VantrelData.mdb");
    // Stops the test here with a clear cause; without the file each query below would merely
    // report "<error>".
    ASSERT_TRUE(QFile::exists(db));
    EXPECT_EQ(queryOne(db, "SELECT count(*) > 0 FROM Grafik WHERE Objekt = 'Kopf'"), QStringLiteral("1"));
    EXPECT_EQ(queryOne(db, "SELECT count(*) FROM DXF WHERE Object = 'AcadHeader14'"), QStringLiteral("1"));
}

TEST(CatalogueBuilder, RefusesRowsThatRepeatALookupKey)
{
    // Two kinds of key in one table: KEY over three columns, and UNIQUE on the single column Nr.
    // The rows below can therefore break one and keep the other.
    const QByteArray schema = "CREATE TABLE K (\n  Bauart INTEGER,\n  Typ TEXT(10),\n  Da DOUBLE,\n  Nr TEXT(10) UNIQUE,\n"
                              "  C LONG,\n  KEY (Bauart, Typ, Da)\n);\n";
    const QByteArray header = "Bauart\tTyp\tDa\tNr\tC\n";
    struct Case {
        const char *what;
        QByteArray rows;
        const char *where; // "file:line" of the second row with the key, empty when the rows are accepted
        const char *message;
    } cases[] = {
        {"same three key columns", header + "2\tY40\t40\t1203\t1\n2\tY40\t40\t2203\t2\n", "K.tsv:3:",
         "duplicate key (Bauart, Typ, Da) = (2, Y40, 40) of table K; line 2 has it already"},
        {"texts differ only in case", header + "2\tY40\t40\ta\t1\n2\ty40\t40\tb\t2\n", "K.tsv:3:", "line 2"},
        {"umlauts differ only in case", header + "2\t\xc3\x84X\t40\ta\t1\n2\t\xc3\xa4x\t40\tb\t2\n", "K.tsv:3:",
         "duplicate key"},
        {"numbers equal by value", header + "2\tY40\t40\ta\t1\n2\tY40\t40.0\tb\t2\n", "K.tsv:3:", "duplicate key"},
        {"one-column key", header + "2\tY40\t40\t1203\t1\n4\tY40\t40\t1203\t2\n", "K.tsv:3:",
         "duplicate key (Nr) = (1203)"},
        {"other construction", header + "2\tY40\t40\t1203\t1\n4\tY40\t40\t2203\t2\n", "", ""},
        {"Null is found by no lookup", header + "2\t\\N\t40\ta\t1\n2\t\\N\t40\tb\t2\n", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Sources s;
        s.table(QStringLiteral("K"), schema, c.rows);
        QString err;
        // An empty place marks rows that must be accepted, and the refusal checks below are then
        // skipped.
        if (!*c.where) {
            EXPECT_EQ(s.build(&err), 0) << err.toStdString();
            continue;
        }
        EXPECT_EQ(s.build(&err), 1);
        EXPECT_TRUE(err.contains(QLatin1String(c.where))) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << err.toStdString();
        EXPECT_FALSE(QFile::exists(s.out));
    }
    // A KEY is checked, not stored: it makes no index that would reorder the rows of a query.
    {
        Sources s;
        // The rows stand in the reverse of key order, B under 4 before A under 2. An index on the
        // key would let DISTINCT read them sorted and give "A,B"; "B,A" shows they are read as the
        // file lists them.
        s.table(QStringLiteral("K"), schema, header + "4\tB\t1\tx\t1\n2\tA\t1\ty\t2\n");
        QString err;
        ASSERT_EQ(s.build(&err), 0) << err.toStdString();
        EXPECT_EQ(queryOne(s.out, "SELECT group_concat(Typ, ',') FROM (SELECT DISTINCT Typ FROM K)"),
                  QStringLiteral("B,A"));
        EXPECT_EQ(queryOne(s.out, "SELECT count(*) FROM pragma_index_list('K')"), QStringLiteral("1")); // Nr's UNIQUE
    }
    Sources bad;
    // There are no rows here, so the columns of a KEY must be checked when the schema is read, not
    // when the first row is compared.
    bad.table(QStringLiteral("K"), "CREATE TABLE K (A LONG, KEY (A, Nope))");
    QString err;
    EXPECT_EQ(bad.build(&err), 1);
    EXPECT_TRUE(err.contains(QLatin1String("K.sql:1:"))) << err.toStdString();
    EXPECT_TRUE(err.contains(QLatin1String("Nope"))) << err.toStdString();
}

// Every table the program looks a row up in by a key holds one row per key, so no result depends on row order.
TEST(CatalogueBuilder, BuiltCatalogueHasOneRowPerLookupKey)
{
    const QString db = vantrel::test::binDir() + QStringLiteral("/VantrelData.mdb");
    // The column list is pasted unchanged into GROUP BY, which is why "Index", an SQL keyword,
    // carries its own quotes.
    struct Key {
        const char *table;
        const char *columns;
    } keys[] = {
        {"Waelzlager_DALN", "Bauart, Sensortyp, Mass_Di"}, {"Waelzlager_DALND", "Bauart, Sensortyp, Mass_Di"},
        {"Waelzlager_YALN", "Bauart, Sensortyp, Mass_Da"}, {"SENSOR_TALN100", "VKQ_Kurzzeichen"},
        {"SENSOR_TALN400", "VKQ_Kurzzeichen"},            {"SENSOR_TALN800", "VKQ_Kurzzeichen"},
        {"SENSOR_TALN900", "VKQ_Kurzzeichen"},            {"SENSOR_TALN900mini", "VKQ_Kurzzeichen"},
        {"SENSOR_VR208", "VKQ_Kurzzeichen"},              {"SENSOR_JALN", "VKQ_Kurzzeichen"},
        {"SENSOR_DALN", "PDCode, Nennmesskraft, Waelzlager_Di"},
        {"SENSOR_DALND", "PDCode, Nennmesskraft, Nennmesskraft2, Waelzlager_Di"},
        {"SENSOR_BALN", "PDCode, Nennmesskraft, Messrichtung"}, {"SENSOR_HALN", "PDCode, Nennmesskraft, Messrichtung"},
        {"SENSOR_WALN", "PDCode, Nennmesskraft, Messrichtung"}, {"Sonderbauformen", "Sensortyp"},
        {"SensorenBeschreibung", "Sensortyp"},                 {"Lagerboecke", "Kraftmessgeh"},
        {"Texte", "ID"},                                       {"Captions", "Form, Control, \"Index\""},
    };
    for (const Key &k : keys) {
        SCOPED_TRACE(k.table);
        // Counts the keys held by more than one row. GROUP BY puts Nulls together, so this is
        // stricter than the tool's own check: two rows with the same Null key are a fault here.
        const QByteArray sql = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 GROUP BY %2 HAVING count(*) > 1)")
                                   .arg(QLatin1String(k.table), QLatin1String(k.columns))
                                   .toUtf8();
        EXPECT_EQ(queryOne(db, sql.constData()), QStringLiteral("0"));
        // An empty table has no repeated key either and would pass the check above, so the table
        // must also be shown to hold rows.
        const QByteArray rows = QStringLiteral("SELECT count(*) > 0 FROM %1").arg(QLatin1String(k.table)).toUtf8();
        EXPECT_EQ(queryOne(db, rows.constData()), QStringLiteral("1"));
    }
    // Both bearings of a YALN size keep their own row: the narrow 12 series is the one the YALN tab offers.
    EXPECT_EQ(queryOne(db, "SELECT VKQ_Kurzzeichen FROM Waelzlager_YALN WHERE Bauart = 2 AND Sensortyp = 'YALN40' "
                           "AND Mass_Da = 40"),
              QStringLiteral("1203"));
    // The loop above has shown that Bauart, Sensortyp and Mass_Da together are unique, so 2203 can
    // only be present under a key other than that of 1203.
    EXPECT_EQ(queryOne(db, "SELECT count(*) FROM Waelzlager_YALN WHERE VKQ_Kurzzeichen = '2203'"), QStringLiteral("1"));
    // The TALN800 computes with the ball bearing exponent, so its row names a deep-groove ball bearing.
    EXPECT_EQ(queryOne(db, "SELECT count(*) FROM SENSOR_TALN800 WHERE Lagertyp NOT LIKE '62%'"), QStringLiteral("0"));
}

} // namespace
