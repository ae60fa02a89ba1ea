#!/usr/bin/env bash
# Sets up a fresh machine with what the program needs, builds the program and starts it. The program registers
# its own control libraries on start. A build folder that ./test.sh configured keeps its tests.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
testing=OFF
if grep -q '^BUILD_TESTING:BOOL=ON' build/CMakeCache.txt 2>/dev/null; then testing=ON; fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=$testing >/dev/null
cmake --build build -j"$(nproc)" --target VantrelApp Dynvane DynvaneOpt vantrel-regsvr catalogue pictures vantrel_help
exec build/bin/VantrelApp "$@"
