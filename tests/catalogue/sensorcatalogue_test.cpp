// Checks the built sensor catalogue (build/bin/VantrelData.mdb) against the queries that the design
// window, the proposals, the order number, the drawing and the bearing tool run on it. The catalogue is
// opened with SQLite directly, so these tests depend on nothing but the file.

#include "tests/support/testsupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Row = std::vector<QVariant>;

class Catalogue
{
public:
    explicit Catalogue(const QString &path)
    {
        if (QFile::exists(path)
            && sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~Catalogue() { sqlite3_close(m_db); }
    Catalogue(const Catalogue &) = delete;
    Catalogue &operator=(const Catalogue &) = delete;

    bool isOpen() const { return m_db != nullptr; }

    // Runs one statement; a statement the engine refuses is a test failure with the engine's message.
    std::vector<Row> rows(const QString &sql) const
    {
        std::vector<Row> result;
        sqlite3_stmt *stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << "query refused: " << text.constData() << ": " << sqlite3_errmsg(m_db);
            return result;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            Row row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER: row.emplace_back(qlonglong(sqlite3_column_int64(stmt, c))); break;
                case SQLITE_FLOAT: row.emplace_back(sqlite3_column_double(stmt, c)); break;
                case SQLITE_NULL: row.emplace_back(); break;
                default:
                    row.emplace_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c))));
                }
            }
            result.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        return result;
    }

    // Column names of a result, for reading SELECT * rows by name.
    QStringList columns(const QString &sql) const
    {
        QStringList names;
        sqlite3_stmt *stmt = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &stmt, nullptr) == SQLITE_OK) {
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                names << QString::fromUtf8(sqlite3_column_name(stmt, c));
        }
        sqlite3_finalize(stmt);
        return names;
    }

private:
    sqlite3 *m_db = nullptr;
};

QString quoted(const QString &text) { return "'" + QString(text).replace("'", "''") + "'"; }

enum class Lists { Adapter, Journal, ForceFirst };

struct Family
{
    int type;
    const char *table;
    const char *key; // Sonderbauformen / SensorenBeschreibung
    Lists lists;
    bool mounting;   // rows carry Messrichtung
};

const Family kFamilies[] = {
    {1, "SENSOR_EALN", "EALN", Lists::Adapter, false},
    {2, "SENSOR_DALN", "DALN", Lists::Journal, false},
    {3, "SENSOR_DALND", "DALN.D", Lists::Journal, false},
    {4, "SENSOR_BALN", "BALN", Lists::ForceFirst, true},
    {5, "SENSOR_TALN100", "TALN100", Lists::ForceFirst, false},
    {6, "SENSOR_TALN400", "TALN400600", Lists::ForceFirst, false},
    {7, "SENSOR_TALN800", "TALN800", Lists::ForceFirst, false},
    {8, "SENSOR_TALN900", "TALN900", Lists::ForceFirst, false},
    {9, "SENSOR_TALN900mini", "TALN900mini", Lists::ForceFirst, false},
    {10, "SENSOR_HALN", "HALN", Lists::ForceFirst, true},
    {11, "SENSOR_WALN", "WALN", Lists::ForceFirst, true},
    {12, "SENSOR_YALN", "YALN", Lists::ForceFirst, false},
    {13, "SENSOR_JALN", "JALN", Lists::ForceFirst, false},
    {14, "SENSOR_V203", "V203", Lists::ForceFirst, false},
    {15, "SENSOR_VA203", "VA203", Lists::Adapter, false},
    {16, "SENSOR_VR208", "VR208", Lists::ForceFirst, false},
    {17, "SENSOR_VZ205", "VZ205", Lists::ForceFirst, false},
    {18, "SENSOR_TALN300", "TALN300", Lists::ForceFirst, false},
    {19, "SENSOR_N202", "N202", Lists::ForceFirst, false},
    {20, "SENSOR_NA202", "NA202", Lists::Adapter, false},
};

