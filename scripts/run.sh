#!/usr/bin/env bash
# Builds the native Linux program (Qt 6, GStreamer) and starts it. Without a display it
# starts a virtual one with a notification area and says how to look at it.
# `scripts/run.sh --wine` runs the Windows build under Wine instead (scripts/run-wine.sh).
set -euo pipefail

usage() {
  cat <<'TEXT'
Usage: scripts/run.sh [--wine]
Installs what is missing, builds パウザロ and starts it: the native Linux program, or with
--wine the Windows program under Wine (scripts/run-wine.sh). Without a display it starts a
virtual one with a notification area and says where to look.
  --wine      the Windows program under Wine
  -h, --help  this text
TEXT
}

case "$#:${1:-}" in
  0:) ;;
  1:-h | 1:--help) usage; exit 0 ;;
  *:--wine) shift; exec bash "$(dirname "$0")/run-wine.sh" "$@" ;;
  *) usage >&2; exit 2 ;;
esac

cd "$(dirname "$0")/.."
# shellcheck source=lib/run-helpers.sh
source scripts/lib/run-helpers.sh

# needs_virtual_display : no X display answers, and no Wayland display is named alone.
needs_virtual_display() { ! x_display_usable && { [ -n "${DISPLAY:-}" ] || [ -z "${WAYLAND_DISPLAY:-}" ]; }; }

groups=(build program fonts)
if needs_virtual_display; then
  groups+=(display)
elif ! x_display_usable; then
  groups+=(wayland)
fi
build_program linux "${groups[@]}"

if needs_virtual_display; then
  trap virtual_display_stop EXIT
  virtual_display_start
  notification_area_start
  virtual_display_announce
fi

if [ -w build/linux ]; then
  echo "The settings file is $PWD/build/linux/pauzaro.cnf"
fi
build/linux/pauzaro
