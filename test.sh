#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test headless. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh --tests
scripts/build.sh
# The printing tests print on a cups-pdf queue; without it they are skipped.
scripts/cups-pdf-queue.sh || true
export QT_QPA_PLATFORM=offscreen
status=0
ctest --test-dir build -j"$(nproc)" --output-on-failure --timeout 300 || status=1
# The computing core must not depend on the process locale: run its tests again under a German one.
LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 ctest --test-dir build -j"$(nproc)" --output-on-failure -L "^core$" || status=1
# Once more, everything built with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/.
scripts/sanitize.sh || status=1
if [ -x scripts/fuzz.sh ]; then
  scripts/fuzz.sh || status=1
fi
exit $status
