/*
 * Resolves folders from environment variables or compiled-in defaults, and owns the temporary
 * ones.
 */
#include "tests/support/testsupport.h"

#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace vantrel::test {

QString binDir() { return qEnvironmentVariable("VANTREL_BIN_DIR", QStringLiteral(VANTREL_BIN_DIR_DEFAULT)); }
QString sourceDir() { return qEnvironmentVariable("VANTREL_SOURCE_DIR", QStringLiteral(VANTREL_SOURCE_DIR_DEFAULT)); }

QString makeTempDir()
{
    // Static because destroying a QTemporaryDir deletes its folder; a process ended by _exit
    // leaves its folders behind.
    static std::vector<std::unique_ptr<QTemporaryDir>> dirs;
    dirs.push_back(std::make_unique<QTemporaryDir>());
    return dirs.back()->path();
}

} // namespace vantrel::test
