# shellcheck shell=bash
# drivers: native
# desktop: sway
# In a Wayland session with XWayland the program is an X11 client, even where Qt would take its
# wayland platform by itself (XDG_SESSION_TYPE=wayland, as sway sets it): sway lists its window as
# XWayland's. A user who sets QT_QPA_PLATFORM=wayland gets a native Wayland client instead, and
# what the README says of it: the program runs and its icon's menu works, but a break takes the
# keyboard from the window the user works in, since a Wayland window cannot show without it, and
# a space typed then presses the break window's button.

write_settings "$SETTINGS" 10000 60000 0    # a break 10 s after the start-up window, manual mode

# wayland_window : sets PROGRAM_WIN and PROGRAM_SHELL to the program's shown main window as sway
# lists it among the native windows, by the program's app id.
wayland_window() {
    PROGRAM_WIN='' PROGRAM_SHELL=''
    read -r PROGRAM_WIN PROGRAM_SHELL < <(_sway_tree window-of "$APP_EXE_NAME" "$TITLE")
    [ -n "$PROGRAM_WIN" ]
}

app_start
wait_shown "$TITLE" 20          # start-up window, found through X11
check "the start-up window is an XWayland window" test "$(_sway_tree shell "$WIN")" = xwayland
wait_hidden "$TITLE" 8
tray_menu 3                     # 終了
wait_app_exit 10

export QT_QPA_PLATFORM=wayland
app_start
wait_for 20 "sway does not list the start-up window of the Wayland client" wayland_window
check "the start-up window is a native Wayland window (is $PROGRAM_SHELL)" test "$PROGRAM_SHELL" = xdg_shell
check "the program has no X11 window" not find_main "$TITLE"
wait_for 8 "the start-up window did not go" not wayland_window
typing_target_start 700x500+150+120

wait_for 30 "the break did not show" wayland_window
log "break window $PROGRAM_WIN ($PROGRAM_SHELL)"
wait_for 5 "the break did not take the keyboard from the window the user works in" wm_is_active "$PROGRAM_WIN"
type_in_work " "
wait_for 5 "a space typed then did not press the break window's button" not wayland_window
check "the space did not reach the window the user works in (got '$(typed_text)')" test -z "$(typed_text)"

# The icon's menu works: its first item opens the window, its last ends the program.
tray_menu 0                     # ウィンドウを開く
wait_for 10 "the window opened from the tray menu did not show" wayland_window
wait_for 5 "the window opened from the tray menu did not take the keyboard" wm_is_active "$PROGRAM_WIN"
tray_menu 3                     # 終了
wait_app_exit 10
typing_target_stop
