// The DAO-like layer: Jet behaviour the program relies on, record-set operations, table definitions.
#include "core/database.h"
#include "core/jetimport.h"
#include "tests/support/testsupport.h"

#include <QDateTime>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace vantrel::dao;

namespace {

// Database::Create refuses a file that exists, so scratch() relies on makeTempDir to give a
// directory that holds no scratch.vd2 yet.
QString tempPath(const char *name) { return vantrel::test::makeTempDir() + u'/' + QLatin1String(name); }

// Gives a new database with the table T that most tests share. Name holds at most ten characters
// and compares without case; Index is an SQL keyword and so needs its quotes here. The caller owns
// the database and has to keep it while its record sets are in use.
std::unique_ptr<Database> scratch()
{
    auto db = Database::Create(tempPath("scratch.vd2"));
    db->Execute(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT(10) COLLATE NOCASE, "
                               "N LONG, F BOOLEAN, D DOUBLE, \"Index\" INTEGER)"));
    return db;
}

// Takes RecordCount straight after opening, with no move to the last record, so the tests rely on
// it being the full count at once.
int countOf(Database &db, const QString &sql, const QVariantList &params = {})
{
    return db.OpenRecordset(sql, params)->RecordCount();
}

// Turns a thrown Error into its number, with 0 for no error. Other exception types pass through
// and fail the test.
int errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Error &e) {
        return e.number();
    }
    return 0;
}

TEST(Database, TextComparesIgnoreCaseIncludingUmlauts)
{
    auto db = scratch();
    db->Execute(QStringLiteral("INSERT INTO T (Name) VALUES (?)"), {QString::fromUtf8("Größe Ä")});
    db->Execute(QStringLiteral("INSERT INTO T (Name) VALUES ('Other')"));
    // Ö and Ä differ in case from the stored text while ß is the same in both, so this needs case
    // folding beyond ASCII. The next line asks the same with the value written into the SQL.
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT * FROM T WHERE Name = ?"), {QString::fromUtf8("GRÖßE ä")}), 1);
    EXPECT_EQ(countOf(*db, QString::fromUtf8("SELECT * FROM T WHERE Name = 'größe ä'")), 1);
    // Ignoring case must not go as far as ignoring accents: ö is not o, and Ä is not A.
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT * FROM T WHERE Name = 'Grosse A'")), 0);
    auto rs = db->OpenRecordset(QStringLiteral("T"));
    // The second text differs from the stored one in case only and is enough for a match, so this
    // does not settle whether SS equals ß.
    rs->FindFirst(QString::fromUtf8("Name = 'GRÖSSE Ä' OR Name = 'größe ä'"));
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Value(QStringLiteral("name")).toString(), QString::fromUtf8("Größe Ä")); // field names too
}

TEST(Database, EmptyTextAndNullStayApartAndTrueIsNonZero)
{
    auto db = scratch();
    // The three rows hold 1, -1 and 0 in F, and an empty, a Null and a plain text in Name. The
    // checks below go through them in this order by ID.
    db->Execute(QStringLiteral("INSERT INTO T (Name, F) VALUES ('', 1)"));
    db->Execute(QStringLiteral("INSERT INTO T (Name, F) VALUES (NULL, -1)"));
    db->Execute(QStringLiteral("INSERT INTO T (Name, F) VALUES ('x', 0)"));
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT * FROM T WHERE Name = ''")), 1);
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT * FROM T WHERE Name IS NULL")), 1);
    auto rs = db->OpenRecordset(QStringLiteral("SELECT Name, F FROM T ORDER BY ID"));
    ASSERT_EQ(rs->RecordCount(), 3);
    // An empty text is a valid QVariant holding an empty string, while Null in the second row is
    // an invalid one. Testing toString() alone could not tell them apart.
    EXPECT_TRUE(rs->Value(0).isValid());
    EXPECT_EQ(rs->Value(0).toString(), QString());
    EXPECT_EQ(rs->Value(1), QVariant(true)); // 1 counts as True, as any non-zero value
    rs->MoveNext();
    EXPECT_FALSE(rs->Value(0).isValid());
    EXPECT_EQ(rs->Value(1), QVariant(true));
    rs->MoveNext();
    EXPECT_EQ(rs->Value(1), QVariant(false));
    // Jet's True is -1 in a query.
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT * FROM T WHERE F = True")), 1);
    // Both 1 and -1 differ from 0, so two rows match here, where the comparison with True found
    // only the row with -1. A flag stored as 1 is missed by `= True`.
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT * FROM T WHERE F <> False")), 2);
}

