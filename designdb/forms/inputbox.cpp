/*
 * Answers an input request through the installed answerer or, without one, a modal Qt text dialog;
 * Cancel becomes the empty text either way.
 */
#include "designdb/forms/inputbox.h"

#include <QInputDialog>

namespace vantrel::forms {

namespace {
InputBoxAnswerer &answerer()
{
    static InputBoxAnswerer current;
    return current;
}
} // namespace

InputBoxAnswerer setInputBoxAnswerer(InputBoxAnswerer a)
{
    // Moved out first, because the next line overwrites the stored answerer.
    InputBoxAnswerer previous = std::move(answerer());
    answerer() = std::move(a);
    return previous;
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText, QWidget *parent)
{
    if (const InputBoxAnswerer &a = answerer())
        return a({prompt, title, defaultText}).value_or(QString());
    bool ok = false;
    const QString answer = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    return ok ? answer : QString();
}

} // namespace vantrel::forms
