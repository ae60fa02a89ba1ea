// The main of the test programs without widgets.
#include "tests/support/test_main.h"

#include <QCoreApplication>

int main(int argc, char **argv) { return vantrel::test::testMain<QCoreApplication>(argc, argv); }
