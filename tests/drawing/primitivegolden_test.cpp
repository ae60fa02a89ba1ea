// What the preview and the print job hand to their surface, call by call (pen, position, font and every
// line, arc, circle and text, in order), for a table of designs, units and papers, is compared with the
// stream recorded before the drawing engine's state and output targets were restructured: such a change
// must not move a single primitive. Only the SHA-256 of each stream is kept, in primitive_golden.txt.
//
// When the drawing itself is meant to change, write the sums anew and review the drawing by other means:
//
//   VANTREL_WRITE_PRIMITIVE_GOLDEN=1 build/tests/drawing_primitivegolden_test
//
// which rewrites tests/drawing/primitive_golden.txt in the source tree. With VANTREL_WRITE_PRIMITIVE_GOLDEN=
// <an existing folder> the streams themselves are also written there as text for a look.
#include "tests/drawing/drawingsupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QMap>
#include <QTextStream>

using namespace vantrel::test;

namespace {

QString num(double v) { return QString::number(v, 'g', 17); }

// Every call the primitives make on a surface, as one line of text.
struct Stream {
    QStringList calls;
    void pen(const vantrel::drawing::DrawingSurface &s, const QString &what)
    {
        calls << QStringLiteral("%1 style=%2 width=%3 color=%4")
                     .arg(what)
                     .arg(s.DrawStyle)
                     .arg(s.DrawWidth)
                     .arg(s.ForeColor, 6, 16, QLatin1Char('0'));
    }
    void line(const vantrel::drawing::DrawingSurface &s, Punkt a, Punkt b)
    {
        pen(s, QStringLiteral("line %1 %2 %3 %4").arg(num(a.X), num(a.Y), num(b.X), num(b.Y)));
    }
    void circle(const vantrel::drawing::DrawingSurface &s, Punkt c, double r)
    {
        pen(s, QStringLiteral("circle %1 %2 %3").arg(num(c.X), num(c.Y), num(r)));
    }
    void arc(const vantrel::drawing::DrawingSurface &s, Punkt c, double r, double a, double b)
    {
        pen(s, QStringLiteral("arc %1 %2 %3 %4 %5").arg(num(c.X), num(c.Y), num(r), num(a), num(b)));
    }
    void print(const vantrel::drawing::DrawingSurface &s, const QString &font, const QString &text)
    {
        calls << QStringLiteral("text %1 %2 size=%3 color=%4 font=%5 [%6]")
                     .arg(num(s.CurrentX), num(s.CurrentY), num(s.FontSize))
                     .arg(s.ForeColor, 6, 16, QLatin1Char('0'))
                     .arg(font, text);
    }
    void scale(const vantrel::drawing::DrawingSurface &s)
    {
        calls << QStringLiteral("scale %1 %2 %3 %4")
                     .arg(num(s.ScaleLeft), num(s.ScaleTop), num(s.ScaleWidth), num(s.ScaleHeight));
    }
};

class StreamSurface : public RecordingSurface {
public:
    Stream stream;
    void line(Punkt a, Punkt b) override { stream.line(*this, a, b); }
    void circle(Punkt c, double r) override { stream.circle(*this, c, r); }
    void arc(Punkt c, double r, double s, double e) override { stream.arc(*this, c, r, s, e); }
    void print(const QString &text) override { stream.print(*this, fontName(), text); }
};

// The print job deletes its printer when it ends; the stream goes to the test's list first.
class StreamPrinter : public RecordingPrinter {
public:
    explicit StreamPrinter(QStringList *out) : m_out(out) {}
    ~StreamPrinter() override
    {
        m_stream.scale(*this);
        *m_out = m_stream.calls;
    }
    void line(Punkt a, Punkt b) override { m_stream.line(*this, a, b); }
    void circle(Punkt c, double r) override { m_stream.circle(*this, c, r); }
    void arc(Punkt c, double r, double s, double e) override { m_stream.arc(*this, c, r, s, e); }
    void print(const QString &t) override { m_stream.print(*this, fontName(), t); }

private:
    QStringList *m_out;
    Stream m_stream;
};

struct Design {
    const char *name;
    int unitSystem; // 1 metric, 2 US
    bool turned;    // the drawing window's "turn sensor"
    std::initializer_list<int> papers;
    std::initializer_list<std::pair<int, const char *>> items;
};

// Families with different layouts (one journal, two journals with the extra view, the J front view, the
// mounted W family), both unit systems, a turned sensor, and each paper the print job knows.
const Design kDesigns[] = {
    {"taln100-si", 1, false, {9, 8},
     {{1, "Müller & Söhne"}, {3, "Line 4 winder"}, {33, "Roller 7"}, {35, "2024-03-09"}, {16, "5"}, {17, "TALN100"},
      {18, "500"}, {19, "0"}, {21, "315"}, {23, "TALN100.500"}, {24, ""}, {4, "1000"}, {10, "90"}, {11, "180"},
      {14, "50"}, {29, "225"}}},
    {"daln16-si-turned", 1, true, {9, 5},
     {{1, "Müller & Söhne"}, {3, "Line 4 winder"}, {33, "Roller 7"}, {35, "2024-03-09"}, {16, "2"}, {17, "DALN16"},
      {18, "100"}, {19, "0"}, {21, "0"}, {22, "10"}, {23, "DALN016.100.10"}, {24, ""}, {4, "1000"}, {10, "90"},
      {11, "180"}, {14, "50"}, {29, "225"}}},
    {"daln16d-us", 2, false, {1, 5},
     {{1, "O'Brien"}, {3, "Slitter"}, {33, "Roller 2"}, {35, "2022-01-02"}, {16, "3"}, {17, "DALN16D"},
      {18, "100"}, {19, "200"}, {21, "270"}, {22, "10"}, {23, "DALN016D.100-200.10"}, {24, ""}, {4, "250.5"},
      {10, "0"}, {11, "135"}, {14, "12"}, {29, "67.5"}}},
    {"jaln020-si", 1, false, {9, 1},
     {{1, "Folien GmbH"}, {3, "Laminator"}, {33, "Roller 3"}, {35, "2021-06-15"}, {16, "13"}, {17, "JALN020"},
      {18, "200"}, {19, "0"}, {21, "90"}, {15, "800"}, {22, "60"}, {23, "JALN020.200"}, {24, ""}, {4, "300"},
      {10, "60"}, {11, "120"}, {14, "20"}, {29, "90"}}},
    {"waln-us", 2, false, {8, 1},
     {{1, "Papier AG"}, {3, "Coater"}, {33, "Roller 8"}, {35, "2023-11-30"}, {16, "11"}, {17, "WALN"},
      {18, "500"}, {19, "0"}, {20, "horizontalG"}, {21, "120"}, {23, "WALN.500"}, {24, ""}, {4, "800"},
      {10, "30"}, {11, "200"}, {14, "35.5"}, {29, "115"}}},
};

QString goldenPath() { return sourceDir() + QStringLiteral("/tests/drawing/primitive_golden.txt"); }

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

class PrimitiveGolden : public DrawingTest {
protected:
    void TearDown() override
    {
        vantrel::drawing::setPrinterOpener(m_opener);
        gTurnSensor = false;
        DrawingTest::TearDown();
    }
    vantrel::drawing::PrinterOpener m_opener = vantrel::drawing::setPrinterOpener({});
};

TEST_F(PrimitiveGolden, ScreenAndPrinterGetTheSamePrimitivesAsBefore)
{
    const bool write = qEnvironmentVariableIsSet("VANTREL_WRITE_PRIMITIVE_GOLDEN");
    const QString keepDir = qEnvironmentVariable("VANTREL_WRITE_PRIMITIVE_GOLDEN");
    const QMap<QString, QString> expected = readGolden();
    if (!write) {
        ASSERT_FALSE(expected.isEmpty()) << "no sums in " << goldenPath().toStdString();
    }
    QStringList printed;
    vantrel::drawing::setPrinterOpener([&printed](const QString &) {
        auto p = std::make_unique<StreamPrinter>(&printed);
        p->quality = 600;
        return std::unique_ptr<vantrel::drawing::PrinterSurface>(std::move(p));
    });
    gPrinter = QStringLiteral("Office");

    QMap<QString, QString> actual;
    auto check = [&](const QString &key, const QStringList &calls) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_GT(calls.size(), 100);
        const QByteArray text = calls.join(QLatin1Char('\n')).toUtf8();
        actual.insert(key, QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Sha256).toHex()));
        if (write && QDir(keepDir).exists()) {
            QFile f(keepDir + QLatin1Char('/') + key + QStringLiteral(".txt"));
            if (f.open(QIODevice::WriteOnly))
                f.write(text);
        }
        if (!write) {
            EXPECT_EQ(actual[key], expected.value(key)) << "the primitives differ from the recorded ones";
        }
    };
    for (const Design &d : kDesigns) {
        gDoc = std::make_unique<CDoc>();
        design(d.items);
        gDoc->Reset_UserChangedData();
        gUnitSystem = d.unitSystem;
        gTurnSensor = d.turned;

        StreamSurface screen;
        Zeichnung_Anzeigen(screen);
        screen.stream.scale(screen);
        check(QStringLiteral("%1-screen").arg(QLatin1String(d.name)), screen.stream.calls);

        for (const int paper : d.papers) {
            printed.clear();
            gPaperSize = paper;
            Zeichnung_Drucken();
            check(QStringLiteral("%1-paper%2").arg(QLatin1String(d.name)).arg(paper), printed);
        }
    }
    EXPECT_TRUE(m_messages->requests.empty());
    if (write) {
        QFile out(goldenPath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream s(&out);
        s << "# SHA-256 of the primitive streams of tests/drawing/primitivegolden_test.cpp; see there how to write "
             "them anew.\n";
        for (auto it = actual.cbegin(); it != actual.cend(); ++it)
            s << it.key() << ' ' << it.value() << '\n';
        std::printf("wrote %s\n", qPrintable(goldenPath()));
    }
}

} // namespace
