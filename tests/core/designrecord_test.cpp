// Designs as records of the design table, V1 records and V1 design text files, through the document.
#include "core/dbaccess.h"
#include "core/document.h"
#include "core/msgbox.h"
#include "core/texts.h"
#include "core/views.h"
#include "tests/core/fakes.h"
#include "tests/support/testsupport.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace vantrel::dao;

namespace {

// Counts what the document pushes to the view.
class CountingView : public vantrel::test::NullView {
public:
    // The text is dropped; the tests here need to know just how often an item was pushed.
    void UpdateValue(std::int32_t lID, const QString &) override { ++pushes[lID]; }
    // Indexed directly by item id: 41 slots take ids 0 to 40, so ids 1 to 39 need no offset. The
    // index is not checked.
    std::array<int, 41> pushes{};
};

// Runs SQL through the separate sqlite3 program, so the result comes from the database file and
// not from the state of the open connection. Columns come back joined by '|'. The program must be
// on the PATH; if it cannot start or reports an error, the standard output is empty and so is the
// result, because the error output is not read.
QString sqlite3Tool(const QString &db, const QString &sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {db, sql});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Gives each test a fresh design database in a temporary folder, with a fixed day and predictable
// message texts.
class DesignRecord : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The previous source is stored before the first assertion below, because TearDown also
        // runs after a failed SetUp and puts this member back.
        m_previousDate = vantrel::setDateSource([] { return QDate(2024, 3, 7); });
        // Text 512 reads "T512", so a test can tell from a recorded message which text was asked
        // for.
        m_previousTexts = setTextLookup([](int id) { return QStringLiteral("T%1").arg(id); });
        host.setTheView(&view);
        path = vantrel::test::makeTempDir() + QStringLiteral("/designs.vd2");
        ASSERT_TRUE(db.Create(path));
        db.CreateFields();
        ASSERT_TRUE(gDB.Init(vantrel::test::binDir() + QStringLiteral("/VantrelData.mdb")));
    }
    void TearDown() override
    {
        vantrel::setDateSource(std::move(m_previousDate));
        setTextLookup(std::move(m_previousTexts));
    }
    // Saves doc as a new record the way the save dialog does; answers whether a record was stored.
    bool saveNew(CDoc &doc, const QString &name)
    {
        // Opened by table name, so the new record is added to the table itself.
        auto rs = db.GetRecordset(QStringLiteral("Auslegungen"));
        rs->AddNew();
        rs->SetValue(QStringLiteral("Version"), QStringLiteral("V2"));
        rs->SetValue(QStringLiteral("Auslegung"), name);
        doc.SaveDB(*rs);
        // SaveDB returns nothing to test here. The edit mode tells the outcome: dbEditNone means
        // the addition is gone, and calling Update then would throw.
        if (rs->EditMode() == dbEditNone)
            return false; // SaveDB failed and cancelled the addition
        rs->Update();
        return true;
    }

    // Declared before view and so destroyed after it. That is harmless because the host's
    // destructor restores the previous host without using its view pointer.
    vantrel::test::FakeViewHost host;
    CountingView view;
    ScopedMessageBoxRecorder messages;
    CDBAccess db;
    QString path;
    vantrel::DateSource m_previousDate;
    TextLookup m_previousTexts;
};

