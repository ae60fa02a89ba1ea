#!/usr/bin/env bash
# Sets up a fresh machine, builds the program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh
if [ -x build/bin/vantrel-regsvr ]; then
  for lib in build/bin/DynvaneOpt.so build/bin/Dynvane.so; do
    [ -f "$lib" ] && build/bin/vantrel-regsvr "$lib"
  done
fi
exec build/bin/VantrelApp "$@"
