# shellcheck shell=bash disable=SC2153  # SETTINGS is set by lib.sh
# Enter and Escape in both dialogs, with digits typed in full width as a Japanese input
# method types them. In the break interval dialog "３０" and Enter set a 30-minute interval
# (not one minute), shown as 30 when the dialog comes back; Escape there leaves the file
# alone. In the sound schedule dialog a row typed in full-width digits is set by Enter in
# its last field, and Escape closes the dialog unchanged.

PROPERTIES="パウザロプロパティ"
DIALOG="マルチメディア再生ファイルの指定"
write_settings "$SETTINGS" 600000 60000 0

start_past_startup

tray_menu 1                     # プロパティ
wait_shown "$PROPERTIES" 5
type_into_field 260 45 "３０"    # the break interval
xdotool key Return; log "key Return"
wait_hidden "$PROPERTIES" 3
read -r brk rechk auto _ < <(read_settings "$SETTINGS" | head -1)
check "Enter stored an interval of 30 minutes (is $brk ms, recheck $rechk, automatic $auto)" \
    test "$brk $rechk $auto" = "1800000 60000 0"
cp "$SETTINGS" "$SCEN_DIR/set.cnf"

tray_menu 1
wait_shown "$PROPERTIES" 5
wait_settled "$WIN"
# The field has the keyboard: its caret, when drawn, stands against the first digit and
# reads as part of it, so the field is looked at again until it reads as its number.
interval_reads() {
    capture "$WIN" || return 1
    read_numbers 37 22 234,34
    numbers_read_as "$1"
}
wait_for 10 "the interval field does not show 30 again" interval_reads 30
log "ok: the interval field shows 30 again"
type_into_field 260 45 5
xdotool key Escape; log "key Escape"
wait_hidden "$PROPERTIES" 3
still_running_for 1
check "Escape left the settings file alone" same_file "$SETTINGS" "$SCEN_DIR/set.cnf"

tray_menu 2                     # サウンド設定
wait_shown "$DIALOG" 5
dialog_win=$WIN
row_file=$(win_path "$SCEN_DIR/row.wav")
type_into_field 400 76 "$row_file" "$dialog_win"   # row 1's file
type_into_field 18 77 "１２" "$dialog_win"          # from 12
type_into_field 130 77 "２３" "$dialog_win"         # to 23
type_into_field 170 77 "５９" "$dialog_win"         # :59
xdotool key Return; log "key Return"
wait_hidden "$DIALOG" 3
settings=$(read_settings "$SETTINGS")
log "settings: $(tr '\n' '|' <<<"$settings")"
check "Enter stored row 1 from 12:00 to 23:59 with its file" \
    grep -qxF "1 $((12 * 3600)) $((23 * 3600 + 59 * 60 + 59)) 1 $row_file" <<<"$settings"
cp "$SETTINGS" "$SCEN_DIR/set.cnf"

tray_menu 2
wait_shown "$DIALOG" 5
type_into_field 18 77 5 "$WIN"
xdotool key Escape; log "key Escape"
wait_hidden "$DIALOG" 3
still_running_for 1
check "Escape left the settings file alone" same_file "$SETTINGS" "$SCEN_DIR/set.cnf"
