#pragma once
#include <QWidget>

namespace vantrel::platform {

// Form geometry is given in twips: 1440 per inch, 15 per pixel at 96 dpi.
int twipsToPixels(double twips, double logicalDpi = 96.0);
double pixelsToTwips(int pixels, double logicalDpi = 96.0);
// Uses the widget's logical dpi.
int twipsToPixels(const QWidget *w, double twips);

} // namespace vantrel::platform
