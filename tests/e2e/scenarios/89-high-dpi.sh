# shellcheck shell=bash
# drivers: native
# desktop: xfce
# A laptop's screen at 150 % or 200 % (DESKTOP_SCALE, which the session's settings daemon
# serves): every window of the program comes up that much larger than at 100 %, each of its
# texts drawn as large as the rest, at the screen's resolution, and none cut off; the tray icon
# is drawn from a picture of its size, not a small one stretched. The same session at 100 %
# tells how the windows look there.

[ -n "${DESKTOP_SCALE:-}" ] && [ "$DESKTOP_SCALE" != 100 ] || fail "DESKTOP_SCALE names no scale above 100 %"
scale=$DESKTOP_SCALE
write_settings "$SETTINGS" 20000 60000 0    # a break 20 s after the start, manual mode

# The controls with text of each window, in their forms' layouts.
FORM1_TEXTS="Label1 Label2"
FORM2_TEXTS="Label1 Label2 Label3 RadioButton1 RadioButton3 Button1 Button2"
FORM3_TEXTS="CheckBox1 Label1 Label2 Label5 Button1 Button2 Button3"
declare -A SIZE TEXT

# look_at WINDOW FORM SCALE CONTROLS : the window's client size and the boxes of its texts in
# the last capture, kept under "WINDOW SCALE".
look_at() {
    local size controls
    size=$(xwininfo -id "$WIN" | awk '/^ *Width:/{w=$2} /^ *Height:/{h=$2} END{print w "x" h}')
    read -ra controls <<<"$4"
    SIZE[$1 $3]=$size
    TEXT[$1 $3]=$(text_boxes "$SHOT" "$2" "$3" "${controls[@]}")
    log "$1 at $3 %: $size; $(tr '\n' ';' <<<"${TEXT[$1 $3]}")"
}

# windows_at SCALE : starts the program on the screen at SCALE and looks at each of its windows:
# both dialogs and a break; then ends it.
windows_at() {
    app_start
    wait_shown "$TITLE" 20      # the start-up window, the break window's form
    wait_hidden "$TITLE" 8
    if [ "$1" = "$scale" ]; then
        wait_for 15 "no tray icon in the panel" has_tray_icon
        tray_icon_sharp "$SCEN_DIR/tray.png" || fail "the tray icon is drawn blurred: $ICON_WHY"
        log "ok: the tray icon is drawn sharp: $ICON_WHY"
    fi
    tray_menu 1
    wait_shown "パウザロプロパティ" 5
    wait_wm_settled "$WIN"
    wait_for 5 "the break interval dialog was not painted" capture
    look_at properties Form2 "$1" "$FORM2_TEXTS"
    press_key Escape "$WIN"
    wait_hidden "パウザロプロパティ" 5
    tray_menu 2
    wait_shown "マルチメディア再生ファイルの指定" 5
    wait_wm_settled "$WIN"
    wait_for 5 "the sound schedule dialog was not painted" capture
    look_at schedule Form3 "$1" "$FORM3_TEXTS"
    press_key Escape "$WIN"
    wait_hidden "マルチメディア再生ファイルの指定" 5
    wait_shown "$TITLE" 30
    wait_for 5 "the break window was not painted" painted_capture
    look_at break Form1 "$1" "$FORM1_TEXTS"
    tray_menu 3                 # 終了
    wait_app_exit 10
}

# like_scaled WINDOW : the window and each of its texts are SCALE percent of their size at
# 100 %, give or take what drawing text at another size moves (a pixel at 100 %, either side),
# and a text that ends inside its control at 100 % does so at SCALE: none is cut off.
like_scaled() {
    local w1 h1 w h control x y tw th cw ch x1 y1 tw1 th1 cw1 ch1 slack=$((2 * scale / 100 + 1))
    IFS=x read -r w1 h1 <<<"${SIZE[$1 100]}"
    IFS=x read -r w h <<<"${SIZE[$1 $scale]}"
    check "the $1 window is ${w}x${h} at $scale %, ${w1}x${h1} at 100 %" \
        _near_scaled 1 "$w $h" "$w1 $h1"
    while read -r control x y tw th cw ch; do
        read -r x1 y1 tw1 th1 cw1 ch1 < <(sed -n "s/^$control //p" <<<"${TEXT[$1 100]}")
        check "the $1 window's $control shows text at $scale % and at 100 %" test "$x" != none -a "${x1:-none}" != none
        check "the $1 window's $control's text is ${tw}x${th}+$x+$y at $scale %, ${tw1}x${th1}+$x1+$y1 at 100 %" \
            _near_scaled "$slack" "$x $y $tw $th" "$x1 $y1 $tw1 $th1"
        check "the $1 window's $control's text ends inside it at $scale % as at 100 %" \
            _ends_inside "$((x + tw)) $((y + th))" "$cw $ch" "$((x1 + tw1)) $((y1 + th1))" "$cw1 $ch1"
    done <<<"${TEXT[$1 $scale]}"
}

# _near_scaled SLACK "A..." "B..." : each of the numbers A is the one of B times the scale,
# within SLACK pixels.
_near_scaled() {
    local slack=$1 a b i d
    read -ra a <<<"$2"
    read -ra b <<<"$3"
    for i in "${!a[@]}"; do
        d=$((a[i] - b[i] * scale / 100))
        [ "${d#-}" -le "$slack" ] || return 1
    done
}

# _ends_inside "RIGHT BOTTOM" "W H" "RIGHT1 BOTTOM1" "W1 H1" : where the text at 100 % stops
# short of its control's right or bottom edge, it does at the scale too.
_ends_inside() {
    local r b w h r1 b1 w1 h1
    read -r r b <<<"$1"; read -r w h <<<"$2"; read -r r1 b1 <<<"$3"; read -r w1 h1 <<<"$4"
    { [ "$r1" -ge "$w1" ] || [ "$r" -lt "$w" ]; } && { [ "$b1" -ge "$h1" ] || [ "$b" -lt "$h" ]; }
}

windows_at "$scale"
desktop_scale_set 100 || fail "the screen's scale could not be set to 100 %"
windows_at 100
for window in properties schedule break; do like_scaled "$window"; done
