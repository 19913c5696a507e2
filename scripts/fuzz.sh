#!/usr/bin/env bash
# Builds every fuzz target with clang and libFuzzer (the `fuzz` preset, in build/fuzz) and runs
# each for the given seconds (default 60), at most FUZZ_JOBS at a time (default: the machine's cores,
# at most 3).
# Prints per target the executions and the crashes (0, or the crash file), and exits non-zero
# when any target crashed. New inputs go to build/fuzz/corpus/<target>; the seed corpus in the
# sources is only read. Fix the fault behind a crash file, then add the file to the seed corpus.
#
#   scripts/fuzz.sh [seconds] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
cores="$(nproc)"
jobs="${FUZZ_JOBS:-$((cores < 3 ? cores : 3))}"
build=build/fuzz

bash scripts/setup.sh
if ! command -v clang++ >/dev/null || ! compgen -G "/usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null; then
    echo "fuzz: needs clang with libFuzzer (apt-get install clang libclang-rt-14-dev llvm)" >&2
    exit 2
fi
cmake --preset fuzz >/dev/null
manifest="$build/fuzz-targets.txt"
mapfile -t all < <(cut -f1 "$manifest")
targets=("$@")
((${#targets[@]})) || targets=("${all[@]}")
ninja -C "$build" "${targets[@]}"

results="$build/fuzz-results"
rm -rf "$results"
mkdir -p "$results"

run_target() {
    local name="$1" binary corpus dict
    IFS=$'\t' read -r _ binary corpus dict < <(awk -F'\t' -v n="$name" '$1 == n' "$manifest")
    local work="$build/corpus/$name" crashes="$build/crashes/$name"
    mkdir -p "$work" "$crashes"
    local log="$results/$name.log"
    # A crash stops the run; -print_final_stats gives the executions either way.
    local rc=0
    "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$crashes/" ${dict:+"$dict"} "$work" "$corpus" \
        >"$log" 2>&1 || rc=$?
    local runs crash
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
    crash="$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -1)"
    if [ -z "$crash" ] && [ "$rc" -ne 0 ]; then
        crash="exit $rc without a crash file, see $log"
    fi
    printf '%s\t%s\t%s\n' "$name" "${runs:-?}" "${crash:-0}" >"$results/$name.result"
}

running=0
for name in "${targets[@]}"; do
    grep -q "^$name	" "$manifest" || { echo "fuzz: no target $name" >&2; exit 2; }
    run_target "$name" &
    running=$((running + 1))
    if ((running >= jobs)); then
        wait -n
        running=$((running - 1))
    fi
done
wait

status=0
printf '%-28s %14s  %s\n' target executions crashes
for name in "${targets[@]}"; do
    IFS=$'\t' read -r _ runs crash <"$results/$name.result"
    printf '%-28s %14s  %s\n' "$name" "$runs" "$crash"
    [ "$crash" = 0 ] || status=1
done
exit "$status"
