// The program as a Linux user installs and starts it: `cmake --install` into a temporary prefix, the prefix
// made read-only, the program started from there headless with a fresh home folder. Each test program run
// installs once; the tests then look at the layout, the desktop files and the running program.
#include "core/settings.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kKey = QStringLiteral("Software\\VKQ AG\\Vantrel\\2.0\\");
constexpr auto HKLM = CRegistryAccess::HKEY_LOCAL_MACHINE;
constexpr auto HKCR = CRegistryAccess::HKEY_CLASSES_ROOT;
const char *const kControls[][2] = {{"Dynvane.DynvaneControl", "Dynvane.so"},
                                    {"DynvaneOpt.DynvaneControlOpt", "DynvaneOpt.so"}};

struct ProcessRun {
    int exitCode = -1;
    bool finished = false;
    QString out, err;
};

ProcessRun runProgram(const QString &program, const QStringList &args, const QProcessEnvironment &env,
               const QString &workingFolder, int timeoutMs = 120000)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(workingFolder);
    p.start(program, args);
    ProcessRun r;
    r.finished = p.waitForStarted() && p.waitForFinished(timeoutMs);
    if (!r.finished) {
        p.kill();
        p.waitForFinished();
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// Every entry below root with its kind, size, mode and modification time: two equal snapshots mean nothing
// was written, created or removed (root is not stopped by a missing write permission; this still sees it).
QStringList snapshot(const QString &root)
{
    QStringList lines;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        lines << QStringLiteral("%1 %2 %3 %4.%5")
                     .arg(path)
                     .arg(qint64(st.st_size))
                     .arg(st.st_mode, 0, 8)
                     .arg(qint64(st.st_mtim.tv_sec))
                     .arg(qint64(st.st_mtim.tv_nsec));
    }
    lines.sort();
    return lines;
}

