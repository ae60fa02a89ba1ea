// Every dimension text of the sensor views stands at the line it labels, read from the catalogue's symbol
// rows and filled with every catalogue row of the family.
//
// A dimension text (placeholder entries 7 to 11 and 30 to 37) belongs to a line when
// - the line is a thin dimension line (arrow heads at both ends) or a leader (an arrow head at one end),
// - the text's box (0.6 text heights per character, one text height tall, placed by its alignment) comes
//   within two text heights of the line (the dimension helpers set their texts 1 mm off),
// - no other dimension text claims the same line, and
// - for numeric values on dimension lines: within a view, of two parallel lines the longer one never carries
//   the smaller value (the views are drawn to no scale, but must not contradict themselves: an overall
//   length is never shorter than one of its pieces).
// Lengths and threads need a line; a diameter or radius (a value with the sign ø or R, or after a caption
// "ø") may stand as a callout of its circle without one. A value after a caption word ("Shaft ø" 20) is a
// table entry, not a dimension. An inch text (entries 40 to 49) stands at the line of its own millimetre
// text (no other claimed line nearer), or, for a callout, nearer to its own text than to any other.
#include "drawing/placeholders.h"
#include "tests/drawing/drawingsupport.h"

#include "core/database.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>

using namespace vantrel::test;

namespace {

struct Element {
    int kind = 0, style = 0, align = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, r = 0, h = 0;
    QString text;
    QString object;
};

std::vector<Element> symbolRows(const QString &object)
{
    std::vector<Element> rows;
    auto rs = gDB.GetRecordset(QStringLiteral("SELECT * FROM Grafik WHERE Objekt = ?"), {object});
    if (!rs)
        return rows;
    for (; !rs->AtEOF(); rs->MoveNext()) {
        Element e;
        e.kind = gDB.GetLong(*rs, QStringLiteral("Element"));
        e.style = gDB.GetLong(*rs, QStringLiteral("Strichstaerke"));
        e.x1 = gDB.GetDouble(*rs, QStringLiteral("X1"));
        e.y1 = gDB.GetDouble(*rs, QStringLiteral("Y1"));
        e.x2 = gDB.GetDouble(*rs, QStringLiteral("X2AW"));
        e.y2 = gDB.GetDouble(*rs, QStringLiteral("Y2EW"));
        e.r = gDB.GetDouble(*rs, QStringLiteral("R"));
        e.h = gDB.GetDouble(*rs, QStringLiteral("Texthoehe"));
        e.align = gDB.GetLong(*rs, QStringLiteral("Ausrichtung"));
        e.text = gDB.GetString(*rs, QStringLiteral("En"));
        e.object = object;
        rows.push_back(e);
    }
    return rows;
}

// The placeholder index of a text, or nothing for a plain text.
std::optional<int> placeholderIndex(const QString &text)
{
    if (!text.startsWith(u'<') || !text.endsWith(u'>'))
        return std::nullopt;
    return text.mid(1, text.size() - 2).toInt();
}

bool isDimensionEntry(int i) { return (i >= 7 && i <= 11) || (i >= 30 && i <= 37); }
bool isInchEntry(int i) { return i >= 40 && i <= 49; }
int mainOfInch(int i) { return i == 48 ? 8 : i == 49 ? 9 : i - 10; }

struct Box {
    double left, bottom, right, top;
};

Box textBox(const Element &t, const QString &shown)
{
    const double w = 0.6 * t.h * double(std::max<qsizetype>(1, shown.size()));
    switch (t.align) {
    case 1:
        return {t.x1 - w, t.y1, t.x1, t.y1 + t.h};
    case 2:
        return {t.x1 - w / 2, t.y1 - t.h / 2, t.x1 + w / 2, t.y1 + t.h / 2};
    default:
        return {t.x1, t.y1, t.x1 + w, t.y1 + t.h};
    }
}

double pointSegment(double px, double py, const Element &l)
{
    const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    const double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - l.x1) * dx + (py - l.y1) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (l.x1 + t * dx), py - (l.y1 + t * dy));
}

