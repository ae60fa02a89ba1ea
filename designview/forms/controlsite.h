#pragma once
// A force control sited on the design window, reached late bound by dispatch id. The window creates its two
// controls through the installed factory; the program installs the control runtime's, tests a recording one.
// Without a control that can be loaded the window shows a placeholder that says what to do and keeps the
// values it is given.
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <map>
#include <memory>

class QWidget;

namespace vantrel {

class ControlSite {
public:
    using EventHandler = std::function<void(const QVariantList &arguments)>;
    virtual ~ControlSite() = default;
    virtual QWidget *widget() const = 0;
    // False when the control refused the value (wrong type, out of range); the window goes on.
    virtual bool setProperty(qint32 dispId, const QVariant &value) = 0;
    virtual QVariant property(qint32 dispId) const = 0;
    // The handler runs at once, inside the call that raised the event.
    virtual void connectEvent(qint32 eventDispId, EventHandler handler) = 0;
};

// Dynamic properties of every sited widget: the ProgID asked for, and whether the control itself came up
// (false for the placeholder).
inline constexpr char kControlSiteProgId[] = "vantrelControlProgId";
inline constexpr char kControlSiteLoaded[] = "vantrelControlLoaded";

using ControlFactory = std::function<std::unique_ptr<ControlSite>(const QString &progId, QWidget *parent)>;
// Installs the factory and returns the one it replaces.
ControlFactory setControlFactory(ControlFactory factory);
// A control of the ProgID as a child of parent; the placeholder when the factory gives none.
std::unique_ptr<ControlSite> createControlSite(const QString &progId, QWidget *parent);

// The stand-in: a framed box naming the missing control; it remembers the values set and raises nothing.
class PlaceholderControlSite : public ControlSite {
public:
    PlaceholderControlSite(const QString &progId, QWidget *parent);
    ~PlaceholderControlSite() override;
    QWidget *widget() const override;
    bool setProperty(qint32 dispId, const QVariant &value) override;
    QVariant property(qint32 dispId) const override;
    void connectEvent(qint32 eventDispId, EventHandler handler) override;
    // Raises an event as the control would (tests).
    void raise(qint32 eventDispId, const QVariantList &arguments);

private:
    QWidget *m_widget;
    std::map<qint32, QVariant> m_values;
    std::map<qint32, EventHandler> m_events;
};

} // namespace vantrel
