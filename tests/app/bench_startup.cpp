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

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;


namespace {

struct RunFigures
{
    double wallSeconds = 0;
    double cpuSeconds = 0;
    bool ok = false;
};

// Starts one program with stdout and stderr thrown away and waits for it; the CPU time is the system's own
// account of the finished child.
RunFigures runOnce(const std::string &program)
{
    RunFigures f;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char *> argv{const_cast<char *>(program.c_str()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return f;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return f;
    f.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    f.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    f.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
    // One run of each first, not counted: the files come into the page cache and the fonts are found.
    runOnce(bare);
    runOnce(app);
    std::vector<double> bareWall, appWall, bareCpu, appCpu, wallRatio, cpuRatio;
    for (auto _ : state) {
        const RunFigures b = runOnce(bare);
        const RunFigures a = runOnce(app);
        if (!a.ok || !b.ok) {
            state.SkipWithError("a program did not start and quit on its own");
            return;
        }
        state.SetIterationTime(a.wallSeconds);
        bareWall.push_back(b.wallSeconds);
        appWall.push_back(a.wallSeconds);
        bareCpu.push_back(b.cpuSeconds);
        appCpu.push_back(a.cpuSeconds);
        wallRatio.push_back(a.wallSeconds / b.wallSeconds);
        cpuRatio.push_back(a.cpuSeconds / std::max(b.cpuSeconds, 1e-6));
    }
    state.counters["bare_wall_ms"] = median(bareWall) * 1e3;
    state.counters["app_wall_ms"] = median(appWall) * 1e3;
    state.counters["bare_cpu_ms"] = median(bareCpu) * 1e3;
    state.counters["app_cpu_ms"] = median(appCpu) * 1e3;
    state.counters["wall_ratio"] = median(wallRatio);
    state.counters["cpu_ratio"] = median(cpuRatio);
    std::printf("start-up to the first painted main window, Vantrel / bare Qt main window (median of %zu pairs):"
                " wall %.2fx (%.0f / %.0f ms), CPU %.2fx (%.0f / %.0f ms)\n",
                wallRatio.size(), median(wallRatio), median(appWall) * 1e3, median(bareWall) * 1e3,
                median(cpuRatio), median(appCpu) * 1e3, median(bareCpu) * 1e3);
}
BENCHMARK(BM_StartUpToFirstPaint)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    QCoreApplication app(argc, argv);
    // Language and units chosen already, so that no first-run options dialog waits for an answer.
    QTemporaryDir settings;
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
