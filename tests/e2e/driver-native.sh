# shellcheck shell=bash disable=SC2034  # globals are for the scenarios
# The native driver: the same scenarios against the native Linux build (Qt), on a private
# Xvfb with an XEmbed notification area (trayer) at the bottom right, where Wine's desktop has
# its own, and no window manager. Sourced by lib.sh after everything else, it replaces only
# what differs from Wine.
#
# Without a window manager an X window is a form's client area alone. The program keeps the
# frame of a Windows form in its bounds (3 px at the sides and bottom, 22 px on top for a
# dialog frame), so `geometry` puts that frame back around the program's framed windows and
# the scenarios' outer sizes and client offsets hold for both builds.

APP_EXE_NAME=pauzaro
OPEN_DIALOG_TITLE="開く"
MENU_ROW=21      # height of one item of the popup menu

_e2e_need_tools() {
    local t missing=
    for t in Xvfb trayer xdotool xwininfo xprop import convert tesseract pactl; do
        command -v "$t" >/dev/null || missing="$missing $t"
    done
    tesseract --list-langs 2>/dev/null | grep -qx jpn || missing="$missing tesseract-ocr-jpn"
    if [ -n "$missing" ]; then echo "e2e: missing tools:$missing" >&2; return 1; fi
}

# e2e_setup : private work dir, Xvfb and trayer; no session bus, so that Qt shows its icon
# in the XEmbed tray.
e2e_setup() {
    _e2e_need_tools || return 1
    _e2e_need_locale || return 1
    E2E_T0=$(now_ms); export E2E_T0
    E2E_WORK=$(mktemp -d /tmp/pauzaro-e2e-native.XXXXXX) || return 1
    export E2E_WORK
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM

    export HOME=$E2E_WORK/home XDG_RUNTIME_DIR=$E2E_WORK/xdg XDG_CONFIG_HOME=$E2E_WORK/home/.config
    mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    for v in $(compgen -e | grep '^LC_'); do unset "$v"; done
    unset LANGUAGE DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORMTHEME WAYLAND_DISPLAY
    export LANG=ja_JP.UTF-8 QT_QPA_PLATFORM=xcb

    Xvfb -displayfd 3 -screen 0 "${DESKTOP_SIZE}x24" -nolisten tcp \
        3>"$E2E_WORK/display" >"$E2E_WORK/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!; export E2E_XVFB_PID
    local i
    for ((i = 0; i < 100; i++)); do
        [ -s "$E2E_WORK/display" ] && break
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$E2E_WORK/display" ] || { echo "e2e: Xvfb did not start:" >&2; cat "$E2E_WORK/xvfb.log" >&2; return 1; }
    DISPLAY=:$(head -1 "$E2E_WORK/display"); export DISPLAY

    trayer --edge bottom --align right --widthtype request --height 24 --SetDockType false \
        >"$E2E_WORK/trayer.log" 2>&1 &
    E2E_TRAYER_PID=$!; export E2E_TRAYER_PID
    for ((i = 0; i < 50; i++)); do
        xdotool search --name '^panel$' >/dev/null 2>&1 && break
        sleep 0.1
    done
    log "setup: work dir $E2E_WORK, DISPLAY=$DISPLAY, trayer $E2E_TRAYER_PID"
}

e2e_cleanup() {
    local rc=$?
    trap - EXIT
    e2e_after_scenario
    e2e_pulse_stop
    [ -n "${E2E_TRAYER_PID:-}" ] && kill "$E2E_TRAYER_PID" 2>/dev/null
    [ -n "${E2E_XVFB_PID:-}" ] && kill "$E2E_XVFB_PID" 2>/dev/null && wait "$E2E_XVFB_PID" 2>/dev/null
    if [ -n "${E2E_WORK:-}" ] && [ -d "$E2E_WORK" ]; then
        if [ -n "${E2E_KEEP:-}" ]; then echo "e2e: kept $E2E_WORK" >&2; else rm -rf "$E2E_WORK"; fi
    fi
    exit "$rc"
}

# The program's process: its id is kept in the scenario folder by app_start.
_app_pid() { cat "$SCEN_DIR/.app-pid" 2>/dev/null; }

e2e_after_scenario() {
    local f pid
    for f in "$E2E_WORK"/s-*/.app-pid; do
        pid=$(cat "$f" 2>/dev/null) && kill "$pid" 2>/dev/null
    done
    return 0
}

scenario_end() { e2e_after_scenario; }

# Paths are the same inside and outside the program.
win_path() { printf '%s\n' "$1"; }

app_start() {
    rm -f "$SCEN_DIR/.app-rc" "$SCEN_DIR/.app-pid"
    (
        cd "$SCEN_DIR" || exit 1
        "./$APP_EXE_NAME" "$@" >"$SCEN_DIR/.app-out" 2>&1 &
        echo $! > "$SCEN_DIR/.app-pid"
        wait $!
        echo $? > "$SCEN_DIR/.app-rc"
    ) &
    APP_PID=$!
    APP_T0=$(now_ms)
    log "started $APP_EXE_NAME (job $APP_PID)"
    wait_for 20 "$APP_EXE_NAME did not start" app_running
}

