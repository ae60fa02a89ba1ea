#pragma once
// What the drawing tests share: the built catalogue as gDB with its language texts, a fresh design, a
// recording canvas and printer, and ezdxf as the outside reader of DXF files.
#include "core/dbaccess.h"
#include "core/document.h"
#include "core/globals.h"
#include "core/msgbox.h"
#include "core/texts.h"
#include "core/translation.h"
#include "drawing/drawingcontext.h"
#include "drawing/drawingstate.h"
#include "drawing/jobs.h"
#include "drawing/surface.h"
#include "tests/support/testsupport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }

namespace vantrel::test {

inline QString cataloguePath() { return binDir() + QStringLiteral("/VantrelData.mdb"); }

// A canvas that records what the primitives draw, in user units.
class RecordingSurface : public vantrel::drawing::DrawingSurface {
public:
    struct Line {
        Punkt a, b;
        int width;
        std::uint32_t color;
    };
    struct Arc {
        Punkt c;
        double r, start, end; // radians; a full circle has start 0 and end 2 pi
    };
    struct Text {
        float x, y, size;
        QString text;
    };
    std::vector<Line> lines;
    std::vector<Arc> arcs;
    std::vector<Text> texts;
    QString font = QStringLiteral("Arial");
    bool acceptDrawingFont = false;
    int clears = 0;

    bool setFontName(const QString &name) override
    {
        if (name == QStringLiteral("VKQ VSM") && !acceptDrawingFont)
            return false;
        font = name;
        return true;
    }
    QString fontName() const override { return font; }
    double Height() const override { return 5655; }
    void clear() override
    {
        ++clears;
        lines.clear();
        arcs.clear();
        texts.clear();
    }
    void line(Punkt from, Punkt to) override { lines.push_back({from, to, DrawWidth, ForeColor}); }
    void circle(Punkt c, double r) override { arcs.push_back({c, r, 0, 2 * 3.14159265358979}); }
    void arc(Punkt c, double r, double s, double e) override { arcs.push_back({c, r, s, e}); }
    void print(const QString &text) override { texts.push_back({CurrentX, CurrentY, FontSize, text}); }
    double textWidth(const QString &text) override { return 2.0 * text.size(); }
};

// A printer page that records like the canvas and reports what a test sets. The print job owns the printer
// it opens and deletes it when the job ends; a test that looks at the page afterwards sets keepIn, and the
// page copies itself there as it is deleted.
class RecordingPrinter : public vantrel::drawing::PrinterSurface {
public:
    RecordingPrinter() = default;
    RecordingPrinter(const RecordingPrinter &) = default;
    RecordingPrinter &operator=(const RecordingPrinter &) = default;
    ~RecordingPrinter() override
    {
        if (auto *keep = std::exchange(keepIn, nullptr))
            keep->emplace(*this);
    }

    std::optional<RecordingPrinter> *keepIn = nullptr;
    RecordingSurface canvas;
    int paper = 9;
    std::optional<int> quality = 600;
    bool qualityThrows = false;
    bool landscape = false;
    double pageWidth = 287, pageHeight = 200;
    int begun = 0, ended = 0, aborted = 0;
    QList<int> acceptedPapers = {1, 5, 8, 9};
    std::function<void()> beginHook; // runs when the print document opens

    void setPaperSize(int code) override
    {
        if (!acceptedPapers.contains(code))
            throw std::runtime_error("paper refused");
        paper = code;
    }
    int paperSize() const override { return paper; }
    void setLandscape() override { landscape = true; }
    bool isLandscape() const override { return landscape; }
    std::optional<int> printQuality() override
    {
        if (qualityThrows)
            throw std::runtime_error("quality");
        return quality;
    }
    double printableWidth() const override { return pageWidth; }
    double printableHeight() const override { return pageHeight; }
    void beginDocument() override
    {
        ++begun;
        if (beginHook)
            beginHook();
    }
    void endDocument() override { ++ended; }
    void abortDocument() override { ++aborted; }
    bool setFontName(const QString &name) override { return canvas.setFontName(name); }
    QString fontName() const override { return canvas.fontName(); }
    double Height() const override { return 0; }
    void line(Punkt a, Punkt b) override { canvas.lines.push_back({a, b, DrawWidth, ForeColor}); }
    void circle(Punkt c, double r) override { canvas.circle(c, r); }
    void arc(Punkt c, double r, double s, double e) override { canvas.arc(c, r, s, e); }
    void print(const QString &t) override { canvas.texts.push_back({CurrentX, CurrentY, FontSize, t}); }
    double textWidth(const QString &t) override { return canvas.textWidth(t); }
};

// The built catalogue as gDB, its texts for GetText, a new design and a message recorder per test; lastJob
// is the context of the last drawing job as it ended.
class DrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(gDB.Init(cataloguePath())); }
    void SetUp() override
    {
        m_texts = setTextLookup([](int id) { return CatalogueText(gDB, id, gLanguage).value_or(QString()); });
        gLanguage = 2;
        gUnitSystem = 1;
        gUserName = QStringLiteral("Tester");
        gDoc = std::make_unique<CDoc>();
        gTurnSensor = false;
        // The once-per-run warning about the missing drawing font is counted by the tests that look for it.
        gFontWarningShown = true;
        m_dialog = vantrel::drawing::setDxfFileChooser([this]() -> std::optional<QString> { return m_dxfPath; });
        m_observer = vantrel::drawing::setFinishedJobObserver([this](const DrawingContext &dc) {
            lastJob = dc;
            lastJob.target = nullptr;
            lastJob.surface = nullptr;
            ++jobsEnded;
        });
    }
    void TearDown() override
    {
        vantrel::drawing::setFinishedJobObserver(m_observer);
        vantrel::drawing::setDxfFileChooser(m_dialog);
        setTextLookup(m_texts);
        if (gDB.database() == nullptr || gDB.database()->Name() != cataloguePath())
            gDB.Init(cataloguePath());
    }

    // A design with the given items (id, text).
    void design(std::initializer_list<std::pair<int, const char *>> items)
    {
        for (const auto &[id, text] : items)
            gDoc->PutData(id, QString::fromUtf8(text), false);
    }

    // Exports the current design as DXF into a new file and gives its path.
    QString exportDxf(std::int16_t variant)
    {
        m_dxfPath = makeTempDir() + QStringLiteral("/drawing.dxf");
        Zeichnung_Exportieren(variant);
        return *m_dxfPath;
    }

    // The file as ezdxf reads it; a failure of the reader fails the test.
    static QJsonObject readWithEzdxf(const QString &path)
    {
        QProcess p;
        p.start(QStringLiteral("/usr/bin/python3"),
                {sourceDir() + QStringLiteral("/tests/drawing/read_dxf.py"), path});
        p.waitForFinished(60000);
        const QByteArray out = p.readAllStandardOutput();
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(out).object();
    }

    ScopedMessageBoxRecorder m_messages;
    std::optional<QString> m_dxfPath;
    DrawingContext lastJob;
    int jobsEnded = 0;

private:
    vantrel::drawing::FinishedJobObserver m_observer;
    TextLookup m_texts;
    vantrel::drawing::DxfFileChooser m_dialog;
};

} // namespace vantrel::test
