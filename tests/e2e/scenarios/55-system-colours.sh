# shellcheck shell=bash
# drivers: wine
# A colour scheme of the user's own, as a high-contrast one would be: navy button faces and
# yellow window text. The break interval dialog paints its face and its texts in the system's
# colours; the start-up window stays yellow. The scheme is the prefix's only for this run.

# colour_setting NAME : the scheme's value for NAME ("240 240 240") as the prefix has it on disk.
colour_setting() {
    awk -v name="\"$1\"" -F= '/^\[/ { inside = ($0 ~ /^\[Control Panel\\\\Colors\]/) }
        inside && $1 == name { gsub(/"/, "", $2); print $2 }' "$WINEPREFIX/user.reg"
}
# set_colours FACE TEXT : one registry import for both settings.
set_colours() {
    printf 'REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Control Panel\\Colors]\r\n"ButtonFace"="%s"\r\n"WindowText"="%s"\r\n' \
        "$1" "$2" > "$SCEN_DIR/colours.reg"
    wine regedit /S "$(win_path "$SCEN_DIR/colours.reg")" >/dev/null 2>&1
}
old_face=$(colour_setting ButtonFace) old_text=$(colour_setting WindowText)
[ -n "$old_face" ] && [ -n "$old_text" ] || fail "no ButtonFace or WindowText colour in the prefix"
trap 'set_colours "$old_face" "$old_text"' EXIT
set_colours "0 0 128" "255 255 0"

DIALOG="パウザロプロパティ"
app_start
wait_shown "$TITLE" 20
capture || fail "start-up window hidden before a screenshot could be taken"
check "start-up window stays yellow" test "$(client_pixel 1 1)" = "$YELLOW"
wait_hidden "$TITLE" 8
helper_done 10

tray_menu 1
wait_shown "$DIALOG" 5
wait_settled "$WIN"
check "dialog face is the scheme's navy (is $(client_pixel 5 5))" test "$(client_pixel 5 5)" = "#000080"
# The label "何分ごとに休憩表示しますか" at client (24,40) 200x20: yellow text on navy.
yellow_text=$(convert "$SHOT" -crop "200x20+$((SX + CLIENT_DX + 24))+$((SY + CLIENT_DY + 40))" +repage \
    -fx '(r>0.9 && g>0.9 && b<0.2) ? 1 : 0' -format '%[fx:round(mean*w*h)]' info:)
check "the label's text is the scheme's yellow ($yellow_text yellow pixels)" test "${yellow_text:-0}" -gt 50