class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        root = vantrel::test::makeTempDir();
        prefix = root + QStringLiteral("/prefix");
        const ProcessRun r = runProgram(QStringLiteral(VANTREL_CMAKE_COMMAND),
                                 {QStringLiteral("--install"), QStringLiteral(VANTREL_BUILD_DIR),
                                  QStringLiteral("--prefix"), prefix},
                                 QProcessEnvironment::systemEnvironment(), root);
        installLog = r.out + r.err;
        installed = r.finished && r.exitCode == 0;
        // A prefix as a package manager leaves it: nobody may write into it. Root writes through missing
        // permissions, so as root the prefix also becomes a read-only bind mount of itself where the system
        // allows it; the snapshots compared by the tests see a write either way.
        const auto env = QProcessEnvironment::systemEnvironment();
        if (installed)
            installed = runProgram("chmod", {"-R", "a-w", prefix}, env, root).exitCode == 0;
        if (installed && ::geteuid() == 0 && runProgram("mount", {"--bind", prefix, prefix}, env, root).exitCode == 0) {
            mounted = true;
            runProgram("mount", {"-o", "remount,bind,ro", prefix}, env, root);
        }
    }
    static void TearDownTestSuite()
    {
        if (mounted)
            runProgram("umount", {"-l", prefix}, QProcessEnvironment::systemEnvironment(), root);
        // Give the temporary folder back its write permission, so that it can be removed.
        runProgram(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+w"), root},
                   QProcessEnvironment::systemEnvironment(), root);
    }
    void SetUp() override { ASSERT_TRUE(installed) << installLog.toStdString(); }

    // A fresh user: own home, configuration, data, cache and runtime folders, the settings store in the
    // usual place below the configuration folder, no test overrides.
    QProcessEnvironment freshUser(const QString &home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"VANTREL_REGISTRY", "VANTREL_BIN_DIR", "VANTREL_SOURCE_DIR", "XDG_CONFIG_DIRS",
                                 "XDG_DATA_DIRS", "LD_LIBRARY_PATH", "QT_PLUGIN_PATH"})
            env.remove(QString::fromLatin1(name));
        QDir().mkpath(home);
        env.insert(QStringLiteral("HOME"), home);
        for (const char *sub : {"config", "data", "cache", "runtime"})
            QDir().mkpath(home + QStringLiteral("/.") + QString::fromLatin1(sub));
        QFile::setPermissions(home + QStringLiteral("/.runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                       | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.data"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/.runtime"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }
    static QString storeOf(const QString &home) { return home + QStringLiteral("/.config/Vantrel/registry"); }

    // Runs `act` with the test's settings store pointed at the fresh user's.
    template <class F> static void withStore(const QString &home, F act)
    {
        const QByteArray previous = qgetenv("VANTREL_REGISTRY");
        qputenv("VANTREL_REGISTRY", storeOf(home).toLocal8Bit());
        act(CRegistryAccess());
        qputenv("VANTREL_REGISTRY", previous);
    }
    // Language and units chosen already, so that the first-run options dialog does not wait for an answer.
    static void chooseOptions(const QString &home)
    {
        withStore(home, [](CRegistryAccess reg) {
            reg.SaveSettingLong(HKLM, kKey, QStringLiteral("Language"), 2);
            reg.SaveSettingLong(HKLM, kKey, QStringLiteral("Unit"), 1);
        });
    }
    static QString writeDesign(const QString &folder)
    {
        const QString path = folder + QStringLiteral("/Line 4.vkq");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("File ID = Vantrel V2.0\r\nKunde = Paper mill\r\nBahnzug_Max = 1000\r\nBahnzug_Min = 100\r\n");
        return path;
    }
    // Starts the installed program on a design file with the test hook that reports and closes it.
    ProcessRun start(const QString &home, const QString &design)
    {
        QProcessEnvironment env = freshUser(home);
        env.insert(QStringLiteral("VANTREL_TEST_QUIT_AFTER_MS"), QStringLiteral("1000"));
        const QString work = home + QStringLiteral("/work");
        QDir().mkpath(work);
        return runProgram(prefix + QStringLiteral("/bin/VantrelApp"), {design}, env, work);
    }
    void expectBothControlsUp(const ProcessRun &r, const QString &design)
    {
        ASSERT_TRUE(r.finished) << "the program did not close: " << r.err.toStdString();
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(QStringLiteral("file ") + design + QLatin1Char('\n'))) << r.out.toStdString();
        for (const auto &c : kControls)
            EXPECT_TRUE(r.out.contains(QStringLiteral("control %1 loaded\n").arg(QString::fromLatin1(c[0]))))
                << c[0] << "\n" << r.out.toStdString() << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(QStringLiteral("placeholder"))) << r.out.toStdString();
    }
    static QString installedControl(const char *file)
    {
        return QFileInfo(prefix + "/lib/vantrel/" + QString::fromLatin1(file)).canonicalFilePath();
    }
    static QString registeredPath(const QString &home, const char *progId)
    {
        QString path;
        withStore(home, [&](CRegistryAccess reg) {
            const QString clsid = reg.GetSettingString(HKCR, QString::fromLatin1(progId) + "\\CLSID\\", QString());
            path = reg.GetSettingString(HKCR, "CLSID\\" + clsid + "\\InprocServer32\\", QString());
        });
        return path;
    }

    static inline QString root, prefix, installLog;
    static inline bool installed = false, mounted = false;
};

} // namespace

