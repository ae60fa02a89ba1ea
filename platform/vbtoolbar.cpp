#include "platform/vbtoolbar.h"

#include <QAction>

namespace vantrel::platform {

namespace {
const char *const kKeyProperty = "vbKey";
}

VbToolBar::VbToolBar(QWidget *parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
}

QAction *VbToolBar::addButton(const QString &key, const QString &toolTip, const QIcon &icon)
{
    QAction *a = addAction(icon, key);
    a->setProperty(kKeyProperty, key);
    a->setToolTip(toolTip.isEmpty() ? QString(QChar(0x200B)) : toolTip); // an empty tip would show the key
    connect(a, &QAction::triggered, this, [this, key] {
        if (m_click)
            m_click(key);
    });
    return a;
}

void VbToolBar::addSeparatorButton() { addSeparator(); }

int VbToolBar::buttonCount() const { return static_cast<int>(actions().size()); }

QAction *VbToolBar::buttonAt(int position) const
{
    const QList<QAction *> all = actions();
    return position >= 1 && position <= all.size() ? all.at(position - 1) : nullptr;
}

QAction *VbToolBar::button(const QString &key) const
{
    for (QAction *a : actions())
        if (a->property(kKeyProperty).toString() == key)
            return a;
    return nullptr;
}

void VbToolBar::setButtonEnabled(const QString &key, bool enabled)
{
    if (QAction *a = button(key))
        a->setEnabled(enabled);
}

bool VbToolBar::isButtonEnabled(const QString &key) const
{
    const QAction *a = button(key);
    return a && a->isEnabled();
}

} // namespace vantrel::platform
