#pragma once
// Builds the catalogue database (SQLite) from its text sources: one CREATE TABLE per schema file in Jet
// column types, one TAB-separated rows file per table.
#include <QString>
#include <QStringList>
#include <optional>

namespace vantrel::catalogue {

// One column of a schema file, as written there.
struct ColumnSpec {
    QString name;
    QString jetType;   // TEXT, LONGTEXT, BYTE, INTEGER, LONG, SINGLE, DOUBLE, BOOLEAN, DATETIME, COUNTER
    int size = 0;      // characters for TEXT(n)
};

struct TableSpec {
    QString name;
    QList<ColumnSpec> columns;
    // The lookup keys: the columns of every KEY (...) declaration (checked only) and of every PRIMARY KEY or
    // UNIQUE (also an index), as named in the table. No two rows of the rows file may share a key (texts
    // compared without case, numbers by value).
    QList<QStringList> keys;
    QString sqliteDdl; // the statement that creates the table in SQLite
    QStringList indexDdl; // the statements that create its indexes, run after its rows are in
};

// Parses "CREATE TABLE <name> (...)" written with Jet column types and gives the SQLite statement; it may be
// followed by "CREATE INDEX <index> ON <name> (<column>, ...)" statements.
// Text columns compare without case (COLLATE NOCASE, which the program's database layer replaces by a
// Unicode-aware folding); COUNTER becomes SQLite's auto-increment primary key.
std::optional<TableSpec> parseSchema(const QString &sql, QString *error);

// Splits one line of a rows file into its fields; a Null field (\N) is a null QString, an empty field an
// empty non-null QString. Fails on an unknown escape.
std::optional<QStringList> splitRow(const QString &line, QString *error);

// Builds the database at outputPath from every *.sql in schemaDir and the matching *.tsv in rowsDir.
// Errors name the file and line ("path:line: message"). The file is written under a temporary name and
// renamed at the end, so a failed build never leaves a half-built catalogue behind.
bool buildCatalogue(const QString &schemaDir, const QString &rowsDir, const QString &outputPath, QString *error);

} // namespace vantrel::catalogue
