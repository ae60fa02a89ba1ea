#pragma once
#include <QString>

namespace vantrel::test {

// Folder of the built program (build/bin): catalogue, control libraries, pictures.
QString binDir();
// Root of the source tree, for fixtures kept beside the tests.
QString sourceDir();
// A fresh temporary folder that lives until the test program ends.
QString makeTempDir();

} // namespace vantrel::test
