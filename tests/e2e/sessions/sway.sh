# shellcheck shell=bash disable=SC2034  # globals are for the scenarios
# sway 1.7 (wlroots 0.15) with waybar's notification area, headless, as its users have it:
# XWayland started on demand, the program an X11 client of it, the user's own window a native
# Wayland one (foot). Sourced by desktop-session.sh; desktop_start calls _sway_start and the
# driver calls _sway_overrides, which replaces what the scenarios see through X11 by what sway
# itself says (its tree of windows, its focus) and what waybar shows.
#
# sway refuses to run as root: it runs, with its bus and waybar, as nobody in a PID namespace
# of its own (ending its first process ends everything in it), in a folder of nobody's. The
# program and the scenarios stay root and reach the compositor's socket by its path. The
# headless seat has no pointer and no keyboard: the user's keys come through the virtual
# keyboard protocol (wtype), clicks into windows through the virtual pointer protocol
# (sway-pointer.c beside the scenarios, built at the session's start), and the tray menu is
# driven as waybar drives it, through the menu's D-Bus interface.

SWAY_UID=65534
SWAY_HERE=${BASH_SOURCE[0]%/*}

# _sway_as_user COMMAND... : runs COMMAND as nobody, in the session's environment.
_sway_as_user() {
    setpriv --reuid=$SWAY_UID --regid=$SWAY_UID --clear-groups \
        env -u DISPLAY HOME="$SWAY_DIR/home" XDG_CONFIG_HOME="$SWAY_DIR/home/.config" \
        XDG_RUNTIME_DIR="$SWAY_DIR/run" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" "$@"
}

_sway_config() {
    local size=$1
    mkdir -p "$SWAY_DIR/home/.config/waybar"
    cat >"$SWAY_DIR/sway.conf" <<CONF
output HEADLESS-1 resolution $size
xwayland enable
bar {
    swaybar_command waybar
}
CONF
    # The session's bus lets root's clients in too: the program and the scenarios.
    cat >"$SWAY_DIR/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <include>/usr/share/dbus-1/session.conf</include>
  <policy context="default"><allow user="root"/></policy>
</busconfig>
CONF
    cat >"$SWAY_DIR/home/.config/waybar/config" <<CONF
{
    "position": "bottom",
    "height": $DESKTOP_PANEL_SIZE,
    "modules-left": [],
    "modules-center": [],
    "modules-right": ["tray"],
    "tray": { "icon-size": $((DESKTOP_PANEL_SIZE - 4)) }
}
CONF
}

# The session's process: a shell of nobody's that starts the bus, then sway, and waits.
_sway_session() {
    # shellcheck disable=SC2016  # the inner shell expands its arguments
    unshare --pid --fork --kill-child --mount-proc \
        setpriv --reuid=$SWAY_UID --regid=$SWAY_UID --clear-groups \
        env -i PATH="$PATH" LANG=C.UTF-8 HOME="$SWAY_DIR/home" XDG_CONFIG_HOME="$SWAY_DIR/home/.config" \
        XDG_RUNTIME_DIR="$SWAY_DIR/run" DBUS_SESSION_BUS_ADDRESS="$DESKTOP_BUS" \
        XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland \
        WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        bash -c '
            dbus-daemon --config-file="$1/bus.conf" --nofork --address="$DBUS_SESSION_BUS_ADDRESS" >"$1/bus.log" 2>&1 &
            for _ in $(seq 100); do [ -S "${DBUS_SESSION_BUS_ADDRESS#unix:path=}" ] && break; sleep 0.1; done
            sway -c "$1/sway.conf" >"$1/sway.log" 2>&1
        ' _ "$SWAY_DIR" &
    _desktop_started $!
}

_sway_socket() {
    local s
    for s in "$SWAY_DIR"/run/wayland-[0-9]; do [ -S "$s" ] && { echo "$s"; return 0; }; done
    return 1
}

_sway_ipc_socket() {
    local s
    for s in "$SWAY_DIR"/run/sway-ipc.*.sock; do [ -S "$s" ] && { echo "$s"; return 0; }; done
    return 1
}

sway_msg() { swaymsg -s "$SWAYSOCK" "$@"; }

# The display XWayland will take when its first client comes: sway's own DISPLAY. Once, on a
# loaded machine, sway's first answer came in under 9 s without it (an empty DISPLAY, or no
# answer): the question is asked again, a bounded number of times.
_sway_display() {
    local tries=20
    while ((tries-- > 0)); do
        rm -f "$SWAY_DIR/display"
        sway_msg exec "echo \$DISPLAY >$SWAY_DIR/display" >/dev/null &&
            _desktop_wait 10 test -s "$SWAY_DIR/display" &&
            DISPLAY=$(cat "$SWAY_DIR/display") && [ -n "$DISPLAY" ] && return 0
        sleep 0.5
    done
    return 1
}

# XWayland lets in the clients of the user who runs it only: the session's user lets root's
# in too (the program and xdotool), and stays connected, or XWayland would end with its last
# client and forget it.
_sway_x_access() {
    _sway_as_user env DISPLAY="$DISPLAY" sh -c 'xhost +si:localuser:root && exec xprop -root -spy' \
        >"$SWAY_DIR/xhost.log" 2>&1 &
    _desktop_started $!
    _desktop_wait 30 xprop -root _NET_SUPPORTING_WM_CHECK
}

# The layout's size in logical pixels, which X11's coordinates are in: "W H".
_sway_layout_size() {
    sway_msg -t get_outputs -r | python3 -c 'import json, sys
rects = [o["rect"] for o in json.load(sys.stdin) if o.get("active")]
print(max(r["x"] + r["width"] for r in rects), max(r["y"] + r["height"] for r in rects))'
}

_sway_start() {
    local size=$1
    SWAY_DIR=$(mktemp -d /tmp/pauzaro-sway.XXXXXX) || return 1
    echo "$SWAY_DIR" >"$DESKTOP_DIR/sway-dir"
    mkdir -m 700 "$SWAY_DIR/run" && mkdir -p "$SWAY_DIR/home"
    _sway_config "$size"
    _desktop_build_wayland_client sway-pointer "$SWAY_HERE/wlr-virtual-pointer.xml" || return 1
    chown -R $SWAY_UID:$SWAY_UID "$SWAY_DIR"
    # XWayland puts its socket there, and gives up unless anyone may write into it.
    [ -d /tmp/.X11-unix ] || mkdir -m 1777 /tmp/.X11-unix
    DESKTOP_BUS=unix:path=$SWAY_DIR/run/bus
    export SWAY_DIR DESKTOP_BUS DBUS_SESSION_BUS_ADDRESS=$DESKTOP_BUS
    _sway_session
    _desktop_wait 30 _sway_ipc_socket || { _desktop_say "sway did not start: $(tail -3 "$SWAY_DIR/sway.log")"; return 1; }
    WAYLAND_DISPLAY=$(_sway_socket) && SWAYSOCK=$(_sway_ipc_socket) ||
        { _desktop_say "sway has no Wayland socket"; return 1; }
    # What a sway session tells its programs: the program is not told which platform to take.
    export WAYLAND_DISPLAY SWAYSOCK XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland
    # sway centres every floating window it maps, wherever the window asks to be.
    export DESKTOP_PLACES_WINDOWS=centred
    unset QT_QPA_PLATFORM
    SWAY_LAYOUT=$(_sway_layout_size) || { _desktop_say "sway names no output"; return 1; }
    export SWAY_LAYOUT
    _sway_display || { _desktop_say "sway names no display for XWayland"; return 1; }
    export DISPLAY
    _sway_x_access || { _desktop_say "XWayland lets no one of root's in"; return 1; }
    _sway_panel_found || { _desktop_say "waybar did not start"; return 1; }
    _desktop_host_up waybar 30
}

# waybar, started by sway for its bar: the one on this session's bus.
_sway_waybar() {
    local pid
    for pid in $(pgrep -x waybar); do
        { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "DBUS_SESSION_BUS_ADDRESS=$DESKTOP_BUS" &&
            { echo "$pid"; return 0; }
    done
    return 1
}

_sway_panel_found() {
    _desktop_wait 30 _sway_waybar || return 1
    _desktop_panel_started "$(_sway_waybar)"
}

# sway starts its bars again when it reloads its configuration.
_sway_panel_start() {
    sway_msg reload >/dev/null || { _desktop_say "sway did not reload"; return 1; }
    _sway_panel_found || { _desktop_say "waybar did not start again"; return 1; }
    _desktop_host_up waybar 30
}

# The lock of XWayland's display names sway by its process number inside the session's
# namespace, and stays behind when the namespace is killed. Outside it, that number is most
# likely some other live process, so the display would count as taken for good; once the 33
# displays wlroots tries are, sway's XWayland cannot start. The session gives its display back.
_sway_stop() {
    local dir number
    dir=$(cat "$DESKTOP_DIR/sway-dir" 2>/dev/null) || return 0
    number=$(sed -n 's/^:\([0-9][0-9]*\)$/\1/p' "$dir/display" 2>/dev/null)
    [ -n "$number" ] && rm -f "/tmp/.X$number-lock" "/tmp/.X11-unix/X$number"
    case $dir in /tmp/pauzaro-sway.*) rm -rf "$dir" ;; esac
    rm -f "$DESKTOP_DIR/sway-dir"
}

# ---------------------------------------------------------------- what sway says

# _sway_tree QUERY [ARGS...] : asks sway for its tree of windows and answers QUERY about it
# (sway-tree.py).
_sway_tree() { sway_msg -t get_tree | python3 "$SWAY_HERE/sway-tree.py" "$@"; }

_sway_wm_in_front() { _sway_tree in-front "$1" "$2"; }
_sway_wm_is_active() { _sway_tree focused "$1"; }

_sway_wm_activate() {
    sway_msg "[$(_sway_tree criteria "$1")] focus" >/dev/null
    wait_for 3 "window $1 did not become active" wm_is_active "$1"
}

# A window is settled once sway lists it (it was mapped), or lists it no more. Asked with a
# command that selects the X11 window and does nothing, as a look at the whole tree takes too
# long on a loaded machine to see the start-up window twice before it goes.
_sway_lists() { sway_msg "[id=$1] nop" >/dev/null 2>&1; }
_sway_wm_settled() {
    if [ "$(map_state "$1")" = IsViewable ]; then _sway_lists "$1"; else ! _sway_lists "$1"; fi
}

_sway_screenshot() { grim "$1" 2>/dev/null || fail "grim took no screenshot"; }

# The user's own window: foot, writing what it gets to a file, floating at GEOMETRY as a
# window the user placed. TYPING_WIN is its container's id in sway. Each has an app id of its
# own: a foot ended by the scenario before may still be on its way out when the next starts.
_sway_typing_target_start() {
    local w h x y
    IFS='x+' read -r w h x y <<<"${1:-300x200+40+40}"
    TYPING_LOG=$SWAY_DIR/typing.txt
    SWAY_TYPING_APP_ID=e2e-typing-$RANDOM
    rm -f "$TYPING_LOG"
    # shellcheck disable=SC2016  # the inner shell expands its arguments
    _sway_as_user foot --app-id "$SWAY_TYPING_APP_ID" -- sh -c 'stty -icanon -echo; exec cat >"$1"' _ "$TYPING_LOG" \
        >"$SWAY_DIR/foot.log" 2>&1 &
    TYPING_PID=$!
    wait_for 10 "the typing window did not appear" _sway_typing_window
    sway_msg "[con_id=$TYPING_WIN] floating enable, resize set $w $h, move position $x $y" >/dev/null
    wait_for 5 "the typing window does not write what it gets" test -e "$TYPING_LOG"
    wm_activate "$TYPING_WIN"
    log "typing window $TYPING_WIN (foot) active"
}

_sway_typing_window() {
    TYPING_WIN=$(_sway_tree app-id "$SWAY_TYPING_APP_ID")
    [ -n "$TYPING_WIN" ]
}

_sway_typed_text() { cat "$TYPING_LOG" 2>/dev/null; }

# A click into a window goes through sway, as a mouse's does: sway gives the window the keyboard
# (or refuses it) as it decides for a person's click. The pointer comes to the place first.
_sway_click_client() {
    [ -n "${3:-}" ] && WIN=$3
    geometry "$WIN" || fail "window $WIN vanished before a click at $1,$2"
    local x=$((GX + CLIENT_DX + $1)) y=$((GY + CLIENT_DY + $2)) layout
    read -r -a layout <<<"$SWAY_LAYOUT"
    "$DESKTOP_DIR/sway-pointer/sway-pointer" move $((x - 3)) $((y - 2)) "${layout[@]}" sleep 60 \
        move "$x" "$y" "${layout[@]}" sleep 150 press 272 sleep 60 release 272 ||
        fail "sway took no click at $x,$y"
    log "clicked client $1,$2 of $WIN (through sway)"
}

# What the user types goes to the window with the keyboard, as sway routes a keyboard's keys.
# A new virtual keyboard first hands its keymap round: its first key waits a moment for that.
_sway_type_in_work() { wtype -s 300 -d 110 "$1" || fail "wtype could not type"; }

# sway shows no notifications by itself.
_sway_desktop_notifications() { return 0; }

# ---------------------------------------------------------------- the tray menu, as waybar drives it

# _sway_menu_call METHOD ARGS... : a call to the menu of the program's item.
_sway_menu_call() {
    local item service path menu
    item=$(dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:RegisteredStatusNotifierItems 2>/dev/null | sed -n 's/^ *string "\(.*\)"$/\1/p' | head -1)
    [ -n "$item" ] || return 1
    service=${item%%/*} path=/${item#*/}
    menu=$(gdbus call --session --dest "$service" --object-path "$path" --method org.freedesktop.DBus.Properties.Get \
        org.kde.StatusNotifierItem Menu 2>/dev/null | sed -n "s/^(<objectpath '\(.*\)'>,)$/\1/p")
    [ -n "$menu" ] || return 1
    local method=$1; shift
    gdbus call --session --dest "$service" --object-path "$menu" --method "com.canonical.dbusmenu.$method" -- "$@"
}

