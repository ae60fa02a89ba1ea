#pragma once
// The one way the program writes a user's file: into a temporary file beside the target, every write checked,
// synced, closed (checked), renamed over the target, and the folder synced. Until commit() succeeds the old file
// is untouched; on any failure the temporary file is removed and errorString() gives the system's reason.
#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace vantrel {

class SafeFile
{
public:
    // newFileMode: permissions of a file that does not exist yet (the umask applies). An existing target keeps
    // its own permissions, unless keepExistingMode is false: then the file gets exactly newFileMode (a file
    // that holds a password stays private even when an older copy of it was readable by others).
    explicit SafeFile(QString targetPath, mode_t newFileMode = 0666, bool keepExistingMode = true);
    ~SafeFile();
    SafeFile(const SafeFile &) = delete;
    SafeFile &operator=(const SafeFile &) = delete;

    bool open();
    bool write(const char *data, qint64 size);
    bool write(const QByteArray &data) { return write(data.constData(), data.size()); }
    // fsync, close, rename over the target, fsync the folder. After a failure the target is as it was.
    bool commit();
    // Drops everything written; the target stays as it was.
    void discard();

    bool isOpen() const { return m_fd >= 0; }
    qint64 bytesWritten() const { return m_written; }
    const QString &targetPath() const { return m_target; }
    // errno of the first failure (0 when none) and its text in the system's words.
    int error() const { return m_errno; }
    QString errorString() const;

private:
    bool fail(int err);

    QString m_target;
    QString m_tempPath;
    mode_t m_newFileMode;
    bool m_keepExistingMode;
    int m_fd = -1;
    int m_errno = 0;
    qint64 m_written = 0;
};

// Writes bytes to path through SafeFile. On failure returns false and sets *errorString to the system's reason.
bool WriteFileSafely(const QString &path, const QByteArray &bytes, QString *errorString = nullptr,
                     mode_t newFileMode = 0666, bool keepExistingMode = true);

// A write over the process's file-size limit must fail with EFBIG instead of killing the program with SIGXFSZ.
// Called once at start (and by the tests).
void IgnoreFileSizeSignal();

} // namespace vantrel
