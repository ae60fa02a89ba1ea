#pragma once
// What a page of the design window uses of the window: where its widgets go, the one path of edits to the
// view, the force-input control and the window's drawing commands. The design window implements it; a page
// knows no more of the window than this.
#include <QString>
#include <cstdint>

class CView;
class QWidget;

namespace vantrel {

class ControlSite;
struct TwipRect;

class IDesignPageHost {
public:
    virtual ~IDesignPageHost() = default;
    // The window as a widget: owner of the page's dialogs, and its resolution.
    virtual QWidget &hostWidget() = 0;
    // Converts a rectangle of the layout to pixels and places the widget there.
    virtual void place(QWidget *w, const TwipRect &r) const = 0;
    // The one path by which edits leave the window; dropped while no view is attached.
    virtual void SendToView(std::int32_t lID, const QString &text) = 0;
    virtual CView *attachedView() const = 0;
    virtual ControlSite &ctrlKraft() = 0;
    // The text of the roller mass box; empty while there is none.
    virtual QString rollerMassText() const = 0;
    virtual void EnableDrawing() = 0;
    virtual void DisableDrawing() = 0;
};

} // namespace vantrel
