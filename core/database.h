#pragma once
// A small DAO-like database layer over SQLite's C API. It gives the program what it needs of the Jet engine:
// table definitions with typed, sized fields, a counter and an index; record sets by SQL text in their field
// order with moving, finding, adding, editing and deleting; and Jet's behaviour where the program relies on
// it: text compares ignore case (umlauts included), a text longer than its field is refused when it is set,
// "" and Null stay apart, True is any non-zero value.
//
// Jet (Access) files are read through libmdb: their tables are copied into an in-memory SQLite database, so
// the same SQL runs on both; records of such a copy cannot be changed (the file cannot be written here).
//
// Engine errors are thrown as vantrel::dao::Error with Jet's error number and a readable description.
#include "core/daotypes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace vantrel::dao {

enum EditMode : int { dbEditNone = 0, dbEditInProgress = 1, dbEditAdd = 2 };

struct Index {
    QString Name;
    bool Primary = false;
    bool Unique = false;
    bool Required = false;
    bool IgnoreNulls = false;
    QStringList Fields;
};

class Database;

// A table definition. Built by hand and appended to a database with Database::AppendTableDef, or taken from
// an open database with Database::TableDefs()/tableDef(); on a definition taken from a database,
// AppendField and RenameField change the stored table at once, as DAO does.
class TableDef {
public:
    explicit TableDef(QString name = {});
    QString Name;
    QList<Field> Fields;
    QList<Index> Indexes;

    static Field CreateField(const QString &name, int type, int size = 0);
    // Field by name, without regard to case (as Jet looks names up); nullptr when there is none.
    Field *field(const QString &name);
    const Field *field(const QString &name) const;
    void AppendField(const Field &field);
    void RenameField(const QString &from, const QString &to);
    bool isLive() const { return m_db != nullptr; }

private:
    friend class Database;
    Database *m_db = nullptr;
};

class Recordset;

class Database {
public:
    enum class Format { SQLite, Jet };

    // Opens an existing database, recognised by content: an SQLite file directly, a Jet file as an
    // in-memory copy. Throws Error (file missing, not a database, damaged).
    // readOnlyCatalogue: the file is only read and nobody writes it while it is open (the program's
    // catalogue), so SQLite can skip file locking, which makes a small query several times faster.
    static std::unique_ptr<Database> Open(const QString &path, bool readOnlyCatalogue = false);
    // Creates a new, empty SQLite database; the file must not exist yet.
    static std::unique_ptr<Database> Create(const QString &path);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    QString Name() const { return m_path; }
    Format format() const { return m_format; }
    // Records of a Jet copy can't be written back, so they are read only.
    bool recordsReadOnly() const { return m_format == Format::Jet || m_readOnlyFile; }

    QList<TableDef> TableDefs();
    TableDef tableDef(const QString &name); // throws errItemNotFound
    bool hasTable(const QString &name);
    void AppendTableDef(const TableDef &def);

    // A record set on an SQL text or a bare table name; params bind to "?" placeholders in order.
    std::unique_ptr<Recordset> OpenRecordset(const QString &sql, const QVariantList &params = {});
    void Execute(const QString &sql, const QVariantList &params = {});

    void BeginTrans();
    void CommitTrans();
    void Rollback();

    sqlite3 *handle() const { return m_db; }

private:
    friend class Recordset;
    friend class TableDef;
    Database() = default;
    sqlite3_stmt *prepare(const QString &sql); // cached; reset and unbound before it is handed out
    void releaseCache();
    void afterSchemaChange();
    struct Plan {
        QString execSql;
        QString table; // base table when the record set can be written
        bool withRowid = false;
        QList<Field> fields;
        QStringList columns;
    };
    Plan makePlan(const QString &sql);
    [[noreturn]] void throwLast(const QString &context = {}) const;

    sqlite3 *m_db = nullptr;
    QString m_path;
    Format m_format = Format::SQLite;
    bool m_readOnlyFile = false;
    struct Cached {
        sqlite3_stmt *stmt;
        quint64 lastUse; // m_useClock when it was last handed out
    };
    QHash<QString, Cached> m_cache; // prepared statements per SQL text, the least recently used dropped first
    quint64 m_useClock = 0;
    QHash<QString, Plan> m_plans;           // per SQL text
    struct TableInfo {
        QStringList counters; // counter columns (each the table's rowid)
        bool plainRows = false; // no column default and no trigger: a stored row is what was bound
        int schemaVersion = -1; // of the file when this was found
    };
    QHash<QString, TableInfo> m_tables; // per table, for record sets
    const TableInfo &tableInfo(const QString &table);
};

class Recordset {
public:
    ~Recordset();
    Recordset(const Recordset &) = delete;
    Recordset &operator=(const Recordset &) = delete;

    const QList<Field> &Fields() const { return m_fields; }
    int fieldIndex(const QString &name) const; // -1 when there is no such field (names compare without case)
    int RecordCount() const { return int(m_rows.size()); }
    bool AtEOF() const { return m_pos >= m_rows.size(); }
    bool AtBOF() const { return m_pos < 0; }
    bool Updatable() const { return !m_table.isEmpty(); }
    int EditMode() const { return m_editMode; }

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // Jet criteria, e.g. "Control = 'cmdOK' AND Index = 2"; NoMatch() tells whether a record was found.
    void FindFirst(const QString &criteria);
    void FindNext(const QString &criteria);
    bool NoMatch() const { return m_noMatch; }

    // The value of a field of the current record (or of the edit buffer during AddNew/Edit): a null QVariant
    // for Null; QString for text, int for whole numbers, bool, float, double or QDateTime otherwise.
    QVariant Value(const QString &name) const;
    QVariant Value(int index) const;
    // Sets a field of the edit buffer, converted to the field's type; throws when it does not fit.
    void SetValue(const QString &name, const QVariant &value);

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    void Close();
    // The counter (rowid) of the record added or changed last by Update.
    qint64 LastModified() const { return m_lastModified; }
    // Moves to the record with that rowid; false when it is not in the record set.
    bool moveToRow(qint64 rowid);

private:
    friend class Database;
    explicit Recordset(Database *db);
    void load(sqlite3_stmt *stmt, bool withRowid);
    void findFrom(qsizetype start, const QString &criteria);
    int requireField(const QString &name) const;
    void requireCurrent() const;
    QVariant convertForField(const Field &field, const QVariant &value) const;
    QList<QVariant> readRow(sqlite3_stmt *stmt, int first) const;
    bool storedAsBound() const;

    Database *m_db;
    QList<Field> m_fields;
    QStringList m_columns; // column names of the base table, per field
    QString m_table;       // base table when updatable
    QList<QList<QVariant>> m_rows;
    QList<qint64> m_rowids;
    qsizetype m_pos = 0;
    bool m_noMatch = true;
    int m_editMode = dbEditNone;
    QList<QVariant> m_buffer;
    QList<bool> m_touched;
    qint64 m_lastModified = 0;
    bool m_deleted = false; // the current record was deleted; the next MoveNext stays in place
    // The INSERT of the last Update that added a record, for the fields it set: a run of additions that set
    // the same fields (an import) reuses the text and its prepared statement.
    QList<bool> m_insertFields;
    QString m_insertSql;
};

// A value as text: numbers in the shortest form with "." as decimal point (15 significant digits, 7 for
// Single), True/False for Booleans, dates as "YYYY-MM-DD" (with " HH:MM:SS" when there is a time).
QString valueToText(const QVariant &value);

} // namespace vantrel::dao
