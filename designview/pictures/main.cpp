// Writes the design window's pictures as Windows bitmaps: Dat0.dat (start picture) and Dat1.dat to
// Dat20.dat (one shape per sensor type) into the folder given as the only argument.
#include "core/safefile.h"
#include "designview/pictures/pictograms.h"

#include <QBuffer>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

namespace {

bool writeBitmap(const QImage &img, const QString &path)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QString reason;
    if (!buffer.open(QIODevice::WriteOnly) || !img.save(&buffer, "BMP")
        || !vantrel::WriteFileSafely(path, bytes, &reason)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(reason));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vantrel-mkpictures <output folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    using namespace vantrel::pictures;
    // Drawn large enough for a maximised window; the window scales them down to its boxes.
    bool ok = writeBitmap(startPicture(720), folder + "/Dat0.dat");
    for (int type = 1; type <= 20; ++type)
        ok = writeBitmap(sensorShape(type, shapeHasLabelBand(type), 240),
                         folder + QStringLiteral("/Dat%1.dat").arg(type)) && ok;
    return ok ? 0 : 1;
}
