#!/usr/bin/env bash
# Cost of loading a theme and of polishing a window full of common widgets (not a test).
#
# Runs bench_HbThemeManager (bench/theme/) with a test theme that defines every variable of
# the built-in style sheet:
#   processVariableBlocks   expanding the built-in sheet with the theme's variables
#   setTheme                loading the theme with no window open
#   setThemeUnderWindow     loading it again while a window of 200 common widgets is shown,
#                           and repainting that window
#   polishWindow            building, polishing and painting that window, with the theme and
#                           with no style sheet at all
# Environment: BUILD_DIR, QT_QPA_PLATFORM (default offscreen), QM_BENCH_GRAB (a PNG path to
# save the themed window to).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
# A private profile: the benchmark's logger never writes into the real one.
source "$root/bench/profile.sh"
make_profile "$work"
env $(profile_env "$work") "$build/bench/theme/bench_HbThemeManager" -median 5 "$@"
