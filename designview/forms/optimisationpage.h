#pragma once
// The optimisation page of the design window (page 4): the family tab strip tabSensors with the family
// pictures, the sensor frame with the catalogue lists, sliders, proposal buttons and order number, the
// special options, the bearing blocks, the mounting buttons and the force-diagram control.
//
// This file builds the page and lays it out; what the page does (family change, chained lists, sliders,
// options, mounting, bearing blocks, proposals, order number) is vantrel::SensorChoice, which drives these
// widgets through the controls interface that this page implements. The force-diagram control's events
// become document items here.
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>

#include "designview/sensorchoice.h"

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace vantrel {

class ControlSite;
class DesignLayout;
class IDesignPageHost;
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
    OptimisationPage(IDesignPageHost &form, QFrame *page);
    ~OptimisationPage();

    // Places the page's controls after the layout has run for page 4.
    void applyLayout(const DesignLayout &layout);
    void loadFamilyPictures(const QString &programFolder);
    // The picture of bearing-block position k (0 to 3) at this size.
    static QPixmap bearingBlockPicture(int k, QSize size);

    // Tabs of the twenty families in their fixed order, each tab's Tag the sensor type id.
    void BuildSensorTabs();
    // The Tag of the selected family tab; 0 when none.
    std::int16_t selectedType() const;
    // The second nominal force of a force-list entry (force pairs), 0 for none.
    std::int32_t SecondForce(int entry) const;

    // Items 15 to 26 (but 21) pushed by the document.
    bool UpdateData(std::int32_t lID, const QString &data);

    // Selections by value, as pushed items make them; a value that no entry holds selects nothing.
    void SelectSensorTab(std::int16_t type);
    void SelectNominalForce(std::int32_t force, std::int32_t force2);
    void SelectSize(const QString &size);
    void SelectAdapter(const QString &text);
    void SelectJournalDiameter(std::int32_t diameter);
    void EnableBearingBlocks();
    void DisableBearingBlocks();
    // Mounting button and sensor angle of the force diagram from the measuring direction (read from the
    // force-input control).
    void OrientationFromFMAngle(int FM);

    void optHV_Click(int Index);
    void optStellung_Click(int Index);
    // The option boxes' click (-1: recompute items 25 and 24 without a rule).
    void chkSonderausf_Click(int Index);
    QString OptionString() const;
    QString BuildOrderSuffix();

    void tabSensors_Click();
    // The family's captions of option box 2 and of the diameter or adapter list, in the present language.
    void setFamilyCaptions();
    // Opens the datasheet (setting DatasheetUrl) with the desktop's viewer.
    void lblNennkraft_Click();
    // The force diagram's warning button: the warnings window, modal.
    void DynvaneControlOpt1_WarningClicked();
    void UpdateOrderNumber();
    void GewDatabase();
    void sldLength_Scroll();
    void sldDiameter_Scroll();

    SensorChoice &choice() { return *m_choice; }

    // Controls.
    platform::VbTabStrip *tabSensors = nullptr;
    QFrame *tabSensorsBody = nullptr;
    QFrame *fraTabSensors = nullptr;
    std::array<QLabel *, 21> picSensor{}; // 1 to 20
    QString m_pictureFolder;               // where m_pictures were read from
    std::array<QImage, 21> m_pictures{};   // the family pictures as read
    std::array<QSize, 21> m_pictureSize{}; // the size each picture was scaled to
    int m_frontPicture = 20;               // the family picture raised last (the last made stands in front)
    std::array<QSize, 4> m_bearingPictureSizes{}; // the sizes the bearing-block pictures were drawn for
    void scaleFamilyPicture(int type);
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

private:
    class Controls;
    void connectDiagramEvents();
    void placeLists();

    IDesignPageHost &m_form;
    QFrame *m_page;
    std::unique_ptr<Controls> m_controls;
    std::unique_ptr<SensorChoice> m_choice;
    bool m_diameterFirst = false;
    const DesignLayout *m_layout = nullptr;
};

} // namespace vantrel
