// The yardstick of the start-up and resize benchmarks: a bare Qt Widgets main window with a menu bar. Shown
// maximized, it prints the moment of its first paint and quits, as the program does under its first-paint test
// hook. With "--resizes N --from S --by D" it resizes its window N times as the resize benchmark resizes the
// program's, dragged on from step S by D at each step, prints "resize cpu <CPU seconds per resize>" and quits.
#include "tests/app/resizeloop.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <ctime>

#include <sys/resource.h>

namespace {
class FirstPaintQuit : public QObject
{
public:
    explicit FirstPaintQuit(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, m_window, [this] {
                report();
                m_window->close();
            });
        }
        return false;
    }

private:
    // As the program's test hook prints it: the monotonic clock and the CPU time used so far.
    static void report()
    {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long long cpu = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000000000LL
                              + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1000LL;
        std::printf("first paint %lld %lld\n", now.tv_sec * 1000000000LL + now.tv_nsec, cpu);
        std::fflush(stdout);
    }
    QWidget *m_window;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    FirstPaintQuit quit(&window);
    QMenuBar *bar = window.menuBar();
    for (const char *m : {"&File", "&Tools", "&?"})
        bar->addMenu(QString::fromLatin1(m))->addAction(QStringLiteral("Item"));
    window.setCentralWidget(new QWidget);
    const QStringList args = QApplication::arguments();
    if (args.size() == 7 && args[1] == QLatin1String("--resizes") && args[3] == QLatin1String("--from")
        && args[5] == QLatin1String("--by")) {
        qApp->removeEventFilter(&quit);
        const double cpu = vantrel::bench::cpuPerResize(window, args[2].toInt(), args[4].toInt(), args[6].toInt());
        std::printf("resize cpu %.9f\n", cpu);
        return 0;
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return app.exec();
}
