#!/usr/bin/env bash
# with-sound-server.sh COMMAND... : runs COMMAND with a private PulseAudio whose only sink
# hears nothing, in a folder of its own; the server ends with the command.
set -euo pipefail
work=$(mktemp -d /tmp/pauzaro-sound-server.XXXXXX)
export XDG_RUNTIME_DIR=$work/xdg HOME=$work/home
mkdir -m 700 "$XDG_RUNTIME_DIR" && mkdir "$HOME"
unset PULSE_SERVER
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    -L "module-null-sink sink_name=nullsink" -L module-native-protocol-unix >"$work/pulse.log" 2>&1 &
server=$!
cleanup() {
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do
    LC_ALL=C pactl info 2>/dev/null | grep -q 'Default Sink: nullsink' && break
    sleep 0.1
done
"$@"
