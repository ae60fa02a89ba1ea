/*
 * Creates the sites through which the window talks to its force controls. An installed factory
 * comes first, the control runtime's host serves when none is installed, and a placeholder takes
 * over when no control results. The window therefore always works with the same interface.
 */
#include "designview/forms/controlsite.h"

#include "core/texts.h"
#include "platform/controlhost.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace vantrel {

namespace {
// A local static is built at first use, so the order of static initialisation does not matter. An
// empty function means that no factory is installed.
ControlFactory &factory()
{
    static ControlFactory f;
    return f;
}

// A control of a registered control library, through the control runtime's host.
class HostedControlSite : public ControlSite {
public:
    explicit HostedControlSite(std::unique_ptr<platform::HostedControl> control) : m_control(std::move(control)) {}
    QWidget *widget() const override { return m_control->widget(); }
    bool setProperty(qint32 dispId, const QVariant &value) override { return m_control->setProperty(dispId, value); }
    QVariant property(qint32 dispId) const override { return m_control->property(dispId); }
    void connectEvent(qint32 eventDispId, EventHandler handler) override
    {
        m_control->connectEvent(eventDispId, std::move(handler));
    }

private:
    std::unique_ptr<platform::HostedControl> m_control;
};
} // namespace

ControlFactory setControlFactory(ControlFactory f)
{
    // Moved out before the new one is stored, so a caller can put the earlier factory back later.
    ControlFactory previous = std::move(factory());
    factory() = std::move(f);
    return previous;
}

std::unique_ptr<ControlSite> createControlSite(const QString &progId, QWidget *parent)
{
    std::unique_ptr<ControlSite> site;
    // A factory that returns null leads to the placeholder; the runtime's host is not tried after
    // it.
    if (factory())
        site = factory()(progId, parent);
    else if (auto control = platform::HostedControl::create(progId, parent))
        site = std::make_unique<HostedControlSite>(std::move(control));
    // Must be read before the placeholder fills site, or it would be true for the placeholder too.
    const bool loaded = site != nullptr;
    if (!site)
        site = std::make_unique<PlaceholderControlSite>(progId, parent);
    // Marks the sited widget, so that a look at the running program tells which controls came up.
    if (QWidget *w = site->widget()) {
        w->setProperty(kControlSiteProgId, progId);
        w->setProperty(kControlSiteLoaded, loaded);
    }
    return site;
}

PlaceholderControlSite::PlaceholderControlSite(const QString &progId, QWidget *parent)
{
    // The parent owns the label in Qt's way; the site only points to it and does not delete it.
    auto *frame = new QLabel(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setAlignment(Qt::AlignCenter);
    frame->setWordWrap(true);
    frame->setText(GetText(1040).arg(progId));
    m_widget = frame;
}

PlaceholderControlSite::~PlaceholderControlSite() = default;

QWidget *PlaceholderControlSite::widget() const { return m_widget; }

bool PlaceholderControlSite::setProperty(qint32 dispId, const QVariant &value)
{
    m_values[dispId] = value;
    return true;
}

QVariant PlaceholderControlSite::property(qint32 dispId) const
{
    const auto it = m_values.find(dispId);
    // A property that was not set reads as 0, not as an invalid value.
    return it == m_values.end() ? QVariant(0) : it->second;
}

void PlaceholderControlSite::connectEvent(qint32 eventDispId, EventHandler handler)
{
    // One handler per event: a second call replaces the first.
    m_events[eventDispId] = std::move(handler);
}

void PlaceholderControlSite::raise(qint32 eventDispId, const QVariantList &arguments)
{
    const auto it = m_events.find(eventDispId);
    // Calling an empty std::function would throw, so an empty handler is passed over.
    if (it != m_events.end() && it->second)
        it->second(arguments);
}

} // namespace vantrel
