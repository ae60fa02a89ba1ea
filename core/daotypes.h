#pragma once
// What the database layer (core/database.h) and the Jet importer (core/jetimport.h) share: the field types and
// Jet's error numbers, the error they throw, a field definition, the SQL texts of names, text values and
// declared types, and the reading of a stored number. It knows neither a database nor a file, so the importer does not depend on the layer
// that opens it.
#include <QByteArray>
#include <QString>

#include <exception>

namespace vantrel::dao {

// Field types, numbered as DAO numbers them.
enum DataType : int {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3, // 16-bit
    dbLong = 4,    // 32-bit
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbText = 10,
    dbLongBinary = 11,
    dbMemo = 12,
};

enum FieldAttribute : int { dbAutoIncrField = 16 };

// Jet's error numbers for the failures this layer reports.
enum ErrorNumber : int {
    errOverflow = 6,
    errTypeMismatch = 13,
    errObjectRequired = 91,
    errUpdateWithoutEdit = 3020,
    errNoCurrentRecord = 3021,
    errDuplicateKey = 3022,
    errFileNotFound = 3024,
    errReadOnly = 3027,
    errTooFewParameters = 3061,
    errTableNotFound = 3078,
    errSyntax = 3075,
    errFieldTooSmall = 3163,
    errFieldNotUpdatable = 3164,
    errDuplicateField = 3191,
    errDatabaseExists = 3204,
    errDiskFull = 3035,   // no room left on the disk (or over a size limit)
    errDiskIO = 3043,     // the disk or network failed
    errFileInUse = 3045,  // another program holds the database locked
    errDamaged = 3049,    // damaged, or not a database
    errItemNotFound = 3265,
    errNullNotAllowed = 3314,
    errUnrecognizedFormat = 3343,
    errConversion = 3421,
    errOther = 3000,
};

class Error : public std::exception {
public:
    // context: what was being done (an SQL text, a path); it goes to what() for a log, never into the
    // description, which the program may show to the user.
    Error(int number, QString description, const QString &context = QString());
    int number() const { return m_number; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};

// A field definition: in a table definition, or the columns of a record set.
struct Field {
    QString Name;
    int Type = dbText;
    int Size = 0;       // characters for text; bytes for the other types
    int Attributes = 0; // dbAutoIncrField for the counter
    bool AllowZeroLength = true;
    bool Required = false;
    bool isCounter() const { return Attributes & dbAutoIncrField; }
};

// Jet's field type from a declared SQLite column type ("TEXT(50)", "LONG", ...).
Field fieldFromDeclaredType(const QString &name, const QString &declared, bool counter);
// The declared SQLite column type of a field, as the catalogue and the design databases write it.
QString declaredType(const Field &field);
// Reads a number written with "." as decimal point (blanks around it allowed); false when it is none.
bool parseNumber(const QString &text, double *out);
// A name in SQL double quotes.
QString quoteName(const QString &name);
// A text value as an SQL text literal, with every single quote doubled.
QString quoteText(const QString &text);

} // namespace vantrel::dao
