/*
 * Finds the folders the program reads from and gives its version. The folder functions resolve a
 * path relative to the executable's folder, and programFolder() puts an override, set by
 * setProgramFolder() and shared by the whole process, before the data folder. The override is read
 * at each call, so a change shows at the next call while a text returned earlier keeps the old
 * folder.
 */
#include "core/appinfo.h"

#include "core/filehelpers.h"
#include "vantrel/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace vantrel {

ProgramVersion programVersion() { return {VANTREL_VERSION_MAJOR, VANTREL_VERSION_MINOR, VANTREL_VERSION_PATCH}; }

QString programVersionText()
{
    const ProgramVersion v = programVersion();
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
}

namespace {
// The installed folder when it exists beside the executable's folder, else the executable's folder itself
// (the build tree keeps everything in build/bin).
QString besideExecutable(const char *relative)
{
    const QDir bin(QCoreApplication::applicationDirPath());
    const QFileInfo installed(bin.filePath(QString::fromUtf8(relative)));
    // canonicalFilePath() also removes ".." and resolves links: from /opt/x/bin,
    // "../share/vantrel" gives /opt/x/share/vantrel when that folder exists.
    const QString folder = installed.isDir() ? installed.canonicalFilePath() : bin.absolutePath();
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}
} // namespace

QString dataFolder() { return besideExecutable(VANTREL_DATADIR_FROM_BINDIR); }

QString controlLibraryFolder() { return besideExecutable(VANTREL_CONTROLDIR_FROM_BINDIR); }

namespace {
QString &programFolderOverride()
{
    // Made on first use, so a static initialiser in another unit may already call the setter.
    static QString folder;
    return folder;
}
} // namespace

QString programFolder()
{
    const QString &folder = programFolderOverride();
    return WithTrailingBackslash(folder.isEmpty() ? dataFolder() : folder);
}

void setProgramFolder(const QString &folder) { programFolderOverride() = folder; }

} // namespace vantrel
