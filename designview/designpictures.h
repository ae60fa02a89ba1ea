#pragma once
// The design window's picture files and the mapping between shape pictures and sensor types.
#include <QString>

// Sensor type id 1 to 20 of shape picture 0 to 19 of the shape page; 0 for any other index.
short SensorTypeOfPicture(short picture);
// Shape picture of a sensor type; 0 for a type outside 1 to 20.
short PictureOfSensorType(short type);

namespace vantrel {

// An existing file below folder whose relative path matches without regard to case ("\" or "/" between the
// parts, as the program's folder names are written); empty when there is none.
QString findFileIgnoringCase(const QString &folder, const QString &relative);

// The start picture "Data\Dat0.dat" and the shape picture "data\Dat<type>.dat" of shape picture i in the
// program's folder, resolved without regard to case; empty when missing.
QString startPictureFile(const QString &programFolder);
QString shapePictureFile(const QString &programFolder, short picture);
// The picture of a sensor type as the optimisation page shows it ("data\Dat<type>.dat").
QString sensorTypePictureFile(const QString &programFolder, short type);

} // namespace vantrel
