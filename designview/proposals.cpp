/*
 * Turns the effective forces on the sensor axis into a range of nominal forces, builds the
 * catalogue query for it, reads the rows and picks one, or words the message when nothing fits.
 * The results chain: the window goes into the query, the query into the reader and the rows into
 * the quick choice. The same type has to go through all steps, because type 2 selects two extra
 * columns that the reader then asks for.
 */
#include "designview/proposals.h"

#include "core/catalogue.h"
#include "core/dbaccess.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "designview/cataloguelists.h"
#include "designview/sensorfamilies.h"

#include <cmath>

namespace vantrel {

// Example: e1 = 100, e2 = 40, g = 20, derating 80 and a signal factor of 10 give lower = 120 / 80
// * 100 = 150 and upper = 400.
ForceWindow proposalWindow(int type, float e1, float e2, float g, float derating)
{
    ForceWindow w;
    const float k = float(signalFactor(type));
    w.lower = std::max(std::fabs(e1 + g), std::fabs(g));
    w.upper = std::fabs(e2 * k);
    if (w.upper == 0.0f)
        w.upper = std::fabs(e1 * k);
    w.lower = w.lower / derating * 100.0f;
    return w;
}

ProposalQuery proposalQuery(int type, const ForceWindow &w, const QString &item17, const QString &item22, bool listAll,
                            const QString &item20)
{
    ProposalQuery q;
    const bool withDiameter = type == 2;
    q.sql = withDiameter ? QStringLiteral("SELECT DISTINCT PDCode, Nennmesskraft, Standard, Waelzlager_Di FROM ")
                         : QStringLiteral("SELECT DISTINCT PDCode, Nennmesskraft FROM ");
    q.sql += SensorTableName(std::int16_t(type));
    // Without listAll, bounds of 0 and 0 ask for a force above 0 and below 0, so no row comes
    // back.
    if (listAll && w.lower == 0.0f && w.upper == 0.0f)
        q.sql += QStringLiteral(" WHERE Nennmesskraft > 0 ");
    else
        q.sql += QStringLiteral(" WHERE Nennmesskraft > ") + PlainText(w.lower) + QStringLiteral(" AND Nennmesskraft < ") + PlainText(w.upper);
    if (!item17.isEmpty()) {
        q.sql += QStringLiteral(" AND PDCode = ?");
        q.params << item17;
    }
    const double diameter = ParseNumber(item22);
    if (withDiameter && diameter != 0) {
        q.sql += QStringLiteral(" AND Waelzlager_Di = ?");
        q.params << diameter;
    }
    if (hasMountingChoice(type) && !item20.isEmpty()) {
        // The catalogue's own rule for the mounting: "horizontalG" is a horizontal row, "vertikalG" a vertical one.
        const CatalogueChoice mounting{QString(), 0, 0, 0, item20};
        // The placeholders are bound by position, so this clause and its values follow those of
        // size and diameter.
        q.sql += QStringLiteral(" AND ") + mounting.conditions(&q.params);
    }
    // quickProposalRow relies on this order: its first row has the smallest force that fits.
    q.sql += QStringLiteral(" ORDER BY Nennmesskraft, PDCode");
    return q;
}

std::vector<ProposalRow> queryProposals(int type, const ProposalQuery &q)
{
    std::vector<ProposalRow> rows;
    auto rs = openCatalogue(q.sql, q.params);
    while (!rs->AtEOF()) {
        ProposalRow r;
        r.force = gDB.GetLong(*rs, QStringLiteral("Nennmesskraft"));
        r.size = gDB.GetString(*rs, QStringLiteral("PDCode"));
        if (type == 2) {
            r.diameter = gDB.GetLong(*rs, QStringLiteral("Waelzlager_Di"));
            const QVariant st = rs->Value(QStringLiteral("Standard"));
            r.standard = !st.isNull() && st.toBool();
        }
        rows.push_back(r);
        rs->MoveNext();
    }
    rs->Close();
    return rows;
}

int quickProposalRow(int type, const std::vector<ProposalRow> &rows)
{
    if (rows.empty())
        return -1;
    // Rows of type 2 can differ in the journal alone. If rows 0 and 1 share size and force and
    // just row 1 is standard, the result is 1.
    if (type == 2) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].size == rows[0].size && rows[i].force == rows[0].force && rows[i].standard)
                return int(i);
    }
    return 0;
}

QString noFitMessage(int type, double fmMax, double fmMin)
{
    QString msg = GetText(504) + u'\r' + GetText(505);
    if (fmMin > 0) {
        // A ratio of 40 gives hint 526 for type 19, 507 for type 5 and none for type 2.
        const float r = float(fmMax) / float(fmMin);
        int hint = 0;
        const bool big = type == 2 || type == 3;
        const bool mid = type == 19 || type == 20;
        if (r > 50 && big)
            hint = 527;
        else if (r > 30 && mid)
            hint = 526;
        else if (r > 20 && !big && !mid)
            hint = 507;
        if (hint)
            msg += QStringLiteral("\r\r") + GetText(506) + u'\r' + GetText(hint);
    }
    return msg;
}

} // namespace vantrel
