#!/usr/bin/env bash
# Runs the end-to-end tests against a built hvk: e2e/run.sh <path to hvk>
set -uo pipefail
hvk="${1:?usage: e2e/run.sh <path to the hvk program>}"
[ -x "$hvk" ] || { echo "e2e: no program at $hvk"; exit 2; }
hvk="$(cd "$(dirname "$hvk")" && pwd)/$(basename "$hvk")"
cd "$(dirname "$0")"
[ -d node_modules/playwright-core ] || { echo "e2e: run scripts/setup.sh first (playwright-core is missing)"; exit 2; }
[ -x "${HVK_CHROMIUM:-/usr/bin/chromium}" ] || { echo "e2e: Chromium is missing (scripts/setup.sh installs it)"; exit 2; }
HVK_BIN="$hvk" node --test --test-concurrency=2 --test-reporter=spec tests/
status=$?
if [ "$status" = 0 ]; then echo "e2e: all tests passed"; else echo "e2e: FAILED"; fi
exit "$status"
