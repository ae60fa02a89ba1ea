#pragma once

namespace vantrel {
// The program's start procedure; returns the exit code.
int runProgram(int argc, char **argv);
}
