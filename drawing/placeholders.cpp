/*
 * Turns the current design and its catalogue row into texts that the drawing symbols look up by
 * index in dc.placeholders. Platzhalter_Fuellen writes the title block entries, then finds the row
 * and hands it to fillTypeEntries, which picks a branch by sensor type. Branches with unit
 * additions first write plain millimetre texts and extend them afterwards, because the Zoll
 * helpers parse their argument back into a number. Design, language and unit system come from
 * globals, which must be set before the call.
 */
#include "drawing/placeholders.h"

#include "core/catalogue.h"
#include "core/database.h"
#include "core/dbaccess.h"
#include "core/document.h"
#include "core/filehelpers.h"
#include "core/globals.h"
#include "core/numbers.h"
#include "drawing/drawingstate.h"

#include <memory>

using namespace vantrel::drawing;

// A text of "40" is 1.5748 inches, rounded to two decimals, and comes back as (1.57"). The
// millimetre text itself is not part of the result.
QString Zoll_Text(const QString &millimetres)
{
    const float inches = RoundTo(MmToIn(vantrel::toSingle(ParseNumber(millimetres))), 2);
    return QStringLiteral("(") + FormatNumber(inches) + QStringLiteral("\")");
}

// The inch text is built before the append, so "40" becomes 40(1.57"). A second call would have to
// parse a text that already holds inches, so an entry passes through here once.
void Zoll_Anhaengen(QString &text) { text += Zoll_Text(text); }

QString Zoll_Text_Ohne_Praefix(const QString &text) { return Zoll_Text(text.mid(1)); }

// The sign is skipped for the conversion but stays in the text: "ø40" becomes ø40(1.57"). One
// character is dropped unconditionally, so a text without a sign would lose its first digit.
void Zoll_Anhaengen_Ohne_Praefix(QString &text) { text += Zoll_Text_Ohne_Praefix(text); }

