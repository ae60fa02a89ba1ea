#pragma once
// VB's InputBox as a service: the running program shows a small Qt dialog; tests install an answerer, so
// that nothing modal blocks them.
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace vantrel::forms {

struct InputBoxRequest {
    QString prompt;
    QString title;
    QString defaultText;
};

// The typed answer, or nothing for Cancel.
using InputBoxAnswerer = std::function<std::optional<QString>(const InputBoxRequest &request)>;
// Installs an answerer (nullptr: the real dialog) and returns the one it replaces.
InputBoxAnswerer setInputBoxAnswerer(InputBoxAnswerer answerer);

// The answer; the empty text for Cancel, as VB gives it.
QString InputBox(const QString &prompt, const QString &title, const QString &defaultText, QWidget *parent = nullptr);

} // namespace vantrel::forms
