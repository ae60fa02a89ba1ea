// The yardstick of the start-up benchmark: a bare Qt Widgets main window with a menu bar, shown maximized,
// that quits right after its first paint, as the program does under its first-paint test hook.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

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
            QTimer::singleShot(0, m_window, &QWidget::close);
        }
        return false;
    }

private:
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
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    window.showMaximized();
    return app.exec();
}
