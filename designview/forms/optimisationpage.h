#pragma once
// The optimisation page of the design window (page 4): the family tab strip tabSensors with the family
// pictures, the sensor frame with the catalogue lists, sliders, proposal buttons and order number, the
// special options, the bearing blocks, the mounting buttons and the force-diagram control.
//
// This file builds the page, lays it out, and holds the operations that the rest of the window calls on it:
// the selections by value that pushed document items make, the bearing-block and mounting rules, the option
// string and order suffix. The catalogue choice itself (family change, chained lists, sliders, order number,
// proposals, the force-diagram events) is added here by its own handlers: the members under "catalogue
// choice" are where they go; until then they do nothing, so the page shows its tabs and empty lists.
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class frmView1;

namespace vantrel {

class ControlSite;
class DesignLayout;
namespace platform {
class VbCheckBox;
class VbComboBox;
class VbOptionGroup;
class VbSlider;
class VbTabStrip;
class VbTextBox;
} // namespace platform

class OptimisationPage {
public:
    OptimisationPage(frmView1 &form, QFrame *page);
    ~OptimisationPage();

    // Places the page's controls after the layout has run for page 4.
    void applyLayout(const DesignLayout &layout);
    void loadFamilyPictures(const QString &programFolder);

    // Tabs of the twenty families in their fixed order, each tab's Tag the sensor type id.
    void BuildSensorTabs();
    // The Tag of the selected family tab; 0 when none.
    std::int16_t selectedType() const;

    // Selections by value, as pushed items make them; a value that no entry holds selects nothing.
    void SelectSensorTab(std::int16_t type);
    void SelectNominalForce(std::int32_t force, std::int32_t force2);
    void SelectSize(const QString &size);
    void SelectAdapter(const QString &text);
    void SelectJournalDiameter(std::int32_t diameter);
    void EnableBearingBlocks();
    void DisableBearingBlocks();
    // Mounting button and sensor angle of the force diagram from the measuring direction FM.
    void OrientationFromFMAngle(int FM);

    void optHV_Click(int Index);
    void optStellung_Click(int Index);
    // The option boxes' click (-1: recompute items 25 and 24 without a rule).
    void chkSonderausf_Click(int Index);
    QString OptionString() const;
    QString BuildOrderSuffix();

    // Catalogue choice.
    void tabSensors_Click();
    void UpdateOrderNumber();
    void GewDatabase();
    void sldLength_Scroll();
    void sldDiameter_Scroll();

    // Controls.
    platform::VbTabStrip *tabSensors = nullptr;
    QFrame *tabSensorsBody = nullptr;
    QFrame *fraTabSensors = nullptr;
    std::array<QLabel *, 21> picSensor{}; // 1 to 20
    QGroupBox *fraSensor = nullptr;
    QLabel *lblNennkraft = nullptr, *lblBaugroesse = nullptr, *lblDurchmesser = nullptr;
    platform::VbComboBox *cmbNennkraft = nullptr, *cmbBaugroesse = nullptr, *cmbDurchmesser = nullptr;
    QGroupBox *fraLenDiam = nullptr;
    QLabel *lblLength = nullptr, *lblDiameter = nullptr;
    platform::VbSlider *sldLength = nullptr, *sldDiameter = nullptr;
    platform::VbTextBox *txtLength = nullptr, *txtDiameter = nullptr;
    QGroupBox *fraHV = nullptr;
    QLabel *lblHorizontal = nullptr, *lblVertikal = nullptr;
    std::unique_ptr<platform::VbOptionGroup> optHV;
    QPushButton *cmdProposal = nullptr, *cmdProp = nullptr, *cmdReset = nullptr;
    QLabel *lblBestNr = nullptr, *lblBestNrVal = nullptr;
    QLabel *LblDTALN = nullptr, *LblDTALN_Ausgabe = nullptr;
    platform::VbTextBox *lblNenn = nullptr;
    QLabel *LblNenn2 = nullptr;
    QGroupBox *fraSonderausf = nullptr;
    std::array<platform::VbCheckBox *, 9> chkSonderausf{};
    std::array<QLabel *, 9> lblSonderausf{};
    QGroupBox *fraLagerbock = nullptr;
    std::unique_ptr<platform::VbOptionGroup> optStellung;
    std::array<QLabel *, 4> imgStellung{};
    std::unique_ptr<ControlSite> DynvaneControlOpt1;

    // Second nominal force of each entry of cmbNennkraft (type 3), index = list index.
    std::array<std::int32_t, 501> mNennkraft2{};

private:
    frmView1 &m_form;
    QFrame *m_page;
    bool m_optionRules = false;
};

} // namespace vantrel
