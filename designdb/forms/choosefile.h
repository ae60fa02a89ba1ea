#pragma once
#include "platform/filedialog.h"

#include <QString>

namespace vantrel::forms {

// Shows the open dialog for an existing database file (title text 6). Returns the chosen path, or an empty
// string when the dialog was cancelled or the file does not exist (then text 511 has been shown).
QString chooseExistingDatabaseFile(vantrel::platform::CommonDialog &dlg, const QString &filter);

} // namespace vantrel::forms
