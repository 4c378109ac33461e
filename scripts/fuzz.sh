#!/usr/bin/env bash
# scripts/fuzz.sh [SECONDS]: builds the fuzz targets of tests/fuzz/ with clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer in a build folder of their own
# (build-fuzz/, or FUZZ_BUILD_DIR) and runs each for SECONDS (default 60). The corpus each
# run grows is kept in <build>/corpus/<target>/ for the next run; the seeds in
# tests/fuzz/seeds/<target>/ are read as well. Inputs that crash, leak, hang or trip a
# sanitizer are copied into the target's seeds, so that the normal test run replays them
# from then on. FUZZ_TARGETS="a b" runs only those; JOBS sets the build's parallelism.
# Prints one line per target with its runs; exits non-zero when any target failed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
jobs="${JOBS:-3}"

# clang and its sanitizer and libFuzzer runtimes: only this script needs them.
runtime() { clang -print-resource-dir 2>/dev/null | sed 's|$|/lib/linux/libclang_rt.fuzzer-x86_64.a|'; }
if ! command -v clang++ >/dev/null || [ ! -e "$(runtime)" ]; then
    echo "fuzz.sh: installing clang and its runtimes (clang, libclang-rt-14-dev)"
    apt-get install -y --no-install-recommends clang libclang-rt-14-dev >/dev/null
fi

flags="-fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DQM_FUZZ=ON >/dev/null

targets="${FUZZ_TARGETS:-$(grep -oP '^qm_add_fuzz_target\(\K[A-Za-z0-9_]+' "$root/tests/fuzz/CMakeLists.txt" | tr '\n' ' ')}"
# Only the targets and the libraries they use are built.
cmake --build "$build" --parallel "$jobs" --target $(for t in $targets; do printf 'fuzz_%s ' "$t"; done)

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:detect_odr_violation=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$root/tests/fuzz/lsan.supp:print_suppressions=0}"
export QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES='*=false'
failed=0
summary="$build/fuzz-summary.txt"
: >"$summary"
for target in $targets; do
    seeds="$root/tests/fuzz/seeds/$target"
    corpus="$build/corpus/$target"
    artifacts="$build/artifacts/$target/"
    log="$build/logs/$target.log"
    mkdir -p "$corpus" "$artifacts" "$(dirname "$log")"
    dict=()
    [ -f "$root/tests/fuzz/$target.dict" ] && dict=(-dict="$root/tests/fuzz/$target.dict")
    # <target>.options: more libFuzzer arguments, one a line ("#" starts a comment).
    extra=()
    [ -f "$root/tests/fuzz/$target.options" ] && mapfile -t extra < <(grep -v '^\s*\(#\|$\)' "$root/tests/fuzz/$target.options")
    leaks="$ASAN_OPTIONS"
    [[ " ${extra[*]} " == *" -detect_leaks=0 "* ]] && leaks="${ASAN_OPTIONS/detect_leaks=1/detect_leaks=0}"
    status=ok
    if ! (cd "$build" && ASAN_OPTIONS="$leaks" "$build/tests/fuzz/fuzz_$target" "${dict[@]}" "${extra[@]}" \
            -max_total_time="$seconds" -timeout=10 \
            -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$artifacts" "$corpus" "$seeds") >"$log" 2>&1; then
        status=FAILED
        failed=1
    fi
    # Whatever failed joins the seeds, so that the replay test keeps it from coming back.
    for artifact in "$artifacts"*; do
        [ -f "$artifact" ] || continue
        cp "$artifact" "$seeds/" && rm -f "$artifact"
        status=FAILED
        failed=1
    done
    runs=$(grep -oP 'stat::number_of_executed_units:\s*\K[0-9]+' "$log" | tail -1 || true)
    printf '%-20s %10s runs in %ss  %s  (%s)\n' "$target" "${runs:-?}" "$seconds" "$status" "$log" | tee -a "$summary"
done
exit "$failed"
