/*
 * Turns a VB-style message request into a modal QMessageBox and the button pressed back into a VB
 * answer constant. The dialog is built first, run until it closes, and read for its answer before
 * it is deleted. The same ordered button list serves the building and the fallback answer, so both
 * agree on which buttons the box has.
 */
#include "platform/qtmessagebox.h"

#include <QApplication>
#include <QPushButton>

namespace vantrel::platform {

namespace {
// The order counts: the default-button index and the last fallback answer go by position in this
// list. A value not listed gives OK alone, so the list is never empty and its first element can be
// read.
QList<QMessageBox::StandardButton> buttonsOf(int buttons)
{
    using B = QMessageBox;
    switch (buttons) {
    case vbOKCancel: return {B::Ok, B::Cancel};
    case vbAbortRetryIgnore: return {B::Abort, B::Retry, B::Ignore};
    case vbYesNoCancel: return {B::Yes, B::No, B::Cancel};
    case vbYesNo: return {B::Yes, B::No};
    case vbRetryCancel: return {B::Retry, B::Cancel};
    default: return {B::Ok};
    }
}

QMessageBox::Icon iconOf(int icon)
{
    switch (icon) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}
} // namespace

QMessageBox *QtMessageBoxService::build(const MessageBoxRequest &request, QWidget *parent)
{
    auto *box = new QMessageBox(parent);
    box->setWindowTitle(request.title);
    box->setText(request.prompt);
    box->setIcon(iconOf(request.icon()));
    const QList<QMessageBox::StandardButton> buttons = buttonsOf(request.buttons());
    for (QMessageBox::StandardButton b : buttons)
        box->addButton(b);
    int defaultIndex = 0;
    if (request.style & vbDefaultButton2)
        defaultIndex = 1;
    else if (request.style & vbDefaultButton3)
        defaultIndex = 2;
    // A default past the last button becomes the first: vbYesNo with vbDefaultButton3 gives index
    // 2 in a list of two, so Yes is the default.
    if (defaultIndex >= buttons.size())
        defaultIndex = 0;
    box->setDefaultButton(buttons.at(defaultIndex));
    // Esc answers Cancel where there is one, OK in a box that has only OK; Yes/No boxes need a choice.
    if (buttons.contains(QMessageBox::Cancel))
        box->setEscapeButton(QMessageBox::Cancel);
    else if (buttons.size() == 1)
        box->setEscapeButton(QMessageBox::Ok);
    return box;
}

int QtMessageBoxService::answerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Cancel: return vbCancel;
    case QMessageBox::Abort: return vbAbort;
    case QMessageBox::Retry: return vbRetry;
    case QMessageBox::Ignore: return vbIgnore;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    default: return vbCancel;
    }
}

int QtMessageBoxService::show(const MessageBoxRequest &request)
{
    QMessageBox *box = build(request, QApplication::activeWindow());
    box->exec();
    QAbstractButton *clicked = box->clickedButton();
    const QMessageBox::StandardButton b = clicked ? box->standardButton(clicked) : QMessageBox::NoButton;
    // Without a clicked button this is only a provisional vbCancel, from the default case of
    // answerOf; the block below replaces it.
    int answer = answerOf(b);
    if (!clicked) { // closed without a button: the escape answer, else the default button
        const QList<QMessageBox::StandardButton> buttons = buttonsOf(request.buttons());
        QAbstractButton *fallback = box->defaultButton();
        // A Yes/No box whose default is the second button answers vbNo here.
        answer = buttons.contains(QMessageBox::Cancel) ? vbCancel
                 : fallback                            ? answerOf(box->standardButton(fallback))
                                                       : answerOf(buttons.first());
    }
    // Deleted only after the answer is worked out, because the buttons read above belong to the
    // box.
    delete box;
    return answer;
}

void installQtMessageBoxService() { setMessageBoxService(std::make_shared<QtMessageBoxService>()); }

} // namespace vantrel::platform
