#!/usr/bin/env bash
# SIGTERM at random moments of a start, from the moment the program is executed on: each ends hvk
# with status 0 and nothing on stderr, also while the loader still maps the program's libraries
# (the launcher has blocked the signal by then). Usage: sigterm_test.sh HVK [RUNS]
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
guard=$((span * 20 / 1000 + 10))
kill -s TERM "$pid"
wait "$pid"
rm -rf "$work/data"

declare -A statuses
early=0
for run in $(seq "$runs"); do
    : >"$work/err"
    # A new data folder each time: the first thing hvk's code makes, so it shows that it runs.
    data="$work/data-$run"
    "$hvk" --data-dir "$data" --port 0 >/dev/null 2>"$work/err" &
    pid=$!
    # From the moment the process is no longer the shell's child: the launcher, or already the
    # program it executes.
    while [ /proc/"$pid"/exe -ef "$BASH" ]; do
        kill -0 "$pid" 2>/dev/null || break
    done
    moment=$((RANDOM % span))
    sleep "$(printf '%d.%03d' $((moment / 1000)) $((moment % 1000)))"
    [ -d "$data" ] || early=$((early + 1))
    kill -s TERM "$pid" 2>/dev/null
    # A start that does not end after its SIGTERM is the fault this looks for; how long the runs
    # take together depends on the machine's load, so only each run's end is bounded, by a
    # multiple of the start measured on the same machine.
    sleep "$guard" &
    guardPid=$!
    ended=""
    wait -n -p ended "$pid" "$guardPid"
    rc=$?
    hung=0
    if [ "$ended" = "$guardPid" ]; then
        hung=1
        kill -s KILL "$pid" 2>/dev/null
        wait "$pid"
        rc=$?
    else
        # KILL: a child not yet become sleep would run this shell's exit trap on a TERM.
        kill -s KILL "$guardPid" 2>/dev/null
        wait "$guardPid" 2>/dev/null
    fi
    rm -rf "$data"
    statuses[$rc]=$((${statuses[$rc]:-0} + 1))
    if [ "$hung" = 1 ]; then
        echo "FAIL: SIGTERM at ${moment} ms: hvk had not ended ${guard} s later"
        failures=$((failures + 1))
    elif [ "$rc" != 0 ] || [ -s "$work/err" ]; then
        echo "FAIL: SIGTERM at ${moment} ms: exit status $rc, stderr: $(cat "$work/err")"
        failures=$((failures + 1))
    fi
done
summary=""
for rc in "${!statuses[@]}"; do summary+=" status $rc: ${statuses[$rc]};"; done
echo "$runs SIGTERMs within the first $span ms:$summary sent before hvk's code made its data folder: $early"
exit $((failures > 0))
