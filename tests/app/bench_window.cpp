// Resizing the main window with a design open on the optimisation page, side by side with a bare Qt main
// window with a menu bar, in one run; prints the ratio. Run under X11 (QT_QPA_PLATFORM=xcb) for the figure
// the user sees, offscreen otherwise.
#include "core/formsupport.h"
#include "app/frmmain.h"
#include "app/startup.h"
#include "core/globals.h"
#include "core/platformservices.h"
#include "core/settings.h"
#include "core/views.h"
#include "designview/forms/frmview1.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

using namespace vantrel;

namespace {

void resizeLoop(benchmark::State &state, QWidget &window)
{
    window.resize(1200, 850);
    window.show();
    QApplication::processEvents();
    bool big = false;
    for (auto _ : state) {
        window.resize(big ? 1200 : 1180, big ? 850 : 830);
        big = !big;
        // The resize is laid out and painted before the next one, as the window system delivers them.
        QApplication::processEvents();
    }
}

void BM_ResizeBareQtMainWindow(benchmark::State &state)
{
    QMainWindow window;
    QMenuBar *bar = window.menuBar();
    for (const char *m : {"&File", "&Edit", "&View", "&Tools", "&Help"})
        bar->addMenu(QString::fromLatin1(m))->addAction(QStringLiteral("Item"));
    auto *central = new QWidget;
    window.setCentralWidget(central);
    resizeLoop(state, window);
}
BENCHMARK(BM_ResizeBareQtMainWindow)->Unit(benchmark::kMillisecond);

void BM_ResizeMainWindowOnTheOptimisationPage(benchmark::State &state)
{
    if (!gMainForm) {
        state.SkipWithError("the program did not start");
        return;
    }
    if (CView *view = gMainForm->theView())
        view->SelectTab(4);
    resizeLoop(state, *gMainForm);
    // What the window shows after the resizes, to compare a change that must not alter it.
    if (const QString shot = qEnvironmentVariable("VANTREL_BENCH_SCREENSHOT"); !shot.isEmpty()) {
        gMainForm->resize(1200, 850);
        QApplication::processEvents();
        gMainForm->grab().save(shot);
    }
}
BENCHMARK(BM_ResizeMainWindowOnTheOptimisationPage)->Unit(benchmark::kMillisecond);

// Prints what each benchmark took and the ratio of the program to the bare window.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (!r.error_occurred && r.iterations > 0)
                m_cpu[r.benchmark_name()] = r.GetAdjustedCPUTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto bare = m_cpu.find("BM_ResizeBareQtMainWindow");
        const auto ours = m_cpu.find("BM_ResizeMainWindowOnTheOptimisationPage");
        if (bare != m_cpu.end() && ours != m_cpu.end() && bare->second > 0)
            std::printf("resize CPU time, Vantrel / bare Qt main window: %.2fx\n", ours->second / bare->second);
    }

private:
    std::map<std::string, double> m_cpu;
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settings;
    qputenv("VANTREL_REGISTRY", settings.path().toLocal8Bit());
    installPlatformServices();
    const QString bin = QStringLiteral(VANTREL_BIN_DIR);
    for (const char *lib : {"DynvaneOpt.so", "Dynvane.so"})
        QProcess::execute(bin + QStringLiteral("/vantrel-regsvr"), {bin + QLatin1Char('/') + QLatin1String(lib)});
    vantrel::setProgramFolder(bin);
    const QString key = QStringLiteral("Software\\VKQ AG\\Vantrel\\2.0\\");
    gRegistry.SaveSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, key, QStringLiteral("Language"), 2);
    gRegistry.SaveSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, key, QStringLiteral("Unit"), 1);
    forms::Main(QString());

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    forms::shutDown();
    return 0;
}
