#include "platform/vbtoolbar.h"

#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QStyleOption>

namespace vantrel::platform {

VbToolBar::VbToolBar(QWidget *parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
}

// The buttons draw their icons at the toolbar's one size, enabled or greyed. Left to itself, the icon scales
// its nearest image to that size and the style makes the greyed image from it again and again as the toolbar
// paints; both images are made once here, as the style would make them.
QIcon VbToolBar::preparedIcon(const QIcon &icon) const
{
    if (icon.isNull())
        return icon;
    const qreal ratio = devicePixelRatioF();
    const QPixmap normal = icon.pixmap(iconSize(), ratio, QIcon::Normal);
    if (normal.isNull())
        return icon;
    QStyleOption option(0);
    option.palette = QGuiApplication::palette();
    QIcon prepared;
    prepared.addPixmap(normal, QIcon::Normal);
    prepared.addPixmap(QApplication::style()->generatedIconPixmap(QIcon::Disabled, normal, &option), QIcon::Disabled);
    return prepared;
}

QAction *VbToolBar::addButton(const QString &key, const QString &toolTip, const QIcon &icon)
{
    QAction *a = addAction(preparedIcon(icon), key);
    m_byKey.insert(key, a);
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
    const QPointer<QAction> a = m_byKey.value(key);
    return a && actions().contains(a.data()) ? a.data() : nullptr;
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
