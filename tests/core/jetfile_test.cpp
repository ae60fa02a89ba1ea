// A real Access 97 file (the public Northwind sample) read through the Jet reader. The expected values are what
// mdbtools prints for the same file: `mdb-export nwind.mdb TABLE` for texts, numbers and dates, and
// `mdb-export -b hex` for the OLE objects, whose bytes are given by length, SHA-256 and first and last bytes.
#include "core/database.h"
#include "tests/support/testsupport.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace vantrel::dao;

namespace {

// The sample is kept gzipped; each test unpacks its own copy.
QString unpackedSample()
{
    const QString target = QDir(vantrel::test::makeTempDir()).filePath(QStringLiteral("nwind.mdb"));
    QProcess gzip;
    // The redirection has to be set before start. gzip -dc writes the unpacked bytes to standard
    // output and leaves the packed sample in place.
    gzip.setStandardOutputFile(target);
    gzip.start(QStringLiteral("gzip"),
               {QStringLiteral("-dc"), vantrel::test::sourceDir() + QStringLiteral("/tests/core/data/nwind.mdb.gz")});
    // waitForFinished is false if gzip cannot start or runs beyond 60 seconds; the other two
    // checks catch a crash and an error exit. The empty path tells the suite setup that there is
    // no usable file.
    if (!gzip.waitForFinished(60000) || gzip.exitStatus() != QProcess::NormalExit || gzip.exitCode() != 0)
        return {};
    return target;
}

class JetFile : public ::testing::Test {
protected:
    // Opens the database once for the whole suite. If unpacking fails, the fatal assertion returns
    // before Open and db stays null, which is why the tests check db before using it.
    static void SetUpTestSuite()
    {
        const QString path = unpackedSample();
        ASSERT_FALSE(path.isEmpty()) << "cannot unpack the sample";
        // release() passes ownership to the raw static pointer, so TearDownTestSuite has to delete
        // it.
        db = Database::Open(path).release();
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    // The value of one column in the row that the condition selects.
    static QVariant value(const char *sql, const char *column)
    {
        auto rs = db->OpenRecordset(QString::fromUtf8(sql));
        // A count other than one comes back as text such as "<0 rows>", which a text case shows in
        // its failure message. In a number case it converts to 0, which none of the expected
        // numbers equals.
        if (rs->RecordCount() != 1)
            return QStringLiteral("<%1 rows>").arg(rs->RecordCount());
        rs->MoveFirst();
        return rs->Value(QString::fromUtf8(column));
    }
    static Database *db;
};
Database *JetFile::db = nullptr;

TEST_F(JetFile, ValuesMatchMdbExport)
{
    ASSERT_NE(db, nullptr);
    struct Text {
        const char *sql, *column, *expected;
    } texts[] = {
        // cp1252 letters become the same letters
        {"SELECT * FROM Customers WHERE CustomerID = 'BERGS'", "CompanyName", "Berglunds snabbköp"},
        {"SELECT * FROM Customers WHERE CustomerID = 'BERGS'", "Address", "Berguvsvägen  8"},
        {"SELECT * FROM Customers WHERE CustomerID = 'BERGS'", "City", "Luleå"},
        {"SELECT * FROM Customers WHERE CustomerID = 'QUICK'", "Address", "Taucherstraße 10"},
        {"SELECT * FROM Customers WHERE CustomerID = 'ANATR'", "Address", "Avda. de la Constitución 2222"},
        {"SELECT * FROM Orders WHERE OrderID = 10250", "ShipAddress", "Rua do Paço, 67"},
        // memo
        {"SELECT * FROM Categories WHERE CategoryID = 1", "Description", "Soft drinks, coffees, teas, beers, and ales"},
        {"SELECT * FROM Suppliers WHERE SupplierID = 2", "HomePage", "#CAJUN.HTM#"},
        {"SELECT * FROM Products WHERE ProductID = 5", "ProductName", "Chef Anton's Gumbo Mix"},
    };
    for (const Text &t : texts)
        EXPECT_EQ(value(t.sql, t.column).toString(), QString::fromUtf8(t.expected)) << t.sql << " " << t.column;

    // A long memo, whole: 175 characters from "Education includes" to "Toastmasters International.".
    const QString notes = value("SELECT * FROM Employees WHERE EmployeeID = 1", "Notes").toString();
    // Length and both ends help to locate a mismatch, while the hash covers the middle. It is
    // taken over the UTF-8 bytes of the text.
    EXPECT_EQ(notes.size(), 175);
    EXPECT_TRUE(notes.startsWith(QStringLiteral("Education includes a BA in psychology from Colorad")));
    EXPECT_TRUE(notes.endsWith(QStringLiteral("sters International.")));
    EXPECT_EQ(QCryptographicHash::hash(notes.toUtf8(), QCryptographicHash::Sha256).toHex(),
              "0e60d1551f923cc44ad9d33b305643d22a40a367069d6955bb98002d33c5417d");

    // A single widened to double keeps its rounding error: 0.15f becomes 0.15000000596..., too far
    // from 0.15 for EXPECT_DOUBLE_EQ, which allows 4 units in the last place. Discount is
    // therefore compared with double(0.15f).
    struct Number {
        const char *sql, *column;
        double expected;
    } numbers[] = {
        {"SELECT * FROM Orders WHERE OrderID = 10250", "Freight", 65.83},    // currency
        {"SELECT * FROM Orders WHERE OrderID = 10250", "EmployeeID", 4},     // long
        {"SELECT * FROM Products WHERE ProductID = 9", "UnitPrice", 97.0},   // currency
        {"SELECT * FROM Products WHERE ProductID = 2", "UnitsOnOrder", 40},  // integer
        {"SELECT * FROM [Order Details] WHERE OrderID = 10250 AND ProductID = 51", "UnitPrice", 42.4},
        {"SELECT * FROM [Order Details] WHERE OrderID = 10250 AND ProductID = 51", "Quantity", 35},
        {"SELECT * FROM [Order Details] WHERE OrderID = 10250 AND ProductID = 51", "Discount", double(0.15f)}, // single
    };
    for (const Number &n : numbers)
        EXPECT_DOUBLE_EQ(value(n.sql, n.column).toDouble(), n.expected) << n.sql << " " << n.column;

    // The column yields a date with a time, so a plain day has to arrive as midnight.
    struct Date {
        const char *sql, *column;
        QDate expected;
    } dates[] = {
        {"SELECT * FROM Employees WHERE EmployeeID = 1", "BirthDate", QDate(1948, 12, 8)},
        {"SELECT * FROM Employees WHERE EmployeeID = 1", "HireDate", QDate(1992, 5, 1)},
        {"SELECT * FROM Orders WHERE OrderID = 10250", "ShippedDate", QDate(1994, 8, 12)},
    };
    for (const Date &d : dates)
        EXPECT_EQ(value(d.sql, d.column).toDateTime(), QDateTime(d.expected, QTime(0, 0))) << d.sql << " " << d.column;

    struct Flag {
        int product;
        bool discontinued;
    } flags[] = {{5, true}, {9, true}, {17, true}, {1, false}, {2, false}};
    for (const Flag &f : flags) {
        // value() is not used here: its "<0 rows>" text would convert to true and let a missing
        // product pass as discontinued. The row is read without MoveFirst, so a newly opened
        // recordset must already stand on its first record.
        auto rs = db->OpenRecordset(QStringLiteral("SELECT * FROM Products WHERE ProductID = %1").arg(f.product));
        ASSERT_EQ(rs->RecordCount(), 1);
        EXPECT_EQ(rs->Value(QStringLiteral("Discontinued")).toBool(), f.discontinued) << f.product;
    }
}

TEST_F(JetFile, OleObjectsAreTheWholeValue)
{
    ASSERT_NE(db, nullptr);
    // Values of 10746 to 21722 bytes are larger than one 2048-byte page of an Access 97 file, so
    // the reader has to join several pieces. A lost piece changes the length; pieces in the wrong
    // order keep the length but change the hash.
    struct Ole {
        const char *sql, *column;
        int length;
        const char *sha256, *head, *tail;
    } cases[] = {
        {"SELECT * FROM Categories WHERE CategoryID = 1", "Picture", 10746,
         "94ce40d8f8d1294f02ca7101b7a8c393140fd3f617947c81ea7c8adb70bce007", "151c2f0002000000", "c7ad05fe"},
        {"SELECT * FROM Categories WHERE CategoryID = 2", "Picture", 10746,
         "339612c0496a41b8cb73a6c06f4bb3034be80918f3508dc97a473d4eaaf659c6", "151c2f0002000000", "e0ad05fe"},
        {"SELECT * FROM Employees WHERE EmployeeID = 1", "Photo", 21626,
         "0fefea1c00180a14f01278e124445c03578914caac1ede2318d3a328a7a11fe9", "151c2f0002000000", "82ad05fe"},
        {"SELECT * FROM Employees WHERE EmployeeID = 3", "Photo", 21722,
         "0357df27103e6c6b31b4c82608cc829512c12ad2d608a8aacb913aecccf42b10", "151c2f0002000000", "5fad05fe"},
    };
    for (const Ole &o : cases) {
        SCOPED_TRACE(std::string(o.sql) + " " + o.column);
        const QByteArray bytes = value(o.sql, o.column).toByteArray();
        EXPECT_EQ(bytes.size(), o.length);
        EXPECT_EQ(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(), o.sha256);
        EXPECT_EQ(bytes.left(8).toHex(), o.head);
        EXPECT_EQ(bytes.right(4).toHex(), o.tail);
    }
}

TEST_F(JetFile, BareTableNamesWithBlanksAndUmlautsOpenTheTable)
{
    ASSERT_NE(db, nullptr);
    // OpenRecordset also takes a table name instead of a SELECT. Brackets are optional even around
    // a name with a blank, and case is ignored beyond ASCII too, as "umsätze" shows.
    struct Bare {
        const char *name;
        int rows; // mdb-export's records (a memo or address may span lines)
    } cases[] = {
        {"Order Details", 2155}, {"Umsätze", 830}, {"[Order Details]", 2155}, {"umsätze", 830}, {"Shippers", 3},
    };
    for (const Bare &b : cases) {
        SCOPED_TRACE(b.name);
        std::unique_ptr<Recordset> rs;
        // rs is declared outside the macro because the macro wraps its statement in a block. An
        // exception ends the test here, before the null rs could be used.
        ASSERT_NO_THROW(rs = db->OpenRecordset(QString::fromUtf8(b.name)));
        EXPECT_EQ(rs->RecordCount(), b.rows);
    }
    auto sales = db->OpenRecordset(QString::fromUtf8("Umsätze"));
    sales->FindFirst(QStringLiteral("OrderID = 10330"));
    // Fatal, because without a match there is no found row whose values could be compared.
    ASSERT_FALSE(sales->NoMatch());
    EXPECT_EQ(sales->Value(QStringLiteral("ShipAddress")).toString(),
              QString::fromUtf8("Carrera 52 con Ave. Bolívar #65-98 Llano Largo"));
    EXPECT_DOUBLE_EQ(sales->Value(QStringLiteral("Freight")).toDouble(), 12.75);
    // A name that is no table is still reported as such.
    try {
        // ADD_FAILURE is reached only if the call returns, so the error has to come from opening,
        // not from a later read.
        db->OpenRecordset(QStringLiteral("Umsatz"));
        ADD_FAILURE() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.number(), errTableNotFound);
    }
}

} // namespace
