/*
 * Replaces the windows, the toolbar button and the language texts, so that core code can be tested
 * without a user interface. The host hands out design windows that write into the host's own log,
 * which gives one common order of events for host and windows. The host, the button and the texts
 * register themselves globally when constructed and put the previous registration back when
 * destroyed. Nested instances must therefore end in reverse order, as local variables and members
 * do.
 */
#pragma once
// Stand-ins for the main window and the design window: they record what the core sends them.
#include "core/texts.h"
#include "core/views.h"
#include "core/warnings.h"

#include <QStringList>

#include <functional>
#include <memory>

namespace vantrel::test {

// The design window: every call becomes one line of the shared log.
// A view that answers every question with nothing; tests derive from it and record what they need.
class NullView : public CView {
public:
    void Resize() override {}
    void ReceiveDataFromForm(std::int32_t, const QString &) override {}
    void UpdateValue(std::int32_t, const QString &) override {}
    QString GetData(std::int32_t) const override { return {}; }
    QString GetNennkraftCaption(std::int32_t) const override { return {}; }
    QString GetDurchmesserCaption(std::int32_t) const override { return {}; }
    // Passes the force through unchanged, as if the sensor's own unit were the unit of the input.
    float GetSensorForceValueInOwnUnit(float v) const override { return v; }
    // Tab 1, the same tab a new FakeDesignWindow has selected.
    std::int16_t GetSelectedTabIndex() const override { return 1; }
    void SelectTab(std::int16_t) override {}
    void UpdateDoc() override {}
    void PrepareDestroy() override {}
    void ChangeLanguage() override {}
};

class FakeDesignWindow : public IDesignWindow {
public:
    // Keeps a reference to the log, which must outlive the window because the destructor still
    // writes to it.
    explicit FakeDesignWindow(QStringList &log) : m_log(log) {}
    // Logged so that a test can check when the window goes, for example after Unload.
    ~FakeDesignWindow() override { m_log << QStringLiteral("destroyed"); }

    void Init(CView *view) override
    {
        attachedView = view;
        m_log << QStringLiteral("Init");
    }
    void UpdateData(std::int32_t lID, const QString &data) override
    {
        // The data is inserted last, so a "%1" inside it stays as it is.
        m_log << QStringLiteral("UpdateData %1 %2").arg(lID).arg(data);
        // Runs after the logging, so whatever the callback triggers appears below this entry.
        // Without a callback the call is just logged.
        if (onUpdateData)
            onUpdateData(lID, data);
    }
    void UpdateDoc() override { m_log << QStringLiteral("UpdateDoc"); }
    void DisconnectFromViewObj() override
    {
        // The view is not owned; only the pointer is cleared.
        attachedView = nullptr;
        m_log << QStringLiteral("DisconnectFromViewObj");
    }
    void SetHeight(int twips) override { m_log << QStringLiteral("Height %1").arg(twips); }
    void SetWidth(int twips) override { m_log << QStringLiteral("Width %1").arg(twips); }
    void SetLeft(int twips) override { m_log << QStringLiteral("Left %1").arg(twips); }
    void SetTop(int twips) override { m_log << QStringLiteral("Top %1").arg(twips); }
    void Show() override { m_log << QStringLiteral("Show"); }
    void Unload() override { m_log << QStringLiteral("Unload"); }
    void TranslateForm() override { m_log << QStringLiteral("TranslateForm"); }
    std::int16_t tabMainSelectedIndex() const override { return selectedTab; }
    void tabMainSelect(std::int16_t Index) override
    {
        // Remembered, so that tabMainSelectedIndex answers with the tab chosen last.
        selectedTab = Index;
        m_log << QStringLiteral("tabMain %1").arg(Index);
    }
    void SetCtrlKraftUnitName(const QString &unitName) override
    {
        m_log << QStringLiteral("ctrlKraft.UnitName %1").arg(unitName);
    }
    void SetDynvaneControlOpt1UnitName(const QString &unitName) override
    {
        m_log << QStringLiteral("DynvaneControlOpt1.UnitName %1").arg(unitName);
    }
    void SetUnitLabelCaptions(UnitLabels labels, const QString &caption) override
    {
        m_log << QStringLiteral("%1 = %2").arg(labelName(labels), caption);
    }
    void SetUnitLabelVisible(UnitLabels labels, int index, bool visible) override
    {
        // The flag is logged as 1 or 0, for example "lbl_N(2).Visible 1".
        m_log << QStringLiteral("%1(%2).Visible %3").arg(labelName(labels)).arg(index).arg(visible);
    }
    void SetOptWalzengewichtVisible(int index, bool visible) override
    {
        m_log << QStringLiteral("optWalzengewicht(%1).Visible %2").arg(index).arg(visible);
    }
    void SetTxtWGewichtKraftVisible(bool visible) override
    {
        m_log << QStringLiteral("txtWGewichtKraft.Visible %1").arg(visible);
    }

