#pragma once
// Conversion of a design of the predecessor version (V1), from a V1 database record or a V1 design text
// file, into document items, and the check of its sensor choice against the catalogue. It works on the
// items through ItemAccess, so the document and the tests can both use it.
#include <QString>
#include <cstdint>

class CDBAccess;

namespace vantrel::v1 {

class ItemAccess {
public:
    virtual ~ItemAccess() = default;
    virtual QString get(int id) const = 0;
    virtual void put(int id, const QString &value) = 0; // stored without push to the view
};

// Maps one V1 key and value to items; unknown keys are ignored. Throws vantrel::dao::Error for a ".D" size
// code without "(" or "/".
void PutV1Value(ItemAccess &items, const QString &key, const QString &value);

// Checks items 16 to 19 and 22 against the catalogue, relaxing the choice until a row matches (the relaxed
// values written back); true when the choice matched as it was. A complete choice matching exactly one row
// gives item 23. A sensor type without a catalogue table, with a size or force set, cannot be checked:
// false, and the items stay as they are.
bool CheckV1Selection(ItemAccess &items, CDBAccess &catalogue);

// True when table has a row matching the given criteria (size "" and numbers 0 for none); true at once when
// there is no criterion.
bool CatalogueHasMatch(CDBAccess &catalogue, const QString &table, const QString &size, std::int32_t force,
                       std::int32_t force2, std::int32_t diameter);

// Drops one criterion: the diameter, else the size, else both forces.
void RelaxCriteria(QString &size, std::int32_t &force, std::int32_t &force2, std::int32_t &diameter);

} // namespace vantrel::v1
