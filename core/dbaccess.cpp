/*
 * Keeps one engine database open at a time and turns its record sets into plain program values. A
 * database enters through Init, which may collect an open begun earlier by PrepareInit on another
 * thread, or through Create, after which CreateFields puts in the design table. The field reads
 * pass through one number conversion, so Null, Booleans, texts and dates follow the same rules in
 * whole-number and floating reads. The layout checks run a query that names the expected columns
 * and take an engine error as "no"; UpdateNewFields relies on that before it changes a stored
 * table.
 */
#include "core/dbaccess.h"

#include "core/numbers.h"

#include <QTimeZone>
#include <cmath>
#include <utility>

using namespace vantrel::dao;

// Init and PrepareInit compare their own address with this object's to choose the read-only open,
// so another instance opening the same file gets an ordinary connection.
CDBAccess gDB;

namespace {

Error overflow(const QString &name)
{
    return Error(errOverflow, QStringLiteral("Overflow reading field '%1'.").arg(name));
}

// The value of a field as a number: Null 0, True -1, a text read with "." as decimal point.
double numberOf(const QVariant &v, const QString &name)
{
    if (!v.isValid() || v.isNull())
        return 0.0;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? -1.0 : 0.0;
    case QMetaType::QString: {
        double d = 0;
        if (!parseNumber(v.toString(), &d))
            throw Error(errTypeMismatch, QStringLiteral("Type mismatch: field '%1' holds \"%2\".").arg(name, v.toString()));
        return d;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // The result is in days since this date, with the time of day as the fraction: in UTC, 1
        // January 1900 12:00 gives 2.5.
        const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0), dt.timeZone());
        return double(epoch.msecsTo(dt)) / 86400000.0;
    }
    case QMetaType::QByteArray:
        throw Error(errTypeMismatch, QStringLiteral("Type mismatch: field '%1' holds binary data.").arg(name));
    default:
        return v.toDouble();
    }
}

} // namespace

CDBAccess::CDBAccess() = default;
CDBAccess::~CDBAccess() = default;

bool CDBAccess::Init(const QString &spath)
{
    // The old database is closed before the new one is tried, so a failed Init leaves none open.
    m_db.reset();
    m_initialized = false;
    m_lastOpenError = 0;
    // Taken out of the member so that a prepared open serves one Init at most. If the path
    // differs, the local future waits for its thread on leaving the function and closes what it
    // opened.
    std::future<std::unique_ptr<Database>> prepared = std::move(m_prepared);
    const QString preparedPath = std::exchange(m_preparedPath, QString());
    try {
        // get() waits for the thread and rethrows an Error raised there, so both ways of opening
        // fail through the same handler. Paths are compared as text; another spelling of the same
        // file is opened anew.
        m_db = prepared.valid() && preparedPath == spath ? prepared.get() : Database::Open(spath, this == &gDB);
    } catch (const Error &e) {
        m_db.reset();
        m_lastOpenError = e.number();
        return false;
    }
    m_initialized = true;
    return true;
}

void CDBAccess::PrepareInit(const QString &spath)
{
    // Dropping a future from std::async blocks until its thread has finished, so a second call can
    // wait here for the first open.
    m_prepared = {}; // one opened before and not taken is closed
    m_preparedPath = spath;
    // The connection is used on the user-interface thread once Init has taken it, never on both at once.
    m_prepared = std::async(std::launch::async, &Database::Open, spath, this == &gDB);
}

bool CDBAccess::Create(const QString &spath)
{
    m_lastOpenError = 0;
    try {
        // Unlike in Init, the previous database stays open until creation has succeeded or failed;
        // the handler then drops it on failure.
        m_db = Database::Create(spath);
    } catch (const Error &e) {
        m_db.reset();
        m_initialized = false;
        m_lastOpenError = e.number();
        return false;
    }
    m_initialized = true;
    return true;
}

