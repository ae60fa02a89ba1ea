#pragma once
// The behaviour of the design window's last page ("Optimierung"): the family tabs, the three chained
// catalogue lists, the sliders of the slider family, the special options, the mounting and bearing-block
// buttons, the proposals and the order number. It drives the page's controls through the interface below,
// which the window implements over its widgets (and tests over plain data), so the whole page runs and is
// tested without a display.
//
// The controls follow the rules of the VB controls the page was designed with: clearing a list or adding
// entries runs no handler; setting a value from code that differs from the present one runs the control's
// handler (back into this class) before the setter returns; setting the same value runs nothing.
#include "designview/cataloguelists.h"
#include "designview/ordernumber.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace vantrel {

// A drop-down list with 32-bit item data per entry.
class IChoiceList {
public:
    virtual ~IChoiceList() = default;
    virtual void clear() = 0;
    virtual void addItem(const QString &text, std::int32_t itemData) = 0;
    virtual int listCount() const = 0;
    virtual int listIndex() const = 0; // -1: nothing selected
    virtual void setListIndex(int index) = 0;
    virtual QString list(int index) const = 0;
    virtual std::int32_t itemData(int index) const = 0;
};

enum class PageSlider { Length, Diameter };

class IOptimisationControls {
public:
    virtual ~IOptimisationControls() = default;

    // The family tab strip, tabs numbered from 1, each with its type id as Tag.
    virtual void clearTabs() = 0;
    virtual void addTab(const QString &caption, std::int16_t tag) = 0;
    virtual int tabCount() const = 0;
    virtual std::int16_t tabTag(int tab) const = 0;
    virtual int selectedTab() const = 0;
    virtual void selectTab(int tab) = 0;

    virtual IChoiceList &cmbNennkraft() = 0;
    virtual IChoiceList &cmbBaugroesse() = 0;
    virtual IChoiceList &cmbDurchmesser() = 0;
    // Diameter list (with its label) on top at 240 twips, size at 600, force at 960; otherwise force at 240,
    // size at 600 and the hidden diameter list at 960. fraLenDiam shown or hidden.
    virtual void arrangeLists(bool diameterListFirst, bool showLenDiam) = 0;
    virtual void setDiameterLabel(const QString &caption) = 0;

    // The nine special-option boxes.
    virtual bool optionChecked(int box) const = 0;
    virtual void setOptionChecked(int box, bool checked) = 0;
    virtual bool optionEnabled(int box) const = 0;
    virtual void setOptionEnabled(int box, bool enabled) = 0;
    virtual void setOptionCaption(int box, const QString &caption) = 0;

    // Mounting buttons optHV (frame fraHV); selecting a button that is not selected runs its handler.
    virtual void setMountingVisible(bool visible) = 0;
    virtual int selectedMounting() const = 0;
    virtual void selectMounting(int button) = 0;

    // Bearing-block frame with its five buttons optStellung.
    virtual bool bearingBlocksEnabled() const = 0;
    virtual void setBearingBlocksEnabled(bool enabled) = 0;
    virtual void selectBearingPosition(int position) = 0;

    // Length and diameter sliders with their text boxes; setting a value runs no handler here.
    virtual bool sliderEnabled(PageSlider s) const = 0;
    virtual void setSliderEnabled(PageSlider s, bool enabled) = 0; // the slider and its text box
    virtual int sliderValue(PageSlider s) const = 0;
    virtual int sliderMin(PageSlider s) const = 0;
    virtual int sliderMax(PageSlider s) const = 0;
    virtual void setSliderMin(PageSlider s, int v) = 0; // moves the value into the range
    virtual void setSliderMax(PageSlider s, int v) = 0;
    virtual void setSliderValue(PageSlider s, int v) = 0;
    virtual QString sliderText(PageSlider s) const = 0;
    virtual void setSliderText(PageSlider s, const QString &text) = 0;

    virtual void setProposalButtonsVisible(bool visible) = 0;
    // LblDTALN with its caption and LblDTALN_Ausgabe (diameter of the catalogue roller).
    virtual void setRollerDiameterVisible(bool visible, const QString &labelCaption) = 0;
    virtual void setRollerDiameter(const QString &text) = 0;
    virtual void bringSensorPictureToFront(std::int16_t type) = 0;
    virtual void setOrderNumberCaption(const QString &caption) = 0;
    virtual QString rollerMassText() const = 0; // txtWGewichtMasse

    // The force-diagram control and the force-input control.
    virtual void setSensortype(const QString &type) = 0;
    virtual void setMode(int mode) = 0;
    virtual void setEffAngle(int degrees) = 0;
    virtual void setForcesPartOfSensor(double share) = 0;
    virtual void setSensor100(float force) = 0;
    virtual void setSensor100B2(float force) = 0;
    virtual float deratingFactor() const = 0;
    virtual int fmAngle() const = 0;

