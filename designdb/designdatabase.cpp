#include "designdb/designdatabase.h"

#include "core/dbaccess.h"
#include "core/document.h"
#include "core/filehelpers.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/texts.h"

#include <QCollator>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>

using vantrel::dao::Database;
using vantrel::dao::Recordset;

namespace vantrel::designdb {

namespace {

const QString kDesignTable = QStringLiteral("Auslegungen");
const QString kAllDesigns = QStringLiteral("SELECT * FROM Auslegungen");

QString describe(const std::exception &e)
{
    if (const auto *d = dynamic_cast<const dao::Error *>(&e))
        return d->description();
    return QString::fromLocal8Bit(e.what());
}

int errorNumberOf(const std::exception &e)
{
    const auto *d = dynamic_cast<const dao::Error *>(&e);
    return d ? d->number() : dao::errOther;
}

WriteResult failure(const std::exception &e)
{
    WriteResult r;
    r.errorNumber = errorNumberOf(e);
    r.status = r.errorNumber == dao::errReadOnly ? WriteResult::ReadOnly : WriteResult::Failed;
    r.description = describe(e);
    return r;
}

WriteResult status(WriteResult::Status s)
{
    WriteResult r;
    r.status = s;
    return r;
}

// Ends a write that did not go through: the pending addition or edit is dropped and the transaction rolled
// back, so the record is stored either whole or not at all.
void abandon(Database &db, Recordset *rs)
{
    try {
        if (rs && rs->EditMode() != dao::dbEditNone)
            rs->CancelUpdate();
        db.Rollback();
    } catch (const std::exception &) {
        // The connection is gone; SQLite rolls an open transaction back when it closes.
    }
}

// The record of the design with this ID in a record set of the whole table, or nullptr.
std::unique_ptr<Recordset> findById(CDBAccess &db, std::int32_t id)
{
    auto rs = db.GetRecordset(kAllDesigns);
    if (!rs)
        return nullptr;
    rs->FindFirst(QStringLiteral("ID = %1").arg(id));
    if (rs->NoMatch())
        return nullptr;
    return rs;
}

void closeDatabase(CDBAccess &db)
{
    db.Init(QString()); // opening nothing closes what was open
}

constexpr int kTextDatabaseInUse = 1000;
constexpr int kTextTargetIsV1Source = 1001;

} // namespace

QString databaseInUseText() { return GetText(kTextDatabaseInUse); }
QString targetIsV1SourceText() { return GetText(kTextTargetIsV1Source); }

bool isSameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

QString shortEngineLine(const QString &description)
{
    QString line = description.section(QLatin1Char('\n'), 0, 0).trimmed();
    constexpr int kLongest = 120;
    if (line.size() > kLongest)
        line = line.left(kLongest - 3) + QStringLiteral("...");
    return line.isEmpty() ? QString() : QLatin1Char('\n') + line;
}

QString engineFailureText(int errorNumber, const QString &description)
{
    if (errorNumber == dao::errFileInUse)
        return databaseInUseText();
    return GetText(535) + shortEngineLine(description);
}

void reportWriteResult(const WriteResult &r)
{
    switch (r.status) {
    case WriteResult::Done:
    case WriteResult::NotFound:
    case WriteResult::NotWritten: // SaveDB has shown text 512
        break;
    case WriteResult::NoDatabase:
        MsgBox(GetText(513));
        break;
    case WriteResult::ReadOnly:
        MsgBox(GetText(530));
        break;
    case WriteResult::NameTooLong:
        MsgBox(GetText(531));
        break;
    case WriteResult::Failed:
        MsgBox(engineFailureText(r.errorNumber, r.description), vbOKOnly, GetText(500));
        break;
    }
}

QString columnText(const DesignRow &row, int column)
{
    switch (column) {
    case 0:
        return row.name;
    case 1:
        return row.date;
    case 2:
        return FormatIsoDate(row.date);
    case 3:
        return row.customer;
    case 4:
        return row.project;
    case 5:
        return row.person;
    case 6:
        return row.orderBase;
    case 7:
        return row.version;
    default:
        return {};
    }
}

void sortRows(QList<DesignRow> &rows, int column, bool ascending)
{
    const int key = column == 2 ? 1 : column;
    // The general (English) sort order, as the design databases sort: umlauts go with their letters.
    QCollator collator{QLocale(QLocale::English)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(rows.begin(), rows.end(), [&](const DesignRow &a, const DesignRow &b) {
        const int c = collator.compare(columnText(a, key), columnText(b, key));
        return ascending ? c < 0 : c > 0;
    });
}

QList<DesignRow> listDesigns(CDBAccess &db, bool *ok)
{
    QList<DesignRow> rows;
    *ok = false;
    try {
        auto rs = db.GetRecordset(kAllDesigns);
        if (!rs)
            return rows;
        for (; !rs->AtEOF(); rs->MoveNext()) {
            DesignRow r;
            r.id = db.GetLong(*rs, QStringLiteral("ID"));
            r.name = db.GetString(*rs, QStringLiteral("Auslegung"));
            r.date = db.GetString(*rs, QStringLiteral("Datum"));
            r.customer = db.GetString(*rs, QStringLiteral("Kunde"));
            r.project = db.GetString(*rs, QStringLiteral("Projekt"));
            r.person = db.GetString(*rs, QStringLiteral("Sachbearbeiter"));
            r.orderBase = db.GetString(*rs, QStringLiteral("BestNrBasis"));
            r.version = db.GetString(*rs, QStringLiteral("Version"));
            rows << r;
        }
        *ok = true;
    } catch (const std::exception &) {
    }
    return rows;
}

std::int32_t nextUnnamedNumber(CDBAccess &db)
{
    auto rs = db.GetRecordset(QStringLiteral("SELECT UnbenanntNr FROM Auslegungen ORDER BY UnbenanntNr"));
    if (!rs)
        throw dao::Error(dao::errObjectRequired, QStringLiteral("No database is open."));
    if (rs->RecordCount() == 0)
        return 1;
    rs->MoveLast();
    const std::int32_t last = db.GetLong(*rs, QStringLiteral("UnbenanntNr")); // Null counts as 0
    if (last == INT32_MAX)
        throw dao::Error(dao::errOverflow, QStringLiteral("Overflow."));
    return last + 1;
}

std::int32_t findDesignByName(CDBAccess &db, const QString &name)
{
    auto rs = db.GetRecordset(kAllDesigns);
    if (!rs)
        return -1;
    // The name stands in the criteria as a literal with its quotes doubled: it is compared, never run.
    rs->FindFirst(QStringLiteral("Auslegung = ") + dao::quoteText(name));
    if (rs->NoMatch())
        return -1;
    return db.GetLong(*rs, QStringLiteral("ID"));
}

std::unique_ptr<Recordset> openDesign(CDBAccess &db, std::int32_t id)
{
    auto rs = db.GetRecordset(QStringLiteral("SELECT * FROM Auslegungen WHERE ID = ?"), {id});
    if (!rs || rs->RecordCount() == 0)
        return nullptr;
    return rs;
}

bool isReadOnly(CDBAccess &db)
{
    Database *d = db.database();
    if (!d)
        return false;
    return d->recordsReadOnly() || sqlite3_db_readonly(d->handle(), "main") == 1;
}

namespace {

// Thrown by a change whose values SaveDB refused (it has told the user): rolled back like any failure.
struct NotWrittenSignal : std::exception {};

// Finds the record of design `id` and changes it in one transaction; `change` may throw, which rolls back.
WriteResult changeDesignRecord(CDBAccess &db, std::int32_t id, const std::function<void(Recordset &)> &change)
{
    if (isReadOnly(db))
        return status(WriteResult::ReadOnly);
    std::unique_ptr<Recordset> rs;
    try {
        rs = findById(db, id);
    } catch (const std::exception &e) {
        return failure(e);
    }
    if (!rs)
        return status(WriteResult::NotFound);
    Database &d = *db.database();
    try {
        d.BeginTrans();
        change(*rs);
        d.CommitTrans();
    } catch (const NotWrittenSignal &) {
        abandon(d, rs.get());
        return status(WriteResult::NotWritten);
    } catch (const std::exception &e) {
        abandon(d, rs.get());
        return failure(e);
    }
    return status(WriteResult::Done);
}

} // namespace

WriteResult renameDesign(CDBAccess &db, std::int32_t id, const QString &newName)
{
    if (!db.database())
        return status(WriteResult::NoDatabase);
    if (newName.size() > kNameLength)
        return status(WriteResult::NameTooLong);
    return changeDesignRecord(db, id, [&newName](Recordset &rs) {
        rs.Edit();
        rs.SetValue(QStringLiteral("Auslegung"), newName);
        rs.Update();
    });
}

WriteResult deleteDesign(CDBAccess &db, std::int32_t id)
{
    if (!db.database())
        return status(WriteResult::NoDatabase);
    return changeDesignRecord(db, id, [](Recordset &rs) { rs.Delete(); });
}

WriteResult saveDesign(CDBAccess &db, CDoc &doc, const QString &name, const QString &defaultName,
                       std::int32_t defaultNumber)
{
    if (!db.database())
        return status(WriteResult::NoDatabase);
    if (name.size() > kNameLength)
        return status(WriteResult::NameTooLong);
    if (isReadOnly(db))
        return status(WriteResult::ReadOnly);
    std::unique_ptr<Recordset> rs;
    try {
        rs = db.GetRecordset(kAllDesigns);
        rs->FindFirst(QStringLiteral("Auslegung = ") + dao::quoteText(name));
    } catch (const std::exception &e) {
        return failure(e);
    }
    const QString oldName = doc.GetData(DocItem::Auslegung);
    const QString oldKind = doc.GetData(DocItem::StorageKind);
    const bool wasChanged = doc.UserChangedData();
    // A design that was not stored is not a database design: its items and changed flag go back.
    auto restoreDocument = [&] {
        const bool suppress = gSuppressChanged;
        gSuppressChanged = false;
        doc.PutData(DocItem::StorageKind, oldKind, false);
        doc.PutData(DocItem::Auslegung, oldName, false);
        gSuppressChanged = suppress;
        if (!wasChanged)
            doc.Reset_UserChangedData();
    };
    Database &d = *db.database();
    try {
        d.BeginTrans();
        if (rs->NoMatch())
            rs->AddNew();
        else
            rs->Edit(); // overwritten without a question; the design keeps its ID
        rs->SetValue(QStringLiteral("Version"), QStringLiteral("V2"));
        rs->SetValue(QStringLiteral("Auslegung"), name);
        if (name == defaultName)
            rs->SetValue(QStringLiteral("UnbenanntNr"), defaultNumber);
        doc.PutData(DocItem::StorageKind, QStringLiteral("D"), false);
        doc.PutData(DocItem::Auslegung, name, false);
        doc.SaveDB(*rs);
        if (rs->EditMode() == dao::dbEditNone) {
            // SaveDB has shown text 512 and dropped the pending record.
            abandon(d, rs.get());
            restoreDocument();
            return status(WriteResult::NotWritten);
        }
        rs->Update();
        d.CommitTrans();
    } catch (const std::exception &e) {
        abandon(d, rs.get());
        restoreDocument();
        return failure(e);
    }
    return status(WriteResult::Done);
}

WriteResult saveDesignRecord(CDBAccess &db, CDoc &doc, std::int32_t id)
{
    if (!db.database())
        return status(WriteResult::NoDatabase);
    const bool wasChanged = doc.UserChangedData();
    WriteResult r = changeDesignRecord(db, id, [&doc](Recordset &rs) {
        rs.Edit();
        doc.SaveDB(rs);
        if (rs.EditMode() == dao::dbEditNone)
            throw NotWrittenSignal{};
        rs.Update();
    });
    // SaveDB clears the changed flag before the record is stored: a design that was not stored stays changed.
    if (!r.ok() && wasChanged && !doc.UserChangedData())
        doc.PutData(DocItem::StorageKind, doc.GetData(DocItem::StorageKind), false);
    return r;
}

bool openDesignDatabase(CDBAccess &db, const QString &path, bool upgrade, int *error)
{
    if (error)
        *error = 0;
    if (!db.Init(path)) {
        if (error)
            *error = db.lastOpenError();
        return false;
    }
    try {
        if (upgrade)
            db.UpdateNewFields(); // changes only a table that is already of this version's layout
    } catch (const std::exception &e) {
        if (error)
            *error = errorNumberOf(e);
        closeDatabase(db);
        return false;
    }
    if (!db.Check_if_V2Database()) {
        closeDatabase(db);
        return false;
    }
    return true;
}

bool createDesignDatabase(CDBAccess &db, const QString &path)
{
    if (!db.Create(path))
        return false;
    try {
        db.CreateFields();
    } catch (const std::exception &) {
        closeDatabase(db);
        QFile::remove(path);
        return false;
    }
    return true;
}

bool deleteDatabaseFile(const QString &path) { return QFile::remove(path); }

QString v1DateText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString(QLatin1String(""));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    const QString text = value.toString().trimmed();
    for (const char *format : {"yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "d.M.yyyy", "d.M.yyyy H:mm:ss"}) {
        const QDateTime dt = QDateTime::fromString(text, QString::fromLatin1(format));
        if (dt.isValid())
            return dt.toString(QStringLiteral("yyyy-MM-dd"));
    }
    return text;
}

ImportResult importV1Database(const QString &v1Path, const QString &targetPath,
                              const std::function<void(int total)> &start,
                              const std::function<void(int done)> &progress)
{
    ImportResult result;
    CDBAccess v1;
    std::unique_ptr<Recordset> source;
    if (!v1.Init(v1Path))
        result.errorNumber = v1.lastOpenError();
    else if (v1.Check_if_V1Database()) {
        try {
            source = v1.GetRecordset(kDesignTable);
        } catch (const std::exception &e) {
            result.description = describe(e);
        }
    }
    if (!source) {
        result.status = ImportResult::V1NotOpened;
        return result;
    }
    result.total = source->RecordCount();
    if (result.total == 0) {
        result.status = ImportResult::NoDesigns;
        return result;
    }

    // The V1 database is only ever read; a target that is the same file would be written over it.
    if (isSameFile(v1Path, targetPath)) {
        result.status = ImportResult::TargetIsSource;
        return result;
    }
    CDBAccess target;
    if (!openDesignDatabase(target, targetPath, true, &result.errorNumber)) {
        result.status = ImportResult::TargetNotOpened;
        return result;
    }
    if (isReadOnly(target)) {
        result.status = ImportResult::TargetReadOnly;
        return result;
    }
    std::unique_ptr<Recordset> rs;
    try {
        rs = target.GetRecordset(kDesignTable);
    } catch (const std::exception &e) {
        result.status = ImportResult::TargetNotOpened;
        result.description = describe(e);
        return result;
    }
    Database &d = *target.database();

    if (start)
        start(result.total);
    // One transaction for the whole import: one write to the disk at the end instead of one per design, and
    // a failure of the database (a full disk, a refused record) leaves nothing of the import behind.
    // Designs that cannot be converted, or whose values do not fit their columns, are left out singly
    // before anything of them is written.
    int done = 0;
    try {
        d.BeginTrans();
        for (source->MoveFirst(); !source->AtEOF(); source->MoveNext()) {
            auto fail = [&](const QString &description) {
                ++result.failed;
                if (result.description.isEmpty())
                    result.description = description;
            };
            auto step = [&] {
                if (progress)
                    progress(++done);
            };
            // Each design is converted in a fresh document, so nothing carries over from the one before.
            CDoc conversion;
            bool complete = false;
            QString name, date;
            try {
                complete = conversion.LoadDB_V1(*source);
                name = v1.GetString(*source, QStringLiteral("AuslegungsNr")).left(kNameLength);
                date = v1DateText(source->Value(QStringLiteral("Erstellt_am")));
            } catch (const std::exception &e) {
                fail(describe(e));
                step();
                continue;
            }
            try {
                rs->AddNew();
                rs->SetValue(QStringLiteral("Version"), QStringLiteral("V1"));
                rs->SetValue(QStringLiteral("Auslegung"), name);
                conversion.SaveDB(*rs);
                if (rs->EditMode() != dao::dbEditNone)
                    rs->SetValue(QStringLiteral("Datum"), date);
            } catch (const std::exception &e) {
                // A value the record does not take; nothing of this design has been written.
                if (rs->EditMode() != dao::dbEditNone)
                    rs->CancelUpdate();
                fail(describe(e));
                step();
                continue;
            }
            if (rs->EditMode() == dao::dbEditNone) {
                // SaveDB has shown text 512; the design is not stored at all.
                fail(QString());
                step();
                continue;
            }
            rs->Update();
            ++result.written;
            if (!complete)
                ++result.incomplete;
            step();
        }
        d.CommitTrans();
    } catch (const std::exception &e) {
        abandon(d, rs.get());
        result.status = ImportResult::RolledBack;
        result.errorNumber = errorNumberOf(e);
        result.failed = result.total;
        result.written = 0;
        result.incomplete = 0;
        result.description = describe(e);
    }
    return result;
}

bool isEngineFailure(int number)
{
    return number == dao::errFileInUse || number == dao::errDiskFull || number == dao::errDiskIO ||
           number == dao::errReadOnly || number == dao::errDamaged;
}

} // namespace vantrel::designdb
