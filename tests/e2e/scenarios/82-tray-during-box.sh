# shellcheck shell=bash
# drivers: native
# desktop: openbox
# While the error box of a break is open (its sound file is missing), the tray menu still
# opens, and 終了 ends the program in its usual way: icon removed, exit code 0.

write_sound_settings "$SETTINGS" 3000 2000 0 9 0 0 1 "$(win_path "$SCEN_DIR/missing.wav")"

app_start
wait_shown "$TITLE" 20          # start-up window
wait_hidden "$TITLE" 8
wait_shown "$TITLE" 8           # the break
wait_box 5

tray_rclick
wait_menu 3
check "the menu has four items (has $MENU_ITEMS)" test "$MENU_ITEMS" -eq 4
menu_click 3                    # 終了
wait_app_exit 10
wait_desktop_exit 10
check "the program ends with exit code 0 (is $APP_RC)" test "$APP_RC" -eq 0
check "the tray icon is gone after exit" test "$(tray_icon_state)" = blank
