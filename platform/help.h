#pragma once
// The application's help file, opened by F1 and the Help commands with the desktop's handler.
#include <QString>

namespace vantrel::platform {

void setHelpFile(const QString &path);
QString helpFile();
// Opens the help file with the desktop's handler; a missing file, or no handler that takes it, is a message
// that says what to install.
void showHelp();
// The help file for a language: Help_d.chm for German (1), Help_e.chm for every other one.
QString helpFileName(int language);

} // namespace vantrel::platform