TEST(Database, SettingAFieldChecksSizeAndType)
{
    auto db = scratch();
    auto rs = db->OpenRecordset(QStringLiteral("T"));
    rs->AddNew();
    // Eleven characters for a field of ten: the value is refused, not cut. The next line shows
    // that exactly ten still fit.
    EXPECT_EQ(errorOf([&] { rs->SetValue(QStringLiteral("Name"), QStringLiteral("12345678901")); }), errFieldTooSmall);
    EXPECT_EQ(errorOf([&] { rs->SetValue(QStringLiteral("Name"), QStringLiteral("1234567890")); }), 0);
    EXPECT_EQ(errorOf([&] { rs->SetValue(QStringLiteral("N"), QStringLiteral("abc")); }), errConversion);
    // 3e9 is above 2147483647, the largest value of a 32-bit Long, so it must not wrap round.
    EXPECT_EQ(errorOf([&] { rs->SetValue(QStringLiteral("N"), 3e9); }), errOverflow);
    EXPECT_EQ(errorOf([&] { rs->SetValue(QStringLiteral("Nope"), 1); }), errItemNotFound);
    // The counter belongs to the engine, so it cannot be set even while a record is being added.
    EXPECT_EQ(errorOf([&] { rs->SetValue(QStringLiteral("ID"), 7); }), errFieldNotUpdatable);
    // 2.5 lies midway between 2 and 3 and goes to the even 2; 3.5 would go to 4. The text is
    // converted to a number on the way.
    rs->SetValue(QStringLiteral("N"), QStringLiteral("2.5")); // a whole-number field rounds half to even
    rs->Update();
    // The one stored row also shows that the refused values neither ended the addition nor
    // replaced the good values.
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT * FROM T WHERE N = 2 AND Name = '1234567890'")), 1);
}

TEST(Database, AddEditDeleteAndMove)
{
    auto db = scratch();
    // T is still empty here, so the record set starts without records and gets its rows from the
    // additions below.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM T WHERE N > 0"));
    EXPECT_TRUE(rs->Updatable());
    // Update needs an AddNew or Edit before it; neither has been called yet.
    EXPECT_EQ(errorOf([&] { rs->Update(); }), errUpdateWithoutEdit);
    for (int n : {10, 20, 30}) {
        rs->AddNew();
        rs->SetValue(QStringLiteral("N"), n);
        rs->Update();
    }
    // Added records join the record set that is already open, without a new query.
    EXPECT_EQ(rs->RecordCount(), 3);
    // LastModified names the row added last. It is the value moveToRow takes, and for this table
    // it equals the counter ID.
    const qint64 third = rs->LastModified();
    ASSERT_TRUE(rs->moveToRow(third));
    EXPECT_EQ(rs->Value(QStringLiteral("ID")).toInt(), third); // the counter is given by the engine
    rs->MoveFirst();
    rs->Edit();
    rs->SetValue(QStringLiteral("Name"), QStringLiteral("first"));
    // Drops the pending change and ends the edit, which is why Edit is called again before the
    // second attempt.
    rs->CancelUpdate();
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT * FROM T WHERE Name = 'first'")), 0);
    rs->Edit();
    rs->SetValue(QStringLiteral("Name"), QStringLiteral("first"));
    rs->Update();
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT * FROM T WHERE Name = 'first' AND N = 10")), 1);
    // After Delete there is no current record until the next move, which reaches the following record.
    rs->Delete();
    EXPECT_EQ(errorOf([&] { rs->Value(QStringLiteral("N")); }), errNoCurrentRecord);
    rs->MoveNext();
    EXPECT_EQ(rs->Value(QStringLiteral("N")).toInt(), 20);
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT * FROM T")), 2);
    // The rows with 20 and 30 are left and 20 is current. The first move reaches 30, the second
    // goes past the end, and only a third one from there is an error.
    rs->MoveNext();
    rs->MoveNext();
    EXPECT_TRUE(rs->AtEOF());
    EXPECT_EQ(errorOf([&] { rs->MoveNext(); }), errNoCurrentRecord);

    // A DISTINCT row may stand for several stored rows, so there is no single record to change and
    // the record set is read-only.
    auto grouped = db->OpenRecordset(QStringLiteral("SELECT DISTINCT N FROM T"));
    EXPECT_FALSE(grouped->Updatable());
    EXPECT_EQ(errorOf([&] { grouped->AddNew(); }), errReadOnly);
}

