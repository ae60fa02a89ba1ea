#pragma once
// The catalogue side of the three chained lists of the optimisation page (nominal force, size, journal
// diameter or adapter) and of the length and diameter sliders of the slider family: the query of each fill
// under the current choice of the other lists, the entries it gives, and the allowed slider values.
//
// Every catalogue read of the page goes through openCatalogue(), so that a test can record the SQL texts
// the page runs. Failures of the catalogue are thrown as vantrel::dao::Error; the page shows them as text 501
// titled text 500.
#include "core/database.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vantrel {

// A record set of the catalogue gDB for an SQL text (values bound to "?" in order). Throws dao::Error,
// also when the catalogue is not open.
std::unique_ptr<dao::Recordset> openCatalogue(const QString &sql, const QVariantList &params = {});

// Records every SQL text given to openCatalogue while it lives.
class ScopedSqlRecorder {
public:
    ScopedSqlRecorder();
    ~ScopedSqlRecorder();
    ScopedSqlRecorder(const ScopedSqlRecorder &) = delete;
    ScopedSqlRecorder &operator=(const ScopedSqlRecorder &) = delete;
    QStringList statements;

private:
    ScopedSqlRecorder *m_previous;
};

// The catalogue's description of a sensor family (table SensorenBeschreibung, under the family's catalogue
// key), in German or in English; the empty text when the catalogue has none. Throws dao::Error.
QString familyDescription(std::int16_t type, bool german);

// A text between single quotes with every single quote inside doubled.
QString sqlText(const QString &text);

// The choice the other lists hold when a list is refilled: force F (and the second force F2 of a force
// pair), size S, journal diameter D. 0 and the empty text stand for nothing chosen.
struct ListChoice {
    std::int32_t force = 0;
    std::int32_t force2 = 0;
    QString size;
    std::int32_t diameter = 0;
};

// The query of each fill. listEmpty: the list being filled has no entries yet (it then lists the family's
// whole range, whatever the other lists hold).
QString forceListSql(int type, bool listEmpty, const ListChoice &choice);
QString sizeListSql(int type, bool listEmpty, const ListChoice &choice);
QString diameterListSql(int type, bool listEmpty, const ListChoice &choice);
QString adapterListSql(int type);

// One list entry: its caption, its item data and, for force pairs, the second force.
struct ListEntry {
    QString text;
    std::int32_t data = 0;
    std::int32_t second = 0;
};

// The entries of one fill (entry 0, the nothing-chosen entry, first) and the entry to select: the one that
// equals the previous choice, else 0. When the catalogue failed, ok is false with the message shown, the
// entries read so far are kept and selected is the matching entry read so far, or -1.
struct ListFill {
    std::vector<ListEntry> entries;
    int selected = -1;
    bool ok = true;
};

using CaptionOf = std::function<QString(std::int32_t)>;

// Text 701 is entry 0 of the catalogue lists; "---" of the adapter list.
ListFill fillForceList(int type, bool listEmpty, const ListChoice &choice, const CaptionOf &forceCaption);
ListFill fillSizeList(int type, bool listEmpty, const ListChoice &choice);
ListFill fillDiameterList(int type, bool listEmpty, const ListChoice &choice, const CaptionOf &diameterCaption);
ListFill fillAdapterList(int type);

// Shows text 501 titled text 500 with an OK button.
void showCatalogueError();

// The allowed lengths and diameters of a slider-family sensor of size and nominal force, ascending.
struct SliderSteps {
    std::vector<std::int32_t> lengths;
    std::vector<std::int32_t> diameters;
};
// Throws dao::Error when the sensor row or a value list is missing or a value list is empty.
SliderSteps loadSliderSteps(const QString &size, std::int32_t force);
// "100, 200 ,400" to whole numbers (halves to even), ascending.
std::vector<std::int32_t> parseValueList(const QString &text);
// The allowed value nearest to v; on a tie the smaller one. v itself when there are no values.
std::int32_t snapToSteps(const std::vector<std::int32_t> &steps, std::int32_t v);

} // namespace vantrel