double pointBox(double px, double py, const Box &b)
{
    const double dx = std::max({b.left - px, 0.0, px - b.right});
    const double dy = std::max({b.bottom - py, 0.0, py - b.top});
    return std::hypot(dx, dy);
}

// Distance between a segment and a box; 0 when the segment reaches into the box.
double segmentBox(const Element &l, const Box &b)
{
    double best = std::min(pointBox(l.x1, l.y1, b), pointBox(l.x2, l.y2, b));
    for (int i = 0; i <= 50 && best > 0; ++i) {
        const double t = i / 50.0;
        best = std::min(best, pointBox(l.x1 + t * (l.x2 - l.x1), l.y1 + t * (l.y2 - l.y1), b));
    }
    for (const auto &[x, y] : {std::pair{b.left, b.bottom}, std::pair{b.right, b.bottom},
                               std::pair{b.left, b.top}, std::pair{b.right, b.top}})
        best = std::min(best, pointSegment(x, y, l));
    return best;
}

double boxBox(const Box &a, const Box &b)
{
    const double dx = std::max({b.left - a.right, 0.0, a.left - b.right});
    const double dy = std::max({b.bottom - a.top, 0.0, a.bottom - b.top});
    return std::hypot(dx, dy);
}

double length(const Element &l) { return std::hypot(l.x2 - l.x1, l.y2 - l.y1); }

// Arrow heads: at least two short thin strokes that start at the end point.
bool arrowHeadAt(const std::vector<Element> &lines, const Element &l, double x, double y)
{
    int strokes = 0;
    for (const Element &o : lines) {
        if (&o == &l || length(o) > 3.5 || o.style != 1)
            continue;
        if ((std::hypot(o.x1 - x, o.y1 - y) < 1e-3) || (std::hypot(o.x2 - x, o.y2 - y) < 1e-3))
            ++strokes;
    }
    return strokes >= 2;
}

// The number a dimension text gives (sign ø or R skipped, tolerance class and inch text ignored).
std::optional<double> numericValue(const QString &shown)
{
    static const QRegularExpression number(QStringLiteral("^[øR]?(\\d+(?:[.,]\\d+)?)"));
    const auto m = number.match(shown);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).replace(u',', u'.').toDouble();
}

struct View {
    const char *type, *table, *mounting;
    std::vector<const char *> objects;
    std::vector<std::pair<int, const char *>> items = {};
};

class Dimensions : public DrawingTest {};

