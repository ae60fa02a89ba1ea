/*
 * Draws named symbols whose elements are rows of the Grafik table, and answers questions about the
 * sensor's measuring direction. In Zeichne_Objekt a row becomes a GrafikElement, is mirrored and
 * rotated about the symbol's own origin, and then goes to Zeichne, which scales it, moves it to
 * dc.origin and calls the matching primitive. These steps change the element in place, and their
 * order matters. Pruefe_Lagerbock is separate from the drawing and compares an angle with the
 * blocked ranges of a catalogue row.
 */
#include "drawing/symbols.h"

#include "core/database.h"
#include "core/dbaccess.h"
#include "core/document.h"
#include "core/globals.h"
#include "core/numbers.h"
#include "drawing/drawingstate.h"
#include "drawing/primitives.h"
#include "core/translation.h"

#include <stdexcept>

using namespace vantrel::drawing;

namespace {

// The columns an element is read from; the text column is the one of the user's language.
enum Column { colID, colElement, colStrichstaerke, colX1, colY1, colX2AW, colY2EW, colR, colTexthoehe, colAusrichtung,
              // The order is shared with kColumnNames and the SELECT in Zeichne_Objekt, where a
              // column's number is its position in the row. The text column comes last because its
              // name depends on the language.
              colOption, colText, columnCount };
const char *const kColumnNames[] = {"ID", "Element", "Strichstaerke", "X1", "Y1", "X2AW", "Y2EW", "R", "Texthoehe",
                                    "Ausrichtung", "Option"};

// Reads the element of the current row; value(column) gives a column's value.
template <class Value>
void readElement(const Value &value, GrafikElement &element)
{
    // An empty numeric column raises an error instead of reading as 0, which would draw the
    // element in a wrong place or size.
    auto required = [&](Column column) {
        const QVariant v = value(column);
        if (v.isNull())
            throw vantrel::dao::Error(vantrel::dao::errItemNotFound,
                                     QStringLiteral("Grafik: the column %1 of a symbol row is empty.").arg(QLatin1String(kColumnNames[column])));
        return v;
    };
    element.ID = std::int32_t(required(colID).toLongLong());
    element.Element = std::int16_t(required(colElement).toInt());
    element.Strichstaerke = std::int16_t(required(colStrichstaerke).toInt());
    element.X1 = required(colX1).toDouble();
    element.Y1 = required(colY1).toDouble();
    element.X2AW = required(colX2AW).toDouble();
    element.Y2EW = required(colY2EW).toDouble();
    element.R = required(colR).toDouble();
    element.Texthoehe = required(colTexthoehe).toFloat();
    element.Ausrichtung = std::int16_t(required(colAusrichtung).toInt());
    if (element.Element == elementText) {
        if (!LanguageColumn(gLanguage).isEmpty())
            element.Text = value(colText).toString();
        const QString option = value(colOption).toString();
        // Case does not matter: "Z" counts as "z". An empty option becomes a blank, which
        // Zeichne_Text does not draw.
        element.Option = option.isEmpty() ? QStringLiteral(" ") : option.left(1).toLower();
    }
}

} // namespace

// Reads the current row by column name and does not advance the recordset, so the caller moves it.
void Lies_Element(vantrel::dao::Recordset &rs, GrafikElement &element)
{
    readElement([&rs](Column column) {
        return rs.Value(column == colText ? LanguageColumn(gLanguage) : QString::fromLatin1(kColumnNames[column]));
    }, element);
}

void Drehe_Element(GrafikElement &element, double angle)
{
    const double a = Normiere_Winkel(angle);
    if (a == 0)
        return;
    const Punkt origin{0, 0};
    const Punkt p = Drehe_Punkt(Punkt{element.X1, element.Y1}, origin, float(a));
    element.X1 = p.X;
    element.Y1 = p.Y;
    // In a line X2AW and Y2EW are the second end point, but in an arc they are the start and end
    // angles. Circles and texts just move to the rotated position; the lettering itself is not
    // turned.
    if (element.Element == elementLine) {
        const Punkt q = Drehe_Punkt(Punkt{element.X2AW, element.Y2EW}, origin, float(a));
        element.X2AW = q.X;
        element.Y2EW = q.Y;
    } else if (element.Element == elementArc) {
        element.X2AW = Normiere_Winkel(a + element.X2AW);
        element.Y2EW = Normiere_Winkel(a + element.Y2EW);
    }
}

void Spiegle_Element(GrafikElement &element)
{
    element.X1 = -element.X1;
    if (element.Element == elementLine) {
        element.X2AW = -element.X2AW;
    } else if (element.Element == elementArc) {
        // Mirroring turns an angle w into 180 - w and reverses the direction, so start and end
        // swap: 0 to 90 becomes 90 to 180. The old start is saved because the next line overwrites
        // it.
        const double start = element.X2AW;
        element.X2AW = 180 - element.Y2EW;
        element.Y2EW = 180 - start;
    }
}

