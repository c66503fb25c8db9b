# shellcheck shell=bash
# The tray icon and its menu: only the right button opens the four-item menu; it reopens the
# main window with the keyboard, opens the break interval dialog and the sound schedule
# dialog, and ends the program, taking the icon along. Natively, the icon comes back when the
# panel (GNOME: the shell) restarts, and its menu still works.

write_settings "$SETTINGS" 600000 60000 0

start_past_startup

wait_for 10 "no tray icon drawn after the start-up window" has_tray_icon   # a panel draws it in its own time
log "ok: tray icon drawn after the start-up window"

# close_host_menu : the host's menu, if it shows within 3 s, is closed as its user would.
close_host_menu() {
    local end=$(($(now_ms) + 3000))
    until find_menu; do
        [ "$(now_ms)" -lt "$end" ] || return 0
        sleep 0.2
    done
    xdotool key Escape
    wait_for 3 "the host's menu did not close on Escape" not find_menu
}

# A left click and a double click do nothing of the program's. A host that opens an icon's
# menu on a left click (GNOME's) may show it: that is the host's doing, closed again before
# the program's window is looked for.
xdotool mousemove "$TRAY_ICON_X" "$TRAY_ICON_Y" click 1
if [ "${DESKTOP_TRAY_LEFT_CLICK:-}" = menu ]; then
    wait_menu 5
    close_host_menu
else
    sleep 0.7   # two inputs apart by more than the double-click time, not a wait for the program
fi
xdotool mousemove "$TRAY_ICON_X" "$TRAY_ICON_Y" click --repeat 2 --delay 80 1
[ "${DESKTOP_TRAY_LEFT_CLICK:-}" != menu ] || close_host_menu
no_menu_for 1.5
stays_hidden 0.5

tray_rclick
wait_menu 3
check "the menu has four items (has $MENU_ITEMS)" test "$MENU_ITEMS" -eq 4

menu_click 0                    # ウィンドウを開く
wait_shown "$TITLE" 5
check "main window at break size (is ${GW}x${GH})" test "$GW" -eq 360 -a "$GH" -eq 164
wait_labels "パウザロ" "Quellmark 2.0.0" 3
wait_active 5                   # the user asked for it: it takes the keyboard
has_taskbar_entry || fail "no taskbar button while the main window shows ($TASKBAR_WHY)"
log "ok: taskbar button ($TASKBAR_WHY)"

tray_menu 1                     # プロパティ
wait_shown "パウザロプロパティ" 5
check "the break interval dialog at its size (is ${GW}x${GH})" test "$GW" -eq 329 -a "$GH" -eq 262

tray_menu 2                     # サウンド設定
wait_shown "マルチメディア再生ファイルの指定" 5

if [ "$E2E_DRIVER" = native ]; then
    tray_host_stop
    wait_for 10 "the icon is still drawn without a panel" test "$(tray_icon_state)" = blank
    tray_host_start
    TRAY_ICON_X='' TRAY_ICON_Y=''   # the panel places it anew
    wait_for 30 "no tray icon after the panel started again" has_tray_icon
fi

keep_desktop 30                 # to see the notification area after the program has gone
tray_menu 3                     # 終了
wait_app_exit 10
check "the desktop is still there" desktop_present
# A shell that composites the screen (GNOME's) may show a frame without the icon while it
# redraws: the icon is gone once its place stays blank.
icon_blank() { test "$(tray_icon_state)" = blank; }
wait_for 20 "the tray icon is still drawn after exit" icon_blank
holds_for 1 "the tray icon was drawn again after exit" icon_blank
