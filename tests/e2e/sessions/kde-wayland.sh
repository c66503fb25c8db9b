# shellcheck shell=bash disable=SC2034  # globals are for the scenarios
# KDE Plasma 5.27 on Wayland (desktop-session.sh, kind kde-wayland), as its users have it:
# kwin_wayland with XWayland for X11 programs (the program under test among them: DISPLAY is
# XWayland's), plasmashell as a native Wayland client (panel, notification area, notification
# server), the user's own work in a native Wayland window (weston-terminal).
#
# X11 sees only the X11 windows, and XWayland's root window is not what the screen shows: the
# scenario helpers below ask KWin itself instead. Its window list, focus and stacking come from a
# KWin script (kde-wayland-kwin.py), the screen from its ScreenShot2 interface, and a person's
# pointer and keys go in through its fake input protocol (kwin-fake-input.c beside
# session-manager.c), which KWin routes as a real device's: xdotool's XTEST would reach XWayland
# alone, never the panel or a native window. KWin offers that protocol only to a client of its
# own process namespace: the client runs there (nsenter).
#
# Notifications: plasmashell is the session's org.freedesktop.Notifications and has no interface
# that lists what it holds; it keeps every notification sent to it in its history, so
# `desktop_notifications` lists each Notify call sent on the session bus since the session started
# (dbus-monitor's log).

KDE_WAYLAND_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
KDE_WAYLAND_FAKE_INPUT_XML=/usr/share/plasma-wayland-protocols/fake-input.xml

_kde_wayland_kwin() { /usr/bin/python3 "$KDE_WAYLAND_DIR/kde-wayland-kwin.py" "$@"; }

# _kde_wayland_input COMMAND... : kwin-fake-input's commands, inside KWin's process namespace.
_kde_wayland_input() {
    nsenter --target "$(cat "$DESKTOP_DIR/namespace.pid")" --pid -- "$DESKTOP_DIR/kwin-fake-input/kwin-fake-input" "$@"
}

# What the session's clients read from it, as startplasma-wayland gives it to them.
_kde_wayland_session_env() {
    grep -E '^(DISPLAY|XAUTHORITY|WAYLAND_DISPLAY|DBUS_SESSION_BUS_ADDRESS)=' "$DESKTOP_DIR/session.env"
}

