#pragma once
// The unit views: the edge between the document (always SI) and the design window. A view owns the one
// design window, stores every edit of it in gDoc with the items that follow from it, pushes document items
// into it and converts units on the way: CSIView converts nothing, CAmView shows lb, pli, in and lb as mass.
//
// The views reach the design window and the main window only through the interfaces of core/viewhost.h, so
// the core carries no widget and tests use fakes.
#include "core/viewhost.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace vantrel {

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
