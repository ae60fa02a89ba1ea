#pragma once
// Engineering pictograms of the sensor families and the start picture of the design window.
#include <QImage>

namespace vantrel::pictures {

// The start picture: a web line over a measuring roller, width : height = 2.454545 : 1.
QImage startPicture(int width);

// The shape of sensor type 1 to 20. With a label band the top of the picture stays plain, because the
// window lays the family's name label over it there.
QImage sensorShape(int type, bool labelBand, int width);

// Whether the window shows the shape of this type with its name label inside the picture.
bool shapeHasLabelBand(int type);

} // namespace vantrel::pictures
