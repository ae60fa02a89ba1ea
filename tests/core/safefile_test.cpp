// The one file writer on its own: permissions of new, existing and private files, links, and every call
// that can fail (write, sync, close) leaving the old file whole and no temporary file behind.
#include "core/safefile.h"
#include "tests/support/faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>

using namespace vantrel;
using namespace vantrel::test;

namespace {

#ifndef VANTREL_ENOSPC_SHIM_PATH
#define VANTREL_ENOSPC_SHIM_PATH ""
#endif

// stat follows links, so for a link this gives the mode of its target. The mask drops the file
// type bits and keeps the permission bits along with setuid, setgid and sticky. A failed stat
// gives 0, a mode that no case here expects.
mode_t modeOf(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// The mode is set by chmod after the write because the umask cuts the mode a file gets when it is
// created; chmod sets it exactly.
void writeOld(const QString &path, mode_t mode)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

TEST(SafeFile, PermissionsOfNewExistingAndPrivateFiles)
{
    // The umask belongs to the whole process, so it is fixed for the expected values and put back
    // at the end: 0666 without the bits of 022 is 0644.
    const mode_t previousMask = ::umask(022);
    struct Case {
        const char *name;
        mode_t oldMode; // 0: no file yet
        mode_t newFileMode;
        // With true the mode of an existing file wins over newFileMode (0640 stays); with false
        // newFileMode is applied to the existing file too (0644 becomes 0600).
        bool keepExisting;
        mode_t expected;
    } cases[] = {
        {"new file, umask applies", 0, 0666, true, 0644},
        {"new private file", 0, 0600, false, 0600},
        {"existing file keeps its mode", 0640, 0666, true, 0640},
        {"existing readable file made private", 0644, 0600, false, 0600},
    };
    const QString dir = makeTempDir();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir + QLatin1Char('/') + QString::fromLatin1(c.name);
        if (c.oldMode)
            writeOld(path, c.oldMode);
        QString reason;
        ASSERT_TRUE(WriteFileSafely(path, "new content", &reason, c.newFileMode, c.keepExisting)) << reason.toStdString();
        EXPECT_EQ(fileBytes(path), QByteArray("new content"));
        EXPECT_EQ(modeOf(path), c.expected);
    }
    // Each case writes a file of its own name, hence four. Hidden is asked for so that a temporary
    // file with a leading dot would be counted as well.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden).size(), 4) << "no temporary file is left";
    ::umask(previousMask);
}

TEST(SafeFile, ALinkIsFollowedAndStaysALink)
{
    const QString dir = makeTempDir();
    writeOld(dir + "/real.vkq", 0644);
    ASSERT_TRUE(QFile::link(dir + "/real.vkq", dir + "/link.vkq"));
    // Replacing the link's own path would turn the link into a plain file and leave real.vkq with
    // its old content; the two checks below rule out both.
    ASSERT_TRUE(WriteFileSafely(dir + "/link.vkq", "through the link"));
    EXPECT_TRUE(QFileInfo(dir + "/link.vkq").isSymLink());
    EXPECT_EQ(fileBytes(dir + "/real.vkq"), QByteArray("through the link"));
}

TEST(SafeFile, ATargetThatCannotBeWrittenGivesTheSystemsReason)
{
    const QString dir = makeTempDir();
    struct Case {
        QString path;
        int error;
    } cases[] = {{dir + "/no/such/folder/x.vkq", ENOENT}, {dir, EISDIR}, {QString(), EINVAL}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        SafeFile file(c.path);
        // The chain stops at the first step that fails, so error() must hold the reason whether
        // open, write or commit was the one to give it.
        EXPECT_FALSE(file.open() && file.write("x") && file.commit());
        EXPECT_EQ(file.error(), c.error);
        EXPECT_EQ(file.errorString(), QString::fromLocal8Bit(std::strerror(c.error)));
    }
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Runs in a child with the shim failing one call at a time: the write, the sync or the close.
TEST(SafeFile, EveryFailingCallLeavesTheOldFileAndNoTemporaryFile)
{
    // Without the variable the test only starts one run per call name and returns; a run that has
    // it set goes on to the body below.
    if (qEnvironmentVariableIsEmpty("VANTREL_ENOSPC_DIR")) {
        for (const char *calls : {"write", "fsync", "close"})
            rerunWithShim(QStringLiteral(VANTREL_ENOSPC_SHIM_PATH), calls);
        return;
    }
    SmallDisk disk;
    const QString path = disk.file("design.vkq");
    writeOld(path, 0644);
    // The old file has to be on the disk before the space is taken away, or there would be nothing
    // to keep.
    disk.fill();
    QString reason;
    EXPECT_FALSE(WriteFileSafely(path, QByteArray(100, 'n'), &reason));
    EXPECT_EQ(reason, QString::fromLocal8Bit(std::strerror(ENOSPC)));
    disk.unfill();
    EXPECT_EQ(fileBytes(path), QByteArray("old"));
    EXPECT_EQ(QDir(disk.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"design.vkq"});
}

} // namespace
