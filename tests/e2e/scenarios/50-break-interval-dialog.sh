# shellcheck shell=bash
# The break interval dialog from the tray menu: 取消し leaves the settings file alone; 設定
# writes the typed interval and automatic mode to it, and the next break comes one new
# interval after the press.

DIALOG="パウザロプロパティ"
write_settings "$SETTINGS" 600000 120000 0
cp "$SETTINGS" "$SCEN_DIR/before.cnf"

start_past_startup

tray_menu 1                     # プロパティ
wait_shown "$DIALOG" 5
check "dialog is 329x262 outside (is ${GW}x${GH})" test "$GW" -eq 329 -a "$GH" -eq 262
# Wine's work area is the whole screen here, so this checks where the dialog goes, not that
# the taskbar is left out of the reckoning (the unit tests do).
check "dialog centred on the whole 1024x768 screen, taskbar included (is at +${GX}+${GY})" \
    test "$GX" -eq $(((1024 - 329) / 2)) -a "$GY" -eq $(((768 - 262) / 2))
type_into_field 260 45 5        # break interval
click_client 26 124             # タイマーで自動再監視
click_client 228 208            # 取消し
wait_hidden "$DIALOG" 3
still_running_for 1
check "取消し leaves the settings file untouched" same_file "$SETTINGS" "$SCEN_DIR/before.cnf"

tray_menu 1
wait_shown "$DIALOG" 5
type_into_field 260 45 1        # one minute between breaks
click_client 26 124             # タイマーで自動再監視
type_into_field 260 157 1       # one minute until the automatic recheck
click_client 100 208            # 設定
set_at=$(now_ms)
wait_hidden "$DIALOG" 3

read -r brk rechk auto _ < <(read_settings "$SETTINGS" | head -1)
check "stored interval 60000 ms, recheck 60000 ms, automatic (is $brk $rechk $auto)" \
    test "$brk $rechk $auto" = "60000 60000 1"
check "the settings file keeps its size" test "$(stat -c %s "$SETTINGS")" -eq "$SETTINGS_SIZE"
check "the sound part of the file is unchanged" \
    cmp -s <(tail -c +13 "$SETTINGS") <(tail -c +13 "$SCEN_DIR/before.cnf")

stays_hidden 50
wait_shown "$TITLE" 60
gap_ms=$(since_ms "$set_at")
check "next break not before one minute after 設定 (after ${gap_ms} ms)" not_before_ms "$gap_ms" 57000
wait_labels "休憩時間" "Total count : 1" 3
