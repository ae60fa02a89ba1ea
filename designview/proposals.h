#pragma once
// Sensor proposals: the window of nominal forces that suits the effective forces on the sensor axis, the
// catalogue rows of the family inside it, and the message when none fits. Used by the quick proposal of the
// optimisation page and by the proposals list.
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <vector>

namespace vantrel {

// Nominal forces strictly between lower and upper fit.
struct ForceWindow {
    float lower = 0;
    float upper = 0;
};

// From the effective forces (items 30, 31, 32) and the derating in percent (not 0): lower = the larger of
// |EffFMmax + EffFG| and |EffFG|, raised by the derating; upper = |EffFMmin x k| (|EffFMmax x k| when that is 0)
// with the family's signal factor k. Single precision throughout.
ForceWindow proposalWindow(int type, float effFMmax, float effFMmin, float effFG, float derating);

struct ProposalQuery {
    QString sql;
    QVariantList params;
};
// The query of the family's rows inside the window, by force then size, restricted to a size when item 17
// names one and, for type 2, to a journal diameter when item 22 is not 0. With listAllWhenUnknown and both
// bounds 0 (no forces known) every row with a positive nominal force is asked for instead. The size and the
// diameter are bound as values. For the families with a mounting choice (types 4, 10, 11) only the rows of the
// design's mounting (item 20) are asked for: a row of the other mounting has no order number for this design.
ProposalQuery proposalQuery(int type, const ForceWindow &window, const QString &item17, const QString &item22,
                            bool listAllWhenUnknown, const QString &item20 = QString());

struct ProposalRow {
    QString size;
    std::int32_t force = 0;
    std::int32_t diameter = 0; // type 2 only, else 0
    bool standard = false;     // type 2 only
};
// Throws dao::Error when the catalogue fails.
std::vector<ProposalRow> queryProposals(int type, const ProposalQuery &query);

// The row the quick proposal takes: the first; for type 2 the first row with its size and force that is
// the catalogue's standard, when there is one. -1 for no rows.
int quickProposalRow(int type, const std::vector<ProposalRow> &rows);

// Texts 504 and 505, and after an empty line text 506 with the hint when the ratio of the measuring forces
// (items 27, 28) is too large for the family.
QString noFitMessage(int type, double fmMax, double fmMin);

} // namespace vantrel
