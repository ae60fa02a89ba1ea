#pragma once
#include <QString>

namespace vantrel {

// The program's own version (the project's VERSION), compared with the update server's version file.
struct ProgramVersion {
    int major = 0;
    int minor = 0;
    int revision = 0;
};

ProgramVersion programVersion();
QString programVersionText();

// The program's one settings key, under HKEY_LOCAL_MACHINE.
inline const QString kProgramKey = QStringLiteral("Software\\VKQ AG\\Vantrel\\2.0\\");

// The program's folder (where the catalogue, the help files and the pictures lie), with a trailing separator:
// dataFolder() unless one was set.
QString programFolder();
// Tests run the program on another folder; empty: dataFolder() again.
void setProgramFolder(const QString &folder);

// Where the program's read-only files lie (catalogue, help, pictures), with a trailing slash: the executable's
// folder in the build tree, share/vantrel beside bin/ when installed.
QString dataFolder();
// Where the program's own control libraries lie, with a trailing slash: the executable's folder in the build
// tree, lib/vantrel beside bin/ when installed.
QString controlLibraryFolder();

} // namespace vantrel
