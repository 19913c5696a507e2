#!/usr/bin/env bash
# Sets up a fresh machine, builds the debug preset (with sanitizers) and runs every test: the unit
# tests (CTest) and the end-to-end tests in Chromium at once. The header check (each header compiled
# on its own) runs beside them, at the lowest priority: they mostly wait on the app and the browser.
set -euo pipefail
cd "$(dirname "$0")/.."
phase() { echo "test: $1 took $((SECONDS - phase_start)) s"; phase_start=$SECONDS; }
phase_start=$SECONDS
bash scripts/setup.sh
phase "the setup"
cmake --preset debug >/dev/null
# One compile a core (more only crowd the memory), as far as the memory holds them at 3 GB each: the
# longest unity batches of the sanitizer build take up to 1.9 GB, most far less; the whole-app
# programs link one at a time.
cores="$(nproc)"
memory_kib="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)"
by_memory=$((memory_kib / (3 * 1024 * 1024)))
build_jobs=$((cores < by_memory ? cores : by_memory))
build_jobs=$((build_jobs < 1 ? 1 : build_jobs))
echo "test: $build_jobs build jobs at a time"
cmake --build --preset debug -- -j "$build_jobs"
phase "the build"
check_log=build/debug/header_check.log
# A session of its own, so that a failing test ends the check's compiles too.
setsid nice -n 19 cmake --build --preset debug --target header_check >"$check_log" 2>&1 &
check=$!
trap 'kill -- -"$check" 2>/dev/null || true' EXIT
# CTest beside the end-to-end tests: these mostly wait on the app and the browser, so on two cores
# the unit tests finish within them instead of three to four minutes before them. At a lower
# priority than the browser tests, whose waits are bounded: where every core runs a browser test,
# unit tests at the same priority starved the activations of their starts beyond those bounds.
ctest_log=build/debug/ctest.log
# The program tests (hvk and each variant) start a whole-app sanitizer program a score of times
# within their minute and wait for its signals: they run alone, after the browser tests.
setsid nice -n 10 ctest --preset debug -j "$(nproc)" -E '_program$' >"$ctest_log" 2>&1 &
unit=$!
trap 'kill -- -"$check" 2>/dev/null || true; kill -- -"$unit" 2>/dev/null || true' EXIT
# The app in Chromium, end to end.
e2e_status=0
bash e2e/run.sh build/debug/HVK/hvk || e2e_status=$?
phase "the end-to-end tests"
unit_status=0
wait "$unit" || unit_status=$?
if [ "$unit_status" != 0 ]; then
  tail -n 120 "$ctest_log"
  echo "CTest: FAILED (all of it in $ctest_log)"
  exit 1
fi
tail -n 3 "$ctest_log"
ctest --preset debug -R '_program$'
echo "CTest: every unit test passed (beside the end-to-end tests, the program tests after them)"
[ "$e2e_status" = 0 ] || exit "$e2e_status"
if ! wait "$check"; then
  grep -B2 -A12 "error:" "$check_log" | head -80
  echo "header check: FAILED (all of it in $check_log)"
  exit 1
fi
phase "the rest of the header check"
echo "header check: every header compiles on its own"
