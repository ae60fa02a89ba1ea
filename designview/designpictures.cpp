/*
 * Translates between shape pictures and sensor types through one table and finds the picture files
 * on disk. A shape picture's index becomes a type, the type a file name, and findFileIgnoringCase
 * resolves that name part by part.
 */
#include "designview/designpictures.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Sensor type of each shape picture, in the order of the shape page.
constexpr short kTypeOfPicture[20] = {2, 3, 4, 10, 11, 1, 12, 5, 6, 7, 8, 9, 13, 14, 15, 16, 17, 18, 19, 20};
} // namespace

short SensorTypeOfPicture(short picture)
{
    return picture >= 0 && picture < 20 ? kTypeOfPicture[picture] : 0;
}

short PictureOfSensorType(short type)
{
    for (short i = 0; i < 20; ++i)
        if (kTypeOfPicture[i] == type)
            return i;
    // 0 is also the proper answer for type 2, so it does not tell a caller that the type was
    // unknown.
    return 0;
}

namespace vantrel {

QString findFileIgnoringCase(const QString &folder, const QString &relative)
{
    QString current = folder.isEmpty() ? QStringLiteral(".") : folder;
    const QStringList parts = QString(relative).replace('\\', '/').split('/', Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        QDir dir(current);
        const QString exact = dir.filePath(parts[i]);
        QFileInfo info(exact);
        // The exact spelling wins; the folder is listed only when it fails. The last part must be
        // a file, the parts before it folders.
        if (info.exists() && (last ? info.isFile() : info.isDir())) {
            current = exact;
            continue;
        }
        const auto filter = last ? QDir::Files : QDir::Dirs | QDir::NoDotAndDotDot;
        QString found;
        for (const QString &name : dir.entryList(filter)) {
            if (name.compare(parts[i], Qt::CaseInsensitive) == 0) {
                found = dir.filePath(name);
                break;
            }
        }
        if (found.isEmpty())
            return {};
        current = found;
    }
    // A relative path without parts gives an empty result, not the folder itself.
    return parts.isEmpty() ? QString() : current;
}

QString startPictureFile(const QString &programFolder)
{
    return findFileIgnoringCase(programFolder, QStringLiteral("Data\\Dat0.dat"));
}

QString sensorTypePictureFile(const QString &programFolder, short type)
{
    return findFileIgnoringCase(programFolder, QStringLiteral("data\\Dat%1.dat").arg(type));
}

QString shapePictureFile(const QString &programFolder, short picture)
{
    // An index outside 0 to 19 becomes type 0 and so names Dat0.dat.
    return sensorTypePictureFile(programFolder, SensorTypeOfPicture(picture));
}

} // namespace vantrel
