#pragma once
// Real faults for the tests of the write paths: a small file system of its own that can be filled up or
// made read only, a file-size limit in a child process, and a child killed at random moments.
//
// The small file system is a tmpfs the test mounts (CI runs as root). Without the right to mount, the folder
// is a plain one and the test program runs itself again with the ENOSPC shim preloaded (built beside the
// tests): the shim then fails write, fsync and close for files in that folder once it is "filled".
#include "tests/support/testsupport.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QString>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vantrel::test {

// The shim's switch: while this file exists in the folder, the shim fails writes of files in it.
inline const char *kShimFullMarker = ".disk-full";

class SmallDisk {
public:
    explicit SmallDisk(int kilobytes = 64)
    {
        const QByteArray shimDir = qgetenv("VANTREL_ENOSPC_DIR");
        if (!shimDir.isEmpty()) { // this program was started again with the shim
            m_path = QString::fromLocal8Bit(shimDir);
            QDir().mkpath(m_path);
            m_shim = true;
            return;
        }
        m_path = makeTempDir() + QStringLiteral("/disk");
        QDir().mkpath(m_path);
        if (::getuid() == 0) {
            const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
            m_mounted = ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, options.constData()) == 0;
        }
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    // False when neither a tmpfs nor the shim stands behind the folder: the caller runs itself again with
    // the shim (rerunWithShim) instead.
    bool real() const { return m_mounted || m_shim; }
    bool shim() const { return m_shim; }
    const QString &path() const { return m_path; }
    QString file(const QString &name) const { return m_path + QLatin1Char('/') + name; }

    // Fills the disk until a write fails with ENOSPC; the filler stays until unfill().
    void fill()
    {
        if (m_shim) {
            QFile marker(file(QString::fromLatin1(kShimFullMarker)));
            ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
            return;
        }
        const int fd = ::open(QFile::encodeName(file(QStringLiteral("filler"))).constData(),
                              O_WRONLY | O_CREAT | O_APPEND, 0600);
        ASSERT_GE(fd, 0);
        const QByteArray block(4096, 'f');
        int err = 0;
        for (;;) {
            if (::write(fd, block.constData(), size_t(block.size())) < 0) {
                err = errno;
                break;
            }
        }
        // The last partial page: byte by byte, so that not even one byte fits.
        while (::write(fd, "f", 1) == 1) {
        }
        ::close(fd);
        ASSERT_EQ(err, ENOSPC);
    }
    void unfill()
    {
        QFile::remove(file(QStringLiteral("filler")));
        QFile::remove(file(QString::fromLatin1(kShimFullMarker)));
    }
    // The whole file system read only (a mode of 0555 would not stop root, so root remounts the tmpfs; the
    // run with the shim is not root, and the folder's mode is enough).
    bool setReadOnly(bool readOnly)
    {
        if (m_shim)
            return ::chmod(QFile::encodeName(m_path).constData(), readOnly ? 0555 : 0777) == 0;
        if (!m_mounted)
            return false;
        const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
        return ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", flags, nullptr) == 0;
    }

private:
    QString m_path;
    bool m_mounted = false;
    bool m_shim = false;
};

// Runs the current test once more in a child program with the ENOSPC shim preloaded for a fresh folder,
// and fails when the child's run fails. For a test whose SmallDisk is not real().
// calls: the calls the shim fails ("fsync,close"); empty for all of them.
inline void rerunWithShim(const QString &shim, const char *calls = "")
{
    if (shim.isEmpty() || !QFile::exists(shim))
        GTEST_SKIP() << "no tmpfs can be mounted and the ENOSPC shim is missing";
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    const QByteArray filter = QByteArray("--gtest_filter=") + info->test_suite_name() + "." + info->name();
    const QByteArray dir = QFile::encodeName(makeTempDir() + QStringLiteral("/shimdisk"));
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::setenv("LD_PRELOAD", QFile::encodeName(shim).constData(), 1);
        // In a sanitizer build the runtime refuses to start behind a preloaded library unless told that the
        // order is intended; the shim only wraps write, fsync and close, which the runtime does not need first.
        QByteArray asan = qgetenv("ASAN_OPTIONS");
        asan += asan.isEmpty() ? "verify_asan_link_order=0" : ":verify_asan_link_order=0";
        ::setenv("ASAN_OPTIONS", asan.constData(), 1);
        ::setenv("VANTREL_ENOSPC_DIR", dir.constData(), 1);
        ::setenv("VANTREL_ENOSPC_CALLS", calls, 1);
        char self[4096] = {};
        const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0)
            ::_exit(127);
        char *argv[] = {self, const_cast<char *>(filter.constData()), nullptr};
        ::execv(self, argv);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the run with the ENOSPC shim failing " << (*calls ? calls : "every write") << " failed";
}

// Runs fn in a child process whose files may not grow beyond `bytes`; gives fn's answer (0 to 125), or -1
// when the child died (for instance of SIGXFSZ).
inline int runWithFileSizeLimit(rlim_t bytes, const std::function<int()> &fn)
{
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(fn());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Starts children that run `work` (which never returns) and kills each with SIGKILL after a random moment,
// for about `seconds` in all; after every kill `check` looks at what the child left. Gives the number of
// kills.
inline int killLoop(double seconds, const std::function<void()> &work, const std::function<void(int round)> &check)
{
    QElapsedTimer clock;
    clock.start();
    int round = 0;
    while (clock.elapsed() < qint64(seconds * 1000)) {
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            work();
            ::_exit(0);
        }
        // Early kills hit the start of a save, later ones any moment of the saves that follow.
        ::usleep(useconds_t(QRandomGenerator::global()->bounded(round % 4 == 0 ? 2000 : 30000)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        check(round++);
        if (::testing::Test::HasFatalFailure())
            break;
    }
    return round;
}

// The bytes of a file, empty when it can't be read.
inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace vantrel::test
