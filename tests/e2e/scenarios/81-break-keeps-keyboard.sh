# shellcheck shell=bash
# drivers: native
# desktop: openbox
# A break comes while the user types in another program: the break window shows without
# taking the keyboard, so every key reaches that program and none presses the window's
# button. A window the user opens from the tray menu does take the keyboard.

write_settings "$SETTINGS" 4000 60000 0
TEXT="de f g de f g de f g de f g de f g de f g de f g de f g de f g de f g de f g de f g "

app_start
wait_shown "$TITLE" 20          # start-up window
wait_hidden "$TITLE" 8
typing_target_start

# The first break comes 4 s after the start-up window has gone; the typing spans it.
type_in_work "$TEXT" &
typist=$!
wait_shown "$TITLE" 10
log "break window shown while typing"
wait "$typist"
BREAK_WIN=$WIN
# Every key typed has reached the other program (or some never will); then the break
# window's state as the window manager has settled it.
all_keys_typed() { test "$(typed_text)" = "$TEXT"; }
wait_for 5 "not every key reached the program typed in (got '$(typed_text)' so far)" all_keys_typed
log "ok: every key reached the program typed in"
wait_wm_settled "$BREAK_WIN"
check "the break window is still on show: no key pressed its button" not main_hidden "$TITLE"
check "the program typed in keeps the keyboard" wm_is_active "$TYPING_WIN"

# The break still shows (manual mode, no next break to race with): the user gives the keyboard
# back to the other program, then asks for the window from the tray menu.
wm_activate "$TYPING_WIN"
tray_menu 0                     # ウィンドウを開く
wait_shown "$TITLE" 10
wait_for 10 "the window opened from the tray menu did not take the keyboard" wm_is_active "$WIN"
log "ok: the window opened from the tray menu is active"
typing_target_stop
