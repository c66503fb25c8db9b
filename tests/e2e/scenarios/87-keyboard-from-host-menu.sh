# shellcheck shell=bash
# drivers: native
# desktop: xfce
# A window opened from the icon's menu takes the keyboard from the program the user worked in,
# also where the panel draws the menu and the click goes to the panel, not to the program: the
# break interval dialog, the sound schedule dialog and the main window each become the active
# window, and what the user types next reaches them.

write_settings "$SETTINGS" 600000 60000 0

app_start
wait_shown "$TITLE" 20          # start-up window
wait_hidden "$TITLE" 8
typing_target_start

tray_menu 1                     # プロパティ
wait_shown "パウザロプロパティ" 5
wait_for 5 "the break interval dialog did not take the keyboard" wm_is_active "$WIN"
xdotool key End BackSpace BackSpace BackSpace
xdotool type --delay 80 "45"    # the first field has the focus
click_client 100 208            # 設定
wait_hidden "パウザロプロパティ" 3
read -r brk _ < <(read_settings "$SETTINGS" | head -1)
check "what the user typed reached the dialog: 45 minutes stored (is $brk ms)" test "$brk" -eq 2700000

wm_activate "$TYPING_WIN"
tray_menu 2                     # サウンド設定
wait_shown "マルチメディア再生ファイルの指定" 5
wait_for 5 "the sound schedule dialog did not take the keyboard" wm_is_active "$WIN"

wm_activate "$TYPING_WIN"
tray_menu 0                     # ウィンドウを開く
wait_shown "$TITLE" 5
wait_for 5 "the main window did not take the keyboard" wm_is_active "$WIN"
check "no key went to the program the user worked in (got '$(typed_text)')" test -z "$(typed_text)"
typing_target_stop
