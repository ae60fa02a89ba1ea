#pragma once
// The design window: four pages on the tab strip tabMain (customer data, forces, sensor shape, optimisation)
// in which the engineer lays out a measuring point. It holds no design data of its own: every edit leaves it
// as (item id, text) through SendToView to the attached view, every document item comes back through
// UpdateData. The optimisation page lives in optimisationpage.*.
#include "core/views.h"
#include "designview/designlayout.h"
#include "designview/forms/designpagehost.h"
#include "platform/translateform.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <map>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vantrel {
class ControlSite;
class OptimisationPage;
class ShapePicture;
namespace platform {
class VbOptionButton;
class VbTabStrip;
class VbTextBox;
class VbPictureBox;
class VbOptionGroup;
} // namespace platform
} // namespace vantrel

class frmView1 : public QWidget, public IDesignWindow, public vantrel::platform::TranslationPrologue,
                 public vantrel::IDesignPageHost {
    Q_OBJECT
public:
    explicit frmView1(QWidget *parent = nullptr);
    ~frmView1() override;

    // A design window for the view host: the handle owns the window unless its parent deletes it first.
    static std::unique_ptr<IDesignWindow> create(QWidget *parent);
    // Starts reading the picture of the first page in the background, for a window about to be built.
    static void preloadFirstPagePicture();

    // Public operations in the window's interface order.
    void DisconnectFromViewObj() override;
    void UpdateData(std::int32_t lID, const QString &data) override;
    void ResizeAndPositionTabFrame();
    void GewDatabase();
    void Init(CView *view) override;
    void UpdateDoc() override;
    void EnableDrawing() override;
    void DisableDrawing() override;

    // The window as the views see it.
    void SetHeight(int twips) override;
    void SetWidth(int twips) override;
    void SetSize(int widthTwips, int heightTwips) override;
    void SetLeft(int twips) override;
    void SetTop(int twips) override;
    void Show() override;
    void Unload() override;
    void TranslateForm() override;
    std::int16_t tabMainSelectedIndex() const override;
    void tabMainSelect(std::int16_t Index) override;
    void SetCtrlKraftUnitName(const QString &unitName) override;
    void SetDynvaneControlOpt1UnitName(const QString &unitName) override;
    void SetUnitLabelCaptions(UnitLabels labels, const QString &caption) override;
    void SetUnitLabelVisible(UnitLabels labels, int index, bool visible) override;
    void SetOptWalzengewichtVisible(int index, bool visible) override;
    void SetTxtWGewichtKraftVisible(bool visible) override;

    // The one path by which edits leave the window; dropped while no view is attached.
    void SendToView(std::int32_t lID, const QString &text) override;
    CView *attachedView() const override { return AttachedView; }
    std::int16_t currentPage() const { return mCurrentPage; }
    std::int16_t selectedPicture() const { return mSelectedPicture; }
    vantrel::OptimisationPage &optimisationPage() { return *m_opt; }
    vantrel::ControlSite &ctrlKraft() override { return *m_ctrlKraft; }
    vantrel::DesignLayout &layout() { return m_layout; }
    // Converts a rectangle of the layout to pixels and places the widget there.
    void place(QWidget *w, const vantrel::TwipRect &r) const override;
    QWidget &hostWidget() override { return *this; }
    QString rollerMassText() const override;

    // Handlers that other parts of the window run.
    void tabMain_Click();
    void cmdNext_Click(int Index);
    void cmdPrev_Click(int Index);
    void cmdHelp_Click(int Index);
    void PicSelSensor_Click(int Index);
    void PicSelSensor_DblClick(int Index);
    void OrientationFromFMAngle();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void beforeTranslation() override;

private:
    void Form_Load();
    void Form_Resize();
    void buildPage1();
    void buildPage2();
    void buildPage3();
    void buildNavigation();
    void applyLayout(int tab);
    void updateTabMetrics();

    // Customer and forces entry.
    void connectTextBox(vantrel::platform::VbTextBox *box, std::int32_t item, bool numeric);
    void txtBahnzug_Change();
    void txtBahnzugMin_Change();
    void txtWGewichtKraft_Change();
    void SetMaxWebTension(float FBmax);
    // The single of a web tension or roller weight box (items 4, 7, 14). A value that a single cannot hold is
    // refused with a message, and the box goes back to the last value it held.
    float singleOfBox(vantrel::platform::VbTextBox *box, std::int32_t item);
    void SetMinWebTension(float FBmin);
    void decideWarningOne(float FBmax, float FBmin);
    void ColourTensionBoxes();
    void optBahnzug_Click(int Index);
    void optBahnzugMin_Click(int Index);
    void optWalzengewicht_Click(int Index);
    void setBoxColour(QWidget *box, std::uint32_t bgr);
    std::uint32_t formBackground() const;
    void ctrlKraftFocusLost();
    void focusMoved(QWidget *old, QWidget *now);
    void languageClick(std::int16_t language);
    void loadPage1Picture();
    void loadPage3Pictures();

    CView *AttachedView = nullptr;
    std::int16_t mCurrentPage = 0;
    QString mOrderBase;
    QString mOrderSuffix;
    std::int32_t mPendingNennkraft = 0;
    std::int32_t mPendingNennkraft2 = 0;
    std::int16_t mSelectedPicture = 0;
    bool m_loaded = false;
    bool m_unloading = false;
    std::vector<vantrel::platform::VbTextBox *> m_entryBoxes;
    std::map<std::int32_t, QString> m_lastSingleText; // items 4, 7, 14: the box text last accepted

    vantrel::DesignLayout m_layout;

public:
    // Controls, named as the window's captions and the views name them.
    vantrel::platform::VbTabStrip *tabMain = nullptr;
    QFrame *tabMainBody = nullptr;
    std::array<QFrame *, 4> fraTabCont{};
    std::array<QPushButton *, 4> cmdNext{};
    std::array<QPushButton *, 3> cmdPrev{};
    QPushButton *cmdHelp3 = nullptr;

    QLabel *lblKunde = nullptr, *lblSachbearbeiter = nullptr, *lblProjekt = nullptr, *lblDate = nullptr;
    vantrel::platform::VbTextBox *txtKunde = nullptr, *txtSachbearbeiter = nullptr, *txtProjekt = nullptr;
    QLabel *CreatingDate = nullptr;
    vantrel::platform::VbPictureBox *picStart = nullptr;
    vantrel::platform::VbOptionButton *English = nullptr, *Deutsch = nullptr;

    std::array<QGroupBox *, 2> fraBahnzug{};
    QGroupBox *fraWalzengewicht = nullptr;
    std::unique_ptr<vantrel::platform::VbOptionGroup> optBahnzug, optBahnzugMin, optWalzengewicht;
    vantrel::platform::VbTextBox *txtBahnzug = nullptr, *txtBahnzugMM = nullptr, *txtBahnbreite = nullptr;
    vantrel::platform::VbTextBox *txtBahnzugMin = nullptr, *txtBahnzugMMmin = nullptr, *txtBahnbreiteMin = nullptr;
    vantrel::platform::VbTextBox *txtWGewichtMasse = nullptr, *txtWGewichtKraft = nullptr;
    std::array<QLabel *, 3> lbl_N{};
    std::array<QLabel *, 2> lbl_NproMM{};
    std::array<QLabel *, 2> lbl_MM{};
    std::array<QLabel *, 1> lbl_KG{};
    std::array<QLabel *, 2> lblBahnbreite{};

    QGroupBox *fraDescription = nullptr;
    QPlainTextEdit *txtDescription = nullptr;
    QGroupBox *fraBauformen = nullptr;
    std::array<vantrel::ShapePicture *, 20> PicSelSensor{};
    std::array<QLabel *, 20> LblBauform{};

private:
    std::unique_ptr<vantrel::ControlSite> m_ctrlKraft;
    std::unique_ptr<vantrel::OptimisationPage> m_opt;
};

namespace vantrel {

// Sets gSuppressChanged for its lifetime and clears it at the end, whatever way the scope is left.
class SuppressChangedGuard {
public:
    SuppressChangedGuard();
    ~SuppressChangedGuard();
    SuppressChangedGuard(const SuppressChangedGuard &) = delete;
    SuppressChangedGuard &operator=(const SuppressChangedGuard &) = delete;
};

} // namespace vantrel
