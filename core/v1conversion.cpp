/*
 * Turns V1 keys and values into document items, then tests the resulting sensor choice against the
 * catalogue. PutV1Value takes one pair at a time; the measuring direction is worked out from items
 * put earlier, so the order of the pairs matters. CheckV1Selection belongs after the last pair: it
 * reads the choice back from the items, and as long as CatalogueHasMatch finds no row,
 * RelaxCriteria drops criteria. The functions keep no state between calls; everything lives behind
 * ItemAccess.
 */
#include "core/v1conversion.h"
#include "core/documentitems.h"

#include "core/catalogue.h"
#include "core/database.h"
#include "core/dbaccess.h"
#include "core/numbers.h"

#include <cmath>

namespace vantrel::v1 {

namespace {

std::int32_t wholeNumber(const QString &text) { return vantrel::toLong(PlainNumberOr0(text)); }

// Whole turns off, into 0 (inclusive) to 360 (exclusive), in single precision.
float reduceTurns(float a)
{
    // fmod keeps the sign of its first argument: -90 stays -90 and becomes 270 below.
    float r = std::fmod(a, 360.0f);
    if (r < 0.0f)
        r += 360.0f;
    // A tiny negative remainder plus 360 rounds to exactly 360 in single precision; this brings it
    // to 0 and keeps the upper bound exclusive.
    if (r >= 360.0f)
        r -= 360.0f;
    return r;
}

// Blanks off both ends; a tab or another white-space character stays part of the text.
QString trimBlanks(const QString &s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && s[begin] == u' ')
        ++begin;
    while (end > begin && s[end - 1] == u' ')
        --end;
    return s.mid(begin, end - begin);
}

// Past the end the result is empty, so a code that is too short matches no letter or digit instead
// of reading out of range.
QString charAt(const QString &s, qsizetype i) { return i < s.size() ? s.mid(i, 1) : QString(); }

// The first letter decides. A "T" code takes its type from the fifth character and is then stored
// as the size like every code without "D": "TALN4" gives type 6 and size "TALN4". An unlisted
// fifth character leaves the type as it was.
void putSizeCode(ItemAccess &items, const QString &v)
{
    const QString first = charAt(v, 0);
    if (first == u"T") {
        const QString fifth = charAt(v, 4);
        if (fifth == u"1")
            items.put(DocItem::Sensortyp, QStringLiteral("5"));
        else if (fifth == u"4")
            items.put(DocItem::Sensortyp, QStringLiteral("6"));
        else if (fifth == u"8")
            items.put(DocItem::Sensortyp, QStringLiteral("7"));
    }
    if (first != u"D") {
        items.put(DocItem::Durchmesser, QString(QLatin1String("")));
        items.put(DocItem::Baugroesse, v);
        return;
    }
    // "DX.D (100/200)" gives type 3, size "DX.D" and the forces 100 and 200. Both separators are
    // checked before the first put, so a code that throws changes no item.
    if (v.contains(QLatin1String(".D"))) {
        const qsizetype open = v.indexOf(u'(');
        if (open < 0)
            throw dao::Error(dao::errTypeMismatch, QStringLiteral("V1 size code without \"(\": %1").arg(v));
        QString pair = trimBlanks(v.mid(open + 1));
        // The blanks must be gone before this, or a trailing blank would be cut off in place of
        // the bracket.
        pair.chop(1); // the ")"
        const qsizetype slash = pair.indexOf(u'/');
        if (slash < 0)
            throw dao::Error(dao::errTypeMismatch, QStringLiteral("V1 size code without \"/\": %1").arg(v));
        items.put(DocItem::Sensortyp, QStringLiteral("3"));
        items.put(DocItem::Baugroesse, trimBlanks(v.left(open)));
        items.put(DocItem::Nennkraft, pair.left(slash));
        items.put(DocItem::Nennkraft2, pair.mid(slash + 1));
        return;
    }
    items.put(DocItem::Sensortyp, QStringLiteral("2"));
    items.put(DocItem::Baugroesse, v);
}

// Needs both angles and the sensor type in the items already, so their keys must be put before
// this one. Angles 30 and 90 have the mean 60; as the second is larger, the half turn makes it
// 240. A value of 30 then gives the direction 270, which for types 10 and 11 means "vertikal".
void putMeasuringDirection(ItemAccess &items, const QString &v)
{
    const float a1 = float(PlainNumberOr0(items.get(DocItem::Winkel1)));
    const float a2 = float(PlainNumberOr0(items.get(DocItem::Winkel2)));
    float b = (a1 + a2) / 2.0f;
    if (a2 > a1)
        b = b + 180.0f;
    b = reduceTurns(b);
    items.put(DocItem::Winkel_FM, FormatNumber(b));
    const float m = reduceTurns(b + float(PlainNumberOr0(v)));
    items.put(DocItem::Messrichtung, FormatNumber(m));
    const std::int32_t type = wholeNumber(items.get(DocItem::Sensortyp));
    if (type == 10 || type == 11) {
        // The compares are exact: a direction between the quarter turns leaves the item as it was.
        if (m == 0.0f)
            items.put(DocItem::HorVerMessrichtung, QStringLiteral("horizontal"));
        else if (m == 90.0f)
            items.put(DocItem::HorVerMessrichtung, QStringLiteral("vertikal"));
        else if (m == 180.0f)
            items.put(DocItem::HorVerMessrichtung, QStringLiteral("horizontalG"));
        else if (m == 270.0f)
            items.put(DocItem::HorVerMessrichtung, QStringLiteral("vertikal"));
    }
}

} // namespace

