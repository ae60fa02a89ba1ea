#include "core/safefile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel {

namespace {

QByteArray nativePath(const QString &path) { return QFile::encodeName(path); }

// A link is replaced by following it: the file it points at gets the new content, the link stays.
QString resolvedTarget(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString target = info.canonicalFilePath();
        if (!target.isEmpty())
            return target;
    }
    return path;
}

} // namespace

SafeFile::SafeFile(QString targetPath, mode_t newFileMode, bool keepExistingMode)
    : m_target(resolvedTarget(targetPath)), m_newFileMode(newFileMode), m_keepExistingMode(keepExistingMode)
{
}

SafeFile::~SafeFile() { discard(); }

bool SafeFile::fail(int err)
{
    if (m_errno == 0)
        m_errno = err ? err : EIO;
    discard();
    return false;
}

bool SafeFile::open()
{
    discard();
    m_errno = 0;
    m_written = 0;
    const QFileInfo info(m_target);
    if (info.fileName().isEmpty())
        return fail(EINVAL);

    struct stat existing {};
    const bool hasOld = ::stat(nativePath(m_target).constData(), &existing) == 0;
    if (hasOld && S_ISDIR(existing.st_mode))
        return fail(EISDIR);

    const QString folder = info.absolutePath();
    const bool keepOld = hasOld && m_keepExistingMode;
    // A new file gets newFileMode less the umask from the system; a forced mode is created private and set
    // exactly below, before anything is written into it.
    const bool forced = hasOld && !m_keepExistingMode;
    const mode_t createMode = keepOld ? (existing.st_mode & 07777) : forced ? 0600 : (m_newFileMode & 07777);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = QStringLiteral(".%1.%2.tmp")
                                 .arg(info.fileName())
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        m_tempPath = folder + QLatin1Char('/') + name;
        m_fd = ::open(nativePath(m_tempPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (m_fd >= 0)
            break;
        if (errno != EEXIST) {
            const int err = errno;
            m_tempPath.clear();
            return fail(err);
        }
    }
    if (m_fd < 0) {
        m_tempPath.clear();
        return fail(EEXIST);
    }
    // The umask applies when the file is created; an existing file's permissions are kept exactly.
    if ((keepOld || forced) && ::fchmod(m_fd, keepOld ? (existing.st_mode & 07777) : (m_newFileMode & 07777)) != 0)
        return fail(errno);
    return true;
}

bool SafeFile::write(const char *data, qint64 size)
{
    if (m_fd < 0)
        return fail(m_errno ? m_errno : EBADF);
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (n == 0)
            return fail(EIO);
        data += n;
        size -= n;
        m_written += n;
    }
    return true;
}

bool SafeFile::commit()
{
    if (m_fd < 0)
        return fail(m_errno ? m_errno : EBADF);
    if (::fsync(m_fd) != 0)
        return fail(errno);
    const int fd = m_fd;
    m_fd = -1;
    // A failing close can be the first report of a lost write (NFS, quota): the file is not used then.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(nativePath(m_tempPath).constData());
        m_tempPath.clear();
        return fail(err);
    }
    if (::rename(nativePath(m_tempPath).constData(), nativePath(m_target).constData()) != 0) {
        const int err = errno;
        ::unlink(nativePath(m_tempPath).constData());
        m_tempPath.clear();
        return fail(err);
    }
    m_tempPath.clear();
    // The rename itself becomes durable with the folder. The new content is complete at this point whatever
    // happens, so a folder that cannot be synced (some network file systems) does not undo the save.
    const int dirFd = ::open(nativePath(QFileInfo(m_target).absolutePath()).constData(),
                             O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

void SafeFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.isEmpty()) {
        ::unlink(nativePath(m_tempPath).constData());
        m_tempPath.clear();
    }
}

QString SafeFile::errorString() const
{
    return m_errno ? QString::fromLocal8Bit(std::strerror(m_errno)) : QString();
}

bool WriteFileSafely(const QString &path, const QByteArray &bytes, QString *errorString, mode_t newFileMode,
                     bool keepExistingMode)
{
    SafeFile file(path, newFileMode, keepExistingMode);
    const bool ok = file.open() && file.write(bytes) && file.commit();
    if (!ok && errorString)
        *errorString = file.errorString();
    return ok;
}

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

} // namespace vantrel
