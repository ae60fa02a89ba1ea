#pragma once
// Handing documents, web addresses and programs to the desktop, in place of the Windows shell.
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

namespace vantrel::platform {

class IDesktopService {
public:
    using FailureHandler = std::function<void()>;
    virtual ~IDesktopService() = default;
    // Hands the address to the desktop's handler. onFailure, when given, runs once if the desktop has no
    // handler or the handler reports failure; that may be later, from the event loop.
    virtual void openUrl(const QUrl &url, FailureHandler onFailure = {}) = 0;
    virtual void startProgram(const QString &path, const QString &workingFolder) = 0;
};

std::shared_ptr<IDesktopService> setDesktopService(std::shared_ptr<IDesktopService> service);
std::shared_ptr<IDesktopService> desktopService();

// The running program's desktop: QDesktopServices and QProcess.
// A local file goes to xdg-open, whose exit code tells whether a handler took it; without xdg-open, and for
// web addresses, QDesktopServices.
class QtDesktopService : public IDesktopService {
public:
    void openUrl(const QUrl &url, FailureHandler onFailure = {}) override;
    void startProgram(const QString &path, const QString &workingFolder) override;
};

// For tests: remembers what would have been opened or started; with failOpen set, reports every open as
// failed.
class RecordingDesktopService : public IDesktopService {
public:
    void openUrl(const QUrl &url, FailureHandler onFailure = {}) override
    {
        opened.push_back(url);
        if (failOpen && onFailure)
            onFailure();
    }
    bool failOpen = false;
    void startProgram(const QString &path, const QString &workingFolder) override
    {
        started.push_back({path, workingFolder});
    }
    std::vector<QUrl> opened;
    std::vector<std::pair<QString, QString>> started;
};

class ScopedDesktopRecorder {
public:
    ScopedDesktopRecorder();
    ~ScopedDesktopRecorder();
    RecordingDesktopService *operator->() { return m_service.get(); }
private:
    std::shared_ptr<RecordingDesktopService> m_service;
    std::shared_ptr<IDesktopService> m_previous;
};

// The URL that OpenDocument would hand on; empty for anything it refuses.
QUrl documentUrl(const QString &item);

} // namespace vantrel::platform

// Opens a web address (http, https, mailto) or an existing local file with the desktop's handler. Anything
// else (other schemes, missing files, command lines) is refused without a message; the desktop's own failure
// is not reported either.
void OpenDocument(const QString &item);
// Starts the program `file` in `folder`, with the folder as working folder; a file that is not executable is
// opened with the desktop's handler instead; a missing file does nothing.
void OpenFileInFolder(const QString &folder, const QString &file);