    CView *attachedView = nullptr;
    std::int16_t selectedTab = 1;
    std::function<void(std::int32_t, const QString &)> onUpdateData;

private:
    static QString labelName(UnitLabels labels)
    {
        switch (labels) {
        case UnitLabels::lbl_N: return QStringLiteral("lbl_N");
        case UnitLabels::lbl_KG: return QStringLiteral("lbl_KG");
        case UnitLabels::lbl_MM: return QStringLiteral("lbl_MM");
        case UnitLabels::lbl_NproMM: return QStringLiteral("lbl_NproMM");
        }
        // Reached only by a value outside the enumeration. Without a default branch, compilers can
        // warn when a new label is missing above.
        return QString();
    }
    QStringList &m_log;
};

// The main window as the views see it; installs itself for its lifetime.
class FakeViewHost : public IViewHost {
public:
    // setViewHost returns the host registered so far, which the destructor needs.
    FakeViewHost() { m_previous = setViewHost(this); }
    ~FakeViewHost() override { setViewHost(m_previous); }

    CView *theView() const override { return m_view; }
    void setTheView(CView *view) override
    {
        // The pointer is borrowed: whoever sets a view must replace or clear it before the view
        // dies, if the host is still used. Null is allowed and logged as cleared.
        m_view = view;
        log << (view ? QStringLiteral("theView set") : QStringLiteral("theView cleared"));
    }
    int ScaleWidth() const override { return 12000; }
    int ScaleHeight() const override { return 7000; }
    std::unique_ptr<IDesignWindow> createDesignWindow() override
    {
        log << QStringLiteral("createDesignWindow");
        auto window = std::make_unique<FakeDesignWindow>(log);
        // Taken before ownership passes to the caller. The pointer is not reset when the caller
        // destroys the window, so it may be used only while that window lives.
        lastWindow = window.get();
        return window;
    }

    // Shared with the windows created here, so the host has to outlive them.
    QStringList log;
    FakeDesignWindow *lastWindow = nullptr;

private:
    CView *m_view = nullptr;
    IViewHost *m_previous = nullptr;
};

// The toolbar's warnings button.
class FakeWarningButton : public IWarningButton {
public:
    FakeWarningButton() { m_previous = setWarningButton(this); }
    ~FakeWarningButton() override { setWarningButton(m_previous); }
    void SetWarningButtonEnabled(bool on) override
    {
        enabled = on;
        // Counts repeated calls with the same state too, which enabled alone would not show.
        ++calls;
    }
    // Starts as true, so a first call that disables the button is visible.
    bool enabled = true;
    int calls = 0;

private:
    IWarningButton *m_previous = nullptr;
};

// Language texts as "T<id>", so a test sees which text was used.
class ScopedTexts {
public:
    // The previous lookup is held in m_previous and moved back at the end of the scope.
    ScopedTexts() { m_previous = setTextLookup([](int id) { return QStringLiteral("T%1").arg(id); }); }
    ~ScopedTexts() { setTextLookup(std::move(m_previous)); }

private:
    TextLookup m_previous;
};

} // namespace vantrel::test