void PutV1Value(ItemAccess &items, const QString &key, const QString &value)
{
    // These values are stored unchanged. The angles cross over: index 0 goes to item 11 and index
    // 1 to item 10.
    static const struct {
        const char *key;
        int item;
    } plain[] = {
        {"Schritt1_FB", 4},         {"Schritt1_BahnzugMM", 5},      {"Schritt1_Bahnbreite", 6},
        {"Schritt1_GewichtKG", 13}, {"Schritt1_GewichtN", 14},      {"Schritt1_Winkel(0)", 11},
        {"Schritt1_Winkel(1)", 10}, {"Schritt2_d", 22},             {"Schritt2_Kunde", 1},
        {"Schritt2_Sachbearbeiter", 2}, {"Schritt2_Projekt", 3},    {"Schritt3_Nennkraft", 18},
        {"Schritt3_Sonderausf", 25},
    };
    for (const auto &p : plain) {
        if (key == QLatin1String(p.key)) {
            items.put(p.item, value);
            return;
        }
    }
    if (key == u"Schritt3_Aufnehmer") {
        if (value == u"TALN&900")
            items.put(DocItem::Sensortyp, QStringLiteral("8"));
        else if (value == u"&YALN")
            items.put(DocItem::Sensortyp, QStringLiteral("12"));
        else if (value == u"&WALN")
            items.put(DocItem::Sensortyp, QStringLiteral("11"));
        else if (value == u"&HALN")
            items.put(DocItem::Sensortyp, QStringLiteral("10"));
    } else if (key == u"Schritt3_Baugroesse") {
        putSizeCode(items, value);
    } else if (key == u"Schritt3_Waelzlager") {
        // Writes the same item as the size code, so of the two keys the one put later wins.
        // "TALN5" becomes "TALN500"; an unlisted fifth character changes nothing.
        if (charAt(value, 0) == u"T") {
            static const struct {
                const char *fifth, *model;
            } models[] = {{"1", "TALN100"}, {"4", "TALN400"}, {"5", "TALN500"}, {"6", "TALN600"}, {"8", "TALN800"}};
            for (const auto &m : models)
                if (charAt(value, 4) == QLatin1String(m.fifth))
                    items.put(DocItem::Baugroesse, QLatin1String(m.model));
        }
    } else if (key == u"Schritt3_FMeffWinkel") {
        putMeasuringDirection(items, value);
    } else if (key == u"Schritt4_Lagerbock") {
        static const struct {
            const char *name, *position;
        } blocks[] = {{"nein", "0"}, {"Pos0", "1"}, {"Pos1", "2"}, {"Pos2", "3"}, {"Pos3", "4"}};
        for (const auto &b : blocks)
            if (value == QLatin1String(b.name))
                items.put(DocItem::Lagerboecke, QLatin1String(b.position));
    }
}

