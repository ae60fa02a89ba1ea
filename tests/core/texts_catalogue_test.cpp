// Language texts, the caption rows of a window, and the catalogue queries, on a fixture and on the built
// catalogue.
#include "core/catalogue.h"
#include "core/dbaccess.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/texts.h"
#include "core/translation.h"
#include "tests/support/testsupport.h"

#include <QProcess>
#include <gtest/gtest.h>

using namespace vantrel::dao;

namespace {

QString builtCatalogue() { return vantrel::test::binDir() + QStringLiteral("/VantrelData.mdb"); }

// Asks the sqlite3 command line program, which shares no code with the classes under test, for the
// expected value. If the program is missing or fails, the result is an empty text, so callers have
// to make sure that an empty answer does not count as a match.
QString sqlite3Tool(const QString &db, const QString &sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {db, sql});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// A small catalogue of our own, for the rules of missing translations.
QString fixtureCatalogue()
{
    // The static is set by a lambda called once, so the first caller builds the file and later
    // callers in the same process get the same path. db goes out of scope with the lambda, before
    // a test opens the file.
    static const QString path = [] {
        const QString p = vantrel::test::makeTempDir() + QStringLiteral("/fixture.mdb");
        auto db = Database::Create(p);
        db->Execute(QStringLiteral("CREATE TABLE Texte (ID LONG PRIMARY KEY, De TEXT(255) COLLATE NOCASE, "
                                   "En TEXT(255) COLLATE NOCASE, Fr TEXT(255) COLLATE NOCASE)"));
        // Row 1 is complete, row 2 has only English (one column empty, the other NULL), row 3 has
        // nothing, and row 4 has French but no English to fall back on.
        db->Execute(QStringLiteral("INSERT INTO Texte VALUES (1, 'Hallo', 'Hello', 'Bonjour'), (2, '', 'Only English', NULL), "
                                   "(3, NULL, NULL, NULL), (4, NULL, '', 'x')"));
        // Index is an SQL keyword and has to be quoted to serve as a column name.
        db->Execute(QStringLiteral("CREATE TABLE Captions (Form TEXT(50) COLLATE NOCASE, Control TEXT(50) COLLATE NOCASE, "
                                   "\"Index\" LONG, De TEXT(255) COLLATE NOCASE, En TEXT(255) COLLATE NOCASE)"));
        // The third field is the control index, with -1 for a control without one. Gaps are left
        // on purpose for the lookups that must fail: opt has no 1 and tabS has no 2.
        const char *rows[][5] = {
            {"frmTest", "frmTest", "-1", "Fenster", "Window"}, {"frmTest", "cmdOK", "-1", "", "OK"},
            {"frmTest", "opt", "0", "Null", "Zero"},           {"frmTest", "opt", "2", "Zwei", "Two"},
            {"frmTest", "tabS", "1", "Erste", "First"},        {"frmTest", "tabS", "3", "Dritte", "Third"},
            {"frmOther", "cmdOK", "-1", "Anderes", "Other"},   {"frm'X", "frm'X", "-1", "Quote", "Quote"},
        };
        // The values are bound as parameters, so the quote in frm'X needs no escaping.
        for (const auto &r : rows)
            db->Execute(QStringLiteral("INSERT INTO Captions VALUES (?, ?, ?, ?, ?)"),
                        {QString::fromLatin1(r[0]), QString::fromLatin1(r[1]), QString::fromLatin1(r[2]).toInt(),
                         QString::fromLatin1(r[3]), QString::fromLatin1(r[4])});
        return p;
    }();
    return path;
}

// Switches the global language for one block. saved is initialised before the constructor body
// runs and so still gets the old language; the destructor puts it back, also when a failed ASSERT
// leaves the test early.
struct LanguageScope {
    std::int16_t saved = gLanguage;
    explicit LanguageScope(std::int16_t l) { gLanguage = l; }
    ~LanguageScope() { gLanguage = saved; }
};

TEST(Texts, GetTextFollowsTheLanguageAndShowsMissingTranslations)
{
    // gDB is global and keeps its catalogue from one test to the next, so each test that uses it
    // calls Init first.
    ASSERT_TRUE(gDB.Init(fixtureCatalogue()));
    // A text in the asked language comes back plain. If it is empty or NULL, the English text is
    // shown in angle brackets, and with no English either only the brackets remain: text 4 gives
    // "x" in language 3 but "<>" in language 1.
    struct Case {
        std::int16_t language;
        int id;
        const char *text;
    } cases[] = {
        {1, 1, "Hallo"},       {2, 1, "Hello"}, {3, 1, "Bonjour"},
        {1, 2, "<Only English>"}, {3, 2, "<Only English>"}, // empty and Null language column
        {1, 3, "<>"},          {3, 4, "x"},     {1, 4, "<>"},
        {1, 99, "<99>"},       // no row: a visible placeholder
        {9, 1, "Hello"},       // no column for the language: English
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        LanguageScope lang(c.language);
        EXPECT_EQ(GetText(c.id), QLatin1String(c.text));
    }
    // A catalogue without the table Texte, and no catalogue at all, give the placeholder too.
    const QString noTexts = vantrel::test::makeTempDir() + QStringLiteral("/notexts.mdb");
    Database::Create(noTexts)->Execute(QStringLiteral("CREATE TABLE Other (A LONG)"));
    ASSERT_TRUE(gDB.Init(noTexts));
    EXPECT_EQ(GetText(1), QStringLiteral("<1>"));
    // After a failed Init GetText must still return its placeholder, so that a program without a
    // catalogue shows the number of the text.
    EXPECT_FALSE(gDB.Init(QStringLiteral("/nonexistent/VantrelData.mdb")));
    EXPECT_EQ(GetText(1), QStringLiteral("<1>"));
}

TEST(Texts, GetTextReadsTheBuiltCatalogue)
{
    ASSERT_TRUE(gDB.Init(builtCatalogue()));
    for (std::int16_t lang : {1, 2, 8}) {
        SCOPED_TRACE(lang);
        LanguageScope scope(lang);
        const QString column = LanguageColumn(lang);
        for (int id : {500, 501, 512}) {
            const QString fromTool = sqlite3Tool(builtCatalogue(), QStringLiteral("SELECT %1 FROM Texte WHERE ID = %2").arg(column).arg(id));
            // Without this check a missing tool would give an empty text and the comparison below
            // would say nothing about the catalogue.
            ASSERT_FALSE(fromTool.isEmpty());
            EXPECT_EQ(GetText(id), fromTool);
        }
    }
}

TEST(Translation, CaptionRowsOfAWindow)
{
    CDBAccess db;
    ASSERT_TRUE(db.Init(fixtureCatalogue()));
    // The language is passed in here and not taken from gLanguage, so no LanguageScope is needed.
    const FormCaptions c = LoadFormCaptions(db, QStringLiteral("frmTest"), 1);
    // Six of the eight rows belong to this window: its own caption, cmdOK, two of opt and two of
    // tabS.
    EXPECT_EQ(c.entries.size(), 6) << "only the window's own rows";
    ASSERT_TRUE(c.windowCaption());
    EXPECT_EQ(c.windowCaption()->text, QStringLiteral("Fenster"));
    // An index of 0 or more has to match exactly: opt 1 gives no row, although opt 0 and opt 2
    // exist. An index of -1 looks by name alone and takes the first row, so opt gives "Null". The
    // empty German caption of cmdOK falls back to "<OK>", marked as in GetText.
    struct Case {
        const char *control;
        int index;
        const char *text; // nullptr: no row, the control keeps its caption
    } cases[] = {
        {"cmdOK", -1, "<OK>"}, {"CMDOK", -1, "<OK>"}, {"opt", 2, "Zwei"}, {"opt", 0, "Null"},
        {"opt", 1, nullptr},  {"opt", -1, "Null"},   // by name alone: the first row of that name
        {"tabS", 1, "Erste"}, {"tabS", 2, nullptr},  {"tabS", 3, "Dritte"}, {"lblNone", -1, nullptr},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(std::string(k.control) + " " + std::to_string(k.index));
        const CaptionEntry *e = c.find(QLatin1String(k.control), k.index);
        if (!k.text) {
            EXPECT_EQ(e, nullptr);
        } else {
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->text, QLatin1String(k.text));
        }
    }
    EXPECT_EQ(LoadFormCaptions(db, QStringLiteral("frmTest"), 2).windowCaption()->text, QStringLiteral("Window"));
    // The quote would end an SQL literal if the name were pasted into the query; here it must find
    // exactly its own row.
    const FormCaptions quoted = LoadFormCaptions(db, QStringLiteral("frm'X"), 1);
    ASSERT_EQ(quoted.entries.size(), 1);
    EXPECT_EQ(quoted.windowCaption()->text, QStringLiteral("Quote"));

