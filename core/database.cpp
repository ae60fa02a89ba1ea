/*
 * Presents a SQLite file, or a Jet file imported into memory, through objects shaped like DAO's.
 * OpenRecordset() turns a query text into a cached Plan, runs its statement and copies the rows
 * into a Recordset, so moving and finding work in memory while edits go back to the file by rowid.
 * Prepared statements belong to one cache per Database and are shared: whoever steps one resets it
 * afterwards and does not keep it across a schema change, which drops the cached statements, plans
 * and table facts. Failures are thrown as Error with Jet's numbers.
 */
#include "core/database.h"

#include "core/jetimport.h"
#include "core/numbers.h"
#include "core/textcollation.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringView>
#include <QUrl>
#include <sqlite3.h>

#include <cmath>

namespace vantrel::dao {

namespace {

// The number of prepared statements kept per Database; OpenRecordset() keeps up to four times as
// many plans, 256.
constexpr int kCacheSize = 64;
constexpr int kDamaged = errDamaged;

void setupConnection(sqlite3 *db)
{
    // Takes the place of SQLite's built-in NOCASE, which folds ASCII letters only. The replacement
    // holds for this one connection, so each path that opens a database calls this before it runs
    // its first statement.
    sqlite3_create_collation_v2(db, "NOCASE", SQLITE_UTF8, nullptr, foldingCompare, nullptr);
    // Lets a statement wait up to two seconds for another connection's lock before it fails with
    // SQLITE_BUSY.
    sqlite3_busy_timeout(db, 2000);
}

Error errorFrom(sqlite3 *db, const QString &context)
{
    // The low byte of an extended code is its primary code: SQLITE_IOERR_READ, 266, becomes
    // SQLITE_IOERR, 10.
    const int code = sqlite3_extended_errcode(db) & 0xff;
    const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
    int number = errOther;
    QString text = msg;
    // A missing table or column comes with the general code SQLITE_ERROR, so only the message
    // tells them apart and gives the name. Syntax errors are recognised by their text for the same
    // reason.
    static const QRegularExpression noTable(QStringLiteral("^no such table: (?:main\\.)?(.*)$"));
    static const QRegularExpression noColumn(QStringLiteral("^no such column: (.*)$"));
    if (const auto m = noTable.match(msg); m.hasMatch()) {
        number = errTableNotFound;
        text = QStringLiteral("Cannot find the input table or query '%1'.").arg(m.captured(1));
    } else if (const auto c = noColumn.match(msg); c.hasMatch()) {
        // Jet takes an unknown name in a query for a parameter without a value, hence the number
        // for too few parameters.
        number = errTooFewParameters;
        text = QStringLiteral("Unknown field name '%1'.").arg(c.captured(1));
    } else if (code == SQLITE_CONSTRAINT) {
        number = errDuplicateKey;
        text = QStringLiteral("The changes were not successful because they would create duplicate values (%1).").arg(msg);
    } else if (code == SQLITE_READONLY) {
        number = errReadOnly;
        text = QStringLiteral("Cannot update. Database or object is read-only.");
    } else if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        number = kDamaged;
        text = QStringLiteral("The database is damaged or is not a database.");
    } else if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
        number = errFileInUse;
        text = QStringLiteral("The database is in use by another program.");
    } else if (code == SQLITE_FULL) {
        number = errDiskFull;
        text = QStringLiteral("There is not enough space on the disk.");
    } else if (code == SQLITE_IOERR || code == SQLITE_CANTOPEN) {
        number = errDiskIO;
        text = QStringLiteral("Disk or network error (%1).").arg(msg);
    } else if (msg.contains(QLatin1String("syntax error")) || msg.contains(QLatin1String("incomplete input"))) {
        number = errSyntax;
        text = QStringLiteral("Syntax error in query expression (%1).").arg(msg);
    } else if (msg.contains(QLatin1String("duplicate column name"))) {
        number = errDuplicateField;
        text = QStringLiteral("Field defined more than once (%1).").arg(msg);
    }
    return Error(number, text, context);
}

// Jet SQL beside SQLite's: the column name Index is a keyword in SQLite, and Jet's True is -1. Outside
// literals and quoted names, a bare Index becomes a quoted name and True/False become -1/0.
QString translateJetSql(const QString &sql)
{
    // Copies the text piece by piece: quoted runs and numbers as they stand, words after a look at
    // them, the rest one character at a time. SELECT Index FROM t WHERE ok = True becomes SELECT
    // "Index" FROM t WHERE ok = -1.
    QString out;
    out.reserve(sql.size() + 8);
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == close) {
                    // A doubled quote belongs to the text, so 'it''s True' stays one run and its
                    // True is not replaced. A "]" has no doubled form and ends the run at once.
                    if (close != u']' && j + 1 < n && sql[j + 1] == close) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // Without a closing quote j stops at n; qMin then copies the rest as it stands and the
            // next i ends the loop.
            out += QStringView(sql).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
        } else if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            const QStringView word = QStringView(sql).mid(i, j - i);
            const bool qualified = i > 0 && sql[i - 1] == u'.';
            if (!qualified && word.compare(u"index", Qt::CaseInsensitive) == 0)
                out += u'"' + word.toString() + u'"';
            else if (!qualified && word.compare(u"true", Qt::CaseInsensitive) == 0)
                out += QStringLiteral("-1");
            else if (!qualified && word.compare(u"false", Qt::CaseInsensitive) == 0)
                out += u'0';
            else
                out += word;
            i = j;
        } else if (c.isDigit()) {
            // A number takes its letters with it, so that the tail of 0x1F or 1e5 is not looked at
            // as a word.
            qsizetype j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'.'))
                ++j;
            out += QStringView(sql).mid(i, j - i);
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

