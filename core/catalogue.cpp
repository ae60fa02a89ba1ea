/*
 * Turns a sensor type and the user's choices into catalogue queries. CatalogueChoice::conditions()
 * builds the WHERE text together with the list of values to bind, and both query functions use it,
 * so the choice lists and the row lookup filter alike. They differ in the database and in failure:
 * CatalogueDistinct() queries the one it is given and throws, while QuerySensorCatalogue() queries
 * gDB, catches the database error, shows a message and returns false.
 */
#include "core/catalogue.h"

#include "core/dbaccess.h"
#include "core/msgbox.h"
#include "core/texts.h"

using namespace vantrel::dao;

QString SensorTableName(std::int16_t type)
{
    // The order is the numbering: id n takes entry n - 1, so id 5 gives SENSOR_TALN100. A family
    // put in the middle would shift the ids after it.
    static const char *const families[] = {"EALN", "DALN",  "DALND", "BALN", "TALN100", "TALN400", "TALN800",
                                           "TALN900", "TALN900mini", "HALN", "WALN", "YALN", "JALN", "V203",
                                           "VA203", "VR208", "VZ205", "TALN300", "N202", "NA202"};
    if (type < 1 || type > 20)
        return QString();
    return QStringLiteral("SENSOR_") + QLatin1String(families[type - 1]);
}

namespace vantrel {

QString CatalogueChoice::conditions(QVariantList *params) const
{
    // Each condition adds its placeholder and its value together, so the n-th "?" belongs to the
    // n-th value. Size "A" with diameter 50 gives "PDCode = ? AND Waelzlager_Di = ?" and the
    // values "A", 50. The values are appended, so params should come in empty.
    QStringList parts;
    // Text values are bound, never written into the SQL text, so no value can end a literal.
    if (!size.isEmpty()) {
        parts << QStringLiteral("PDCode = ?");
        *params << size;
    }
    if (force > 0) {
        parts << QStringLiteral("Nennmesskraft = ?");
        *params << force;
    }
    if (force2 > 0) {
        parts << QStringLiteral("Nennmesskraft2 = ?");
        *params << force2;
    }
    if (diameter > 0) {
        parts << QStringLiteral("Waelzlager_Di = ?");
        *params << diameter;
    }
    if (!direction.isEmpty()) {
        QString d = direction;
        if (d == u"horizontalG")
            d = QStringLiteral("horizontal");
        else if (d == u"vertikalG")
            d = QStringLiteral("vertikal");
        parts << QStringLiteral("Messrichtung = ?");
        *params << d;
    }
    return parts.join(QStringLiteral(" AND "));
}

QList<QVariantList> CatalogueDistinct(CDBAccess &db, const QString &table, const QStringList &columns,
                                      const CatalogueChoice &choice)
{
    QStringList cols;
    for (const QString &c : columns)
        cols << quoteName(c);
    QVariantList params;
    const QString where = choice.conditions(&params);
    // %1 stands twice, so the rows are sorted by the selected columns in their order. The one
    // arg() call fills all places in a single pass, which keeps a "%" inside a name from being
    // taken for a place.
    const QString sql = QStringLiteral("SELECT DISTINCT %1 FROM %2%3 ORDER BY %1")
                            .arg(cols.join(QStringLiteral(", ")), quoteName(table),
                                 where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
    QList<QVariantList> out;
    auto rs = db.GetRecordset(sql, params);
    if (!rs)
        throw Error(errObjectRequired, QStringLiteral("The catalogue is not open."));
    for (int r = 0; r < rs->RecordCount(); ++r, rs->MoveNext()) {
        QVariantList row;
        for (int i = 0; i < columns.size(); ++i)
            row << rs->Value(i);
        out << row;
    }
    return out;
}

} // namespace vantrel

bool QuerySensorCatalogue(std::unique_ptr<Recordset> &rs, const QString &table, const QString &size, std::int32_t force,
                          std::int32_t force2, std::int32_t diameter, const QString &direction)
{
    // This return and the next leave rs as it was; a query that ran and found nothing empties it.
    if (size.isEmpty() && force == 0 && force2 == 0 && diameter == 0 && direction.isEmpty())
        return false;
    const vantrel::CatalogueChoice choice{size, force, force2, diameter, direction};
    QVariantList params;
    const QString where = choice.conditions(&params);
    // Only negative numbers were given: there is nothing to ask the catalogue.
    if (where.isEmpty())
        return false;
    try {
        // SensorTableName() gives an empty name for an unknown id; the throw sends that case
        // through the same message as a failed query.
        if (table.isEmpty())
            throw Error(errTableNotFound, QStringLiteral("No catalogue table for this sensor type."));
        auto result = gDB.GetRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(quoteName(table), where), params);
        if (!result)
            throw Error(errObjectRequired, QStringLiteral("The catalogue is not open."));
        if (result->RecordCount() == 0) {
            rs.reset();
            return false;
        }
        result->MoveFirst();
        rs = std::move(result);
        return true;
    } catch (const Error &) {
        MsgBox(GetText(501), vbOKOnly, GetText(500));
        return false;
    }
}
