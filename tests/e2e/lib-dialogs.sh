# shellcheck shell=bash disable=SC2034  # MENU_WIN is for the scenarios
# Helpers for the tray menu and the dialog windows.

# find_menu [ITEMS=1] : the program's popup menu is open with at least ITEMS items; sets
# MENU_WIN, MENU_ITEMS and its geometry. The menu is an unnamed window of the program's class
# with a 3 px border and 17 px rows (the height test skips other unnamed windows, such as the
# file dialog's lists).
find_menu() {
    local w
    for w in $(xdotool search --onlyvisible --class "^$APP_EXE_NAME\$" 2>/dev/null); do
        [ -z "$(xdotool getwindowname "$w" 2>/dev/null)" ] || continue
        geometry "$w" || continue
        [ "$GW" -gt 20 ] && [ $(((GH - 6) % 17)) -eq 0 ] && [ $(((GH - 6) / 17)) -ge "${1:-1}" ] || continue
        MENU_WIN=$w MENU_ITEMS=$(((GH - 6) / 17))
        return 0
    done
    return 1
}

# wait_menu [TIMEOUT=3] : the popup menu is open (see find_menu).
wait_menu() {
    wait_for "${1:-3}" "no popup menu open" find_menu
    log "menu open with $MENU_ITEMS items"
}

# no_menu_for SECONDS : no popup menu of the program opens in that time.
no_menu_for() { holds_for "$1" "a popup menu opened" not find_menu; }

# menu_click K : click item K (0-based) of the open popup menu, near its left edge (the tray
# tooltip may cover the right part of the last item).
menu_click() {
    wait_for 3 "no open popup menu with an item $1" find_menu $(($1 + 1))
    xdotool mousemove $((GX + 20)) $((GY + 3 + 17 * $1 + 8)) click 1
    log "clicked menu item $1"
}

# tray_menu K : open the tray menu with the right button and choose item K (0-based).
tray_menu() {
    tray_rclick
    wait_menu 3
    menu_click "$1"
}

# type_into_field CX CY TEXT [WIN] : click into the edit at client CX,CY of WIN, empty it and
# type TEXT.
type_into_field() {
    click_client "$1" "$2" "${4:-}"
    xdotool key End
    local i
    for ((i = 0; i < 8; i++)); do xdotool key BackSpace; done
    xdotool type --delay 50 "$3"
    log "typed '$3' at $1,$2"
}

# tray_icon_state [PNG] [X=$TRAY_ICON_X] : prints icon when the notification area's slot at
# X (the first by default) holds an icon (a spread of colours), blank when it is plain.
tray_icon_state() {
    local png=${1:-} x=${2:-$TRAY_ICON_X} colours
    if [ -z "$png" ]; then png=$SCEN_DIR/tray.png; screenshot "$png"; fi
    colours=$(convert "$png" -crop "16x16+$((x - 8))+$((TRAY_ICON_Y - 8))" +repage \
        -format '%k' info: 2>/dev/null)
    if [ "${colours:-0}" -ge 4 ]; then echo icon; else echo blank; fi
}

has_tray_icon() { [ "$(tray_icon_state)" = icon ]; }

# tray_icon_count : how many of the notification area's first four slots, from the right,
# 20 pixels apart, hold an icon.
tray_icon_count() {
    local png=$SCEN_DIR/tray.png slot count=0
    screenshot "$png"
    for slot in 0 1 2 3; do
        [ "$(tray_icon_state "$png" $((TRAY_ICON_X - 20 * slot)))" = icon ] && count=$((count + 1))
    done
    echo "$count"
}

# keep_desktop SECONDS : a windowless process in the desktop for that long, so that the
# desktop (and its notification area) stays on screen after the program has ended.
keep_desktop() {
    (cd "$SCEN_DIR" && exec wine explorer "$DESKTOP_ARG" ping.exe -n "$1" 127.0.0.1 >/dev/null 2>&1) &
    log "desktop kept for ${1}s"
}
