// The catalogue build tool: what it accepts, what it refuses (with file and line), and what it stores.
#include "core/database.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// The sources of one build in a temporary directory of their own, so that no case sees the files
// of another. dir has to stay the first member, because the other paths are initialised from it in
// the order of declaration.
struct Sources {
    QString dir = vantrel::test::makeTempDir();
    QString schema = dir + QStringLiteral("/schema");
    QString rows = dir + QStringLiteral("/rows");
    // The constructor does not create the folder "out", so a successful build also shows that the
    // tool makes it.
    QString out = dir + QStringLiteral("/out/VantrelData.mdb");
    Sources()
    {
        QDir().mkpath(schema);
        QDir().mkpath(rows);
    }
    // ASSERT_TRUE needs a function that returns void, and on failure it leaves only this function.
    void write(const QString &path, const QByteArray &text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The file name carries the table name, which the tool compares with the statement. Without
    // rows no .tsv file is written at all.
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
        // A crash gives -1 and so cannot pass for a refusal, which is exit code 1.
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
};

// ID is missing from the row files: the builder numbers the rows in file order, and the tests find
// them as 1 and 2. FB5% has to be quoted in SQL because of its percent sign.
const QByteArray kSchema = "-- a small table\nCREATE TABLE T (\n  ID COUNTER,\n  Name TEXT(5),\n  Memo LONGTEXT,\n"
                           "  B BYTE, I INTEGER, L LONG, S SINGLE, D DOUBLE, F BOOLEAN, W DATETIME,\n"
                           "  \"FB5%\" TEXT(3)\n);\n";

// Reads the first column of the first row as text, through plain SQLite and not the program's
// layer. Null becomes <null>, a failed statement or an empty result <error>, so neither can be
// mistaken for an empty text.
QString queryOne(const QString &db, const char *sql)
{
    sqlite3 *h = nullptr;
    sqlite3_open_v2(QFile::encodeName(db).constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt *st = nullptr;
    QString result = QStringLiteral("<error>");
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
        result = sqlite3_column_type(st, 0) == SQLITE_NULL
                     ? QStringLiteral("<null>")
                     : QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    }
    // The statement goes first, since sqlite3_close refuses while one is open. Finalizing a null
    // pointer after a failed prepare does nothing.
    sqlite3_finalize(st);
    sqlite3_close(h);
    return result;
}

TEST(CatalogueBuilder, StoresNullEmptyEscapesAndTypedValues)
{
    Sources s;
    // The header and the first row end with CR LF, the second row with LF alone. The CR must not
    // become part of the last field, or the \N there would no longer read as Null.
    s.table(QStringLiteral("T"), kSchema,
            "Name\tMemo\tB\tI\tL\tS\tD\tF\tW\tFB5%\r\n"
            "O'Br\ta\\tb\\nc\\\\d\t255\t-32768\t2147483647\t0.5\t-1.25e3\t-1\t2004-02-29\t\\N\r\n"
            "\t\\N\t\\N\t\\N\t\\N\t\\N\t\\N\t0\t\\N\t\u00c4\u00d6\u00dc\n");
    QString err;
    ASSERT_EQ(s.build(&err), 0) << err.toStdString();
    EXPECT_EQ(queryOne(s.out, "SELECT Name FROM T WHERE ID = 1"), QStringLiteral("O'Br"));
    EXPECT_EQ(queryOne(s.out, "SELECT Memo FROM T WHERE ID = 1"), QStringLiteral("a\tb\nc\\d"));
    // The ends of the ranges: 255 for BYTE, -32768 for INTEGER, 2147483647 for LONG. True is
    // stored as -1.
    EXPECT_EQ(queryOne(s.out, "SELECT B || '/' || I || '/' || L || '/' || F FROM T WHERE ID = 1"),
              QStringLiteral("255/-32768/2147483647/-1"));
    // The ".0" shows that the value is stored as a floating-point number and not as the text
    // -1.25e3.
    EXPECT_EQ(queryOne(s.out, "SELECT D FROM T WHERE ID = 1"), QStringLiteral("-1250.0"));
    EXPECT_EQ(queryOne(s.out, "SELECT W FROM T WHERE ID = 1"), QStringLiteral("2004-02-29 00:00:00"));
    EXPECT_EQ(queryOne(s.out, "SELECT \"FB5%\" FROM T WHERE ID = 1"), QStringLiteral("<null>"));
    // An empty field is the empty text, not Null; \N is Null.
    EXPECT_EQ(queryOne(s.out, "SELECT typeof(Name) || typeof(Memo) FROM T WHERE ID = 2"), QStringLiteral("textnull"));
    EXPECT_EQ(queryOne(s.out, "SELECT \"FB5%\" FROM T WHERE ID = 2"), QString::fromUtf8("\u00c4\u00d6\u00dc"));
    // The query names no collation, so o'BR finds O'Br only because the stored column compares
    // without case.
    EXPECT_EQ(queryOne(s.out, "SELECT count(*) FROM T WHERE Name = 'o''BR'"), QStringLiteral("1"));
    // The declared types keep the Jet type and size for the program's database layer.
    EXPECT_EQ(queryOne(s.out, "SELECT type FROM pragma_table_info('T') WHERE name = 'Name'"),
              QStringLiteral("TEXT(5)"));
}

TEST(CatalogueBuilder, RefusesBadSourcesNamingFileAndLine)
{
    const QByteArray header = "Name\tB\tS\tF\n";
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
    // Name and number together give 200 different texts: i = 12 is Äpfel0's successor Äpfel1, i =
    // 13 is äpfel1. Once case is folded those two are equal, while Apfel1 (i = 14) stays apart.
    for (int i = 0; i < 200; ++i)
        rows += QByteArray(names[i % 12]) + QByteArray::number(i / 12) + "\t" + QByteArray::number(i % 4) + "\n";
    s.table(QStringLiteral("G"),
            "CREATE TABLE G (ID COUNTER, Objekt TEXT(20), Element INTEGER);\n"
            "CREATE INDEX G_Objekt ON G (Objekt, Element DESC);\n",
            rows);
    QString err;
    ASSERT_EQ(s.build(&err), 0) << err.toStdString();
    // The stored statement is put together anew with quoted names and is not a copy of the source
    // line.
    EXPECT_EQ(queryOne(s.out, "SELECT sql FROM sqlite_master WHERE name = 'G_Objekt'"),
              QStringLiteral("CREATE INDEX \"G_Objekt\" ON \"G\" (\"Objekt\", \"Element\" DESC)"));
    // From here on the program's own layer is used, because SQLite's built-in NOCASE folds only
    // ASCII letters and would keep Ä and ä apart.
    auto db = vantrel::dao::Database::Open(s.out, true);
    auto plan = db->OpenRecordset(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM G WHERE Objekt = ? ORDER BY Element DESC, ID"),
                                  {QStringLiteral("x")});
    // Value 3 is the detail column of the plan. A full scan would find the same rows below, so
    // only this check shows that the index is used.
    EXPECT_TRUE(plan->Value(3).toString().contains(QStringLiteral("INDEX G_Objekt (Objekt=?)"))) << plan->Value(3).toString().toStdString();
    for (int i = 0; i < 200; ++i) {
        const QString name = QString::fromUtf8(names[i % 12]) + QString::number(i / 12);
        SCOPED_TRACE(name.toStdString());
        for (const QString &asked : {name, name.toUpper(), name.toLower()}) {
            auto rs = db->OpenRecordset(QStringLiteral("SELECT Objekt FROM G WHERE Objekt = ?"), {asked});
            // Every row whose name folds to the same text, and only those.
            int expected = 0;
            // Counts by comparing all the names in Qt, independently of the index. For äpfel0 the
            // result is 2: Äpfel0 and äpfel0.
            for (int j = 0; j < 200; ++j)
                expected += (QString::fromUtf8(names[j % 12]) + QString::number(j / 12)).compare(asked, Qt::CaseInsensitive) == 0;
            EXPECT_EQ(rs->RecordCount(), expected) << asked.toStdString();
        }
    }

    // The table statement is valid in each case, so the refusal has to come from what follows it.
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
    // The design database tests open this same file as gDB, so they depend on it too.
    const QString db = vantrel::test::binDir() + QStringLiteral("/VantrelData.mdb");
    ASSERT_TRUE(QFile::exists(db));
    EXPECT_EQ(queryOne(db, "SELECT count(*) > 0 FROM Grafik WHERE Objekt = 'Kopf'"), QStringLiteral("1"));
    EXPECT_EQ(queryOne(db, "SELECT count(*) FROM DXF WHERE Object = 'AcadHeader14'"), QStringLiteral("1"));
}

} // namespace
