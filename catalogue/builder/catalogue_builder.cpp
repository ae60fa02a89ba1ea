/*
 * Builds an SQLite catalogue file from a folder of CREATE TABLE texts and a folder of
 * tab-separated rows files, paired by base name. Each schema text is parsed into a TableSpec, from
 * which the table is created, its rows inserted and its indexes added, in that order. The
 * TableSpec carries the rules from one step to the next: its columns drive the check of each
 * field, its keys the search for duplicate rows. The work runs in one transaction on a temporary
 * file, which takes the place of the output after success. The first failure ends the build with a
 * message in *error.
 */
#include "catalogue/builder/catalogue_builder.h"

#include "core/textcollation.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace vantrel::catalogue {
namespace {

// Copies the text without its -- comments, each of which becomes one newline. Quoted text and
// [names] pass unchanged, so the dashes in 'a--b' stay. A doubled quote as in 'it''s' closes the
// quote and reopens it at once, which gives the same result.
QString stripComments(const QString &sql)
{
    QString out;
    bool inQuote = false;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (inQuote) {
            out += c;
            if (c == quote)
                inQuote = false;
        } else if (c == u'\'' || c == u'"' || c == u'[') {
            inQuote = true;
            quote = c == u'[' ? QChar(u']') : c;
            out += c;
        } else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            while (i < sql.size() && sql[i] != u'\n')
                ++i;
            // The scan stops on the newline and the loop's own ++i then steps over it, so it is
            // written here. It also keeps the words before and after the comment apart.
            out += u'\n';
        } else {
            out += c;
        }
    }
    return out;
}

// Splits at commas that are not inside parentheses or quotes.
QStringList splitTopLevel(const QString &body)
{
    QStringList parts;
    QString cur;
    int depth = 0;
    QChar quote;
    for (const QChar c : body) {
        // Until the closing character arrives nothing else is interpreted, so a comma or
        // parenthesis inside quotes neither splits nor changes the depth.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'') {
            quote = c;
        } else if (c == u'[') {
            quote = u']';
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            // "Id LONG, Name TEXT(50), KEY (Id, Name)" gives three parts, because the last comma
            // stands at depth 1. The separating comma itself goes into no part.
            parts << cur.trimmed();
            cur.clear();
            continue;
        }
        cur += c;
    }
    // A trailing comma adds no part. An empty item between two commas does become a part, and
    // takeIdentifier then refuses it.
    if (!cur.trimmed().isEmpty())
        parts << cur.trimmed();
    return parts;
}

// Reads an identifier at the start of text: bare, "quoted" or [bracketed]. Returns the rest.
bool takeIdentifier(QString text, QString *name, QString *rest)
{
    text = text.trimmed();
    if (text.isEmpty())
        return false;
    // The name runs to the first closing character: [Unit Price] DOUBLE gives the name Unit Price
    // and the rest DOUBLE.
    if (text[0] == u'"' || text[0] == u'[') {
        const QChar close = text[0] == u'"' ? QChar(u'"') : QChar(u']');
        const qsizetype end = text.indexOf(close, 1);
        if (end < 0)
            return false;
        *name = text.mid(1, end - 1);
        *rest = text.mid(end + 1).trimmed();
        return !name->isEmpty();
    }
    // Bare names are limited to ASCII letters, digits and underscores; a name with a space or an
    // accented letter has to be quoted or bracketed.
    static const QRegularExpression bare(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)"));
    const auto m = bare.match(text);
    if (!m.hasMatch())
        return false;
    *name = m.captured(1);
    *rest = text.mid(m.capturedLength(1)).trimmed();
    return true;
}

