// Two control libraries in one process: each keeps its own turnable classes; neither exports a class that the
// other (or the host) could bind to.
#include "platform/controlhost.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#include <QLibrary>
#include <QPluginLoader>
#include <QProcess>
#include <QSet>
#include <QWidget>

#include <dlfcn.h>

namespace {

QSet<QString> exportedSymbols(const QString &path)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), path});
    EXPECT_TRUE(nm.waitForFinished(30000));
    QSet<QString> names;
    for (const QString &line : QString::fromLocal8Bit(nm.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The linker's own section markers are no symbols of the library's code.
        static const QSet<QString> markers = {QStringLiteral("__bss_start"), QStringLiteral("_edata"), QStringLiteral("_end"),
                                              QStringLiteral("_init"), QStringLiteral("_fini")};
        if (parts.size() >= 3 && parts[1] != QLatin1String("A") && !markers.contains(parts[2]))
            names.insert(parts[2]);
    }
    return names;
}

const QSet<QString> kEntryPoints = {
    QStringLiteral("DllRegisterServer"), QStringLiteral("DllUnregisterServer"), QStringLiteral("DllGetClassObject"),
    QStringLiteral("DllCanUnloadNow"), QStringLiteral("qt_plugin_instance"), QStringLiteral("qt_plugin_query_metadata_v2"),
};

} // namespace

TEST(ControlIsolation, LibrariesExportOnlyTheirEntryPoints)
{
    const QString opt = vantrel::test::binDir() + QStringLiteral("/DynvaneOpt.so");
    const QString iso = vantrel::test::binDir() + QStringLiteral("/../tests/IsoTurnable.so");
    EXPECT_EQ(exportedSymbols(opt), kEntryPoints);
    QSet<QString> isoExpected = kEntryPoints;
    isoExpected.insert(QStringLiteral("isotest_describe"));
    EXPECT_EQ(exportedSymbols(iso), isoExpected);
}

TEST(ControlIsolation, EachLibraryUsesItsOwnTurnableClasses)
{
    // The second library goes in first and with its symbols global, the worst case for the one that follows.
    QLibrary iso(vantrel::test::binDir() + QStringLiteral("/../tests/IsoTurnable.so"));
    iso.setLoadHints(QLibrary::ExportExternalSymbolsHint);
    ASSERT_TRUE(iso.load()) << qPrintable(iso.errorString());
    QPluginLoader opt(vantrel::test::binDir() + QStringLiteral("/DynvaneOpt.so"));
    opt.setLoadHints(QLibrary::ExportExternalSymbolsHint);
    QObject *root = opt.instance();
    ASSERT_NE(root, nullptr) << qPrintable(opt.errorString());
    QWidget *w = nullptr;
    ASSERT_TRUE(QMetaObject::invokeMethod(root, "createControl", Q_RETURN_ARG(QWidget *, w), Q_ARG(QWidget *, nullptr)));
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->metaObject()->className(), "dynvaneopt::DynvaneControlOpt");

    // The test library places its captions radially, 200 twips beyond the tip (1000 below the centre).
    auto describe = reinterpret_cast<const char *(*)(float *)>(iso.resolve("isotest_describe"));
    ASSERT_TRUE(describe);
    float captionY = 0;
    const QString cls = QString::fromLatin1(describe(&captionY));
    EXPECT_TRUE(cls.contains(QStringLiteral("isotest"))) << qPrintable(cls);
    EXPECT_NEAR(captionY, 2200, 0.01);

    // The force-diagram control still computes with its own classes: FM of 90 and 180 points at 315.
    auto host = vantrel::platform::HostedControl::wrap(w);
    ASSERT_TRUE(host->setProperty(0x68030001, 90));
    ASSERT_TRUE(host->setProperty(0x68030000, 180));
    EXPECT_EQ(host->property(0x6803000B).toInt(), 315);
    host->setProperty(0x68030009, 100);
    EXPECT_EQ(host->property(0x68030009).toInt(), 100);

    // Nothing of either library's classes is visible to the process's symbol look-up: not the turnable
    // classes and the runtime that both libraries hold a copy of, not their own.
    for (const char *symbol : {"_ZN7vantrel8turnable14CTurnableArrow11SetPositionEffff",
                               "_ZN7vantrel14controlruntime14rootMetaObjectEv",
                               "_ZN7vantrel14controlruntime11trackObjectEP7QObject", "_ZN7isotest14CTurnableArrowC1Ev",
                               "_ZN10dynvaneopt17DynvaneControlOptC1EP7QWidget"})
        EXPECT_EQ(dlsym(RTLD_DEFAULT, symbol), nullptr) << symbol;
    delete w;
}
