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

// Where the program's read-only files lie (catalogue, help, pictures), with a trailing slash: the executable's
// folder in the build tree, share/vantrel beside bin/ when installed.
QString dataFolder();
// Where the program's own control libraries lie, with a trailing slash: the executable's folder in the build
// tree, lib/vantrel beside bin/ when installed.
QString controlLibraryFolder();

} // namespace vantrel
