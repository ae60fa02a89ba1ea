// Registration of a control library into the classes hive, by the command-line tool and by the entry points.
#include "core/settings.h"
#include "platform/controlhost.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QProcess>
#include <QWidget>

#include <cstdint>

using vantrel::platform::lookUpProgId;

namespace {

const QString kProgId = QStringLiteral("DynvaneOpt.DynvaneControlOpt");
QString library() { return vantrel::test::binDir() + QStringLiteral("/DynvaneOpt.so"); }

// Runs the tool as a separate process with the given settings folder and returns its exit code, or
// -1 if it crashed, so that a crash cannot pass for success. If output is given, it receives
// standard output followed by standard error.
int regsvr(const QStringList &args, const QString &registry, QString *output = nullptr)
{
    QProcess p;
    // The variable is set in a copy of the environment, so the child alone sees it. A test that
    // looks up entries itself must also set it in its own process.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTREL_REGISTRY"), registry);
    p.setProcessEnvironment(env);
    p.start(vantrel::test::binDir() + QStringLiteral("/vantrel-regsvr"), args);
    p.waitForFinished(30000);
    if (output)
        *output = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

} // namespace

TEST(ControlRegistration, ToolRegistersAndUnregistersInTheGivenSettingsFolder)
{
    const QString folder = vantrel::test::makeTempDir();
    // Points this process at the folder the tool will write to; otherwise lookUpProgId would read
    // a different registry from the one the tool changes.
    qputenv("VANTREL_REGISTRY", folder.toLocal8Bit());
    EXPECT_TRUE(lookUpProgId(kProgId).libraryPath.isEmpty());

    ASSERT_EQ(regsvr({library()}, folder), 0);
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral("/HKEY_CLASSES_ROOT.ini")));
    // Looked up after the tool has exited, so the entries must have reached the file and not just
    // the tool's memory.
    const auto reg = lookUpProgId(kProgId);
    EXPECT_EQ(reg.classId, QStringLiteral("{6B1E3A52-0C8D-4F4B-9E27-5D3C71A0B410}"));
    EXPECT_EQ(reg.libraryPath, QFileInfo(library()).absoluteFilePath());
    CRegistryAccess r;
    const QString cls = QStringLiteral("CLSID\\") + reg.classId + QLatin1Char('\\');
    EXPECT_EQ(r.GetSettingString(CRegistryAccess::HKEY_CLASSES_ROOT, cls + QStringLiteral("ProgID\\"), QString()), kProgId);
    // The fallback differs from the expected result, so an absent entry cannot pass for a written
    // one.
    EXPECT_EQ(r.GetSettingString(CRegistryAccess::HKEY_CLASSES_ROOT, cls + QStringLiteral("Control\\"), QString(), QStringLiteral("missing")),
              QString());

    ASSERT_EQ(regsvr({QStringLiteral("-u"), library()}, folder), 0);
    EXPECT_TRUE(lookUpProgId(kProgId).libraryPath.isEmpty());
    // Unregistering has to remove the link from ProgID to class id as well as the library path.
    EXPECT_TRUE(lookUpProgId(kProgId).classId.isEmpty());
}

TEST(ControlRegistration, ToolReportsWhatItCannotDo)
{
    const QString folder = vantrel::test::makeTempDir();
    QString out;
    EXPECT_NE(regsvr({}, folder, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("Usage")));
    EXPECT_NE(regsvr({folder + QStringLiteral("/none.so")}, folder, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("does not exist")));
    // A library that is no control library has no entry point.
    EXPECT_NE(regsvr({QStringLiteral("/usr/lib/x86_64-linux-gnu/libz.so.1")}, folder, &out), 0);
}

TEST(ControlRegistration, EntryPointsHandOutTheClassObjectAndCountInstances)
{
    QLibrary lib(library());
    ASSERT_TRUE(lib.load()) << qPrintable(lib.errorString());
    using Plain = std::int32_t (*)();
    using GetClass = std::int32_t (*)(const char *, const char *, void **);
    // The entry points are found by name at run time, as a host finds them, so this test program
    // does not link against the library.
    auto reg = reinterpret_cast<Plain>(lib.resolve("DllRegisterServer"));
    auto unreg = reinterpret_cast<Plain>(lib.resolve("DllUnregisterServer"));
    auto canUnload = reinterpret_cast<Plain>(lib.resolve("DllCanUnloadNow"));
    auto getClass = reinterpret_cast<GetClass>(lib.resolve("DllGetClassObject"));
    ASSERT_TRUE(reg && unreg && canUnload && getClass);

    // Must come before reg(), which writes to whichever folder the variable names at that moment.
    qputenv("VANTREL_REGISTRY", vantrel::test::makeTempDir().toLocal8Bit());
    EXPECT_EQ(reg(), 0);
    EXPECT_FALSE(lookUpProgId(kProgId).libraryPath.isEmpty());

    // Starts out non-null, so the check for nullptr shows that a refused request clears the
    // caller's pointer.
    void *object = reinterpret_cast<void *>(1);
    // The failure code has its top bit set and is negative as int32_t; the cast lets it be
    // compared with the unsigned constant.
    EXPECT_EQ(std::uint32_t(getClass("{00000000-0000-0000-0000-000000000000}", nullptr, &object)), 0x80040111u);
    EXPECT_EQ(object, nullptr);
    // The id is in lower case here but registered in upper case, so class ids must be matched
    // without regard to case.
    ASSERT_EQ(getClass("{6b1e3a52-0c8d-4f4b-9e27-5d3c71a0b410}", nullptr, &object), 0);
    auto *root = static_cast<QObject *>(object);
    ASSERT_NE(root, nullptr);

    // 0 means the library may be unloaded, 1 that it is still in use. Holding the class object
    // does not count as use; a living control does, until it is deleted.
    EXPECT_EQ(canUnload(), 0);
    QWidget *w = nullptr;
    ASSERT_TRUE(QMetaObject::invokeMethod(root, "createControl", Q_RETURN_ARG(QWidget *, w), Q_ARG(QWidget *, nullptr)));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(canUnload(), 1);
    delete w;
    EXPECT_EQ(canUnload(), 0);

    EXPECT_EQ(unreg(), 0);
    EXPECT_TRUE(lookUpProgId(kProgId).libraryPath.isEmpty());
}

