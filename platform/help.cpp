#include "platform/help.h"

#include "platform/shell.h"

namespace vantrel::platform {

namespace {
QString &current()
{
    static QString path;
    return path;
}
} // namespace

void setHelpFile(const QString &path) { current() = path; }
QString helpFile() { return current(); }
void showHelp() { OpenDocument(current()); }
QString helpFileName(int language)
{
    return language == 1 ? QStringLiteral("Help_d.chm") : QStringLiteral("Help_e.chm");
}

} // namespace vantrel::platform