    // The design window's captions that follow the sensor family.
    struct Special {
        int type, option, diameter;
    } specials[] = {{1, 111, 202}, {2, 110, 201}, {3, 110, 201}, {5, 110, 0}, {8, 111, 0},
                    {12, 111, 0},  {15, 110, 202}, {20, 110, 202}, {0, 110, 0}};
    for (const Special &s : specials) {
        EXPECT_EQ(SpecialOptionCaptionTextId(s.type), s.option) << s.type;
        EXPECT_EQ(DiameterLabelTextId(s.type), s.diameter) << s.type;
    }
}

TEST(Catalogue, SensorTableNames)
{
    // The position in the list is the type id, so the order matters. Positions 0 and 21 lie just
    // outside the valid ids 1 to 20 and give an empty name, as does -1 below.
    const char *const expected[] = {"", "SENSOR_EALN", "SENSOR_DALN", "SENSOR_DALND", "SENSOR_BALN", "SENSOR_TALN100",
                                    "SENSOR_TALN400", "SENSOR_TALN800", "SENSOR_TALN900", "SENSOR_TALN900mini",
                                    "SENSOR_HALN", "SENSOR_WALN", "SENSOR_YALN", "SENSOR_JALN", "SENSOR_V203",
                                    "SENSOR_VA203", "SENSOR_VR208", "SENSOR_VZ205", "SENSOR_TALN300", "SENSOR_N202",
                                    "SENSOR_NA202", ""};
    for (int id = 0; id <= 21; ++id)
        EXPECT_EQ(SensorTableName(std::int16_t(id)), QLatin1String(expected[id])) << id;
    EXPECT_EQ(SensorTableName(-1), QString());
    // Every family table is in the built catalogue.
    ASSERT_TRUE(gDB.Init(builtCatalogue()));
    // Ties the names in the code to the shipped data: a renamed table fails here and not first in
    // a query.
    for (int id = 1; id <= 20; ++id)
        EXPECT_TRUE(gDB.database()->hasTable(SensorTableName(std::int16_t(id)))) << id;
}

