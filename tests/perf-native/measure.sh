#!/usr/bin/env bash
# measure.sh [EXE=build/linux/pauzaro] [RUNS=3] : the native program's footprint on a private
# Xvfb with an XEmbed tray (trayer) and a PulseAudio null sink, in a Japanese setting.
# Per run, three starts: a minimal Qt Widgets program of the same kind (minimal.cpp) as the
# reference, then the program without sounds, and with a 1.5 s start-up sound; for each, the
# milliseconds to its window, and once it has been idle 10 s (after the sound has ended):
# its own process's PSS, USS and threads, over the next 20 s its CPU time and context switches,
# and over 20 s more its system calls (strace -f -c; attaching itself costs one or two). Measured figures, not pass/fail: the targets are 200 ms to
# the window, 30 MiB PSS idle (32 MiB after a sound), and nothing at all while idle. With the
# start-up sound, sound_ms is the time from the start to its sound stream on the server.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "${1:-$here/../../build/linux/pauzaro}")
runs=${2:-3}
work=$(mktemp -d /tmp/pauzaro-measure.XXXXXX)
pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

gcc -O2 -o "$work/mapped" "$here/mapped.c" -lX11
# shellcheck disable=SC2046
g++ -std=c++17 -O2 -fPIC -o "$work/minimal" "$here/minimal.cpp" $(pkg-config --cflags --libs Qt6Widgets)
export HOME=$work/home XDG_RUNTIME_DIR=$work/xdg LANG=ja_JP.UTF-8 QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=:$(head -1 "$work/display")
export DISPLAY
trayer --edge bottom --align right --widthtype request --height 24 >/dev/null 2>&1 &
pids+=($!)
pulseaudio -n --daemonize=no --exit-idle-time=-1 -L "module-null-sink sink_name=nullsink" \
    -L module-native-protocol-unix >/dev/null 2>&1 &
pids+=($!)
sleep 1.5

python3 - "$work/tone.wav" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], 'wb') as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(22050)
    w.writeframes(b''.join(struct.pack('<h', int(8000 * math.sin(i / 8))) for i in range(33075)))
PY

# settings FILE [SOUND] : a 60-minute break interval; with SOUND, the start-up sound.
settings() {
    python3 - "$@" <<'PY'
import struct, sys
entries = [struct.pack('<ii512sB3x', 0, 0, b'', 0) for _ in range(10)]
if len(sys.argv) > 2:
    entries[0] = struct.pack('<ii512sB3x', 0, 0, sys.argv[2].encode('cp932'), 1)
data = struct.pack('<iiB3xB3x', 3600000, 300000, 0, 1 if len(sys.argv) > 2 else 0) + b''.join(entries)
open(sys.argv[1], 'wb').write(data)
PY
}

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
switches() { cat /proc/"$1"/task/*/status | awk '/ctxt_switches/ {n += $2} END {print n}'; }
pss_kib() { awk '/^Pss:/ {print $2}' "/proc/$1/smaps_rollup"; }
# USS: the pages the process alone holds, which other programs sharing its libraries do
# not move as they move PSS.
uss_kib() { awk '/^Private_(Clean|Dirty):/ {n += $2} END {print n}' "/proc/$1/smaps_rollup"; }

# sound_start FILE : polls the server from now on and writes to FILE the milliseconds until
# a sound stream appears ("-" when none does within 10 s).
sound_start() {
    local t0 i
    t0=$(date +%s%3N)
    for ((i = 0; i < 1000; i++)); do
        if pactl list short sink-inputs 2>/dev/null | grep -q .; then
            echo $(( $(date +%s%3N) - t0 )) >"$1"
            return
        fi
        sleep 0.01
    done
    echo - >"$1"
}

printf '%-6s %-10s %8s %8s %9s %9s %8s %8s %9s %9s\n' run case map_ms sound_ms pss_mib uss_mib threads cpu_ms switches syscalls
for run in $(seq "$runs"); do
    for case in reference idle sound; do
        dir=$work/$run-$case
        mkdir -p "$dir" && cp "$exe" "$dir/pauzaro"
        [ "$case" = reference ] && cp "$work/minimal" "$dir/pauzaro"
        if [ "$case" = sound ]; then settings "$dir/pauzaro.cnf" "$work/tone.wav"; else settings "$dir/pauzaro.cnf"; fi
        echo - >"$dir/sound.ms"
        poller=
        if [ "$case" = sound ]; then sound_start "$dir/sound.ms" & poller=$!; fi
        (cd "$dir" && "$work/mapped" ./pauzaro >"$dir/mapped.out" 2>"$dir/program.log")
        read -r map_ms pid <"$dir/mapped.out"
        [ -n "$poller" ] && wait "$poller"
        sleep 10
        threads=$(find /proc/"$pid"/task -mindepth 1 -maxdepth 1 | wc -l)
        t0=$(ticks "$pid") s0=$(switches "$pid")
        sleep 20
        t1=$(ticks "$pid") s1=$(switches "$pid")
        calls=$(timeout -s INT 20 strace -f -c -p "$pid" 2>&1 | awk '/^100.00/ {print $4}' | tail -1 || true)
        printf '%-6s %-10s %8s %8s %9.1f %9.1f %8s %8s %9s %9s\n' "$run" "$case" "$map_ms" "$(cat "$dir/sound.ms")" \
            "$(echo "$(pss_kib "$pid") / 1024" | bc -l)" "$(echo "$(uss_kib "$pid") / 1024" | bc -l)" "$threads" \
            $(( (t1 - t0) * 1000 / $(getconf CLK_TCK) )) $((s1 - s0)) "${calls:-0}"
        kill "$pid"
        sleep 0.5
    done
done