TEST_F(Installed, UsualLinuxLayoutWithTheControlsOffTheLibraryPath)
{
    QStringList expected = {"bin/VantrelApp", "share/vantrel/VantrelData.mdb", "share/vantrel/Help_d.chm",
                            "share/vantrel/Help_e.chm", "lib/vantrel/Dynvane.so", "lib/vantrel/DynvaneOpt.so",
                            "lib/vantrel/vantrel-regsvr", "share/applications/vantrel.desktop",
                            "share/icons/hicolor/scalable/apps/vantrel.svg", "share/mime/packages/vantrel.xml"};
    for (int i = 0; i <= 20; ++i)
        expected << QStringLiteral("share/vantrel/Data/Dat%1.dat").arg(i);
    for (const QString &f : expected)
        EXPECT_TRUE(QFileInfo(prefix + "/" + f).isFile()) << f.toStdString();
    EXPECT_TRUE(QFileInfo(prefix + "/bin/VantrelApp").isExecutable());
    EXPECT_TRUE(QDir(prefix + "/bin").entryList({"*.so"}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(prefix + "/lib").entryList({"*.so"}, QDir::Files).isEmpty());
    if (mounted) {
        EXPECT_FALSE(QFile(prefix + "/share/vantrel/probe").open(QIODevice::WriteOnly)) << "read-only even for root";
    }
}

TEST_F(Installed, DesktopEntryIsValidAndVkqFilesAreItsType)
{
    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    const QString mimeDb = QStandardPaths::findExecutable("update-mime-database");
    if (validate.isEmpty() || mimeDb.isEmpty())
        GTEST_SKIP() << "desktop-file-utils or shared-mime-info not installed (scripts/setup.sh --tests)";
    const QString entry = prefix + "/share/applications/vantrel.desktop";
    const ProcessRun v = runProgram(validate, {entry}, QProcessEnvironment::systemEnvironment(), root);
    EXPECT_EQ(v.exitCode, 0) << v.out.toStdString() << v.err.toStdString();
    EXPECT_TRUE(v.out.trimmed().isEmpty()) << "no hints either: " << v.out.toStdString();

    QFile f(entry);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("\nExec=VantrelApp %f\n"));
    EXPECT_TRUE(text.contains("\nIcon=vantrel\n"));
    EXPECT_TRUE(text.contains("\nCategories=Science;Engineering;\n"));
    EXPECT_TRUE(text.contains("\nMimeType=application/x-vantrel-design;\n"));

    // The type's database built from the installed package file (in a copy: the prefix stays as installed).
    const QString mime = vantrel::test::makeTempDir();
    QDir().mkpath(mime + "/packages");
    ASSERT_TRUE(QFile::copy(prefix + "/share/mime/packages/vantrel.xml", mime + "/packages/vantrel.xml"));
    const ProcessRun u = runProgram(mimeDb, {mime}, QProcessEnvironment::systemEnvironment(), root);
    ASSERT_EQ(u.exitCode, 0) << u.err.toStdString();
    QFile globs(mime + "/globs2");
    ASSERT_TRUE(globs.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(globs.readAll()).contains(":application/x-vantrel-design:*.vkq"));
}

TEST_F(Installed, FirstStartFromAReadOnlyPrefixShowsTheDesignWithBothControls)
{
    const QStringList before = snapshot(prefix);
    const QString home = vantrel::test::makeTempDir() + "/home";
    chooseOptions(home);
    const QString design = writeDesign(vantrel::test::makeTempDir());
    const ProcessRun r = start(home, design);
    expectBothControlsUp(r, design);
    for (const auto &c : kControls)
        EXPECT_EQ(registeredPath(home, c[0]), installedControl(c[1])) << c[0];
    EXPECT_EQ(snapshot(prefix), before) << "the program wrote into its own folder";
}

TEST_F(Installed, StalePathsOfAMovedProgramAreReplacedAtStart)
{
    const QString home = vantrel::test::makeTempDir() + "/home";
    chooseOptions(home);
    // Registered by a program folder that has gone since.
    withStore(home, [](CRegistryAccess reg) {
        int n = 0;
        for (const auto &c : kControls) {
            const QString clsid = QStringLiteral("{0000000%1-0000-0000-0000-000000000000}").arg(++n);
            reg.SaveSettingString(HKCR, QString::fromLatin1(c[0]) + "\\CLSID\\", QString(), clsid);
            reg.SaveSettingString(HKCR, "CLSID\\" + clsid + "\\InprocServer32\\", QString(),
                                  "/nonexistent/old/bin/" + QString::fromLatin1(c[1]));
        }
    });
    const QString design = writeDesign(vantrel::test::makeTempDir());
    expectBothControlsUp(start(home, design), design);
    for (const auto &c : kControls)
        EXPECT_EQ(registeredPath(home, c[0]), installedControl(c[1])) << c[0];
}
