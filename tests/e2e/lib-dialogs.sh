# shellcheck shell=bash disable=SC2034  # MENU_WIN is for the scenarios
# Helpers for the tray menu and the dialog windows.

# find_menu [ITEMS=1] : the program's popup menu is open with at least ITEMS items; sets
# MENU_WIN, MENU_ITEMS and its geometry. The menu is an unnamed window of the program's class
# with a 3 px border and 17 px rows (the height test skips other unnamed windows, such as the
# file dialog's lists).
find_menu() {
    local w
    for w in $(xdotool search --onlyvisible --class "^$APP_EXE_NAME\$" 2>/dev/null); do
        [ -z "$(xdotool getwindowname "$w" 2>/dev/null)" ] || continue
        geometry "$w" || continue
        [ "$GW" -gt 20 ] && [ $(((GH - 6) % 17)) -eq 0 ] && [ $(((GH - 6) / 17)) -ge "${1:-1}" ] || continue
        MENU_WIN=$w MENU_ITEMS=$(((GH - 6) / 17))
        return 0
    done
    return 1
}

# wait_menu [TIMEOUT=3] : the popup menu is open (see find_menu).
wait_menu() {
    wait_for "${1:-3}" "no popup menu open" find_menu
    log "menu open with $MENU_ITEMS items"
}

# no_menu_for SECONDS : no popup menu of the program opens in that time.
no_menu_for() { holds_for "$1" "a popup menu opened" not find_menu; }

# menu_click K : click item K (0-based) of the open popup menu, near its left edge (the tray
# tooltip may cover the right part of the last item).
menu_click() {
    wait_for 3 "no open popup menu with an item $1" find_menu $(($1 + 1))
    xdotool mousemove $((GX + 20)) $((GY + 3 + 17 * $1 + 8)) click 1
    log "clicked menu item $1"
}

# tray_menu K : open the tray menu with the right button and choose item K (0-based).
tray_menu() {
    tray_rclick
    wait_menu 3
    menu_click "$1"
}

# type_into_field CX CY TEXT [WIN] : click into the edit at client CX,CY of WIN, empty it and
# type TEXT. xdotool types a character that the keyboard lacks (a full-width digit) by
# lending it a spare key for that moment only; Wine reads the keyboard's map a little
# later (later still on a busy machine), so such text goes slowly.
type_into_field() {
    click_client "$1" "$2" "${4:-}"
    xdotool key End
    local i delay=50
    for ((i = 0; i < 8; i++)); do xdotool key BackSpace; done
    [ -n "$(printf '%s' "$3" | LC_ALL=C tr -d '\000-\177')" ] && delay=700
    xdotool type --delay "$delay" "$3"
    log "typed '$3' at $1,$2"
}

# tray_icon_state [PNG] [X=$TRAY_ICON_X] : prints icon when the notification area's slot at
# X (the first by default) holds an icon (a spread of colours), blank when it is plain.
tray_icon_state() {
    local png=${1:-} x=${2:-$TRAY_ICON_X} colours
    if [ -z "$png" ]; then png=$SCEN_DIR/tray.png; screenshot "$png"; fi
    colours=$(convert "$png" -crop "16x16+$((x - 8))+$((TRAY_ICON_Y - 8))" +repage \
        -format '%k' info: 2>/dev/null)
    if [ "${colours:-0}" -ge 4 ]; then echo icon; else echo blank; fi
}

has_tray_icon() { [ "$(tray_icon_state)" = icon ]; }

# tray_icon_count : how many of the notification area's first four slots, from the right,
# 20 pixels apart, hold an icon.
tray_icon_count() {
    local png=$SCEN_DIR/tray.png slot count=0
    screenshot "$png"
    for slot in 0 1 2 3; do
        [ "$(tray_icon_state "$png" $((TRAY_ICON_X - 20 * slot)))" = icon ] && count=$((count + 1))
    done
    echo "$count"
}

