#pragma once
// The rolling-bearing life calculator without its window: the roller load of the current design, the bearing
// choice lists of the five catalogue tabs (filled from the catalogue's bearing and sensor tables, each list
// narrowing the other), the load, rating and speed inputs, and the basic rating life L10h after ISO 281 with
// its result and info texts. The window (tools/forms/frmwaelzlagereditor.*) shows this state and hands every
// user action to it; everything the user sees is computed here, so it is tested without a display.
//
// Forces are held in N, diameters in mm, web speeds in m/min whatever the unit system; the box texts are in
// the unit shown (lb, in, ft/min in US units).
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CDBAccess;

namespace vantrel::dao {
class Recordset;
}

namespace vantrel::tools {

// Resultant load on the roller, N: the two web forces of magnitude fb along a1 - 90 and a2 + 90 degrees and
// the roller weight g pointing down.
double rollerLoad(float fb, float a1, float a2, float g);

// Basic rating life L10h in hours for the dynamic load rating C (N), the load P (N), the life exponent p
// (3 ball bearings, 10/3 roller bearings) and the speed n (1/min); 0 for a load or speed of 0.
double CalcLifeHours(double C, double P, double p, double n);

// The result line for a life in hours: hours and months up to one year, years up to ten, "> 10" years above.
QString lifeResultText(double hours);

// The tab (1 DALN, 2 DALN.D, 3 YALN, 4 TALN, 5 JALN, 6 expert) that opens for a sensor type id.
int bearingTabOfSensorType(int sensorType);

// The sensor table whose designations the TALN tab lists for a sensor type id; empty for the other types.
QString talnBearingTable(int sensorType);

// A number as a speed box shows it: "." as decimal sign and one leading blank when it is not negative.
QString plainNumberText(float value);

// A drop-down list as the handlers see it. Entry 0 is the placeholder "no choice".
struct ChoiceList {
    QStringList entries;
    int listIndex = -1;
    bool hasChoice() const { return listIndex >= 1 && listIndex < entries.size(); }
    QString text() const { return listIndex >= 0 && listIndex < entries.size() ? entries[listIndex] : QString(); }
};

class BearingLifeTool {
public:
    using DocumentItem = std::function<QString(int id)>;
    enum Tab : int { tabDaln = 1, tabDalnd = 2, tabYaln = 3, tabTaln = 4, tabJaln = 5, tabExpert = 6 };
    static constexpr int kTabCount = 6;
    static constexpr int kSpeedBoxCount = 18;

    // catalogue: the catalogue database; item: reads a document item (also while the window is open).
    BearingLifeTool(CDBAccess &catalogue, DocumentItem item);

    // Opening: reads the design, chooses the tab of the sensor type and shows it.
    void Load();

    // What the user does.
    void tabClick(int tab);                  // another tab selected
    void speedOptionClick(int tab, int index); // 0 roller speed, 1 web speed
    void lagertypClick(int tab, int index);  // tabs 1 and 2: 0 self-aligning ball bearing, 1 spherical roller bearing
    void chooseEntry(ChoiceList &list, int index); // an entry picked in one of the lists below
    // Boxes: typing only changes the text (no computation), leaving the box computes.
    void loadBoxLostFocus(int tab);
    void ratingBoxLostFocus();
    void exponentBoxLostFocus();
    void speedBoxLostFocus(int index);

    // The life computation of the selected tab; runs after every change.
    void UpdateLifetime();

    // Fills of the choice lists (the argument is the entry to preselect).
    void FillTypeComboDaln(const QString &preselect) { fillTypeList(tabDaln, preselect); }
    void FillDiameterComboDaln(double preselect) { fillDiameterList(tabDaln, preselect); }
    void FillTypeComboDalnd(const QString &preselect) { fillTypeList(tabDalnd, preselect); }
    void FillDiameterComboDalnd(double preselect) { fillDiameterList(tabDalnd, preselect); }
    void FillTypeComboYaln(const QString &preselect) { fillTypeList(tabYaln, preselect); }
    void FillDiameterComboYaln(double preselect) { fillDiameterList(tabYaln, preselect); }
    void FillBearingComboTaln(const QString &preselect);
    void FillBearingComboJaln(const QString &preselect);

    // Members of the calculation.
    double total_load = 0;
    float bearing_load = 0;
    float load_rating = 0;
    std::array<float, 3> speed_values{}; // n (1/min), v (m/min), D (mm)
    QString doc_size;
    std::int32_t doc_diameter = 0;
    QString doc_order_base;
    std::int16_t selected_bauart = 2;
    bool is_filling = false;

    // What the window shows.
    int selectedTab = 0;
    std::array<QString, kTabCount + 1> loadText;   // per tab (index 0 unused): DALNtxtBelastung ... Exp2txtFR
    std::array<QString, kSpeedBoxCount> txtGeschw;
    std::array<bool, kSpeedBoxCount> speedBoxEnabled{};
    std::array<int, kTabCount + 1> speedOption{};  // selected speed option per tab
    std::array<int, 3> lagertypOption{};           // selected construction option of tabs 1 and 2
    QString Exp2txtCDyn = QStringLiteral("0");
    QString Exp2txtValues = QStringLiteral("0");   // the exponent box (index 2 of its array)
    std::array<QString, kTabCount> bearingName;    // tabs 1 to 5: DALNlblLagerName ... JALNlblLagerName
    QString lblLebensdauer;
    QString lblInfo;
    bool infoRed = false;
    ChoiceList DALNcmbTyp, DALNcmbDurchmesser, DALNDcmbTyp, DALNDcmbDurchmesser, YALNcmbTyp, YALNcmbDurchmesser,
        TALNcmbLager, JALNcmbLager;

    // The first speed box of a tab.
    static int firstSpeedBox(int tab);
    bool usUnits() const { return m_us; }

private:
    struct PairTab {
        QString table;
        QString diameterColumn;
        ChoiceList *type;
        ChoiceList *diameter;
    };
    PairTab pairTab(int tab);
    std::int16_t bauartOf(int tab) const { return tab == tabYaln ? 2 : selected_bauart; }

    void select(ChoiceList &list, int index);
    void clicked(ChoiceList &list);
    void fillTypeList(int tab, QString preselect);
    void fillDiameterList(int tab, double preselect);
    void fillDesignations(ChoiceList &list, const QString &table, const QString &preselect);
    void speedMode(int tab, int index);
    void showCatalogueError();
    std::unique_ptr<vantrel::dao::Recordset> query(const QString &sql, const QVariantList &params);
    float toShownForce(float newtons) const;
    float fromShownForce(float shown) const;

    CDBAccess &m_db;
    DocumentItem m_item;
    bool m_us = false;
};

} // namespace vantrel::tools
