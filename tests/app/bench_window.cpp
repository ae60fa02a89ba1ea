// Resizing the main window with a design open on the optimisation page, side by side with a bare Qt main
// window with a menu bar, in one run, round by round; prints the ratio. Run under X11 (QT_QPA_PLATFORM=xcb) for the figure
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
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

using namespace vantrel;

namespace {

// One resize, laid out and painted before it returns, as the window system delivers them one by one: the
// window takes its new size when the window system confirms it, and the next resize waits for that, so that
// no two resizes are laid out and painted as one.
[[gnu::noinline]] void resizeOnce(QWidget &window, bool big)
{
    const QSize size = big ? QSize(1200, 850) : QSize(1180, 830);
    window.resize(size);
    for (int i = 0; i < 100000 && window.size() != size; ++i)
        QApplication::processEvents();
    QApplication::processEvents();
}

// The two windows' resizes under names of their own, for a profiler.
[[gnu::noipa]] void resizeBare(QWidget &window, bool big) { resizeOnce(window, big); }
[[gnu::noipa]] void resizeProgram(QWidget &window, bool big) { resizeOnce(window, big); }

// The whole process: Qt hands large fills to its pool of painting threads when they are free, and what they
// do for a resize is part of its cost.
double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// CPU time of the program per resize over `count` resizes of a shown window; the window is
// shown for the measurement only, so that the other one's repaints do not count.
template <void (*resize)(QWidget &, bool)>
double cpuPerResize(QWidget &window, int count)
{
    window.resize(1200, 850);
    window.show();
    // Shown means painted only once the window system has put the window on the screen.
    for (int i = 0; i < 100000 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
        QApplication::processEvents();
    QApplication::processEvents();
    bool big = false;
    for (int i = 0; i < 4; ++i, big = !big)
        resize(window, big);
    const double start = processCpuSeconds();
    for (int i = 0; i < count; ++i, big = !big)
        resize(window, big);
    const double cpu = (processCpuSeconds() - start) / count;
    window.hide();
    QApplication::processEvents();
    return cpu;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Each iteration resizes the bare window and then the program's window 20 times each; the ratio is taken
// round by round, so that a change of the machine's speed during the run moves both figures.
void BM_ResizeSideBySide(benchmark::State &state)
{
    if (!gMainForm) {
        state.SkipWithError("the program did not start");
        return;
    }
    // The yardstick as a bare Qt program has it: the desktop's style as Qt makes it, not the program's.
    const std::unique_ptr<QStyle> plainStyle(QStyleFactory::create(QApplication::style()->name()));
    QMainWindow bare;
    QMenuBar *bar = bare.menuBar();
    for (const char *m : {"&File", "&Edit", "&View", "&Tools", "&Help"})
        bar->addMenu(QString::fromLatin1(m))->addAction(QStringLiteral("Item"));
    bare.setCentralWidget(new QWidget);
    for (QWidget *w : {static_cast<QWidget *>(&bare), static_cast<QWidget *>(bar), bare.centralWidget()})
        w->setStyle(plainStyle.get());
    if (CView *view = gMainForm->theView())
        view->SelectTab(4);
    constexpr int kResizes = 20;
    std::vector<double> bareCpu, appCpu, ratio;
    for (auto _ : state) {
        const double b = cpuPerResize<resizeBare>(bare, kResizes);
        const double a = cpuPerResize<resizeProgram>(*gMainForm, kResizes);
        state.SetIterationTime(a * kResizes);
        bareCpu.push_back(b);
        appCpu.push_back(a);
        ratio.push_back(a / std::max(b, 1e-9));
    }
    state.counters["bare_cpu_ms"] = median(bareCpu) * 1e3;
    state.counters["app_cpu_ms"] = median(appCpu) * 1e3;
    state.counters["cpu_ratio"] = median(ratio);
    std::printf("resize on the optimisation page, CPU time per resize, Vantrel / bare Qt main"
                " window (median of %zu rounds of %d): %.2fx (%.2f / %.2f ms)\n",
                ratio.size(), kResizes, median(ratio), median(appCpu) * 1e3, median(bareCpu) * 1e3);
    // What the window shows after the resizes, to compare a change that must not alter it.
    if (const QString shot = qEnvironmentVariable("VANTREL_BENCH_SCREENSHOT"); !shot.isEmpty()) {
        gMainForm->resize(1200, 850);
        gMainForm->show();
        QApplication::processEvents();
        gMainForm->grab().save(shot);
    }
}
BENCHMARK(BM_ResizeSideBySide)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    forms::shutDown();
    return 0;
}