// Writes a name as an SQL identifier, with inner quotes doubled so that they do not end it. Names
// with spaces or reserved words thus work in the generated statements.
QString quoted(const QString &name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// The column types a schema may use. parseSchema checks the upper-cased word against this list and
// prints the list in its message. bindField chooses its check by the same names and treats what is
// left over as DATETIME, so a new type needs a branch there as well.
const QStringList &jetTypes()
{
    static const QStringList types{QStringLiteral("TEXT"),    QStringLiteral("LONGTEXT"), QStringLiteral("BYTE"),
                                   QStringLiteral("INTEGER"), QStringLiteral("LONG"),     QStringLiteral("SINGLE"),
                                   QStringLiteral("DOUBLE"),  QStringLiteral("BOOLEAN"),  QStringLiteral("DATETIME"),
                                   QStringLiteral("COUNTER")};
    return types;
}

// Closes the connection at the end of the scope, on early returns too. sqlite3_open can hand out a
// handle even when it fails, and that handle also has to be closed.
struct Db {
    sqlite3 *db = nullptr;
    ~Db() { sqlite3_close(db); }
};
// Finalizes a prepared statement at the end of the scope. It has to go before the Db it belongs
// to, because sqlite3_close refuses a connection that still has unfinalized statements.
struct Stmt {
    sqlite3_stmt *st = nullptr;
    ~Stmt() { sqlite3_finalize(st); }
};

// Reads a whole file as strict UTF-8, so a wrongly encoded file is an error instead of replacement
// characters in the catalogue. The file is not opened in text mode, so carriage returns reach the
// caller.
bool readUtf8(const QString &path, QString *text, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: cannot read: %2").arg(path, f.errorString());
        return false;
    }
    const QByteArray bytes = f.readAll();
    QStringDecoder dec(QStringDecoder::Utf8);
    *text = dec.decode(bytes);
    // The decoder converts when its result is assigned to the text, so its error state means
    // something only after that line.
    if (dec.hasError()) {
        *error = QStringLiteral("%1: not valid UTF-8").arg(path);
        return false;
    }
    // A byte order mark left at the start would become part of the first column name in a rows
    // file, or keep CREATE from being found at the start of a schema.
    if (text->startsWith(QChar(0xFEFF)))
        text->remove(0, 1);
    return true;
}

