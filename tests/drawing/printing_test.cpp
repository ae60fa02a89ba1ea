// Printing on a real CUPS queue: the cups-pdf queue "VantrelPDF" that scripts/cups-pdf-queue.sh sets up
// writes each job as a PDF into its folder, which pdftotext and pdfinfo read back. Without that queue (no
// scheduler, no cups-pdf) the tests are skipped.
#include "tests/drawing/windowsupport.h"

#include "drawing/forms/drawingprinters.h"
#include "drawing/forms/drawingwindows.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

using namespace vantrel::test;

namespace {

// As scripts/cups-pdf-queue.sh creates them.
const QString kQueue = QStringLiteral("VantrelPDF");
const QString kOutput = QStringLiteral("/var/spool/cups-pdf/vantrel");

QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

class CupsPrinting : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (!vantrel::platform::findPrinter(kQueue) || !QFileInfo(kOutput).isDir())
            GTEST_SKIP() << "no cups-pdf queue " << kQueue.toStdString() << " (scripts/cups-pdf-queue.sh sets it up)";
        m_windows = vantrel::forms::subsystemWindows();
        vantrel::forms::installDrawingWindows();
        vantrel::drawing::PrinterChoice::reset();
        gPrinter = kQueue;
    }
    void TearDown() override
    {
        if (!IsSkipped()) {
            vantrel::forms::subsystemWindows() = m_windows;
            vantrel::drawing::setPrinterOpener({});
            vantrel::drawing::setUnsavedChangesQuestion({});
            vantrel::drawing::setDxfFileChooser({});
        }
        WindowTest::TearDown();
    }

    // Prints through the main window's command and gives the PDF that the queue wrote for it.
    QString printAndWait()
    {
        // A saved design: no unsaved-changes question.
        gDoc->Reset_UserChangedData();
        const QStringList before = QDir(kOutput).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        vantrel::forms::subsystemWindows().printDrawing();
        EXPECT_TRUE(m_messages->requests.empty())
            << (m_messages->requests.empty() ? "" : m_messages->requests.front().prompt.toStdString());
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 90000) {
            for (const QString &name : QDir(kOutput).entryList({QStringLiteral("*.pdf")}, QDir::Files)) {
                if (before.contains(name))
                    continue;
                const QString path = kOutput + QStringLiteral("/") + name;
                // cups-pdf writes the file in one go and then sets its permissions; wait until it is readable
                // as a whole PDF.
                QThread::msleep(500);
                if (run(QStringLiteral("pdfinfo"), {path}).contains(QStringLiteral("Pages:")))
                    return path;
            }
            QThread::msleep(200);
        }
        ADD_FAILURE() << "no PDF from the queue within 90 s";
        return QString();
    }

    // The sheet's size in millimetres, longer side first (the queue may turn a landscape page onto portrait
    // paper).
    static QSizeF sheetMillimetres(const QString &pdf)
    {
        const QString info = run(QStringLiteral("pdfinfo"), {pdf});
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(info);
        if (!m.hasMatch())
            return QSizeF();
        const double a = m.captured(1).toDouble() / 72 * 25.4, b = m.captured(2).toDouble() / 72 * 25.4;
        return QSizeF(std::max(a, b), std::min(a, b));
    }

    struct Drawn {
        QSizeF size;        // of everything drawn, mm, longer side first
        double marginsDiff[2]; // left minus right and top minus bottom margin, mm
    };
    // What is drawn on the page, rendered at 100 dpi: the frame is its outermost line.
    static Drawn drawnArea(const QString &pdf)
    {
        const QString prefix = makeTempDir() + QStringLiteral("/page");
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-gray"),
                                         QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
        const QImage image(prefix + QStringLiteral(".png"));
        EXPECT_FALSE(image.isNull());
        int left = image.width(), right = -1, top = image.height(), bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        const double mm = 25.4 / 100;
        const double w = (right - left + 1) * mm, h = (bottom - top + 1) * mm;
        const bool turned = h > w;
        Drawn d;
        d.size = QSizeF(std::max(w, h), std::min(w, h));
        const double dx = (left - (image.width() - 1 - right)) * mm, dy = (top - (image.height() - 1 - bottom)) * mm;
        d.marginsDiff[0] = turned ? dy : dx;
        d.marginsDiff[1] = turned ? dx : dy;
        return d;
    }

    vantrel::forms::SubsystemWindows m_windows;
};

TEST_F(CupsPrinting, FrameOfThePaperSizeCentredOnTheSheet)
{
    // The frames by paper size, each centred on a page that the queue prints to its edges:
    // A4 297 x 210 mm with the frame 277 x 190; A3 420 x 297 with 380 x 257.
    struct Case {
        std::int16_t paper;
        QSizeF sheet, frame;
    };
    for (const Case c : {Case{9, {297, 210}, {277, 190}}, Case{8, {420, 297}, {380, 257}}}) {
        SCOPED_TRACE(c.paper);
        tensionDesign();
        gPaperSize = c.paper;
        const QString pdf = printAndWait();
        ASSERT_FALSE(pdf.isEmpty());
        const QSizeF sheet = sheetMillimetres(pdf);
        EXPECT_NEAR(sheet.width(), c.sheet.width(), 1);
        EXPECT_NEAR(sheet.height(), c.sheet.height(), 1);
        const Drawn drawn = drawnArea(pdf);
        EXPECT_NEAR(drawn.size.width(), c.frame.width(), 1.5);
        EXPECT_NEAR(drawn.size.height(), c.frame.height(), 1.5);
        EXPECT_NEAR(drawn.marginsDiff[0], 0, 1.5);
        EXPECT_NEAR(drawn.marginsDiff[1], 0, 1.5);
        EXPECT_FALSE(vantrel::drawing::drawingJobRunning());
        QFile::remove(pdf);
    }
}

TEST_F(CupsPrinting, ARemovedDrawingPrinterIsReportedAndNothingIsPrinted)
{
    tensionDesign();
    gPrinter = QStringLiteral("NoSuchQueue");
    gPaperSize = 9;
    gDoc->Reset_UserChangedData();
    vantrel::forms::subsystemWindows().printDrawing();
    ASSERT_EQ(m_messages->requests.size(), 1u);
    EXPECT_EQ(m_messages->requests.front().prompt, GetText(540));
    EXPECT_FALSE(vantrel::drawing::drawingJobRunning());
}

} // namespace
