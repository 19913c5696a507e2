#!/usr/bin/env bash
# Runs the hvk program as a user would: help, wrong options, and a clean end on SIGTERM.
set -u
hvk="$(realpath "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Exit code, stdout and stderr of one run.
run() {
    "$hvk" "$@" >"$work/out" 2>"$work/err"
    echo $? >"$work/rc"
}

run --help
[ "$(cat "$work/rc")" = 0 ] || fail "--help exits with $(cat "$work/rc")"
for option in --help --base-url --port --data-dir --language; do
    grep -q -- "$option" "$work/out" || fail "--help does not list $option"
done

for arguments in "--port 0x" "--bogus" "--base-url ftp://x" "--port" "--data-dir="; do
    # shellcheck disable=SC2086 # split the arguments on purpose
    run $arguments --data-dir "$work/never"
    [ "$(cat "$work/rc")" = 2 ] || fail "'$arguments' exits with $(cat "$work/rc"), expected 2"
    lines=$(wc -l <"$work/err")
    [ "$lines" = 1 ] || fail "'$arguments' writes $lines lines to stderr"
    grep -q '^hvk: .* (see --help)$' "$work/err" || fail "'$arguments' stderr: $(cat "$work/err")"
    [ -s "$work/out" ] && fail "'$arguments' writes to stdout: $(cat "$work/out")"
done
[ -e "$work/never" ] && fail "a rejected command line created the data folder"

# The launcher hands the program beside it its arguments and environment unchanged, with SIGINT and
# SIGTERM blocked from the start (bits 2 and 15 of the blocked mask), and refuses clearly without it.
program="$(basename "$hvk")-program"
mkdir "$work/launcher"
cp "$hvk" "$work/launcher/"
launcher="$work/launcher/$(basename "$hvk")"
"$launcher" --help >"$work/out" 2>"$work/err"
rc=$?
[ "$rc" = 127 ] || fail "the launcher without $program exits with $rc, expected 127"
grep -q "^hvk: cannot start the program $work/launcher/$program: No such file or directory$" "$work/err" ||
    fail "the launcher without its program: $(cat "$work/err")"
cat >"$work/launcher/$program" <<'EOF_PROGRAM'
#!/usr/bin/env bash
printf '%s\n' "$0" "$@" "$HVK_LAUNCHER_CHECK"
sed -n 's/^SigBlk:[[:space:]]*//p' /proc/self/status
EOF_PROGRAM
chmod +x "$work/launcher/$program"
HVK_LAUNCHER_CHECK="an env value" "$launcher" "two words" "" "--x=ü" >"$work/out" 2>"$work/err"
expected="$work/launcher/$program
two words

--x=ü
an env value"
[ "$(head -n 5 "$work/out")" = "$expected" ] || fail "the launcher passed on: $(cat "$work/out")"
mask=$(sed -n 6p "$work/out")
[ $((0x${mask:-0} & 0x4002)) = $((0x4002)) ] || fail "the launcher left SIGINT or SIGTERM unblocked: '$mask'"
# The program's own folder, found from the launcher's file, not from how it was named.
ln -s "$launcher" "$work/hvk-link"
"$work/hvk-link" ok >"$work/out" 2>"$work/err"
[ "$(sed -n 2p "$work/out")" = ok ] || fail "the launcher through a link: $(cat "$work/out" "$work/err")"

# A data folder that cannot be created is a clear error, not a crash.
touch "$work/file"
run --data-dir "$work/file/hvk"
[ "$(cat "$work/rc")" = 1 ] || fail "an unusable data folder exits with $(cat "$work/rc"), expected 1"
grep -q "^hvk: cannot create the data folder" "$work/err" || fail "unusable data folder: $(cat "$work/err")"

