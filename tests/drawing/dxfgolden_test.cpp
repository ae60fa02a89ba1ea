// The DXF files of a table of designs (several sensor families, metric and US units, all three variants) are
// compared byte for byte with the files the exporter wrote before its writer was made faster: a change of the
// writer's speed must not change a byte of any file. Only their SHA-256 are kept, in dxf_golden.txt.
//
// When the drawing itself is meant to change (geometry, templates, catalogue rows), write the expected sums
// anew from the current exporter and review the change of the drawing by other means (ezdxf, the viewer):
//
//   VANTREL_WRITE_DXF_GOLDEN=1 build/tests/drawing_dxfgolden_test
//
// which rewrites tests/drawing/dxf_golden.txt in the source tree. With VANTREL_WRITE_DXF_GOLDEN=<an existing
// folder> the files themselves are also copied there for a look.
#include "tests/drawing/drawingsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMap>
#include <QTextStream>

using namespace vantrel::test;

namespace {

struct GoldenDesign {
    const char *name;
    int unitSystem; // 1 metric, 2 US
    std::initializer_list<std::pair<int, const char *>> items;
};

const GoldenDesign kDesigns[] = {
    {"taln100-si", 1,
     {{1, "Müller & Söhne"}, {3, "Line 4 winder"}, {33, "Roller 7"}, {35, "2024-03-09"}, {16, "5"}, {17, "TALN100"},
      {18, "500"}, {19, "0"}, {21, "315"}, {23, "TALN100.500"}, {24, ""}, {4, "1000"}, {10, "90"}, {11, "180"},
      {14, "50"}, {29, "225"}}},
    {"taln100-us", 2,
     {{1, "Papier AG"}, {3, "Coater"}, {33, "Roller 8"}, {35, "2023-11-30"}, {16, "5"}, {17, "TALN100"},
      {18, "500"}, {19, "0"}, {21, "45"}, {23, "TALN100.500"}, {24, ""}, {4, "800"}, {10, "30"}, {11, "200"},
      {14, "35.5"}, {29, "115"}}},
    {"daln16-si", 1,
     {{1, "Müller & Söhne"}, {3, "Line 4 winder"}, {33, "Roller 7"}, {35, "2024-03-09"}, {16, "2"}, {17, "DALN16"},
      {18, "100"}, {19, "0"}, {21, "0"}, {22, "10"}, {23, "DALN016.100.10"}, {24, ""}, {4, "1000"}, {10, "90"},
      {11, "180"}, {14, "50"}, {29, "225"}}},
    {"daln16d-us", 2,
     {{1, "O'Brien"}, {3, "Slitter"}, {33, "Roller 2"}, {35, "2022-01-02"}, {16, "3"}, {17, "DALN16D"},
      {18, "100"}, {19, "200"}, {21, "270"}, {22, "10"}, {23, "DALN016D.100-200.10"}, {24, ""}, {4, "250.5"},
      {10, "0"}, {11, "135"}, {14, "12"}, {29, "67.5"}}},
    {"jaln020-si", 1,
     {{1, "Folien GmbH"}, {3, "Laminator"}, {33, "Roller 3"}, {35, "2021-06-15"}, {16, "13"}, {17, "JALN020"},
      {18, "200"}, {19, "0"}, {21, "90"}, {15, "800"}, {22, "60"}, {23, "JALN020.200"}, {24, ""}, {4, "300"},
      {10, "60"}, {11, "120"}, {14, "20"}, {29, "90"}}},
};

const std::int16_t kVariants[] = {0, 14, 15};

QString goldenPath() { return sourceDir() + QStringLiteral("/tests/drawing/dxf_golden.txt"); }

QMap<QString, QString> readGolden()
{
    QMap<QString, QString> sums;
    QFile f(goldenPath());
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return sums;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() == 2 && !line.startsWith('#'))
            sums.insert(QString::fromLatin1(parts[0]), QString::fromLatin1(parts[1]));
    }
    return sums;
}

class DxfGolden : public DrawingTest {};

TEST_F(DxfGolden, EveryDesignAndVariantWritesTheSameBytesAsBefore)
{
    const bool write = qEnvironmentVariableIsSet("VANTREL_WRITE_DXF_GOLDEN");
    const QString keepDir = qEnvironmentVariable("VANTREL_WRITE_DXF_GOLDEN");
    const QMap<QString, QString> expected = readGolden();
    if (!write) {
        ASSERT_FALSE(expected.isEmpty()) << "no sums in " << goldenPath().toStdString();
    }
    QMap<QString, QString> actual;
    for (const GoldenDesign &d : kDesigns) {
        for (const std::int16_t variant : kVariants) {
            const QString key = QStringLiteral("%1-v%2").arg(QLatin1String(d.name)).arg(variant);
            SCOPED_TRACE(key.toStdString());
            gDoc = std::make_unique<CDoc>();
            design(d.items);
            gUnitSystem = d.unitSystem;
            const QString path = exportDxf(variant);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray bytes = f.readAll();
            ASSERT_GT(bytes.size(), 1000);
            actual.insert(key, QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
            if (write && QDir(keepDir).exists())
                QFile::copy(path, keepDir + QLatin1Char('/') + key + QStringLiteral(".dxf"));
            if (!write) {
                EXPECT_EQ(actual[key], expected.value(key)) << "the file differs from the expected one: " << path.toStdString();
            }
        }
    }
    EXPECT_TRUE(m_messages->requests.empty());
    if (write) {
        QFile out(goldenPath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream s(&out);
        s << "# SHA-256 of the DXF files of tests/drawing/dxfgolden_test.cpp; see there how to write them anew.\n";
        for (auto it = actual.cbegin(); it != actual.cend(); ++it)
            s << it.key() << ' ' << it.value() << '\n';
        std::printf("wrote %s\n", qPrintable(goldenPath()));
    }
}

} // namespace