// Update keeps what it has bound as the stored record only when nothing in the engine can change it; a
// column default or a trigger shows in the record set as the engine stored it, as does the counter.
TEST(Database, RecordsAfterUpdateShowWhatTheEngineStored)
{
    auto db = scratch();
    db->Execute(QStringLiteral("CREATE TABLE U (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT(10) COLLATE NOCASE "
                               "DEFAULT 'unnamed', N LONG, D DOUBLE)"));
    db->Execute(QStringLiteral("CREATE TABLE V (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT(10) COLLATE NOCASE, N LONG)"));
    // Changes the row after the INSERT has written it, so a bound 11 is stored as 22. A record set
    // that kept the bound value would show 11.
    db->Execute(QStringLiteral("CREATE TRIGGER twice AFTER INSERT ON V BEGIN UPDATE V SET N = N * 2 WHERE ID = NEW.ID; END"));
    // One addition and what the table should hold afterwards. An empty storedName together with an
    // invalid name stands for Null.
    struct Case {
        const char *table;
        QVariant name; // invalid: not set
        int n;
        const char *storedName;
        int storedN;
    } cases[] = {
        {"T", QStringLiteral("plain"), 7, "plain", 7},
        {"T", QVariant(), 8, "", 8},          // Null stays Null
        {"U", QVariant(), 9, "unnamed", 9},   // the column's default
        {"U", QStringLiteral("given"), 10, "given", 10},
        {"V", QStringLiteral("doubled"), 11, "doubled", 22}, // the trigger's change
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM ") + QLatin1String(c.table));
        for (int round = 0; round < 2; ++round) { // the second addition reuses the first one's INSERT
            rs->AddNew();
            if (c.name.isValid())
                rs->SetValue(QStringLiteral("Name"), c.name);
            rs->SetValue(QStringLiteral("N"), c.n);
            rs->Update();
            // The test moves to the new record explicitly rather than rely on Update making it
            // current.
            ASSERT_TRUE(rs->moveToRow(rs->LastModified()));
            EXPECT_EQ(rs->Value(QStringLiteral("ID")).toLongLong(), rs->LastModified());
            EXPECT_EQ(rs->Value(QStringLiteral("Name")).toString(), QLatin1String(c.storedName));
            // Null is expected only if no name was set and the table supplied none. In U the
            // default fills the gap, so the same missing name is not Null there.
            EXPECT_EQ(rs->Value(QStringLiteral("Name")).isNull(), !c.name.isValid() && *c.storedName == 0);
            EXPECT_EQ(rs->Value(QStringLiteral("N")).toInt(), c.storedN);
            // Reads the row again through a separate query, so the record set's own copy is
            // compared with what is really in the table.
            auto stored = db->OpenRecordset(QStringLiteral("SELECT Name, N FROM ") + QLatin1String(c.table) +
                                                QStringLiteral(" WHERE ID = ?"),
                                            {rs->LastModified()});
            EXPECT_EQ(stored->Value(0), rs->Value(QStringLiteral("Name")));
            EXPECT_EQ(stored->Value(1).toInt(), rs->Value(QStringLiteral("N")).toInt());
        }
    }
    // A trigger that another connection adds after the first addition shows at the next one.
    {
        // The first addition happens without a trigger, so the record set may keep what it bound.
        // That decision must not outlive the change of the table made through the second
        // connection, or the next record would show a Null name.
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM T"));
        rs->AddNew();
        rs->SetValue(QStringLiteral("N"), 1);
        rs->Update();
        auto other = Database::Open(db->Name());
        other->Execute(QStringLiteral("CREATE TRIGGER named AFTER INSERT ON T BEGIN "
                                      "UPDATE T SET Name = 'by trigger' WHERE ID = NEW.ID; END"));
        rs->AddNew();
        rs->SetValue(QStringLiteral("N"), 2);
        rs->Update();
        ASSERT_TRUE(rs->moveToRow(rs->LastModified()));
        EXPECT_EQ(rs->Value(QStringLiteral("Name")).toString(), QStringLiteral("by trigger"));
        // The additions below expect Name to be Null in one row and 'last' in another; with the
        // trigger still there both would read 'by trigger'.
        other->Execute(QStringLiteral("DROP TRIGGER named"));
    }
    // Different fields set: a different INSERT.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM T"));
    // The first addition sets only D and the second only Name. Reusing the first INSERT for the
    // second would put the text into the wrong column, which the two counts would show.
    rs->AddNew();
    rs->SetValue(QStringLiteral("D"), 2.5);
    rs->Update();
    rs->AddNew();
    rs->SetValue(QStringLiteral("Name"), QStringLiteral("last"));
    rs->Update();
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT * FROM T WHERE D = 2.5 AND Name IS NULL")), 1);
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT * FROM T WHERE Name = 'last' AND D IS NULL")), 1);
}

