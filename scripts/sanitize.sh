#!/usr/bin/env bash
# Builds the program, its control libraries and every test with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ and runs every test there once, headless. Exits non-zero on a failing test or any report.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debug: nothing is optimised away, and Qt's own assertions in its inline code stay on.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DVANTREL_SANITIZE=ON -DVANTREL_BENCH=OFF -DVANTREL_WERROR=ON >/dev/null
cmake --build build-asan -j"$(nproc)"

reports="$PWD/build-asan/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
# Leaks count: the suite frees what it allocates, and what Qt keeps for the whole run stays reachable.
# AddressSanitizer and LeakSanitizer write into $reports, so that the report of a program a test starts
# (the catalogue builder, the registration tool) is seen even where the test reads only its exit code.
# UndefinedBehaviorSanitizer stops the process at its first finding, its report on stderr.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:log_path=$reports/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir build-asan -j"$(nproc)" --output-on-failure --timeout 600 || status=1
for report in "$reports"/asan.*; do
  [ -e "$report" ] || continue
  echo "== sanitizer report $(basename "$report")"
  cat "$report"
  status=1
done
exit $status