namespace {

// The entries a sensor type writes from its catalogue row (both unit systems, then the US or SI additions).
void fillTypeEntries(DrawingContext &dc, double type, vantrel::dao::Recordset *row)
{
    // Only the entries named in the chosen branch are written; the others keep their earlier text,
    // as nothing here clears the array.
    auto &P = dc.placeholders;
    // A missing catalogue row reads as a row of empty fields: the type's entries of an earlier design must
    // not show on this one.
    auto whole = [row](const char *column) {
        return row ? QString::number(gDB.GetLong(*row, QString::fromLatin1(column))) : QStringLiteral("0");
    };
    auto text = [row](const char *column) {
        return row ? gDB.GetString(*row, QString::fromLatin1(column)) : QString();
    };
    auto number = [row](const char *column) {
        return row ? gDB.GetDouble(*row, QString::fromLatin1(column)) : 0.0;
    };
    // With a unit system other than 1 or 2 the entries stay bare millimetre texts.
    const bool us = gUnitSystem == 2;
    const bool si = gUnitSystem == 1;
    const QString dia = QStringLiteral("ø");

    if (type == 1) {
        const QString d = gDoc->GetData(vantrel::DocItem::Durchmesser);
        P[30] = d.isEmpty() ? QStringLiteral("D") : d;
    } else if (type == 13) {
        P[31] = gDoc->GetData(vantrel::DocItem::Length);
        P[32] = gDoc->GetData(vantrel::DocItem::Durchmesser);
        P[33] = whole("D_Welle");
        P[34] = text("Gewinde");
    } else if (type == 5 || type == 6 || type == 7) {
        P[30] = dia + whole("Mass_Di");
        P[31] = dia + whole("Mass_dLoch");
        P[32] = dia + whole("Mass_Da");
        if (type != 5) {
            P[33] = text("Mass_g2");
            // Type 6 derives this from entry 33, so 20 gives 37, while type 7 has a fixed value.
            // It must run before the US step appends inches to entry 33.
            P[34] = type == 6 ? DoubleText(PlainNumber(P[33]) + 17) : QStringLiteral("37.5");
            P[35] = whole("Mass_x1");
            P[36] = text("Mass_x2");
            P[37] = whole("Mass_x3");
        }
        if (us) {
            // The diameters keep their metric text and get separate inch entries ten places
            // higher; entries extended with Zoll_Anhaengen carry both values in one text.
            P[40] = Zoll_Text_Ohne_Praefix(P[30]);
            P[41] = Zoll_Text_Ohne_Praefix(P[31]);
            P[42] = Zoll_Text_Ohne_Praefix(P[32]);
            if (type != 5) {
                Zoll_Anhaengen(P[33]);
                P[44] = Zoll_Text(P[34]);
                Zoll_Anhaengen(P[35]);
                Zoll_Anhaengen(P[36]);
                Zoll_Anhaengen(P[37]);
            }
        } else if (si) {
            P[30] += QStringLiteral("j6");
            if (type != 5) {
                P[35] += QStringLiteral("H10");
                P[37] += QStringLiteral("D10");
            }
        }
    } else if (type == 8) {
        P[30] = dia + whole("Mass_a");
        P[31] = text("Mass_L");
        P[32] = dia + whole("Mass_D");
        if (us) {
            P[40] = Zoll_Text_Ohne_Praefix(P[30]);
            Zoll_Anhaengen(P[31]);
            Zoll_Anhaengen_Ohne_Praefix(P[32]);
        } else if (si) {
            P[30] += QStringLiteral("h6");
        }
    } else if (type == 9) {
        P[30] = whole("Mass_L");
        if (us)
            Zoll_Anhaengen(P[30]);
    } else if (type == 12) {
        P[30] = text("Mass_M");
        P[31] = dia + whole("Mass_d2");
        P[32] = QStringLiteral("R") + whole("Mass_a1");
        P[33] = dia + whole("Mass_d4");
        P[34] = text("Mass_l8");
        P[35] = DoubleText(number("Mass_l7") - number("Mass_l6"));
        // The entry is the distance between two catalogue dimensions: 50 and 38 give 12. Without a
        // row both read as 0.
        P[36] = text("Mass_l5");
        P[7] = dia + whole("Mass_d5");
        P[8] = whole("Mass_B");
        if (us) {
            // US drawings show no radius: the entry filled above is emptied again and no inch
            // entry replaces it.
            P[32].clear();
            P[41] = Zoll_Text_Ohne_Praefix(P[31]);
            Zoll_Anhaengen_Ohne_Praefix(P[33]);
            Zoll_Anhaengen(P[34]);
            P[45] = Zoll_Text(P[35]);
            P[46] = Zoll_Text(P[36]);
            P[48] = Zoll_Text(P[8]);
            Zoll_Anhaengen_Ohne_Praefix(P[7]);
        } else if (si) {
            P[31] += QStringLiteral("H7");
            P[33] += QStringLiteral("H14");
            P[7] += QStringLiteral("H7");
        }
    } else if (type == 2 || type == 3) {
        // A missing row gives an empty text here, so the view stays off.
        dc.showQ24View = text("Sonderbauform") == QStringLiteral("Q24");
        P[10] = text("Mass_d4");
        QString prefix;
        switch (gLanguage) {
        case 1: prefix = QStringLiteral("ø für "); break;
        case 2: prefix = QStringLiteral("ø for "); break;
        case 3: prefix = QStringLiteral("ø pour "); break;
        case 4: prefix = QStringLiteral("ø per "); break;
        // Any other language leaves the prefix empty, and the entry shows the bare size.
        default: break;
        }
        P[11] = prefix + text("Mass_s1");
        P[7] = dia + gDoc->GetData(vantrel::DocItem::Durchmesser);
        P[8] = whole("Mass_b2");
        P[9] = dia + whole("Mass_d2");
        if (us) {
            P[48] = Zoll_Text(P[8]);
            Zoll_Anhaengen(P[10]);
            Zoll_Anhaengen_Ohne_Praefix(P[7]);
            P[49] = Zoll_Text_Ohne_Praefix(P[9]);
        } else if (si) {
            P[7] += QStringLiteral("js6");
        }
    } else if (type == 4 || type == 10 || type == 11) {
        P[30] = text("Mass_h2");
        P[31] = text("Mass_a1");
        P[32] = text("Mass_m");
        P[33] = text("Mass_c1");
        P[34] = text("Mass_b1");
        if (us) {
            Zoll_Anhaengen(P[30]);
            Zoll_Anhaengen(P[31]);
            Zoll_Anhaengen(P[32]);
            Zoll_Anhaengen(P[34]);
        }
    }
}

// With forces 500 and 250 the SI text ends in "(500/250 N)", and otherwise in "(500/250 N {112/56
// lb})". The second force appears when it is above zero, in both units alike.
QString orderNumberEntry()
{
    const QString force = gDoc->GetData(vantrel::DocItem::Nennkraft);
    const QString force2 = gDoc->GetData(vantrel::DocItem::Nennkraft2);
    const bool second = PlainNumber(force2) > 0;
    QString s = gDoc->GetData(vantrel::DocItem::BestNrBasis) + gDoc->GetData(vantrel::DocItem::BestNrOptionen) + QStringLiteral(" (") + force;
    if (second)
        s += QStringLiteral("/") + force2;
    // Every unit system except 1 gets the pound form, whereas the inch texts of fillTypeEntries
    // need exactly 2.
    if (gUnitSystem == 1)
        return s + QStringLiteral(" N)");
    auto pounds = [](const QString &newtons) {
        const float lb = NToLb(vantrel::toSingle(ParseNumber(newtons)));
        return QString::number(vantrel::toLong(double(lb)));
    };
    s += QStringLiteral(" N {") + pounds(force);
    if (second)
        s += QStringLiteral("/") + pounds(force2);
    return s + QStringLiteral(" lb})");
}

} // namespace

