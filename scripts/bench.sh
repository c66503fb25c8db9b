#!/usr/bin/env bash
# Runs every benchmark and prints its tables: the program on the simulated platform over
# simulated hours, a day and a week; the size of both release executables; and the idle
# footprint under wine64 beside two references of our own (the smallest tray program,
# and a plain Win32 program with the same three windows and controls).
set -euo pipefail

usage() {
    cat <<'TEXT'
Usage: scripts/bench.sh [--short] [--runs N] [--only PART] [--subject NAME COMMAND]...
  --short    one run each, a tenth of every idle window (what CI runs)
  --only     one part: sim, size or footprint
  --runs N   footprint runs per subject (default 3); the table shows medians
  --subject  one more footprint row, e.g. another build of the program:
             --subject native "$PWD/build/linux/pauzaro"
  -h, --help this text
TEXT
}
wrong() { usage >&2; exit 2; }

short=() runs=3 extra=() only=''
while (($#)); do
    case $1 in
    -h | --help) usage; exit 0 ;;
    --short) short=(--short) runs=1; shift ;;
    --runs) [[ ${2:-} =~ ^[1-9][0-9]*$ ]] || wrong; runs=$2; shift 2 ;;
    --only) [[ ${2:-} =~ ^(sim|size|footprint)$ ]] || wrong; only=$2; shift 2 ;;
    --subject) (($# >= 3)) || wrong; extra+=(--subject "$2" "$3"); shift 3 ;;
    *) wrong ;;
    esac
done
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/setup.sh

build() { cmake --preset "$1" >/dev/null && cmake --build --preset "$1" >/dev/null; }
part() { [ -z "$only" ] || [ "$only" = "$1" ]; }
mkdir -p build/bench

if part sim; then
echo "== Simulated time"
build bench
build/bench/bench/sim_bench "${short[@]}"
echo
fi

part size || part footprint || exit 0
build win64
build bench-win64

if part size; then
echo "== Size of the release executables"
build win32
printf '| %-42s | %10s | %10s |\n' executable bytes stripped
printf '|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..44})" "$(printf -- '-%.0s' {1..12})" "$(printf -- '-%.0s' {1..12})"
size_row() {  # FILE STRIP
    local stripped=build/bench/stripped.exe
    "$2" -o "$stripped" "$1"
    printf '| %-42s | %10d | %10d |\n' "$1" "$(stat -c %s "$1")" "$(stat -c %s "$stripped")"
}
size_row build/win32/pauzaro.exe i686-w64-mingw32-strip
size_row build/win64/pauzaro.exe x86_64-w64-mingw32-strip
size_row build/bench-win64/bench/floor_tray.exe x86_64-w64-mingw32-strip
size_row build/bench-win64/bench/plain_windows.exe x86_64-w64-mingw32-strip
echo
fi

part footprint || exit 0
echo "== Idle footprint under wine64"
work=$(mktemp -d /tmp/pauzaro-bench.XXXXXX)
xvfb='' tray=''
cleanup() {
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    [ -n "$tray" ] && kill "$tray" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
gcc -O2 -o build/bench/mapwait bench/footprint/mapwait.c -lX11

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(head -1 "$work/display")
export DISPLAY
trayer --edge top --align right --widthtype pixel --width 200 --height 24 --SetDockType true >/dev/null 2>&1 &
tray=$!

for v in $(compgen -e | grep '^LC_'); do unset "$v"; done
unset LANGUAGE
export LANG=ja_JP.UTF-8 HOME=$work/home XDG_RUNTIME_DIR=$work/xdg
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine64=/usr/lib/wine/wine64
[ -x "$wine64" ] || wine64=$(command -v wine64 || command -v wine)
export WINELOADER=$wine64
wineboot -i >"$work/wineboot.log" 2>&1
# As scripts/run.sh does: Wine's own fonts in the prefix, so caption buttons draw as they do there.
[ -d /usr/share/wine/fonts ] && ln -sf /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
# The same font substitutes as the end-to-end tests: the labels draw in the fonts they name.
{ printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE tests/e2e/wine-e2e.reg.txt; } >"$work/fonts.reg"
wine regedit /S "Z:${work//\//\\}\\fonts.reg" >>"$work/wineboot.log" 2>&1
wineserver -w

out=build/bench/footprint
rm -rf "$out"
mkdir -p "$out"
python3 bench/footprint/footprint.py --out "$out" --mapwait "$root/build/bench/mapwait" --runs "$runs" "${short[@]}" \
    --subject floor "$wine64 $root/build/bench-win64/bench/floor_tray.exe" \
    --subject plain "$wine64 $root/build/bench-win64/bench/plain_windows.exe" \
    --subject pauzaro "$wine64 $root/build/win64/pauzaro.exe" \
    "${extra[@]}"
