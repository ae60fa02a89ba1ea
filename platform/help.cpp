/*
 * Keeps one help file path for the program and opens it through the desktop service, with a
 * message box for either way this can fail.
 */
#include "platform/help.h"

#include "platform/shell.h"

#include "platform/msgbox.h"
#include "platform/platformtexts.h"

#include <QFileInfo>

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
void showHelp()
{
    const QString path = current();
    const QUrl url = documentUrl(path);
    if (!url.isValid() || url.isEmpty()) {
        MsgBox(platformText(1041).arg(path), vbExclamation);
        return;
    }
    const QString name = QFileInfo(path).fileName();
    // The callback holds its own copy of the name, so it does not depend on showHelp still
    // running.
    desktopService()->openUrl(url, [name] { MsgBox(platformText(1042).arg(name), vbExclamation); });
}
QString helpFileName(int language)
{
    return language == 1 ? QStringLiteral("Help_d.chm") : QStringLiteral("Help_e.chm");
}

} // namespace vantrel::platform