bool isSchemaStatement(const QString &sql)
{
    // These texts are prepared untranslated, since translateJetSql() would quote the keyword in
    // CREATE INDEX. Execute() also drops the caches after one of them.
    static const QRegularExpression ddl(QStringLiteral("^\\s*(CREATE|DROP|ALTER|PRAGMA|BEGIN|COMMIT|ROLLBACK)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    return ddl.match(sql).hasMatch();
}

void bindValue(sqlite3_stmt *st, int index, const QVariant &v)
{
    // index counts from 1, as SQLite numbers its parameters. An invalid QVariant is how this layer
    // holds Null, here and in readCell().
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        // Jet's True is -1, the value translateJetSql() writes for the word, so a stored flag
        // matches a condition such as ok = True.
        sqlite3_bind_int(st, index, v.toBool() ? -1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::Char:
    case QMetaType::SChar:
        sqlite3_bind_int64(st, index, v.toLongLong());
        break;
    case QMetaType::Float:
    case QMetaType::Double:
        sqlite3_bind_double(st, index, v.toDouble());
        break;
    default: {
        const QString s = v.typeId() == QMetaType::QDateTime
                              ? v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                              : v.toString();
        // The length is in bytes, two for each UTF-16 unit. SQLITE_TRANSIENT makes SQLite take its
        // own copy, which it needs because s ends with this block while the statement is stepped
        // later.
        sqlite3_bind_text16(st, index, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

// A double as text: the shortest form that reads back to the same value, "." as decimal point.
QString numberText(double v, int digits)
{
    // Whole numbers skip the search below, which would write 200000 as "2e+05" because one digit
    // already reads back equal. The bound of 1e15 also keeps the cast within qint64.
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    // Tries one digit more each time until the text reads back equal: 0.1 ends at the first try. A
    // third needs more than the 15 digits allowed, so the text at the limit is returned although
    // it reads back slightly different.
    for (int p = 1; p <= digits; ++p) {
        const QString s = QString::number(v, 'g', p);
        if (s.toDouble() == v || p == digits)
            return s;
    }
    return QString::number(v, 'g', digits);
}

} // namespace

QString valueToText(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Float:
        // Seven digits hide what widening adds: a Single of 0.1 is 0.100000001490116 as a Double
        // at fifteen digits, and comes out as "0.1" here.
        return numberText(double(v.toFloat()), 7).replace(QStringLiteral("e+"), QStringLiteral("E+")).replace(QStringLiteral("e-"), QStringLiteral("E-"));
    case QMetaType::Double:
        return numberText(v.toDouble(), 15).replace(QStringLiteral("e+"), QStringLiteral("E+")).replace(QStringLiteral("e-"), QStringLiteral("E-"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A time of midnight is left out, so a pure date is written as one and a date with the
        // time 00:00:00 looks the same.
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("yyyy-MM-dd"))
                                        : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    default:
        return v.toString();
    }
}

namespace {

bool isUpdatableQuery(const QString &sql)
{
    // A first test on the text alone. It looks at the whole text, literals included, so it can
    // refuse a simple query and leave it read-only; makePlan() then checks the columns of the ones
    // that pass.
    static const QRegularExpression simple(QStringLiteral("^\\s*SELECT\\s"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression complex(
        QStringLiteral("\\b(DISTINCT|GROUP\\s+BY|UNION|JOIN|INTERSECT|EXCEPT|COUNT\\s*\\(|SUM\\s*\\(|MIN\\s*\\(|MAX\\s*\\(|AVG\\s*\\()"),
        QRegularExpression::CaseInsensitiveOption);
    return simple.match(sql).hasMatch() && !complex.match(sql).hasMatch();
}

QVariant readCell(sqlite3_stmt *st, int col, int type)
{
    // SQLite types each value and not the column, so the storage class is asked besides the
    // declared type. A text in a LONG column comes back as that text, where sqlite3_column_int64()
    // would turn it into 0.
    const int storage = sqlite3_column_type(st, col);
    if (storage == SQLITE_NULL)
        return {};
    auto text = [&] {
        // The text is fetched before its length, because this call converts the value to UTF-16
        // and the byte count has to be that of the converted text.
        const void *p = sqlite3_column_text16(st, col);
        return QString(static_cast<const QChar *>(p), sqlite3_column_bytes16(st, col) / 2);
    };
    switch (type) {
    case dbText:
    case dbMemo:
        // Written by numberText(), a float of 5 gives "5"; SQLite's own conversion would give
        // "5.0".
        if (storage == SQLITE_FLOAT)
            return numberText(sqlite3_column_double(st, col), 15);
        return text();
    case dbBoolean:
        if (storage == SQLITE_TEXT)
            return text();
        // Any number but zero counts as true, so 1 is read like Jet's -1.
        return sqlite3_column_double(st, col) != 0.0;
    case dbByte:
    case dbInteger:
    case dbLong:
        if (storage == SQLITE_INTEGER) {
            const qint64 v = sqlite3_column_int64(st, col);
            // An int where it fits, else 64 bits: 3000000000 lies above INT32_MAX and stays a
            // qint64 instead of wrapping.
            return v >= INT32_MIN && v <= INT32_MAX ? QVariant(int(v)) : QVariant(v);
        }
        if (storage == SQLITE_FLOAT)
            return sqlite3_column_double(st, col);
        return text();
    case dbSingle:
        if (storage == SQLITE_TEXT)
            return text();
        return float(sqlite3_column_double(st, col));
    case dbDouble:
    case dbCurrency:
        if (storage == SQLITE_TEXT)
            return text();
        return sqlite3_column_double(st, col);
    case dbDate:
        if (storage == SQLITE_TEXT) {
            const QString s = text();
            // Three readings are tried in turn: an ISO date with time, the form bindValue()
            // writes, and a date alone, which gets the time midnight. A text that fits none is
            // handed on as text, so the stored value is not lost.
            QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
            if (!dt.isValid())
                dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!dt.isValid())
                dt = QDateTime(QDate::fromString(s, Qt::ISODate), QTime(0, 0));
            return dt.isValid() ? QVariant(dt) : QVariant(s);
        }
        return jet::jetDateTime(sqlite3_column_double(st, col));
    case dbLongBinary: {
        const auto *p = static_cast<const char *>(sqlite3_column_blob(st, col));
        // The bytes are copied, as SQLite's buffer is gone after the next step or reset.
        return QByteArray(p, sqlite3_column_bytes(st, col));
    }
    default:
        // A column without a known declared type, such as COUNT(*), takes the type of the value
        // itself, which may differ from row to row.
        switch (storage) {
        case SQLITE_INTEGER: {
            const qint64 v = sqlite3_column_int64(st, col);
            return v >= INT32_MIN && v <= INT32_MAX ? QVariant(int(v)) : QVariant(v);
        }
        case SQLITE_FLOAT:
            return sqlite3_column_double(st, col);
        default:
            return text();
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------- TableDef

TableDef::TableDef(QString name) : Name(std::move(name)) {}

Field TableDef::CreateField(const QString &name, int type, int size)
{
    Field f;
    f.Name = name;
    f.Type = type;
    // size counts for text only, where 0 or less means 255. For the other types the size comes
    // from a round trip through declaredType() and fieldFromDeclaredType(), so dbLong gives "LONG"
    // and then 4, and the sizes are kept in one place.
    switch (type) {
    case dbText:
        f.Size = size > 0 ? size : 255;
        break;
    case dbMemo:
    case dbLongBinary:
        f.Size = 0;
        break;
    default:
        f.Size = fieldFromDeclaredType(name, declaredType(f), false).Size;
    }
    return f;
}

// The pointer leads into Fields, so it is good only until that list changes; AppendField() may
// move the elements.
Field *TableDef::field(const QString &name)
{
    for (Field &f : Fields)
        if (f.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const Field *TableDef::field(const QString &name) const
{
    // The cast shares one search between both forms; the search changes nothing.
    return const_cast<TableDef *>(this)->field(name);
}

void TableDef::AppendField(const Field &f)
{
    if (field(f.Name))
        throw Error(errDuplicateField, QStringLiteral("Field '%1' is defined more than once.").arg(f.Name));
    // tableDef() sets m_db, and such a definition alters the file; one without a database just
    // collects fields for AppendTableDef(). The file comes first, so a statement that throws
    // leaves Fields as it was.
    if (m_db) {
        m_db->Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoteName(Name), quoteName(f.Name), declaredType(f)));
        m_db->afterSchemaChange();
    }
    Fields.append(f);
}

void TableDef::RenameField(const QString &from, const QString &to)
{
    Field *f = field(from);
    if (!f)
        throw Error(errItemNotFound, QStringLiteral("Item '%1' not found in this collection.").arg(from));
    // A change of case alone is allowed: renaming "Size" to "SIZE" would otherwise find the field
    // itself and be refused.
    if (from.compare(to, Qt::CaseInsensitive) != 0 && field(to))
        throw Error(errDuplicateField, QStringLiteral("Field '%1' is defined more than once.").arg(to));
    if (m_db) {
        m_db->Execute(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3").arg(quoteName(Name), quoteName(f->Name), quoteName(to)));
        m_db->afterSchemaChange();
    }
    f->Name = to;
}

// ---------------------------------------------------------------------------------------------- Database

std::unique_ptr<Database> Database::Open(const QString &path, bool readOnlyCatalogue)
{
    QFile file(path);
    if (!QFileInfo(path).isFile())
        throw Error(errFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    if (!file.open(QIODevice::ReadOnly))
        throw Error(errFileNotFound, QStringLiteral("Could not open file '%1': %2").arg(path, file.errorString()));
    // The first 100 bytes, the length of SQLite's file header, decide the format; the file's name
    // plays no part.
    const QByteArray head = file.read(100);
    file.close();

    std::unique_ptr<Database> db(new Database);
    db->m_path = path;
    // QByteArrayLiteral keeps the zero byte written in the text, so all 16 bytes of the signature
    // are compared.
    if (head.size() >= 100 && head.startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
        const QByteArray name = QFile::encodeName(path);
        int rc;
        if (readOnlyCatalogue) {
            // immutable=1 tells SQLite that the file does not change while it is open: it takes no
            // locks and looks for no changes, so nothing may write the file meanwhile. The path
            // goes through QUrl so that a "?" or "#" in it is encoded and does not end the path
            // early.
            QByteArray uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?immutable=1";
            // Only the user-interface thread uses a connection: it needs no lock of its own (the catalogue is
            // read some twenty times for every drawing).
            rc = sqlite3_open_v2(uri.constData(), &db->m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
            db->m_readOnlyFile = true;
        } else {
            rc = sqlite3_open_v2(name.constData(), &db->m_db, SQLITE_OPEN_READWRITE, nullptr);
        }
        if (rc == SQLITE_READONLY || rc == SQLITE_CANTOPEN || rc == SQLITE_PERM) {
            // A failed open still hands back a handle, which has to be closed before the second
            // attempt overwrites the pointer. That attempt uses the plain path, also for the
            // catalogue, and so without immutable.
            sqlite3_close(db->m_db);
            db->m_db = nullptr;
            rc = sqlite3_open_v2(name.constData(), &db->m_db, SQLITE_OPEN_READONLY, nullptr);
            db->m_readOnlyFile = true;
        }
        if (rc != SQLITE_OK) {
            // Built before the throw, since the unwinding destroys db and closes the connection
            // that holds the message.
            const Error e = errorFrom(db->m_db, path);
            throw e;
        }
        setupConnection(db->m_db);
        // A damaged or truncated file is refused here rather than half-read later.
        sqlite3_stmt *st = nullptr;
        // Starts as an error so that a failed prepare, where no step runs, still has a defined
        // value in the test below.
        int step = SQLITE_ERROR;
        // quick_check gives the single row "ok" for a sound file and otherwise rows that describe
        // the damage, so the first row is enough.
        bool ok = sqlite3_prepare_v2(db->m_db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
                  (step = sqlite3_step(st)) == SQLITE_ROW &&
                  qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)), "ok") == 0;
        // Read before sqlite3_finalize(), which may set the connection's code anew.
        const int code = sqlite3_errcode(db->m_db) & 0xff;
        sqlite3_finalize(st);
        // A file that another program holds locked past the busy timeout is in use, not damaged.
        if (!ok && (step == SQLITE_BUSY || code == SQLITE_BUSY || code == SQLITE_LOCKED))
            throw Error(errFileInUse, QStringLiteral("The database is in use by another program."), path);
        if (!ok)
            throw Error(kDamaged, QStringLiteral("The file '%1' is damaged or is not a database.").arg(path));
        db->m_format = Format::SQLite;
        return db;
    }
    if (jet::isJetHeader(head)) {
        // A Jet file is copied into a database in memory. A changed row would not reach the file
        // and would vanish on closing, which is why Execute() refuses row changes for this format.
        if (sqlite3_open_v2(":memory:", &db->m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw Error(errOther, QStringLiteral("Out of memory."));
        setupConnection(db->m_db);
        db->m_format = Format::Jet;
        jet::importFile(path, db->m_db);
        return db;
    }
    throw Error(errUnrecognizedFormat, QStringLiteral("Unrecognized database format '%1'.").arg(path));
}

std::unique_ptr<Database> Database::Create(const QString &path)
{
    if (QFileInfo::exists(path))
        throw Error(errDatabaseExists, QStringLiteral("Database '%1' already exists.").arg(path));
    std::unique_ptr<Database> db(new Database);
    db->m_path = path;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db->m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXCLUSIVE, nullptr) != SQLITE_OK) {
        // As in Open(), the message is taken while the connection is still there.
        const Error e = errorFrom(db->m_db, path);
        QFile::remove(path);
        throw e;
    }
    setupConnection(db->m_db);
    // Writes the file's header at once, so that the new file is recognised as a database.
    db->Execute(QStringLiteral("PRAGMA application_id = 1447775538")); // "VKQ2"
    return db;
}

Database::~Database()
{
    // The statements go first, then the connection; sqlite3_close_v2() accepts a null handle, so a
    // Database that was never opened is destroyed the same way. Recordsets and definitions from
    // tableDef() hold a plain pointer to this object and must not search, edit or alter through it
    // afterwards.
    releaseCache();
    sqlite3_close_v2(m_db);
}

void Database::releaseCache()
{
    // Every pointer that prepare() has handed out is invalid after this.
    for (const Cached &c : std::as_const(m_cache))
        sqlite3_finalize(c.stmt);
    m_cache.clear();
}

void Database::afterSchemaChange()
{
    // All three caches describe the old schema: statements, the columns and tables of the plans,
    // and the counters and defaults in m_tables. References from tableInfo() end here as well, so
    // this must not run while one is in use.
    releaseCache();
    m_plans.clear();
    m_tables.clear();
}

const Database::TableInfo &Database::tableInfo(const QString &table)
{
    // Another connection (another program) may have changed the table's definition since it was looked at.
    sqlite3_stmt *version = prepare(QStringLiteral("PRAGMA schema_version"));
    // SQLite raises schema_version with every change of the schema, whichever connection makes it.
    // If it cannot be read, -1 stands in for it.
    const int schema = sqlite3_step(version) == SQLITE_ROW ? sqlite3_column_int(version, 0) : -1;
    // Reset at once, because a statement left on a row keeps its read transaction open, and with
    // it the lock on the file.
    sqlite3_reset(version);
    auto it = m_tables.find(table);
    if (it != m_tables.end() && it->schemaVersion != schema) {
        m_tables.erase(it);
        it = m_tables.end();
    }
    if (it == m_tables.end()) {
        TableInfo info;
        info.schemaVersion = schema;
        for (const Field &f : tableDef(table).Fields)
            if (f.isCounter())
                info.counters << f.Name;
        // A default or a trigger can make the stored row differ from the values bound to the INSERT; only
        // without them may a record set take its own values for the stored ones.
        sqlite3_stmt *st = prepare(QStringLiteral(
            "SELECT (SELECT count(*) FROM pragma_table_info(?1) WHERE dflt_value IS NOT NULL) + "
            "(SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ?1 COLLATE NOCASE)"));
        bindValue(st, 1, table);
        // If the count cannot be read, plainRows is false, the careful answer: Update() then reads
        // the stored row back.
        info.plainRows = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_int(st, 0) == 0;
        sqlite3_reset(st);
        it = m_tables.insert(table, info);
    }
    return *it;
}

void Database::throwLast(const QString &context) const
{
    throw errorFrom(m_db, context);
}

// Gives a statement that the cache owns: the caller binds, steps and resets it but does not
// finalize it. One text gives one statement, so two uses of the same text must not overlap. The
// key is the text before translation, which spares a repeated query the translation too.
sqlite3_stmt *Database::prepare(const QString &sqlIn)
{
    if (auto it = m_cache.find(sqlIn); it != m_cache.end()) {
        it->lastUse = ++m_useClock;
        sqlite3_stmt *st = it->stmt;
        sqlite3_reset(st);
        // Without this, a parameter left unbound would keep its value from the last use; now it is
        // Null.
        sqlite3_clear_bindings(st);
        return st;
    }
    const QString sql = isSchemaStatement(sqlIn) ? sqlIn : translateJetSql(sqlIn);
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare16_v3(m_db, sql.utf16(), int(sql.size() * 2), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
        throwLast(sqlIn);
    // For a text of blanks or comments alone SQLite reports success and gives no statement.
    if (!st)
        throw Error(errSyntax, QStringLiteral("Empty SQL statement."));
    if (m_cache.size() >= kCacheSize) {
        // Full: the statement used longest ago goes (a scan of the few cached ones, only when one is added).
        auto oldest = m_cache.begin();
        for (auto it = m_cache.begin(); it != m_cache.end(); ++it)
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        sqlite3_finalize(oldest->stmt);
        m_cache.erase(oldest);
    }
    m_cache.insert(sqlIn, {st, ++m_useClock});
    return st;
}

void Database::Execute(const QString &sql, const QVariantList &params)
{
    static const QRegularExpression dml(QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|REPLACE)\\b"),
                                        QRegularExpression::CaseInsensitiveOption);
    if (m_format == Format::Jet && dml.match(sql).hasMatch())
        throw Error(errReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
    sqlite3_stmt *st = prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        bindValue(st, i + 1, params[i]);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    // Reset before the check, so that a failed statement does not stay active. The connection
    // still holds the error for throwLast().
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        throwLast(sql);
    // BEGIN, COMMIT and ROLLBACK count as schema statements here, so each edge of a transaction
    // empties the caches as well. This also finalizes st, which must not be touched below.
    if (isSchemaStatement(sql))
        afterSchemaChange();
}

void Database::BeginTrans() { Execute(QStringLiteral("BEGIN")); }
void Database::CommitTrans() { Execute(QStringLiteral("COMMIT")); }
void Database::Rollback()
{
    // Autocommit is on when no transaction is open. SQLite ends one by itself after some errors, a
    // full disk for example; a ROLLBACK would then fail, and its error would hide the first one
    // when called from a catch block.
    if (!sqlite3_get_autocommit(m_db))
        Execute(QStringLiteral("ROLLBACK"));
}

bool Database::hasTable(const QString &name)
{
    // The name is compared without case, and a view is not found, as the type has to be "table".
    sqlite3_stmt *st = prepare(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    bindValue(st, 1, name);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_reset(st);
    return found;
}

QList<TableDef> Database::TableDefs()
{
    QStringList names;
    {
        // In LIKE a bare "_" matches any character; escaped, it limits the exclusion to SQLite's
        // own sqlite_ tables.
        sqlite3_stmt *st = prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        if (rc != SQLITE_DONE) {
            const Error failed = errorFrom(m_db, QString());
            sqlite3_reset(st);
            throw failed;
        }
        sqlite3_reset(st);
    }
    // The names are complete and their statement is reset before tableDef() starts to prepare its
    // own.
    QList<TableDef> defs;
    for (const QString &n : names)
        defs << tableDef(n);
    return defs;
}

TableDef Database::tableDef(const QString &name)
{
    sqlite3_stmt *st = prepare(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
    bindValue(st, 1, name);
    if (const int rc = sqlite3_step(st); rc != SQLITE_ROW) {
        // A file locked by another program, or failing, is not a missing table.
        const Error failed = errorFrom(m_db, QString());
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            throw failed;
        throw Error(errItemNotFound, QStringLiteral("Item '%1' not found in this collection.").arg(name));
    }
    TableDef def(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))));
    const QString createSql = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
    sqlite3_reset(st);
    // From here on AppendField() and RenameField() on this definition also alter the table in the
    // file.
    def.m_db = this;

    struct Col {
        QString name, type;
        bool notNull;
        int pk;
    };
    QList<Col> cols;
    {
        sqlite3_stmt *ti = prepare(QStringLiteral("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)"));
        bindValue(ti, 1, def.Name);
        while (sqlite3_step(ti) == SQLITE_ROW)
            cols.append({QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(ti, 0))),
                         QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(ti, 1))),
                         sqlite3_column_int(ti, 2) != 0, sqlite3_column_int(ti, 3)});
        sqlite3_reset(ti);
    }
    int pkCount = 0;
    for (const Col &c : cols)
        pkCount += c.pk > 0;
    QStringList pkCols;
    for (const Col &c : cols) {
        // A counter is SQLite's alias of the rowid: the one and only key column, declared exactly
        // INTEGER. A LONG key, or an INTEGER that shares the key with a second column, is an
        // ordinary field.
        const bool counter = c.pk > 0 && pkCount == 1 && c.type.compare(u"INTEGER", Qt::CaseInsensitive) == 0;
        Field f = fieldFromDeclaredType(c.name, c.type, counter);
        f.Required = c.notNull;
        def.Fields << f;
        if (c.pk > 0)
            pkCols << c.name;
    }
    {
        // SQLite lists the newest index first, so the descending order gives them as they were
        // created.
        sqlite3_stmt *il = prepare(QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?) ORDER BY seq DESC"));
        bindValue(il, 1, def.Name);
        QList<Index> idx;
        while (sqlite3_step(il) == SQLITE_ROW) {
            Index i;
            i.Name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(il, 0)));
            i.Unique = sqlite3_column_int(il, 1) != 0;
            i.Primary = qstrcmp(reinterpret_cast<const char *>(sqlite3_column_text(il, 2)), "pk") == 0;
            idx << i;
        }
        sqlite3_reset(il);
        for (Index &i : idx) {
            sqlite3_stmt *ii = prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
            bindValue(ii, 1, i.Name);
            while (sqlite3_step(ii) == SQLITE_ROW)
                i.Fields << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(ii, 0)));
            sqlite3_reset(ii);
            // AppendTableDef() gives a counter key both the column's PRIMARY KEY and a unique
            // index of its own, whose origin is not "pk". The match with the key columns marks
            // that index as the primary one.
            if (i.Unique && !pkCols.isEmpty() && i.Fields == pkCols)
                i.Primary = true;
            i.Required = i.Primary;
            def.Indexes << i;
        }
        // SQLite keeps an INTEGER PRIMARY KEY without an index of its own: show it as the primary index,
        // under the name the table's constraint gives it.
        const bool listed = std::any_of(def.Indexes.cbegin(), def.Indexes.cend(), [](const Index &i) { return i.Primary; });
        if (!listed && pkCols.size() == 1) {
            static const QRegularExpression named(QStringLiteral("CONSTRAINT\\s+\"?([A-Za-z_0-9]+)\"?\\s+PRIMARY\\s+KEY"),
                                                  QRegularExpression::CaseInsensitiveOption);
            // CONSTRAINT "pkId" PRIMARY KEY in the table's text gives the name pkId; a key without
            // a name gets PrimaryKey.
            const auto m = named.match(createSql);
            Index i;
            i.Name = m.hasMatch() ? m.captured(1) : QStringLiteral("PrimaryKey");
            i.Primary = i.Unique = i.Required = true;
            i.Fields = pkCols;
            def.Indexes << i;
        }
    }
    return def;
}

void Database::AppendTableDef(const TableDef &def)
{
    if (def.Fields.isEmpty())
        throw Error(errOther, QStringLiteral("Table '%1' has no fields.").arg(def.Name));
    if (hasTable(def.Name))
        throw Error(errDuplicateKey, QStringLiteral("Table '%1' already exists.").arg(def.Name));
    const Index *primary = nullptr;
    for (const Index &i : def.Indexes)
        if (i.Primary)
            primary = &i;
    QStringList cols;
    QStringList seen;
    for (const Field &f : def.Fields) {
        if (seen.contains(f.Name, Qt::CaseInsensitive))
            throw Error(errDuplicateField, QStringLiteral("Field '%1' is defined more than once.").arg(f.Name));
        seen << f.Name;
        QString col = quoteName(f.Name) + u' ';
        if (f.isCounter()) {
            // The constraint takes the primary index's name only when that index covers the
            // counter and nothing else. tableDef() finds the name again in the table's text.
            const QString pkName = primary && primary->Fields == QStringList{f.Name} ? primary->Name : QString();
            // SQLite accepts AUTOINCREMENT only on a column declared exactly INTEGER, so
            // declaredType(), which would give LONG, is not used. A number once given is not used
            // again, even after its row is deleted.
            col += QStringLiteral("INTEGER ");
            if (!pkName.isEmpty())
                col += QStringLiteral("CONSTRAINT %1 ").arg(quoteName(pkName));
            col += QStringLiteral("PRIMARY KEY AUTOINCREMENT");
        } else {
            col += declaredType(f);
            if (f.Required)
                col += QStringLiteral(" NOT NULL");
        }
        cols << col;
    }
    // Table and indexes go in together: an index that fails takes the table with it. SQLite does
    // not nest BEGIN, so inside an open transaction this throws; it stands before the try so that
    // the outer transaction is not rolled back then.
    BeginTrans();
    try {
        Execute(QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(quoteName(def.Name), cols.join(QStringLiteral(",\n  "))));
        for (const Index &i : def.Indexes) {
            QStringList f;
            for (const QString &n : i.Fields)
                f << quoteName(n);
            Execute(QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                        .arg(i.Primary || i.Unique ? QStringLiteral("UNIQUE ") : QString(), quoteName(i.Name),
                             quoteName(def.Name), f.join(QStringLiteral(", "))));
        }
        CommitTrans();
    } catch (...) {
        Rollback();
        throw;
    }
}

Database::Plan Database::makePlan(const QString &sqlIn)
{
    Plan plan;
    QString sql = sqlIn.trimmed();
    // A bare table name opens the table. A name may hold blanks and any letter ("Order Details", "Umsätze"),
    // so a text that names a table as it stands is one, besides a single word and a [bracketed] or "quoted" name.
    static const QRegularExpression bare(
        QStringLiteral("^(\\[[^\\]]+\\]|\"[^\"]+\"|[\\p{L}_][\\p{L}\\p{N}_]*)$"));
    static const QRegularExpression statement(QStringLiteral("^(SELECT|TRANSFORM|PARAMETERS)\\s"),
                                              QRegularExpression::CaseInsensitiveOption);
    // The text tests come first, so hasTable() is not asked for a SELECT. Order Details is no
    // single word but names a table, and becomes SELECT * FROM "Order Details".
    if (bare.match(sql).hasMatch() || (!sql.isEmpty() && !statement.match(sql).hasMatch() && hasTable(sql))) {
        QString name = sql;
        if (name.startsWith(u'[') || name.startsWith(u'"'))
            name = name.mid(1, name.size() - 2);
        if (!hasTable(name))
            throw Error(errTableNotFound, QStringLiteral("Cannot find the input table or query '%1'.").arg(name));
        sql = QStringLiteral("SELECT * FROM ") + quoteName(name);
    }
    sqlite3_stmt *st = nullptr;
    if (isUpdatableQuery(sql)) {
        static const QRegularExpression select(QStringLiteral("^\\s*SELECT\\s+"), QRegularExpression::CaseInsensitiveOption);
        QString rowidSql = sql;
        // Puts the rowid in front so that the Recordset can find its rows again: SELECT a FROM t
        // becomes SELECT _rowid_, a FROM t. If this form does not prepare, the query runs as
        // written and plan.table stays empty.
        rowidSql.replace(select, QStringLiteral("SELECT _rowid_, "));
        try {
            st = prepare(rowidSql);
        } catch (const Error &) {
            st = nullptr;
        }
        if (st) {
            // Updatable only when every column comes from the same table.
            const int n = sqlite3_column_count(st);
            // The first column after the rowid sets the table and the others must agree. An
            // expression has no table, so SELECT a, a + 1 FROM t does not pass. The call exists
            // only in a SQLite built with SQLITE_ENABLE_COLUMN_METADATA.
            const char *base = n > 1 ? sqlite3_column_table_name(st, 1) : nullptr;
            for (int i = 1; i < n && base; ++i) {
                const char *t = sqlite3_column_table_name(st, i);
                if (!t || qstrcmp(t, base) != 0)
                    base = nullptr;
            }
            if (base && !sqlite3_column_table_name(st, 0))
                base = nullptr;
            if (base) {
                plan.table = QString::fromUtf8(base);
                plan.withRowid = true;
                plan.execSql = rowidSql;
            } else {
                // Drops only this pointer; the statement stays in the cache, which owns it.
                st = nullptr;
            }
        }
    }
    if (!st) {
        plan.execSql = sql;
        st = prepare(sql);
    }
    const int first = plan.withRowid ? 1 : 0;
    const QStringList counters = plan.table.isEmpty() ? QStringList() : tableInfo(plan.table).counters;
    for (int i = first; i < sqlite3_column_count(st); ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(st, i));
        const char *decl = sqlite3_column_decltype(st, i);
        const char *origin = sqlite3_column_origin_name(st, i);
        // The set shows one name and writes another: SELECT a AS b gives a field b, while Update()
        // has to name the column a.
        const QString originName = origin ? QString::fromUtf8(origin) : name;
        const bool counter = !plan.table.isEmpty() && counters.contains(originName, Qt::CaseInsensitive);
        plan.fields << fieldFromDeclaredType(name, decl ? QString::fromUtf8(decl) : QString(), counter);
        plan.columns << originName;
    }
    return plan;
}

std::unique_ptr<Recordset> Database::OpenRecordset(const QString &sql, const QVariantList &params)
{
    // What a query text gives (its fields, whether and where it can be written) is worked out once.
    auto it = m_plans.constFind(sql);
    if (it == m_plans.constEnd()) {
        Plan plan = makePlan(sql);
        // At 256 plans all of them go at once; a plan still needed is worked out again at its next
        // use.
        if (m_plans.size() >= kCacheSize * 4)
            m_plans.clear();
        it = m_plans.insert(sql, plan);
    }
    const Plan &plan = *it;
    sqlite3_stmt *st = prepare(plan.execSql);
    // SQLite would take a missing value for Null without an error, so the count is checked first,
    // in both directions.
    if (sqlite3_bind_parameter_count(st) != params.size())
        throw Error(errTooFewParameters,
                    QStringLiteral("Expected %1 parameters, got %2.").arg(sqlite3_bind_parameter_count(st)).arg(params.size()));
    for (int i = 0; i < params.size(); ++i)
        bindValue(st, i + 1, params[i]);
    std::unique_ptr<Recordset> rs(new Recordset(this));
    rs->m_table = plan.table;
    rs->m_fields = plan.fields;
    rs->m_columns = plan.columns;
    // All rows are read now, which frees the shared statement for its next use. Changes made later
    // by others do not show in this set.
    rs->load(st, plan.withRowid);
    return rs;
}

// ---------------------------------------------------------------------------------------------- Recordset

Recordset::Recordset(Database *db) : m_db(db) {}
Recordset::~Recordset() = default;

void Recordset::load(sqlite3_stmt *st, bool withRowid)
{
    const int first = withRowid ? 1 : 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // m_rowids and m_rows run in step: entry r of both is the same record, and Update() and
        // Delete() keep it so. For a query without a rowid m_rowids stays empty.
        if (withRowid)
            m_rowids << sqlite3_column_int64(st, 0);
        m_rows << readRow(st, first);
    }
    sqlite3_reset(st);
    if (rc != SQLITE_DONE)
        throw errorFrom(m_db->m_db, QString());
    m_pos = 0;
}

QList<QVariant> Recordset::readRow(sqlite3_stmt *st, int first) const
{
    QList<QVariant> row;
    row.reserve(m_fields.size());
    // first skips the rowid column: with it, field 0 stands in column 1. Update() reads a row back
    // without one and passes 0.
    for (int i = 0; i < m_fields.size(); ++i)
        row << readCell(st, i + first, m_fields[i].Type);
    return row;
}

int Recordset::fieldIndex(const QString &name) const
{
    // With two columns of the same name the first is found; the second can be reached by its index
    // alone.
    for (int i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int Recordset::requireField(const QString &name) const
{
    const int i = fieldIndex(name);
    if (i < 0)
        throw Error(errItemNotFound, QStringLiteral("Item '%1' not found in this collection.").arg(name));
    return i;
}

void Recordset::requireCurrent() const
{
    // m_deleted is tested too, since after a Delete() m_pos may lie on a valid row that is not the
    // current record.
    if (m_pos < 0 || m_pos >= m_rows.size() || m_deleted)
        throw Error(errNoCurrentRecord, QStringLiteral("No current record."));
}

void Recordset::MoveFirst()
{
    if (m_rows.isEmpty())
        throw Error(errNoCurrentRecord, QStringLiteral("No current record."));
    // A move drops an unfinished AddNew() or Edit() without an error; MoveLast(), MoveNext() and
    // MovePrevious() do the same.
    m_editMode = dbEditNone;
    m_deleted = false;
    m_pos = 0;
}

void Recordset::MoveLast()
{
    if (m_rows.isEmpty())
        throw Error(errNoCurrentRecord, QStringLiteral("No current record."));
    m_editMode = dbEditNone;
    m_deleted = false;
    m_pos = m_rows.size() - 1;
}

void Recordset::MoveNext()
{
    if (AtEOF())
        throw Error(errNoCurrentRecord, QStringLiteral("No current record."));
    m_editMode = dbEditNone;
    if (m_deleted)
        m_deleted = false; // the following record has moved up into the deleted one's place
    else
        ++m_pos;
}

void Recordset::MovePrevious()
{
    if (AtBOF())
        throw Error(errNoCurrentRecord, QStringLiteral("No current record."));
    m_editMode = dbEditNone;
    m_deleted = false;
    // Right after a Delete() too: with B of A, B, C deleted, the position goes from 1 to 0, which
    // is A. From 0 it goes to -1, before the first record.
    --m_pos;
}

void Recordset::FindFirst(const QString &criteria) { findFrom(0, criteria); }
// After a Delete() the next record already stands at m_pos, and a start one further on would skip
// it.
void Recordset::FindNext(const QString &criteria) { findFrom(m_deleted ? m_pos : m_pos + 1, criteria); }

void Recordset::findFrom(qsizetype start, const QString &criteria)
{
    // The criteria are evaluated by SQLite over one row given as parameters, so they mean what they mean
    // in a query (with Jet's case-insensitive text compares).
    QStringList cols;
    for (int i = 0; i < m_fields.size(); ++i) {
        const bool text = m_fields[i].Type == dbText || m_fields[i].Type == dbMemo;
        cols << QStringLiteral("?%1%2 AS %3").arg(i + 1).arg(text ? QStringLiteral(" COLLATE NOCASE") : QString(), quoteName(m_fields[i].Name));
    }
    // For the fields Name (text) and Size (number) and the criteria Size > 5 this gives SELECT
    // (Size > 5) FROM (SELECT ?1 COLLATE NOCASE AS "Name", ?2 AS "Size"). The inner names let the
    // criteria use the fields as in a query, and the text stays the same for every row, so one
    // statement serves the whole search.
    const QString sql = QStringLiteral("SELECT (%1) FROM (SELECT %2)").arg(criteria, cols.join(QStringLiteral(", ")));
    sqlite3_stmt *st = m_db->prepare(sql);
    // Stays true when no row matches; the position and an edit in progress are then left alone.
    m_noMatch = true;
    for (qsizetype r = qMax<qsizetype>(start, 0); r < m_rows.size(); ++r) {
        // SQLite refuses to bind to a statement that has been stepped and not reset.
        sqlite3_reset(st);
        for (int i = 0; i < m_fields.size(); ++i)
            bindValue(st, i + 1, m_rows[r][i]);
        if (sqlite3_step(st) != SQLITE_ROW) {
            sqlite3_reset(st);
            throw errorFrom(m_db->m_db, criteria);
        }
        // A comparison with a Null field gives NULL, which counts as no match, as in a WHERE
        // clause.
        const bool match = sqlite3_column_type(st, 0) != SQLITE_NULL && sqlite3_column_double(st, 0) != 0.0;
        if (match) {
            sqlite3_reset(st);
            m_editMode = dbEditNone;
            m_deleted = false;
            m_pos = r;
            m_noMatch = false;
            return;
        }
    }
    sqlite3_reset(st);
}

QVariant Recordset::Value(int index) const
{
    if (index < 0 || index >= m_fields.size())
        throw Error(errItemNotFound, QStringLiteral("Item not found in this collection."));
    // During an edit the values come from the buffer, so what SetValue() has put in shows before
    // Update(). After AddNew() a field not yet set is Null.
    if (m_editMode != dbEditNone)
        return m_buffer[index];
    requireCurrent();
    return m_rows[m_pos][index];
}

QVariant Recordset::Value(const QString &name) const { return Value(requireField(name)); }

QVariant Recordset::convertForField(const Field &f, const QVariant &v) const
{
    // SQLite would store a text in a LONG column or 60 characters in a TEXT(50) one, so the rules
    // of the field types are kept here. They apply when a value is set, and the error therefore
    // names the field before anything reaches the file.
    if (!v.isValid() || v.isNull()) {
        if (f.Required)
            throw Error(errNullNotAllowed, QStringLiteral("The field '%1' cannot contain a Null value.").arg(f.Name));
        return {};
    }
    auto mismatch = [&] {
        return Error(errConversion, QStringLiteral("Data type conversion error: '%1' for field '%2'.").arg(v.toString(), f.Name));
    };
    // Text must have "." as decimal point: "2.5" gives 2.5 and "1,5" is refused. True counts as
    // -1, the value bindValue() stores.
    auto asNumber = [&](double *out) {
        switch (v.typeId()) {
        case QMetaType::QString:
            return parseNumber(v.toString(), out);
        case QMetaType::Bool:
            *out = v.toBool() ? -1.0 : 0.0;
            return true;
        default: {
            bool ok = false;
            *out = v.toDouble(&ok);
            return ok;
        }
        }
    };
    switch (f.Type) {
    case dbText:
    case dbMemo: {
        const QString s = valueToText(v);
        if (f.Type == dbText && s.size() > f.Size)
            throw Error(errFieldTooSmall, QStringLiteral("The field '%1' is too small to accept the amount of data you "
                                                         "attempted to add (%2 characters, at most %3).")
                                              .arg(f.Name).arg(s.size()).arg(f.Size));
        return s;
    }
    case dbBoolean: {
        double d;
        // The two words are accepted for a Boolean besides numbers. They are also what
        // valueToText() writes, so a flag turned into text can be read again.
        if (v.typeId() == QMetaType::QString) {
            const QString s = v.toString().trimmed();
            if (s.compare(u"True", Qt::CaseInsensitive) == 0)
                return true;
            if (s.compare(u"False", Qt::CaseInsensitive) == 0)
                return false;
        }
        if (!asNumber(&d))
            throw mismatch();
        return d != 0.0;
    }
    case dbByte:
    case dbInteger:
    case dbLong: {
        double d;
        if (!asNumber(&d))
            throw mismatch();
        d = vantrel::roundHalfEven(d); // as Jet rounds a value put into a whole-number field
        // The range is tested after the rounding: for a BYTE field 255.4 has become 255 and fits,
        // while 255.6 has become 256 and overflows. The test also makes the cast to int below a
        // valid one.
        const double lo = f.Type == dbByte ? 0 : (f.Type == dbInteger ? -32768 : -2147483648.0);
        const double hi = f.Type == dbByte ? 255 : (f.Type == dbInteger ? 32767 : 2147483647.0);
        if (d < lo || d > hi)
            throw Error(errOverflow, QStringLiteral("Numeric field overflow: %1 for field '%2'.").arg(valueToText(v), f.Name));
        return int(d);
    }
    case dbSingle: {
        double d;
        if (!asNumber(&d))
            throw mismatch();
        return float(d);
    }
    case dbDouble:
    case dbCurrency: {
        double d;
        if (!asNumber(&d))
            throw mismatch();
        return d;
    }
    case dbDate: {
        if (v.typeId() == QMetaType::QDateTime)
            return v;
        if (v.typeId() == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        // A text is read as a date with time first and then as a date alone, which gets the time
        // midnight.
        QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODate);
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(v.toString(), Qt::ISODate), QTime(0, 0));
        if (!dt.isValid())
            throw mismatch();
        return dt;
    }
    default:
        // Binary fields and expressions take the value as it is.
        return v;
    }
}

void Recordset::SetValue(const QString &name, const QVariant &value)
{
    const int i = requireField(name);
    if (m_editMode == dbEditNone)
        throw Error(errUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const Field &f = m_fields[i];
    if (f.isCounter())
        throw Error(errFieldNotUpdatable, QStringLiteral("Field '%1' cannot be updated.").arg(f.Name));
    // The conversion may throw, and then neither the buffer nor the mark has changed. The mark
    // puts the field into the statement of Update(); columns without one are not named there, so a
    // new row gets their defaults and an edited row keeps what is stored.
    m_buffer[i] = convertForField(f, value);
    m_touched[i] = true;
}

void Recordset::AddNew()
{
    if (!Updatable() || m_db->recordsReadOnly())
        throw Error(errReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
    // The position does not move: the record that was current is current again after Update() or
    // CancelUpdate().
    m_buffer = QList<QVariant>(m_fields.size());
    m_touched = QList<bool>(m_fields.size(), false);
    m_editMode = dbEditAdd;
}

void Recordset::Edit()
{
    if (!Updatable() || m_db->recordsReadOnly())
        throw Error(errReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
    // Ended before requireCurrent(), so that if this throws no earlier edit is left open with its
    // old buffer.
    m_editMode = dbEditNone;
    requireCurrent();
    m_buffer = m_rows[m_pos];
    m_touched = QList<bool>(m_fields.size(), false);
    m_editMode = dbEditInProgress;
}

void Recordset::CancelUpdate()
{
    if (m_editMode == dbEditNone)
        throw Error(errUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    m_editMode = dbEditNone;
    m_buffer.clear();
    m_touched.clear();
}

bool Recordset::storedAsBound() const
{
    // Values this layer has converted for their field go into the file and come back unchanged, for every
    // type but dates (stored as text, read back by parsing); the counter is the rowid.
    if (!m_db->tableInfo(m_table).plainRows)
        return false;
    for (const Field &f : m_fields)
        if (f.Type == dbDate || f.Type == 0)
            return false;
    return true;
}

// Writes the marked fields to the file, then brings the row in memory up to date. The edit mode
// ends only after that, so when the statement throws the edit is still open: the values can be
// corrected and stored again, or dropped with CancelUpdate().
void Recordset::Update()
{
    if (m_editMode == dbEditNone)
        throw Error(errUpdateWithoutEdit, QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    if (m_db->recordsReadOnly())
        throw Error(errReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
    auto run = [this](sqlite3_stmt *st, const QString &sql) {
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        sqlite3_reset(st);
        if (rc != SQLITE_DONE)
            m_db->throwLast(sql);
    };
    qint64 rowid;
    if (m_editMode == dbEditAdd) {
        // The INSERT names just the marked fields and is kept while the same ones are marked.
        // Adding many rows of one shape therefore builds one text and finds its statement in the
        // cache of prepare().
        if (m_insertSql.isEmpty() || m_insertFields != m_touched) {
            QStringList cols, marks;
            for (int i = 0; i < m_fields.size(); ++i) {
                if (m_touched[i]) {
                    cols << quoteName(m_columns[i]);
                    marks << QStringLiteral("?");
                }
            }
            // SQLite does not accept an empty column list, so a new record without any value needs
            // this form.
            m_insertSql = cols.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteName(m_table))
                                         : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                               .arg(quoteName(m_table), cols.join(QStringLiteral(", ")),
                                                    marks.join(QStringLiteral(", ")));
            m_insertFields = m_touched;
        }
        sqlite3_stmt *st = m_db->prepare(m_insertSql);
        int n = 0;
        // n counts the marked fields alone: with fields 0 and 2 marked, they go to the
        // placeholders 1 and 2.
        for (int i = 0; i < m_fields.size(); ++i)
            if (m_touched[i])
                bindValue(st, ++n, m_buffer[i]);
        run(st, m_insertSql);
        // Asked right after the INSERT, because the number belongs to the connection and the next
        // INSERT replaces it.
        rowid = sqlite3_last_insert_rowid(m_db->m_db);
    } else {
        // Edit() has checked the position, and each successful move ends the edit, so m_pos is
        // still the record being edited.
        rowid = m_rowids[m_pos];
        QStringList sets;
        QVariantList values;
        for (int i = 0; i < m_fields.size(); ++i) {
            if (m_touched[i]) {
                sets << quoteName(m_columns[i]) + QStringLiteral(" = ?");
                values << m_buffer[i];
            }
        }
        // With no field marked there is nothing to write, and an UPDATE without SET would be a
        // syntax error. The rowid is added last to meet the final "?".
        if (!sets.isEmpty()) {
            values << rowid;
            const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?").arg(quoteName(m_table), sets.join(QStringLiteral(", ")));
            sqlite3_stmt *st = m_db->prepare(sql);
            for (int i = 0; i < values.size(); ++i)
                bindValue(st, i + 1, values[i]);
            run(st, sql);
        }
    }
    QList<QVariant> row = m_buffer;
    if (storedAsBound()) {
        // The record holds what was bound; only the counters are the engine's.
        for (int i = 0; i < m_fields.size(); ++i)
            if (m_fields[i].isCounter())
                row[i] = rowid >= INT32_MIN && rowid <= INT32_MAX ? QVariant(int(rowid)) : QVariant(rowid);
    } else {
        // Read the stored record back, so that counters, defaults, triggers and the engine's conversions show.
        QStringList all;
        for (const QString &c : m_columns)
            all << quoteName(c);
        sqlite3_stmt *st = m_db->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE _rowid_ = ?").arg(all.join(QStringLiteral(", ")), quoteName(m_table)));
        bindValue(st, 1, rowid);
        // If the record cannot be read back, the values from the buffer stay in row.
        if (sqlite3_step(st) == SQLITE_ROW)
            row = readRow(st, 0);
        sqlite3_reset(st);
    }
    if (m_editMode == dbEditAdd) {
        // A new record goes to the end of the set, whatever order the query asked for, so the
        // positions of the others hold.
        m_rows << row;
        m_rowids << rowid;
    } else {
        m_rows[m_pos] = row;
    }
    // A rowid and not a position, which is what moveToRow() looks for and what stays right when
    // rows are deleted before it.
    m_lastModified = rowid;
    m_editMode = dbEditNone;
    m_buffer.clear();
    m_touched.clear();
}

void Recordset::Delete()
{
    if (!Updatable() || m_db->recordsReadOnly())
        throw Error(errReadOnly, QStringLiteral("Cannot update. Database or object is read-only."));
    m_editMode = dbEditNone;
    requireCurrent();
    // The file comes first: if the statement throws, the record stays in the set.
    m_db->Execute(QStringLiteral("DELETE FROM %1 WHERE _rowid_ = ?").arg(quoteName(m_table)), {m_rowids[m_pos]});
    m_rows.removeAt(m_pos);
    m_rowids.removeAt(m_pos);
    // m_pos keeps its number and so points at the following record or past the end. The mark keeps
    // that record from being taken for the current one until the next move.
    m_deleted = true;
}

bool Recordset::moveToRow(qint64 rowid)
{
    // A search through the whole list. If the rowid is not there, the position and an edit in
    // progress stay as they are; a set read without rowids finds nothing.
    const qsizetype i = m_rowids.indexOf(rowid);
    if (i < 0)
        return false;
    m_editMode = dbEditNone;
    m_deleted = false;
    m_pos = i;
    return true;
}

void Recordset::Close()
{
    // Clears the copy in memory only; the file and the shared statement are not touched. The
    // fields go too, so a later Value() fails with an item not found, and an unfinished edit is
    // dropped.
    m_rows.clear();
    m_rowids.clear();
    m_fields.clear();
    m_columns.clear();
    m_editMode = dbEditNone;
    m_pos = 0;
}

} // namespace vantrel::dao
