#!/usr/bin/env bash
# Builds the release preset and runs every benchmark, printing its figures.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
for b in build/release/bench/bench_*; do
  echo "== ${b##*/}"
  "$b" "$@"
done
