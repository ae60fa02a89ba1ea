#include "designdb/forms/dbwindows.h"

#include "core/forms/formsupport.h"
#include "core/forms/frmmain.h"
#include "designdb/forms/designlistdialog.h"
#include "designdb/forms/frmimportv1.h"

namespace vantrel::forms {

void installDesignDatabaseWindows()
{
    // One state per dialog for the program's whole run: the sort order and the default name carry over.
    static DesignListDialog::State saveState;
    static DesignListDialog::State loadState;
    SubsystemWindows &w = subsystemWindows();
    w.dbSave = [] {
        frmDBSave dialog(saveState, gMainForm);
        dialog.exec();
    };
    w.dbLoad = [] {
        frmDBLoad dialog(loadState, gMainForm);
        dialog.exec();
    };
    w.importV1 = [] {
        frmImportV1 dialog(gMainForm);
        dialog.exec();
    };
}

} // namespace vantrel::forms
