/*
 * Shows a message box in place of a main window and ends with exit code 1.
 */
#include "core/forms/startup.h"

#include <QApplication>
#include <QMessageBox>

namespace vantrel {

int runProgram(int argc, char **argv)
{
    // Qt needs the application object before any widget is created.
    QApplication app(argc, argv);
    QMessageBox::information(nullptr, QStringLiteral("Vantrel"),
                             QStringLiteral("The main window of Vantrel is not built yet."));
    return 1;
}

} // namespace vantrel
