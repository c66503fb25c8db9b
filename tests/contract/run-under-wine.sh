#!/usr/bin/env bash
# run-under-wine.sh [--on-display] EXE [ARGS...] : runs a Windows console program under
# wine64 in a fresh prefix of its own, in a Japanese setting (ANSI code page 932), and
# returns its status. Without a display unless --on-display: then on $DISPLAY (a program
# that makes windows needs one).
set -euo pipefail
keep_display=false
if [ "${1:-}" = --on-display ]; then
    keep_display=true
    shift
fi
exe=$1
shift
work=$(mktemp -d /tmp/pauzaro-wine-run.XXXXXX)
# shellcheck disable=SC2317  # run by the trap
cleanup() {
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for v in $(compgen -e | grep '^LC_' || true); do unset "$v"; done
unset LANGUAGE
"$keep_display" || unset DISPLAY
export LANG=ja_JP.UTF-8 WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export HOME=$work/home
mkdir -p "$HOME"
wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; exit 1; }
cp "$exe" "$work/program.exe"
status=0
wine "$work/program.exe" "$@" || status=$?
wineserver -w
exit "$status"
