#include "platform/translateform.h"

#include "platform/vbtoolbar.h"
#include "platform/vbwidgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>

namespace vantrel::platform {

namespace {
CaptionSource &current()
{
    static CaptionSource source;
    return source;
}

const CaptionRow *findRow(const std::vector<CaptionRow> &rows, const QString &control, int index, bool anyIndex)
{
    for (const CaptionRow &r : rows)
        if (r.control.compare(control, Qt::CaseInsensitive) == 0 && (anyIndex || r.index == index))
            return &r;
    return nullptr;
}

void setCaption(QObject *control, const QString &text)
{
    if (auto *menu = qobject_cast<QMenu *>(control))
        menu->setTitle(text);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setText(text);
    else if (auto *label = qobject_cast<QLabel *>(control))
        label->setText(text);
    else if (auto *box = qobject_cast<QGroupBox *>(control))
        box->setTitle(text);
}
} // namespace

CaptionSource setCaptionSource(CaptionSource source)
{
    CaptionSource previous = std::move(current());
    current() = std::move(source);
    return previous;
}

} // namespace vantrel::platform

using namespace vantrel::platform;

bool HasCaption(const QObject *control)
{
    if (!control || control->objectName().isEmpty())
        return false;
    if (const auto *action = qobject_cast<const QAction *>(control))
        return !action->isSeparator();
    return qobject_cast<const QMenu *>(control) || qobject_cast<const QAbstractButton *>(control)
        || qobject_cast<const QLabel *>(control) || qobject_cast<const QGroupBox *>(control);
}

int GetControlIndex(const QObject *control) { return control ? controlIndex(control) : -1; }

void TranslateForm(QWidget *form)
{
    if (!form)
        return;
    if (auto *prologue = dynamic_cast<TranslationPrologue *>(form))
        prologue->beforeTranslation();
    const CaptionSource &source = current();
    if (!source)
        return;
    const QString name = form->objectName();
    const std::vector<CaptionRow> rows = source(name);
    if (const CaptionRow *r = findRow(rows, name, -1, true))
        form->setWindowTitle(r->text);
    for (QObject *control : form->findChildren<QObject *>()) {
        if (HasCaption(control)) {
            const int index = GetControlIndex(control);
            if (const CaptionRow *r = findRow(rows, control->objectName(), index, index == -1))
                setCaption(control, r->text);
        }
        if (auto *tabs = qobject_cast<VbTabStrip *>(control)) {
            for (int i = 1; i <= tabs->tabCount(); ++i)
                if (const CaptionRow *r = findRow(rows, tabs->objectName(), i, false))
                    tabs->setTabCaption(i, r->text);
        } else if (auto *bar = qobject_cast<VbToolBar *>(control)) {
            for (int i = 1; i <= bar->buttonCount(); ++i)
                if (const CaptionRow *r = findRow(rows, bar->objectName(), i, false))
                    bar->buttonAt(i)->setToolTip(r->text);
        }
    }
}