void PrintTo(const Family &f, std::ostream *os) { *os << f.table; }

class SensorCatalogue : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_db = std::make_unique<Catalogue>(vantrel::test::binDir() + "/VantrelData.mdb");
    }
    static void TearDownTestSuite() { s_db.reset(); }
    void SetUp() override { ASSERT_TRUE(s_db->isOpen()) << "catalogue not built: " << qPrintable(vantrel::test::binDir()); }

    static const Catalogue &db() { return *s_db; }
    static inline std::unique_ptr<Catalogue> s_db;
};

class FamilyTable : public SensorCatalogue, public ::testing::WithParamInterface<Family>
{};

// The three chained lists of the design window, each filled from the others' choice, must lead to at
// least one complete choice, and every complete choice must name exactly one catalogue row with an
// order-number base (the order number takes the first row; the V1 check needs exactly one).
TEST_P(FamilyTable, ChainedListsLeadToOneRowPerCompleteChoice)
{
    const Family f = GetParam();
    const QString t = f.table;
    const bool pairs = f.type == 3;
    const QString c = pairs ? "Nennmesskraft, Nennmesskraft2" : "Nennmesskraft";

    const auto forces = db().rows("SELECT DISTINCT " + c + " FROM " + t);
    ASSERT_FALSE(forces.empty()) << "no force list";
    ASSERT_FALSE(db().rows("SELECT DISTINCT PDCode FROM " + t).empty()) << "no size list";
    if (f.lists == Lists::Journal) {
        ASSERT_FALSE(db().rows("SELECT DISTINCT Waelzlager_Di FROM " + t).empty()) << "no diameter list";
    }

    int complete = 0;
    for (const Row &force : forces) {
        const qlonglong fn = force[0].toLongLong();
        const qlonglong fn2 = pairs ? force[1].toLongLong() : 0;
        ASSERT_GT(fn, 0);
        QString forceCondition = " WHERE Nennmesskraft = " + QString::number(fn);
        if (pairs)
            forceCondition += " AND Nennmesskraft2 = " + QString::number(fn2);

        const auto sizes = db().rows("SELECT DISTINCT PDCode FROM " + t + forceCondition);
        EXPECT_FALSE(sizes.empty()) << "force " << fn << " has no size";
        for (const Row &size : sizes) {
            const QString s = size[0].toString();
            EXPECT_FALSE(s.isEmpty());
            std::vector<qlonglong> diameters{0};
            if (f.lists == Lists::Journal) {
                diameters.clear();
                for (const Row &d : db().rows("SELECT DISTINCT Waelzlager_Di FROM " + t + forceCondition +
                                              " AND PDCode = " + quoted(s)))
                    diameters.push_back(d[0].toLongLong());
                EXPECT_FALSE(diameters.empty()) << qPrintable(s) << " " << fn << " has no journal diameter";
            }
            for (qlonglong d : diameters) {
                // the criteria as the order-number lookup writes them (two blanks after "=" of a number)
                QString where = " WHERE PDCode = " + quoted(s) + " AND Nennmesskraft =  " + QString::number(fn);
                if (fn2 > 0)
                    where += " AND Nennmesskraft2 =  " + QString::number(fn2);
                if (d > 0)
                    where += " AND Waelzlager_Di =  " + QString::number(d);
                QStringList directions{QString()};
                if (f.mounting) {
                    directions.clear();
                    for (const Row &m : db().rows("SELECT DISTINCT Messrichtung FROM " + t + where))
                        directions << m[0].toString();
                    EXPECT_FALSE(directions.isEmpty());
                }
                for (const QString &m : directions) {
                    const QString sql = "SELECT * FROM " + t + where +
                                        (m.isEmpty() ? QString() : " AND Messrichtung = " + quoted(m));
                    const auto hit = db().rows(sql);
                    ASSERT_EQ(hit.size(), 1u) << qPrintable(sql);
                    const int base = int(db().columns(sql).indexOf("VKQ_Kurzzeichen"));
                    ASSERT_GE(base, 0);
                    EXPECT_FALSE(hit[0][base].toString().isEmpty()) << qPrintable(sql);
                    ++complete;
                }
            }
        }
    }
    EXPECT_GE(complete, 1);

    // The drawing and the bearing tool find a row by its base alone.
    EXPECT_TRUE(db().rows("SELECT VKQ_Kurzzeichen FROM " + t + " GROUP BY VKQ_Kurzzeichen HAVING COUNT(*) > 1").empty());
}

