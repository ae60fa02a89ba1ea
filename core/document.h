#pragma once
// The design being edited: 39 text items (ids 1 to 39, SI values, "." as decimal sign), a changed flag, an
// update switch that keeps the design window's echoes out during a full refresh, and the design's warnings.
// The document knows no window: it pushes items to the main window's current view (core/viewhost.h).
#include "core/documentitems.h"
#include "core/warnings.h"

#include <QDate>
#include <QString>

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vantrel::dao {
class Recordset;
}

class CDoc {
public:
    static constexpr int kItemCount = 39;

    // Empty items but for item 35 (today), 10 "90", 11 "180" and 21 "315"; leaves gSuppressChanged false.
    CDoc();
    ~CDoc();
    CDoc(const CDoc &) = delete;
    CDoc &operator=(const CDoc &) = delete;

    std::unique_ptr<CWarnings> warnings;

    // Stores data as item lID (1 to 39) unless the updates are switched off; marks the document changed unless
    // gSuppressChanged is set; pushes the item to the view when UpdateView is true.
    void PutData(std::int32_t lID, const QString &data, bool UpdateView);
    // Item lID; an empty text outside 1 to 39.
    QString GetData(std::int32_t lID) const;
    // Pushes item lID to the view, or all 39 items in order when lID is 0 or less (updates off meanwhile,
    // on afterwards).
    void UpdateView(std::int32_t lID);
    bool UserChangedData() const;
    void Reset_UserChangedData();
    // Test filler: item n becomes " n", directly; pushes all when UPDATE is true.
    void DEBUG_FILL_DATA(bool UPDATE);
    void DEBUG_PRINT_DATA();
    // Design-table records (core/designrecord.cpp).
    void LoadDB(vantrel::dao::Recordset &rs);
    bool LoadDB_V1(vantrel::dao::Recordset &rs);
    void SaveDB(vantrel::dao::Recordset &rs);
    // The design text file (core/designfile.cpp). SaveFile shows text 2 with the system's reason on failure,
    // leaves an earlier file as it was and the changed flag as it was, and answers false; LoadFile shows text 1 and answers false on failure.
    bool SaveFile(const QString &sFileName);
    bool LoadFile(const QString &sFileName);
    void EnableUpdate();
    void DisableUpdate();
    // Clears every item and stores the defaults again through PutData.
    void Reset();

private:
    using KeyValue = std::pair<QString, QString>;

    void storeDefaults();
    // Stores the item that a file key or design-table column names (without push).
    void PutKeyValue(const QString &key, const QString &value);
    // The lines after a V1 version line, converted into items; false when they could not be converted.
    bool LoadV1Lines(const std::vector<KeyValue> &pairs);
    // V1 conversion (core/designrecord.cpp).
    void PutV1Value(const QString &key, const QString &value);
    bool CheckV1Selection();

    std::array<QString, kItemCount + 1> m_items; // index 0 unused
    bool m_updateEnabled = true;
    // During a full push: the last echo of each item, kept to fill in the force results (see UpdateView).
    std::array<QString, kItemCount + 1> *m_pushEchoes = nullptr;
    // Items that hold a force result taken from the controls, not one stored or edited.
    std::bitset<kItemCount + 1> m_takenFromControls;
    bool m_changed = false;
};

// The one design being edited; File New, File Open and loading from the design database replace it.
extern std::unique_ptr<CDoc> gDoc;

namespace vantrel {

// Today's date as "YYYY-MM-DD", from the system clock unless a test installs a clock of its own.
QString todayIso();
using DateSource = std::function<QDate()>;
DateSource setDateSource(DateSource source);

// The stored keys of the items in the order of the design text file (Datum excluded), as (id, key).
struct ItemKey {
    int id;
    const char *key;
};
const std::vector<ItemKey> &designItemKeys();
// The item a stored key names (exact case); 0 for none. Datum names 35 and Auslegung 33.
int itemOfKey(const QString &key);

} // namespace vantrel