// Scales the element in place, so drawing the same element twice would scale it twice; pass a copy
// if it is needed again.
void Zeichne(DrawingContext &dc, GrafikElement &element)
{
    Zeichne_Strichstaerke_Festlegen(dc, element.Strichstaerke);
    if (dc.objectScale != 1) {
        element.X1 *= dc.objectScale;
        element.Y1 *= dc.objectScale;
        element.R *= dc.objectScale;
        element.Texthoehe = float(double(element.Texthoehe) * dc.objectScale);
        // Arc angles must not be scaled, so these two fields change for lines alone.
        if (element.Element == elementLine) {
            element.X2AW *= dc.objectScale;
            element.Y2EW *= dc.objectScale;
        }
    }
    // The origin is added after scaling and is itself unscaled: X1 = 20 at scale 0.5 with origin
    // 100 lands at 110.
    const Punkt first = Punkt_Addieren(Punkt{element.X1, element.Y1}, dc.origin);
    switch (element.Element) {
    case elementLine:
        Zeichne_Linie(dc, first, Punkt_Addieren(Punkt{element.X2AW, element.Y2EW}, dc.origin));
        break;
    case elementArc:
        Zeichne_Bogen(dc, first, Punkt{element.X2AW, element.Y2EW}, element.R);
        break;
    case elementCircle:
        Zeichne_Kreis(dc, first, element.R);
        break;
    case elementText:
        // A text row's radius is the width of its cell (0: none), e.g. the customer's in the title block.
        Zeichne_Text(dc, first, element.Text, element.Texthoehe, element.Ausrichtung, element.Option, element.R);
        break;
    default:
        Melde_Fehler(QStringLiteral("Sub Zeichne -- 4001"));
    }
}

void Zeichne_Objekt(DrawingContext &dc, const QString &name, double angle, std::int16_t mirror)
{
    // The name is bound as a value; ID keeps rows of one kind in the order they were entered. Only the
    // columns an element is read from, by position: a page draws some thirty symbols.
    const QString text = LanguageColumn(gLanguage);
    QString columns;
    for (int c = 0; c < colText; ++c)
        columns += QLatin1String(kColumnNames[c]) + QStringLiteral(", ");
    // Without a language column a NULL fills the last place, so the positions still match and the
    // symbol's texts stay empty.
    columns += text.isEmpty() ? QStringLiteral("NULL") : text;
    auto rs = gDB.GetRecordset(QStringLiteral("SELECT ") + columns +
                                   QStringLiteral(" FROM Grafik WHERE Objekt = ? ORDER BY Element DESC, ID"),
                               {name});
    if (!rs)
        throw vantrel::dao::Error(vantrel::dao::errObjectRequired, QStringLiteral("The catalogue database is not open."));
    GrafikElement element;
    // A name without rows draws nothing and raises no error.
    for (; !rs->AtEOF(); rs->MoveNext()) {
        readElement([&rs](Column column) { return rs->Value(int(column)); }, element);
        GrafikElement e = element;
        // Flag -1 mirrors before the rotation and 1 after it, and other values do not mirror. The
        // two differ: mirroring and then rotating by 30 equals rotating by -30 and then mirroring.
        if (mirror == -1)
            Spiegle_Element(e);
        Drehe_Element(e, angle);
        if (mirror == 1)
            Spiegle_Element(e);
        Zeichne(dc, e);
    }
}

// Flag 0 gives the measuring direction, -1 the opposite one and any other flag 0. The result can
// be negative, as 90 becomes -90.
double Aufnehmer_Winkel(std::int16_t flag)
{
    const double m = PlainNumber(gDoc->GetData(vantrel::DocItem::Messrichtung));
    if (flag == -1)
        return m - 180;
    if (flag == 0)
        return m;
    return 0;
}

// Returns true when the angle is allowed at this position, which counts in steps of 90 degrees.
bool Pruefe_Lagerbock(double angle, std::int16_t position)
{
    try {
        // If the third option character is "1", the design's measuring direction replaces the
        // angle passed in; a direction that is not a number counts as not allowed.
        if (gDoc->GetData(vantrel::DocItem::Optionen).mid(2, 1) == QStringLiteral("1")) {
            bool ok = false;
            angle = gDoc->GetData(vantrel::DocItem::Messrichtung).trimmed().toDouble(&ok);
            if (!ok)
                return false;
        }
        auto rs = gDB.GetRecordset(QStringLiteral("SELECT * FROM Lagerboecke WHERE Kraftmessgeh = ?"),
                                   {gDoc->GetData(vantrel::DocItem::BestNrBasis).left(7)});
        // No matching row means no known restriction, so any angle is accepted.
        if (!rs || rs->AtEOF())
            return true;
        const double a1 = gDB.GetDouble(*rs, QStringLiteral("Mass_a1"));
        const double a2 = gDB.GetDouble(*rs, QStringLiteral("Mass_a2"));
        const double o = double(position) * 90;
        auto N = Normiere_Winkel;
        // With a1 = 30, a2 = 60 and position 0 the first range is 210 to 240. The second is its
        // left-right mirror image, -60 to -30 before normalising. Position 1 turns both by 90.
        const double s1 = N(o + a1 + 180), e1 = N(o + a2 + 180);
        const double s2 = N(o + N(-a2)), e2 = N(o + N(-a1));
        const double x = N(angle);
        // The limits belong to the blocked ranges, so 210 itself is refused in that example.
        const bool blocked = (s1 <= x && x <= e1) || (s2 <= x && x <= e2);
        return !blocked;
    } catch (...) {
        // A failed lookup or conversion is answered as not allowed, and no exception reaches the
        // caller.
        return false;
    }
}
