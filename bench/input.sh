#!/usr/bin/env bash
# Cost of one raw input event in the X11 input backend, from the X event to the recorder's
# signals (not a test).
#
# Runs bench_HbInputX11 (bench/input/) under an X server of its own (xvfb-run):
#   pointerQuery         the baseline: one QCursor::pos(), a round trip to the X server
#   mouseButton          a left button event: pointer query, filter, every recorder signal
#   mouseMotionFiltered  motion without movement: pointer query, dropped by the filter
#   key                  a key event: no pointer query
# then prints each one's CPU and wall time against the baseline and its share of one core
# at 1000 events per second. CPU time is this process's; the X server's share of a pointer
# query comes on top. Environment: BUILD_DIR; arguments go to Google Benchmark.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
# A private profile: the benchmark's data store never touches the real one.
work="$(mktemp -d "${TMPDIR:-/tmp}/quillmaren-bench-XXXXXX")"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home" && mkdir -m 0700 "$work/run"
env HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" \
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    "$build/bench/input/bench_HbInputX11" "$@"
