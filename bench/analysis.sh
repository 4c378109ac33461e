#!/usr/bin/env bash
# Cost of an analysis persist pass and of one recorded event (not a test).
#
# Runs bench_HbAnalysisListener (bench/analysis/) in a private profile:
#   persistPass   a pass over ten minutes of scripted typing and pointing, with no stored
#                 history and then with a year of stored periods; prints both medians and
#                 their ratio (the target is at most 1.2)
#   dispatch      600 input events handed by the listener to the four usage handlers
#   recorded      600 raw inputs through the recorder, its filter and the listener
# Divide the dispatch and recorded times by 600 for the cost of one event. Local times
# dominate both: without TZ set, glibc reads the zone anew at every conversion.
# Environment: BUILD_DIR, QM_BENCH_DAYS (days of history, default 365).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
# A private profile: the benchmark's data store never touches the real one.
source "$root/bench/profile.sh"
make_profile "$work"
env $(profile_env "$work") "$build/bench/analysis/bench_HbAnalysisListener" "$@"
