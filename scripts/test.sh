#!/usr/bin/env bash
# Sets up a fresh machine, builds the debug preset (with sanitizers) and runs every test, the
# end-to-end tests in Chromium last.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset debug >/dev/null
cmake --build --preset debug
ctest --preset debug -j "$(nproc)"
# The app in Chromium, end to end.
bash e2e/run.sh build/debug/HVK/hvk