_kde_wayland_start() {
    local size=$1 env
    export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 XDG_SESSION_TYPE=wayland LIBGL_ALWAYS_SOFTWARE=1
    # Breeze's menus (_kde_wayland_find_menu).
    export DESKTOP_PANEL_EDGE=bottom DESKTOP_STAGE_MENUS='#F4F5F5'
    # XWayland puts its socket there and will not start when it may not.
    [ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix ||
        { _desktop_say "no /tmp/.X11-unix for XWayland's socket"; return 1; }
    /usr/bin/python3 -c 'import dbus' 2>/dev/null || { _desktop_say "python3-dbus is missing"; return 1; }
    _desktop_build_wayland_client kwin-fake-input "$KDE_WAYLAND_FAKE_INPUT_XML" || return 1
    # The installed kwin_wayland carries a file capability, which a container refuses to execute.
    cp /usr/bin/kwin_wayland "$DESKTOP_DIR/kwin_wayland" || return 1
    # The session's first program tells the rest what the compositor and the bus are, and stays.
    cat >"$DESKTOP_DIR/session.sh" <<EOF
#!/bin/sh
dbus-update-activation-environment --all
env >"$DESKTOP_DIR/session.env.part" && mv "$DESKTOP_DIR/session.env.part" "$DESKTOP_DIR/session.env"
exec sleep infinity
EOF
    chmod +x "$DESKTOP_DIR/session.sh"
    # Everything the compositor starts lives in a process namespace of its own, and ends with it.
    KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
        unshare --pid --fork --kill-child --mount-proc dbus-run-session -- \
        "$DESKTOP_DIR/kwin_wayland" --virtual --xwayland --width "${size%x*}" --height "${size#*x}" \
        --socket wayland-e2e --exit-with-session "$DESKTOP_DIR/session.sh" >"$DESKTOP_DIR/kwin.log" 2>&1 &
    echo $! >"$DESKTOP_DIR/unshare.pid"
    _desktop_wait 10 _kde_wayland_namespace || { _desktop_say "unshare started no process namespace"; return 1; }
    _desktop_started "$(cat "$DESKTOP_DIR/namespace.pid")"
    _desktop_wait 60 test -s "$DESKTOP_DIR/session.env" ||
        { _desktop_say "kwin_wayland did not start its session: $(tail -1 "$DESKTOP_DIR/kwin.log")"; return 1; }
    env=$(_kde_wayland_session_env)
    while IFS= read -r line; do export "${line?}"; done <<<"$env"
    DESKTOP_BUS=$DBUS_SESSION_BUS_ADDRESS
    export DESKTOP_BUS
    dbus-monitor --session "type='method_call',interface='org.freedesktop.Notifications',member='Notify'" \
        >"$DESKTOP_DIR/notifications.log" 2>&1 &
    _desktop_started $!
    _desktop_wait 30 _desktop_wm_running || { _desktop_say "kwin_wayland manages no X11 windows"; return 1; }
    _kde_wayland_overrides
    _desktop_panel
}

# The namespace's first process (as this shell numbers it): the one unshare started.
_kde_wayland_namespace() {
    local first
    first=$(pgrep -P "$(cat "$DESKTOP_DIR/unshare.pid")" | head -1)
    [ -n "$first" ] && echo "$first" >"$DESKTOP_DIR/namespace.pid"
}

# unshare waits for the namespace's first process and lets no SIGTERM end it: that process
# ends the namespace, and everything in it, with it.
_kde_wayland_stop() {
    local first
    first=$(cat "$DESKTOP_DIR/namespace.pid" 2>/dev/null) && [ -n "$first" ] && kill -KILL "$first" 2>/dev/null
    [ -n "${DESKTOP_DIR:-}" ] && rm -f "$DESKTOP_DIR/namespace.pid"
    return 0
}

_kde_wayland_panel_start() {
    QT_QPA_PLATFORM=wayland plasmashell --no-respawn >>"$DESKTOP_DIR/panel.log" 2>&1 &
    _desktop_panel_started $!
    _desktop_host_up plasmashell 90
}

# ---------------------------------------------------------------- what KWin says

_kde_wayland_windows() { KWIN_WINDOWS=$(_kde_wayland_kwin windows "$DESKTOP_DIR/kwin.log"); }

# _kde_wayland_window ID : KWin's line for the window in KWIN_WINDOWS (kde-wayland-kwin.py
# windows), ID being its X11 id (the program's windows) or KWin's own (a native Wayland
# window), into KWIN_LINE.
_kde_wayland_window() {
    local x11=
    [[ $1 =~ ^(0x[0-9a-fA-F]+|[0-9]+)$ ]] && x11=$(($1))
    KWIN_LINE=$(awk -F'\t' -v id="$1" -v x11="$x11" '$2 == id || (x11 != "" && $3 == x11)' <<<"$KWIN_WINDOWS" | head -1)
    [ -n "$KWIN_LINE" ]
}

# _kde_wayland_field N : field N of KWIN_LINE (1 stacking, 4 active, 5 keep-above, 7-10 x y w h).
_kde_wayland_field() { cut -f "$1" <<<"$KWIN_LINE"; }

_kde_wayland_is_active() { _kde_wayland_windows && _kde_wayland_window "$1" && [ "$(_kde_wayland_field 4)" = 1 ]; }

# _kde_wayland_in_front WIN OTHER : KWin stacks WIN above OTHER.
_kde_wayland_in_front() {
    local above
    _kde_wayland_windows && _kde_wayland_window "$1" && above=$(_kde_wayland_field 1) &&
        _kde_wayland_window "$2" && [ "$above" -gt "$(_kde_wayland_field 1)" ]
}

# _kde_wayland_script_for ID JS : runs JS on the window w with that id.
_kde_wayland_script_for() {
    local x11=-1
    [[ $1 =~ ^(0x[0-9a-fA-F]+|[0-9]+)$ ]] && x11=$(($1))
    _kde_wayland_kwin script "$DESKTOP_DIR/kwin.log" "
        for (const w of workspace.clientList()) {
            if (String(w.internalId) === '$1' || w.windowId === $x11) { $2 }
        }" 2>/dev/null
}

# KWin activates the window, as a click on its entry in the task manager has it do.
_kde_wayland_activate() {
    _kde_wayland_script_for "$1" 'workspace.activeClient = w;' || fail "kwin could not run a script to activate $1"
    wait_for 3 "window $1 did not become active" wm_is_active "$1"
}

_kde_wayland_screenshot() {
    _kde_wayland_kwin screenshot "$1" 2>"$1.log" || fail "kwin took no screenshot: $(tail -1 "$1.log")"
    rm -f "$1.log"
}

# ---------------------------------------------------------------- the user's pointer and keys

# Linux input codes of the keys the scenarios press, by xdotool's names.
declare -A KDE_WAYLAND_KEYS=(
    [Escape]=1 [minus]=12 [equal]=13 [BackSpace]=14 [Tab]=15 [Return]=28 [ctrl]=29 [Control_L]=29
    [shift]=42 [Shift_L]=42 [comma]=51 [period]=52 [slash]=53 [alt]=56 [Alt_L]=56 [space]=57
    [F1]=59 [F2]=60 [F3]=61 [F4]=62 [F5]=63 [F6]=64 [F7]=65 [F8]=66 [F9]=67 [F10]=68 [F11]=87 [F12]=88
    [Home]=102 [Up]=103 [Prior]=104 [Page_Up]=104 [Left]=105 [Right]=106 [End]=107 [Down]=108
    [Next]=109 [Page_Down]=109 [Insert]=110 [Delete]=111 [super]=125
    [1]=2 [2]=3 [3]=4 [4]=5 [5]=6 [6]=7 [7]=8 [8]=9 [9]=10 [0]=11
    [q]=16 [w]=17 [e]=18 [r]=19 [t]=20 [y]=21 [u]=22 [i]=23 [o]=24 [p]=25
    [a]=30 [s]=31 [d]=32 [f]=33 [g]=34 [h]=35 [j]=36 [k]=37 [l]=38
    [z]=44 [x]=45 [c]=46 [v]=47 [b]=48 [n]=49 [m]=50
)

# _kde_wayland_chord KEYS : kwin-fake-input's commands for one xdotool key ("alt+F4", "A"):
# its keys down in order, then up in reverse.
_kde_wayland_chord() {
    local key code down=() up=()
    IFS=+ read -r -a keys <<<"$1"
    for key in "${keys[@]}"; do
        [ "$key" = ' ' ] && key=space
        if [[ $key =~ ^[A-Z]$ ]]; then down+=(keydown 42) up=(keyup 42 "${up[@]}") key=${key,}; fi
        code=${KDE_WAYLAND_KEYS[$key]:-}
        [ -n "$code" ] || fail "no key code known for '$key' (tests/e2e/sessions/kde-wayland.sh)"
        down+=(keydown "$code") up=(keyup "$code" "${up[@]}")
    done
    echo "${down[@]}" "${up[@]}"
}

# xdotool's commands that a person does with the pointer and the keyboard (mousemove, click,
# key, type) go through KWin as a real device's; the others (search, window names) stay X11's.
_kde_wayland_xdotool() {
    case ${1:-} in mousemove | click | key | type) ;; *) command xdotool "$@"; return ;; esac
    local commands=() repeat delay button text i
    while [ $# -gt 0 ]; do
        case $1 in
        # Plasma's items and menus act on a press only once the pointer has come to them, as a
        # hand brings it, and on a release a moment after the press.
        mousemove) commands+=(move $(($2 - 3)) $(($3 - 2)) sleep 60 move "$2" "$3" sleep 150); shift 3 ;;
        click)
            shift; repeat=1 delay=80
            while [[ ${1:-} == --* ]]; do
                case $1 in --repeat) repeat=$2 ;; --delay) delay=$2 ;; esac
                shift 2
            done
            button=$((271 + $1)); [ "$1" = 2 ] && button=274; [ "$1" = 3 ] && button=273
            shift
            for ((i = 0; i < repeat; i++)); do
                ((i > 0)) && commands+=(sleep "$delay")
                commands+=(press "$button" sleep 60 release "$button")
            done ;;
        key)
            shift
            while [ $# -gt 0 ]; do
                # shellcheck disable=SC2207  # the commands are words without blanks
                commands+=($(_kde_wayland_chord "$1")); shift
            done ;;
        type)
            shift; delay=12
            while [[ ${1:-} == --* ]]; do
                [ "$1" = --delay ] && delay=$2
                shift 2
            done
            text=$*; shift $#
            for ((i = 0; i < ${#text}; i++)); do
                # shellcheck disable=SC2207
                commands+=($(_kde_wayland_chord "${text:i:1}") sleep "$delay")
            done ;;
        *) fail "xdotool $1 after a pointer or key command is not known on kde-wayland" ;;
        esac
    done
    _kde_wayland_input "${commands[@]}"
}

# ---------------------------------------------------------------- the user's own window

# A terminal that writes what it gets into TYPING_LOG, its title e2e-typing.
_kde_wayland_typing_start() {
    local geometry=${1:-300x200+40+40} w h x y
    IFS='x+' read -r w h x y <<<"$geometry"
    TYPING_LOG=${SCEN_RESULTS:-$SCEN_DIR}/typing.log
    : >"$TYPING_LOG"
    cat >"$SCEN_DIR/typing.sh" <<EOF
#!/bin/sh
printf '\\033]0;e2e-typing\\007'
stty -icanon -echo min 1
exec cat >"$TYPING_LOG"
EOF
    chmod +x "$SCEN_DIR/typing.sh"
    weston-terminal --shell="$SCEN_DIR/typing.sh" >"$SCEN_DIR/weston-terminal.log" 2>&1 &
    TYPING_PID=$!
    wait_for 10 "the typing window did not appear" _kde_wayland_typing_window
    _kde_wayland_script_for "$TYPING_WIN" "w.frameGeometry = { x: $x, y: $y, width: $w, height: $h };" ||
        fail "kwin could not place the typing window"
    wm_activate "$TYPING_WIN"
    log "typing window $TYPING_WIN active"
}

_kde_wayland_typing_window() {
    _kde_wayland_windows
    TYPING_WIN=$(awk -F'\t' '$12 == "e2e-typing" { print $2; exit }' <<<"$KWIN_WINDOWS")
    [ -n "$TYPING_WIN" ]
}

# The terminal writes the keys that are not text as escape sequences (End as ESC [ F) or
# control characters (BackSpace as DEL): only text counts, as in the X11 version.
_kde_wayland_typed_text() { sed 's/\x1b\[[0-9;]*[A-Za-z~]//g; s/\x1bO.//g' "$TYPING_LOG" | tr -cd '[:print:]'; }

# _kde_wayland_find_menu [ITEMS=1] : plasmashell's menu for the icon is a Wayland popup, which
# KWin's list of windows gives late, or at the size of the tooltip it replaces: it is the patch
# of Breeze's menu colour above the panel once every other window KWin lists (plasmashell's
# own and popups aside) is blacked out, as driver-native.sh's _drawn_menu finds a menu on
# GNOME's stage; a window's light title bar would pass for one.
_kde_wayland_find_menu() {
    local shot=$SCEN_DIR/.menu.png box rectangle thin=4 bottom mask=()
    # shellcheck disable=SC2153  # has_tray_icon sets it
    bottom=$((2 * TRAY_ICON_Y - ${DESKTOP_SIZE#*x}))
    _kde_wayland_windows
    while IFS= read -r rectangle; do
        mask+=(-draw "rectangle $rectangle")
    done < <(awk -F'\t' '$6 == 0 && $11 != "org.kde.plasmashell" { print $7 "," $8, $7 + $9 "," $8 + $10 }' <<<"$KWIN_WINDOWS")
    screenshot "$shot.screen.png"
    box=$(convert "$shot.screen.png" -fill black "${mask[@]}" -crop "${DESKTOP_SIZE%x*}x$bottom+0+0" +repage \
        -alpha off -fuzz 3% -fill black +opaque "$DESKTOP_STAGE_MENUS" -fill white -opaque "$DESKTOP_STAGE_MENUS" \
        -colorspace gray -morphology Erode "Square:$thin" -format '%@' info: 2>/dev/null)
    IFS='x+' read -r GW GH GX GY <<<"$box"
    GW=$((${GW:-0} + 2 * thin)) GH=$((${GH:-0} + 2 * thin)) GX=$((${GX:-0} - thin)) GY=$((${GY:-0} - thin))
    if [ "$GW" -le 40 ] || [ "$GH" -lt 50 ] || [ "$GH" -ge 600 ]; then return 1; fi
    convert "$shot.screen.png" -crop "${GW}x${GH}+$GX+$GY" +repage "$shot" 2>/dev/null || return 1
    MENU_WIN=
    _menu_rows "$shot" "${1:-1}"
}

# A right click on the icon, as driver-native.sh's; plasmashell first asks the program for the
# menu over the bus, which takes seconds on a loaded machine: the click is done once the menu
# shows. A plasmashell started again lets the first press on its new panel go by (it shows the
# icon's tooltip and asks the program nothing, dbus-monitor shows): the user presses again.
_kde_wayland_tray_rclick() {
    local end
    [ -n "$TRAY_ICON_X" ] || wait_for 15 "no tray icon in the panel" has_tray_icon
    sleep 0.6
    xdotool mousemove "$TRAY_ICON_X" "$TRAY_ICON_Y" click 3
    end=$(($(now_ms) + 10000))
    until find_menu; do
        if [ "$(now_ms)" -ge "$end" ]; then
            log "plasmashell showed no menu for the right click: the user clicks again"
            xdotool mousemove "$TRAY_ICON_X" "$TRAY_ICON_Y" click 3
            wait_for 15 "plasmashell showed no menu for the icon" find_menu
            return
        fi
        sleep 0.2
    done
}

_kde_wayland_wait_active() {
    local t=${1:-3}
    wait_for "$t" "main window is not the active window after ${t}s (kwin: $KWIN_LINE)" _kde_wayland_is_active "$WIN"
    log "ok: main window is active"
}

# ---------------------------------------------------------------- the helpers the scenarios use

# Called once lib-wm.sh and driver-native.sh have defined the X11 helpers: these replace them.
# shellcheck disable=SC2317  # called by the names they replace
_kde_wayland_overrides() {
    screenshot() { _kde_wayland_screenshot "$@"; }
    wm_is_active() { _kde_wayland_is_active "$@"; }
    wm_in_front() { _kde_wayland_in_front "$@"; }
    wm_activate() { _kde_wayland_activate "$@"; }
    wait_active() { _kde_wayland_wait_active "$@"; }
    tray_rclick() { _kde_wayland_tray_rclick; }
    find_menu() { _kde_wayland_find_menu "$@"; }
    window_has_keyboard() { _kde_wayland_is_active "$@"; }
    typing_target_start() { _kde_wayland_typing_start "$@"; }
    typed_text() { _kde_wayland_typed_text; }
    xdotool() { _kde_wayland_xdotool "$@"; }
    desktop_notifications() { _kde_wayland_kwin notifications "$DESKTOP_DIR/notifications.log"; }
}
