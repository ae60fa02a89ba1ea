// A long customer or project text (140 characters) fits its title-block cell on the screen, on paper and
// in the DXF file: drawn smaller down to 2 mm, then cut with "…", never over the next cell or the logo.
// The wide cells of the design's texts run from 150 to 60 mm left of the frame's right edge.
#include "drawing/jobs.h"
#include "tests/drawing/drawingsupport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QJsonArray>

using namespace vantrel::test;

namespace {

constexpr double kFrameWidth = 277;
constexpr double kCellLeft = kFrameWidth - 150, kCellRight = kFrameWidth - 60;

// Texts measured as 0.6 text heights per character; each printed text kept with its height and extent.
struct Printed {
    QString text;
    double height, left, right;
};

class MeasuringCanvas : public RecordingSurface {
public:
    std::vector<Printed> printed;
    double textWidth(const QString &text) override { return 0.6 * height() * double(text.size()); }
    void print(const QString &text) override
    {
        printed.push_back({text, height(), double(CurrentX), double(CurrentX) + textWidth(text)});
    }

private:
    double height() const { return double(FontSize) / 1.2 * 15 * 210 / Height(); }
};

// The print job drops its printer at the end; the printed texts go to the test's list.
class MeasuringPrinter : public RecordingPrinter {
public:
    explicit MeasuringPrinter(std::vector<Printed> *sink) : m_sink(sink) {}
    double textWidth(const QString &text) override { return 0.6 * height() * double(text.size()); }
    void print(const QString &text) override
    {
        m_sink->push_back({text, height(), double(CurrentX), double(CurrentX) + textWidth(text)});
    }

private:
    double height() const { return double(FontSize) * 25.4 / 72 / 1.6; }
    std::vector<Printed> *m_sink;
};

class TitleBlock : public DrawingTest {
protected:
    void TearDown() override
    {
        vantrel::drawing::setPrinterOpener(m_opener);
        DrawingTest::TearDown();
    }
    vantrel::drawing::PrinterOpener m_opener =
        vantrel::drawing::setPrinterOpener([this](const QString &) {
            auto p = std::make_unique<MeasuringPrinter>(&paper);
            return std::unique_ptr<vantrel::drawing::PrinterSurface>(std::move(p));
        });
    std::vector<Printed> paper;
};

const Printed *find(const std::vector<Printed> &texts, const QString &start)
{
    for (const Printed &p : texts)
        if (p.text.startsWith(start))
            return &p;
    return nullptr;
}

TEST_F(TitleBlock, LongCustomerAndProjectTextsFitTheirCellsOnScreenPaperAndInTheFile)
{
    const QString words = QStringLiteral("Papierfabrik Nordwerk Gesellschaft mit beschränkter Haftung, Werk 3, "
                                         "Rollenschneider und Wickler Linie 12, Abteilung Instandhaltung Ost-Nord");
    const QString solid = QString(140, QLatin1Char('W'));
    ASSERT_EQ(words.size(), 140);
    struct Case {
        QString customer, project;
        bool cut;
    };
    for (const Case &c : {Case{words, solid, true}, Case{QStringLiteral("Müller & Söhne"), QStringLiteral("Line 4"), false}}) {
        SCOPED_TRACE(c.customer.left(20).toStdString());
        gDoc = std::make_unique<CDoc>();
        gDoc->PutData(1, c.customer, false);
        gDoc->PutData(3, c.project, false);
        design({{16, "5"}, {17, "TALN100"}, {18, "500"}, {21, "315"}, {23, "TALN100.500"}, {4, "1000"}, {10, "90"},
                {11, "180"}, {14, "50"}, {29, "225"}});
        gDoc->Reset_UserChangedData();

        MeasuringCanvas screen;
        Zeichnung_Anzeigen(screen);
        gPrinter = QStringLiteral("Office");
        gPaperSize = 9;
        paper.clear();
        Zeichnung_Drucken();
        ASSERT_FALSE(paper.empty());

        for (const auto &[target, texts] : {std::pair{"screen", &screen.printed}, std::pair{"printer", &paper}}) {
            for (const QString &full : {c.customer, c.project}) {
                const Printed *p = find(*texts, full.left(10));
                ASSERT_NE(p, nullptr) << target;
                EXPECT_GE(p->left, kCellLeft - 0.01) << target;
                EXPECT_LE(p->right, kCellRight + 0.01) << target << ": '" << p->text.toStdString() << "'";
                if (c.cut) {
                    EXPECT_NEAR(p->height, 2, 1e-4) << target << ": drawn at the smallest height before the cut";
                    EXPECT_TRUE(p->text.endsWith(QStringLiteral("…"))) << target;
                    EXPECT_TRUE(full.startsWith(p->text.chopped(1).trimmed())) << target;
                    EXPECT_GT(p->right, kCellRight - 0.6 * 2 * 2) << target << ": cut no shorter than needed";
                } else {
                    EXPECT_NEAR(p->height, 3, 1e-4) << target;
                    EXPECT_EQ(p->text, full) << target;
                }
            }
        }

        // The file: the cut texts at the smaller height; ezdxf reads them back.
        for (std::int16_t variant : {0, 15}) {
            const QJsonObject dxf = readWithEzdxf(exportDxf(variant));
            for (const QString &full : {c.customer, c.project}) {
                QJsonObject text;
                for (const QJsonValue &e : dxf[QStringLiteral("entities")].toArray())
                    if (e[QStringLiteral("type")].toString() == QStringLiteral("TEXT") &&
                        e[QStringLiteral("text")].toString().startsWith(full.left(10)))
                        text = e.toObject();
                ASSERT_FALSE(text.isEmpty()) << variant;
                const QString shown = text[QStringLiteral("text")].toString();
                const double height = text[QStringLiteral("height")].toDouble();
                EXPECT_NEAR(text[QStringLiteral("insert")][0].toDouble(), kCellLeft, 1e-3);
                if (c.cut) {
                    EXPECT_GE(height, 2 - 1e-4);
                    EXPECT_LT(height, 3);
                    EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << variant;
                    EXPECT_TRUE(full.startsWith(shown.chopped(1).trimmed())) << variant;
                    // As a CAD program sets it in Arial (here its metric twin): the text height is the height of
                    // the capitals (0.716 em), the width factor narrows the letters.
                    QFont arial(QStringLiteral("Liberation Sans"));
                    arial.setPixelSize(1000);
                    const double em = QFontMetricsF(arial).horizontalAdvance(shown) / 1000;
                    EXPECT_LE(em * height / 0.716 * text[QStringLiteral("width")].toDouble(), kCellRight - kCellLeft)
                        << variant << ": '" << shown.toStdString() << "'";
                } else {
                    EXPECT_NEAR(height, 3, 1e-4);
                    EXPECT_EQ(shown, full);
                }
            }
        }
    }
}

} // namespace
