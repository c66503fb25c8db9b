#!/usr/bin/env bash
# Builds the native Linux program (Qt 6, GStreamer) and starts it. Without a display it
# starts a virtual one with a notification area and says how to look at it.
# `scripts/run.sh --wine` runs the Windows build under Wine instead (scripts/run-wine.sh).
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" = --wine ]; then
  exec bash scripts/run-wine.sh
fi
# Debian's Wine does not find its own fonts (fonts-wine) where it installs them; the
# caption buttons need the symbol font among them.
ln -sf /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"

bash scripts/setup.sh
cmake --preset linux >/dev/null
cmake --build --preset linux

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] || { [ -n "${DISPLAY:-}" ] && ! xdpyinfo >/dev/null 2>&1; }; then
  display=:77
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  pids=$!
  export DISPLAY=$display
  unset WAYLAND_DISPLAY
  sleep 1
  trayer --edge bottom --align right --widthtype request --height 24 >/dev/null 2>&1 &
  pids="$pids $!"
  trap 'kill $pids 2>/dev/null' EXIT
  echo "No display: the program runs on the virtual display $display."
  echo "Look at it with:  DISPLAY=$display import -window root screen.png"
fi

if [ -w build/linux ]; then
  echo "The settings file is $PWD/build/linux/pauzaro.cnf"
fi
build/linux/pauzaro
