#pragma once

namespace vantrel::forms {

// Makes the main window's update command open the update window (frmDownload, modal).
void installDownloadWindow();

} // namespace vantrel::forms