_sway_now() { echo $(( $(date +%s%3N) % 4294967296 )); }

# A right click on the icon: waybar asks the menu to get ready, then opens it.
_sway_tray_rclick() {
    [ -n "$TRAY_ICON_X" ] || wait_for 15 "no tray icon in the panel" has_tray_icon
    _sway_menu_call AboutToShow 0 >/dev/null || fail "the icon's menu did not answer"
    _sway_menu_call Event 0 opened '<int32 0>' "$(_sway_now)" >/dev/null
    touch "$SCEN_DIR/.sway-menu-open"
    log "tray menu opened (as waybar opens it)"
}

# The open menu's items, as waybar lays them out: sets MENU_ITEMS and MENU_IDS.
_sway_find_menu() {
    [ -e "$SCEN_DIR/.sway-menu-open" ] || return 1
    local layout
    layout=$(_sway_menu_call GetLayout 0 -1 '@as []') || return 1
    MENU_IDS=$(python3 "$SWAY_HERE/sway-tree.py" menu-items <<<"$layout")
    MENU_ITEMS=$(wc -w <<<"$MENU_IDS")
    [ "$MENU_ITEMS" -ge "${1:-1}" ]
}

_sway_menu_click() {
    wait_for 3 "no open menu with an item $1" find_menu $(($1 + 1))
    local ids
    read -r -a ids <<<"$MENU_IDS"
    _sway_menu_call Event "${ids[$1]}" clicked '<int32 0>' "$(_sway_now)" >/dev/null || fail "menu item $1 did not answer"
    _sway_menu_call Event 0 closed '<int32 0>' "$(_sway_now)" >/dev/null
    rm -f "$SCEN_DIR/.sway-menu-open"
    log "chose menu item $1 (id ${ids[$1]})"
}

# The scenario helpers that differ in this session.
# shellcheck disable=SC2317  # the scenarios call them
_sway_overrides() {
    wm_in_front() { _sway_wm_in_front "$@"; }
    wm_is_active() { _sway_wm_is_active "$@"; }
    wm_activate() { _sway_wm_activate "$@"; }
    wm_settled() { _sway_wm_settled "$@"; }
    window_has_keyboard() { _sway_wm_is_active "$@"; }
    screenshot() { _sway_screenshot "$@"; }
    typing_target_start() { _sway_typing_target_start "$@"; }
    typed_text() { _sway_typed_text; }
    click_client() { _sway_click_client "$@"; }
    type_in_work() { _sway_type_in_work "$@"; }
    desktop_notifications() { _sway_desktop_notifications; }
    tray_rclick() { _sway_tray_rclick; }
    find_menu() { _sway_find_menu "$@"; }
    menu_click() { _sway_menu_click "$@"; }
}
