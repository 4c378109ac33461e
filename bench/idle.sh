#!/usr/bin/env bash
# Idle cost of the client against a bare Qt Widgets program (not a test).
#
# Starts an X server of its own (Xvfb, with openbox to close a window as a user would) and
# runs on it, side by side in one run and without any input:
#   panel    quillmaren -enable on a fresh profile: what a first start leaves on screen (the
#            status panel counting down, the main window) once the sit-stand set-up wizard
#            that a first start opens has been cancelled
#   quiet    quillmaren -enable on a profile whose status panel is off, its main window
#            closed once shown: the break engine runs, no window is open
#   sitstand as quiet, with the sit-stand reminders set up on a desk moved by hand (the
#            manual desk driver): its machine pulses and the desk controller's 500 ms tick runs
#   timer    a bare Qt Widgets program with one precise 1 s timer: the reference
#   PEERS    any other programs named there (commands, separated by spaces), each only when
#            installed; each in a private profile of its own
# All settle for SETTLE seconds; then, over IDLE seconds, each one's CPU time (run time of all
# its threads from /proc/PID/task/*/schedstat), wake-ups (voluntary context switches of all
# its threads: each is a return from sleep) and, at the end, its resident memory (VmRSS).
# Targets: at most 1.1 wake-ups a second in panel and quiet; quiet at most 1.3x the timer
# program's CPU and at most twice its memory; panel below every peer in CPU and memory;
# sitstand at most 0.03 CPU s a minute and 2.1 wake-ups a second (the pulse, and the desk
# controller's 500 ms tick while it has work).
# Whether each client ran its engine is read from its data file after it ended.
#
# Environment: IDLE (seconds, default 60), SETTLE (seconds, default 15), BUILD_DIR, PEERS,
# THREADS=1 (wake-ups and CPU of each thread as well).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
idle="${IDLE:-60}"
settle="${SETTLE:-15}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
cmake -S "$root/bench/bare" -B "$build/bench-bare" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build/bench-bare" >/dev/null
client="$build/src/app/quillmaren"
bare="$build/bench-bare/bare"
for tool in Xvfb openbox xdotool sqlite3; do
    command -v "$tool" >/dev/null || { echo "idle: $tool is missing (scripts/packages.txt)" >&2; exit 1; }
done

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
DISPLAY="$display" openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 1

data_folder() { echo "$work/$1/home/.local/share/Quillmaren"; }
database() { echo "$(data_folder "$1")/quillmaren.hbd"; }
names=()
declare -A pid_of
start() {   # name command...
    local name="$1"
    shift
    env $(profile_env "$work/$name") QT_QPA_PLATFORM=xcb DISPLAY="$display" "$@" >/dev/null 2>&1 &
    pid_of[$name]=$!
    pids+=($!)
    names+=("$name")
}
visible_windows() { DISPLAY="$display" xdotool search --onlyvisible --pid "$1" 2>/dev/null || true; }
wizard_windows() {   # the visible windows of a client whose title starts with "Setup"
    local window
    for window in $(visible_windows "$1"); do
        case "$(DISPLAY="$display" xdotool getwindowname "$window" 2>/dev/null)" in Setup*) echo "$window" ;; esac
    done
}

# quiet: a first start made the profile; the status panel is turned off as its menu does.
make_profile "$work/quiet"
env $(profile_env "$work/quiet") QT_QPA_PLATFORM=offscreen "$client" -quit >/dev/null 2>&1
sqlite3 "$(database quiet)" "UPDATE Settings SET Value = '0' WHERE Id = 32"   # DisplayStatusPanel
# sitstand: the same, with sit-stand set up for a desk moved by hand.
make_profile "$work/sitstand"
env $(profile_env "$work/sitstand") QT_QPA_PLATFORM=offscreen "$client" -quit >/dev/null 2>&1
sqlite3 "$(database sitstand)" "UPDATE Settings SET Value = '0' WHERE Id = 32;
    UPDATE Settings SET Value = '24' WHERE Id = 317; UPDATE Settings SET Value = '48' WHERE Id = 318;
    UPDATE CurrentState SET Value = '100' WHERE Id = 7"   # display heights; set-up complete
make_profile "$work/panel"
make_profile "$work/timer"
start panel "$client" -enable
start quiet "$client" -enable
start sitstand "$client" -enable
start timer "$bare" --run --timer
for peer in ${PEERS:-}; do
    command -v "$peer" >/dev/null || { echo "idle: $peer is not installed: left out"; continue; }
    make_profile "$work/$(basename "$peer")"
    start "$(basename "$peer")" "$peer"
done

# Windows are closed as a user closes them, once shown (a loaded machine takes a while),
# and again should one still be there: close_shown LISTER PID KEY, where LISTER names the
# function that lists the windows to close.
close_shown() {
    local list="$1" pid="$2" key="$3" window
    for _ in $(seq 60); do [ -n "$($list "$pid")" ] && break; sleep 0.5; done
    sleep 2
    for _ in 1 2 3; do
        for window in $($list "$pid"); do
            DISPLAY="$display" timeout 10 xdotool windowactivate --sync "$window" key --clearmodifiers "$key" 2>/dev/null || true
        done
        sleep 2
        [ -z "$($list "$pid")" ] && break
    done
}
# The wizard of the first start is cancelled, the rest left open; the quiet clients' main
# windows (shown while not signed in) are closed through the window manager.
close_shown wizard_windows "${pid_of[panel]}" Escape
for name in quiet sitstand; do
    close_shown visible_windows "${pid_of[$name]}" alt+F4
done
sleep "$settle"
for name in quiet sitstand; do
    [ -z "$(visible_windows "${pid_of[$name]}")" ] || echo "idle: a window of the $name client is still open" >&2
