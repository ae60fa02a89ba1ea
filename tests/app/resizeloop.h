#pragma once
// The resize measurement shared by the resize benchmark and the bare Qt program it compares with: each
// program measures its own window the same way, in its own process.
#include <QApplication>
#include <QSize>
#include <QWidget>
#include <QWindow>

#include <ctime>

namespace vantrel::bench {

// The size of the window at one step of a drag of its corner, one pixel wider and higher at each step up. A
// drag meets each size once, and the benchmarks do the same: a size that came before could be drawn from what
// was kept for it. Qt's window buffer keeps its memory while the window shrinks and takes new memory at each
// step while it grows, so drags both ways are measured.
inline QSize dragSize(int step) { return QSize(1000 + step, 700 + step); }
inline constexpr int kDragSteps = 360;

// One resize, laid out and painted before it returns, as the window system delivers them one by one: the
// window takes its new size when the window system confirms it, and the next resize waits for that, so that
// no two resizes are laid out and painted as one.
[[gnu::noinline]] inline void resizeOnce(QWidget &window, int step)
{
    const QSize size = dragSize(step);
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

// The resizes that each measurement leaves uncounted before it begins.
inline constexpr int kUncountedResizes = 4;

// CPU seconds per resize over `count` resizes of the window, shown (and on the screen) for the measurement
// only, dragged on from step `firstStep` by `direction` (1: larger, -1: smaller) at each step, after a few
// resizes that are not counted.
inline double cpuPerResize(QWidget &window, int count, int firstStep, int direction)
{
    window.resize(dragSize(firstStep));
    window.show();
    for (int i = 0; i < 100000 && !(window.windowHandle() && window.windowHandle()->isExposed()); ++i)
        QApplication::processEvents();
    // The window a user drags by its corner is the active one; on an X server without a window manager
    // nothing makes it so, and an inactive window's controls look up their colours the long way.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(&window);
    QT_WARNING_POP
    QApplication::processEvents();
    int step = firstStep;
    for (int i = 0; i < kUncountedResizes; ++i)
        resizeOnce(window, step += direction);
    const double start = processCpuSeconds();
    for (int i = 0; i < count; ++i)
        resizeOnce(window, step += direction);
    const double cpu = (processCpuSeconds() - start) / count;
    window.hide();
    QApplication::processEvents();
    return cpu;
}

} // namespace vantrel::bench
