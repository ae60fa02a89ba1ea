#pragma once
// Common main of the test programs. Every program gets its own empty settings folder, so no test ever
// reads or writes the user's real settings.
#include "core/platformservices.h"
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

namespace vantrel::test {

template <class App>
int testMain(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    qputenv("VANTREL_REGISTRY", vantrel::test::makeTempDir().toLocal8Bit());
    vantrel::installPlatformServices();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace vantrel::test
