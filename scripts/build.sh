#!/usr/bin/env bash
# Configures and builds into build/ with all cores.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DVANTREL_WERROR=ON >/dev/null
# Form headers that arrive with a merge are sometimes missed by an earlier moc run of the same build folder;
# dropping the autogen stamps makes moc look at every header again (it regenerates only what changed).
find build -path '*_autogen/timestamp' -delete 2>/dev/null || true
cmake --build build -j"$(nproc)"