# Alive and not a zombie (an exited, unreaped child keeps its id).
app_running() {
    local pid first=
    pid=$(_app_pid) && [ -n "$pid" ] || return 1
    { IFS= read -r -d '' first < "/proc/$pid/cmdline"; } 2>/dev/null
    [ -n "$first" ]
}
helper_done() { return 0; }
keep_desktop() { return 0; }
desktop_present() { kill -0 "$E2E_TRAYER_PID" 2>/dev/null; }

wait_desktop_exit() {
    wait_for "${1:-15}" "the program did not return" test -s "$SCEN_DIR/.app-rc"
    APP_RC=$(cat "$SCEN_DIR/.app-rc")
    wait "$APP_PID" 2>/dev/null; APP_PID=
}

sound_playing() { pactl list sink-inputs 2>/dev/null | grep -qi "application.process.binary = \"$APP_EXE_NAME\""; }

# The program's windows with a title of their own (forms, message boxes, the file dialog)
# carry a frame on Windows; its menus and tray icon are named after the program.
geometry() {
    local info name
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    read -r GX GY GW GH GMAP < <(awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /^ *Width:/{w=$2} /^ *Height:/{h=$2} /Map State:/{m=$3} END{print x, y, w, h, m}' <<<"$info")
    name=$(sed -n 's/^xwininfo: Window id: [^ ]* "\(.*\)"$/\1/p' <<<"$info" | head -1)
    if [ -n "$name" ] && [ "$name" != "$APP_EXE_NAME" ]; then
        GX=$((GX - CLIENT_DX)) GY=$((GY - CLIENT_DY)) GW=$((GW + 2 * CLIENT_DX)) GH=$((GH + CLIENT_DY + CLIENT_DX))
    fi
}

# The message box's caption and close box are the window manager's here, and there is none
# on this display: nothing of the program's to look at.
box_close_is_cross() { log "no window manager, no caption bar: the close box is not the program's"; }

# No window manager, no caption colours: the active window is the one with the input focus.
wait_active() {
    local t=${1:-3} focus
    local end=$(( $(now_ms) + $(_ms "$t") ))
    while :; do
        main_hidden "$TITLE" && fail "main window hidden while waiting for it to become active"
        focus=$(xdotool getwindowfocus 2>/dev/null)
        [ "$focus" = "$WIN" ] && { log "ok: main window is active"; return 0; }
        [ "$(now_ms)" -lt "$end" ] || fail "main window is not the active window after ${t}s (focus $focus)"
        sleep 0.2
    done
}

# No window manager: keys go to the window with the focus, or the one under the pointer.
press_key() {
    if [ -n "${2:-}" ]; then
        geometry "$2" || fail "window $2 vanished before key $1"
        xdotool mousemove $((GX + GW / 2)) $((GY + CLIENT_DY + 2))
    fi
    xdotool key "$1"
    log "key $1"
}

# There is no taskbar to look at: only the windows' own state tells.
taskbar_state() { echo none; }

# Named, viewable top-level windows of the program that a taskbar would list: not owned
# (transient), not a menu, tooltip or utility window, not asking to be left off the taskbar.
unowned_windows() {
    local w props
    for w in $(xdotool search --onlyvisible --class "^${APP_EXE_NAME}\$" 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && continue
        props=$(xprop -id "$w" WM_TRANSIENT_FOR _NET_WM_WINDOW_TYPE _NET_WM_STATE 2>/dev/null)
        grep -q 'WM_TRANSIENT_FOR(WINDOW)' <<<"$props" && continue
        grep -q -e MENU -e TOOLTIP -e UTILITY -e NOTIFICATION -e SKIP_TASKBAR <<<"$props" && continue
        grep -q '_NET_WM_WINDOW_TYPE(ATOM)' <<<"$props" || continue  # the tray icon's window has no type
        echo "$w"
    done
}

# The popup menu: the program's override-redirect window, MENU_ROW px per item (its tray
# icon, also unmanaged, is a single 22 px slot).
find_menu() {
    local w
    for w in $(xdotool search --onlyvisible --class "^$APP_EXE_NAME\$" 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        geometry "$w" || continue
        [ "$GMAP" = IsViewable ] && [ "$GW" -gt 40 ] && [ $((GH / MENU_ROW)) -ge "${1:-1}" ] || continue
        MENU_WIN=$w MENU_ITEMS=$((GH / MENU_ROW))
        return 0
    done
    return 1
}

menu_click() {
    wait_for 3 "no open popup menu with an item $1" find_menu $(($1 + 1))
    xdotool mousemove $((GX + 20)) $((GY + MENU_ROW * $1 + MENU_ROW / 2)) click 1
    log "clicked menu item $1"
}