# A device page without its vendored scripts stops hvk at start with one line, instead of serving
# a page that never connects.
web="$(cd "$(dirname "$0")/../../web" && pwd)"
mkdir -p "$work/web"
for entry in "$web"/*; do
    [ "$(basename "$entry")" = node_modules ] || ln -s "$entry" "$work/web/"
done
HVK_WEB_ROOT="$work/web" timeout 20 "$hvk" --data-dir "$work/incomplete" --port 0 >"$work/out" 2>"$work/err"
rc=$?
[ "$rc" = 1 ] || fail "a page without its vendored scripts exits with $rc, expected 1"
[ "$(wc -l <"$work/err")" = 1 ] || fail "incomplete page: stderr is not one line: $(cat "$work/err")"
grep -q "^hvk: .*node_modules/idiomorph/dist/idiomorph.esm.js.*npm ci" "$work/err" ||
    fail "incomplete page message: $(cat "$work/err")"
grep -q "HVK is running" "$work/out" && fail "hvk served a page without its vendored scripts"

# Empties the output files before a program starts in the background: its own redirection happens
# in the child, which a busy machine may run after the first look at the file, and the last run's
# lines would then be read as this one's.
fresh_output() {
    : >"$work/out"
    : >"$work/err"
}
# Waits until file $1 holds a line matching $2 or process $3 has ended. Bounded only against a
# hang: a busy machine may take long to start a debug build.
until_line() {
    for _ in $(seq 1200); do
        grep -q "$2" "$1" 2>/dev/null && return 0
        kill -0 "$3" 2>/dev/null || { grep -q "$2" "$1" 2>/dev/null; return; }
        sleep 0.1
    done
    return 1
}
# Waits until process $1 has ended, bounded only against a hang.
until_ended() {
    for _ in $(seq 600); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    return 1
}

# Started, then ended by a signal: exit 0, nothing on stderr.
for signal in TERM INT; do
    data="$work/data-$signal/nested"
    fresh_output
    "$hvk" --data-dir "$data" --language de --port 0 >"$work/out" 2>"$work/err" &
    pid=$!
    until_line "$work/out" "HVK runs" "$pid"
    grep -q "HVK runs in offline mode; data folder: $data" "$work/out" || fail "start line: $(cat "$work/out")"
    until_line "$work/out" "HVK is running" "$pid"
    grep -Eq '^HVK is running: open http://127\.0\.0\.1:[0-9]+/\?token=[0-9a-f]{32} in a browser$' "$work/out" ||
        fail "address line: $(cat "$work/out")"
    [ -d "$data" ] || fail "the data folder was not created"
    # A program that starts a demonstration identity provider hands it none of its sockets (the
    # demo's listening ones among them).
    if grep -q "The demonstration identity provider answers at" "$work/out"; then
        children=$(pgrep -P "$pid")
        [ -n "$children" ] || fail "no identity provider process under hvk"
        own=$(find /proc/"$pid"/fd -lname 'socket:*' -printf '%l\n' | sort -u)
        [ -n "$own" ] || fail "hvk holds no socket"
        for child in $children; do
            inherited=$(comm -12 <(echo "$own") <(find /proc/"$child"/fd -lname 'socket:*' -printf '%l\n' | sort -u))
            [ -z "$inherited" ] || fail "the provider (process $child) holds hvk's sockets: $inherited"
        done
    fi
    kill -s "$signal" "$pid"
    if ! until_ended "$pid"; then
        fail "SIG$signal did not end hvk"
        kill -s KILL "$pid"
    fi
    wait "$pid"
    rc=$?
    [ "$rc" = 0 ] || fail "SIG$signal: exit code $rc"
    [ -s "$work/err" ] && fail "SIG$signal: stderr: $(cat "$work/err")"
done

# Live mode names its back-end.
fresh_output
"$hvk" --data-dir "$work/live" --base-url https://bank.example/ebanking >"$work/out" 2>"$work/err" &
pid=$!
# The signal handlers are in place once the address is printed.
until_line "$work/out" "HVK is running" "$pid"
grep -q "HVK runs in live mode with the back-end https://bank.example/ebanking; data folder: $work/live" "$work/out" ||
    fail "live start line: $(cat "$work/out")"
kill -s TERM "$pid"
wait "$pid" || fail "live mode: exit code $?"

# A text table that does not parse stops the app at start, naming its file and line, whatever
# the language.
resources="$(cd "$(dirname "$0")/../../resources" && pwd)"
mkdir -p "$work/res"
for entry in "$resources"/*; do
    [ "$(basename "$entry")" = Texts ] || ln -s "$entry" "$work/res/"
done
cp -r "$resources/Texts" "$work/res/Texts"
printf '"broken" "no equals sign";\n' >>"$work/res/Texts/de.lproj/Localizable.strings"
line=$(wc -l <"$work/res/Texts/de.lproj/Localizable.strings")
HVK_RESOURCES="$work/res" run --data-dir "$work/broken" --language en --port 0
[ "$(cat "$work/rc")" = 0 ] && fail "a broken text table did not stop the app"
grep -q "de.lproj/Localizable.strings:$line: " "$work/err" || fail "broken table message: $(cat "$work/err")"
grep -q "HVK is running" "$work/out" && fail "the app served its screen with a broken text table"

# A server configuration that cannot be read stops a live start too, instead of leaving the
# back-end without pinned keys.
mkdir -p "$work/res-config/Configuration"
for entry in "$resources"/*; do
    [ "$(basename "$entry")" = Configuration ] || ln -s "$entry" "$work/res-config/"
done
for entry in "$resources"/Configuration/*; do
    [ "$(basename "$entry")" = url_config.json ] || ln -s "$entry" "$work/res-config/Configuration/"
done
for broken in folder pipe cut; do
    config="$work/res-config/Configuration/url_config.json"
    rm -rf "$config"
    case "$broken" in
    folder) mkdir "$config" ;;
    pipe) mkfifo "$config" ;;
    cut) head -c 100 "$resources/Configuration/url_config.json" >"$config" ;;
    esac
    HVK_RESOURCES="$work/res-config" timeout -k 5 20 "$hvk" --data-dir "$work/config-$broken" --port 0 \
        --base-url https://bank.example/ebanking >"$work/out" 2>"$work/err"
    rc=$?
    [ "$rc" = 0 ] && fail "url_config.json ($broken) did not stop the app"
    { [ "$rc" = 124 ] || [ "$rc" = 137 ]; } && fail "url_config.json ($broken) held the start up"
    grep -q "Configuration/url_config.json" "$work/err" || fail "url_config.json ($broken) message: $(cat "$work/err")"
    grep -q "HVK is running" "$work/out" && fail "the app served its screen with url_config.json ($broken)"
done

# A file named with --open: any valid path works (blanks, umlauts, a leading dot, a file URL as
# typed), its copy in the inbox is the owner's alone, a file too large is named on stderr and the
# app starts without it, and the temporary folder goes when hvk ends.
pdf="$resources/VestrelSDK_VestrelSecureMail.bundle/attachment_ATT-2025-0501.pdf"
bills="$work/Rechnungen März 2026"
mkdir -p "$bills"
cp "$pdf" "$bills/Strom Zürich Ärger.pdf"
cp "$pdf" "$bills/..pdf"
truncate -s 65M "$bills/gross.pdf" # sparse
runtime="$work/runtime"
mkdir -m 700 "$runtime"

# Starts hvk (umask 022, as most shells have it) and waits for its address line; its pid in $pid.
start_hvk() {
    fresh_output
    (cd "${start_in:-.}" && umask 022 && XDG_RUNTIME_DIR="$runtime" exec "$hvk" "$@" >"$work/out" 2>"$work/err") &
    pid=$!
    until_line "$work/out" "HVK is running" "$pid"
}
stop_hvk() {
    kill -s TERM "$pid"
    wait "$pid"
}

n=0
while IFS='|' read -r value copy; do
    n=$((n + 1))
    data="$work/open-$n"
    if ! start_hvk --data-dir "$data" --port 0 --open "$value"; then
        fail "--open '$value' did not start: $(cat "$work/err")"
        kill -s KILL "$pid" 2>/dev/null
        continue
    fi
    [ -s "$work/err" ] && fail "--open '$value': stderr: $(cat "$work/err")"
    # The wizard looks into the temporary folder for the opened file once the app runs.
    for _ in $(seq 1200); do
        [ -n "$(find "$runtime" -maxdepth 1 -name 'hvk-*')" ] && break
        sleep 0.1
    done
    made=$(find "$runtime" -maxdepth 1 -name 'hvk-*' -perm 700)
    [ -n "$made" ] || fail "--open '$value': no private temporary folder in the runtime folder"
    cmp -s "$pdf" "$data/Inbox/$copy" || fail "--open '$value': no copy Inbox/$copy: $(ls -A "$data/Inbox" 2>&1)"
    [ "$(stat -c %a "$data/Inbox")" = 700 ] || fail "--open '$value': Inbox is $(stat -c %a "$data/Inbox")"
    [ "$(stat -c %a "$data/Inbox/$copy" 2>/dev/null)" = 600 ] ||
        fail "--open '$value': the copy is $(stat -c %a "$data/Inbox/$copy" 2>&1)"
    stop_hvk || fail "--open '$value': exit code $?"
done <<EOF_CASES
$bills/Strom Zürich Ärger.pdf|Strom Zürich Ärger.pdf
file://$bills/Strom Zürich Ärger.pdf|Strom Zürich Ärger.pdf
$bills/..pdf|file.pdf
EOF_CASES

if start_hvk --data-dir "$work/open-large" --port 0 --open "$bills/gross.pdf"; then
    [ "$(cat "$work/err")" = "hvk: --open $bills/gross.pdf: larger than 64 MiB; starting without it" ] ||
        fail "too large a file: stderr: $(cat "$work/err")"
    [ -n "$(ls -A "$work/open-large/Inbox" 2>/dev/null)" ] && fail "too large a file was copied"
    stop_hvk || fail "too large a file: exit code $?"
else
    fail "too large a file stopped hvk at start: $(cat "$work/err")"
    kill -s KILL "$pid" 2>/dev/null
fi

# The runtime folder is shared by runs on other data folders: a start removes the temporary folder
# of a run killed with -9 there and keeps the one of a run still going.
runtime_folders() { find "$runtime" -maxdepth 1 -name 'hvk-*' | sort; }
# Starts hvk on data folder $1 with a file to open and waits for its temporary folder, put in $made.
start_with_folder() {
    local before
    before=$(runtime_folders)
    start_hvk --data-dir "$1" --port 0 --open "$bills/Strom Zürich Ärger.pdf" || return 1
    for _ in $(seq 1200); do
        made=$(comm -13 <(echo "$before") <(runtime_folders))
        [ -n "$made" ] && return 0
        sleep 0.1
    done
    return 1
}
if start_with_folder "$work/runtime-live"; then
    live=$pid
    live_folder=$made
    if start_with_folder "$work/runtime-killed"; then
        killed_folder=$made
        kill -s KILL "$pid"
        { wait "$pid"; } 2>/dev/null # killed on purpose
        [ -d "$killed_folder" ] || fail "the killed run's folder went before a restart"
        if start_hvk --data-dir "$work/runtime-killed" --port 0; then
            [ -e "$killed_folder" ] && fail "a restart after kill -9 kept the killed run's folder $killed_folder"
            [ -d "$live_folder" ] || fail "a restart removed the folder of the run still going"
            stop_hvk || fail "restart after kill -9: exit code $?"
        else
            fail "no restart after kill -9: $(cat "$work/err")"
            kill -s KILL "$pid" 2>/dev/null
        fi
    else
        fail "the second run made no temporary folder: $(cat "$work/err")"
        kill -s KILL "$pid" 2>/dev/null
    fi
    pid=$live
    stop_hvk || fail "the run still going: exit code $?"
    [ -z "$(runtime_folders)" ] || fail "temporary folders left in the runtime folder: $(runtime_folders)"
else
    fail "no temporary folder in the runtime folder: $(cat "$work/err")"
    kill -s KILL "$pid" 2>/dev/null
fi

# One hvk to a data folder: a second start on it names the first one's process and exits with 3
# before it touches a file there; the lock goes with a killed hvk, and the next start removes the
# temporary folders that killed runs left (made in the data folder without a runtime folder).
shared="$work/shared-data"
start_shared() {
    fresh_output
    (umask 022 && exec env -u XDG_RUNTIME_DIR "$hvk" --data-dir "$shared" --port 0 "$@" >"$work/out" 2>"$work/err") &
    pid=$!
    until_line "$work/out" "HVK is running" "$pid"
}
# Every file's name, size, mode and modification time.
snapshot() { find "$shared" -printf '%p %s %m %T@\n' | sort; }
killed=""
for kill in 1 2 3; do
    if ! start_shared --open "$bills/Strom Zürich Ärger.pdf"; then
        fail "shared data folder, run $kill did not start: $(cat "$work/err")"
        kill -s KILL "$pid" 2>/dev/null
        break
    fi
    first=$pid
    # The wizard makes its folder once the app runs; the killed run's one was gone before.
    for _ in $(seq 1200); do
        [ -n "$(find "$shared" -maxdepth 1 -name 'hvk-*')" ] && break
        sleep 0.1
    done
    made=$(find "$shared" -maxdepth 1 -name 'hvk-*')
    [ "$(echo "$made" | grep -c .)" = 1 ] || fail "run $kill: temporary folders in the data folder: $made"
    [ -n "$killed" ] && [ -e "$killed" ] && fail "run $kill kept the killed run's temporary folder $killed"
    killed=$made
    before=$(snapshot)
    env -u XDG_RUNTIME_DIR timeout -k 5 20 "$hvk" --data-dir "$shared" --port 0 >"$work/out2" 2>"$work/err2"
    rc=$?
    [ "$rc" = 3 ] || fail "a second hvk on the data folder exits with $rc, expected 3"
    [ "$(cat "$work/err2")" = "hvk: the data folder '$shared' is in use by another hvk (process $first)" ] ||
        fail "second hvk: stderr: $(cat "$work/err2")"
    [ -s "$work/out2" ] && fail "second hvk: stdout: $(cat "$work/out2")"
    [ "$(snapshot)" = "$before" ] || fail "a second hvk changed the data folder: $(diff <(echo "$before") <(snapshot))"
    kill -s KILL "$first"
    { wait "$first"; } 2>/dev/null # killed on purpose
done
# The last killed run left its folder; the next start runs and removes it.
if start_shared; then
    [ -s "$work/err" ] && fail "start after kill -9: stderr: $(cat "$work/err")"
    [ -e "$killed" ] && fail "the killed run's temporary folder was kept: $killed"
    stop_hvk || fail "start after kill -9: exit code $?"
    [ -z "$(find "$shared" -maxdepth 1 -name 'hvk-*')" ] || fail "temporary folder left after SIGTERM"
else
    fail "no start after kill -9: $(cat "$work/err")"
    kill -s KILL "$pid" 2>/dev/null
fi

# Every path --open cannot use starts the app, which says why on one line of stderr.
mkfifo "$bills/pipe.pdf"
echo "%PDF" >"$bills/x"
newline="$bills/line
break.pdf"
while IFS='|' read -r value shown why; do
    [ "$value" = NEWLINE ] && value=$newline
    # Named as a shell in a folder beside it names it.
    start_in=.
    [ "$value" = RELATIVE ] && value=../x && start_in="$bills/sub"
    mkdir -p "$bills/sub"
    if start_hvk --data-dir "$work/unusable" --port 0 --open "$value"; then
        [ "$(cat "$work/err")" = "hvk: --open $shown: $why; starting without it" ] ||
            fail "--open $shown: stderr: $(cat "$work/err")"
        [ -n "$(ls -A "$work/unusable/Inbox" 2>/dev/null)" ] && fail "--open $shown: something was copied"
        stop_hvk || fail "--open $shown: exit code $?"
    else
        fail "--open $shown stopped hvk at start: $(cat "$work/err")"
        kill -s KILL "$pid" 2>/dev/null
    fi
    start_in=.
done <<EOF_UNUSABLE
$bills|$bills|not a file
$bills/pipe.pdf|$bills/pipe.pdf|not a file
NEWLINE|$bills/line\nbreak.pdf|no such file
$bills/missing.pdf|$bills/missing.pdf|no such file
$bills/x|$bills/x|not a PDF, PNG or JPEG file
RELATIVE|../x|not a PDF, PNG or JPEG file
EOF_UNUSABLE

# None of the temporary folders made above is left.
left=$(find "$runtime" "$work"/open-* -maxdepth 1 -name 'hvk-*')
[ -z "$left" ] || fail "temporary folders left after SIGTERM: $left"

if [ "$failures" = 0 ]; then echo "all program checks passed"; fi
exit $((failures > 0))
