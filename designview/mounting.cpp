/*
 * Stateless lookups and angle rules that tie a mounting button to its item 20 text, its display
 * mode and the sensor axis.
 */
#include "designview/mounting.h"

#include <array>

namespace vantrel {

namespace {

const std::array<MountingButton, 4> kButtons = {{
    {"horizontal", 2},
    {"horizontalG", 3},
    {"vertikal", 1},
    {"vertikalG", 4},
}};

} // namespace

const MountingButton *mountingButton(int index)
{
    return index >= 0 && index < int(kButtons.size()) ? &kButtons[std::size_t(index)] : nullptr;
}

int mountingButtonOfItem20(const QString &item20)
{
    for (int i = 0; i < int(kButtons.size()); ++i)
        if (item20 == QLatin1String(kButtons[std::size_t(i)].item20))
            return i;
    return -1;
}

int mountingClickEffAngle(int index, int fm)
{
    // Both bounds are strict, so exactly 90 or 270 gives 180.
    if (index == 0 || index == 1)
        return (fm > 270 || fm < 90) ? 0 : 180;
    return fm;
}

Orientation orientationFromFMAngle(int fm)
{
    // The angle is not wrapped: -90 lands here, not in the 270 sector. Button 3 is never returned.
    if (fm < 60)
        return {0, 0};
    if (fm <= 120)
        return {2, 90};
    if (fm < 240)
        return {1, 180};
    if (fm <= 300)
        return {2, 270};
    return {0, 0};
}

} // namespace vantrel
