#pragma once
// A toolbar whose buttons are found by key and by position (1 = first, separators counted), as the form
// translation numbers their tool tips.
#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QToolBar>
#include <functional>

namespace vantrel::platform {

class VbToolBar : public QToolBar {
    Q_OBJECT
public:
    explicit VbToolBar(QWidget *parent = nullptr);
    // The icon is drawn at iconSize(): set it before the buttons are added.
    QAction *addButton(const QString &key, const QString &toolTip, const QIcon &icon);
    void addSeparatorButton();
    int buttonCount() const;
    QAction *buttonAt(int position) const;
    QAction *button(const QString &key) const; // nullptr for an unknown key
    void setButtonEnabled(const QString &key, bool enabled);
    bool isButtonEnabled(const QString &key) const;
    // Runs with the key of the clicked button.
    void onButtonClick(std::function<void(const QString &key)> h) { m_click = std::move(h); }
private:
    QIcon preparedIcon(const QIcon &icon) const;
    std::function<void(const QString &)> m_click;
    // The buttons by key: the document sets the warning button's state many times in a recompute.
    QHash<QString, QPointer<QAction>> m_byKey;
};

} // namespace vantrel::platform
