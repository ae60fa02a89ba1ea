// The shape pictures: their mapping to sensor types, and the built picture files in the program's folder.
#include "designview/designpictures.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(DesignPictures, PictureAndSensorTypeMapBothWays)
{
    // The shape page's order: DALN, DALN.D, BALN, HALN, WALN, EALN, YALN, TALN100, TALN400-600, TALN800,
    // TALN900, TALN900mini, JALN, V203, VA203, VR208, VZ205, TALN300, N202, NA202.
    const short types[20] = {2, 3, 4, 10, 11, 1, 12, 5, 6, 7, 8, 9, 13, 14, 15, 16, 17, 18, 19, 20};
    for (short i = 0; i < 20; ++i) {
        EXPECT_EQ(SensorTypeOfPicture(i), types[i]) << i;
        EXPECT_EQ(PictureOfSensorType(types[i]), i) << types[i];
    }
    for (short bad : {-1, 20, 100})
        EXPECT_EQ(SensorTypeOfPicture(bad), 0);
    for (short bad : {0, -3, 21})
        EXPECT_EQ(PictureOfSensorType(bad), 0);
}

TEST(DesignPictures, FilesAreFoundWithoutRegardToCase)
{
    const QString root = vantrel::test::makeTempDir();
    ASSERT_TRUE(QDir(root).mkpath("DATA/sub"));
    QFile f(root + "/DATA/dAt7.DAT");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(vantrel::findFileIgnoringCase(root, "data\\Dat7.dat"), root + "/DATA/dAt7.DAT");
    EXPECT_EQ(vantrel::findFileIgnoringCase(root, "Data/DAT7.dat"), root + "/DATA/dAt7.DAT");
    EXPECT_TRUE(vantrel::findFileIgnoringCase(root, "data\\Dat8.dat").isEmpty());
    // A folder is not a file.
    EXPECT_TRUE(vantrel::findFileIgnoringCase(root, "data\\sub").isEmpty());
    EXPECT_TRUE(vantrel::findFileIgnoringCase(root, "").isEmpty());
}

TEST(DesignPictures, BuiltProgramFolderHoldsEveryPictureAsWindowsBitmap)
{
    const QString bin = vantrel::test::binDir();
    QStringList files{vantrel::startPictureFile(bin)};
    for (short i = 0; i < 20; ++i)
        files << vantrel::shapePictureFile(bin, i);
    for (const QString &path : files) {
        ASSERT_FALSE(path.isEmpty());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray head = f.read(26);
        ASSERT_EQ(head.size(), 26);
        EXPECT_EQ(head.left(2), QByteArray("BM")) << path.toStdString();
        // Width and height of the bitmap's info header, little-endian.
        auto le32 = [&](int at) {
            return qint32(quint8(head[at]) | quint8(head[at + 1]) << 8 | quint8(head[at + 2]) << 16 |
                          quint8(head[at + 3]) << 24);
        };
        const double w = le32(18), h = std::abs(le32(22));
        if (path == files.front())
            EXPECT_NEAR(w / h, 2.454545, 0.01); // the start picture's box keeps this ratio
        else
            EXPECT_GE(h, w); // shapes are square, or taller where the name label lies inside the picture
    }
}
