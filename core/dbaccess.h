#pragma once
// Every database access of the program: one object wraps one open database (the catalogue, a design
// database, a V1 database), hands out record sets for SQL texts, reads single fields with fixed defaults for
// Null, builds the design table Auslegungen in a new design database, tells the V2 and V1 layouts apart and
// brings an older V2 design table up to the current layout.
//
// Errors of the engine in CreateFields, UpdateNewFields, GetRecordset and the Get* reads are thrown as
// vantrel::dao::Error and reach the caller; Init, Create and the two checks report failure by their result.
#include "core/database.h"

#include <QString>
#include <QVariantList>
#include <future>
#include <memory>

class CDBAccess {
public:
    CDBAccess();
    ~CDBAccess();
    CDBAccess(const CDBAccess &) = delete;
    CDBAccess &operator=(const CDBAccess &) = delete;

    // Opens an existing database file (closing the one open before); false when it can't be opened.
    bool Init(const QString &spath);
    // Starts opening the database file on another thread; the next Init() of the same file waits for that
    // and takes its outcome instead of opening the file itself. Opening checks the whole file, which at
    // start-up is done while the first window is being built.
    void PrepareInit(const QString &spath);
    // Creates a new design database file; false when it exists already or can't be made.
    bool Create(const QString &spath);
    // Builds the design table Auslegungen; nothing when no database is open.
    void CreateFields();
    // A record set on an SQL text or a bare table name; nullptr when no database is open.
    std::unique_ptr<vantrel::dao::Recordset> GetRecordset(const QString &sql);
    // The same with values bound to "?" placeholders, the safe way to put outside values into a query.
    std::unique_ptr<vantrel::dao::Recordset> GetRecordset(const QString &sql, const QVariantList &params);
    // Field reads of the current record: Null gives "" or 0. Numbers are written with "." as decimal point.
    QString GetString(vantrel::dao::Recordset &rs, const QString &name);
    // Rounded half to even; a text is read as a number with "." as decimal point (error 13 when it is none).
    std::int32_t GetLong(vantrel::dao::Recordset &rs, const QString &name);
    double GetDouble(vantrel::dao::Recordset &rs, const QString &name);
    bool is_initialized() const { return m_initialized; }
    // The engine's error number of the last Init or Create that failed (0 after a success), so that a caller
    // can tell a database in use by another program from one that is not a database.
    int lastOpenError() const { return m_lastOpenError; }
    bool Check_if_V1Database();
    bool Check_if_V2Database();
    // Adds FB5% and renames Branche to Length. Only a design table that passes Check_if_V2Database is
    // changed, so a V1 or foreign database chosen by mistake is never altered; without a table Auslegungen
    // it fails with error 3265.
    void UpdateNewFields();

    // The open database, or nullptr.
    vantrel::dao::Database *database() const { return m_db.get(); }
    // The field definitions of the design table as CreateFields builds them, in order.
    static const QList<vantrel::dao::Field> &designTableFields();

private:
    bool FieldExists(const QString &name, const vantrel::dao::TableDef &tabledef) const;

    bool m_initialized = false;
    int m_lastOpenError = 0;
    std::unique_ptr<vantrel::dao::Database> m_db;
    QString m_preparedPath;
    std::future<std::unique_ptr<vantrel::dao::Database>> m_prepared;
};

// The catalogue, opened by the start procedure for the program's whole life. The program only reads it, so
// gDB opens its file read only and without file locking (records can't be changed through gDB).
extern CDBAccess gDB;
