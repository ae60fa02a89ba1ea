#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a bounded time.
# Exits non-zero when a target finds a crash (the input is kept in build-fuzz/artifacts/).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-15}"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVANTREL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_WERROR=ON >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_number fuzz_designfile
mkdir -p build-fuzz/artifacts
status=0
for target in number designfile; do
  corpus="build-fuzz/corpus/$target"
  mkdir -p "$corpus"
  echo "fuzz_$target: ${seconds}s"
  if ! "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
      -artifact_prefix="build-fuzz/artifacts/${target}-" -print_final_stats=0 \
      "$corpus" "tests/fuzz/corpus/$target" >"build-fuzz/fuzz_$target.log" 2>&1; then
    echo "fuzz_$target found a problem:"
    tail -n 40 "build-fuzz/fuzz_$target.log"
    status=1
  fi
done
exit $status
