// The main of the test programs with widgets.
#include "tests/support/test_main.h"

#include <QApplication>

int main(int argc, char **argv) { return vantrel::test::testMain<QApplication>(argc, argv); }
