#!/usr/bin/env bash
# Runs the end-to-end tests against a built hvk: e2e/run.sh <path to hvk>
set -uo pipefail
hvk="${1:?usage: e2e/run.sh <path to the hvk program>}"
[ -x "$hvk" ] || { echo "e2e: no program at $hvk"; exit 2; }
hvk="$(cd "$(dirname "$hvk")" && pwd)/$(basename "$hvk")"
cd "$(dirname "$0")"
[ -d node_modules/playwright-core ] || { echo "e2e: run scripts/setup.sh first (playwright-core is missing)"; exit 2; }
[ -x "${HVK_CHROMIUM:-/usr/bin/chromium}" ] || { echo "e2e: Chromium is missing (scripts/setup.sh installs it)"; exit 2; }
# One test file at a time per core, as far as memory holds them (a debug hvk with its Chromium
# takes up to about 1.5 GiB), and never fewer than two; HVK_E2E_JOBS overrides. (Three for every
# two cores ran the suite in 812 s instead of 1,041 s side by side on two cores, but in a later run
# a restarted hvk of the kill test did not stop within its five seconds there.)
# Beyond two cores, two files for every three cores: each file runs hvk, Chromium and node at once,
# and with one file a core on fifteen cores the slowest starts and the typing tests missed their
# bounds.
cores="$(nproc)"
by_cores=$((cores > 2 ? cores * 2 / 3 : cores))
memory_kib="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)"
by_memory=$((memory_kib / (1536 * 1024)))
jobs=$((by_cores < by_memory ? by_cores : by_memory))
jobs="${HVK_E2E_JOBS:-$((jobs < 2 ? 2 : jobs))}"
echo "e2e: $jobs test files at a time"
# The test time of each file goes to e2e/file-times.txt; a short entry per failure, printed last,
# to e2e/failures.txt.
HVK_BIN="$hvk" node --test --test-concurrency="$jobs" --test-reporter=spec --test-reporter-destination=stdout \
  --test-reporter=./lib/fileTimes.mjs --test-reporter-destination=file-times.txt \
  --test-reporter=./lib/failureSummary.mjs --test-reporter-destination=failures.txt tests/
status=$?
if [ "$status" = 0 ]; then echo "e2e: all tests passed"; else cat failures.txt; echo "e2e: FAILED"; fi
exit "$status"
