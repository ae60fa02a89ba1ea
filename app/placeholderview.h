#pragma once
// Stands in for the design window until it is part of the program: a child window of the main window that
// says plainly what it is and lists the design's items as the view pushes them, so that opening, saving and
// switching units can be followed.
#include "core/views.h"

#include <QPointer>
#include <array>

class QMdiArea;
class QMdiSubWindow;
class QTableWidget;

namespace vantrel::forms {

class PlaceholderDesignWindow : public IDesignWindow {
public:
    // A child window of the main window's client area.
    explicit PlaceholderDesignWindow(QMdiArea &clientArea);
    ~PlaceholderDesignWindow() override;

    void Init(CView *view) override { m_view = view; }
    void UpdateData(std::int32_t lID, const QString &data) override;
    void UpdateDoc() override {}
    void DisconnectFromViewObj() override { m_view = nullptr; }
    void SetHeight(int twips) override;
    void SetWidth(int twips) override;
    void SetLeft(int twips) override;
    void SetTop(int twips) override;
    void Show() override;
    void Unload() override;
    void TranslateForm() override {}
    std::int16_t tabMainSelectedIndex() const override { return m_page; }
    void tabMainSelect(std::int16_t Index) override { m_page = Index; }
    void SetCtrlKraftUnitName(const QString &) override {}
    void SetDynvaneControlOpt1UnitName(const QString &unitName) override;
    void SetUnitLabelCaptions(UnitLabels, const QString &) override {}
    void SetUnitLabelVisible(UnitLabels, int, bool) override {}
    void SetOptWalzengewichtVisible(int, bool) override {}
    void SetTxtWGewichtKraftVisible(bool) override {}

    QString shownItem(int id) const;

private:
    QPointer<QMdiSubWindow> m_window;
    QTableWidget *m_items = nullptr;
    CView *m_view = nullptr;
    std::int16_t m_page = 1;
};

} // namespace vantrel::forms
