#!/usr/bin/env bash
# SIGTERM at random moments of a start, from the moment the program is executed on: each ends hvk
# with status 0 and nothing on stderr once hvk's own code runs. Before that the loader maps and
# relocates its libraries and no program can take a signal yet; the runs signalled then are
# counted apart. Usage: sigterm_test.sh HVK [RUNS]
set -u
hvk="$1"
runs="${2:-200}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
# The moments spread over a start as long as this build's (up to its address line).
"$hvk" --data-dir "$work/data" --port 0 >"$work/out" 2>&1 &
pid=$!
start=$(date +%s%N)
until grep -q "HVK is running" "$work/out" 2>/dev/null; do
    kill -0 "$pid" 2>/dev/null || { echo "FAIL: hvk did not start: $(cat "$work/out")"; exit 1; }
    sleep 0.01
done
span=$((($(date +%s%N) - start) / 1000000 + 20))
kill -s TERM "$pid"
wait "$pid"
rm -rf "$work/data"

declare -A statuses
loading=0
for run in $(seq "$runs"); do
    : >"$work/err"
    # A new data folder each time: the first thing hvk's code makes, so it shows that it runs.
    data="$work/data-$run"
    "$hvk" --data-dir "$data" --port 0 >/dev/null 2>"$work/err" &
    pid=$!
    # From the moment the process is hvk (the shell's child before that).
    until [ /proc/"$pid"/exe -ef "$hvk" ]; do
        kill -0 "$pid" 2>/dev/null || break
    done
    moment=$((RANDOM % span))
    sleep "$(printf '0.%03d' "$moment")"
    running=0
    [ -d "$data" ] && running=1
    kill -s TERM "$pid" 2>/dev/null
    wait "$pid"
    rc=$?
    rm -rf "$data"
    if [ "$running" = 0 ] && [ "$rc" = 143 ]; then
        loading=$((loading + 1))
        continue
    fi
    statuses[$rc]=$((${statuses[$rc]:-0} + 1))
    if [ "$rc" != 0 ] || [ -s "$work/err" ]; then
        echo "FAIL: SIGTERM at ${moment} ms: exit status $rc, stderr: $(cat "$work/err")"
        failures=$((failures + 1))
    fi
done
summary=""
for rc in "${!statuses[@]}"; do summary+=" status $rc: ${statuses[$rc]};"; done
echo "$runs SIGTERMs within the first $span ms:$summary ended by the signal while the libraries loaded: $loading"
exit $((failures > 0))
