#!/usr/bin/env bash
# Builds the bench preset (the release build with the gallery and the benchmarks) and runs every
# benchmark, printing its figures, and at the end the browser benchmarks' figures as one table
# (with the load of the machine beside it). BENCH_CPUS (say 11-14) pins every program to those
# cores.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset bench >/dev/null
cmake --build --preset bench
BENCH_TABLE="$(mktemp)"
export BENCH_TABLE
trap 'rm -f "$BENCH_TABLE" "$BENCH_TABLE".*.json' EXIT
if [ -n "${BENCH_CPUS:-}" ]; then
  pin() { taskset -c "$BENCH_CPUS" "$@"; }
else
  pin() { "$@"; }
fi
# The programs of Google Benchmark write their figures for the table too (the others take no
# options and write none).
for b in build/bench/bench/bench_*; do
  echo "== ${b##*/}"
  pin "$b" --benchmark_out="$BENCH_TABLE.${b##*/}.json" --benchmark_out_format=json "$@"
done
# The tap round trip in Chromium, against a bare echo through the same server.
echo "== tap round trip (e2e/bench/tap_roundtrip.mjs)"
HVK_BIN="$PWD/build/bench/HVK/hvk" ECHO_BIN="$PWD/build/bench/bench/bench_shell_tap_roundtrip" \
  WEB_ROOT="$PWD/web" pin node e2e/bench/tap_roundtrip.mjs
# Keystrokes and row taps on screens with long lists, in Chromium.
echo "== updates in long lists (e2e/bench/list_updates.mjs)"
HVK_BIN="$PWD/build/bench/HVK/hvk" ECHO_BIN="$PWD/build/bench/bench/bench_shell_tap_roundtrip" \
  WEB_ROOT="$PWD/web" pin node e2e/bench/list_updates.mjs
# Start-up in Chromium, against the bare `hvk --help` process.
echo "== start-up (e2e/bench/startup.mjs)"
HVK_BIN="$PWD/build/bench/HVK/hvk" pin node e2e/bench/startup.mjs
# Taps, scrolling and typing in the transactions list with 1,000 rows, in Chromium.
echo "== transactions list with 1,000 rows (e2e/bench/transactions_list.mjs)"
HVK_BIN="$PWD/build/bench/HVK/hvk" pin node e2e/bench/transactions_list.mjs
# The transactions list at 100, 500, 2,000 and 5,000 rows: taps, keystrokes, a changed row and
# hvk's memory per row, in Chromium.
echo "== transactions list by its rows (e2e/bench/list_scaling.mjs)"
HVK_BIN="$PWD/build/bench/HVK/hvk" pin node e2e/bench/list_scaling.mjs
# From the send button of a filled account transfer to the success screen, in Chromium.
echo "== payment submit (e2e/bench/payment_submit.mjs)"
HVK_BIN="$PWD/build/bench/HVK/hvk" pin node e2e/bench/payment_submit.mjs
# From choosing a PDF bill in "Open in the app" to the wizard filled from it, in Chromium.
echo "== PDF bill to the wizard (e2e/bench/qr_pdf_bill.mjs)"
HVK_BIN="$PWD/build/bench/HVK/hvk" pin node e2e/bench/qr_pdf_bill.mjs
# Keystrokes and row taps on the pending payments screen with 1,000 payments, in Chromium.
echo "== pending payments with 1,000 rows (e2e/bench/payments_list.mjs)"
HVK_BIN="$PWD/build/bench/HVK/hvk" pin node e2e/bench/payments_list.mjs
# Row taps on the cards, the documents and the stock-exchange orders with 1,000 rows each.
echo "== cards with 1,000 rows (e2e/bench/cards_list.mjs)"
HVK_BIN="$PWD/build/bench/HVK/hvk" pin node e2e/bench/cards_list.mjs
for list in documents orders; do
  echo "== $list with 1,000 rows (e2e/bench/feature_lists.mjs $list)"
  HVK_BIN="$PWD/build/bench/HVK/hvk" pin node e2e/bench/feature_lists.mjs "$list"
done
# A sheet, an alert and a full-screen cover over the transactions list with 1,000 rows.
echo "== layers over the list with 1,000 rows (e2e/bench/layers_over_list.mjs)"
HVK_BIN="$PWD/build/bench/HVK/hvk" ECHO_BIN="$PWD/build/bench/bench/bench_shell_tap_roundtrip" \
  WEB_ROOT="$PWD/web" pin node e2e/bench/layers_over_list.mjs
# The five-year custody chart of 1,300 points: its drawing and a drag across it.
echo "== custody chart (e2e/bench/custody_chart.mjs)"
HVK_BIN="$PWD/build/bench/HVK/hvk" pin node e2e/bench/custody_chart.mjs
# hvk's resident and private memory over a session of the offline demo (every tab, three rounds).
echo "== memory over an offline session (e2e/bench/session_memory.mjs)"
HVK_BIN="$PWD/build/bench/HVK/hvk" pin node e2e/bench/session_memory.mjs
echo "== the figures ($(uptime))"
node e2e/bench/table.mjs "$BENCH_TABLE"
