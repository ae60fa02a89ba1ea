// Resizing the main window with a design open on the optimisation page, side by side with the bare Qt main
// window with a menu bar (bare_window, built beside this benchmark), in one run, round by round; prints the
// ratio. Run under X11 (QT_QPA_PLATFORM=xcb) for the figure the user sees, offscreen otherwise.
#include "core/formsupport.h"
#include "app/frmmain.h"
#include "app/startup.h"
#include "core/globals.h"
#include "core/platformservices.h"
#include "core/settings.h"
#include "core/views.h"
#include "designview/forms/frmview1.h"
#include "tests/app/resizeloop.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vantrel;

namespace {

// The bare Qt program's CPU seconds per resize over `count` resizes, measured by the program itself in its own
// process (bare_window --resizes), so that nothing of this process's history changes its figure.
double bareCpuPerResize(int count, int firstStep, int direction)
{
    QProcess bare;
    bare.start(QStringLiteral(VANTREL_BENCH_DIR "/bare_window"),
               {QStringLiteral("--resizes"), QString::number(count), QStringLiteral("--from"),
                QString::number(firstStep), QStringLiteral("--by"), QString::number(direction)});
    if (!bare.waitForFinished(60000) || bare.exitCode() != 0)
        return 0;
    const QList<QByteArray> words = bare.readAllStandardOutput().trimmed().split(' ');
    return words.size() == 3 && words[0] == "resize" && words[1] == "cpu" ? words[2].toDouble() : 0;
}

// Resizes of each window in a round.
constexpr int kResizes = 20;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Each iteration has the bare Qt program resize its window 20 times and then resizes the program's window 20
// times, both through the same sizes, dragged on round after round (larger with argument 1, smaller with -1);
// the ratio is taken round by round, so that a change of the machine's speed during the run moves both.
void BM_ResizeSideBySide(benchmark::State &state)
{
    if (!gMainForm) {
        state.SkipWithError("the program did not start");
        return;
    }
    if (CView *view = gMainForm->theView())
        view->SelectTab(4);
    const int direction = int(state.range(0));
    std::vector<double> bareCpu, appCpu, ratio;
    int step = direction > 0 ? 0 : bench::kDragSteps;
    for (auto _ : state) {
        const double b = bareCpuPerResize(kResizes, step, direction);
        const double a = bench::cpuPerResize(*gMainForm, kResizes, step, direction);
        step += direction * (kResizes + bench::kUncountedResizes);
        if (b <= 0) {
            state.SkipWithError("the bare Qt program did not report its resizes");
            return;
        }
        state.SetIterationTime(a * kResizes);
        bareCpu.push_back(b);
        appCpu.push_back(a);
        ratio.push_back(a / std::max(b, 1e-9));
    }
    state.counters["bare_cpu_ms"] = median(bareCpu) * 1e3;
    state.counters["app_cpu_ms"] = median(appCpu) * 1e3;
    state.counters["cpu_ratio"] = median(ratio);
    std::printf("resize on the optimisation page, window %s at each step, CPU time per resize, Vantrel / bare Qt"
                " main window (median of %zu rounds of %d): %.2fx (%.2f / %.2f ms)\n",
                direction > 0 ? "larger" : "smaller", ratio.size(), kResizes, median(ratio), median(appCpu) * 1e3,
                median(bareCpu) * 1e3);
    // What the window shows after the resizes, to compare a change that must not alter it.
    if (const QString shot = qEnvironmentVariable("VANTREL_BENCH_SCREENSHOT"); !shot.isEmpty()) {
        gMainForm->resize(1200, 850);
        gMainForm->show();
        QApplication::processEvents();
        gMainForm->grab().save(shot);
    }
}
BENCHMARK(BM_ResizeSideBySide)
    ->Arg(1)
    ->Arg(-1)
    ->UseManualTime()
    ->Iterations(vantrel::bench::kDragSteps / (kResizes + vantrel::bench::kUncountedResizes))
    ->Unit(benchmark::kMillisecond);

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
