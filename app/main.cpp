/*
 * Passes the command line to runProgram and returns its result as exit code.
 */
#include "app/startup.h"

int main(int argc, char **argv) { return vantrel::runProgram(argc, argv); }
