# shellcheck shell=bash
# desktop: openbox
# A break comes while the user types in one of the program's own dialogs: the break window
# shows, but the dialog keeps the keyboard. The digit typed next lands in the dialog's field
# and a space does not press the break window's button.

DIALOG="パウザロプロパティ"
write_settings "$SETTINGS" 10000 60000 0    # a break 10 s after the start-up window, manual mode

start_past_startup

tray_menu 1                     # プロパティ
wait_shown "$DIALOG" 5
dialog=$WIN
type_into_field 260 45 4        # the break interval, "4" so far...
wait_shown "$TITLE" 15          # ...when the break comes
xdotool key 5 space BackSpace   # ...and the user types on
log "typed 5, a space and a backspace"
stays_shown 1
check "the dialog keeps the keyboard" window_has_keyboard "$dialog"
click_client 100 220 "$dialog"  # 設定, below the break window in front of it
wait_hidden "$DIALOG" 3
read -r brk _ < <(read_settings "$SETTINGS" | head -1)
check "the typed 45 minutes are stored (is $brk ms)" test "$brk" -eq 2700000
