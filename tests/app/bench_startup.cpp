// Start-up to the first painted main window, side by side with a bare Qt Widgets main window with a menu bar
// (bare_window, built beside this benchmark), in one run. Each iteration starts the bare program and then the
// program, each quitting right after its main window's first paint; the ratios are taken pair by pair so that
// a drift of the machine's speed moves both. Run under X11 (scripts/bench_startup.sh starts Xvfb) for the
// figure the user sees; without a display both run offscreen.
#include "core/settings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;


namespace {

struct RunFigures
{
    double firstPaintWall = 0; // from the start of the process to its main window's first paint
    double firstPaintCpu = 0;  // CPU time the process had used by then
    double wallSeconds = 0;    // the whole run, to its exit
    double cpuSeconds = 0;
    bool ok = false;
};

double monotonicSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Starts one program with its standard output in `out` and waits for it. The first-paint figures are what
// the program printed ("first paint <monotonic ns> <CPU ns>"); the whole run's CPU time is the system's own
// account of the finished child.
RunFigures runOnce(const std::string &program, const std::string &out)
{
    RunFigures f;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv{const_cast<char *>(program.c_str()), nullptr};
    const double start = monotonicSeconds();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return f;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return f;
    f.wallSeconds = monotonicSeconds() - start;
    auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    f.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    long long paintNs = 0, cpuNs = 0;
    bool reported = false;
    if (FILE *file = std::fopen(out.c_str(), "r")) {
        char line[256];
        while (!reported && std::fgets(line, sizeof line, file))
            reported = std::sscanf(line, "first paint %lld %lld", &paintNs, &cpuNs) == 2;
        std::fclose(file);
    }
    f.firstPaintWall = double(paintNs) / 1e9 - start;
    f.firstPaintCpu = double(cpuNs) / 1e9;
    f.ok = reported && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return f;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_StartUpToFirstPaint(benchmark::State &state)
{
    const std::string bin = VANTREL_BIN_DIR;
    const std::string bare = VANTREL_BENCH_DIR "/bare_window";
    // Another build of the program (a copy of an older program folder, say) may be measured in its place.
    const char *other = std::getenv("VANTREL_BENCH_PROGRAM");
    const std::string app = other && *other ? std::string(other) : bin + "/VantrelApp";
    QTemporaryDir outputs;
    const std::string bareOut = outputs.filePath(QStringLiteral("bare.txt")).toStdString();
    const std::string appOut = outputs.filePath(QStringLiteral("app.txt")).toStdString();
    // One run of each first, not counted: the files come into the page cache and the fonts are found.
    runOnce(bare, bareOut);
    runOnce(app, appOut);
    std::vector<double> bareWall, appWall, bareCpu, appCpu, wallRatio, cpuRatio, exitRatio;
    for (auto _ : state) {
        const RunFigures b = runOnce(bare, bareOut);
        const RunFigures a = runOnce(app, appOut);
        if (!a.ok || !b.ok) {
            state.SkipWithError("a program did not report its first paint and quit on its own");
            return;
        }
        state.SetIterationTime(a.firstPaintWall);
        bareWall.push_back(b.firstPaintWall);
        appWall.push_back(a.firstPaintWall);
        bareCpu.push_back(b.firstPaintCpu);
        appCpu.push_back(a.firstPaintCpu);
        wallRatio.push_back(a.firstPaintWall / b.firstPaintWall);
        cpuRatio.push_back(a.firstPaintCpu / std::max(b.firstPaintCpu, 1e-6));
        exitRatio.push_back(a.wallSeconds / b.wallSeconds);
    }
    state.counters["bare_paint_ms"] = median(bareWall) * 1e3;
    state.counters["app_paint_ms"] = median(appWall) * 1e3;
    state.counters["bare_cpu_ms"] = median(bareCpu) * 1e3;
    state.counters["app_cpu_ms"] = median(appCpu) * 1e3;
    state.counters["paint_ratio"] = median(wallRatio);
    state.counters["cpu_ratio"] = median(cpuRatio);
    state.counters["exit_ratio"] = median(exitRatio);
    std::printf("start-up to the first painted main window, Vantrel / bare Qt main window (median of %zu pairs):"
                " wall %.2fx (%.1f / %.1f ms), CPU %.2fx (%.1f / %.1f ms); start to exit %.2fx\n",
                wallRatio.size(), median(wallRatio), median(appWall) * 1e3, median(bareWall) * 1e3,
                median(cpuRatio), median(appCpu) * 1e3, median(bareCpu) * 1e3, median(exitRatio));
}
BENCHMARK(BM_StartUpToFirstPaint)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    QCoreApplication app(argc, argv);
    // Language and units chosen already, so that no first-run options dialog waits for an answer.
    // A settings folder given in VANTREL_REGISTRY is used (and kept); otherwise a temporary one.
    QTemporaryDir settings;
    if (qEnvironmentVariableIsEmpty("VANTREL_REGISTRY"))
        qputenv("VANTREL_REGISTRY", settings.path().toLocal8Bit());
    const QString key = QStringLiteral("Software\\VKQ AG\\Vantrel\\2.0\\");
    gRegistry.SaveSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, key, QStringLiteral("Language"), 2);
    gRegistry.SaveSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, key, QStringLiteral("Unit"), 1);
    qputenv("VANTREL_TEST_QUIT_AFTER_MS", "0");
    qputenv("VANTREL_TEST_QUIT_FROM_FIRST_PAINT", "1");

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
