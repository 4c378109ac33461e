#!/usr/bin/env bash
# Cost of one raw input event in the X11 input backend, from the X event to the recorder's
# signals (not a test).
#
# Runs bench_HbInputX11 (bench/input/) under an X server of its own (xvfb-run), on the test
# clock stepped per event:
#   pointerQuery       the baseline: one QCursor::pos(), a round trip to the X server
#   mouseButton1000Hz  left button events 1 ms apart: every recorder signal; the pointer is
#                      read for every eighth event, without waiting
#   mouseButton125Hz   the same 8 ms apart: every event waits for a pointer reading
#   key                key events 1 ms apart: no pointer reading
# then prints each one's CPU and wall time against the baseline and its share of one core at
# its rate. CPU time is this process's (Qt's X reader thread included); the X server's share
# of a pointer reading comes on top. Environment: BUILD_DIR; arguments go to Google Benchmark.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
# A private profile: the benchmark's data store never touches the real one.
source "$root/bench/profile.sh"
make_profile "$work"
env $(profile_env "$work") QT_QPA_PLATFORM=xcb \
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$build/bench/input/bench_HbInputX11" "$@"
