// Whole V1 designs, written by hand as V1 design text files and as records of a V1 design database, loaded
// into documents and compared item by item with values worked out by hand from the V1 rules and the built
// catalogue's rows.
#include "core/dbaccess.h"
#include "core/document.h"
#include "core/msgbox.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "tests/support/testsupport.h"

#include <QDate>
#include <QFile>
#include <QMap>
#include <gtest/gtest.h>

namespace {

// Every item of a design: the ones given, the rest as a fresh document holds them.
QMap<int, QString> withDefaults(QMap<int, QString> given)
{
    const QMap<int, QString> defaults{{10, "90"}, {11, "180"}, {21, "315"}, {35, "2024-03-07"}};
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        if (!given.contains(it.key()))
            given[it.key()] = it.value();
    return given;
}

void expectItems(const CDoc &doc, const QMap<int, QString> &given)
{
    const QMap<int, QString> expected = withDefaults(given);
    for (int id = 1; id <= CDoc::kItemCount; ++id)
        EXPECT_EQ(doc.GetData(id), expected.value(id)) << "item " << id;
}

class V1Designs : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previousDate = vantrel::setDateSource([] { return QDate(2024, 3, 7); });
        m_previousTexts = setTextLookup([](int id) { return QStringLiteral("T%1").arg(id); });
        dir = vantrel::test::makeTempDir();
        ASSERT_TRUE(gDB.Init(vantrel::test::binDir() + QStringLiteral("/VantrelData.mdb")));
    }
    void TearDown() override
    {
        vantrel::setDateSource(std::move(m_previousDate));
        setTextLookup(std::move(m_previousTexts));
    }
    QString write(const char *name, const QByteArray &content)
    {
        const QString path = dir + QLatin1Char('/') + QLatin1String(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }

    ScopedMessageBoxRecorder messages;
    QString dir;
    vantrel::DateSource m_previousDate;
    TextLookup m_previousTexts;
};