// A maker's nominal forces follow the 1-2-5 series.
TEST_P(FamilyTable, NominalForcesFollowTheOneTwoFiveSeries)
{
    const Family f = GetParam();
    QString sql = QString("SELECT Nennmesskraft FROM ") + f.table;
    if (f.type == 3)
        sql += " UNION SELECT Nennmesskraft2 FROM SENSOR_DALND";
    for (const Row &r : db().rows(sql)) {
        qlonglong m = r[0].toLongLong();
        ASSERT_GT(m, 0);
        while (m >= 10 && m % 10 == 0)
            m /= 10;
        EXPECT_TRUE(m == 1 || m == 2 || m == 5) << r[0].toLongLong() << " N";
    }
}

// The proposals list and the "Vorschlag" button query every family with this text.
TEST_P(FamilyTable, ProposalQueryListsTheSmallestForceFirst)
{
    const Family f = GetParam();
    const QString t = f.table;
    const QString cols = f.type == 2 ? "PDCode, Nennmesskraft, Standard, Waelzlager_Di" : "PDCode, Nennmesskraft";
    const auto list = db().rows("SELECT DISTINCT " + cols + " FROM " + t +
                                " WHERE Nennmesskraft > 0  ORDER BY Nennmesskraft, PDCode");
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front()[1].toLongLong(), db().rows("SELECT MIN(Nennmesskraft) FROM " + t)[0][0].toLongLong());
}