TEST_F(DesignRecord, NewDocumentSavesEmptyTextsButTheDefaultsAndTheDayOfSaving)
{
    CDoc doc;
    // Differs from the fixed day 2024-03-07, so the column shows whether the item or the day of
    // saving was written.
    doc.PutData(35, QStringLiteral("2001-01-01"), false);
    ASSERT_TRUE(saveNew(doc, QStringLiteral("Unnamed1")));
    // PutData above marked the document as changed; the successful save clears the mark.
    EXPECT_FALSE(doc.UserChangedData());
    EXPECT_EQ(doc.GetData(35), QStringLiteral("2001-01-01")) << "the document keeps its date";
    // Read with the sqlite3 tool: Datum is the day of saving; empty items are empty texts, not Null.
    EXPECT_EQ(sqlite3Tool(path, QStringLiteral("SELECT Datum, Winkel1, Winkel2, Messrichtung FROM Auslegungen")),
              QStringLiteral("2024-03-07|90|180|315"));
    // UnbenanntNr is not written by the save and stays Null, and the first record of a new file
    // gets ID 1.
    EXPECT_EQ(sqlite3Tool(path, QStringLiteral("SELECT count(*) FROM Auslegungen WHERE Kunde = '' AND \"FB5%\" = '' "
                                               "AND Lagerboecke = '' AND UnbenanntNr IS NULL AND ID = 1")),
              QStringLiteral("1"));
    // Every other item column holds the empty text, not Null.
    const char *const empty[] = {"Kunde", "Sachbearbeiter", "Projekt", "Bahnzug_Max", "BahnzugProMM_Max",
                                 "BahnzugBahnbreite_Max", "Bahnzug_Min", "BahnzugProMM_Min", "BahnzugBahnbreite_Min",
                                 "WalzenGMasse", "WalzenGKraft", "Length", "Sensortyp", "Baugroesse", "Nennkraft",
                                 "Nennkraft2", "HorVerMessrichtung", "Durchmesser", "BestNrBasis", "BestNrOptionen",
                                 "Optionen", "Lagerboecke", "FMmax", "FMmin", "Winkel_FM", "EffFMmax", "EffFMmin",
                                 "EffFG", "FB5%"};
    // quote() prints '' for an empty text and NULL for Null, which plain output would show alike.
    // The double quotes around the column are needed for names such as FB5%.
    for (const char *column : empty)
        EXPECT_EQ(sqlite3Tool(path, QStringLiteral("SELECT quote(\"%1\") FROM Auslegungen").arg(QLatin1String(column))),
                  QStringLiteral("''"))
            << column;
}

TEST_F(DesignRecord, SaveAndLoadRoundTripEveryStoredItem)
{
    CDoc doc;
    // Items 33, 34 and 35 are left out because the load gives them the record name, "D" and the
    // saved day; they are checked separately below.
    const int stored[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26,
                          27, 28, 29, 30, 31, 32, 36};
    // Column widths that differ from the general rule below, as item id and number of characters.
    const QMap<int, int> sizes{{15, 10}, {16, 10}, {20, 15}, {25, 15}, {26, 2}};
    for (int id : stored) {
        // A value that fills its column exactly, with a quote and an umlaut in it.
        const int size = sizes.value(id, id <= 3 ? 50 : 30);
        QString v = QString::fromUtf8("%1'ä").arg(id);
        // Pads with x or cuts to the exact width. Item 15 becomes "15'äxxxxxx" with 10 characters,
        // while item 26 has room for 2 and keeps just "26".
        v = v.leftJustified(size, u'x', true);
        doc.PutData(id, v, false);
    }
    ASSERT_TRUE(saveNew(doc, QStringLiteral("O'Brien'); DROP TABLE Auslegungen;--")));
    ASSERT_TRUE(messages->requests.empty());

    // The name contains a quote, so it has to pass through quoteText to become one SQL literal.
    auto rs = db.GetRecordset(QStringLiteral("SELECT * FROM Auslegungen WHERE Auslegung = ") +
                              quoteText(QStringLiteral("O'Brien'); DROP TABLE Auslegungen;--")));
    ASSERT_EQ(rs->RecordCount(), 1);
    CDoc loaded;
    // Restarts the count so that it covers the load alone.
    view.pushes = {};
    loaded.LoadDB(*rs);
    for (int id : stored)
        EXPECT_EQ(loaded.GetData(id), doc.GetData(id)) << id;
    EXPECT_EQ(loaded.GetData(33), QStringLiteral("O'Brien'); DROP TABLE Auslegungen;--"));
    EXPECT_EQ(loaded.GetData(34), QStringLiteral("D"));
    EXPECT_EQ(loaded.GetData(35), QStringLiteral("2024-03-07"));
    EXPECT_FALSE(loaded.UserChangedData());
    // Exactly one push per item: the load sends the whole document once and adds no pushes for
    // single items.
    for (int id = 1; id <= 39; ++id)
        EXPECT_EQ(view.pushes[id], 1) << id;
    // The table still exists with its one record, so the SQL inside the name was stored as text
    // and not run.
    EXPECT_EQ(sqlite3Tool(path, QStringLiteral("SELECT count(*) FROM Auslegungen")), QStringLiteral("1"));
}

