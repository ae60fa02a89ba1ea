#pragma once
// Between the program's sensor type ids and the catalogue's family tables: the table of a type id, and the
// rows of a family table that match a chosen size code, nominal forces, journal diameter and mounting.
#include "core/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <cstdint>
#include <memory>

class CDBAccess;

// "SENSOR_" + the family for the ids 1 to 20; the empty text for any other id.
QString SensorTableName(std::int16_t type);

// Opens the rows of table that match the given criteria (size "" and numbers 0 mean none; direction as
// item 20 holds it, "horizontalG"/"vertikalG" query "horizontal"/"vertikal"). True when a row matches:
// rs then holds the record set on its first row. No criterion at all: False without a query. A query
// that fails (no such table, a missing column) shows text 501 under title 500 and gives False; rs keeps
// what it held. No matching row: False, and rs holds no record set.
bool QuerySensorCatalogue(std::unique_ptr<vantrel::dao::Recordset> &rs, const QString &table, const QString &size,
                          std::int32_t force, std::int32_t force2, std::int32_t diameter, const QString &direction);

namespace vantrel {

// The criteria of a catalogue choice, as QuerySensorCatalogue takes them.
struct CatalogueChoice {
    QString size;
    std::int32_t force = 0;
    std::int32_t force2 = 0;
    std::int32_t diameter = 0;
    QString direction;
    // The WHERE conditions in their fixed order, values as "?" placeholders, and the values to bind.
    // Empty when no criterion is given.
    QString conditions(QVariantList *params) const;
};

// The distinct values of the columns over the rows of table that match choice, sorted by those columns
// (for the chained choice lists: the nominal forces under a size, the sizes under a force, ...). Uses the
// catalogue database db; a failing query throws vantrel::dao::Error.
QList<QVariantList> CatalogueDistinct(CDBAccess &db, const QString &table, const QStringList &columns,
                                      const CatalogueChoice &choice);

} // namespace vantrel
