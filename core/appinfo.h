#pragma once
#include <QString>

namespace vantrel {

// The program's own version, compared with the update server's version file.
struct ProgramVersion {
    int major = 2;
    int minor = 1;
    int revision = 5;
};

ProgramVersion programVersion();
QString programVersionText();

} // namespace vantrel
