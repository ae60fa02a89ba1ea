/*
 * Converts form geometry between twips and whole pixels, rounding to the nearest: 100 twips at 96
 * dpi are 6.67, giving 7.
 */
#include "platform/twips.h"

#include <cmath>

namespace vantrel::platform {

int twipsToPixels(double twips, double logicalDpi)
{
    return static_cast<int>(std::lround(twips * logicalDpi / 1440.0));
}

double pixelsToTwips(int pixels, double logicalDpi) { return pixels * 1440.0 / logicalDpi; }

int twipsToPixels(const QWidget *w, double twips)
{
    // Without a widget, 96 dpi is assumed.
    return twipsToPixels(twips, w ? w->logicalDpiX() : 96.0);
}

} // namespace vantrel::platform
