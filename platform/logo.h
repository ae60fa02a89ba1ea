#pragma once
#include <QPixmap>

namespace vantrel::platform {

// The logo of the toolbar, the splash window, the about box and the tool windows (194 x 55 pixels).
QPixmap vantrelLogo();

} // namespace vantrel::platform
