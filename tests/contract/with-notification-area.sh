#!/usr/bin/env bash
# with-notification-area.sh COMMAND... : runs COMMAND inside a private virtual display whose
# notification area is trayer (XEmbed, no session bus), a Qt program on Qt's X11 platform;
# the display and the tray end with the command, whatever happens.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../e2e/desktop-session.sh
. "$here/../e2e/desktop-session.sh"
work=$(mktemp -d /tmp/pauzaro-notification-area.XXXXXX)
export HOME=$work/home XDG_RUNTIME_DIR=$work/xdg XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
cleanup() {
    desktop_stop
    rm -rf "$work"
}
trap cleanup EXIT
if ! desktop_start bare "$work/desktop" 1024x768; then
    cat "$work"/desktop/*.log >&2 2>/dev/null || true
    exit 1
fi
QT_QPA_PLATFORM=xcb "$@"