// More statements than the cache holds, in turns: every one still runs as its own text says.
TEST(Database, StatementsBeyondTheCacheStillRunTheirOwnText)
{
    auto db = scratch();
    // One transaction for all 300 rows spares a commit to disk for each of them.
    db->BeginTrans();
    for (int n = 0; n < 300; ++n)
        db->Execute(QStringLiteral("INSERT INTO T (N) VALUES (?)"), {n});
    db->CommitTrans();
    // The limit is written into the SQL, not bound, so each round has 43 different texts (0, 7, up
    // to 294). N holds 0 to 299 once each, so a limit of n must count exactly n rows; a statement
    // mixed up with another gives a different number. The later rounds come back to texts used
    // before.
    for (int round = 0; round < 3; ++round)
        for (int n = 0; n < 300; n += 7)
            ASSERT_EQ(countOf(*db, QStringLiteral("SELECT * FROM T WHERE N < %1").arg(n)), n) << n;
}

TEST(Database, FindFirstAndNextWithJetCriteria)
{
    auto db = scratch();
    // The counter numbers these rows 1 to 4 in this order, so the two equal rows ('opt', 2) have
    // the IDs 3 and 4 that are expected below.
    for (auto [name, index] : {std::pair{"cmdOK", 0}, {"opt", 1}, {"opt", 2}, {"opt", 2}})
        db->Execute(QStringLiteral("INSERT INTO T (Name, \"Index\") VALUES (?, ?)"), {QString::fromLatin1(name), index});
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM T WHERE Name = 'opt' OR Name = 'cmdok'"));
    rs->FindFirst(QStringLiteral("Name = 'OPT' AND Index =  2")); // Index is a column name here
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Value(QStringLiteral("ID")).toInt(), 3);
    // The search starts behind the current record; starting at it would find ID 3 again. The third
    // search has nothing left and sets NoMatch instead of throwing.
    rs->FindNext(QStringLiteral("Name = 'OPT' AND Index =  2"));
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Value(QStringLiteral("ID")).toInt(), 4);
    rs->FindNext(QStringLiteral("Name = 'OPT' AND Index =  2"));
    EXPECT_TRUE(rs->NoMatch());
    rs->FindFirst(QStringLiteral("Name = 'nothing'"));
    EXPECT_TRUE(rs->NoMatch());
    // Jet takes a name it does not know for a parameter without a value, hence this error number
    // and not one about a missing field.
    EXPECT_EQ(errorOf([&] { rs->FindFirst(QStringLiteral("NoSuchField = 1")); }), errTooFewParameters);
}