bool CatalogueHasMatch(CDBAccess &catalogue, const QString &table, const QString &size, std::int32_t force,
                       std::int32_t force2, std::int32_t diameter)
{
    const CatalogueChoice choice{size, force, force2, diameter, QString()};
    QVariantList params;
    const QString where = choice.conditions(&params);
    // This also ends the relaxing loop in CheckV1Selection: once every criterion is dropped, the
    // answer is true without a query.
    if (where.isEmpty())
        return true;
    auto rs = catalogue.GetRecordset(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(dao::quoteName(table), where), params);
    // Throws rather than answering false, because false would make the caller drop criteria
    // although nothing was searched.
    if (!rs)
        throw dao::Error(dao::errObjectRequired, QStringLiteral("The catalogue is not open."));
    return rs->RecordCount() > 0;
}

void RelaxCriteria(QString &size, std::int32_t &force, std::int32_t &force2, std::int32_t &diameter)
{
    // One criterion goes per call: with a size, forces and a positive diameter set, the third call
    // leaves none.
    if (diameter > 0) {
        diameter = 0;
    } else if (!size.isEmpty()) {
        size.clear();
    } else {
        force = 0;
        force2 = 0;
    }
}

bool CheckV1Selection(ItemAccess &items, CDBAccess &catalogue)
{
    const std::int32_t typeNumber = wholeNumber(items.get(DocItem::Sensortyp));
    // The range is checked before narrowing to 16 bits; otherwise 65538 would turn into type 2.
    const std::int16_t type = typeNumber >= 1 && typeNumber <= 20 ? std::int16_t(typeNumber) : 0;
    const QString table = SensorTableName(type);
    QString size = items.get(DocItem::Baugroesse);
    std::int32_t force = wholeNumber(items.get(DocItem::Nennkraft));
    std::int32_t force2 = 0;
    std::int32_t diameter = 0;
    QString mounting;
    if (type == 2) {
        diameter = wholeNumber(items.get(DocItem::Durchmesser));
    } else if (type == 3) {
        force2 = wholeNumber(items.get(DocItem::Nennkraft2));
        diameter = wholeNumber(items.get(DocItem::Durchmesser));
    } else if (type == 4 || type == 10 || type == 11) {
        // The mounting takes no part in the match check or the relaxing; it only narrows the final
        // query, where both horizontal directions count as the same.
        mounting = items.get(DocItem::HorVerMessrichtung);
        if (mounting == u"horizontalG")
            mounting = QStringLiteral("horizontal");
    }
    const bool anyCriterion = !size.isEmpty() || force > 0 || force2 > 0 || diameter > 0;
    // A family without a catalogue table: the choice can't be checked, so the design counts as not converted.
    if (table.isEmpty())
        return !anyCriterion;

    bool result = true;
    if (!CatalogueHasMatch(catalogue, table, size, force, force2, diameter)) {
        do {
            RelaxCriteria(size, force, force2, diameter);
        } while (!CatalogueHasMatch(catalogue, table, size, force, force2, diameter));
        // All four values are written back, so a force or diameter the type doesn't use is stored
        // as zero.
        items.put(DocItem::Baugroesse, size);
        items.put(DocItem::Nennkraft, FormatNumber(float(force)));
        items.put(DocItem::Nennkraft2, FormatNumber(float(force2)));
        items.put(DocItem::Durchmesser, FormatNumber(float(diameter)));
        result = false;
    }
    // A relaxed choice always ends here as incomplete, since the first criterion dropped is one
    // its type requires. So only a choice that matched unchanged can reach the order code query.
    bool complete = !size.isEmpty() && force != 0;
    if (type == 2)
        complete = complete && diameter != 0;
    if (type == 3)
        complete = complete && force2 != 0 && diameter != 0;
    if (!complete)
        return result;
    std::unique_ptr<dao::Recordset> rs;
    // With several matching rows the choice is ambiguous, and the item keeps its value.
    if (QuerySensorCatalogue(rs, table, size, force, force2, diameter, mounting) && rs->RecordCount() == 1)
        items.put(DocItem::BestNrBasis, catalogue.GetString(*rs, QStringLiteral("VKQ_Kurzzeichen")));
    return result;
}

} // namespace vantrel::v1
