#!/usr/bin/env bash
# Runs the end-to-end tests against a built hvk: e2e/run.sh <path to hvk>
set -uo pipefail
hvk="${1:?usage: e2e/run.sh <path to the hvk program>}"
[ -x "$hvk" ] || { echo "e2e: no program at $hvk"; exit 2; }
hvk="$(cd "$(dirname "$hvk")" && pwd)/$(basename "$hvk")"
cd "$(dirname "$0")"
[ -d node_modules/playwright-core ] || { echo "e2e: run scripts/setup.sh first (playwright-core is missing)"; exit 2; }
[ -x "${HVK_CHROMIUM:-/usr/bin/chromium-headless-shell}" ] || { echo "e2e: Chromium's headless shell is missing (scripts/setup.sh installs it)"; exit 2; }
# Test files at a time: two for every three cores, and never fewer than six, as far as memory holds
# them (a debug hvk with its Chromium takes up to about 1.5 GiB); HVK_E2E_JOBS overrides. The files
# mostly wait on the app and the page: on two cores, two files at a time kept the cores a quarter
# busy and the suite would have taken two hours. On many cores, one file a core made the starts
# slow beside each other.
cores="$(nproc)"
by_cores=$((cores * 2 / 3 > 6 ? cores * 2 / 3 : 6))
memory_kib="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)"
by_memory=$((memory_kib / (1536 * 1024)))
jobs=$((by_cores < by_memory ? by_cores : by_memory))
jobs="${HVK_E2E_JOBS:-$((jobs < 2 ? 2 : jobs))}"
echo "e2e: $jobs test files at a time"
# The apps' logs of this run only (lib/hvk.mjs writes them, the failure summary reads them).
rm -rf artifacts/logs
# The data folders activated once for the run's logged-in starts (lib/road.mjs): this run's own.
export HVK_E2E_ACTIVATED="$(mktemp -d "${TMPDIR:-/tmp}/hvk-e2e-activated-XXXXXX")"
# The test time of each file goes to e2e/file-times.txt; a short entry per failure, printed last,
# to e2e/failures.txt. The files start longest first (lib/suite.mjs).
# A file that has not ended after half an hour hangs (the slowest, a kill test, takes about eight
# minutes beside the others on two busy cores): it fails with its name and the app's log instead of
# holding the run until CI's own limit, where the files after it in the report's order were never printed.
HVK_BIN="$hvk" node lib/suite.mjs "$jobs" 1800000
status=$?
rm -rf "$HVK_E2E_ACTIVATED"
if [ "$status" = 0 ]; then echo "e2e: all tests passed"; else cat failures.txt; echo "e2e: FAILED"; fi
exit "$status"
