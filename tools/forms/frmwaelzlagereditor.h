#pragma once
// The bearing life calculator window: six tabs (five catalogue families and an expert mode) with the load,
// speed and bearing inputs, the life result and an info line. The window only shows the calculator's state
// (tools/bearinglife.h) and hands every user action to it; it reads the document when it opens and writes
// nothing back.
#include "platform/vbwidgets.h"
#include "tools/bearinglife.h"

#include <QDialog>
#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;

namespace vantrel::tools::forms {
class ClickFrame;
}

class frmWaelzlagerEditor : public QDialog {
    Q_OBJECT
public:
    explicit frmWaelzlagerEditor(QWidget *parent = nullptr);
    ~frmWaelzlagerEditor() override;

    vantrel::tools::BearingLifeTool &tool() { return *m_tool; }

    // The window's image as it is printed: white backgrounds, without the two buttons; afterwards the window
    // looks as before.
    QImage printoutImage();
    void PrintButton_Click();

    static constexpr int kTabs = vantrel::tools::BearingLifeTool::kTabCount;

    vantrel::platform::VbTabStrip *tabModus;
    std::array<vantrel::tools::forms::ClickFrame *, kTabs + 1> fra{};       // fraDALN ... fraExp2 (index 0 unused)
    std::array<vantrel::platform::VbTextBox *, kTabs + 1> txtBelastung{};  // DALNtxtBelastung ... Exp2txtFR
    std::array<vantrel::platform::VbTextBox *, 18> txtGeschw{};
    std::array<QGroupBox *, kTabs + 1> fraGeschw{};
    std::array<vantrel::platform::VbOptionGroup, kTabs + 1> optGeschw;      // DALNoptGeschw ... Exp2optGeschw
    std::array<QLabel *, kTabs> lblLagerName{};                             // tabs 1 to 5
    QGroupBox *DALNfraLagertyp, *DALNDfraLagertyp;
    vantrel::platform::VbOptionGroup DALNoptLagertyp, DALNDoptLagertyp;
    vantrel::platform::VbComboBox *DALNcmbTyp, *DALNcmbDurchmesser, *DALNDcmbTyp, *DALNDcmbDurchmesser, *YALNcmbTyp,
        *YALNcmbDurchmesser, *TALNcmbLager, *JALNcmbLager;
    vantrel::platform::VbTextBox *Exp2txtCDyn, *Exp2txtValues;
    QLabel *lblLebensdauer, *lblInfo;
    QPushButton *PrintButton, *CancelButton;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildTab(int tab);
    void buildExpertTab();
    QGroupBox *buildSpeedFrame(int tab, QWidget *parent, QRect twips);
    void connectList(vantrel::platform::VbComboBox *combo, vantrel::tools::ChoiceList &list);
    void connectNumberBox(vantrel::platform::VbTextBox *box, QString *text, std::function<void()> lostFocus);
    void ShowUsUnitLabels();
    // Shows the calculator's state in the controls without raising their handlers.
    void showState();
    template <typename F> void run(F &&f)
    {
        if (m_showing)
            return;
        f();
        showState();
    }

    std::unique_ptr<vantrel::tools::BearingLifeTool> m_tool;
    std::vector<std::pair<vantrel::platform::VbComboBox *, vantrel::tools::ChoiceList *>> m_lists;
    std::vector<std::pair<QLabel *, QString>> m_unitLabels; // a unit label and its US unit
    bool m_showing = false;
    bool m_centred = false;
};