// The start procedure's registration of the program's own library: it registers when the ProgID is missing,
// names a file that has gone or another copy (a moved or rebuilt program folder), and leaves a registration
// of this very file alone.
TEST(ControlRegistration, OwnLibraryReplacesMissingGoneOrForeignRegistrations)
{
    // The canonical path has symbolic links resolved, so the comparison after registration is
    // between real files and not spellings of a path.
    const QString own = QFileInfo(library()).canonicalFilePath();
    const QString otherCopy = vantrel::test::makeTempDir() + QStringLiteral("/DynvaneOpt.so");
    // A real copy, so this case differs from the one with the missing file: the registered library
    // exists but is not the program's own.
    ASSERT_TRUE(QFile::copy(own, otherCopy));
    struct Case {
        const char *what;
        QString registeredBefore; // empty: not registered
    } cases[] = {
        {"not registered", {}},
        {"registered at a file that has gone", QStringLiteral("/nonexistent/bin/DynvaneOpt.so")},
        {"registered at another copy", otherCopy},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the previous case's registration from hiding a failure.
        qputenv("VANTREL_REGISTRY", vantrel::test::makeTempDir().toLocal8Bit());
        if (!c.registeredBefore.isEmpty()) {
            CRegistryAccess r;
            // A registration has two links: the ProgID names a class id, and the class id names
            // the library file. The invented class id differs from the library's own, so the
            // lookup finds the right file only if the ProgID's link is replaced too.
            r.SaveSettingString(CRegistryAccess::HKEY_CLASSES_ROOT, kProgId + QStringLiteral("\\CLSID\\"), QString(),
                                QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
            r.SaveSettingString(CRegistryAccess::HKEY_CLASSES_ROOT,
                                QStringLiteral("CLSID\\{00000000-0000-0000-0000-000000000001}\\InprocServer32\\"),
                                QString(), c.registeredBefore);
        }
        QString error;
        EXPECT_TRUE(vantrel::platform::registerOwnControl(kProgId, library(), &error)) << qPrintable(error);
        EXPECT_EQ(QFileInfo(lookUpProgId(kProgId).libraryPath).canonicalFilePath(), own);
    }

    // Registered at this file already: nothing is written again.
    const QString hive = CRegistryAccess::hiveFile(CRegistryAccess::HKEY_CLASSES_ROOT);
    // Backdated by a day, so that any rewrite shows in the modification time, even one made within
    // the same clock tick.
    const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-1);
    {
        QFile f(hive);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Success is reported although there is nothing to do; the unchanged file time below shows
    // that the hive was not touched.
    EXPECT_TRUE(vantrel::platform::registerOwnControl(kProgId, library()));
    EXPECT_EQ(QFileInfo(hive).lastModified().toUTC(), old);
}

TEST(ControlRegistration, OwnLibraryThatCannotRegisterLeavesTheEntryAsItWasAndSaysWhy)
{
    qputenv("VANTREL_REGISTRY", vantrel::test::makeTempDir().toLocal8Bit());
    QString error;
    // The folder is newly made and empty, so the library path leads nowhere.
    EXPECT_FALSE(vantrel::platform::registerOwnControl(kProgId, vantrel::test::makeTempDir() + "/DynvaneOpt.so", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("does not exist"))) << qPrintable(error);
    EXPECT_TRUE(lookUpProgId(kProgId).libraryPath.isEmpty());
    // A control library that registers another ProgID does not count as this one's.
    error.clear();
    // This library registers IsoTest.TurnableControl. Its entry point can succeed and still leave
    // kProgId without an entry, so success has to be judged by the ProgID asked for.
    EXPECT_FALSE(vantrel::platform::registerOwnControl(
        kProgId, vantrel::test::binDir() + QStringLiteral("/../tests/IsoTurnable.so"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("does not register"))) << qPrintable(error);
    EXPECT_TRUE(lookUpProgId(kProgId).libraryPath.isEmpty());
}
