#!/usr/bin/env bash
# What the daily uploads cost (not a test).
#
# Runs bench_HbSaasApiUpload (bench/upload/) for a month (30 days) and a year (365 days) of
# companion rows and sit-stand pairs, once for each engine: the cloud API controller or the
# legacy engine posts them to our HTTPS test server one request per day, then plain Qt posts
# the same bodies to the same server, once with a new connection per post and once over one
# kept connection. Prints the
# times, their ratios (target: at most 1.5 against the bare posts) and the peak resident
# memory after the upload (target: a year within 5 MB of a month).
# Environment: BUILD_DIR.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

"$root/scripts/build.sh" >/dev/null
for engine in cloud legacy; do
    for days in 30 365; do
        QT_LOGGING_RULES='*=false' "$build/bench/upload/bench_HbSaasApiUpload" "$days" "$engine"
    done
done
