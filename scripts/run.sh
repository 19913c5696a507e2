#!/usr/bin/env bash
# Sets up a fresh machine, builds the release preset and starts hvk (offline mode unless told otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target hvk
exec build/release/HVK/hvk "$@"