# keep_desktop SECONDS : a windowless process in the desktop for that long, so that the
# desktop (and its notification area) stays on screen after the program has ended.
keep_desktop() {
    (cd "$SCEN_DIR" && exec wine explorer "$DESKTOP_ARG" ping.exe -n "$1" 127.0.0.1 >/dev/null 2>&1) &
    log "desktop kept for ${1}s"
}

# read_numbers W H CX,CY... : crops the W x H rectangles at client CX,CY of the window of
# the last capture (see capture) for numbers_read_as, into $SCEN_DIR/numbers-N/. INKS holds,
# for each rectangle, how many of its pixel columns hold ink (text darker than half grey).
read_numbers() {
    local w=$1 h=$2 spot crops=()
    shift 2
    NUMBERS_N=$((${NUMBERS_N:-0} + 1)); NUMBERS_DIR=$SCEN_DIR/numbers-$NUMBERS_N
    mkdir -p "$NUMBERS_DIR"
    for spot in "$@"; do
        crops+=("(" mpr:shot -crop "${w}x${h}+$((SX + CLIENT_DX + ${spot%,*}))+$((SY + CLIENT_DY + ${spot#*,}))" +repage ")")
    done
    convert "$SHOT" -colorspace Gray -write mpr:shot +delete "${crops[@]}" +adjoin "$NUMBERS_DIR/field-%02d.png"
    read -r -a INKS < <(convert "$NUMBERS_DIR"/field-*.png -threshold 50% -negate -scale "${w}x1!" -append \
        -depth 8 txt:- | awk -F'[,: ]+' 'NR > 1 { if (!/gray\(0\)|#000000/) n[$2]++; if ($2 + 1 > rows) rows = $2 + 1 }
            END { for (i = 0; i < rows; i++) printf "%d ", n[i] }')
}

# numbers_read_as VALUE... : OCR reads the rectangles of the last read_numbers as these
# values (digits only). They are read laid out four to a line with white between them, as a
# lone small number is easily missed; a rectangle read otherwise is read again at other
# scales (and in black and white), and counts as read when one of them reads its value.
# NUMBERS is the first reading.
numbers_read_as() {
    local want=("$@") got=() scale threshold reading i pending
    NUMBERS=()
    montage "$NUMBERS_DIR"/field-*.png -tile 4x -geometry +30+8 -background white "$NUMBERS_DIR/grid.png"
    for layout in "300 100" "350 50" "200 100" "300 50" "400 100" "250 50" "350 100" "400 50"; do
        read -r scale threshold <<<"$layout"
        read -r -a reading < <(convert "$NUMBERS_DIR/grid.png" -resize "$scale%" -threshold "$threshold%" png:- |
            tesseract - - --psm 6 -c tessedit_char_whitelist="0123456789 " 2>/dev/null | tr '\n' ' ')
        [ ${#NUMBERS[@]} -eq 0 ] && NUMBERS=("${reading[@]}")
        [ ${#reading[@]} -eq ${#want[@]} ] || continue     # numbers run together: no use
        pending=0
        for ((i = 0; i < ${#want[@]}; i++)); do
            [ "${reading[$i]}" = "${want[$i]}" ] && got[i]=1
            [ -n "${got[$i]:-}" ] || pending=1
        done
        [ "$pending" -eq 0 ] && { log "read ${want[*]}"; return 0; }
    done
    log "read ${NUMBERS[*]} where ${want[*]} are shown"
    return 1
}

# file_list_has_ink : the file dialog of the last capture lists something: its list
# (FILE_LIST_BOX, from the window's top left) holds text or icons.
file_list_has_ink() {
    local w h x y mean
    IFS='x+' read -r w h x y <<<"$FILE_LIST_BOX"
    mean=$(convert "$SHOT" -crop "${w}x${h}+$((SX + x))+$((SY + y))" +repage -colorspace Gray \
        -threshold 50% -negate -format '%[fx:mean]' info: 2>/dev/null)
    awk -v m="${mean:-0}" 'BEGIN { exit !(m > 0) }'
}

# file_list_readable NAME : the file dialog of the last capture shows NAME whole in its list,
# with its size and date beside it. Windows' own dialog lays its list out itself: only the
# native program's dialog is checked (driver-native.sh).
file_list_readable() { return 0; }
