/*
 * Fills in the caller's dialog, shows it and passes on the chosen path after checking it.
 */
#include "designdb/forms/choosefile.h"

#include "core/msgbox.h"
#include "core/texts.h"

#include <QFileInfo>

namespace vantrel::forms {

QString chooseExistingDatabaseFile(vantrel::platform::CommonDialog &dlg, const QString &filter)
{
    dlg.dialogTitle = GetText(6);
    dlg.filter = filter;
    dlg.defaultExt.clear();
    dlg.overwritePrompt = false;
    if (!dlg.showOpen() || dlg.fileName.isEmpty())
        return {};
    const QString path = dlg.fileName;
    // isFile is false for a folder as well as for a missing path.
    if (!QFileInfo(path).isFile()) {
        MsgBox(GetText(511));
        return {};
    }
    return path;
}

} // namespace vantrel::forms