    // The drawing, export, gain and print commands and the page's "weiter" button.
    virtual void EnableDrawing() = 0;
    virtual void DisableDrawing() = 0;

    // The view and the document.
    virtual void SendToView(std::int32_t id, const QString &text) = 0;
    virtual QString docItem(std::int32_t id) const = 0;
    virtual void putDocItem(std::int32_t id, const QString &text, bool push) = 0;
    virtual void pushAllItems() = 0; // the document's UpdateView(0)
    virtual QString forceCaption(std::int32_t newton) const = 0;
    virtual QString diameterCaption(std::int32_t mm) const = 0;
    virtual float sensorForceInOwnUnit(float newton) const = 0;
    virtual bool usUnits() const = 0;
    // Shows the proposals list modally with its position and derating set.
    virtual void showProposals(float deratingFactor) = 0;
};

class SensorChoice {
public:
    explicit SensorChoice(IOptimisationControls &controls);

    // Set up when the window loads: the family tabs, then the first family (the strip selects its first tab
    // without running the handler, so this runs it).
    void BuildSensorTabs();

    // Handlers of the page's controls.
    void tabSensors_Click();
    // The family's captions of option box 2 and of the diameter or adapter list in the present language, as
    // the family change sets them; for a translation of the window.
    void setFamilyCaptions();
    void cmbNennkraft_Click();
    void cmbBaugroesse_Click();
    void cmbDurchmesser_Click();
    void chkSonderausf_Click(int index);
    void optHV_Click(int index);
    void optStellung_Click(int index);
    void sldLength_Scroll();
    void sldDiameter_Scroll();
    void txtLength_LostFocus();
    void txtDiameter_LostFocus();
    void lblNenn_Change(const QString &text);
    void cmdProp_Click();
    void cmdProposal_Click();
    void cmdReset_Click();
    // The force-input control lost the focus; also the last step of the window's Init.
    void ctrlKraft_LostFocus() { OrientationFromFMAngle(); }

    // Items 15 to 26 pushed by the document; false for the items the page does not show.
    bool UpdateData(std::int32_t id, const QString &data);

    // The default roller weight of the catalogue rollers (types 8 and 9).
    void GewDatabase();
    void UpdateOrderNumber();
    void OrientationFromFMAngle();

    // The selected tab's type id, 0 without tabs.
    std::int16_t currentType() const;
    bool CombosReady() const { return m_combosReady; }
    // The second nominal force of a force-list entry of the force-pair family; 0 otherwise.
    std::int32_t SecondForce(int entry) const { return secondForceOf(entry); }
    const std::vector<std::int32_t> &LengthSteps() const { return m_lengthSteps; }
    const std::vector<std::int32_t> &DiameterSteps() const { return m_diameterSteps; }

    void ArrangeSensorCombos(std::int16_t type);
    void FillAdapterCombo();
    void FillForceCombo();
    void FillSizeCombo();
    void FillDiameterCombo();
    void SetupLengthDiameterSliders();
    // Item 24 for the present choice; nothing (after the catalogue message) when the catalogue fails.
    std::optional<QString> BuildOrderSuffix();
    // False (after the catalogue message) when the catalogue fails.
    bool ApplyAllowedOptions(std::int16_t type);
    void SelectSensorTab(std::int16_t type);
    void SelectNominalForce(std::int32_t force, std::int32_t force2);
    void SelectSize(const QString &size);
    void SelectAdapter(const QString &text);
    void SelectJournalDiameter(std::int32_t diameter);
    void EnableBearingBlocks();
    void DisableBearingBlocks();

private:
    struct Choice {
        std::int32_t force = 0, force2 = 0, diameter = 0;
        QString size;
    };
    Choice currentChoice();
    std::int32_t secondForceOf(int entry) const;
    void applyFill(IChoiceList &list, const ListFill &fill);
    void sliderScroll(PageSlider s);
    void sliderLostFocus(PageSlider s);
    OptionFlags checkedBoxes() const;

    IOptimisationControls &c;
    bool m_combosReady = false;
    bool m_optionRulesRunning = false;
    std::vector<std::int32_t> m_secondForces; // per force-list entry, force-pair family
    std::vector<std::int32_t> m_lengthSteps;
    std::vector<std::int32_t> m_diameterSteps;
    std::optional<std::int32_t> m_pushedForce, m_pushedForce2;
    std::optional<int> m_pushedLength;
    // The option box that the chosen catalogue row has built in and that is therefore locked; -1 for none.
    int m_lockedOption = -1;
    QString m_item23, m_item24;
};

} // namespace vantrel