TEST(Database, QuotedValuesAndBoundValuesCannotChangeAQuery)
{
    auto db = scratch();
    // The quote would end an SQL literal early and turn the rest into statements of its own,
    // unless the text is quoted properly or bound.
    const QString evil = QStringLiteral("O'Brien'); DROP TABLE T;--");
    auto rs = db->OpenRecordset(QStringLiteral("T"));
    rs->AddNew();
    // The text is longer than the ten characters of Name, so it never reaches the table; the
    // queries below use it only as a value to compare with.
    EXPECT_EQ(errorOf([&] { rs->SetValue(QStringLiteral("Name"), evil); }), errFieldTooSmall);
    rs->SetValue(QStringLiteral("Name"), QStringLiteral("O'Brien"));
    rs->Update();
    // A correctly quoted apostrophe still finds the stored name, and case is ignored as for other
    // texts.
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT * FROM T WHERE Name = ") + quoteText(QStringLiteral("o'brien"))), 1);
    // No row and no error: the whole text was compared as one value. The check for T at the end
    // confirms that no part of it ran.
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT * FROM T WHERE Name = ") + quoteText(evil)), 0);
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT * FROM T WHERE Name = ?"), {evil}), 0);
    EXPECT_TRUE(db->hasTable(QStringLiteral("T")));
}

TEST(Database, TableDefinitionsShowTypesSizesCounterAndIndex)
{
    auto db = Database::Create(tempPath("defs.vd2"));
    TableDef td(QStringLiteral("X"));
    Field id = TableDef::CreateField(QStringLiteral("ID"), dbLong);
    // CreateField gets only name, type and size; being a counter is an attribute set afterwards,
    // before the field is appended.
    id.Attributes = dbAutoIncrField;
    td.Fields << id << TableDef::CreateField(QStringLiteral("Txt"), dbText, 12) << TableDef::CreateField(QStringLiteral("Sm"), dbInteger)
              << TableDef::CreateField(QStringLiteral("Memo"), dbMemo) << TableDef::CreateField(QStringLiteral("When"), dbDate);
    Index pk;
    pk.Name = QStringLiteral("PrimaryKey");
    pk.Primary = true;
    pk.Fields = {QStringLiteral("ID")};
    td.Indexes << pk;
    db->AppendTableDef(td);
    // The table was created as X, so looking it up as x shows that table names ignore case too.
    TableDef back = db->tableDef(QStringLiteral("x"));
    ASSERT_EQ(back.Fields.size(), 5);
    EXPECT_TRUE(back.Fields[0].isCounter());
    EXPECT_EQ(back.Fields[0].Type, dbLong);
    EXPECT_EQ(back.Fields[1].Type, dbText);
    EXPECT_EQ(back.Fields[1].Size, 12);
    // SQLite stores both whole-number types alike, so the definition has to keep the difference
    // between dbInteger and dbLong.
    EXPECT_EQ(back.Fields[2].Type, dbInteger);
    EXPECT_EQ(back.Fields[3].Type, dbMemo);
    EXPECT_EQ(back.Fields[4].Type, dbDate);
    ASSERT_EQ(back.Indexes.size(), 1);
    EXPECT_EQ(back.Indexes[0].Name, QStringLiteral("PrimaryKey"));
    EXPECT_TRUE(back.Indexes[0].Primary);
    EXPECT_EQ(back.Indexes[0].Fields, QStringList{QStringLiteral("ID")});
    // A live definition changes the stored table.
    back.AppendField(TableDef::CreateField(QStringLiteral("New"), dbText, 3));
    back.RenameField(QStringLiteral("Sm"), QStringLiteral("Small"));
    // Txt already exists and names are compared without case, so txt counts as a duplicate.
    EXPECT_EQ(errorOf([&] { back.RenameField(QStringLiteral("Small"), QStringLiteral("txt")); }), errDuplicateField);
    // Read anew from the database, so it shows the stored table and not just the changed object.
    // The renamed field keeps its position and the new one goes to the end.
    const TableDef again = db->tableDef(QStringLiteral("X"));
    EXPECT_EQ(again.Fields[2].Name, QStringLiteral("Small"));
    EXPECT_EQ(again.Fields.last().Name, QStringLiteral("New"));
    EXPECT_EQ(again.Fields.last().Size, 3);
}

