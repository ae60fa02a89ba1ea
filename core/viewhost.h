#pragma once
// The edge between the core and the windows: what the views ask of the design window, the interface of a view,
// and the main window as the views' and the document's host. Interfaces only, so that the document pushes to
// the current view without knowing how a view converts units (core/views.h), and tests use fakes.
#include <QString>

#include <cstdint>
#include <memory>

class CView;

// What the views ask of the design window frmView1. Sizes are twips.
class IDesignWindow {
public:
    // The unit labels that CAmView captions: force (lbl_N), mass (lbl_KG), width (lbl_MM), tension per width
    // (lbl_NproMM).
    enum class UnitLabels { lbl_N, lbl_KG, lbl_MM, lbl_NproMM };

    virtual ~IDesignWindow() = default;

    // The window's public operations.
    virtual void Init(CView *view) = 0;
    virtual void UpdateData(std::int32_t lID, const QString &data) = 0;
    virtual void UpdateDoc() = 0;
    virtual void DisconnectFromViewObj() = 0;

    // The window itself.
    virtual void SetHeight(int twips) = 0;
    virtual void SetWidth(int twips) = 0;
    // Both at once: the window is laid out once instead of once for each.
    virtual void SetSize(int widthTwips, int heightTwips)
    {
        SetWidth(widthTwips);
        SetHeight(heightTwips);
    }
    virtual void SetLeft(int twips) = 0;
    virtual void SetTop(int twips) = 0;
    virtual void Show() = 0;   // as the main window's child, without waiting
    virtual void Unload() = 0; // called once, before the window object is destroyed
    virtual void TranslateForm() = 0;

    // Its controls.
    virtual std::int16_t tabMainSelectedIndex() const = 0; // 1 to 4
    virtual void tabMainSelect(std::int16_t Index) = 0;
    virtual void SetCtrlKraftUnitName(const QString &unitName) = 0;
    virtual void SetDynvaneControlOpt1UnitName(const QString &unitName) = 0;
    // Every label of the array gets the caption.
    virtual void SetUnitLabelCaptions(UnitLabels labels, const QString &caption) = 0;
    virtual void SetUnitLabelVisible(UnitLabels labels, int index, bool visible) = 0;
    virtual void SetOptWalzengewichtVisible(int index, bool visible) = 0;
    virtual void SetTxtWGewichtKraftVisible(bool visible) = 0;
};

// The interface of a view, in the order the program calls it.
class CView {
public:
    virtual ~CView() = default;
    virtual void Resize() = 0;
    virtual void ReceiveDataFromForm(std::int32_t lID, const QString &data) = 0;
    virtual void UpdateValue(std::int32_t lID, const QString &data) = 0;
    virtual QString GetData(std::int32_t lID) const = 0;
    virtual QString GetNennkraftCaption(std::int32_t nennkraft) const = 0;
    virtual QString GetDurchmesserCaption(std::int32_t durchmesser) const = 0;
    virtual float GetSensorForceValueInOwnUnit(float value) const = 0;
    virtual std::int16_t GetSelectedTabIndex() const = 0;
    virtual void SelectTab(std::int16_t Index) = 0;
    virtual void UpdateDoc() = 0;
    virtual void PrepareDestroy() = 0;
    virtual void ChangeLanguage() = 0;
};

namespace vantrel {

// What the views and the document ask of the main window: its current view (theView, not owned: the
// main window owns the view it builds in InitView), its inner size, and a new design window as its child.
class IViewHost {
public:
    virtual ~IViewHost() = default;
    virtual CView *theView() const = 0;
    virtual void setTheView(CView *view) = 0;
    virtual int ScaleWidth() const = 0;
    virtual int ScaleHeight() const = 0;
    virtual std::unique_ptr<IDesignWindow> createDesignWindow() = 0;
};

// Installs the main window; returns the one it replaces. Without one, nothing is pushed and a view has no
// design window.
IViewHost *setViewHost(IViewHost *host);
IViewHost *viewHost();

} // namespace vantrel