void Platzhalter_Fuellen(DrawingContext &dc)
{
    // Just the branch for types 2 and 3 assigns this flag, so without the reset an earlier
    // design's value would remain for the other types.
    dc.showQ24View = false;
    dc.placeholders[3] = gDoc->GetData(vantrel::DocItem::Kunde);
    dc.placeholders[4] = gDoc->GetData(vantrel::DocItem::Projekt);
    dc.placeholders[5] = orderNumberEntry();
    dc.placeholders[0] = gDoc->GetData(vantrel::DocItem::Auslegung);
    dc.placeholders[1] = FormatIsoDate(gDoc->GetData(vantrel::DocItem::Datum));
    dc.placeholders[2] = gUserName;

    const double type = PlainNumber(gDoc->GetData(vantrel::DocItem::Sensortyp));
    // A type outside the 16-bit range is replaced by 0 before the cast, which could not represent
    // it.
    const QString table = SensorTableName(std::int16_t(vantrel::roundHalfEven(type > 32767 || type < -32768 ? 0 : type)));
    std::unique_ptr<vantrel::dao::Recordset> rs;
    if (!table.isEmpty()) {
        // The order-number base is bound as a value, so any quote in it stays part of the value.
        rs = gDB.GetRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE VKQ_Kurzzeichen = ?"),
                              {gDoc->GetData(vantrel::DocItem::BestNrBasis)});
        // A null recordset is an error, unlike an empty one, which leads to blank or zero
        // dimensions. Entries 0 to 5 are already written when this throws.
        if (!rs)
            throw vantrel::dao::Error(vantrel::dao::errObjectRequired, QStringLiteral("The catalogue database is not open."));
    }
    // rs keeps ownership and lends the row for this call. A type without a table also arrives as a
    // null row.
    fillTypeEntries(dc, type, rs && !rs->AtEOF() ? rs.get() : nullptr);
}
