/*
 * Estimates how many hours a bearing lasts under the pull on a roller and keeps the state of a
 * dialog with one page per kind of bearing. Load takes forces, angles and sizes from the document,
 * picks the page and calls tabClick, which sets the page's load and fills its lists from the
 * catalogue. A choice in a list goes through select and clicked, an edited box through its
 * LostFocus method, and both lead to UpdateLifetime, which works out the result text anew. The
 * numeric fields stay metric; values are converted only where a box is read or written.
 */
#include "tools/bearinglife.h"
#include "core/documentitems.h"

#include "core/database.h"
#include "core/dbaccess.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/numbers.h"
#include "core/texts.h"

#include <cmath>

using vantrel::dao::Recordset;

namespace vantrel::tools {

namespace {

constexpr double kPi = 3.14159;

double plain(const QString &text) { return PlainNumberOr0(text); }

double radians(float degrees) { return double(degrees) / 180.0 * kPi; }

// A list's entries grow only while a 16-bit counter can number them.
constexpr int kMaxEntries = 32767;

struct CatalogueFailure {};

} // namespace

// Adds two pulls of the same force fb as vectors, one in the direction a1 - 90 degrees and one in
// a2 + 90, takes g off the vertical part and gives the length of the sum. With fb 100, a1 180, a2
// 0 and g 20 both pulls point to 90 degrees, so the result is 200 - 20 = 180.
double rollerLoad(float fb, float a1, float a2, float g)
{
    const float first = a1 - 90.0f;
    const float second = a2 + 90.0f;
    const double x = double(fb) * (std::cos(radians(second)) + std::cos(radians(first)));
    const double y = double(fb) * (std::sin(radians(first)) + std::sin(radians(second))) - double(g);
    return std::sqrt(x * x + y * y);
}

// Takes (C/P)^p as millions of turns and makes hours of them with n in turns per minute. C 10000,
// P 1000, p 3 and n 100 give 1000 million turns, about 166667 hours. Zero load or speed gives 0
// instead of a division by zero.
double CalcLifeHours(double C, double P, double p, double n)
{
    if (P == 0 || n == 0)
        return 0;
    return 1e6 / 60.0 / n * std::pow(C / P, p);
}

// The steps are ten years and one year in hours: 8766 is 24 x 365.25. 12000 hours show as about
// 1.37 years, 100 hours as hours with about 0.14 months in brackets. The comparisons run from the
// largest down, so each branch may rely on the ones before it.
QString lifeResultText(double hours)
{
    if (hours > 87660)
        return QStringLiteral("> 10 ") + GetText(706);
    if (hours > 8766)
        return FormatNumber(RoundForDisplay(toSingle(hours / 24 / 365.25))) + u' ' + GetText(706);
    if (hours > 0.01)
        return FormatNumber(RoundForDisplay(toSingle(hours))) + QStringLiteral(" h   (= ")
               + FormatNumber(RoundForDisplay(toSingle(hours / 24 / 365.25 * 12))) + u' ' + GetText(713) + u')';
    return QStringLiteral("< 0.01 h");
}

int bearingTabOfSensorType(int sensorType)
{
    switch (sensorType) {
    case 2: case 14: case 19: return BearingLifeTool::tabDaln;
    case 3: return BearingLifeTool::tabDalnd;
    case 12: case 17: return BearingLifeTool::tabYaln;
    case 5: case 6: case 7: case 8: case 9: case 16: return BearingLifeTool::tabTaln;
    case 13: return BearingLifeTool::tabJaln;
    default: return BearingLifeTool::tabExpert;
    }
}

// Knows the same types that bearingTabOfSensorType sends to tabTaln, so the two must change
// together. The page can also be opened for another type; the empty name then tells the callers
// that there is no table to query.
QString talnBearingTable(int sensorType)
{
    switch (sensorType) {
    case 5: return QStringLiteral("SENSOR_TALN100");
    case 6: return QStringLiteral("SENSOR_TALN400");
    case 7: return QStringLiteral("SENSOR_TALN800");
    case 8: return QStringLiteral("SENSOR_TALN900");
    case 9: return QStringLiteral("SENSOR_TALN900mini");
    case 16: return QStringLiteral("SENSOR_VR208");
    default: return QString();
    }
}

QString plainNumberText(float value)
{
    const QString text = FormatNumber(value);
    return value < 0 ? text : u' ' + text;
}

BearingLifeTool::BearingLifeTool(CDBAccess &catalogue, DocumentItem item)
    : m_db(catalogue), m_item(std::move(item)), m_us(gUnitSystem == 2)
{
    txtGeschw.fill(QStringLiteral("0"));
    loadText.fill(QStringLiteral("0"));
    speedBoxEnabled.fill(true);
}

// Each page owns three boxes in a row: turns, speed, diameter. Entry 0 is there only because pages
// count from 1; page 2, for example, owns boxes 9 to 11. Each start must be a multiple of 3, as
// speedBoxLostFocus finds role and group by dividing the index by 3.
int BearingLifeTool::firstSpeedBox(int tab)
{
    static constexpr int first[kTabCount + 1] = {0, 0, 9, 3, 6, 15, 12};
    return tab >= 1 && tab <= kTabCount ? first[tab] : 0;
}

float BearingLifeTool::toShownForce(float newtons) const { return m_us ? NToLb(newtons) : newtons; }
float BearingLifeTool::fromShownForce(float shown) const { return m_us ? LbToN(shown) : shown; }

void BearingLifeTool::Load()
{
    const float fb = toSingle(plain(m_item(DocItem::Bahnzug_Max)));
    const float a1 = toSingle(plain(m_item(DocItem::Winkel1)));
    const float a2 = toSingle(plain(m_item(DocItem::Winkel2)));
    const float g = toSingle(plain(m_item(DocItem::WalzenGKraft)));
    total_load = rollerLoad(fb, a1, a2, g);
    doc_size = m_item(DocItem::Baugroesse);
    doc_diameter = toLong(plain(m_item(DocItem::Durchmesser)));
    doc_order_base = m_item(DocItem::BestNrBasis);
    selectedTab = bearingTabOfSensorType(toLong(plain(m_item(DocItem::Sensortyp))));
    tabClick(selectedTab);
}

void BearingLifeTool::tabClick(int tab)
{
    if (tab < 1 || tab > kTabCount)
        return;
    selectedTab = tab;
    // What the tab's boxes show is what counts: a speed, diameter or rating typed on this tab before stays in
    // force when the user comes back, instead of silently reading as 0 behind the shown value.
    const int first = firstSpeedBox(tab);
    // The order is turns, speed, diameter. speed_values is shared by the pages, so it has to be
    // loaded anew on each change of page.
    speed_values[0] = toSingle(plain(txtGeschw[first]));
    speed_values[1] = toSingle(plain(txtGeschw[first + 1]));
    speed_values[2] = toSingle(plain(txtGeschw[first + 2]));
    if (m_us) {
        speed_values[1] = FtToM(speed_values[1]);
        speed_values[2] = InToMm(speed_values[2]);
    }
    // On the other pages the rating comes from the catalogue in UpdateLifetime; 0 keeps the rating
    // of the page before from being used.
    load_rating = tab == tabExpert ? fromShownForce(toSingle(parseNumberSaturated(Exp2txtCDyn))) : 0.0f;

    // The pages tabTaln and tabExpert carry the whole roller load, the others half: 1000 N become
    // 500 N. A load typed earlier on the page is overwritten.
    const bool fullLoad = tab == tabTaln || tab == tabExpert;
    bearing_load = toSingle(fullLoad ? total_load : total_load / 2);
    loadText[tab] = FormatNumber(RoundForDisplay(toShownForce(bearing_load)));

    switch (tab) {
    case tabDaln:
    case tabDalnd:
        lagertypOption[tab] = 0;
        lagertypClick(tab, 0);
        speedMode(tab, 0);
        break;
    case tabYaln:
        speedMode(tab, 0);
        FillTypeComboYaln(QString());
        break;
    case tabTaln:
        speedMode(tab, 0);
        FillBearingComboTaln(doc_order_base);
        break;
    case tabJaln:
        speedMode(tab, 0);
        FillBearingComboJaln(doc_order_base);
        break;
    default:
        speedMode(tab, 0);
        break;
    }
    UpdateLifetime();
}

// With 0 the turns are typed, with 1 speed and diameter; the locked boxes are filled by
// speedBoxLostFocus. The page number is not checked here, so callers must pass a valid one.
void BearingLifeTool::speedMode(int tab, int index)
{
    if (index != 0 && index != 1)
        return;
    speedOption[tab] = index;
    const int first = firstSpeedBox(tab);
    speedBoxEnabled[first] = index == 0;
    speedBoxEnabled[first + 1] = index == 1;
    speedBoxEnabled[first + 2] = index == 1;
}

void BearingLifeTool::speedOptionClick(int tab, int index)
{
    if (tab >= 1 && tab <= kTabCount)
        speedMode(tab, index);
}

void BearingLifeTool::lagertypClick(int tab, int index)
{
    if (tab != tabDaln && tab != tabDalnd)
        return;
    if (index == 0 || index == 1) {
        selected_bauart = index == 0 ? 2 : 3;
        lagertypOption[tab] = index;
    }
    PairTab t = pairTab(tab);
    *t.type = ChoiceList();
    *t.diameter = ChoiceList();
    // Selecting an entry calls clicked, which would refill the other list of the pair in the
    // middle of this sequence; the flag makes it return at once.
    is_filling = true;
    // The types are listed first without a diameter, as both lists are empty here. The diameters
    // then follow the type that was found, and the second pass narrows the types to those that
    // exist in the chosen diameter.
    fillTypeList(tab, doc_size);
    fillDiameterList(tab, doc_diameter);
    fillTypeList(tab, doc_size);
    UpdateLifetime();
    is_filling = false;
}

BearingLifeTool::PairTab BearingLifeTool::pairTab(int tab)
{
    switch (tab) {
    case tabDaln: return {QStringLiteral("Waelzlager_DALN"), QStringLiteral("Mass_Di"), &DALNcmbTyp, &DALNcmbDurchmesser};
    case tabDalnd:
        return {QStringLiteral("Waelzlager_DALND"), QStringLiteral("Mass_Di"), &DALNDcmbTyp, &DALNDcmbDurchmesser};
    default: return {QStringLiteral("Waelzlager_YALN"), QStringLiteral("Mass_Da"), &YALNcmbTyp, &YALNcmbDurchmesser};
    }
}

// Choosing the entry that is already chosen raises no click, and an index outside the list changes
// nothing; -1 is allowed and clears the choice.
void BearingLifeTool::select(ChoiceList &list, int index)
{
    if (index < -1 || index >= list.entries.size() || index == list.listIndex)
        return;
    list.listIndex = index;
    clicked(list);
}

void BearingLifeTool::chooseEntry(ChoiceList &list, int index) { select(list, index); }

// Recognises a list by its address, so it must be given the tool's own list objects, not copies.
// The single lists recalculate at once, even while they are being filled. In a pair the choice
// narrows the other list: a type limits the diameters, a diameter the types.
void BearingLifeTool::clicked(ChoiceList &list)
{
    if (&list == &TALNcmbLager || &list == &JALNcmbLager) {
        UpdateLifetime();
        return;
    }
    if (is_filling)
        return;
    for (int tab : {int(tabDaln), int(tabDalnd), int(tabYaln)}) {
        PairTab t = pairTab(tab);
        if (&list != t.type && &list != t.diameter)
            continue;
        is_filling = true;
        if (&list == t.type)
            fillDiameterList(tab, 0);
        else
            fillTypeList(tab, QString());
        UpdateLifetime();
        is_filling = false;
        return;
    }
}

void BearingLifeTool::showCatalogueError() { MsgBox(GetText(501), vbOKOnly, GetText(500)); }

// A failed query comes back as null and becomes an exception here, so that the callers handle it
// together with read errors in one catch.
std::unique_ptr<Recordset> BearingLifeTool::query(const QString &sql, const QVariantList &params)
{
    std::unique_ptr<Recordset> rs = m_db.GetRecordset(sql, params);
    if (!rs)
        throw CatalogueFailure();
    return rs;
}

void BearingLifeTool::fillTypeList(int tab, QString preselect)
{
    PairTab t = pairTab(tab);
    if (preselect.isEmpty() && t.type->hasChoice())
        preselect = t.type->text();
    QString sql = QStringLiteral("SELECT DISTINCT Sensortyp FROM %1 WHERE Bauart = ?").arg(t.table);
    QVariantList params{int(bauartOf(tab))};
    if (t.diameter->hasChoice()) {
        sql += QStringLiteral(" AND %1 = ?").arg(t.diameterColumn);
        params << plain(t.diameter->text());
    }
    *t.type = ChoiceList();
    t.type->entries << GetText(701);
    try {
        std::unique_ptr<Recordset> rs = query(sql, params);
        rs->MoveFirst();
        while (!rs->AtEOF()) {
            const QVariant value = rs->Value(QStringLiteral("Sensortyp"));
            // Entry 0 is the fixed first line, so the indexes of the entries never exceed 32767;
            // one row more is treated as a catalogue failure.
            if (value.isNull() || t.type->entries.size() > kMaxEntries)
                throw CatalogueFailure();
            const QString type = vantrel::dao::valueToText(value);
            t.type->entries << type;
            if (type == preselect)
                select(*t.type, int(t.type->entries.size()) - 1);
            rs->MoveNext();
        }
    } catch (...) {
        showCatalogueError();
        return;
    }
    if (t.type->listIndex < 0)
        select(*t.type, 0);
}

void BearingLifeTool::fillDiameterList(int tab, double preselect)
{
    PairTab t = pairTab(tab);
    // The current choice is kept as it is listed, so a diameter such as 17.5 mm stays chosen.
    if (preselect == 0 && t.diameter->hasChoice())
        preselect = plain(t.diameter->text());
    QString sql = QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE Bauart = ?").arg(t.diameterColumn, t.table);
    QVariantList params{int(bauartOf(tab))};
    if (t.type->hasChoice()) {
        sql += QStringLiteral(" AND Sensortyp = ?");
        params << t.type->text();
    }
    *t.diameter = ChoiceList();
    t.diameter->entries << GetText(701);
    try {
        std::unique_ptr<Recordset> rs = query(sql, params);
        rs->MoveFirst();
        while (!rs->AtEOF()) {
            const QVariant value = rs->Value(t.diameterColumn);
            if (value.isNull() || t.diameter->entries.size() > kMaxEntries)
                throw CatalogueFailure();
            const double diameter = m_db.GetDouble(*rs, t.diameterColumn);
            t.diameter->entries << FormatNumber(toSingle(diameter)) + QStringLiteral(" mm");
            if (diameter == preselect)
                select(*t.diameter, int(t.diameter->entries.size()) - 1);
            rs->MoveNext();
        }
    } catch (...) {
        showCatalogueError();
        return;
    }
    if (t.diameter->listIndex < 0)
        select(*t.diameter, 0);
}

void BearingLifeTool::FillBearingComboTaln(const QString &preselect)
{
    TALNcmbLager = ChoiceList();
    TALNcmbLager.entries << GetText(701);
    const QString table = talnBearingTable(toLong(plain(m_item(DocItem::Sensortyp))));
    if (!table.isEmpty())
        fillDesignations(TALNcmbLager, table, preselect);
    if (TALNcmbLager.listIndex < 0)
        select(TALNcmbLager, 0);
}

void BearingLifeTool::FillBearingComboJaln(const QString &preselect)
{
    JALNcmbLager = ChoiceList();
    JALNcmbLager.entries << GetText(701);
    fillDesignations(JALNcmbLager, QStringLiteral("SENSOR_JALN"), preselect);
    if (JALNcmbLager.listIndex < 0)
        select(JALNcmbLager, 0);
}

void BearingLifeTool::fillDesignations(ChoiceList &list, const QString &table, const QString &preselect)
{
    try {
        std::unique_ptr<Recordset> rs = query(QStringLiteral("SELECT DISTINCT VKQ_Kurzzeichen FROM ") + table, {});
        rs->MoveFirst();
        while (!rs->AtEOF()) {
            const QString designation = m_db.GetString(*rs, QStringLiteral("VKQ_Kurzzeichen"));
            list.entries << designation;
            // This click runs UpdateLifetime straight away, so its query may open while this
            // recordset is still being read.
            if (designation == preselect)
                select(list, int(list.entries.size()) - 1);
            rs->MoveNext();
        }
    } catch (...) {
        showCatalogueError();
    }
}

void BearingLifeTool::loadBoxLostFocus(int tab)
{
    if (tab < 1 || tab > kTabCount)
        return;
    const float x = RoundForDisplay(toSingle(parseNumberSaturated(loadText[tab])));
    bearing_load = fromShownForce(x);
    loadText[tab] = FormatNumber(x);
    UpdateLifetime();
}

void BearingLifeTool::ratingBoxLostFocus()
{
    const float x = RoundForDisplay(toSingle(parseNumberSaturated(Exp2txtCDyn)));
    load_rating = fromShownForce(x);
    Exp2txtCDyn = FormatNumber(x);
    UpdateLifetime();
}

void BearingLifeTool::exponentBoxLostFocus()
{
    Exp2txtValues = FormatNumber(RoundForDisplay(toSingle(parseNumberSaturated(Exp2txtValues))));
    UpdateLifetime();
}

void BearingLifeTool::speedBoxLostFocus(int index)
{
    if (index < 0 || index >= kSpeedBoxCount)
        return;
    const int role = index % 3;
    const int first = index / 3 * 3;
    const float value = toSingle(plain(txtGeschw[index]));
    float &n = speed_values[0];
    float &v = speed_values[1];
    float &d = speed_values[2];
    if (role == 0)
        n = value;
    else if (role == 1)
        v = m_us ? FtToM(value) : value;
    else
        d = m_us ? InToMm(value) : value;
    // With d in mm and v in metres per minute, 100 mm at 60 turns give 18.85; leaving the speed or
    // diameter box turns the same formula round. A diameter of 0 sets the derived value to 0 and
    // so avoids a division by zero.
    if (role == 0)
        v = d != 0 ? toSingle(double(d) * kPi * double(n) / 1000.0) : 0.0f;
    else
        n = d != 0 ? toSingle(double(v) * 1000.0 / double(d) / kPi) : 0.0f;
    // UpdateLifetime reads the turns back from this text, so the rounded number counts there,
    // while speed_values keeps the unrounded one.
    txtGeschw[first] = plainNumberText(RoundForDisplay(n));
    txtGeschw[first + 1] = plainNumberText(RoundForDisplay(m_us ? MToFt(v) : v));
    txtGeschw[first + 2] = plainNumberText(RoundForDisplay(m_us ? MmToIn(d) : d));
    UpdateLifetime();
}

void BearingLifeTool::UpdateLifetime()
{
    // The display starts as "no result" in red, so each early return below leaves the dashes
    // standing without further work; only the paths that reach the last line replace them.
    infoRed = true;
    lblInfo = GetText(702);
    lblLebensdauer = QStringLiteral("---");
    const int tab = selectedTab;
    if (tab < 1 || tab > kTabCount)
        return;

    std::int32_t limit = 0;
    double n = 0;
    double p = 3;
    if (tab == tabExpert) {
        if (!(load_rating > 0) || !(bearing_load > 0))
            return;
        p = plain(Exp2txtValues);
        if (!(p > 0))
            return;
        n = plain(txtGeschw[firstSpeedBox(tab)]);
        if (!(n > 0))
            return;
        infoRed = false;
        lblInfo.clear();
    } else {
        QString &name = bearingName[tab];
        name = GetText(707);
        try {
            std::unique_ptr<Recordset> rs;
            if (tab == tabTaln || tab == tabJaln) {
                const ChoiceList &list = tab == tabTaln ? TALNcmbLager : JALNcmbLager;
                if (!list.hasChoice())
                    return;
                const QString table =
                    tab == tabTaln ? talnBearingTable(toLong(plain(m_item(DocItem::Sensortyp)))) : QStringLiteral("SENSOR_JALN");
                if (table.isEmpty())
                    return;
                rs = query(QStringLiteral("SELECT * FROM %1 WHERE VKQ_Kurzzeichen = ?").arg(table), {list.text()});
                if (rs->RecordCount() == 0)
                    return;
                rs->MoveFirst();
                load_rating = toSingle(m_db.GetDouble(*rs, QStringLiteral("C_dyn")));
                limit = m_db.GetLong(*rs, QStringLiteral("Drehzahlgrenze"));
                name = m_db.GetString(*rs, QStringLiteral("Lagertyp"));
                if (tab == tabTaln) {
                    // A Gewicht of 2 gives a minimum of about 19.6, so a load of 10 is raised to
                    // that. The raised load replaces both bearing_load and the box text, and later
                    // calls start from it.
                    const float minimum =
                        RoundForDisplay(toSingle(m_db.GetDouble(*rs, QStringLiteral("Gewicht")) * 9.81));
                    // The minimum load raises a small load, not a missing one: no load gives no life.
                    if (bearing_load > 0 && bearing_load < minimum) {
                        bearing_load = minimum;
                        loadText[tab] = FormatNumber(m_us ? RoundForDisplay(NToLb(minimum)) : minimum);
                    }
                }
            } else {
                PairTab t = pairTab(tab);
                if (!t.diameter->hasChoice())
                    return;
                // The bearing is looked up by the diameter as listed, so 17.5 mm finds its row.
                const double d = plain(t.diameter->text());
                if (!t.type->hasChoice())
                    return;
                rs = query(QStringLiteral("SELECT * FROM %1 WHERE Bauart = ? AND %2 = ? AND Sensortyp = ?")
                               .arg(t.table, t.diameterColumn),
                           {int(bauartOf(tab)), d, t.type->text()});
                if (rs->RecordCount() == 0)
                    return;
                rs->MoveFirst();
                name = m_db.GetString(*rs, QStringLiteral("VKQ_Kurzzeichen"));
                load_rating = toSingle(m_db.GetDouble(*rs, QStringLiteral("C_dyn")));
                limit = m_db.GetLong(*rs, QStringLiteral("Drehzahlgrenze"));
                // Bauart 3 uses the exponent 10/3, Bauart 2 the exponent 3: with a rating ten
                // times the load the factor is about 2154 instead of 1000.
                p = bauartOf(tab) == 3 ? 10.0 / 3.0 : 3.0;
            }
        } catch (...) {
            showCatalogueError();
            return;
        }
        // Comes after the lookup, so the bearing's name is set even when no load or speed is given
        // yet.
        if (!(bearing_load > 0))
            return;
        n = parseNumberSaturated(txtGeschw[firstSpeedBox(tab)]);
        if (!(n > 0))
            return;
        if (load_rating == 0 || limit == 0) {
            lblInfo = GetText(525);
            return;
        }
        // Exceeding the speed limit is a warning, not a stop: with a limit of 3000, 3001 turns
        // give the red message, yet the life is still worked out below. A negative limit is never
        // exceeded.
        if (limit > 0 && n > limit) {
            lblInfo = GetText(703) + u' ' + QString::number(limit) + GetText(704);
        } else {
            infoRed = false;
            if (tab == tabTaln)
                lblInfo = gLanguage == 1 ? QStringLiteral("Achtung: Lagerbelastung nur für symmetrische "
                                                          "Rollenbelastung (Zentrum). Für einseitige Belastung wird "
                                                          "die Lebenszeit reduziert!")
                                         : QStringLiteral("Attention: Bearing load only for symmetric "
                                                          "roller load (center). One-sided load reduces the life time!");
            else
                lblInfo.clear();
        }
    }
    lblLebensdauer = lifeResultText(CalcLifeHours(load_rating, bearing_load, p, n));
}

} // namespace vantrel::tools