TEST(Database, OpenRefusesMissingForeignAndDamagedFiles)
{
    const QString dir = vantrel::test::makeTempDir();
    // Writes a file and returns its path. The QFile is closed when the lambda returns, so the
    // bytes are on file before Open reads them.
    auto write = [&](const char *name, const QByteArray &bytes) {
        QFile f(dir + u'/' + QLatin1String(name));
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return f.fileName();
    };
    EXPECT_EQ(errorOf([&] { Database::Open(dir + QStringLiteral("/missing.vd2")); }), errFileNotFound);
    EXPECT_EQ(errorOf([&] { Database::Open(write("text.vd2", "Kunde=Test\r\n")); }), errUnrecognizedFormat);
    // SQLite itself accepts a file of zero bytes as a new, empty database, so the refusal has to
    // come from the layer above it.
    EXPECT_EQ(errorOf([&] { Database::Open(write("empty.vd2", "")); }), errUnrecognizedFormat);
    // A real database cut short.
    const QString full = dir + QStringLiteral("/full.vd2");
    {
        // The inner block closes the database before its bytes are read. The 200 rows of 150
        // characters make it big enough that half the file lacks real content.
        auto db = Database::Create(full);
        db->Execute(QStringLiteral("CREATE TABLE T (A TEXT(200))"));
        for (int i = 0; i < 200; ++i)
            db->Execute(QStringLiteral("INSERT INTO T VALUES (?)"), {QString(150, QChar(u'a' + i % 26))});
    }
    QFile f(full);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    const QString cut = write("cut.vd2", bytes.left(bytes.size() / 2));
    // Only that an error comes is checked here, not which one.
    EXPECT_NE(errorOf([&] { Database::Open(cut); }), 0);
    // A Jet header followed by garbage: libmdb's failure becomes an error, not a crash.
    QByteArray jet(8192, '\x5a');
    // The length 20 is given because the header starts with a zero byte, at which a plain C string
    // would end. Replacing 20 bytes by 20 keeps the size at 8192.
    jet.replace(0, 20, QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20));
    EXPECT_NE(errorOf([&] { Database::Open(write("jet.mdb", jet)); }), 0);
    // Create never overwrites: the complete database from above is still there under this name.
    EXPECT_EQ(errorOf([&] { Database::Create(full); }), errDatabaseExists);
}