// Every family key offers its special options and its description.
TEST_P(FamilyTable, FamilyKeyHasOptionsRowAndDescription)
{
    const Family f = GetParam();
    const QString key = quoted(f.key);
    const auto options =
        db().rows("SELECT Q20, Q22, Q24, Q27, Q31, Q33, Q35, Q42, Q44 FROM Sonderbauformen WHERE Sensortyp = " + key);
    ASSERT_EQ(options.size(), 1u) << f.key;
    for (const QVariant &v : options[0]) {
        ASSERT_FALSE(v.isNull());
        EXPECT_TRUE(v.toLongLong() == 0 || v.toLongLong() == -1);
    }
    // An option that forces Q27 is only offered where Q27 is.
    if (options[0][7].toLongLong() != 0 || options[0][8].toLongLong() != 0) {
        EXPECT_NE(options[0][3].toLongLong(), 0) << f.key;
    }

    const auto text = db().rows("SELECT German, English FROM SensorenBeschreibung WHERE Sensortyp = " + key);
    ASSERT_EQ(text.size(), 1u) << f.key;
    EXPECT_FALSE(text[0][0].toString().trimmed().isEmpty());
    EXPECT_FALSE(text[0][1].toString().trimmed().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, FamilyTable, ::testing::ValuesIn(kFamilies),
                         [](const ::testing::TestParamInfo<Family> &info) { return std::string(info.param.table); });

// Columns the drawing reads from the row of the order-number base, per family; each must hold a value.
TEST_F(SensorCatalogue, DrawingDimensionsExistForEveryRow)
{
    const struct
    {
        const char *table;
        QStringList columns;
    } cases[] = {
        {"SENSOR_DALN", {"Sonderbauform", "Mass_d4", "Mass_s1", "Mass_b2", "Mass_d2"}},
        {"SENSOR_DALND", {"Sonderbauform", "Mass_d4", "Mass_s1", "Mass_b2", "Mass_d2"}},
        {"SENSOR_BALN", {"Mass_h2", "Mass_a1", "Mass_m", "Mass_c1", "Mass_b1"}},
        {"SENSOR_HALN", {"Mass_h2", "Mass_a1", "Mass_m", "Mass_c1", "Mass_b1"}},
        {"SENSOR_WALN", {"Mass_h2", "Mass_a1", "Mass_m", "Mass_c1", "Mass_b1"}},
        {"SENSOR_TALN100", {"Mass_Di", "Mass_dLoch", "Mass_Da"}},
        {"SENSOR_TALN400", {"Mass_Di", "Mass_dLoch", "Mass_Da", "Mass_g2", "Mass_x1", "Mass_x2", "Mass_x3"}},
        {"SENSOR_TALN800", {"Mass_Di", "Mass_dLoch", "Mass_Da", "Mass_g2", "Mass_x1", "Mass_x2", "Mass_x3"}},
        {"SENSOR_TALN900", {"Mass_a", "Mass_L", "Mass_D"}},
        {"SENSOR_TALN900mini", {"Mass_L", "Mass_D"}},
        {"SENSOR_YALN",
         {"Mass_M", "Mass_d2", "Mass_a1", "Mass_d4", "Mass_l8", "Mass_l7", "Mass_l6", "Mass_l5", "Mass_d5", "Mass_B"}},
        {"SENSOR_JALN", {"D_Welle", "Gewinde"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.table);
        const auto bases = db().rows(QString("SELECT VKQ_Kurzzeichen FROM ") + c.table);
        ASSERT_FALSE(bases.empty());
        for (const Row &b : bases) {
            const QString sql = QString("SELECT ") + c.columns.join(", ") + " FROM " + c.table +
                                " WHERE VKQ_Kurzzeichen = " + quoted(b[0].toString());
            const auto row = db().rows(sql);
            ASSERT_EQ(row.size(), 1u) << qPrintable(sql);
            for (int i = 0; i < c.columns.size(); ++i) {
                if (c.columns[i] == "Sonderbauform")
                    EXPECT_FALSE(row[0][i].isNull()) << qPrintable(sql); // empty text means none
                else
                    EXPECT_FALSE(row[0][i].toString().isEmpty()) << qPrintable(c.columns[i]) << " in " << qPrintable(sql);
            }
        }
    }
    // The built-in option of a type 2 or 3 row is one of the option codes or nothing.
    for (const char *t : {"SENSOR_DALN", "SENSOR_DALND"}) {
        for (const Row &r : db().rows(QString("SELECT DISTINCT Sonderbauform FROM ") + t))
            EXPECT_TRUE(QStringList({"", "Q20", "Q22", "Q24", "Q27", "Q31", "Q33", "Q35", "Q42", "Q44"})
                            .contains(r[0].toString()));
    }
    EXPECT_FALSE(db().rows("SELECT 1 FROM SENSOR_DALN WHERE Sonderbauform = 'Q24'").empty());
    EXPECT_FALSE(db().rows("SELECT 1 FROM SENSOR_DALND WHERE Sonderbauform = 'Q24'").empty());
}

// Type 3: every entry is a pair of two ranges, and one first force comes with two second forces, so that
// the list must tell them apart by the second.
TEST_F(SensorCatalogue, DualRangeSensorsOfferForcePairs)
{
    const auto pairs = db().rows("SELECT DISTINCT Nennmesskraft, Nennmesskraft2 FROM SENSOR_DALND");
    ASSERT_FALSE(pairs.empty());
    EXPECT_LE(pairs.size(), 500u); // the design window keeps at most 500 pairs
    QSet<qlonglong> first, repeated;
    for (const Row &p : pairs) {
        EXPECT_GT(p[1].toLongLong(), p[0].toLongLong());
        if (first.contains(p[0].toLongLong()))
            repeated.insert(p[0].toLongLong());
        first.insert(p[0].toLongLong());
    }
    EXPECT_FALSE(repeated.isEmpty());
}

// Type 2: the proposal takes the Standard row of a size and force, so each has exactly one.
TEST_F(SensorCatalogue, JournalSensorsHaveOneStandardRowPerSizeAndForce)
{
    const auto groups = db().rows("SELECT PDCode, Nennmesskraft, SUM(CASE WHEN Standard <> 0 THEN 1 ELSE 0 END), "
                                  "COUNT(*) FROM SENSOR_DALN GROUP BY PDCode, Nennmesskraft");
    ASSERT_FALSE(groups.empty());
    bool severalJournals = false;
    for (const Row &g : groups) {
        EXPECT_EQ(g[2].toLongLong(), 1) << qPrintable(g[0].toString()) << " " << g[1].toLongLong();
        severalJournals = severalJournals || g[3].toLongLong() > 1;
    }
    EXPECT_TRUE(severalJournals);
}

// Types 4, 10, 11 are listed per mounting; the query maps horizontalG/vertikalG onto these two values.
TEST_F(SensorCatalogue, MountingFamiliesListHorizontalAndVertical)
{
    for (const char *t : {"SENSOR_BALN", "SENSOR_HALN", "SENSOR_WALN"}) {
        QSet<QString> seen;
        for (const Row &r : db().rows(QString("SELECT DISTINCT Messrichtung FROM ") + t))
            seen.insert(r[0].toString());
        EXPECT_EQ(seen, QSet<QString>({"horizontal", "vertikal"})) << t;
    }
}

// Type 13: every size and force names a length list and a diameter list of whole positive numbers.
TEST_F(SensorCatalogue, LengthAndDiameterValueListsExist)
{
    const auto sensors = db().rows("SELECT PDCode, Nennmesskraft, LengthListID, DiameterListID FROM SENSOR_JALN");
    ASSERT_FALSE(sensors.empty());
    for (const Row &s : sensors) {
        for (int i : {2, 3}) {
            const auto list = db().rows("SELECT ValueList FROM JALN_ValueList WHERE ID = " +
                                        QString::number(s[i].toLongLong()));
            ASSERT_EQ(list.size(), 1u) << qPrintable(s[0].toString()) << " " << s[1].toLongLong();
            const QStringList pieces = list[0][0].toString().split(',');
            for (const QString &p : pieces) {
                bool ok = false;
                const double v = p.trimmed().toDouble(&ok);
                EXPECT_TRUE(ok && v > 0) << qPrintable(list[0][0].toString());
            }
        }
    }
}

// Types 1, 15, 20: the adapter list and the suffix lookup by adapter size.
TEST_F(SensorCatalogue, AdapterTablesGiveTheSuffixOfEachSize)
{
    for (const char *t : {"SENSOR_EALN_Adapter", "SENSOR_VA203_Adapter", "SENSOR_NA202_Adapter"}) {
        const auto sizes = db().rows(QString("SELECT * FROM ") + t);
        ASSERT_FALSE(sizes.empty()) << t;
        for (const Row &r : db().rows(QString("SELECT Groesse FROM ") + t)) {
            const auto hit = db().rows(QString("SELECT VKQ_Kurzzeichen FROM ") + t + " WHERE Groesse = " +
                                       quoted(r[0].toString()));
            ASSERT_EQ(hit.size(), 1u) << t << " " << qPrintable(r[0].toString());
            EXPECT_FALSE(hit[0][0].toString().isEmpty());
        }
    }
}

// Types 8 and 9: the roller diameter and the default roller mass in kg and lb of every size.
TEST_F(SensorCatalogue, MeasuringRollersCarryDiameterAndWeight)
{
    for (const char *t : {"SENSOR_TALN900", "SENSOR_TALN900mini"}) {
        const auto sizes = db().rows(QString("SELECT DISTINCT PDCode FROM ") + t);
        ASSERT_FALSE(sizes.empty());
        for (const Row &s : sizes) {
            const auto row = db().rows(QString("SELECT Mass_D, GewichtN, GewichtUS FROM ") + t +
                                       " WHERE PDCode = " + quoted(s[0].toString()));
            ASSERT_FALSE(row.empty());
            EXPECT_GT(row[0][0].toDouble(), 0);
            const double kg = row[0][1].toDouble();
            EXPECT_GT(kg, 0);
            EXPECT_NEAR(row[0][2].toDouble(), kg / 0.45359237, 0.01) << t << " " << qPrintable(s[0].toString());
        }
    }
}

// The bearing tool: every journal of types 2 and 3 has a ball bearing, every designation of the TALN
// and JALN tabs a rating, a speed limit and its bearing, and every DALN housing its bearing-block sectors.
TEST_F(SensorCatalogue, BearingToolFindsEveryCatalogueBearing)
{
    for (auto [t, wl] : {std::pair{"SENSOR_DALN", "Waelzlager_DALN"}, std::pair{"SENSOR_DALND", "Waelzlager_DALND"}}) {
        for (const Row &r : db().rows(QString("SELECT DISTINCT PDCode, Waelzlager_Di FROM ") + t)) {
            const auto b = db().rows(QString("SELECT VKQ_Kurzzeichen, C_dyn, Drehzahlgrenze FROM ") + wl +
                                     " WHERE Bauart = 2 AND Mass_Di = " + QString::number(r[1].toLongLong()) +
                                     " AND Sensortyp = " + quoted(r[0].toString()));
            ASSERT_FALSE(b.empty()) << wl << " " << qPrintable(r[0].toString()) << " " << r[1].toLongLong();
            EXPECT_FALSE(b[0][0].toString().isEmpty());
            EXPECT_GT(b[0][1].toLongLong(), 0);
            EXPECT_GT(b[0][2].toLongLong(), 0);
        }
        for (const Row &r : db().rows(QString("SELECT VKQ_Kurzzeichen FROM ") + t)) {
            const auto sector = db().rows("SELECT Mass_a1, Mass_a2 FROM Lagerboecke WHERE Kraftmessgeh = " +
                                          quoted(r[0].toString().left(7)));
            ASSERT_EQ(sector.size(), 1u) << qPrintable(r[0].toString());
            EXPECT_LT(sector[0][0].toDouble(), sector[0][1].toDouble());
        }
    }
    for (const char *t : {"SENSOR_TALN100", "SENSOR_TALN400", "SENSOR_TALN800", "SENSOR_TALN900",
                          "SENSOR_TALN900mini", "SENSOR_VR208", "SENSOR_JALN"}) {
        const bool weight = QString(t) != "SENSOR_JALN";
        const auto rows = db().rows(QString("SELECT C_dyn, Drehzahlgrenze, Lagertyp") + (weight ? ", Gewicht" : "") +
                                    " FROM " + t);
        ASSERT_FALSE(rows.empty()) << t;
        for (const Row &r : rows) {
            EXPECT_GT(r[0].toLongLong(), 0) << t;
            EXPECT_GT(r[1].toLongLong(), 0) << t;
            EXPECT_FALSE(r[2].toString().isEmpty()) << t;
            if (weight) {
                EXPECT_GT(r[3].toDouble(), 0) << t;
            }
        }
    }
    EXPECT_FALSE(db().rows("SELECT DISTINCT Sensortyp FROM Waelzlager_DALN WHERE Bauart = 3").empty());
    EXPECT_FALSE(db().rows("SELECT DISTINCT Sensortyp FROM Waelzlager_YALN WHERE Bauart = 2").empty());
}

} // namespace
