# shellcheck shell=bash
# What scripts/run.sh and scripts/run-wine.sh share: the build of one program, and a virtual
# display with a notification area for a machine without a display. Sourced from the
# repository's root.

# build_program PRESET GROUP... : installs what the groups of scripts/setup.sh name, where
# missing, and builds the preset's program alone, not its tests. A build folder that this
# makes afresh leaves the tests out (they need packages of their own); scripts/test.sh
# turns them on. One run at a time builds; a second one started meanwhile waits and then
# finds nothing left to do.
build_program() {
  mkdir -p build
  exec 9>build/.run.lock
  flock 9
  _build_program "$@" 9>&-
  exec 9>&-
}

_build_program() {
  local preset=$1 testing=()
  shift
  bash scripts/setup.sh "$@"
  [ -f "build/$preset/CMakeCache.txt" ] || testing=(-DBUILD_TESTING=OFF)
  cmake --preset "$preset" "${testing[@]}" >/dev/null
  cmake --build --preset "$preset" --target pauzaro
}

# x_display_usable : DISPLAY names an X display that answers (false while xdpyinfo is missing).
x_display_usable() { [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; }

# The size of the virtual display and of Wine's desktop: the size the end-to-end tests use,
# with the notification area at the bottom right in both.
SCREEN_SIZE=1024x768
VIRTUAL_WORK='' XVFB_PID='' TRAYER_PID=''

# virtual_display_start : Xvfb on a display number it finds free itself; exports DISPLAY
# once the display takes connections.
virtual_display_start() {
  VIRTUAL_WORK=$(mktemp -d "${TMPDIR:-/tmp}/pauzaro-run.XXXXXX")
  Xvfb -displayfd 3 -screen 0 "${SCREEN_SIZE}x24" -nolisten tcp \
    3>"$VIRTUAL_WORK/display" >"$VIRTUAL_WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  local i
  for ((i = 0; i < 100; i++)); do
    [ -s "$VIRTUAL_WORK/display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$VIRTUAL_WORK/display" ]; then
    _did_not_start "The virtual display" Xvfb "$XVFB_PID" "$VIRTUAL_WORK/xvfb.log"
    return 1
  fi
  DISPLAY=:$(head -1 "$VIRTUAL_WORK/display")
  export DISPLAY
  unset WAYLAND_DISPLAY
}

# virtual_display_announce : says where the program runs and how to look at it.
virtual_display_announce() {
  echo "No display: the program runs on the virtual display $DISPLAY."
  echo "Look at it with:  DISPLAY=$DISPLAY import -window root screen.png"
}

# _did_not_start WHAT COMMAND PID LOG : says that WHAT did not come up, and what COMMAND said.
_did_not_start() {
  if kill -0 "$3" 2>/dev/null; then
    echo "$1 did not come up within 10 s ($2). It says:" >&2
  else
    echo "$1 did not start: $2 ended. It says:" >&2
  fi
  cat "$4" >&2
}

# notification_area_start : trayer, an XEmbed notification area, on the virtual display;
# returns once its panel is there.
notification_area_start() {
  trayer --edge bottom --align right --widthtype request --height 24 --SetDockType false \
    >"$VIRTUAL_WORK/trayer.log" 2>&1 &
  TRAYER_PID=$!
  local i
  for ((i = 0; i < 100; i++)); do
    xdotool search --name '^panel$' >/dev/null 2>&1 && return 0
    kill -0 "$TRAYER_PID" 2>/dev/null || break
    sleep 0.1
  done
  _did_not_start "The notification area on $DISPLAY" trayer "$TRAYER_PID" "$VIRTUAL_WORK/trayer.log"
  return 1
}

# virtual_display_stop : ends the notification area and the virtual display, if started.
virtual_display_stop() {
  local pid
  for pid in $TRAYER_PID $XVFB_PID; do
    if kill "$pid" 2>/dev/null; then wait "$pid" 2>/dev/null || true; fi
  done
  TRAYER_PID='' XVFB_PID=''
  [ -z "$VIRTUAL_WORK" ] || rm -rf "$VIRTUAL_WORK"
  VIRTUAL_WORK=''
}