// The copy of a Jet table, fed with the values libmdb's reader hands over.
TEST(JetImport, DecodesRawValuesAndCopiesTablesKeepingNullApart)
{
    using namespace vantrel::dao::jet;
    // Jet stores numbers with the low byte first, so these bytes are 0xfffe, which is -2 as a
    // signed 16-bit number.
    const unsigned char i16[] = {0xfe, 0xff};
    const unsigned char i32[] = {0x40, 0xe2, 0x01, 0x00};             // 123456
    const unsigned char dbl[] = {0, 0, 0, 0, 0, 0, 0xf8, 0x3f};       // 1.5
    const unsigned char sgl[] = {0x00, 0x00, 0x60, 0x40};             // 3.5f
    const unsigned char money[] = {0x4e, 0x61, 0xbc, 0, 0, 0, 0, 0};  // 12345678 / 10000
    const unsigned char date[] = {0, 0, 0, 0, 0x20, 0xd6, 0xe1, 0x40}; // 36529.0 = 2000-01-04
    EXPECT_EQ(decodeFixed(JetInt, i16, 2), QVariant(-2));
    EXPECT_EQ(decodeFixed(JetLong, i32, 4), QVariant(123456));
    EXPECT_EQ(decodeFixed(JetDouble, dbl, 8), QVariant(1.5));
    EXPECT_EQ(decodeFixed(JetFloat, sgl, 4), QVariant(3.5f));
    EXPECT_DOUBLE_EQ(decodeFixed(JetMoney, money, 8).toDouble(), 1234.5678);
    EXPECT_EQ(decodeFixed(JetDateTime, date, 8).toDateTime(), QDateTime(QDate(2000, 1, 4), QTime(0, 0)));
    // Three bytes cannot hold a Long. The result is an invalid value, the same as for Null, and
    // nothing is read past the given length.
    EXPECT_FALSE(decodeFixed(JetLong, i32, 3).isValid()) << "too short";
    // Day 0 is 1899-12-30 and the fraction is the time of day: 0.75 of 24 hours is 18:00.
    EXPECT_EQ(jetDateTime(0.75), QDateTime(QDate(1899, 12, 30), QTime(18, 0)));
    // For negative values only the whole part counts backwards; the fraction still runs forward
    // within the day. So -1.25 is one day back at 06:00, while plain arithmetic would give 18:00
    // on 28 December.
    EXPECT_EQ(jetDateTime(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_TRUE(isJetHeader(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20)));
    EXPECT_TRUE(isJetHeader(QByteArray("\x00\x01\x00\x00Standard ACE DB\x00", 20)));
    // As long as the Jet headers above, so it is turned down for its content and not for its
    // length.
    EXPECT_FALSE(isJetHeader(QByteArray("SQLite format 3\x00xxxx", 20)));

    // Feeds copyTable from a list, front row first, and reports the end with false. Rows are taken
    // out as they are read, so it serves one copy only.
    struct Rows : RowSource {
        QList<QList<QVariant>> rows;
        bool next(QList<QVariant> *row) override
        {
            if (rows.isEmpty())
                return false;
            *row = rows.takeFirst();
            return true;
        }
    } rows;
    // The rows mirror each other: the first has an empty Kunde and no Notiz, the second no Kunde
    // but a Notiz. Either mix-up of empty and Null would show.
    rows.rows = {{1, QStringLiteral(""), true, 2.5, QVariant()},
                 {2, QVariant(), false, QVariant(), QStringLiteral("memo")}};
    // Name, type, size and whether it is the counter. The values in each row follow this order.
    const QList<JetColumn> cols{{QStringLiteral("ID"), JetLong, 4, true},
                                {QStringLiteral("Kunde"), JetText, 50, false},
                                {QStringLiteral("Flag"), JetBool, 0, false},
                                {QStringLiteral("Wert"), JetDouble, 8, false},
                                {QStringLiteral("Notiz"), JetMemo, 0, false}};
    auto db = Database::Create(tempPath("jetcopy.vd2"));
    // The new database has no tables, so copyTable has to create this one from the columns before
    // it fills it.
    copyTable(db->handle(), QStringLiteral("Auslegungen"), cols, rows);
    const TableDef td = db->tableDef(QStringLiteral("Auslegungen"));
    EXPECT_TRUE(td.Fields[0].isCounter());
    EXPECT_EQ(td.Fields[1].Size, 50);
    EXPECT_EQ(td.Fields[2].Type, dbBoolean);
    EXPECT_EQ(td.Fields[4].Type, dbMemo);
    // Finds only the first row; had Null been copied as an empty text, the second would match too.
    auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Auslegungen WHERE Kunde = '' ORDER BY ID"));
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Value(QStringLiteral("Flag")), QVariant(true));
    EXPECT_EQ(rs->Value(QStringLiteral("Wert")), QVariant(2.5));
    EXPECT_FALSE(rs->Value(QStringLiteral("Notiz")).isValid());
    // The second row is found by its Null and by a false flag that was stored as False, not as
    // Null.
    EXPECT_EQ(countOf(*db, QStringLiteral("SELECT * FROM Auslegungen WHERE Kunde IS NULL AND Flag = False")), 1);
}

} // namespace
