#!/bin/sh
# Start-up and resize of the main window beside a bare Qt main window with a menu bar, under X11, in one run:
#
#     scripts/bench_window.sh [build folder, default build] [display number, default 91]
#
# Starts a virtual X server (Xvfb) when none is given in DISPLAY, then runs bench/bench_startup (both programs
# started in turn, quitting at their first paint) and bench/bench_window (resizes); each prints its ratios.
# Figures, not tests: nothing here passes or fails on time.
set -eu
build=${1:-build}
display=${2:-91}
started=
if [ -z "${DISPLAY:-}" ]; then
    Xvfb ":$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
    started=$!
    trap 'kill "$started" 2>/dev/null || true' EXIT INT TERM
    export DISPLAY=":$display"
    # Wait for the server to take connections.
    for _ in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
        [ -e "/tmp/.X11-unix/X$display" ] && break
        sleep 0.1
    done
fi
export QT_QPA_PLATFORM=xcb
"$build/bench/bench_startup"
# Both windows paint into memory that the X server reads; how fast that goes depends on where the process runs
# beside the server. The resize benchmark and the bare program it starts run on one processor, so that both
# meet the same conditions.
if command -v taskset >/dev/null 2>&1; then
    taskset -c "$(($(nproc) - 1))" "$build/bench/bench_window"
else
    "$build/bench/bench_window"
fi
