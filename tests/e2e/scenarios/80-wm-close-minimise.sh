# shellcheck shell=bash
# drivers: native
# desktop: openbox
# What the window manager does to the forms. They ask for no caption buttons (a window
# manager such as Openbox draws its own anyway). A close request does what WM_CLOSE and
# Alt+F4 do under Windows: a dialog is hidden and the program goes on; the main window ends
# the program as 終了 does. A form the window manager minimised comes back when the tray menu
# shows it again.

DIALOG="パウザロプロパティ"
write_settings "$SETTINGS" 600000 60000 0

app_start
wait_shown "$TITLE" 20          # start-up window
check "the start-up window asks for no caption buttons" asks_no_caption_buttons "$WIN"
wait_hidden "$TITLE" 8

tray_menu 1                     # プロパティ
wait_shown "$DIALOG" 5
check "the dialog asks for no caption buttons" asks_no_caption_buttons "$WIN"
wm_key_close "$WIN"
wait_hidden "$DIALOG" 3
still_running_for 1
check "no taskbar entry once the dialog is closed (has $(taskbar_entry_count))" test "$(taskbar_entry_count)" -eq 0

tray_menu 0                     # ウィンドウを開く
wait_shown "$TITLE" 5
MAIN=$WIN
wm_minimise "$MAIN"
wait_hidden "$TITLE" 3
tray_menu 0
wait_shown "$TITLE" 5
check "the main window is restored, not left minimised (is $(wm_state "$MAIN"))" test "$(wm_state "$MAIN")" = Normal

tray_menu 1
wait_shown "$DIALOG" 5
wm_minimise "$WIN"
wait_hidden "$DIALOG" 3
tray_menu 1
wait_shown "$DIALOG" 5
check "the dialog is restored, not left minimised" test "$(wm_state "$WIN")" = Normal

wm_close "$MAIN"
wait_app_exit 10
wait_desktop_exit 10
check "the program ends with exit code 0 (is $APP_RC)" test "$APP_RC" -eq 0
check "the tray icon is gone after exit" test "$(tray_icon_state)" = blank
