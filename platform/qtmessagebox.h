#pragma once
// The message-box service of the running program: a QMessageBox with the buttons, icon, title and default
// button of the VB style, answering with the VB constants.
#include "platform/msgbox.h"

#include <QMessageBox>

namespace vantrel::platform {

class QtMessageBoxService : public IMessageBoxService {
public:
    int show(const MessageBoxRequest &request) override;
    // The dialog the service would show, without showing it (for the layout and for tests).
    static QMessageBox *build(const MessageBoxRequest &request, QWidget *parent = nullptr);
    static int answerOf(QMessageBox::StandardButton button);
};

// Installs QtMessageBoxService as the program's message-box service.
void installQtMessageBoxService();

} // namespace vantrel::platform
