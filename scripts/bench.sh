#!/usr/bin/env bash
# Runs every benchmark and prints its tables: the program on the simulated platform over
# simulated hours, a day and a week; the size of both release executables; and the
# footprint of the Windows build under wine64 and of the native build, with and without a
# start-up sound, beside references of our own (the smallest Win32 tray program, a plain
# Win32 program with the same three windows and controls, the smallest Qt program drawing
# the start-up window's text) and, where it is installed, Workrave.
set -euo pipefail

usage() {
    cat <<'TEXT'
Usage: scripts/bench.sh [--short] [--runs N] [--only PART] [--subject NAME COMMAND]...
  --short    one run each, a tenth of every idle window (what CI runs)
  --only     one part: sim, size or footprint
  --runs N   footprint runs per subject (default 3); the table shows medians
  --subject  one more footprint column, e.g. an earlier build of the program:
             --subject earlier "$HOME/old/pauzaro"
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
echo "== Footprint of the Windows build under wine64 and of the native build"
cmake --preset linux >/dev/null && cmake --build --preset linux --target pauzaro minimal_qt >/dev/null
work=$(mktemp -d /tmp/pauzaro-bench.XXXXXX)
pids=()
cleanup() {
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT
gcc -O2 -o build/bench/mapwait bench/footprint/mapwait.c -lX11

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(head -1 "$work/display")
export DISPLAY
trayer --edge top --align right --widthtype pixel --width 200 --height 24 --SetDockType true >/dev/null 2>&1 &
pids+=($!)

for v in $(compgen -e | grep '^LC_'); do unset "$v"; done
unset LANGUAGE DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY PULSE_SERVER
export LANG=ja_JP.UTF-8 HOME=$work/home XDG_RUNTIME_DIR=$work/xdg QT_QPA_PLATFORM=xcb
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
# A sound server whose only sink hears nothing: start-up sounds play, and are timed.
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    -L "module-null-sink sink_name=nullsink" -L module-native-protocol-unix >"$work/pulse.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do LC_ALL=C pactl info 2>/dev/null | grep -q 'Default Sink: nullsink' && break; sleep 0.1; done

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

# Each build of the program runs from a folder of its own with its own settings: a
# 60-minute break interval, and in the "+sound" folders a 1.5 s start-up sound.
python3 - "$work/tone.wav" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], 'wb') as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
    w.writeframes(b''.join(struct.pack('<h', int(8000 * math.sin(i / 8))) for i in range(33075)))
PY
subject_folder() {  # NAME EXECUTABLE [SOUND] : prints the copy's path
    local dir=$work/subjects/$1
    mkdir -p "$dir" && cp "$2" "$dir/"
    python3 bench/footprint/settings.py "$dir/pauzaro.cnf" ${3:+"$3"}
    echo "$dir/$(basename "$2")"
}
windows_tone="Z:${work//\//\\}\\tone.wav"
subjects=(
    --subject floor "$wine64 $root/build/bench-win64/bench/floor_tray.exe"
    --subject plain "$wine64 $root/build/bench-win64/bench/plain_windows.exe"
    --subject pauzaro.exe "$wine64 $(subject_folder win64 build/win64/pauzaro.exe)"
    --subject pauzaro.exe+sound "$wine64 $(subject_folder win64-sound build/win64/pauzaro.exe "$windows_tone")"
    --subject minimal-qt "$root/build/linux/bench/minimal_qt"
    --subject pauzaro "$(subject_folder linux build/linux/pauzaro)"
    --subject pauzaro+sound "$(subject_folder linux-sound build/linux/pauzaro "$work/tone.wav")"
)
# Another break reminder, where it is installed, as it starts for a new user.
if command -v workrave >/dev/null; then subjects+=(--subject workrave "$(command -v workrave)"); fi

out=build/bench/footprint
rm -rf "$out"
mkdir -p "$out"
python3 bench/footprint/footprint.py --out "$out" --mapwait "$root/build/bench/mapwait" --runs "$runs" "${short[@]}" \
    "${subjects[@]}" "${extra[@]}" --reference floor --reference plain --reference minimal-qt