TEST_F(V1Designs, TextFilesGiveTheItemsOfTheV1Rules)
{
    struct Case {
        const char *what;
        const char *file;
        QByteArray content;
        QMap<int, QString> items;
    } cases[] = {
        {"every V1 key in the V1 column order, a T family with its model",
         "t-family.vkq",
         "# Vantrel File\r\n"
         "Schritt2_Kunde = vor der Kennung\r\n"
         "File ID = Vantrel\r\n"
         "AuslegungsNr = 12\r\n"
         "Erstellt_von = Fritz\r\n"
         "Erstellt_am = 12.03.2001\r\n"
         "Schritt1_Options = 3\r\n"
         "Schritt1_FB = 1500\r\n"
         "Schritt1_BahnzugMM = 3.125\r\n"
         "Schritt1_Bahnbreite = 480\r\n"
         "Schritt1_GewichtKG = 25.5\r\n"
         "Schritt1_GewichtN = 250.155\r\n"
         "Schritt1_Winkel(0) = 200\r\n"
         "Schritt1_Winkel(1) = 30\r\n"
         "Schritt2_Options = 1\r\n"
         "Schritt2_Kunde = Papier AG\r\n"
         "Schritt2_Sachbearbeiter = Meier\r\n"
         "Schritt2_Projekt = PM 4\r\n"
         "Schritt2_d = 30\r\n"
         "Schritt2_Drehzahl = 300\r\n"
         "Schritt2_Geschwindigkeit = 12\r\n"
         "Schritt2_Walzendurchm = 120\r\n"
         "Schritt3_Options = 2\r\n"
         "Schritt3_Aufnehmer = &TALN\r\n"
         "Schritt3_Nennkraft = 1000\r\n"
         "Schritt3_Baugroesse = TALN4-30\r\n"
         "Schritt3_BestNr = TALN400.1000\r\n"
         "Schritt3_Waelzlager = TALN5 6206\r\n"
         "Schritt3_Sonderausf = 100000000\r\n"
         "Schritt3_FMeffWinkel = 100\r\n"
         "Schritt4_Lagerbock = Pos3\r\n",
         // Size TALN4-30: type 6, diameter cleared; the model TALN5 makes the size TALN500. Bisector of 30
         // and 200: 115 + 180 = 295; 295 + 100 = 395 -> 35. TALN500 / 1000 is one row of SENSOR_TALN400.
         {{1, "Papier AG"}, {2, "Meier"}, {3, "PM 4"}, {4, "1500"}, {5, "3.125"}, {6, "480"}, {10, "30"},
          {11, "200"}, {13, "25.5"}, {14, "250.155"}, {16, "6"}, {17, "TALN500"}, {18, "1000"}, {21, "35"},
          {22, ""}, {23, "TALN500.1000"}, {25, "100000000"}, {26, "4"}, {29, "295"}}},
        {"a .D size with its force pair, relaxed by its diameter",
         "daln-pair.vkq",
         "# V1 design, carriage returns only\r"
         "File ID = Vantrel   # old version\r"
         "\r"
         "Schritt1_Winkel(0) = 90\r"
         "Schritt1_Winkel(1) = 180\r"
         "Schritt2_Kunde = Druck GmbH\r"
         "Schritt2_d = 18\r"
         "Schritt3_Aufnehmer = &DALN\r"
         "Schritt3_Nennkraft = 800\r"
         "Schritt3_Baugroesse = DALN25.D (500 / 2000 )\r"
         "Schritt3_Waelzlager = 6205\r"
         "Schritt3_FMeffWinkel = 45\r"
         "Schritt4_Lagerbock = nein\r"
         "Schritt4_Lagerboecke = Pos1\r",
         // 180 / 90: bisector 135 without the half turn; 135 + 45 = 180. DALN25.D 500/2000 exists with the
         // diameters 15, 17 and 20 only: the diameter is dropped and the forces are written back as numbers.
         {{1, "Druck GmbH"}, {10, "180"}, {11, "90"}, {16, "3"}, {17, "DALN25.D"}, {18, "500"}, {19, "2000"},
          {21, "180"}, {22, "0"}, {26, "0"}, {29, "135"}}},
        {"a family without a catalogue table",
         "no-table.vkq",
         "File ID = Vantrel\n"
         "Schritt2_Kunde = Ohne Familie\n"
         "Schritt3_Aufnehmer = &TALN\n"
         "Schritt3_Nennkraft = 200\n"
         "Schritt3_Baugroesse = TALN900-80\n"
         "Schritt3_FMeffWinkel = 0\n"
         "Schritt4_Lagerbock = Pos4\n",
         // &TALN sets no type and the fifth character "9" neither: no table, so the choice stays as given.
         {{1, "Ohne Familie"}, {17, "TALN900-80"}, {18, "200"}, {22, ""}, {29, "315"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CDoc doc;
        EXPECT_TRUE(doc.LoadFile(write(c.file, c.content)));
        expectItems(doc, c.items);
    }
    EXPECT_TRUE(messages->requests.empty());
}

TEST_F(V1Designs, DatabaseRecordsGiveTheItemsOfTheV1Rules)
{
    CDBAccess v1;
    const QString path = dir + QStringLiteral("/v1.mdb");
    ASSERT_TRUE(v1.Create(path));
    v1.database()->Execute(QStringLiteral(
        "CREATE TABLE Auslegungen (AuslegungsNr TEXT(50), Erstellt_von TEXT(50), Erstellt_am DATETIME, "
        "Schritt1_Options TEXT(50), Schritt1_FB DOUBLE, Schritt1_BahnzugMM DOUBLE, Schritt1_Bahnbreite DOUBLE, "
        "Schritt1_GewichtKG DOUBLE, Schritt1_GewichtN DOUBLE, \"Schritt1_Winkel(0)\" DOUBLE, "
        "\"Schritt1_Winkel(1)\" DOUBLE, Schritt2_Options TEXT(50), Schritt2_Kunde TEXT(50), "
        "Schritt2_Sachbearbeiter TEXT(50), Schritt2_Projekt TEXT(50), Schritt2_d DOUBLE, "
        "Schritt2_Drehzahl DOUBLE, Schritt2_Geschwindigkeit DOUBLE, Schritt2_Walzendurchm DOUBLE, "
        "Schritt3_Options TEXT(50), Schritt3_Aufnehmer TEXT(50), Schritt3_Nennkraft DOUBLE, "
        "Schritt3_Baugroesse TEXT(50), Schritt3_BestNr TEXT(50), Schritt3_Waelzlager TEXT(50), "
        "Schritt3_Sonderausf TEXT(50), Schritt3_FMeffWinkel DOUBLE, Schritt4_Lagerbock TEXT(50))"));
    // Columns: AuslegungsNr, the Winkel pair (0) and (1), Schritt1_FB, Schritt1_GewichtN, Schritt2_Kunde,
    // Schritt2_d, Schritt3_Aufnehmer, Schritt3_Nennkraft, Schritt3_Baugroesse, Schritt3_Waelzlager,
    // Schritt3_FMeffWinkel, Schritt4_Lagerbock.
    v1.database()->Execute(QStringLiteral(
        "INSERT INTO Auslegungen (AuslegungsNr, \"Schritt1_Winkel(0)\", \"Schritt1_Winkel(1)\", Schritt1_FB, "
        "Schritt1_GewichtN, Schritt2_Kunde, Schritt2_d, Schritt3_Aufnehmer, Schritt3_Nennkraft, Schritt3_Baugroesse, "
        "Schritt3_Waelzlager, Schritt3_FMeffWinkel, Schritt4_Lagerbock) VALUES "
        "('1', NULL, NULL, NULL, NULL, 'H', 20, '&HALN', 500, 'HALN30', NULL, 135, NULL), "
        "('2', 180, 90, NULL, NULL, 'W', NULL, '&WALN', 2000, 'WALN60', NULL, 225, NULL), "
        "('3', NULL, NULL, NULL, NULL, 'T9', NULL, 'TALN&900', 250, 'TALN900-80', NULL, NULL, NULL), "
        "('4', 370, 350, 1500.5, 0.1, 'K', NULL, NULL, NULL, NULL, NULL, 0, 'Pos0'), "
        "('5', NULL, NULL, NULL, NULL, 'D', 25, '&DALN', 2000.5, 'DALN40', '6205 2RS', NULL, 'Pos1'), "
        "('6', NULL, NULL, NULL, NULL, 'X', 30, NULL, 100, 'XALN7', NULL, NULL, NULL)"));
    struct Case {
        const char *what;
        bool result;
        QMap<int, QString> items;
    } cases[] = {
        // 90/180: 315; 315 + 135 = 450 -> 90, vertikal for type 10; the size clears the diameter 20.
        {"HALN, vertical", true,
         {{1, "H"}, {16, "10"}, {17, "HALN30"}, {18, "500"}, {20, "vertikal"}, {21, "90"}, {22, ""},
          {23, "HALN030.500.V"}, {29, "315"}}},
        // Winkel(0) 180 is item 11, Winkel(1) 90 item 10: 315; + 225 = 540 -> 180, horizontalG, which the
        // catalogue knows as horizontal.
        {"WALN, horizontal the other way", true,
         {{1, "W"}, {10, "90"}, {11, "180"}, {16, "11"}, {17, "WALN60"}, {18, "2000"}, {20, "horizontalG"},
          {21, "180"}, {22, ""}, {23, "WALN060.2000.H"}, {29, "315"}}},
        // TALN900-80 has no 250; 250 alone neither: size, then both forces dropped.
        {"TALN&900 relaxed to nothing", false,
         {{1, "T9"}, {16, "8"}, {17, ""}, {18, "0"}, {19, "0"}, {22, "0"}}},
        // 350/370: 360 + 180 = 540 -> 180; + 0 -> 180. No sensor: nothing to check.
        {"customer data and web values only", true,
         {{1, "K"}, {4, "1500.5"}, {10, "350"}, {11, "370"}, {14, "0.1"}, {21, "180"}, {26, "1"}, {29, "180"}}},
        // 2000.5 rounds to the even 2000, which DALN40 has with the diameter 25.
        {"DALN, a force with a half", true,
         {{1, "D"}, {16, "2"}, {17, "DALN40"}, {18, "2000.5"}, {22, "25"}, {23, "DALN040.2000.25"}, {26, "2"}}},
        {"a size without a family", false, {{1, "X"}, {17, "XALN7"}, {18, "100"}, {22, ""}}},
    };
    auto rs = v1.GetRecordset(QStringLiteral("SELECT * FROM Auslegungen ORDER BY AuslegungsNr"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(rs->AtEOF());
        CDoc doc;
        EXPECT_EQ(doc.LoadDB_V1(*rs), c.result);
        expectItems(doc, c.items);
        rs->MoveNext();
    }
    EXPECT_TRUE(messages->requests.empty());
}

} // namespace
