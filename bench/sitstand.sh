#!/usr/bin/env bash
# Cost of a sit-stand analysis persistence with and without a year of history (not a test).
#
# Runs bench_SitStandAnalysis (bench/sitstand/) in a private profile: the four sit-stand
# handlers persist ten minutes of computer use and desk events of today, first on an empty
# store, then after a year of stored ComputerUse and DeskUse rows (whose days are built once,
# by a first catch-up persistence timed on its own); prints both medians and their ratio
# (the target is at most 1.2).
# Environment: BUILD_DIR, QM_BENCH_DAYS (days of history, default 365).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
source "$root/bench/profile.sh"
make_profile "$work"
env $(profile_env "$work") "$build/bench/sitstand/bench_SitStandAnalysis" "$@"
