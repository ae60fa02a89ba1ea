/*
 * Passes documents and programs to the desktop through one replaceable service held for the whole
 * process. The free functions at the end check their input first and then call whichever service
 * is current, so a recorder put in its place sees just the requests that passed. Opening a local
 * file through xdg-open goes on after the call returns, and its failure arrives from the event
 * loop.
 */
#include "platform/shell.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace vantrel::platform {

namespace {
// Being a static inside the function, the service exists from the first call on, even one made
// while other statics are being set up.
std::shared_ptr<IDesktopService> &current()
{
    static std::shared_ptr<IDesktopService> service = std::make_shared<QtDesktopService>();
    return service;
}
} // namespace

std::shared_ptr<IDesktopService> setDesktopService(std::shared_ptr<IDesktopService> service)
{
    auto previous = current();
    current() = std::move(service);
    return previous;
}

std::shared_ptr<IDesktopService> desktopService() { return current(); }

void QtDesktopService::openUrl(const QUrl &url, FailureHandler onFailure)
{
    const QString xdgOpen = url.isLocalFile() ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : QString();
    if (xdgOpen.isEmpty()) {
        // On this path a failure is reported before openUrl returns.
        if (!QDesktopServices::openUrl(url) && onFailure)
            onFailure();
        return;
    }
    // xdg-open exits non-zero when no handler takes the file (or the handler fails at once). On a desktop
    // without its own opener it waits for the viewer, so an exit that comes after the viewer has been up for
    // a while is the user closing it, not a failure.
    auto *process = new QProcess(QCoreApplication::instance());
    auto clock = std::make_shared<QElapsedTimer>();
    // Both handlers below hold their own copy of report, so the flag is shared between the copies
    // to keep onFailure to one run.
    auto done = std::make_shared<bool>(false);
    auto report = [onFailure, done] {
        if (!*done && onFailure) {
            *done = true;
            onFailure();
        }
    };
    QObject::connect(process, &QProcess::errorOccurred, process, [process, report](QProcess::ProcessError e) {
        // A process that failed to start never emits finished, so it is released here; after a
        // crash finished still follows and does it.
        if (e == QProcess::FailedToStart) {
            report();
            process->deleteLater();
        }
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, clock, report](int exitCode, QProcess::ExitStatus status) {
                         // Exit code 3 after 200 ms is reported; the same code after 15 seconds is
                         // not.
                         constexpr qint64 kViewerShownMs = 10000;
                         if ((status != QProcess::NormalExit || exitCode != 0) && clock->elapsed() < kViewerShownMs)
                             report();
                         process->deleteLater();
                     });
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    clock->start();
    process->start(xdgOpen, {url.toLocalFile()});
}

void QtDesktopService::startProgram(const QString &path, const QString &workingFolder)
{
    QProcess::startDetached(path, {}, workingFolder);
}

ScopedDesktopRecorder::ScopedDesktopRecorder() : m_service(std::make_shared<RecordingDesktopService>())
{
    m_previous = setDesktopService(m_service);
}

// Nested recorders must end in reverse order of their making, or an outer one's service is put
// back too late.
ScopedDesktopRecorder::~ScopedDesktopRecorder() { setDesktopService(m_previous); }

QUrl documentUrl(const QString &item)
{
    const QString text = item.trimmed();
    if (text.isEmpty())
        return {};
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        return url.host().isEmpty() ? QUrl() : url;
    }
    if (url.isValid() && scheme == QLatin1String("mailto"))
        return url.path().isEmpty() ? QUrl() : url;
    // What reaches this point has to be an absolute path to an existing file; a relative path, a
    // folder or a file: address gives the empty URL.
    const QFileInfo file(text);
    if (file.isAbsolute() && file.isFile())
        return QUrl::fromLocalFile(file.absoluteFilePath());
    return {};
}

} // namespace vantrel::platform

using namespace vantrel::platform;

void OpenDocument(const QString &item)
{
    const QUrl url = documentUrl(item);
    if (url.isValid() && !url.isEmpty())
        desktopService()->openUrl(url);
}

void OpenFileInFolder(const QString &folder, const QString &file)
{
    const QFileInfo info(QDir(folder).filePath(file));
    if (!info.isFile())
        return;
    // The working folder is the one that holds the file: "bin/tool" in "/opt/app" starts in
    // "/opt/app/bin".
    if (info.isExecutable())
        desktopService()->startProgram(info.absoluteFilePath(), info.absolutePath());
    else
        desktopService()->openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}
