#pragma once
// Mounting orientation of the families with a mounting choice (types 4, 10, 11): the four mounting buttons,
// what each stores and sets on the force-diagram control, and the button and sensor axis that follow from the
// direction of the measuring force.
#include <QString>

namespace vantrel {

struct MountingButton {
    const char *item20; // "horizontal", "horizontalG", "vertikal", "vertikalG"
    int mode;           // display mode of the force-diagram control
};

// Buttons 0 to 3; nullptr otherwise.
const MountingButton *mountingButton(int index);
// The button of an item 20 text, -1 for an unknown text.
int mountingButtonOfItem20(const QString &item20);
// The sensor axis a click on the button sets: horizontal buttons 0 while the measuring force points to the
// right half (above 270 or below 90), else 180; vertical buttons the measuring direction itself.
int mountingClickEffAngle(int index, int fmAngle);

struct Orientation {
    int button;   // 0 horizontal, 1 horizontalG, 2 vertikal
    int effAngle; // sensor axis in degrees
};
// Sectors of the measuring direction: below 60 and above 300 horizontal at 0; 60 to 120 vertical at 90;
// 121 to 239 horizontalG at 180; 240 to 300 vertical at 270 (bounds inclusive).
Orientation orientationFromFMAngle(int fmAngle);

} // namespace vantrel
