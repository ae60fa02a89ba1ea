/*
 * Builds the SQL for the chained selection lists, turns the rows into list entries, and loads and
 * applies the allowed slider values. Each fill puts its nothing-chosen entry first, builds its
 * query from the choices in the other lists and lets runFill() add the rows and settle the
 * selection. All queries pass through openCatalogue(), which records them if a recorder is alive
 * and throws when it gets no record set. The list fills turn such an error into a message and ok =
 * false, whereas familyDescription() and loadSliderSteps() let it reach their caller.
 */
#include "designview/cataloguelists.h"

#include "core/catalogue.h"
#include "core/dbaccess.h"
#include "core/msgbox.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "designview/sensorfamilies.h"

#include <algorithm>

namespace vantrel {

namespace {

// The innermost living recorder, or null. Each recorder remembers the one before it and puts it
// back when destroyed, so nested recorders must end in reverse order; an outer one misses the
// statements run meanwhile.
ScopedSqlRecorder *gRecorder = nullptr;

QString num(std::int32_t v)
{
    return QString::number(v);
}

// " WHERE Nennmesskraft = F" (force pairs: " AND Nennmesskraft2 = F2").
QString forceCondition(int type, const ListChoice &c)
{
    QString s = QStringLiteral(" WHERE Nennmesskraft = ") + num(c.force);
    if (hasForcePairs(type))
        s += QStringLiteral(" AND Nennmesskraft2 = ") + num(c.force2);
    return s;
}

bool forceChosen(const ListChoice &c) { return c.force >= 1; }
bool sizeChosen(const ListChoice &c) { return !c.size.isEmpty(); }
bool diameterChosen(const ListChoice &c) { return c.diameter >= 1; }

// Runs the fill's query and hands each row to addRow; the catalogue's failure ends the fill with its message.
template<typename AddRow>
void runFill(ListFill &fill, const QString &sql, AddRow addRow)
{
    // The try block also covers addRow, so an error while reading a field ends the fill in the
    // same way as a failed query.
    try {
        auto rs = openCatalogue(sql);
        while (!rs->AtEOF()) {
            addRow(*rs);
            rs->MoveNext();
        }
        rs->Close();
    } catch (const dao::Error &) {
        fill.ok = false;
        showCatalogueError();
        return;
    }
    // Reached after a complete read without a match, and selects entry 0. The error path returns
    // earlier, which is why -1 can remain there.
    if (fill.selected < 0)
        fill.selected = 0;
}

} // namespace

std::unique_ptr<dao::Recordset> openCatalogue(const QString &sql, const QVariantList &params)
{
    // Recorded before the query runs, so a statement that fails is listed too.
    if (gRecorder)
        gRecorder->statements << sql;
    auto rs = gDB.GetRecordset(sql, params);
    if (!rs)
        throw dao::Error(dao::errObjectRequired, QStringLiteral("The catalogue is not open."));
    return rs;
}

QString familyDescription(std::int16_t type, bool german)
{
    const SensorFamily *family = sensorFamily(type);
    const QString key = QString::fromLatin1(family ? family->catalogueKey : "");
    auto rs = openCatalogue(QStringLiteral("SELECT * FROM SensorenBeschreibung WHERE Sensortyp = ?"), {key});
    if (rs->AtEOF())
        return QString();
    return gDB.GetString(*rs, german ? QStringLiteral("German") : QStringLiteral("English"));
}

ScopedSqlRecorder::ScopedSqlRecorder() : m_previous(gRecorder) { gRecorder = this; }
ScopedSqlRecorder::~ScopedSqlRecorder() { gRecorder = m_previous; }

QString sqlText(const QString &text)
{
    QString doubled = text;
    // Without the doubling, a quote inside a size would end the SQL literal early.
    doubled.replace(u'\'', QStringLiteral("''"));
    return u'\'' + doubled + u'\'';
}

// The force already chosen plays no part, so the list goes on offering every force that fits the
// other choices. With size 20 and no diameter, for example, the query ends in WHERE PDCode = '20'.
// DISTINCT is needed because several sensor rows can share a force.
QString forceListSql(int type, bool listEmpty, const ListChoice &c)
{
    const QString columns = hasForcePairs(type) ? QStringLiteral("Nennmesskraft, Nennmesskraft2") : QStringLiteral("Nennmesskraft");
    QString sql = QStringLiteral("SELECT DISTINCT ") + columns + QStringLiteral(" FROM ") + SensorTableName(std::int16_t(type));
    if (listEmpty)
        return sql;
    if (sizeChosen(c) && diameterChosen(c))
        return sql + QStringLiteral(" WHERE PDCode = ") + sqlText(c.size) + QStringLiteral(" AND Waelzlager_Di = ") + num(c.diameter);
    if (sizeChosen(c))
        return sql + QStringLiteral(" WHERE PDCode = ") + sqlText(c.size);
    if (diameterChosen(c))
        return sql + QStringLiteral(" WHERE Waelzlager_Di = ") + num(c.diameter);
    return sql;
}

QString sizeListSql(int type, bool listEmpty, const ListChoice &c)
{
    const QString sql = QStringLiteral("SELECT DISTINCT PDCode FROM ") + SensorTableName(std::int16_t(type));
    if (listEmpty)
        return sql;
    // forceCondition() brings its own WHERE, so it comes first and the diameter follows with AND.
    if (forceChosen(c) && diameterChosen(c))
        return sql + forceCondition(type, c) + QStringLiteral(" AND Waelzlager_Di = ") + num(c.diameter);
    if (forceChosen(c))
        return sql + forceCondition(type, c);
    if (diameterChosen(c))
        return sql + QStringLiteral(" WHERE Waelzlager_Di = ") + num(c.diameter);
    return sql;
}

// Same pattern with force and size as the filters. For a pair family with 500/1000 chosen and no
// size, the condition is WHERE Nennmesskraft = 500 AND Nennmesskraft2 = 1000.
QString diameterListSql(int type, bool listEmpty, const ListChoice &c)
{
    const QString sql = QStringLiteral("SELECT DISTINCT Waelzlager_Di FROM ") + SensorTableName(std::int16_t(type));
    if (listEmpty)
        return sql;
    if (forceChosen(c) && sizeChosen(c))
        return sql + forceCondition(type, c) + QStringLiteral(" AND PDCode = ") + sqlText(c.size);
    if (forceChosen(c))
        return sql + forceCondition(type, c);
    if (sizeChosen(c))
        return sql + QStringLiteral(" WHERE PDCode = ") + sqlText(c.size);
    return sql;
}

QString adapterListSql(int type)
{
    return QStringLiteral("SELECT * FROM ") + adapterTableName(type);
}

void showCatalogueError()
{
    MsgBox(GetText(501), vbOKOnly, GetText(500));
}

ListFill fillForceList(int type, bool listEmpty, const ListChoice &choice, const CaptionOf &caption)
{
    ListFill fill;
    fill.entries.push_back({GetText(701), 0, 0});
    const bool pairs = hasForcePairs(type);
    runFill(fill, forceListSql(type, listEmpty, choice), [&](dao::Recordset &rs) {
        ListEntry e;
        e.data = gDB.GetLong(rs, QStringLiteral("Nennmesskraft"));
        e.text = caption(e.data);
        if (pairs) {
            e.second = gDB.GetLong(rs, QStringLiteral("Nennmesskraft2"));
            e.text += u'/' + caption(e.second);
        }
        // The size is read before the push, so it is the index this entry is about to get: the
        // first row gets 1, after entry 0. A pair has to match in both forces, and the first match
        // wins.
        if (fill.selected < 0 && e.data == choice.force && (!pairs || e.second == choice.force2))
            fill.selected = int(fill.entries.size());
        fill.entries.push_back(e);
    });
    return fill;
}

ListFill fillSizeList(int type, bool listEmpty, const ListChoice &choice)
{
    ListFill fill;
    fill.entries.push_back({GetText(701), 0, 0});
    runFill(fill, sizeListSql(type, listEmpty, choice), [&](dao::Recordset &rs) {
        const QString size = gDB.GetString(rs, QStringLiteral("PDCode"));
        // An empty choice means nothing chosen and must not match a row whose size is empty. Case
        // counts in the comparison.
        if (fill.selected < 0 && !choice.size.isEmpty() && size.compare(choice.size, Qt::CaseSensitive) == 0)
            fill.selected = int(fill.entries.size());
        fill.entries.push_back({size, 0, 0});
    });
    return fill;
}

ListFill fillDiameterList(int type, bool listEmpty, const ListChoice &choice, const CaptionOf &caption)
{
    ListFill fill;
    fill.entries.push_back({GetText(701), 0, 0});
    runFill(fill, diameterListSql(type, listEmpty, choice), [&](dao::Recordset &rs) {
        const std::int32_t d = gDB.GetLong(rs, QStringLiteral("Waelzlager_Di"));
        // The test for at least 1 keeps a row with diameter 0 from matching the 0 that stands for
        // nothing chosen.
        if (fill.selected < 0 && d == choice.diameter && d >= 1)
            fill.selected = int(fill.entries.size());
        fill.entries.push_back({caption(d), d, 0});
    });
    return fill;
}

ListFill fillAdapterList(int type)
{
    ListFill fill;
    fill.entries.push_back({QStringLiteral("---"), 0, 0});
    // No earlier choice is passed in, so the selection is fixed at the "---" entry, and it stays
    // there if the catalogue fails.
    fill.selected = 0;
    runFill(fill, adapterListSql(type), [&](dao::Recordset &rs) {
        fill.entries.push_back({gDB.GetString(rs, QStringLiteral("Groesse")), 0, 0});
    });
    return fill;
}

std::vector<std::int32_t> parseValueList(const QString &text)
{
    std::vector<std::int32_t> values;
    for (const QString &piece : text.split(u',')) {
        const QString t = piece.trimmed();
        if (t.isEmpty())
            continue; // a trailing comma is no value
        values.push_back(toLong(ParseNumber(t)));
    }
    // snapToSteps() relies on this order. Duplicates are kept: "400,100,100," gives 100, 100, 400.
    std::sort(values.begin(), values.end());
    return values;
}

// Works in two stages: the sensor row supplies the IDs of two value lists, and each ID is then
// looked up in JALN_ValueList. If several rows match, the first one counts.
SliderSteps loadSliderSteps(const QString &size, std::int32_t force)
{
    auto row = openCatalogue(QStringLiteral("SELECT * FROM SENSOR_JALN WHERE PDCode = ") + sqlText(size)
                             + QStringLiteral(" AND Nennmesskraft = ") + num(force));
    if (row->AtEOF())
        throw dao::Error(dao::errNoCurrentRecord, QStringLiteral("No sensor row for %1 / %2 N.").arg(size).arg(force));
    const std::int32_t diameterId = gDB.GetLong(*row, QStringLiteral("DiameterListID"));
    const std::int32_t lengthId = gDB.GetLong(*row, QStringLiteral("LengthListID"));
    row->Close();
    auto values = [](std::int32_t id) {
        auto rs = openCatalogue(QStringLiteral("SELECT * FROM JALN_ValueList WHERE ID = ") + num(id));
        if (rs->AtEOF())
            throw dao::Error(dao::errNoCurrentRecord, QStringLiteral("No value list %1.").arg(id));
        std::vector<std::int32_t> v = parseValueList(gDB.GetString(*rs, QStringLiteral("ValueList")));
        rs->Close();
        // An empty list counts as an error, so the steps returned hold at least one length and one
        // diameter.
        if (v.empty())
            throw dao::Error(dao::errNoCurrentRecord, QStringLiteral("Value list %1 is empty.").arg(id));
        return v;
    };
    SliderSteps steps;
    steps.diameters = values(diameterId);
    steps.lengths = values(lengthId);
    return steps;
}

std::int32_t snapToSteps(const std::vector<std::int32_t> &a, std::int32_t v)
{
    if (a.empty())
        return v;
    for (std::size_t i = 1; i < a.size(); ++i) {
        // Finds the first step from the second on that reaches v and compares the distances to it
        // and to its left neighbour. With 100, 200, 400, a v of 150 is 50 from both and gives 100,
        // while 151 gives 200. A v of 50 is 150 below 200 and has a negative distance to 100, so
        // it gives 100. The 64-bit differences cannot overflow.
        if (a[i] >= v)
            return (std::int64_t(a[i]) - v >= std::int64_t(v) - a[i - 1]) ? a[i - 1] : a[i];
    }
    // Reached with a single step, which is the answer for every v, or when v lies above the last
    // step: 500 gives 400 in the same example.
    return a.size() == 1 ? a[0] : (v < a[0] ? a[0] : a.back());
}

} // namespace vantrel
