/*
 * Moves the focus inside one window by walking Qt's focus chain to the next usable control.
 */
#include "platform/keys.h"

#include "platform/vbwidgets.h"

#include <QApplication>
#include <QWidget>

namespace vantrel::platform {

void sendTab(QWidget *window)
{
    if (!window)
        return;
    QWidget *top = window->window();
    QWidget *from = top->focusWidget();
    if (!from)
        return;
    QWidget *next = from->nextInFocusChain();
    // The chain is a ring: coming back to the start means no other candidate.
    while (next && next != from
           && (!(next->focusPolicy() & Qt::TabFocus) || !next->isEnabled() || !next->isVisibleTo(top)
               || next->window() != top))
        next = next->nextInFocusChain();
    if (!next || next == from)
        return;
    // Read before setFocus moves the focus. With real focus Qt runs the handler itself, and a call
    // by hand would repeat it.
    const bool realFocus = QApplication::focusWidget() == from;
    next->setFocus(Qt::TabFocusReason);
    if (!realFocus)
        if (auto *box = qobject_cast<VbTextBox *>(from))
            box->raiseLostFocus();
}

} // namespace vantrel::platform