done
[ -z "$(wizard_windows "${pid_of[panel]}")" ] || echo "idle: the panel client's set-up wizard is still open" >&2

# "nanoseconds on CPU" "wake-ups" of every thread of a process
sample() {
    local cpu=0 wakeups=0 task run voluntary
    for task in /proc/"$1"/task/*; do
        read -r run _ <"$task/schedstat" || continue
        voluntary=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$task/status")
        cpu=$((cpu + run))
        wakeups=$((wakeups + voluntary))
        [ "${THREADS:-0}" = 1 ] && echo "$1 ${task##*/} $run $voluntary $(tr ' ' '_' <"$task/comm")" >>"$work/threads"
    done
    echo "$cpu $wakeups"
}
rss_kib() { awk '/^VmRSS/ { print $2 }' /proc/"$1"/status; }

declare -A cpu0 wake0 cpu1 wake1 rss
for name in "${names[@]}"; do
    kill -0 "${pid_of[$name]}" 2>/dev/null && continue
    status=0
    wait "${pid_of[$name]}" || status=$?
    echo "idle: $name ended before the measurement (exit status $status)" >&2
    log="$(data_folder "$name")/hblog.txt"
    [ -f "$log" ] && { echo "idle: the end of its log:" >&2; tail -n 25 "$log" >&2; }
    exit 1
done
for name in "${names[@]}"; do read -r cpu0[$name] wake0[$name] < <(sample "${pid_of[$name]}"); done
sleep "$idle"
for name in "${names[@]}"; do
    read -r cpu1[$name] wake1[$name] < <(sample "${pid_of[$name]}")
    rss[$name]=$(rss_kib "${pid_of[$name]}")
done

# The clients really ran their engines: ended in order, each has recorded the break settings
# it applied and saved its machines.
engine=()
for name in panel quiet sitstand; do
    kill -TERM "${pid_of[$name]}"
    wait "${pid_of[$name]}" || true
    ran=$(sqlite3 "$(database "$name")" "SELECT (SELECT COUNT(*) FROM Settings WHERE Id BETWEEN 100 AND 113) = 14
        AND (SELECT LENGTH(Value) FROM CurrentState WHERE Id = 5) > 0" 2>/dev/null || true)
    engine+=("$name $([ "$ran" = 1 ] && echo yes || echo NO)")
done

echo "Idle for $idle s after $settle s to settle (Xvfb $display with openbox, no input)"
printf '%-10s %14s %12s %12s %10s %10s\n' case "CPU s/minute" "x timer" "wake-ups/s" "RSS (MiB)" "x timer"
for name in "${names[@]}"; do
    awk -v n="$name" -v c=$((cpu1[$name] - cpu0[$name])) -v w=$((wake1[$name] - wake0[$name])) -v m="${rss[$name]}" \
        -v rc=$((cpu1[timer] - cpu0[timer])) -v rm="${rss[timer]}" -v s="$idle" \
        'BEGIN { printf "%-10s %14.4f %12.2f %12.2f %10.1f %10.2f\n", n, c / 1e9 * 60 / s, (rc > 0 ? c / rc : 0),
                 w / s, m / 1024, m / rm }'
done
echo "Engine running: ${engine[*]}"
# An active sit-stand feature records its desk found (131) at its start.
active=$(sqlite3 "$(database sitstand)" "SELECT COUNT(*) > 0 FROM DeskUse WHERE EventType = 131" 2>/dev/null || true)
echo "Sit-stand active in sitstand: $([ "$active" = 1 ] && echo yes || echo NO)"
if [ "${THREADS:-0}" = 1 ]; then
    echo "Per thread (wake-ups/s, CPU s/minute):"
    awk -v s="$idle" '{ key = $1 " " $2; if (key in first) { printf "  %-8s %-20s %8.2f %10.4f\n", $1, $5,
        ($4 - wake[key]) / s, ($3 - cpu[key]) / 1e9 * 60 / s } else { first[key] = 1; cpu[key] = $3; wake[key] = $4 } }' \
        "$work/threads"
fi

# Targets
verdict() { [ "$1" = 1 ] && echo met || echo "NOT met"; }
per_second() { echo $(( (wake1[$1] - wake0[$1]) * 100 / idle )); }   # hundredths
wake_ok=$(( $(per_second panel) <= 110 && $(per_second quiet) <= 110 ))
cpu_ok=$(( (cpu1[quiet] - cpu0[quiet]) * 10 <= (cpu1[timer] - cpu0[timer]) * 13 ))
rss_ok=$(( rss[quiet] <= 2 * rss[timer] ))
sitstand_ok=$(( (cpu1[sitstand] - cpu0[sitstand]) * 60 / idle <= 30000000 && $(per_second sitstand) <= 210 ))
echo "Target, at most 1.1 wake-ups a second in panel and quiet: $(verdict $wake_ok)"
echo "Target, quiet at most 1.3x the timer program's CPU: $(verdict $cpu_ok)"
echo "Target, quiet at most twice the timer program's memory: $(verdict $rss_ok)"
echo "Target, sitstand at most 0.03 CPU s a minute and 2.1 wake-ups a second: $(verdict $sitstand_ok)"
peers_cpu=1 peers_rss=1 any=0
for name in "${names[@]}"; do
    case "$name" in panel | quiet | sitstand | timer) continue ;; esac
    any=1
    (( cpu1[panel] - cpu0[panel] < cpu1[$name] - cpu0[$name] )) || peers_cpu=0
    (( rss[panel] < rss[$name] )) || peers_rss=0
done
if [ "$any" = 1 ]; then
    echo "Target, panel below every peer's CPU: $(verdict $peers_cpu)"
    echo "Target, panel below every peer's memory: $(verdict $peers_rss)"
fi
