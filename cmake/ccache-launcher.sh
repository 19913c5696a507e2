#!/usr/bin/env bash
# The compiler launcher: the compile goes through ccache, with every argument that names a file of
# the source tree made relative to the folder the compile runs in (the build folder), so that the
# cache key holds no checkout's own folder and a clone elsewhere hits what a developer's build of
# the same commit stored. ccache's base_dir does this for most paths, but not for those that follow
# -Xclang (the precompiled header's).
#
#   ccache-launcher.sh <source root> <ccache> <compiler> <arguments...>
root="$1"
ccache="$2"
shift 2
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
# A precompiled header names the files it was made of by absolute path, so one made in another
# checkout cannot serve this one: it is always compiled here, and what uses it is keyed on the
# checksum beside it (what it was made of and how) instead of its own bytes.
export CCACHE_PCH_EXTSUM=true
case "$PWD/" in
"$root"/*)
    relative=""
    IFS=/ read -ra parts <<<"${PWD#"$root"}"
    for part in "${parts[@]}"; do
        [ -n "$part" ] && relative="../$relative"
    done
    relative="${relative%/}"
    [ -n "$relative" ] || relative="."
    ;;
*) exec "$ccache" "$@" ;;
esac
# A unity source includes its files by absolute path; its copy beside it includes them by paths
# relative to itself, and is what gets compiled.
relative_unity_source() {
    local source="$1" folder depth="" part copy
    folder="${source#"$relative"/}"
    folder="${folder%/*}"
    IFS=/ read -ra parts <<<"$folder"
    for part in "${parts[@]}"; do
        depth="../$depth"
    done
    copy="${source%.*}.relative.${source##*.}"
    sed "s|^#include \"$root/|#include \"${depth%/}/|" "$source" >"$copy.tmp"
    if cmp -s "$copy.tmp" "$copy"; then rm -f "$copy.tmp"; else mv -f "$copy.tmp" "$copy"; fi
    printf '%s' "$copy"
}

# Compiles a precompiled header without the cache and writes its checksum: the compile's
# arguments (without the checkout's folder) and the contents of every file it read.
precompile() {
    local output="" depfile="" previous=""
    for arg in "$@"; do
        case "$previous" in
        -o) output="$arg" ;;
        -MF) depfile="$arg" ;;
        esac
        previous="$arg"
    done
    "$@" || return
    [ -n "$output" ] && [ -f "$depfile" ] || return 0
    {
        printf '%s\n' "$@" | sed "s|$root||g"
        sed -e 's/^[^:]*://' -e 's/\\$//' "$depfile" | tr ' ' '\n' | sed '/^$/d' | xargs cat
    } | sha256sum >"$output.sum.tmp" && mv -f "$output.sum.tmp" "$output.sum"
}

for arg in "$@"; do
    if [ "$arg" = -emit-pch ]; then
        precompile "$@"
        exit
    fi
done

args=()
for arg in "$@"; do
    case "$arg" in
    "$root"/*) arg="$relative${arg#"$root"}" ;;
    esac
    case "$arg" in
    */Unity/unity_*_c.c | */Unity/unity_*_cxx.cxx) [ -f "$arg" ] && arg="$(relative_unity_source "$arg")" ;;
    esac
    args+=("$arg")
done
exec "$ccache" "${args[@]}"