TEST_F(DesignRecord, LoadingANullColumnKeepsTheItem)
{
    // Columns missing from the list, such as Winkel1, are Null as well.
    db.database()->Execute(QStringLiteral("INSERT INTO Auslegungen (Auslegung, Kunde, \"FB5%\") VALUES ('Test', 'K', NULL)"));
    // The lower-case name finds 'Test', so the comparison on this column ignores case.
    auto rs = db.GetRecordset(QStringLiteral("SELECT * FROM Auslegungen WHERE Auslegung = 'test'"));
    CDoc doc;
    // Filled beforehand, so that a Null overwriting the item would show.
    doc.PutData(36, QStringLiteral("12.5"), false);
    doc.LoadDB(*rs);
    EXPECT_EQ(doc.GetData(36), QStringLiteral("12.5"));
    EXPECT_EQ(doc.GetData(1), QStringLiteral("K"));
    EXPECT_EQ(doc.GetData(33), QStringLiteral("Test"));
    EXPECT_EQ(doc.GetData(34), QStringLiteral("D"));
    EXPECT_EQ(doc.GetData(10), QStringLiteral("90")) << "a Null Winkel1 keeps the default";
}

TEST_F(DesignRecord, FailedSaveShowsText512AndStoresNothing)
{
    // Each length is one character over its column: 50 for item 1, 2 for item 26 and 15 for item
    // 25.
    for (auto [id, length] : {std::pair{1, 51}, {26, 3}, {25, 16}}) {
        SCOPED_TRACE(id);
        // The recorder lives as long as the fixture, so the message of the previous round has to
        // go before counting again.
        messages->requests.clear();
        CDoc doc;
        doc.PutData(id, QString(length, u'a'), false);
        EXPECT_FALSE(saveNew(doc, QStringLiteral("long")));
        ASSERT_EQ(messages->requests.size(), 1u);
        EXPECT_EQ(messages->requests[0].prompt, QStringLiteral("T512"));
        EXPECT_EQ(messages->requests[0].style, vbOKOnly);
        // The input is still unsaved, so the mark must survive the failure.
        EXPECT_TRUE(doc.UserChangedData());
    }
    EXPECT_EQ(sqlite3Tool(path, QStringLiteral("SELECT count(*) FROM Auslegungen")), QStringLiteral("0"));
    // An edit that fails leaves the stored record as it was.
    CDoc good;
    good.PutData(1, QStringLiteral("first"), false);
    ASSERT_TRUE(saveNew(good, QStringLiteral("keep")));
    auto rs = db.GetRecordset(QStringLiteral("SELECT * FROM Auslegungen WHERE Auslegung = 'keep'"));
    rs->Edit();
    good.PutData(1, QStringLiteral("second"), false);
    // Item 1 fits and item 2 is one character too long. If the fitting value were kept, Kunde
    // would read "second" at the end.
    good.PutData(2, QString(51, u'b'), false);
    good.SaveDB(*rs);
    // SaveDB has cancelled the edit itself, which leaves Update with nothing to write and makes it
    // throw.
    EXPECT_EQ(rs->EditMode(), dbEditNone);
    EXPECT_THROW(rs->Update(), Error);
    EXPECT_EQ(sqlite3Tool(path, QStringLiteral("SELECT Kunde FROM Auslegungen")), QStringLiteral("first"));
}

