# shellcheck shell=bash
# drivers: native
# desktop: openbox
# One taskbar entry for the program while windows are on show, under a window manager that
# drops a window's state when it is hidden (Openbox): the main window, shown again after the
# start-up display, must ask again to be left off the taskbar.

DIALOG="パウザロプロパティ"
write_settings "$SETTINGS" 600000 60000 0

app_start
wait_shown "$TITLE" 20          # start-up window
wait_hidden "$TITLE" 8

tray_menu 1                     # プロパティ
wait_shown "$DIALOG" 5
wait_for 3 "not one taskbar entry with the dialog on show (has $(taskbar_entry_count))" \
    test "$(taskbar_entry_count)" -eq 1
tray_menu 0                     # ウィンドウを開く
wait_shown "$TITLE" 5
MAIN_WIN=$WIN
wait_wm_settled "$MAIN_WIN"
check "one taskbar entry with the dialog and the main window on show (has $(taskbar_entry_count))" \
    test "$(taskbar_entry_count)" -eq 1

click_client 176 116            # the main window's button hides it
wait_hidden "$TITLE" 3
wait_wm_settled "$MAIN_WIN"
check "one taskbar entry with the dialog left (has $(taskbar_entry_count))" test "$(taskbar_entry_count)" -eq 1
