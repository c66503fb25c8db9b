# shellcheck shell=bash
# drivers: native
# A desktop with no notification area when the program starts (a window manager and a
# session bus, no panel): the program says once why it has no icon, in a box that stops
# nothing (a break still comes), and its icon appears as soon as a panel starts.

write_settings "$SETTINGS" 6000 60000 0     # the first break 6 s after the start-up window

# The notice: a dialog of the program's own, captioned with its title.
notice_windows() {
    local w
    for w in $(xdotool search --onlyvisible --name "$(_title_regex "$TITLE")" 2>/dev/null); do
        xprop -id "$w" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q DIALOG && echo "$w"
    done
}
notice_shown() { [ -n "$(notice_windows)" ]; }
one_notice_at_most() { [ "$(notice_windows | wc -l)" -le 1 ]; }

# The break window: the main window at its break size, beside the notice.
break_window_shown() {
    local w
    for w in $(xdotool search --onlyvisible --name "$(_title_regex "$TITLE")" 2>/dev/null); do
        geometry "$w" && [ "$GMAP" = IsViewable ] && [ "$GW" -eq 360 ] && [ "$GH" -eq 164 ] && return 0
    done
    return 1
}

tray_host_stop
app_start
wait_for 20 "no notice that the notification area is missing" notice_shown
NOTICE=$(notice_windows | head -1)
geometry "$NOTICE"
screenshot "$SCEN_DIR/notice.png"
convert "$SCEN_DIR/notice.png" -crop "${GW}x${GH}+$GX+$GY" +repage -resize 200% "$SCEN_DIR/notice-text.png"
NOTICE_TEXT=$(tesseract "$SCEN_DIR/notice-text.png" - -l jpn 2>/dev/null | tr -d '[:space:]')
log "notice reads: $NOTICE_TEXT"
check "the notice speaks of the notification area" grep -q "通知領域" <<<"$NOTICE_TEXT"
check "no tray icon without a panel" test "$(tray_icon_state)" = blank

wait_for 20 "no break window while the notice is up" break_window_shown
check "the notice is still up beside the break window" notice_shown

tray_host_start
wait_for 20 "no tray icon after the panel started" has_tray_icon
holds_for 3 "the notice was shown a second time" one_notice_at_most

tray_menu 3                     # 終了
wait_app_exit 10