TEST(Catalogue, QuerySensorCatalogueOnTheBuiltCatalogue)
{
    ASSERT_TRUE(gDB.Init(builtCatalogue()));
    // Records the requests for message boxes, so that the test can count them and check their
    // text, title and buttons.
    ScopedMessageBoxRecorder boxes;
    std::unique_ptr<Recordset> rs;
    struct Case {
        const char *what;
        const char *table, *size;
        int force, force2, diameter;
        const char *direction;
        // A count above 0 is also checked against the tool, which pins down the catalogue's
        // content; -1 leaves the count open and takes whatever the tool finds.
        int rows; // matching rows after the sqlite3 tool (0: False)
        const char *toolWhere;
    } cases[] = {
        {"size, force and diameter", "SENSOR_DALN", "DALN25", 1000, 0, 17, "", 1, "PDCode='DALN25' AND Nennmesskraft=1000 AND Waelzlager_Di=17"},
        {"size only", "SENSOR_DALN", "DALN25", 0, 0, 0, "", -1, "PDCode='DALN25'"},
        {"size compares without case", "SENSOR_DALN", "daln25", 0, 0, 0, "", -1, "PDCode='DALN25'"},
        {"force only", "SENSOR_DALN", "", 500, 0, 0, "", -1, "Nennmesskraft=500"},
        {"force pair", "SENSOR_DALND", "DALN16.D", 100, 200, 12, "", 1, "PDCode='DALN16.D' AND Nennmesskraft=100 AND Nennmesskraft2=200 AND Waelzlager_Di=12"},
        {"vertikalG asks for vertikal", "SENSOR_BALN", "BALN25", 200, 0, 0, "vertikalG", 1, "PDCode='BALN25' AND Nennmesskraft=200 AND Messrichtung='vertikal'"},
        {"horizontal", "SENSOR_BALN", "", 0, 0, 0, "horizontalG", -1, "Messrichtung='horizontal'"},
        {"no such row", "SENSOR_DALN", "DALN25", 999, 0, 0, "", 0, nullptr},
        {"a quote in the size", "SENSOR_DALN", "O'Brien'); DROP TABLE SENSOR_DALN;--", 0, 0, 0, "", 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case without a record set, so that one left behind by a failed query would
        // be noticed.
        rs.reset();
        const bool found = QuerySensorCatalogue(rs, QLatin1String(c.table), QString::fromLatin1(c.size), c.force,
                                                c.force2, c.diameter, QLatin1String(c.direction));
        // The condition is written out by hand for the tool and not taken from the query under
        // test, so a mistake in building the query cannot hide in the expected value.
        const int expectedRows =
            c.toolWhere ? sqlite3Tool(builtCatalogue(), QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(QLatin1String(c.table), QLatin1String(c.toolWhere))).toInt() : 0;
        if (c.rows > 0) {
            EXPECT_EQ(expectedRows, c.rows);
        }
        EXPECT_EQ(found, expectedRows > 0);
        if (found) {
            ASSERT_TRUE(rs);
            EXPECT_EQ(rs->RecordCount(), expectedRows);
            EXPECT_FALSE(rs->AtEOF());
        } else {
            EXPECT_FALSE(rs) << "no record set left open";
        }
    }
    // Finding nothing is a normal result and shows no message; only a query that cannot run does,
    // as tested further down.
    EXPECT_TRUE(boxes->requests.empty());
    // The size with the DROP TABLE in it was searched for as a plain value, so the table still
    // exists.
    EXPECT_TRUE(gDB.database()->hasTable(QStringLiteral("SENSOR_DALN")));
    // Leaves rs filled on purpose: the checks below need an open record set to show that it is not
    // touched.
    ASSERT_TRUE(QuerySensorCatalogue(rs, QStringLiteral("SENSOR_DALN"), QStringLiteral("DALN25"), 1000, 0, 17, QString()));
    EXPECT_EQ(gDB.GetString(*rs, QStringLiteral("VKQ_Kurzzeichen")), QStringLiteral("DALN025.1000.17"));

    // No criterion: False, no query, the variable untouched.
    Recordset *held = rs.get();
    EXPECT_FALSE(QuerySensorCatalogue(rs, QStringLiteral("SENSOR_DALN"), QString(), 0, 0, 0, QString()));
    EXPECT_EQ(rs.get(), held);
    EXPECT_TRUE(boxes->requests.empty());

    // A type id without a table, or a column the table lacks: text 501 titled 500, OK only, no icon.
    for (const QString &table : {SensorTableName(21), QStringLiteral("SENSOR_EALN")}) {
        // Cleared in each pass, so the count of one belongs to this table alone.
        boxes->requests.clear();
        EXPECT_FALSE(QuerySensorCatalogue(rs, table, QStringLiteral("X"), 0, 0, table.isEmpty() ? 0 : 10, QString()));
        // A query that fails with an error leaves the caller's record set as it was.
        EXPECT_EQ(rs.get(), held);
        ASSERT_EQ(boxes->requests.size(), 1u);
        EXPECT_EQ(boxes->requests[0].prompt, GetText(501));
        EXPECT_EQ(boxes->requests[0].title, GetText(500));
        EXPECT_EQ(boxes->requests[0].style, vbOKOnly);
    }
}

// The query's conditions on a small catalogue of our own, whose rows are chosen so that each condition
// (and the quote in a size code) decides which rows match; the expected rows are worked out by hand.
TEST(Catalogue, QuerySensorCatalogueConditionsOnAFixture)
{
    const QString path = vantrel::test::makeTempDir() + QStringLiteral("/conditions.mdb");
    {
        // The block ends the life of db before gDB opens the same file.
        auto db = Database::Create(path);
        db->Execute(QStringLiteral("CREATE TABLE SENSOR_DALN (PDCode TEXT(20) COLLATE NOCASE, Nennmesskraft LONG, "
                                   "Waelzlager_Di LONG, Messrichtung TEXT(12) COLLATE NOCASE, "
                                   "VKQ_Kurzzeichen TEXT(30) COLLATE NOCASE)"));
        // 'O''X' is SQL for O'X. The row with the plain O is there to catch a size cut off at its
        // quote, which would match that row instead.
        db->Execute(QStringLiteral("INSERT INTO SENSOR_DALN VALUES ('40', 1000, 25, 'horizontal', 'A'), "
                                   "('40', 1000, 30, 'vertikal', 'B'), ('40', 500, 25, 'vertikal', 'C'), "
                                   "('O''X', 500, 25, 'horizontal', 'Q'), ('O', 500, 25, 'horizontal', 'O')"));
    }
    ASSERT_TRUE(gDB.Init(path));
    ScopedMessageBoxRecorder boxes;
    // Traced for the first case: size 40 leaves A, B and C, force 1000 drops C, diameter 25 drops
    // B, so A remains. For vertikalG with diameter 25, B and C are vertical but B has 30, so C
    // remains.
    struct Case {
        const char *what;
        const char *size;
        int force, diameter;
        const char *direction;
        const char *rows; // VKQ_Kurzzeichen of the matching rows, in table order; "" for False
    } cases[] = {
        {"size 40, force 1000, diameter 25", "40", 1000, 25, "", "A"},
        {"only a nominal force", "", 500, 0, "", "C,Q,O"},
        {"diameter and direction joined by AND", "", 0, 25, "horizontal", "A,Q,O"},
        {"vertikalG asks for vertikal", "", 0, 25, "vertikalG", "C"},
        {"horizontalG asks for horizontal", "40", 0, 0, "horizontalG", "A"},
        {"a quote in the size is part of the value", "O'X", 0, 0, "", "Q"},
        {"the size with its quote, and a force", "o'x", 500, 25, "horizontal", "Q"},
        {"no row", "40", 2000, 0, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Recordset> rs;
        const bool found = QuerySensorCatalogue(rs, QStringLiteral("SENSOR_DALN"), QString::fromLatin1(c.size), c.force,
                                                0, c.diameter, QLatin1String(c.direction));
        QStringList got;
        if (found) {
            ASSERT_TRUE(rs);
            // Steps through the record set from its first row, moving the counter and the record
            // together. The order of the names is compared too, so the rows have to come in table
            // order.
            for (int i = 0; i < rs->RecordCount(); ++i, rs->MoveNext())
                got << gDB.GetString(*rs, QStringLiteral("VKQ_Kurzzeichen"));
        } else {
            EXPECT_FALSE(rs);
        }
        // Without a match got stays empty and joins to an empty text, so this one comparison
        // serves both outcomes.
        EXPECT_EQ(got.join(u','), QLatin1String(c.rows));
    }
    EXPECT_TRUE(boxes->requests.empty());
}

TEST(Catalogue, DistinctValuesForTheChoiceLists)
{
    CDBAccess db;
    ASSERT_TRUE(db.Init(builtCatalogue()));
    vantrel::CatalogueChoice choice;
    // Only the size is set; the other fields of the choice keep their defaults and must not narrow
    // the list.
    choice.size = QStringLiteral("DALN25");
    const auto forces = vantrel::CatalogueDistinct(db, QStringLiteral("SENSOR_DALN"), {QStringLiteral("Nennmesskraft")}, choice);
    // group_concat joins the rows with commas in the order it gets them, so DISTINCT and the
    // sorting are done in the inner query. This also requires CatalogueDistinct to return its
    // values in ascending order.
    const QString tool = sqlite3Tool(builtCatalogue(), QStringLiteral("SELECT group_concat(n) FROM (SELECT DISTINCT Nennmesskraft AS n FROM SENSOR_DALN WHERE PDCode='DALN25' ORDER BY n)"));
    QStringList got;
    for (const auto &row : forces)
        got << row[0].toString();
    EXPECT_EQ(got.join(u','), tool);
    // Two empty lists would be equal as well, for instance if the tool is missing and nothing was
    // found, so at least one value is required.
    EXPECT_FALSE(got.isEmpty());
}

} // namespace