const QList<Field> &CDBAccess::designTableFields()
{
    // Built once, on the first call, and shared by reference afterwards.
    static const QList<Field> fields = [] {
        struct Def {
            const char *name;
            int size;
        };
        // A column renamed here must also be renamed in the query of Check_if_V2Database, or newly
        // created tables would fail that check.
        static const Def text[] = {
            {"Version", 5},         {"Auslegung", 50},        {"Kunde", 50},
            {"Datum", 20},          {"Sachbearbeiter", 50},   {"Projekt", 50},
            {"Bahnzug_Max", 30},    {"BahnzugProMM_Max", 30}, {"BahnzugBahnbreite_Max", 30},
            {"Bahnzug_Min", 30},    {"BahnzugProMM_Min", 30}, {"BahnzugBahnbreite_Min", 30},
            {"Winkel1", 30},        {"Winkel2", 30},          {"WalzenGMasse", 30},
            {"WalzenGKraft", 30},   {"Length", 10},           {"Sensortyp", 10},
            {"Baugroesse", 40},     {"Nennkraft", 30},        {"Nennkraft2", 30},
            {"HorVerMessrichtung", 15}, {"Messrichtung", 30}, {"Durchmesser", 30},
            {"BestNrBasis", 40},    {"BestNrOptionen", 40},   {"Optionen", 15},
            {"Lagerboecke", 2},     {"FMmax", 30},            {"FMmin", 30},
            {"Winkel_FM", 30},      {"EffFMmax", 30},         {"EffFMmin", 30},
            {"EffFG", 30},          {"FB5%", 30},
        };
        QList<Field> f;
        Field id = TableDef::CreateField(QStringLiteral("ID"), dbLong);
        id.Attributes = dbAutoIncrField;
        f << id << TableDef::CreateField(QStringLiteral("UnbenanntNr"), dbLong);
        for (const Def &d : text) {
            Field t = TableDef::CreateField(QString::fromLatin1(d.name), dbText, d.size);
            t.AllowZeroLength = true;
            f << t;
        }
        return f;
    }();
    return fields;
}

void CDBAccess::CreateFields()
{
    if (!m_db)
        return;
    // This definition is built by hand and not tied to a database, so nothing is stored until
    // AppendTableDef.
    TableDef td(QStringLiteral("Auslegungen"));
    td.Fields = designTableFields();
    Index pk;
    pk.Name = QStringLiteral("PrimaryKey");
    pk.Primary = true;
    pk.Required = true;
    pk.IgnoreNulls = false;
    pk.Fields = {QStringLiteral("ID")};
    td.Indexes << pk;
    m_db->AppendTableDef(td);
}

std::unique_ptr<Recordset> CDBAccess::GetRecordset(const QString &sql)
{
    return GetRecordset(sql, {});
}

std::unique_ptr<Recordset> CDBAccess::GetRecordset(const QString &sql, const QVariantList &params)
{
    // Callers must test for nullptr before using the field reads, which take the record set by
    // reference.
    if (!m_db)
        return nullptr;
    return m_db->OpenRecordset(sql, params);
}

QString CDBAccess::GetString(Recordset &rs, const QString &name)
{
    const QVariant v = rs.Value(name);
    if (!v.isValid() || v.isNull())
        return QString(QLatin1String(""));
    // A Boolean reads as True or False here, but as -1 or 0 through GetLong and GetDouble.
    return valueToText(v);
}

std::int32_t CDBAccess::GetLong(Recordset &rs, const QString &name)
{
    // Rounding comes before the range test: 2.5 gives 2 and 3.5 gives 4, while 2147483647.5
    // becomes 2147483648 and is refused.
    const double d = vantrel::roundHalfEven(numberOf(rs.Value(name), name));
    // Written as a negated range so that NaN, which fails every comparison, is refused too;
    // casting such a value would be undefined.
    if (!(d >= -2147483648.0 && d <= 2147483647.0))
        throw overflow(name);
    return std::int32_t(d);
}

double CDBAccess::GetDouble(Recordset &rs, const QString &name)
{
    return numberOf(rs.Value(name), name);
}