TEST_F(Dimensions, EveryDimensionTextOfEveryViewStandsAtItsOwnLine)
{
    const std::vector<View> views = {
        {"1", "EALN", "", {"EALN1", "EALN2"}, {{22, "20"}}},
        {"1", "EALN", "", {"EALN3"}, {{22, "20"}}},
        {"2", "DALN", "", {"DALN4", "DALN5", "DALN7"}, {{22, "15"}}},
        {"3", "DALND", "", {"DALN4", "DALN6", "DALN7"}, {{22, "15"}}},
        {"4", "BALN", "horizontal", {"BALN5", "WALN6", "WALN7"}},
        {"10", "HALN", "vertikal", {"BALN5", "WALN6", "WALN7"}},
        {"11", "WALN", "horizontal", {"WALN5", "WALN6", "WALN7"}},
        {"5", "TALN100", "", {"TALN11", "TALN12"}},
        {"5", "TALN100", "", {"TALN13"}},
        {"6", "TALN400", "", {"TALN45", "TALN41", "TALN42"}},
        {"6", "TALN400", "", {"TALN44", "TALN43"}},
        {"6", "TALN400", "", {"TALN46", "TALN47"}},
        {"7", "TALN800", "", {"TALN45", "TALN81", "TALN42"}},
        {"7", "TALN800", "", {"TALN44", "TALN83"}},
        {"7", "TALN800", "", {"TALN46", "TALN47"}},
        {"8", "TALN900", "", {"TALN95"}},
        {"9", "TALN900mini", "", {"TALN9mini3"}},
        {"12", "YALN", "", {"YALN1", "YALN2"}},
        {"12", "YALN", "", {"YALN3"}},
        {"13", "JALN", "", {"JALNFront"}, {{15, "600"}, {22, "70"}}},
    };
    for (const View &v : views) {
        std::vector<Element> lines, texts;
        QStringList names;
        for (const char *o : v.objects) {
            names << QString::fromLatin1(o);
            for (const Element &e : symbolRows(QString::fromLatin1(o)))
                (e.kind == 0 ? lines : e.kind == 3 ? texts : lines).push_back(e);
        }
        lines.erase(std::remove_if(lines.begin(), lines.end(), [](const Element &e) { return e.kind != 0; }),
                    lines.end());
        EXPECT_FALSE(texts.empty()) << names.join(u' ').toStdString();
        const std::string view = std::string("type ") + v.type + " view " + names.join(u' ').toStdString();

        // Every catalogue row of the family, in SI units and in US units (where the inch texts stand).
        auto rs = gDB.GetRecordset(QStringLiteral("SELECT * FROM SENSOR_") + QString::fromLatin1(v.table));
        EXPECT_TRUE(rs && !rs->AtEOF()) << v.table;
        if (!rs)
            continue;
        int row = 0;
        for (; !rs->AtEOF(); rs->MoveNext(), ++row) {
            const QString base = gDB.GetString(*rs, QStringLiteral("VKQ_Kurzzeichen"));
            if (*v.mounting && gDB.GetString(*rs, QStringLiteral("Messrichtung")) != QString::fromLatin1(v.mounting))
                continue;
            gDoc = std::make_unique<CDoc>();
            design({{16, v.type}, {23, ""}});
            gDoc->PutData(23, base, false);
            for (const auto &[id, text] : v.items)
                design({{id, text}});
            for (int units : {1, 2}) {
                gUnitSystem = std::int16_t(units);
                DrawingContext dc;
                Platzhalter_Fuellen(dc);
                auto shown = [&dc](const Element &t) {
                    const auto i = placeholderIndex(t.text);
                    return i ? dc.placeholders[std::size_t(*i)].trimmed() : t.text;
                };
                const std::string where = view + " row " + base.toStdString() + (units == 2 ? " (US)" : " (SI)");

                struct Claim {
                    const Element *text;
                    const Element *line;
                    bool dimensionLine;
                };
                std::vector<Claim> claims;
                for (const Element &t : texts) {
                    const auto index = placeholderIndex(t.text);
                    if (!index || !isDimensionEntry(*index))
                        continue;
                    const QString value = shown(t);
                    if (value.isEmpty())
                        continue;
                    const Box box = textBox(t, value);
                    const auto caption = std::find_if(texts.begin(), texts.end(), [&](const Element &c) {
                        return !placeholderIndex(c.text) && c.align == 1 && std::abs(c.y1 - t.y1) < 0.5 &&
                               t.x1 - c.x1 >= 0 && t.x1 - c.x1 <= 2;
                    });
                    if (caption != texts.end() && caption->text.size() > 1)
                        continue;
                    // A diameter or radius may be a callout of its circle beside the view, without a line.
                    const bool diameter = caption != texts.end() || value.startsWith(u'ø') || value.startsWith(u'R');
                    const Element *best = nullptr;
                    double bestDistance = std::numeric_limits<double>::max();
                    bool bestDimension = false;
                    for (const Element &l : lines) {
                        if (l.style != 1 || length(l) <= 3.5)
                            continue;
                        const bool a = arrowHeadAt(lines, l, l.x1, l.y1), b = arrowHeadAt(lines, l, l.x2, l.y2);
                        if (!a && !b)
                            continue;
                        // A callout names its circle; a leader beside it belongs to another text.
                        if (diameter && !(a && b))
                            continue;
                        const double dist = segmentBox(l, box);
                        if (dist < bestDistance) {
                            bestDistance = dist;
                            best = &l;
                            bestDimension = a && b;
                        }
                    }
                    EXPECT_TRUE(diameter || (best && bestDistance <= 2 * t.h + 0.1))
                        << where << ": " << t.text.toStdString() << " '" << value.toStdString()
                        << "' has no dimension line or leader near it (nearest "
                        << (best ? bestDistance : -1) << " mm)";
                    if (best && bestDistance <= 2 * t.h + 0.1)
                        claims.push_back({&t, best, bestDimension});
                }
                for (std::size_t i = 0; i < claims.size(); ++i) {
                    for (std::size_t j = i + 1; j < claims.size(); ++j) {
                        const Claim &a = claims[i], &b = claims[j];
                        EXPECT_NE(a.line, b.line) << where << ": " << a.text->text.toStdString() << " and "
                                                  << b.text->text.toStdString() << " label the same line";
                        if (!a.dimensionLine || !b.dimensionLine)
                            continue;
                        auto horizontal = [](const Element &l) {
                            return std::abs(l.x2 - l.x1) >= std::abs(l.y2 - l.y1);
                        };
                        if (horizontal(*a.line) != horizontal(*b.line))
                            continue;
                        const auto va = numericValue(shown(*a.text)), vb = numericValue(shown(*b.text));
                        if (!va || !vb)
                            continue;
                        const double la = length(*a.line), lb = length(*b.line);
                        const bool contradicts = (*va < *vb - 1e-9 && la > lb + 0.5) ||
                                                 (*vb < *va - 1e-9 && lb > la + 0.5);
                        EXPECT_FALSE(contradicts)
                            << where << ": " << a.text->text.toStdString() << " = " << *va << " on a line of " << la
                            << " mm, " << b.text->text.toStdString() << " = " << *vb << " on a line of " << lb
                            << " mm";
                    }
                }

                // Inch texts with their millimetre texts: at the same line, or beside a text without one.
                auto lineOf = [&](const Element &t) -> const Element * {
                    for (const Claim &c : claims)
                        if (c.text == &t)
                            return c.line;
                    return nullptr;
                };
                for (const Element &t : texts) {
                    const auto index = placeholderIndex(t.text);
                    if (!index || !isInchEntry(*index) || units != 2 || shown(t).isEmpty())
                        continue;
                    const Box box = textBox(t, shown(t));
                    const Element *nearest = nullptr;
                    double nearestDistance = std::numeric_limits<double>::max();
                    for (const Element &o : texts) {
                        const auto oi = placeholderIndex(o.text);
                        if (!oi || !isDimensionEntry(*oi) || shown(o).isEmpty())
                            continue;
                        const double dist = boxBox(box, textBox(o, shown(o)));
                        if (dist < nearestDistance) {
                            nearestDistance = dist;
                            nearest = &o;
                        }
                    }
                    EXPECT_NE(nearest, nullptr) << where << ": " << t.text.toStdString() << " stands alone";
                    if (!nearest)
                        continue;
                    const Element *main = nullptr;
                    for (const Element &o : texts)
                        if (placeholderIndex(o.text) == mainOfInch(*index))
                            main = &o;
                    if (main && lineOf(*main)) {
                        const Element *own = lineOf(*main);
                        double ownDistance = segmentBox(*own, box);
                        bool nearerOther = false;
                        for (const Claim &c : claims)
                            if (c.line != own && segmentBox(*c.line, box) < ownDistance)
                                nearerOther = true;
                        EXPECT_FALSE(nearerOther || ownDistance > 2 * t.h + 0.1)
                            << where << ": the inch text " << t.text.toStdString() << " '"
                            << shown(t).toStdString() << "' does not stand at the line of "
                            << main->text.toStdString();
                        continue;
                    }
                    EXPECT_EQ(*placeholderIndex(nearest->text), mainOfInch(*index))
                        << where << ": the inch text " << t.text.toStdString() << " '" << shown(t).toStdString()
                        << "' stands with " << nearest->text.toStdString() << " '"
                        << shown(*nearest).toStdString() << "'";
                    EXPECT_LE(nearestDistance, 1.5 * t.h) << where << ": " << t.text.toStdString();
                }
            }
        }
        EXPECT_GT(row, 0) << view;
    }
}

} // namespace
