#!/bin/sh
# The header check's compiler launcher: checks the file without making code, which nothing links,
# and leaves an empty object behind so that the build sees the check done until a header changes.
out=
prev=
for arg in "$@"; do
  [ "$prev" = "-o" ] && out=$arg
  prev=$arg
done
"$@" -fsyntax-only || exit
[ -z "$out" ] || : >"$out"
