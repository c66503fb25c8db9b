# shellcheck shell=bash
# drivers: native
# desktop: openbox
# A break comes up in front of the window the user works in, which keeps the keyboard, on
# every window manager: mutter and marco stack a window that does not take the keyboard below
# the focused one, and kwin left the main window where it was when it was already open behind
# another, and sway (as every wlroots compositor) gave the keyboard to every window it mapped and
# stacked a window only where it mapped it. Each showing of the window is at the start-up window's place: mutter and marco hand a
# withdrawn window back a title bar higher, and the window used to climb the screen. And the
# desktop posts no notice about it: GNOME announced a window mapped without the keyboard as
# "“パウザロ 2.0.0” の準備ができました", a banner and an entry in its list at every break.

write_settings "$SETTINGS" 30000 60000 0    # a break 30 s after the start-up window, manual mode

# in_front_of_work : the main window is stacked above the window the user types in, and a
# person sees it there (its yellow, not the other window, in the middle of its client area).
in_front_of_work() {
    wm_in_front "$WIN" "$TYPING_WIN" && capture && [ "$(client_pixel 20 60)" = "$YELLOW" ]
}

# settled : the main window WIN has been placed: the window manager has settled it, and two
# looks in a row find it at the same place (a window manager may map a window before it moves
# it into place). Sets GX GY.
settled() {
    local before=${LAST_PLACE:-}
    LAST_PLACE=
    wm_settled "$WIN" && geometry "$WIN" || return 1
    LAST_PLACE="$GX,$GY"
    [ "$LAST_PLACE" = "$before" ]
}

# no_notice : the desktop holds no notification about the program, as a banner or in its list.
no_notice() {
    local notes
    notes=$(desktop_notifications) || fail "the desktop's notifications cannot be read"
    notes=$(grep -i -e "$APP_NAME" -e "$APP_EXE_NAME" <<<"$notes")
    [ -z "$notes" ] || { log "notices: $notes"; return 1; }
}

# same_place : the main window shows where the start-up window did.
same_place() {
    LAST_PLACE=
    wait_for 3 "the main window does not settle" settled
    check "the window shows at the start-up window's place (at $GX,$GY, was $PLACE)" test "$GX,$GY" = "$PLACE"
}

# startup_place_seen : the start-up window has hidden; PLACE is the last place it was seen at
# with the window manager done with it. It shows for 2 s only, and on a loaded machine one
# look can take half of that: two looks in a row (settled) may not fit, so each look counts,
# the last one most. Only a place read while the window still shows counts.
startup_place_seen() {
    main_hidden "$TITLE" && return 0
    wm_settled "$WIN" && geometry "$WIN" && [ "$GMAP" = IsViewable ] || return 1
    local place="$GX,$GY"
    main_hidden "$TITLE" && return 0
    PLACE=$place
    return 1
}

app_start
wait_shown "$TITLE" 20          # start-up window
PLACE=""
wait_for 8 "the start-up window does not hide" startup_place_seen
[ -n "$PLACE" ] || fail "the start-up window was never seen placed while it showed"
log "the start-up window showed at $PLACE"
wait_hidden "$TITLE" 8

# The window opened from the tray menu, then the user goes back to their work, over it.
tray_menu 0                     # ウィンドウを開く
wait_shown "$TITLE" 5
# A compositor that places every window itself (DESKTOP_PLACES_WINDOWS: sway centres them) puts
# the taller main window elsewhere than the start-up window: from here on it keeps its place.
if [ -n "${DESKTOP_PLACES_WINDOWS:-}" ]; then LAST_PLACE= && wait_for 3 "the main window does not settle" settled && PLACE="$GX,$GY"; fi
same_place
typing_target_start 700x500+150+120
wait_for 3 "the main window is not behind the window the user works in" not wm_in_front "$WIN" "$TYPING_WIN"

wait_for 40 "the break did not come in front of the window the user works in" in_front_of_work
wait_labels "休憩時間" "Total count : 1" 3
same_place
check "the window the user works in keeps the keyboard" wm_is_active "$TYPING_WIN"
check "the desktop posts no notice about the break" no_notice

# A click into the break window gives it the keyboard; its button ends the break. The user
# works on, and the next break comes with the window hidden.
click_client 20 60
wait_for 5 "a click into the break window did not give it the keyboard" wm_is_active "$WIN"
click_client 176 116
wait_hidden "$TITLE" 3
wm_activate "$TYPING_WIN"
wait_shown "$TITLE" 40
wait_for 3 "the second break is not in front of the window the user works in" in_front_of_work
wait_labels "休憩時間" "Total count : 2" 3
same_place
check "the window the user works in keeps the keyboard" wm_is_active "$TYPING_WIN"
check "the desktop posts no notice about the second break" no_notice
typing_target_stop
