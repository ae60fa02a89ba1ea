#pragma once
// The unit views: the edge between the document (always SI) and the design window. A view owns the one
// design window, stores every edit of it in gDoc with the items that follow from it, pushes document items
// into it and converts units on the way: CSIView converts nothing, CAmView shows lb, pli, in and lb as mass.
//
// The views reach the design window and the main window only through the two interfaces below, so the core
// carries no widget and tests use fakes.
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

// How a unit system shows document values. CSIView and CAmView differ only in this.
class UnitSystem {
public:
    virtual ~UnitSystem() = default;
    virtual QString ToSiUnits(std::int32_t lID, const QString &data) const = 0;
    virtual QString FromSiUnits(std::int32_t lID, const QString &data) const = 0;
    virtual QString NennkraftCaption(std::int32_t nennkraft) const = 0;
    virtual QString DurchmesserCaption(std::int32_t durchmesser) const = 0;
    virtual float SensorForce(float value) const = 0;
    virtual void ApplyUnitLabels(IDesignWindow &window) const = 0;
};

// The behaviour both views share; the unit system is fixed at construction.
class UnitView : public CView {
public:
    ~UnitView() override;
    void Resize() override;
    void ReceiveDataFromForm(std::int32_t lID, const QString &data) override;
    void UpdateValue(std::int32_t lID, const QString &data) override;
    QString GetData(std::int32_t lID) const override;
    QString GetNennkraftCaption(std::int32_t nennkraft) const override;
    QString GetDurchmesserCaption(std::int32_t durchmesser) const override;
    float GetSensorForceValueInOwnUnit(float value) const override;
    std::int16_t GetSelectedTabIndex() const override;
    void SelectTab(std::int16_t Index) override;
    void UpdateDoc() override;
    void PrepareDestroy() override;
    void ChangeLanguage() override;

protected:
    // Makes itself the main window's current view, then creates, sizes and shows the design window.
    explicit UnitView(const UnitSystem &units);

private:
    const UnitSystem &m_units;
    std::unique_ptr<IDesignWindow> frmView1;
    // The derived item being pushed to the window, whose echo is not stored; 0 while none is.
    std::int32_t m_pushingDerived = 0;
};

const UnitSystem &siUnits();
const UnitSystem &usUnits();

} // namespace vantrel

class CSIView : public vantrel::UnitView {
public:
    CSIView();
};

class CAmView : public vantrel::UnitView {
public:
    CAmView();
};
