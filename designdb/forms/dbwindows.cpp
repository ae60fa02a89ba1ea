#include "designdb/forms/dbwindows.h"

#include "core/formsupport.h"
#include "platform/mainwindow.h"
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
        frmDBSave dialog(saveState, vantrel::platform::mainWindowWidget());
        dialog.exec();
    };
    w.dbLoad = [] {
        frmDBLoad dialog(loadState, vantrel::platform::mainWindowWidget());
        dialog.exec();
    };
    w.importV1 = [] {
        frmImportV1 dialog(vantrel::platform::mainWindowWidget());
        dialog.exec();
    };
}

} // namespace vantrel::forms
