/*
 * Copies the user tables of an Access file into an SQLite database inside one transaction.
 * importFile opens the file through libmdb and describes each table's columns; copyTable turns
 * these into field types, creates the table and pulls the rows one at a time from a RowSource.
 * MdbRows is that source: it takes each value from the record bytes, leaving fixed-size types to
 * decodeFixed. Failures on the way travel as Error exceptions, and importFile rolls back before
 * passing them on. isJetHeader stands apart and judges a file by its first bytes.
 */
#include "core/jetimport.h"

#include <QDateTime>
#include <QFile>
#include <QtEndian>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>
#include <mdbtools.h>

// Splits a stored row into its fields (is_null, start, size per column). libmdb exports it but its header
// does not declare it; mdb_fetch_row's own bound text cannot tell Null from an empty text.
extern "C" int mdb_crack_row(MdbTableDef *table, int row_start, size_t row_size, MdbField *fields);

namespace vantrel::dao::jet {

// Maps a Jet column to the field type and size that copyTable declares. The types chosen here have
// to fit the values MdbRows delivers: numeric columns become doubles because their decimal text is
// parsed into one, and types without a case of their own become long binary.
Field fieldForColumn(const JetColumn &c)
{
    Field f;
    f.Name = c.name;
    switch (c.type) {
    case JetBool:
        f.Type = dbBoolean;
        f.Size = 1;
        break;
    case JetByte:
        f.Type = dbByte;
        f.Size = 1;
        break;
    case JetInt:
        f.Type = dbInteger;
        f.Size = 2;
        break;
    case JetLong:
        f.Type = dbLong;
        f.Size = 4;
        // The counter attribute is set for long columns alone; copyTable relies on it to choose
        // the primary key.
        if (c.autoNumber)
            f.Attributes = dbAutoIncrField;
        break;
    case JetMoney:
        f.Type = dbCurrency;
        f.Size = 8;
        break;
    case JetFloat:
        f.Type = dbSingle;
        f.Size = 4;
        break;
    case JetDouble:
    case JetNumeric:
        f.Type = dbDouble;
        f.Size = 8;
        break;
    case JetDateTime:
        f.Type = dbDate;
        f.Size = 8;
        break;
    case JetText:
    case JetRepId:
        f.Type = dbText;
        // A text column without a usable size gets 255.
        f.Size = c.size > 0 ? c.size : 255;
        break;
    case JetMemo:
        f.Type = dbMemo;
        break;
    default:
        f.Type = dbLongBinary;
    }
    return f;
}

QDateTime jetDateTime(double days)
{
    // Jet counts days from 1899-12-30; before it, the whole part goes back and the fraction still counts
    // forward from midnight.
    const double whole = std::trunc(days);
    // The fraction is taken without its sign. For -1.25 the whole part is -1 and the fraction
    // 0.25, which gives 1899-12-29 at 06:00, not 18:00 of the day before.
    const double frac = std::fabs(days - whole);
    const QDate date = QDate(1899, 12, 30).addDays(qint64(whole));
    // Rounding to whole seconds first hides the small errors of a binary fraction, which could
    // otherwise turn a full minute into 59 seconds.
    const QTime time = QTime(0, 0).addMSecs(int(std::llround(frac * 86400.0) * 1000 % 86400000));
    return QDateTime(date, time);
}

// Decodes a little-endian value of fixed size independently of the machine's byte order. Missing
// or too short data, or a type not handled here, gives an invalid QVariant, which copyTable stores
// as Null.
QVariant decodeFixed(int type, const unsigned char *data, int length)
{
    auto need = [&](int n) { return data && length >= n; };
    switch (type) {
    case JetByte:
        return need(1) ? QVariant(int(data[0])) : QVariant();
    case JetInt:
        return need(2) ? QVariant(int(qFromLittleEndian<qint16>(data))) : QVariant();
    case JetLong:
        return need(4) ? QVariant(int(qFromLittleEndian<qint32>(data))) : QVariant();
    case JetMoney:
        // Currency is a 64-bit integer counting ten-thousandths: a stored 12500 is 1.25.
        return need(8) ? QVariant(double(qFromLittleEndian<qint64>(data)) / 10000.0) : QVariant();
    case JetFloat: {
        if (!need(4))
            return {};
        const quint32 bits = qFromLittleEndian<quint32>(data);
        float f;
        // The bits are copied rather than read through a cast pointer, which would break the
        // aliasing rules.
        std::memcpy(&f, &bits, 4);
        return f;
    }
    case JetDouble:
    case JetDateTime: {
        if (!need(8))
            return {};
        const quint64 bits = qFromLittleEndian<quint64>(data);
        double d;
        std::memcpy(&d, &bits, 8);
        return type == JetDouble ? QVariant(d) : QVariant(jetDateTime(d));
    }
    default:
        return {};
    }
}

bool isJetHeader(const QByteArray &head)
{
    // The size test comes first so that at() stays within the data. The signature takes the 15
    // bytes from offset 4 on.
    return head.size() >= 20 && head.at(0) == 0 && head.at(1) == 1 &&
           (head.mid(4, 15) == QByteArrayLiteral("Standard Jet DB") || head.mid(4, 15) == QByteArrayLiteral("Standard ACE DB"));
}

// Creates the table and inserts each row the source delivers. It opens no transaction, so after a
// failure the rows already inserted stay until the caller rolls back.
void copyTable(sqlite3 *db, const QString &table, const QList<JetColumn> &columns, RowSource &rows)
{
    QStringList defs, names, marks;
    QList<Field> fields;
    bool haveCounter = false;
    for (const JetColumn &c : columns) {
        Field f = fieldForColumn(c);
        QString def = quoteName(c.name) + u' ';
        // SQLite allows one primary key per table, so the first counter column takes it. A further
        // counter loses its attribute and is declared as an ordinary column.
        if (f.isCounter() && !haveCounter) {
            def += QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
            haveCounter = true;
        } else {
            f.Attributes &= ~dbAutoIncrField;
            def += declaredType(f);
        }
        defs << def;
        names << quoteName(c.name);
        marks << QStringLiteral("?");
        fields << f;
    }
    // Reads the connection's last error, so it has to be called straight after the failing call,
    // before another SQLite call replaces the message.
    auto fail = [&](const QString &what) {
        return Error(errOther, QStringLiteral("Cannot copy table '%1' of the Access file: %2 (%3)")
                                   .arg(table, what, QString::fromUtf8(sqlite3_errmsg(db))));
    };
    const QByteArray create = QStringLiteral("CREATE TABLE %1 (%2)").arg(quoteName(table), defs.join(QStringLiteral(", "))).toUtf8();
    if (sqlite3_exec(db, create.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw fail(QStringLiteral("create"));
    const QByteArray insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(quoteName(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")))
                                  .toUtf8();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, insert.constData(), -1, &st, nullptr) != SQLITE_OK)
        throw fail(QStringLiteral("prepare"));
    QList<QVariant> row;
    try {
        while (rows.next(&row)) {
            // A statement that has been stepped accepts new bindings only after a reset. The reset
            // keeps the old bindings, which is why the loop below binds every column, Nulls and
            // missing values included.
            sqlite3_reset(st);
            for (int i = 0; i < fields.size(); ++i) {
                const QVariant v = i < row.size() ? row[i] : QVariant();
                if (!v.isValid() || v.isNull()) {
                    sqlite3_bind_null(st, i + 1);
                } else if (v.typeId() == QMetaType::Bool) {
                    // True is stored as -1, the value Access itself uses, so comparisons with -1
                    // keep working.
                    sqlite3_bind_int(st, i + 1, v.toBool() ? -1 : 0);
                } else if (v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
                    sqlite3_bind_int64(st, i + 1, v.toLongLong());
                } else if (v.typeId() == QMetaType::Float || v.typeId() == QMetaType::Double) {
                    sqlite3_bind_double(st, i + 1, v.toDouble());
                } else if (v.typeId() == QMetaType::QByteArray) {
                    const QByteArray b = v.toByteArray();
                    // SQLite must take its own copy, because the local buffer is gone before the
                    // statement is stepped.
                    sqlite3_bind_blob(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                } else {
                    const QString s = v.typeId() == QMetaType::QDateTime
                                          ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                                          : v.toString();
                    // The length is given in bytes, two for each UTF-16 unit.
                    sqlite3_bind_text16(st, i + 1, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
                }
            }
            if (sqlite3_step(st) != SQLITE_DONE)
                throw fail(QStringLiteral("insert"));
        }
    } catch (...) {
        // The thrown Error already holds its message text, so finalizing here cannot change it.
        // Left open, the statement would leak.
        sqlite3_finalize(st);
        throw;
    }
    sqlite3_finalize(st);
}

namespace {

// The rows of one libmdb table, each value taken from the record bytes.
class MdbRows : public RowSource {
public:
    // Rewinds the table so that the first call of next starts at its first row. Handle and table
    // are borrowed and must outlive this object.
    MdbRows(MdbHandle *mdb, MdbTableDef *table) : m_mdb(mdb), m_table(table), m_fields(table->num_cols)
    {
        mdb_rewind_table(table);
    }
    bool next(QList<QVariant> *row) override
    {
        if (!mdb_fetch_row(m_table))
            return false;
        // mdb_fetch_row leaves the row's page in pg_buf and counts past the row it read.
        int start = 0;
        size_t size = 0;
        // The row counter already points past the fetched row, hence the minus one.
        if (mdb_find_row(m_mdb, int(m_table->cur_row) - 1, &start, &size) != 0)
            throw Error(errOther, QStringLiteral("Unreadable row in table '%1'.").arg(QString::fromUtf8(m_table->name)));
        // Keeps the low 13 bits, the offset within the page; the bits above are flags. For
        // example, 0x4123 becomes 0x0123.
        start &= 0x1fff;
        const int n = mdb_crack_row(m_table, start, size, m_fields.data());
        // Fewer fields than columns means a damaged record, and going on would use entries of
        // m_fields left from an earlier row.
        if (n < int(m_table->num_cols))
            throw Error(errOther, QStringLiteral("Unreadable row in table '%1'.").arg(QString::fromUtf8(m_table->name)));
        row->clear();
        row->resize(m_table->num_cols);
        for (unsigned i = 0; i < m_table->num_cols; ++i) {
            const MdbField &fld = m_fields[i];
            // Column and target position both come from colnum, not from the loop index, so the
            // values line up with the column list given to copyTable.
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(m_table->columns, fld.colnum));
            (*row)[fld.colnum] = value(col, fld);
        }
        return true;
    }

private:
    // Turns one cracked field into a value; an invalid QVariant stands for Null. It reads from
    // pg_buf, so the row's page must still be loaded.
    QVariant value(MdbColumn *col, const MdbField &fld)
    {
        // A Boolean is kept in the null mask itself: a set bit (not "null") means True.
        if (col->col_type == JetBool)
            return !fld.is_null;
        if (fld.is_null)
            return {};
        const auto *bytes = m_mdb->pg_buf + fld.start;
        switch (col->col_type) {
        case JetText:
        case JetMemo:
        case JetRepId:
        case JetNumeric: {
            // An empty text that is not Null, so copyTable binds it as text and the difference
            // survives the import.
            if (fld.siz == 0)
                return QStringLiteral("");
            char *s = col->col_type == JetNumeric
                          ? mdb_numeric_to_string(m_mdb, fld.start, col->col_scale, col->col_prec)
                          : mdb_col_to_string(m_mdb, m_mdb->pg_buf, fld.start, col->col_type, fld.siz);
            QString text = QString::fromUtf8(s ? s : "");
            // libmdb allocates the string and the caller frees it, after the text has been copied.
            g_free(s);
            if (col->col_type == JetNumeric) {
                double d = 0;
                // A number that cannot be parsed is kept as its text instead of being lost.
                return parseNumber(text, &d) ? QVariant(d) : QVariant(text);
            }
            return text;
        }
        case JetBinary:
            // A binary column keeps its bytes in the row itself.
            return QByteArray(reinterpret_cast<const char *>(bytes), fld.siz);
        case JetOle:
            return oleValue(col, fld);
        default:
            return decodeFixed(col->col_type, bytes, fld.siz);
        }
    }

    // An OLE field holds a 12-byte reference (length and flags, then where the value lies: in the row itself,
    // on one other page, or in a chain of pages); libmdb follows it chunk by chunk into the column's bound
    // buffer. The pages are read into libmdb's second page buffer, so the row's page stays in place.
    QByteArray oleValue(MdbColumn *col, const MdbField &fld)
    {
        const QString where = QStringLiteral("OLE field '%1' of table '%2'")
                                  .arg(QString::fromUtf8(col->name), QString::fromUtf8(m_table->name));
        if (fld.siz < MDB_MEMO_OVERHEAD)
            throw Error(errOther, QStringLiteral("Unreadable %1.").arg(where));
        unsigned char pointer[MDB_MEMO_OVERHEAD];
        std::memcpy(pointer, m_mdb->pg_buf + fld.start, MDB_MEMO_OVERHEAD);
        const quint32 head = qFromLittleEndian<quint32>(pointer);
        // The low 24 bits are the length, the top byte holds flags: 0x40000010 announces 16 bytes.
        const qsizetype total = qsizetype(head & 0x00ffffff);
        // A single page can hand over up to a whole page at once, whatever chunk size is asked for.
        std::vector<char> chunk(std::max<size_t>(MDB_BIND_SIZE, size_t(m_mdb->fmt->pg_size)));
        void *const previousBind = col->bind_ptr;
        col->bind_ptr = chunk.data();
        col->cur_value_start = fld.start;
        col->cur_value_len = fld.siz;
        QByteArray value;
        value.reserve(total);
        size_t len = mdb_ole_read(m_mdb, col, pointer, chunk.size());
        // Ends at the announced length or when libmdb has no more data, so a damaged chain that
        // never ends cannot keep the loop running.
        while (len > 0 && value.size() < total) {
            value.append(chunk.data(), qsizetype(len));
            len = mdb_ole_read_next(m_mdb, col, pointer);
        }
        // The chunk buffer dies with this call, so the column must not go on pointing to it.
        col->bind_ptr = previousBind;
        // The reference gives the value's length: anything else is a damaged chain, never a cut value.
        if (value.size() != total)
            throw Error(errOther, QStringLiteral("Unreadable %1: %2 of %3 bytes found.")
                                      .arg(where)
                                      .arg(value.size())
                                      .arg(total));
        return value;
    }

    MdbHandle *m_mdb;
    MdbTableDef *m_table;
    std::vector<MdbField> m_fields;
};

} // namespace

// Imports all user tables or none. Handle and table definitions are released by the small guard
// structs, also when an exception leaves the function.
void importFile(const QString &path, sqlite3 *db)
{
    MdbHandle *mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
    if (!mdb)
        throw Error(errUnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(path));
    struct Closer {
        MdbHandle *h;
        ~Closer() { mdb_close(h); }
    } closer{mdb};
    if (!mdb_read_catalog(mdb, MDB_TABLE))
        throw Error(errUnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(path));
    const bool jet3 = IS_JET3(mdb);
    // One transaction around all tables lets a failure undo them together, and spares SQLite a
    // commit for each inserted row.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    try {
        for (unsigned i = 0; i < mdb->num_catalog; ++i) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
            // Access's own system tables and catalogue entries other than tables are left out.
            if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry))
                continue;
            MdbTableDef *table = mdb_read_table(entry);
            if (!table)
                throw Error(errUnrecognizedFormat, QStringLiteral("Unreadable table in '%1'.").arg(path));
            struct TableFree {
                MdbTableDef *t;
                ~TableFree() { mdb_free_tabledef(t); }
            } tf{table};
            // Fills the column list, which the loop below and the rows both use.
            mdb_read_columns(table);
            QList<JetColumn> columns;
            for (unsigned c = 0; c < table->num_cols; ++c) {
                auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, c));
                JetColumn jc;
                jc.name = QString::fromUtf8(col->name);
                jc.type = col->col_type;
                // Jet 4 keeps text as UTF-16: its stored size counts bytes.
                jc.size = col->col_type == JetText && !jet3 ? col->col_size / 2 : col->col_size;
                jc.autoNumber = col->is_long_auto;
                columns << jc;
            }
            // Declared after the table guard and therefore destroyed before the table is freed.
            MdbRows rows(mdb, table);
            copyTable(db, QString::fromUtf8(entry->object_name), columns, rows);
        }
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

} // namespace vantrel::dao::jet
