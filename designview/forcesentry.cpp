/*
 * Colours the active tension box red under warning 1, otherwise white, and gives the inactive one
 * the window's background.
 */
#include "designview/forcesentry.h"

#include <cmath>

namespace vantrel {

TensionBoxColours ColoursOfTensionBoxes(bool totalActive, bool warning1, std::uint32_t formBackground)
{
    const std::uint32_t c = warning1 ? kRed : kWhite;
    return totalActive ? TensionBoxColours{c, formBackground} : TensionBoxColours{formBackground, c};
}

} // namespace vantrel
