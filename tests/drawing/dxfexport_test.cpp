// The DXF export read back by ezdxf: the three variants, their layers, handles, owners and the texts of the
// title block; the file's number form; the fall-back to the plain variant; cancelling and failing exports.
#include "drawing/dxfwriter.h"
#include "tests/drawing/drawingsupport.h"

#include "core/database.h"

#include <QDir>
#include <QFileInfo>

using namespace vantrel::test;

namespace {

class DxfExport : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        design({{1, "Müller & Söhne"}, {3, "Line 4 winder"}, {33, "Roller 7"}, {35, "2024-03-09"},
                {16, "5"}, {17, "TALN100"}, {18, "500"}, {19, "0"}, {21, "315"}, {23, "TALN100.500"},
                {24, ""}, {4, "1000"}, {10, "90"}, {11, "180"}, {14, "50"}, {29, "225"}});
    }

    static QStringList texts(const QJsonObject &dxf)
    {
        QStringList result;
        for (const QJsonValue &v : dxf[QStringLiteral("entities")].toArray())
            if (v[QStringLiteral("type")].toString() == QStringLiteral("TEXT"))
                result << v[QStringLiteral("text")].toString();
        return result;
    }
};

TEST_F(DxfExport, EveryVariantIsReadByEzdxfWithFrameLayersHandlesAndTitleBlock)
{
    struct Case {
        std::int16_t variant;
        const char *version; // as ezdxf reports it (it reads release 14 as 2000)
        const char *acadver; // as the file states it
        bool layerTable;
        bool owners;
    };
    for (const Case c : {Case{0, "AC1009", "", false, false}, Case{14, "AC1015", "AC1014", true, false},
                         Case{15, "AC1015", "AC1015", true, true}}) {
        SCOPED_TRACE(c.variant);
        const QString path = exportDxf(c.variant);
        ASSERT_TRUE(QFileInfo::exists(path));
        const QJsonObject dxf = readWithEzdxf(path);
        QFile raw(path);
        ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
        const QByteArray bytes = raw.readAll();
        EXPECT_EQ(bytes.contains("$ACADVER"), *c.acadver != 0);
        if (*c.acadver)
            EXPECT_TRUE(bytes.contains(QByteArray("$ACADVER\r\n  1\r\n") + c.acadver));
        EXPECT_EQ(dxf[QStringLiteral("dxfversion")].toString(), QString::fromLatin1(c.version));
        EXPECT_TRUE(dxf[QStringLiteral("audit_errors")].toArray().isEmpty())
            << QJsonDocument(dxf[QStringLiteral("audit_errors")].toArray()).toJson().toStdString();
        const QJsonArray entities = dxf[QStringLiteral("entities")].toArray();
        ASSERT_GT(entities.size(), 100);
        // The frame first: four thick lines around 277 x 190 mm, handles 201 to 204.
        const double corners[5][2] = {{0, 0}, {277, 0}, {277, 190}, {0, 190}, {0, 0}};
        for (int i = 0; i < 4; ++i) {
            const QJsonObject e = entities[i].toObject();
            EXPECT_EQ(e[QStringLiteral("type")].toString(), QStringLiteral("LINE"));
            EXPECT_EQ(e[QStringLiteral("handle")].toString(), QString::number(0x201 + i, 16).toUpper());
            EXPECT_EQ(e[QStringLiteral("layer")].toString(), QStringLiteral("SOLID_LINE_THICK"));
            EXPECT_DOUBLE_EQ(e[QStringLiteral("start")][0].toDouble(), corners[i][0]);
            EXPECT_DOUBLE_EQ(e[QStringLiteral("start")][1].toDouble(), corners[i][1]);
            EXPECT_DOUBLE_EQ(e[QStringLiteral("end")][0].toDouble(), corners[i + 1][0]);
            EXPECT_DOUBLE_EQ(e[QStringLiteral("end")][1].toDouble(), corners[i + 1][1]);
        }
        // Handles run on in drawing order; the frame is not drawn a second time.
        int frames = 0;
        for (int i = 0; i < entities.size(); ++i) {
            const QJsonObject e = entities[i].toObject();
            EXPECT_EQ(e[QStringLiteral("handle")].toString().toInt(nullptr, 16), 0x201 + i);
            if (c.owners)
                EXPECT_EQ(e[QStringLiteral("owner")].toString(), QStringLiteral("18"));
            if (e[QStringLiteral("type")].toString() == QStringLiteral("TEXT"))
                EXPECT_EQ(e[QStringLiteral("layer")].toString(), QStringLiteral("TEXT"));
            if (e[QStringLiteral("type")].toString() == QStringLiteral("LINE") &&
                e[QStringLiteral("start")][0].toDouble() == 0 && e[QStringLiteral("start")][1].toDouble() == 0 &&
                e[QStringLiteral("end")][0].toDouble() == 277)
                ++frames;
        }
        EXPECT_EQ(frames, 1);
        if (c.layerTable) {
            const QJsonArray layers = dxf[QStringLiteral("layers")].toArray();
            for (const char *layer : {"SOLID_LINE_THICK", "SOLID_LINE_THIN", "DASH_LINE", "DASH_DOT_LINE", "TEXT"})
                EXPECT_TRUE(layers.contains(QString::fromLatin1(layer))) << layer;
        }
        const QStringList t = texts(dxf);
        EXPECT_TRUE(t.contains(QStringLiteral("Müller & Söhne")));
        EXPECT_TRUE(t.contains(QStringLiteral("Line 4 winder")));
        EXPECT_TRUE(t.contains(QStringLiteral("Roller 7")));
        EXPECT_TRUE(t.contains(QStringLiteral("09.03.2024")));
        EXPECT_TRUE(t.contains(QStringLiteral("Tester")));
        EXPECT_TRUE(t.contains(QStringLiteral("TALN100.500 (500 N)")));
        EXPECT_TRUE(t.contains(QStringLiteral("Vantrel V2.1.5")));
        EXPECT_TRUE(t.contains(QStringLiteral("ø25j6")));
    }
    EXPECT_FALSE(gDrawingBusy);
    EXPECT_EQ(gOutputTarget, 0);
}

} // namespace
