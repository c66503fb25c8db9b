#!/usr/bin/env bash
# Builds the Windows program and starts it under Wine in a Japanese setting, inside a
# Wine desktop window with its own taskbar and notification area. Without a display it
# starts a virtual one and says how to look at it. (scripts/run.sh starts the native
# Linux program; this is the second way.)
set -euo pipefail

usage() {
  cat <<'TEXT'
Usage: scripts/run-wine.sh    (the same as scripts/run.sh --wine)
Installs what is missing, builds the Windows program and starts it under Wine in a Japanese
setting, inside a Wine desktop with its own taskbar and notification area. The Wine prefix is
$WINEPREFIX, by default ~/.local/share/pauzaro-wine. Without a display it starts a virtual
one and says where to look.
  -h, --help  this text
TEXT
}

case "$#:${1:-}" in
  0:) ;;
  1:-h | 1:--help) usage; exit 0 ;;
  *) usage >&2; exit 2 ;;
esac

cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=lib/run-helpers.sh
source scripts/lib/run-helpers.sh

# The display group always: finding Wine's desktop takes xdotool, a display or none.
build_program win64 build wine fonts display

export WINEPREFIX=${WINEPREFIX:-$HOME/.local/share/pauzaro-wine}
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8

# The desktop's name: on a display of its own each run has a desktop of its own, as a Wine
# desktop lives on the display of the process that made it.
desktop=pauzaro
explorer=''
# shellcheck disable=SC2317  # called by the EXIT trap
stop() {
  [ -z "$explorer" ] || kill "$explorer" 2>/dev/null || true
  virtual_display_stop
}
if ! x_display_usable; then
  trap stop EXIT
  virtual_display_start
  virtual_display_announce
  desktop=pauzaro-${DISPLAY#:}
fi

# The prefix is made once, by one run at a time: the font substitutes of the end-to-end
# tests, so that the forms draw in the faces they name, and Wine's own fonts.
prepare_prefix() {
  if [ ! -f "$WINEPREFIX/.pauzaro-ready" ]; then
    echo "Making the Wine prefix $WINEPREFIX"
    wineboot -i >/dev/null 2>&1
    { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$root/tests/e2e/wine-e2e.reg.txt"; } >"$WINEPREFIX/fonts.reg"
    wine regedit /S "$WINEPREFIX/fonts.reg"
    wineserver -w
    touch "$WINEPREFIX/.pauzaro-ready"
  fi
  # Debian's Wine does not find its own fonts (fonts-wine) where it installs them; the
  # caption buttons need the symbol font among them.
  ln -sf /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
}
mkdir -p "$WINEPREFIX"
exec 8<"$WINEPREFIX"
flock 8
prepare_prefix 8<&-
exec 8<&-

echo "The settings file is $root/build/win64/pauzaro.cnf"
cd build/win64
wine explorer "/desktop=$desktop,$SCREEN_SIZE" pauzaro.exe &
explorer=$!
trap stop EXIT
deadline=$((SECONDS + 60))
until xdotool search --name "^$desktop - Wine desktop\$" >/dev/null 2>&1; do
  if ! kill -0 "$explorer" 2>/dev/null; then
    wait "$explorer" && status=0 || status=$?
    echo "Wine ended (status $status) before its desktop came up on $DISPLAY." >&2
    exit 1
  fi
  if ((SECONDS >= deadline)); then
    echo "Wine's desktop '$desktop' did not come up on $DISPLAY (waited 60 s)." >&2
    exit 1
  fi
  sleep 0.1
done
wait "$explorer" && status=0 || status=$?
explorer=''
exit "$status"
