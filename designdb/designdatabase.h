#pragma once
// The work of the design database dialogs that does not need a window: listing, finding, renaming, deleting,
// saving and loading designs of a design database (table Auslegungen), choosing and creating such a
// database, and importing every design of a V1 database into one.
//
// Every design name reaches the database as a bound value or a quoted literal, so a name is only ever a name.
// Every record is written inside a transaction: a failed write leaves the database as it was.
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class CDBAccess;
class CDoc;

namespace vantrel::dao {
class Recordset;
}

namespace vantrel::designdb {

// The length of the design table's field Auslegung.
inline constexpr int kNameLength = 50;

// The texts: the database is in use by another program; the import's target is its own V1 database.
QString databaseInUseText();
QString targetIsV1SourceText();

// True when both paths name one existing file (after following links: same device and inode).
bool isSameFile(const QString &a, const QString &b);

// The engine's description as one short line for a message, preceded by a line break; empty when there is
// none. A query text the description may carry is never part of it.
QString shortEngineLine(const QString &description);

// One design as the dialogs list it.
struct DesignRow {
    std::int32_t id = 0;
    QString name;      // Auslegung
    QString date;      // Datum as stored, "YYYY-MM-DD"
    QString customer;  // Kunde
    QString project;   // Projekt
    QString person;    // Sachbearbeiter
    QString orderBase; // BestNrBasis
    QString version;   // Version
};

// The text of a row in a grid column: 0 name, 1 stored date, 2 date as shown (FormatIsoDate), 3 customer,
// 4 project, 5 person in charge, 6 order-number base, 7 version.
QString columnText(const DesignRow &row, int column);

// Sorts the rows by a grid column as text without regard to case; the shown date (column 2) sorts by the
// stored date. Rows with equal keys keep their order.
void sortRows(QList<DesignRow> &rows, int column, bool ascending);

// The designs of the open database in the table's order. On an error, ok becomes false and the rows read
// so far are returned.
QList<DesignRow> listDesigns(CDBAccess &db, bool *ok);

// The number N for the next default name "Unnamed" + N: the highest UnbenanntNr plus 1 (1 when there is
// none). Throws vantrel::dao::Error.
std::int32_t nextUnnamedNumber(CDBAccess &db);

// The ID of the first design (in the table's order) named name, letter case ignored; -1 for none.
// Throws vantrel::dao::Error.
std::int32_t findDesignByName(CDBAccess &db, const QString &name);

// The record set "SELECT * FROM Auslegungen WHERE ID = id" on its record; nullptr when the design is gone.
std::unique_ptr<vantrel::dao::Recordset> openDesign(CDBAccess &db, std::int32_t id);

// What a command that writes to the database came to.
struct WriteResult {
    enum Status {
        Done,
        NoDatabase,  // no database is open
        NotFound,    // the design is gone; nothing changed
        ReadOnly,    // an Access file or a write-protected file: nothing can be written
        NameTooLong, // more than kNameLength characters; nothing changed
        NotWritten,  // the document's values did not fit (SaveDB has told the user); nothing changed
        Failed,      // the engine refused (locked, damaged, disk full); nothing changed
    };
    Status status = Done;
    QString description; // the engine's description for Failed
    int errorNumber = 0; // the engine's error number for Failed (vantrel::dao::ErrorNumber)
    bool ok() const { return status == Done; }
};

// Tells the user what a write came to: nothing for Done, NotFound and NotWritten (SaveDB has told), else the
// translated text of the failure; for an engine failure the engine's description at most as one short line.
void reportWriteResult(const WriteResult &result);

// The text of an engine failure (the database in use by another program, or not changed) with its short line.
QString engineFailureText(int errorNumber, const QString &description);

// A failure of the database as a whole (locked, full, failing, read-only, damaged) rather than of one design's
// values: nothing more can be written.
bool isEngineFailure(int errorNumber);

// True when the open database's records can't be written here (an Access file, a write-protected file).
bool isReadOnly(CDBAccess &db);

WriteResult renameDesign(CDBAccess &db, std::int32_t id, const QString &newName);
WriteResult deleteDesign(CDBAccess &db, std::int32_t id);

// Saves doc under name: over the first design of that name (letter case ignored; it keeps its ID), else as a
// new design. Version "V2"; UnbenanntNr = defaultNumber when name equals defaultName, else as it was. The
// document's item 34 becomes "D" and item 33 the name, and SaveDB clears its changed flag; when nothing was
// stored the two items are put back as they were.
WriteResult saveDesign(CDBAccess &db, CDoc &doc, const QString &name, const QString &defaultName,
                       std::int32_t defaultNumber);

// Writes doc into the stored design `id` (its name, version and number stay as they are) in one transaction;
// SaveDB clears the document's changed flag. NotFound when the design is gone; on any failure nothing is
// stored and the document stays changed.
WriteResult saveDesignRecord(CDBAccess &db, CDoc &doc, std::int32_t id);

// Opens the file as a design database of this version: Init; with upgrade, UpdateNewFields (which leaves a
// V1 or foreign database untouched); Check_if_V2Database. On false the object has no database open.
// error, when given, gets the engine's error number of a failed opening or upgrade (0 when the file opened
// but is no design database of this version).
bool openDesignDatabase(CDBAccess &db, const QString &path, bool upgrade, int *error = nullptr);

// Creates a new design database with its design table. On false no database is open and no file is left.
bool createDesignDatabase(CDBAccess &db, const QString &path);

// Deletes the file; false when that fails.
bool deleteDatabaseFile(const QString &path);

// The import of every design of a V1 database into a design database.
struct ImportResult {
    enum Status {
        Done,
        NoDesigns,        // the V1 table holds no record; nothing was written
        V1NotOpened,      // the V1 database can't be opened or has no V1 design table
        TargetNotOpened,  // the target can't be opened or is no design database of this version
        TargetReadOnly,   // the target can't be written (an Access file, write-protected)
        TargetIsSource,   // the target is the V1 database itself: nothing is opened for writing
        RolledBack,       // writing the target failed (a refused record, locked, disk full): nothing of the
                          // import was kept (failed = total, errorNumber tells why)
    };
    Status status = Done;
    int total = 0;      // V1 records
    int written = 0;    // designs stored in the target
    int incomplete = 0; // stored designs whose sensor choice had to be relaxed
    int failed = 0;     // records that could not be converted or written (not stored)
    QString description; // the engine's description of the first failure
    int errorNumber = 0; // its error number
};

// Converts every V1 record in a document of its own (gDoc is not touched) and stores it as a new design
// with Version "V1", Auslegung from AuslegungsNr (cut to kNameLength characters) and Datum from Erstellt_am.
// The V1 database is only read. All designs are written in one transaction: when the database fails to
// store one (or to commit), the import is rolled back whole. start gets the number of records before the
// first one is converted, progress the number of records done after each.
ImportResult importV1Database(const QString &v1Path, const QString &targetPath,
                              const std::function<void(int total)> &start = {},
                              const std::function<void(int done)> &progress = {});

// Erstellt_am as "YYYY-MM-DD": a date value or a date text; other texts as they stand; Null or "" gives "".
QString v1DateText(const QVariant &value);

} // namespace vantrel::designdb