// Length and FB5% are left out of the query on purpose of the upgrade: an older table lacking them
// still passes, and UpdateNewFields can then add them.
bool CDBAccess::Check_if_V2Database()
{
    if (!m_db)
        return false;
    // Only the columns are tested; "WHERE 0 = 1" keeps a large table from being read for it.
    static const QString sql = QStringLiteral(
        "SELECT ID, UnbenanntNr, Version, Auslegung, Kunde, Datum, Sachbearbeiter, Projekt, Bahnzug_Max, "
        "BahnzugProMM_Max, BahnzugBahnbreite_Max, Bahnzug_Min, BahnzugProMM_Min, BahnzugBahnbreite_Min, Winkel1, "
        "Winkel2, WalzenGMasse, WalzenGKraft, Sensortyp, Baugroesse, Nennkraft, Nennkraft2, HorVerMessrichtung, "
        "messrichtung, Durchmesser, BestNrBasis, BestNrOptionen, Optionen, Lagerboecke, FMmax, FMmin, Winkel_FM, "
        "EffFMmax, EffFMmin, EffFG FROM Auslegungen WHERE 0 = 1");
    try {
        // The record set is discarded at once; what counts is whether the engine accepts the
        // column names.
        m_db->OpenRecordset(sql);
    } catch (const Error &) {
        return false;
    }
    return true;
}

// Both layouts use the table name Auslegungen, so only the column names can tell them apart.
bool CDBAccess::Check_if_V1Database()
{
    if (!m_db)
        return false;
    static const QString sql = QStringLiteral(
        "SELECT AuslegungsNr, Erstellt_von, Erstellt_am, Schritt1_Options, Schritt1_FB, Schritt1_BahnzugMM, "
        "Schritt1_Bahnbreite, Schritt1_GewichtKG, Schritt1_GewichtN, 'Schritt1_Winkel(0)', 'Schritt1_Winkel(1)', "
        "Schritt2_Options, Schritt2_Kunde, Schritt2_Sachbearbeiter, Schritt2_Projekt, Schritt2_d, Schritt2_Drehzahl, "
        "Schritt2_Geschwindigkeit, Schritt2_Walzendurchm, Schritt3_Options, Schritt3_Aufnehmer, Schritt3_Nennkraft, "
        "Schritt3_Baugroesse, Schritt3_BestNr, Schritt3_Waelzlager, Schritt3_Sonderausf, Schritt3_FMeffWinkel, "
        "Schritt4_Lagerbock FROM Auslegungen WHERE 0 = 1");
    try {
        m_db->OpenRecordset(sql);
    } catch (const Error &) {
        // Any engine error ends here, so false can also mean that the table is absent or
        // unreadable.
        return false;
    }
    return true;
}

bool CDBAccess::FieldExists(const QString &name, const TableDef &tabledef) const
{
    for (const Field &f : tabledef.Fields)
        if (f.Name == name) // exact, with case, as the field collection is searched
            return true;
    return false;
}

void CDBAccess::UpdateNewFields()
{
    if (!m_db)
        return;
    // Fetched before the layout check, which would turn a missing table into a silent return.
    TableDef td = m_db->tableDef(QStringLiteral("Auslegungen")); // throws 3265 without the table
    if (!Check_if_V2Database())
        return;
    // The definition is live, so each append or rename reaches the stored table at once; the
    // transaction makes both take effect or neither.
    m_db->BeginTrans();
    try {
        // Each change is made only when still needed, so a table already up to date gets no new
        // column and no rename.
        if (!FieldExists(QStringLiteral("FB5%"), td))
            td.AppendField(TableDef::CreateField(QStringLiteral("FB5%"), dbText, 30));
        if (FieldExists(QStringLiteral("Branche"), td))
            td.RenameField(QStringLiteral("Branche"), QStringLiteral("Length"));
        // Every text column of this database type accepts the empty text.
        for (Field &f : td.Fields)
            if (f.Type == dbText)
                f.AllowZeroLength = true;
        m_db->CommitTrans();
    } catch (...) {
        m_db->Rollback();
        throw;
    }
}
