/*
 * Turns the option boxes and the current selection into the parts of an order number. Flags are
 * indexed by box number throughout, in item 25 as well; only the suffix follows the separate code
 * order. The catalogue functions open a recordset, read one row and close it, and a missing
 * adapter or options row raises dao::Error.
 */
#include "designview/ordernumber.h"

#include "core/catalogue.h"
#include "core/dbaccess.h"
#include "designview/cataloguelists.h"
#include "designview/sensorfamilies.h"

namespace vantrel {

namespace {

const std::array<const char *, kOptionBoxCount> kCodes = {"Q20", "Q22", "Q24", "Q27", "Q31", "Q33", "Q42", "Q35", "Q44"};

} // namespace

QString optionCode(int box)
{
    return box >= 0 && box < kOptionBoxCount ? QLatin1String(kCodes[std::size_t(box)]) : QString();
}

// Box 7 (Q35) comes before box 6 (Q42), so the codes in a suffix ascend.
const std::array<int, kOptionBoxCount> &optionBoxesInCodeOrder()
{
    static const std::array<int, kOptionBoxCount> order = {0, 1, 2, 3, 4, 5, 7, 6, 8};
    return order;
}

int optionBoxOfCode(const QString &code)
{
    for (int i = 0; i < kOptionBoxCount; ++i)
        if (code == QLatin1String(kCodes[std::size_t(i)]))
            return i;
    return -1;
}

OptionBoxes applyOptionRules(OptionBoxes b, int clicked)
{
    auto uncheck = [&](int i) { b.checked[std::size_t(i)] = false; };
    switch (clicked) {
    // Boxes 1, 4 and 7 exclude each other. The other two are cleared even when the click switched
    // this box off.
    case 1:
        uncheck(4);
        uncheck(7);
        break;
    case 4:
        uncheck(1);
        uncheck(7);
        break;
    case 7:
        uncheck(1);
        uncheck(4);
        break;
    case 6:
    case 8: {
        // Box 3 follows the clicked box: checked and locked while that is on, cleared and released
        // when it goes off. Clicking 6 while 8 is on thus keeps 3 checked and clears 8.
        const bool on = b.checked[std::size_t(clicked)];
        b.enabled[3] = !on;
        b.checked[3] = on;
        uncheck(clicked == 6 ? 8 : 6);
        break;
    }
    default:
        break;
    }
    return b;
}

QString optionString(const OptionFlags &checked)
{
    QString s;
    for (bool c : checked)
        s += c ? u'1' : u'0';
    return s;
}

OptionFlags optionsFromString(const QString &item25)
{
    OptionFlags f{};
    // A short text leaves the remaining boxes off, and surplus characters are ignored.
    for (int i = 0; i < kOptionBoxCount && i < item25.size(); ++i)
        f[std::size_t(i)] = item25[i] == u'1';
    return f;
}

QString optionCodesSuffix(const OptionFlags &checked)
{
    // Box 6 or 8 implies box 3, so its code is dropped: 3 and 6 checked give ".Q42", not
    // ".Q27.Q42".
    const bool media = checked[6] || checked[8];
    QString s;
    for (int box : optionBoxesInCodeOrder()) {
        if (!checked[std::size_t(box)] || (box == 3 && media))
            continue;
        s += u'.' + optionCode(box);
    }
    return s;
}

QString BuildOrderSuffix(int type, const QString &item15, const QString &item22, const OptionFlags &checked)
{
    QString part;
    if (hasAdapterList(type) && !item22.isEmpty()) {
        auto rs = openCatalogue(QStringLiteral("SELECT * FROM ") + adapterTableName(type) + QStringLiteral(" WHERE Groesse = ") + sqlText(item22));
        if (rs->AtEOF())
            throw dao::Error(dao::errNoCurrentRecord, QStringLiteral("No adapter %1.").arg(item22));
        part = u'.' + gDB.GetString(*rs, QStringLiteral("VKQ_Kurzzeichen"));
        rs->Close();
    } else if (hasLengthDiameterSliders(type)) {
        // Length and diameter go in as text: "50" and "20" with box 0 checked end up as
        // ".50.20.Q20".
        part = u'.' + item15.trimmed() + u'.' + item22.trimmed();
    }
    return part + optionCodesSuffix(checked);
}

std::optional<OptionFlags> allowedOptions(int type)
{
    const SensorFamily *family = sensorFamily(type);
    if (!family)
        return std::nullopt;
    auto rs = openCatalogue(QStringLiteral("SELECT * FROM Sonderbauformen WHERE Sensortyp = ") + sqlText(QLatin1String(family->catalogueKey)));
    if (rs->AtEOF())
        throw dao::Error(dao::errNoCurrentRecord, QStringLiteral("No special options for %1.").arg(QLatin1String(family->catalogueKey)));
    OptionFlags allowed{};
    for (int box : optionBoxesInCodeOrder()) {
        const QVariant v = rs->Value(optionCode(box));
        // The option codes double as column names, and a Null field counts as not allowed.
        allowed[std::size_t(box)] = !v.isNull() && v.toBool();
    }
    rs->Close();
    return allowed;
}

std::optional<OrderRow> findOrderRow(int type, const QString &size, std::int32_t force, std::int32_t force2,
                                     std::int32_t diameter, const QString &mounting)
{
    std::unique_ptr<dao::Recordset> rs;
    if (!QuerySensorCatalogue(rs, SensorTableName(std::int16_t(type)), size, force, force2, diameter, mounting))
        return std::nullopt;
    OrderRow row;
    row.base = gDB.GetString(*rs, QStringLiteral("VKQ_Kurzzeichen"));
    // The column is optional in the sensor tables, so it is looked up before it is read.
    if (rs->fieldIndex(QStringLiteral("Sonderbauform")) >= 0)
        row.sonderbauform = gDB.GetString(*rs, QStringLiteral("Sonderbauform"));
    rs->Close();
    return row;
}

} // namespace vantrel
