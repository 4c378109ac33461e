#!/usr/bin/env bash
# Idle cost of the client against a bare Qt Widgets program (not a test).
#
# Starts an X server of its own (Xvfb) and runs on it, side by side and without any input:
#   client   quillmaren -enable in a private profile: the break engine runs, no window shows
#   bare     a Qt Widgets program waiting in its event loop, showing nothing
# Both settle for SETTLE seconds; then, over IDLE seconds, each one's CPU time (run time of
# all its threads from /proc/PID/task/*/schedstat), wake-ups (voluntary context switches of
# all its threads: each is a return from sleep) and, at the end, its resident memory (VmRSS).
# Targets for the client: at most 0.02 s of CPU per minute and at most twice the bare
# program's memory. Whether the client ran its engine is read from its data file after it
# ended: the break settings it applied and the machines it saved.
#
# Environment: IDLE (seconds, default 60), SETTLE (seconds, default 10), BUILD_DIR.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
idle="${IDLE:-60}"
settle="${SETTLE:-10}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
cmake -S "$root/bench/bare" -B "$build/bench-bare" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build/bench-bare" >/dev/null
client="$build/src/app/quillmaren"
bare="$build/bench-bare/bare"

source "$root/bench/profile.sh"
pids=()
stop_all() {
    for pid in "${pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap stop_all EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=":$(head -n1 "$work/display")"

make_profile "$work/client"
make_profile "$work/bare"
env $(profile_env "$work/client") QT_QPA_PLATFORM=xcb DISPLAY="$display" "$client" -enable >/dev/null 2>&1 &
client_pid=$!
pids+=($client_pid)
env $(profile_env "$work/bare") QT_QPA_PLATFORM=xcb DISPLAY="$display" "$bare" --run >/dev/null 2>&1 &
bare_pid=$!
pids+=($bare_pid)
sleep "$settle"

# "nanoseconds on CPU" "wake-ups" of every thread of a process
sample() {
    local cpu=0 wakeups=0 task run voluntary
    for task in /proc/"$1"/task/*; do
        read -r run _ <"$task/schedstat" || continue
        voluntary=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status")
        cpu=$((cpu + run))
        wakeups=$((wakeups + voluntary))
    done
    echo "$cpu $wakeups"
}
rss_kib() { awk '/^VmRSS/ { print $2 }' /proc/"$1"/status; }

for pid in "$client_pid" "$bare_pid"; do
    kill -0 "$pid" 2>/dev/null || { echo "idle: a program ended before the measurement" >&2; exit 1; }
done
read -r client_cpu0 client_wake0 < <(sample "$client_pid")
read -r bare_cpu0 bare_wake0 < <(sample "$bare_pid")
sleep "$idle"
read -r client_cpu1 client_wake1 < <(sample "$client_pid")
read -r bare_cpu1 bare_wake1 < <(sample "$bare_pid")
client_rss=$(rss_kib "$client_pid")
bare_rss=$(rss_kib "$bare_pid")
# The client really ran its engine: ended in order, it has recorded the break settings it
# applied and saved its machines.
kill -TERM "$client_pid"
wait "$client_pid" || true
database="$work/client/home/.local/share/Quillmaren/quillmaren.hbd"
engine=$(sqlite3 "$database" "SELECT (SELECT COUNT(*) FROM Settings WHERE Id BETWEEN 100 AND 113) = 14
    AND (SELECT LENGTH(Value) FROM CurrentState WHERE Id = 5) > 0" 2>/dev/null || true)

echo "Idle for $idle s after $settle s to settle (Xvfb $display, no input)"
printf '%-8s %16s %14s %16s %10s\n' case "CPU s/minute" "wake-ups/s" "RSS (MiB)" "RSS x bare"
awk -v n=client -v c=$((client_cpu1 - client_cpu0)) -v w=$((client_wake1 - client_wake0)) -v m="$client_rss" \
    -v mb="$bare_rss" -v s="$idle" \
    'BEGIN { printf "%-8s %16.4f %14.2f %16.1f %10.2f\n", n, c / 1e9 * 60 / s, w / s, m / 1024, m / mb }'
awk -v n=bare -v c=$((bare_cpu1 - bare_cpu0)) -v w=$((bare_wake1 - bare_wake0)) -v m="$bare_rss" -v s="$idle" \
    'BEGIN { printf "%-8s %16.4f %14.2f %16.1f %10.2f\n", n, c / 1e9 * 60 / s, w / s, m / 1024, 1 }'
echo "Engine running in the client: $([ "$engine" = 1 ] && echo yes || echo NO)"
awk -v c=$((client_cpu1 - client_cpu0)) -v s="$idle" -v m="$client_rss" -v mb="$bare_rss" 'BEGIN {
    ok = (c / 1e9 * 60 / s <= 0.02 && m / mb <= 2)
    printf "Target (at most 0.02 s CPU per minute, at most 2x the bare memory): %s\n", ok ? "met" : "NOT met"
}'
