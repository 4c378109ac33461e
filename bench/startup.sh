#!/usr/bin/env bash
# Start-up cost of the client against a bare Qt Widgets program (not a test).
#
# Measures, side by side in one hyperfine run:
#   fresh     quillmaren -quit on a new profile (everything the first start creates)
#   existing  quillmaren -quit on a profile a previous start left behind
#   bare      a program that constructs a QApplication and exits
# then the peak resident memory of each with /usr/bin/time -v, then the CPU time (user and
# system) of existing and bare, the median of CPU_RUNS runs taken in turns, and prints the
# ratios. Target: on an existing profile at most 1.5x the bare program's CPU and memory.
#
# Environment: RUNS (default 30), CPU_RUNS (default 21), BUILD_DIR, QT_QPA_PLATFORM (default
# offscreen).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
runs="${RUNS:-30}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

"$root/scripts/setup.sh"
"$root/scripts/build.sh" >/dev/null
cmake -S "$root/bench/bare" -B "$build/bench-bare" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$build/bench-bare" >/dev/null

client="$build/src/app/quillmaren"
bare="$build/bench-bare/bare"
for tool in hyperfine /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "startup: $tool is missing (scripts/packages.txt)" >&2; exit 1; }
done

# Private profiles in $work: the client never touches the real one.
source "$root/bench/profile.sh"

fresh="$work/fresh"
existing="$work/existing"
make_profile "$existing"
env $(profile_env "$existing") "$client" -quit    # leaves what a first start leaves

fresh_cmd="env $(profile_env "$fresh") $client -quit"
existing_cmd="env $(profile_env "$existing") $client -quit"
bare_cmd="env $(profile_env "$existing") $bare"

hyperfine --style basic --runs "$runs" --warmup 3 --export-csv "$work/times.csv" \
    --prepare "rm -rf $fresh && mkdir -p $fresh/home $fresh/tmp && mkdir -m 0700 $fresh/run" -n fresh "$fresh_cmd" \
    --prepare "true" -n existing "$existing_cmd" \
    --prepare "true" -n bare "$bare_cmd"

# Peak resident set size in KiB: the largest of five runs.
peak_kib() {
    local prepare="$1" command="$2" peak=0 kib
    for _ in 1 2 3 4 5; do
        eval "$prepare"
        kib=$(/usr/bin/time -v $command 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ { print $2 }')
        [ "$kib" -gt "$peak" ] && peak="$kib"
    done
    echo "$peak"
}
mem_fresh=$(peak_kib "make_profile $fresh" "$fresh_cmd")
mem_existing=$(peak_kib "true" "$existing_cmd")
mem_bare=$(peak_kib "true" "$bare_cmd")

mean_ms() { awk -F, -v name="$1" '$1 == name { printf "%.1f", $2 * 1000 }' "$work/times.csv"; }
t_fresh=$(mean_ms fresh)
t_existing=$(mean_ms existing)
t_bare=$(mean_ms bare)

# CPU time of one run of each, in turns, so that a busy machine weighs on both alike; the
# medians in ms, "existing bare".
cpu_medians() {
    python3 - "$existing_cmd" "$bare_cmd" "${CPU_RUNS:-21}" <<'PYTHON'
import resource, shlex, statistics, subprocess, sys
commands, runs = sys.argv[1:3], int(sys.argv[3])
def cpu(command):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    subprocess.run(shlex.split(command), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return (after.ru_utime - before.ru_utime + after.ru_stime - before.ru_stime) * 1000
samples = [[], []]
for _ in range(runs):
    for i, command in enumerate(commands):
        samples[i].append(cpu(command))
print(" ".join("%.2f" % statistics.median(s) for s in samples))
PYTHON
}
read -r cpu_existing cpu_bare < <(cpu_medians)

echo
echo "Start-up ($runs runs, QT_QPA_PLATFORM=$QT_QPA_PLATFORM)"
printf '%-10s %12s %10s %14s %10s\n' case "mean (ms)" "x bare" "peak RSS (MiB)" "x bare"
for row in "fresh $t_fresh $mem_fresh" "existing $t_existing $mem_existing" "bare $t_bare $mem_bare"; do
    set -- $row
    awk -v n="$1" -v t="$2" -v m="$3" -v tb="$t_bare" -v mb="$mem_bare" \
        'BEGIN { printf "%-10s %12.1f %10.2f %14.1f %10.2f\n", n, t, t / tb, m / 1024, m / mb }'
done
awk -v c="$cpu_existing" -v cb="$cpu_bare" -v n="${CPU_RUNS:-21}" 'BEGIN {
    printf "\nCPU, median of %d runs in turns: existing %.2f ms, bare %.2f ms, %.2fx bare\n", n, c, cb, c / cb
}'
awk -v c="$cpu_existing" -v cb="$cpu_bare" -v m="$mem_existing" -v mb="$mem_bare" 'BEGIN {
    ok = (c / cb <= 1.5 && m / mb <= 1.5)
    printf "Target (existing profile, at most 1.5x bare in CPU and memory): %s\n", ok ? "met" : "NOT met"
}'
