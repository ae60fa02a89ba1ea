#pragma once
// The resize measurement shared by the resize benchmark and the bare Qt program it compares with: each
// program measures its own window the same way, in its own process.
#include <QApplication>
#include <QSize>
#include <QWidget>
#include <QWindow>

#include <ctime>

namespace vantrel::bench {

// One resize, laid out and painted before it returns, as the window system delivers them one by one: the
// window takes its new size when the window system confirms it, and the next resize waits for that, so that
// no two resizes are laid out and painted as one.
[[gnu::noinline]] inline void resizeOnce(QWidget &window, bool big)
{
    const QSize size = big ? QSize(1200, 850) : QSize(1180, 830);
    window.resize(size);
    for (int i = 0; i < 100000 && window.size() != size; ++i)
        QApplication::processEvents();
    QApplication::processEvents();
}

// The whole process: Qt hands large fills to its pool of painting threads when they are free, and what they
// do for a resize is part of its cost.
inline double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// CPU seconds per resize over `count` resizes of the window, shown (and on the screen) for the measurement
// only, after a few resizes that are not counted.
inline double cpuPerResize(QWidget &window, int count)
{
    window.resize(1200, 850);
    window.show();
    for (int i = 0; i < 100000 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
        QApplication::processEvents();
    QApplication::processEvents();
    bool big = false;
    for (int i = 0; i < 4; ++i, big = !big)
        resizeOnce(window, big);
    const double start = processCpuSeconds();
    for (int i = 0; i < count; ++i, big = !big)
        resizeOnce(window, big);
    const double cpu = (processCpuSeconds() - start) / count;
    window.hide();
    QApplication::processEvents();
    return cpu;
}

} // namespace vantrel::bench
