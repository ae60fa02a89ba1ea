// vantrel-regsvr: registers a control library into the settings store's classes hive, or removes it again
// with -u, as an installer does. Usage: vantrel-regsvr [-u] [-s] <library>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QTextStream>

#include <cstdint>

namespace {
using EntryPoint = std::int32_t (*)();
}

// Exit codes tell a calling installer where it stopped: 2 for bad arguments, 3 when the library is
// missing or does not load, 4 without the entry point, 5 when the entry point reports failure, 0
// on success.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr), out(stdout);
    bool unregister = false, silent = false;
    QString path;
    const QStringList args = app.arguments().mid(1);
    for (const QString &a : args) {
        // Options are recognised in any position, also after the library path.
        if (a == QLatin1String("-u") || a == QLatin1String("/u"))
            unregister = true;
        else if (a == QLatin1String("-s") || a == QLatin1String("/s"))
            silent = true;
        else if (path.isEmpty())
            path = a;
        else {
            err << "vantrel-regsvr: more than one library given\n";
            return 2;
        }
    }
    if (path.isEmpty()) {
        err << "Usage: vantrel-regsvr [-u] [-s] <control library>\n";
        return 2;
    }
    const QFileInfo fi(path);
    if (!fi.exists()) {
        err << "vantrel-regsvr: the library " << path << " does not exist\n";
        return 3;
    }
    // The absolute path makes the loader open exactly this file; a bare name could be searched for
    // in the system's library folders.
    QLibrary lib(fi.absoluteFilePath());
    if (!lib.load()) {
        err << "vantrel-regsvr: the library " << path << " could not be loaded: " << lib.errorString() << '\n';
        return 3;
    }
    const char *entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto fn = reinterpret_cast<EntryPoint>(lib.resolve(entry));
    if (!fn) {
        err << "vantrel-regsvr: " << path << " has no entry point " << entry << '\n';
        return 4;
    }
    const std::int32_t hr = fn();
    // Any nonzero code counts as failure, S_FALSE (1) too. The unsigned cast below prints a
    // negative code as its eight digits: SELFREG_E_CLASS gives 0x80040201.
    if (hr != 0) {
        err << "vantrel-regsvr: " << entry << " in " << path << " failed with code 0x"
            << QString::number(std::uint32_t(hr), 16).toUpper() << '\n';
        return 5;
    }
    if (!silent)
        out << entry << " in " << fi.fileName() << " succeeded.\n";
    return 0;
}
