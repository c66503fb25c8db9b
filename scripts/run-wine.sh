#!/usr/bin/env bash
# Builds the Windows program and starts it under Wine in a Japanese setting, inside a
# Wine desktop window with its own taskbar and notification area. Without a display it
# starts a virtual one and says how to look at it. (scripts/run.sh starts the native
# Linux program; this is the second way.)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/setup.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64

export WINEPREFIX=${WINEPREFIX:-$HOME/.local/share/pauzaro-wine}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
if [ ! -f "$WINEPREFIX/.pauzaro-ready" ]; then
  mkdir -p "$WINEPREFIX"
  wineboot -i >/dev/null 2>&1
  { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$root/tests/e2e/wine-e2e.reg.txt"; } >"$WINEPREFIX/fonts.reg"
  wine regedit /S "$WINEPREFIX/fonts.reg"
  touch "$WINEPREFIX/.pauzaro-ready"
fi

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
  display=:77
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  trap 'kill $! 2>/dev/null' EXIT
  export DISPLAY=$display
  sleep 1
  echo "No display: the program runs on the virtual display $display."
  echo "Look at it with:  DISPLAY=$display import -window root screen.png"
fi

echo "The settings file is $root/build/win64/pauzaro.cnf"
cd build/win64
wine explorer /desktop=pauzaro,1024x768 pauzaro.exe
