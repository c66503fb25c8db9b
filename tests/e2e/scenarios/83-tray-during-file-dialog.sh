# shellcheck shell=bash
# drivers: native
# desktop: openbox
# While the sound schedule dialog's file dialog is open, the tray menu still opens, the
# break interval dialog can be opened from it, and 終了 ends the program in its usual way,
# its start-up sound stopped, icon removed, exit code 0.

sound_begin
make_wav "$SCEN_DIR/long.wav" 30000
write_sound_settings "$SETTINGS" 600000 60000 0 0 0 0 1 "$(win_path "$SCEN_DIR/long.wav")"

app_start
wait_shown "$TITLE" 20          # start-up window, its sound playing
wait_sound 5
wait_hidden "$TITLE" 8

tray_menu 2                     # サウンド設定
wait_shown "マルチメディア再生ファイルの指定" 5
click_client 716 20             # the start-up row's "..."
wait_shown "$OPEN_DIALOG_TITLE" 5
FILE_DIALOG=$WIN

tray_menu 1                     # プロパティ
wait_shown "パウザロプロパティ" 5
click_client 228 208            # 取消し
wait_hidden "パウザロプロパティ" 3
check "the file dialog is still open" test "$(map_state "$FILE_DIALOG")" = IsViewable

tray_menu 3                     # 終了
wait_app_exit 10
wait_desktop_exit 10
check "the program ends with exit code 0 (is $APP_RC)" test "$APP_RC" -eq 0
check "the sound has stopped" not sound_playing
check "the tray icon is gone after exit" test "$(tray_icon_state)" = blank
