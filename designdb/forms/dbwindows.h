#pragma once

namespace vantrel::forms {

// Fills the design database entries of subsystemWindows(): dbSave (frmDBSave), dbLoad (frmDBLoad) and
// importV1 (frmImportV1), each shown modally. Call it before the main window is made, which reads the
// entries to enable its commands.
void installDesignDatabaseWindows();

} // namespace vantrel::forms
