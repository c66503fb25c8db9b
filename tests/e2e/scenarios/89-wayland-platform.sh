# shellcheck shell=bash
# drivers: native
# desktop: sway
# In a Wayland session with XWayland the program is an X11 client, even where Qt would take its
# wayland platform by itself (XDG_SESSION_TYPE=wayland): sway lists its windows as XWayland's.
# A user who sets QT_QPA_PLATFORM=wayland gets a native Wayland client instead, and what the
# README says of it: a break takes the keyboard from the window the user works in, since a
# Wayland window cannot be shown without it, and a space typed then presses its button.

write_settings "$SETTINGS" 10000 60000 0    # a break 10 s after the start-up window, manual mode

# program_window : sets PROGRAM_WIN and PROGRAM_SHELL to the program's shown main window as sway
# lists it.
program_window() {
    read -r PROGRAM_WIN PROGRAM_SHELL < <(_sway_tree window-of "$(_app_pid)" "$TITLE")
    [ -n "$PROGRAM_WIN" ]
}

app_start
wait_shown "$TITLE" 20          # start-up window, found through X11
wait_for 5 "sway does not list the start-up window" program_window
check "the start-up window is an XWayland window (is $PROGRAM_SHELL)" test "$PROGRAM_SHELL" = xwayland
wait_hidden "$TITLE" 8
tray_menu 3                     # 終了
wait_app_exit 10

export QT_QPA_PLATFORM=wayland
app_start
wait_for 20 "sway does not list the start-up window of the Wayland client" program_window
check "the start-up window is a native Wayland window (is $PROGRAM_SHELL)" test "$PROGRAM_SHELL" = xdg_shell
check "no X11 window of the program" not find_main "$TITLE"
wait_for 8 "the start-up window did not go" not program_window
typing_target_start 700x500+150+120

wait_for 20 "the break did not show" program_window
log "break window $PROGRAM_WIN ($PROGRAM_SHELL)"
check "the break took the keyboard from the window the user works in" wm_is_active "$PROGRAM_WIN"
type_in_work " "
wait_for 5 "a space typed then did not press the break window's button" not program_window
check "the space did not reach the window the user works in (got '$(typed_text)')" test -z "$(typed_text)"
typing_target_stop
