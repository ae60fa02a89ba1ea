// Common main of the test programs. Every program gets its own empty settings folder, so no test ever
// reads or writes the user's real settings.
#include "tests/support/testsupport.h"

#include <gtest/gtest.h>

#ifdef VANTREL_TEST_GUI
#include <QApplication>
using AppType = QApplication;
#else
#include <QCoreApplication>
using AppType = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AppType app(argc, argv);
    qputenv("VANTREL_REGISTRY", vantrel::test::makeTempDir().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
