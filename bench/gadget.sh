#!/usr/bin/env bash
# What the gadget command queue and link encryption add to a round trip (not a test).
#
# Runs bench_HbGadgetLink (bench/gadget/): the simulated gadget on a loopback TCP port, the
# client's TCP transport with the Core initialisation (key exchange) in front, then N rounds
# (default 1000) of a plain JSON echo and an encrypted GET of the desk height, interleaved on
# the same socket. Prints the median and 99th percentile of both and the difference of the
# medians (target: under 0.5 ms).
# Environment: BUILD_DIR. Argument: the number of rounds.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

"$root/scripts/build.sh" >/dev/null
"$build/bench/gadget/bench_HbGadgetLink" "$@"
