#!/usr/bin/env bash
# Sets up a fresh machine, builds the debug preset (with sanitizers) and runs every test, the
# end-to-end tests in Chromium last. The header check (each header compiled on its own) runs beside
# the tests, at the lowest priority: they mostly wait on the app and the browser.
set -euo pipefail
cd "$(dirname "$0")/.."
phase() { echo "test: $1 took $((SECONDS - phase_start)) s"; phase_start=$SECONDS; }
phase_start=$SECONDS
bash scripts/setup.sh
phase "the setup"
cmake --preset debug >/dev/null
cmake --build --preset debug
phase "the build"
check_log=build/debug/header_check.log
# A session of its own, so that a failing test ends the check's compiles too.
setsid nice -n 19 cmake --build --preset debug --target header_check >"$check_log" 2>&1 &
check=$!
trap 'kill -- -"$check" 2>/dev/null || true' EXIT
ctest --preset debug -j "$(nproc)"
phase "CTest"
# The app in Chromium, end to end.
bash e2e/run.sh build/debug/HVK/hvk
phase "the end-to-end tests"
if ! wait "$check"; then
  grep -B2 -A12 "error:" "$check_log" | head -80
  echo "header check: FAILED (all of it in $check_log)"
  exit 1
fi
phase "the rest of the header check"
echo "header check: every header compiles on its own"
