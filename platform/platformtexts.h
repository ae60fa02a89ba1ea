#pragma once
// The few messages the platform layers show themselves (a missing folder in a file dialog, a help file that
// cannot be opened) are texts of the program's catalogue, which the platform does not know: the program hands
// in its text lookup at start. Without one a text is empty.
#include <QString>
#include <functional>

namespace vantrel::platform {

void setPlatformTextLookup(std::function<QString(int id)> lookup);
QString platformText(int id);

} // namespace vantrel::platform