// Binds one field of a rows file to the insert statement, checked against the column's type.
bool bindField(sqlite3_stmt *st, int index, const ColumnSpec &col, const QString &value, QString *error)
{
    // A null QString stands for the Null that splitRow makes of \N; an empty one is a value. When
    // a bind call itself fails, *error stays empty and loadRows takes SQLite's message instead.
    if (value.isNull())
        return sqlite3_bind_null(st, index) == SQLITE_OK;
    const QString &t = col.jetType;
    if (t == u"TEXT" || t == u"LONGTEXT") {
        // SQLite does not enforce the size in TEXT(n), so it is checked here. size() counts UTF-16
        // units: a character outside the basic plane counts as two.
        if (t == u"TEXT" && value.size() > col.size) {
            *error = QStringLiteral("column %1: text of %2 characters is longer than TEXT(%3)")
                         .arg(col.name).arg(value.size()).arg(col.size);
            return false;
        }
        // SQLITE_TRANSIENT makes SQLite copy the bytes. That is needed because this array is gone
        // when the caller steps the statement.
        const QByteArray utf8 = value.toUtf8();
        return sqlite3_bind_text(st, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    if (value.isEmpty()) {
        *error = QStringLiteral("column %1: empty field in a %2 column (write \\N for Null)").arg(col.name, t);
        return false;
    }
    if (t == u"BYTE" || t == u"INTEGER" || t == u"LONG" || t == u"COUNTER" || t == u"BOOLEAN") {
        static const QRegularExpression integer(QStringLiteral("^-?[0-9]+$"));
        // The pattern comes first because toLongLong alone would also accept forms such as +5.
        // Digits too many for 64 bits pass the pattern but turn ok false in the conversion.
        bool ok = integer.match(value).hasMatch();
        const qlonglong v = ok ? value.toLongLong(&ok) : 0;
        // The starting range holds for LONG and COUNTER; the branches below narrow it. For 300 in
        // a BYTE column hi is 255, so the row is refused.
        qlonglong lo = INT32_MIN, hi = INT32_MAX;
        if (t == u"BYTE") {
            lo = 0;
            hi = 255;
        } else if (t == u"INTEGER") {
            lo = -32768;
            hi = 32767;
        } else if (t == u"BOOLEAN") {
            lo = -1;
            hi = 0;
        }
        if (!ok || v < lo || v > hi) {
            *error = t == u"BOOLEAN"
                         ? QStringLiteral("column %1: \"%2\" is not a BOOLEAN (-1 or 0)").arg(col.name, value)
                         : QStringLiteral("column %1: \"%2\" is not a whole number from %3 to %4")
                               .arg(col.name, value).arg(lo).arg(hi);
            return false;
        }
        return sqlite3_bind_int64(st, index, v) == SQLITE_OK;
    }
    if (t == u"SINGLE" || t == u"DOUBLE") {
        static const QRegularExpression number(QStringLiteral("^-?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?$"));
        bool ok = number.match(value).hasMatch();
        const double v = ok ? value.toDouble(&ok) : 0.0;
        if (!ok || !std::isfinite(v)) {
            *error = QStringLiteral("column %1: \"%2\" is not a number (\".\" as decimal point)").arg(col.name, value);
            return false;
        }
        return sqlite3_bind_double(st, index, v) == SQLITE_OK;
    }
    // DATETIME: ISO date or date and time, stored as that text.
    QDateTime dt = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // A date alone gets midnight: 2024-03-05 is stored as 2024-03-05 00:00:00. With both input
    // forms stored in one fixed-width layout, the order of the texts is the order of the times.
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(value, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!dt.isValid()) {
        *error = QStringLiteral("column %1: \"%2\" is not a date (YYYY-MM-DD [HH:MM:SS])").arg(col.name, value);
        return false;
    }
    const QByteArray iso = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
    return sqlite3_bind_text(st, index, iso.constData(), int(iso.size()), SQLITE_TRANSIENT) == SQLITE_OK;
}

// Loads one rows file: the header line chooses the columns, and each later line becomes one row.
// Rows are inserted as they are read, so after a failure the earlier ones are already in the
// caller's open transaction, which the caller must not commit.
bool loadRows(sqlite3 *db, const TableSpec &table, const QString &path, QString *error)
{
    QString text;
    if (!readUtf8(path, &text, error))
        return false;
    QStringList lines = text.split(u'\n');
    // The newline that ends the file leaves one empty piece, and just that one is dropped. A blank
    // line elsewhere counts as a row with a single empty field, which fails the field count when
    // the header names several columns.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QString &l : lines)
        if (l.endsWith(u'\r'))
            l.chop(1);
    if (lines.isEmpty()) {
        *error = QStringLiteral("%1:1: missing header line with the column names").arg(path);
        return false;
    }
    // Lets the header name columns in a different order or letter case than the schema, and leave
    // some out.
    QHash<QString, int> byName;
    for (int i = 0; i < table.columns.size(); ++i)
        byName.insert(table.columns[i].name.toLower(), i);

    const QStringList header = lines.first().split(u'\t');
    QList<int> colIndex;
    QStringList names;
    for (const QString &h : header) {
        const auto it = byName.constFind(h.toLower());
        if (it == byName.constEnd()) {
            *error = QStringLiteral("%1:1: \"%2\" is not a column of table %3").arg(path, h, table.name);
            return false;
        }
        if (colIndex.contains(*it)) {
            *error = QStringLiteral("%1:1: column \"%2\" named twice").arg(path, h);
            return false;
        }
        // colIndex[i] is the table column that field i belongs to. With the columns Id, Name,
        // Price and the header Price, Id it holds 2, 0; names follows the same order, so fields
        // and placeholders line up.
        colIndex << *it;
        names << quoted(table.columns[*it].name);
    }
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(quoted(table.name), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // Prepared once and reused for the rows below. Preparing it also shows up a mismatch with the
    // table before the first row is read.
    Stmt st;
    if (sqlite3_prepare_v2(db, insert.toUtf8().constData(), -1, &st.st, nullptr) != SQLITE_OK) {
        *error = QStringLiteral("%1:1: %2").arg(path, QString::fromUtf8(sqlite3_errmsg(db)));
        return false;
    }
    // Every lookup key: its columns' positions in the header, and the line that first used each value.
    struct KeyCheck {
        QStringList names;
        QList<int> fieldOf; // position in the header, -1 when the rows file leaves the column out (Null)
        QHash<QString, int> firstLine;
    };
    QList<KeyCheck> keyChecks;
    // parseSchema has already put the key names into the spelling of the column list, so a plain
    // comparison finds them.
    for (const QStringList &key : table.keys) {
        KeyCheck k;
        k.names = key;
        for (const QString &n : key) {
            int at = -1;
            for (int i = 0; i < colIndex.size(); ++i)
                if (table.columns[colIndex[i]].name == n)
                    at = i;
            k.fieldOf << at;
        }
        keyChecks << k;
    }
    for (int ln = 1; ln < lines.size(); ++ln) {
        const QString where = QStringLiteral("%1:%2: ").arg(path).arg(ln + 1);
        QString err;
        const auto fields = splitRow(lines[ln], &err);
        if (!fields) {
            *error = where + err;
            return false;
        }
        if (fields->size() != header.size()) {
            *error = where + QStringLiteral("expected %1 fields, found %2").arg(header.size()).arg(fields->size());
            return false;
        }
        for (KeyCheck &k : keyChecks) {
            // Texts compare without case for every letter, as the program's lookups do; numbers by value,
            // so 40 and 40.0 are one key. A Null in a key column is found by no lookup and is not compared.
            QStringList parts, shown;
            bool hasNull = false;
            for (int c = 0; c < k.names.size(); ++c) {
                const int at = k.fieldOf[c];
                const QString v = at < 0 ? QString() : fields->at(at);
                if (v.isNull()) {
                    hasNull = true;
                    break;
                }
                const ColumnSpec &col = table.columns[colIndex[at]];
                const bool text = col.jetType == u"TEXT" || col.jetType == u"LONGTEXT" || col.jetType == u"DATETIME";
                bool isNumber = false;
                const double d = text ? 0.0 : v.toDouble(&isNumber);
                // Seventeen significant digits keep two different doubles different as text, so no
                // two distinct numbers become one key.
                parts << (text || !isNumber ? v.toCaseFolded() : QString::number(d, 'g', 17));
                shown << v;
            }
            if (hasNull)
                continue;
            // The separator keeps the borders between the parts: without it the keys (ab, c) and
            // (a, bc) would both read abc.
            const QString value = parts.join(QChar(0x1f));
            const auto seen = k.firstLine.constFind(value);
            if (seen != k.firstLine.constEnd()) {
                *error = where + QStringLiteral("duplicate key (%1) = (%2) of table %3; line %4 has it already")
                                     .arg(k.names.join(QStringLiteral(", ")), shown.join(QStringLiteral(", ")), table.name)
                                     .arg(*seen);
                return false;
            }
            k.firstLine.insert(value, ln + 1);
        }
        // A statement that has been stepped must be reset before it takes new bindings. Clearing
        // them as well makes sure no value of the previous row remains.
        sqlite3_reset(st.st);
        sqlite3_clear_bindings(st.st);
        for (int i = 0; i < fields->size(); ++i) {
            // SQLite numbers parameters from 1, the field list from 0.
            if (!bindField(st.st, i + 1, table.columns[colIndex[i]], fields->at(i), &err)) {
                *error = where + (err.isEmpty() ? QString::fromUtf8(sqlite3_errmsg(db)) : err);
                return false;
            }
        }
        if (sqlite3_step(st.st) != SQLITE_DONE) {
            *error = where + QString::fromUtf8(sqlite3_errmsg(db));
            return false;
        }
    }
    return true;
}

} // namespace

// Turns one schema text into a TableSpec: the columns with their checked types, the keys to test
// for duplicates, and the SQLite statements for the table and its indexes. Nothing is executed
// here. On failure the message has no file name; the caller adds it.
std::optional<TableSpec> parseSchema(const QString &sqlText, QString *error)
{
    const QString sql = stripComments(sqlText).trimmed();
    static const QRegularExpression head(QStringLiteral("^CREATE\\s+TABLE\\s+"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = head.match(sql);
    if (!m.hasMatch()) {
        *error = QStringLiteral("expected CREATE TABLE");
        return std::nullopt;
    }
    TableSpec table;
    QString rest;
    if (!takeIdentifier(sql.mid(m.capturedLength()), &table.name, &rest) || !rest.startsWith(u'(')) {
        *error = QStringLiteral("expected a table name and \"(\" after CREATE TABLE");
        return std::nullopt;
    }
    // Indexes of the table may follow its column list: CREATE INDEX <name> ON <table> (<column>, ...);
    QString indexText;
    {
        int depth = 0;
        qsizetype close = -1;
        // Finds the parenthesis that closes the column list. In (Id LONG, Name TEXT(50)) the depth
        // goes 1, 2, 1, 0, and the 0 marks the end; the text after it is kept for the index loop
        // further down.
        for (qsizetype i = 0; i < rest.size() && close < 0; ++i) {
            if (rest[i] == u'(')
                ++depth;
            else if (rest[i] == u')' && --depth == 0)
                close = i;
        }
        if (close > 0) {
            indexText = rest.mid(close + 1).trimmed();
            rest.truncate(close + 1);
            if (indexText.startsWith(u';'))
                indexText = indexText.mid(1).trimmed();
        }
    }
    if (rest.endsWith(u';'))
        rest.chop(1);
    rest = rest.trimmed();
    if (!rest.endsWith(u')')) {
        *error = QStringLiteral("expected \")\" at the end of the column list");
        return std::nullopt;
    }
    const QString body = rest.mid(1, rest.size() - 2);
    // A semicolon inside the column list means that a further statement was drawn into it.
    if (body.contains(u';')) {
        *error = QStringLiteral("one CREATE TABLE per file");
        return std::nullopt;
    }
    static const QRegularExpression tableConstraint(QStringLiteral("^(CONSTRAINT|PRIMARY|UNIQUE|FOREIGN|CHECK)\\b"),
                                                    QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression typeRe(QStringLiteral("^([A-Za-z]+)\\s*(\\(\\s*([0-9]+)\\s*\\))?"));
    static const QRegularExpression primaryKey(QStringLiteral("\\bPRIMARY\\s+KEY\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
    QStringList defs;
    bool haveCounter = false;
    static const QRegularExpression keyConstraint(
        QStringLiteral("^(?:CONSTRAINT\\s+\\S+\\s+)?(?:PRIMARY\\s+KEY|UNIQUE)\\s*\\((.*)\\)\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression columnKey(QStringLiteral("\\b(PRIMARY\\s+KEY|UNIQUE)\\b"),
                                              QRegularExpression::CaseInsensitiveOption);
    QList<QStringList> keyNames;
    // KEY (...) declares a lookup key that only the build checks: it becomes no index, since an index would
    // change the order in which queries without an ordering clause return the rows.
    static const QRegularExpression lookupKey(QStringLiteral("^KEY\\s*\\((.*)\\)\\s*$"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
    for (const QString &item : splitTopLevel(body)) {
        const auto lk = lookupKey.match(item);
        const bool isLookupKey = lk.hasMatch();
        // A KEY item goes into the key list alone. The other constraints are also passed on
        // unchanged for SQLite to enforce; FOREIGN and CHECK do not match keyConstraint and so add
        // no key.
        if (isLookupKey || tableConstraint.match(item).hasMatch()) {
            const auto km = isLookupKey ? lk : keyConstraint.match(item);
            if (km.hasMatch()) {
                QStringList names;
                for (const QString &part : splitTopLevel(km.captured(1))) {
                    QString name, rest;
                    if (!takeIdentifier(part, &name, &rest) || !rest.isEmpty()) {
                        *error = QStringLiteral("cannot read the key column \"%1\"").arg(part);
                        return std::nullopt;
                    }
                    names << name;
                }
                keyNames << names;
            }
            if (!isLookupKey)
                defs << item;
            continue;
        }
        ColumnSpec col;
        QString tail;
        if (!takeIdentifier(item, &col.name, &tail)) {
            *error = QStringLiteral("cannot read the column definition \"%1\"").arg(item);
            return std::nullopt;
        }
        const auto tm = typeRe.match(tail);
        col.jetType = tm.captured(1).toUpper();
        if (!tm.hasMatch() || !jetTypes().contains(col.jetType)) {
            *error = QStringLiteral("column %1: unknown type \"%2\" (use %3)")
                         .arg(col.name, tail, jetTypes().join(QStringLiteral(", ")));
            return std::nullopt;
        }
        const bool sized = !tm.captured(2).isEmpty();
        if (col.jetType == u"TEXT") {
            // Without a size the capture is empty and toInt gives 0, so a plain TEXT fails the
            // check below just as TEXT(0) and TEXT(300) do.
            col.size = tm.captured(3).toInt();
            if (!sized || col.size < 1 || col.size > 255) {
                *error = QStringLiteral("column %1: TEXT needs a size from 1 to 255, e.g. TEXT(50)").arg(col.name);
                return std::nullopt;
            }
        } else if (sized) {
            *error = QStringLiteral("column %1: only TEXT takes a size").arg(col.name);
            return std::nullopt;
        }
        QString constraints = tail.mid(tm.capturedLength()).trimmed();
        // PRIMARY KEY or UNIQUE behind a column makes a key of that one column, so a duplicate is
        // reported with the line that had it first. A COUNTER is left out; there SQLite's own
        // primary key refuses the duplicate during the insert.
        if (col.jetType != u"COUNTER" && columnKey.match(constraints).hasMatch())
            keyNames << QStringList{col.name};
        QString sqliteType;
        // NOCASE makes comparisons in this column ignore case. buildCatalogue replaces SQLite's
        // collation of that name before this text is executed.
        if (col.jetType == u"TEXT")
            sqliteType = QStringLiteral("TEXT(%1) COLLATE NOCASE").arg(col.size);
        else if (col.jetType == u"LONGTEXT")
            sqliteType = QStringLiteral("LONGTEXT COLLATE NOCASE");
        else if (col.jetType == u"COUNTER") {
            if (haveCounter) {
                *error = QStringLiteral("column %1: a table has at most one COUNTER").arg(col.name);
                return std::nullopt;
            }
            haveCounter = true;
            // The type text below already says PRIMARY KEY, and SQLite refuses a second one. "Id
            // COUNTER PRIMARY KEY" becomes "Id" INTEGER PRIMARY KEY AUTOINCREMENT, the one type
            // with which SQLite permits AUTOINCREMENT.
            constraints.remove(primaryKey);
            sqliteType = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        } else
            sqliteType = col.jetType;
        defs << (quoted(col.name) + u' ' + sqliteType + (constraints.isEmpty() ? QString() : u' ' + constraints));
        table.columns << col;
    }
    if (table.columns.isEmpty()) {
        *error = QStringLiteral("table %1 has no columns").arg(table.name);
        return std::nullopt;
    }
    // Key names are resolved after the whole list is read, since a key item may stand before its
    // columns. The declared spelling replaces the one used in the key, which loadRows relies on.
    for (const QStringList &names : keyNames) {
        QStringList key;
        for (const QString &n : names) {
            const auto it = std::find_if(table.columns.cbegin(), table.columns.cend(),
                                         [&](const ColumnSpec &c) { return c.name.compare(n, Qt::CaseInsensitive) == 0; });
            if (it == table.columns.cend()) {
                *error = QStringLiteral("key column %1 is not a column of table %2").arg(n, table.name);
                return std::nullopt;
            }
            key << it->name;
        }
        table.keys << key;
    }
    table.sqliteDdl = QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(quoted(table.name), defs.join(QStringLiteral(",\n  ")));
    static const QRegularExpression indexRe(
        QStringLiteral("^CREATE\\s+INDEX\\s+([A-Za-z_][A-Za-z0-9_]*)\\s+ON\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*\\(([^)]*)\\)\\s*;?\\s*"),
        QRegularExpression::CaseInsensitiveOption);
    // Each round matches one statement at the start of the text and cuts it off together with its
    // semicolon and the blanks after it. The loop ends when nothing remains; text that is no plain
    // CREATE INDEX is an error.
    while (!indexText.isEmpty()) {
        const auto im = indexRe.match(indexText);
        if (!im.hasMatch()) {
            *error = QStringLiteral("after the column list only CREATE INDEX <name> ON %1 (<columns>) may follow").arg(table.name);
            return std::nullopt;
        }
        // Table and column names in an index must match the declared ones in letter case too,
        // unlike those in key constraints.
        if (im.captured(2) != table.name) {
            *error = QStringLiteral("index %1 is on table %2, not on %3").arg(im.captured(1), im.captured(2), table.name);
            return std::nullopt;
        }
        QStringList cols;
        for (const QString &c : im.captured(3).split(u',')) {
            // A column, optionally followed by ASC or DESC.
            QString name = c.trimmed();
            QString order;
            // The leading blank belongs to the suffix, so a column that is itself named Desc is
            // not cut. "Price desc" gives the name Price and the order DESC, written out as
            // "Price" DESC.
            for (const char *o : {" DESC", " ASC"}) {
                if (name.endsWith(QLatin1String(o), Qt::CaseInsensitive)) {
                    order = QLatin1String(o).toString();
                    name.chop(order.size());
                    name = name.trimmed();
                }
            }
            const bool known = std::any_of(table.columns.cbegin(), table.columns.cend(),
                                           [&](const ColumnSpec &col) { return col.name == name; });
            if (!known) {
                *error = QStringLiteral("index %1: no column \"%2\"").arg(im.captured(1), name);
                return std::nullopt;
            }
            cols << quoted(name) + order;
        }
        table.indexDdl << QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                              .arg(quoted(im.captured(1)), quoted(table.name), cols.join(QStringLiteral(", ")));
        indexText = indexText.mid(im.capturedLength());
    }
    return table;
}

// Splits one line at its tabs and decodes the escapes in each field. Decoding comes after the
// split, so an escaped tab is part of the text and adds no field. A field that is exactly \N
// becomes a null QString, an empty field an empty one; bindField depends on that difference.
std::optional<QStringList> splitRow(const QString &line, QString *error)
{
    QStringList fields;
    for (const QString &raw : line.split(u'\t')) {
        if (raw == QStringLiteral("\\N")) {
            fields << QString();
            continue;
        }
        QString v = QStringLiteral(""); // empty but not Null
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] != u'\\') {
                v += raw[i];
                continue;
            }
            // A backslash at the end of the field has no next character; the null QChar stands for
            // that case and selects the first of the two messages below.
            const QChar e = i + 1 < raw.size() ? raw[i + 1] : QChar();
            if (e == u't')
                v += u'\t';
            else if (e == u'n')
                v += u'\n';
            else if (e == u'r')
                v += u'\r';
            else if (e == u'\\')
                v += u'\\';
            else {
                *error = e.isNull() ? QStringLiteral("field %1 ends in a lone backslash").arg(fields.size() + 1)
                                    : QStringLiteral("field %1: unknown escape \\%2 (use \\t, \\n, \\\\ or \\N alone)")
                                          .arg(fields.size() + 1)
                                          .arg(e);
                return std::nullopt;
            }
            // Steps over the character after the backslash. In C:\\temp the second backslash is
            // used up here, so the t behind it stays a letter and the result is C:\temp.
            ++i;
        }
        fields << v;
    }
    return fields;
}

// Builds the catalogue from the two folders and replaces outputPath with it. The result is written
// beside the output under a temporary name, so errors in the schemas or rows leave an existing
// catalogue as it was.
bool buildCatalogue(const QString &schemaDir, const QString &rowsDir, const QString &outputPath, QString *error)
{
    const QDir sdir(schemaDir), rdir(rowsDir);
    const QStringList schemaFiles = sdir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (schemaFiles.isEmpty()) {
        *error = QStringLiteral("%1: no schema files (*.sql)").arg(schemaDir);
        return false;
    }
    // Runs parallel to schemaFiles: tables[i] is the table name expected from schemaFiles[i].
    QStringList tables;
    for (const QString &f : schemaFiles)
        tables << QFileInfo(f).completeBaseName();
    // A rows file without a schema would otherwise be passed over silently, since the loop below
    // goes by the schema files. The check comes before the first write.
    for (const QString &f : rdir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name)) {
        if (!tables.contains(QFileInfo(f).completeBaseName())) {
            *error = QStringLiteral("%1:1: no schema file %2.sql for these rows")
                         .arg(rdir.filePath(f), QFileInfo(f).completeBaseName());
            return false;
        }
    }

    const QString tmpPath = outputPath + QStringLiteral(".tmp");
    // A file left by an interrupted build would be opened with its old tables, and CREATE TABLE
    // would then fail.
    QFile::remove(tmpPath);
    QDir().mkpath(QFileInfo(outputPath).absolutePath());
    bool ok = false;
    {
        Db db;
        if (sqlite3_open(QFile::encodeName(tmpPath).constData(), &db.db) != SQLITE_OK) {
            *error = QStringLiteral("%1: cannot create: %2").arg(tmpPath, QString::fromUtf8(sqlite3_errmsg(db.db)));
            return false;
        }
        // Indexes on text columns are ordered by the same case folding the program compares with.
        sqlite3_create_collation_v2(db.db, "NOCASE", SQLITE_UTF8, nullptr, vantrel::dao::foldingCompare, nullptr);
        // Runs one statement without results and puts the given place in front of SQLite's
        // message, whose memory belongs to SQLite and is freed with sqlite3_free.
        auto exec = [&](const QString &sql, const QString &where) {
            char *msg = nullptr;
            if (sqlite3_exec(db.db, sql.toUtf8().constData(), nullptr, nullptr, &msg) == SQLITE_OK)
                return true;
            *error = where + QString::fromUtf8(msg ? msg : "SQLite error");
            sqlite3_free(msg);
            return false;
        };
        // One transaction covers the tables, rows and indexes. It also spares SQLite a commit, and
        // thus a disk sync, for each inserted row.
        ok = exec(QStringLiteral("BEGIN"), outputPath + QStringLiteral(": "));
        for (qsizetype i = 0; ok && i < schemaFiles.size(); ++i) {
            const QString path = sdir.filePath(schemaFiles[i]);
            QString text, err;
            if (!readUtf8(path, &text, error)) {
                ok = false;
                break;
            }
            const auto table = parseSchema(text, &err);
            if (!table) {
                *error = QStringLiteral("%1:1: %2").arg(path, err);
                ok = false;
                break;
            }
            // The rows file is found by the schema file's name, so the rows reach the right table
            // only if both names agree, letter case included.
            if (table->name != tables[i]) {
                *error = QStringLiteral("%1:1: the file creates table %2; name the file after its table")
                             .arg(path, table->name);
                ok = false;
                break;
            }
            ok = exec(table->sqliteDdl, path + QStringLiteral(":1: "));
            const QString rows = rdir.filePath(tables[i] + QStringLiteral(".tsv"));
            // Rows are optional; without a rows file the table stays empty.
            if (ok && QFile::exists(rows))
                ok = loadRows(db.db, *table, rows, error);
            // Built after the rows, in one pass.
            for (qsizetype k = 0; ok && k < table->indexDdl.size(); ++k)
                ok = exec(table->indexDdl[k], path + QStringLiteral(":1: "));
        }
        // The commit runs only after full success. Otherwise the connection closes at the end of
        // this block with the transaction still open, and SQLite discards it.
        ok = ok && exec(QStringLiteral("COMMIT"), outputPath + QStringLiteral(": "));
    }
    // The block above has ended and the database is closed. Windows would not let an open file be
    // deleted or renamed.
    if (!ok) {
        QFile::remove(tmpPath);
        return false;
    }
    // QFile::rename does not overwrite an existing file, so the old catalogue has to go first.
    QFile::remove(outputPath);
    if (!QFile::rename(tmpPath, outputPath)) {
        *error = QStringLiteral("%1: cannot replace the catalogue").arg(outputPath);
        QFile::remove(tmpPath);
        return false;
    }
    return true;
}

} // namespace vantrel::catalogue