TEST_F(DesignRecord, V1RecordIsConverted)
{
    CDBAccess v1;
    const QString v1Path = vantrel::test::makeTempDir() + QStringLiteral("/v1.mdb");
    ASSERT_TRUE(v1.Create(v1Path));
    // The V1 table is laid out by hand, without CreateFields. Names with parentheses need the
    // double quotes.
    v1.database()->Execute(QStringLiteral(
        "CREATE TABLE Auslegungen (AuslegungsNr TEXT(50), Erstellt_von TEXT(50), Erstellt_am TEXT(20), "
        "Schritt1_FB DOUBLE, \"Schritt1_Winkel(0)\" TEXT(10), \"Schritt1_Winkel(1)\" TEXT(10), Schritt2_Kunde TEXT(50), "
        "Schritt2_d TEXT(10), Schritt3_Aufnehmer TEXT(20), Schritt3_Nennkraft TEXT(20), Schritt3_Baugroesse TEXT(40), "
        "Schritt3_FMeffWinkel TEXT(10), Schritt4_Lagerbock TEXT(10))"));
    v1.database()->Execute(QStringLiteral(
        "INSERT INTO Auslegungen VALUES ('7', 'xy', '1999-05-01', 1500.5, '180', '90', 'Kunde V1', '17', '&DALN', "
        "'1000', 'DALN25', '45', 'Pos2'), ('8', NULL, NULL, NULL, NULL, NULL, 'Nur Kunde', NULL, NULL, NULL, NULL, NULL, NULL)"));
    // The order matters: '7' is the full record, and MoveNext below goes on to '8', which has
    // little more than a customer.
    auto rs = v1.GetRecordset(QStringLiteral("SELECT * FROM Auslegungen ORDER BY AuslegungsNr"));
    {
        CDoc doc;
        doc.Reset_UserChangedData();
        EXPECT_TRUE(doc.LoadDB_V1(*rs));
        // The angles change places: Schritt1_Winkel(0) = 180 becomes item 11 and
        // Schritt1_Winkel(1) = 90 becomes item 10. Item 23 is put together from size, force and
        // diameter, with the size number filled to three digits: DALN25, 1000 and 17 give
        // DALN025.1000.17. Item 21 is 45 lower than Schritt3_FMeffWinkel, here 45 to 0.
        const QMap<int, QString> expected{{1, "Kunde V1"}, {4, "1500.5"}, {10, "90"}, {11, "180"}, {16, "2"},
                                          {17, "DALN25"}, {18, "1000"}, {22, "17"}, {23, "DALN025.1000.17"},
                                          {26, "3"}, {29, "315"}, {21, "0"}};
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_EQ(doc.GetData(it.key()), it.value()) << it.key();
        // Unlike LoadDB, the V1 load leaves the view alone.
        EXPECT_EQ(view.pushes[1], 0) << "no push to the view";
    }
    rs->MoveNext();
    CDoc doc;
    EXPECT_TRUE(doc.LoadDB_V1(*rs));
    EXPECT_EQ(doc.GetData(1), QStringLiteral("Nur Kunde"));
    EXPECT_EQ(doc.GetData(16), QString());
    // The value a new document starts with, since the record's angle is Null.
    EXPECT_EQ(doc.GetData(21), QStringLiteral("315"));
}

TEST_F(DesignRecord, V1TextFileIsConvertedInLineOrder)
{
    // Written by hand: Windows-1252, CRLF; the file's own line order.
    const QString file = vantrel::test::makeTempDir() + QStringLiteral("/old.vkq");
    {
        // The inner block closes the file, so the content is written out before LoadFile opens it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The byte \xfc is ü in Windows-1252. The unknown key at the end must be passed over
        // without a message.
        f.write("# Vantrel File\r\n"
                "File ID = Vantrel\r\n"
                "Schritt2_Kunde = M\xfcller\r\n"
                "Schritt1_Winkel(1) = 90\r\n"
                "Schritt1_Winkel(0) = 180\r\n"
                "Schritt3_Aufnehmer = &WALN\r\n"
                "Schritt3_Nennkraft = 100\r\n"
                "Schritt3_Baugroesse = WALN30\r\n"
                "Schritt3_FMeffWinkel = 135\r\n"
                "Schritt3_Sonderausf = 000000000\r\n"
                "Schritt4_Lagerbock = nein\r\n"
                "Unbekannt = 1\r\n");
    }
    CDoc doc;
    ASSERT_TRUE(doc.LoadFile(file));
    EXPECT_TRUE(messages->requests.empty());
    // No diameter is given for this sensor, so item 22 stays empty and the order code ends in V
    // instead: WALN030.100.V. The angle 135 becomes 90 in item 21.
    const QMap<int, QString> expected{{1, QString::fromUtf8("Müller")}, {10, "90"}, {11, "180"}, {16, "11"},
                                      {17, "WALN30"}, {18, "100"}, {20, "vertikal"}, {21, "90"}, {22, ""},
                                      {23, "WALN030.100.V"}, {25, "000000000"}, {26, "0"}, {29, "315"}};
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(doc.GetData(it.key()), it.value()) << it.key();

    // A ".D" size without its force pair: text 1, and LoadFile answers false.
    QFile f(file);
    // Opening with WriteOnly empties the file, so none of the earlier lines are left.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("File ID = Vantrel\r\nSchritt3_Baugroesse = DALN25.D 500\r\n");
    // Closed by hand because f is still in scope when LoadFile reads the file.
    f.close();
    CDoc bad;
    EXPECT_FALSE(bad.LoadFile(file));
    ASSERT_EQ(messages->requests.size(), 1u);
    EXPECT_EQ(messages->requests[0].prompt, QStringLiteral("T1"));
}

} // namespace
