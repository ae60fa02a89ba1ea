#pragma once
// Copies the user tables of a Jet (Access) file into an SQLite database through libmdb, read only.
// Values are taken raw from the record bytes (numbers do not pass through locale-dependent text) and Null
// stays apart from the empty text.
#include "core/daotypes.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

struct sqlite3;

namespace vantrel::dao::jet {

// libmdb's column type codes (the same numbers as the Jet file uses).
enum JetType : int {
    JetBool = 0x01,
    JetByte = 0x02,
    JetInt = 0x03,
    JetLong = 0x04,
    JetMoney = 0x05,
    JetFloat = 0x06,
    JetDouble = 0x07,
    JetDateTime = 0x08,
    JetBinary = 0x09,
    JetText = 0x0a,
    JetOle = 0x0b,
    JetMemo = 0x0c,
    JetRepId = 0x0f,
    JetNumeric = 0x10,
};

struct JetColumn {
    QString name;
    int type = JetText;
    int size = 0; // characters for text
    bool autoNumber = false;
};

// The field that a Jet column becomes in the copy.
Field fieldForColumn(const JetColumn &column);
// A fixed-size value from its little-endian record bytes; a null QVariant when the type is not fixed-size
// or the bytes are too short.
QVariant decodeFixed(int type, const unsigned char *data, int length);
// Days since 1899-12-30 with the time as the fraction, Jet's date format.
QDateTime jetDateTime(double days);

// The rows of one table, one at a time; a row holds one value per column (null QVariant for Null).
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual bool next(QList<QVariant> *row) = 0;
};

// Creates the table in db with the columns' fields and inserts every row of the source.
void copyTable(sqlite3 *db, const QString &table, const QList<JetColumn> &columns, RowSource &rows);

// True when the first bytes of a file are a Jet database's header.
bool isJetHeader(const QByteArray &head);

// Copies every user table of the Jet file at path into db. Throws Error when libmdb cannot read it.
void importFile(const QString &path, sqlite3 *db);

} // namespace vantrel::dao::jet
