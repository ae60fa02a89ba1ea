#pragma once
// The fixed pictures of the bearing tool's catalogue tabs (159 x 122 pixels), drawn rather than loaded so
// that they need no file beside the program.
#include <QPixmap>

namespace vantrel::tools::forms {

// A roller journal carrying a ball bearing, the journal diameter (the bearing's inner diameter) dimensioned.
QPixmap journalBearingPicture();
// A ball bearing seated inside the roller tube, the bearing's outer diameter dimensioned.
QPixmap tubeBearingPicture();
// The roller in cross-section with its inner bearing, centre lines and the web wrapping it.
QPixmap rollerSectionPicture();

} // namespace vantrel::tools::forms
