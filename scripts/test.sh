#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite through CTest.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh"
cd "${BUILD_DIR:-$root/build}"
# A test function that hangs fails by name before CTest's time-out ends the whole test; a long
# failing output keeps its end, where a hang shows.
export QTEST_FUNCTION_TIMEOUT="${QTEST_FUNCTION_TIMEOUT:-240000}"
ctest --output-on-failure --test-output-truncation middle --parallel "${JOBS:-$(nproc)}" --timeout 300 "$@"
