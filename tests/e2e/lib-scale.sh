# shellcheck shell=bash
# Helpers of the scenarios on a scaled screen: where a form's control lies (its layout in
# forms/, which is in pixels at 100 %), the box of the text drawn in it, and whether the tray
# icon is drawn from a picture of its size.

FORMS_DIR=$(cd "$E2E_DIR/../../forms" && pwd)
ICONS_DIR=$(cd "$E2E_DIR/../../res/icons/hicolor" && pwd)

# control_rect FORM CONTROL : prints the control's Left Top Width Height in the form's layout
# (forms/FORM.form); false when the form has no such control.
control_rect() {
    awk -v name="$2:" '
        /^  object / { inside = ($2 == name); next }
        /^  end/ { inside = 0 }
        inside && /^    (Left|Top|Width|Height) = / { v[$1] = $3; n++ }
        END { if (n != 4) exit 1; print v["Left"], v["Top"], v["Width"], v["Height"] }
    ' "$FORMS_DIR/$1.form"
}

# ink_box PNG X Y W H : prints "x y w h", the box of the dark (text) pixels in that area of the
# picture, relative to the area; nothing when there are none.
ink_box() {
    local box w h x y
    box=$(convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -colorspace Gray -threshold 40% \
        -bordercolor white -border 1 -format '%@' info: 2>/dev/null)
    IFS='x+' read -r w h x y <<<"$box"
    [ "${w:-0}" -gt 0 ] && echo "$((x - 1)) $((y - 1)) $w $h"
}

# text_boxes PNG FORM SCALE CONTROL... : prints "CONTROL x y w h cw ch" for each control: the box
# of the text drawn in it in a capture of the form (SHOT, with its client area at SX+CLIENT_DX,
# SY+CLIENT_DY), the form laid out at SCALE percent, and the size of the area looked at. A
# button's frame, dark where it is the default one, is left out: 3 pixels at 100 % all round.
text_boxes() {
    local png=$1 form=$2 scale=$3 control l t w h box inset
    shift 3
    for control in "$@"; do
        read -r l t w h < <(control_rect "$form" "$control") || fail "no control $control in $form"
        inset=0
        case $control in Button*) inset=3 ;; esac
        w=$(((w - 2 * inset) * scale / 100)) h=$(((h - 2 * inset) * scale / 100))
        box=$(ink_box "$png" $((SX + CLIENT_DX + (l + inset) * scale / 100)) \
            $((SY + CLIENT_DY + (t + inset) * scale / 100)) "$w" "$h")
        echo "$control ${box:-none} $w $h"
    done
}

# _face_box PNG : the box (WxH+X+Y) of the clock's yellow face in a picture of the icon.
_face_box() {
    convert "$1" -alpha off -fuzz 6% -transparent "$ICON_YELLOW" -alpha extract -negate -format '%@' info: 2>/dev/null
}

# _face_of PNG OUT SIZE WxH : the icon's picture brought to SIZE, its yellow face cut out and
# brought to WxH.
_face_of() {
    local w h x y
    convert "$1" -resize "$3x$3" "$2"
    IFS='x+' read -r w h x y <<<"$(_face_box "$2")"
    convert "$2" -background white -alpha remove -crop "${w}x${h}+${x}+${y}" +repage -resize "$4!" "$2"
}

# _difference A B : the root mean square difference of two pictures of one size (0 to 1).
_difference() { compare -metric RMSE "$1" "$2" null: 2>&1 | sed 's/.*(\(.*\))/\1/'; }

# tray_icon_sharp PNG : the clock in the panel's band of the screenshot is drawn from a picture
# of its size: its face is nearer the program's picture of that size (or the next larger one
# brought down to it) than the next smaller one stretched to it. Sets ICON_WHY.
tray_icon_sharp() {
    local box w h x y face size have larger='' smaller='' sharp stretched
    box=$(_icon_box "$1")
    [ -n "$box" ] || { ICON_WHY="no icon in the panel"; return 1; }
    IFS='x+' read -r w h x y <<<"$box"
    convert "$1" -crop "${w}x${h}+${x}+${y}" +repage "$SCEN_DIR/icon-drawn.png"
    # The icon's own size on screen, from its face's share of the largest picture.
    IFS='x+' read -r face _ <<<"$(_face_box "$ICONS_DIR/256x256/apps/pauzaro.png")"
    size=$(((256 * w + face / 2) / face))
    for have in $(find "$ICONS_DIR" -mindepth 1 -maxdepth 1 -name '*x*' -printf '%f\n' | sed 's/x.*//' | sort -n); do
        if ((have < size)); then smaller=$have; elif [ -z "$larger" ]; then larger=$have; fi
    done
    ICON_WHY="a $size px icon"
    [ -n "$smaller" ] || { ICON_WHY="$ICON_WHY, the size of the smallest picture"; return 0; }
    _face_of "$ICONS_DIR/${larger:-256}x${larger:-256}/apps/pauzaro.png" "$SCEN_DIR/face-sharp.png" "$size" "${w}x${h}"
    _face_of "$ICONS_DIR/${smaller}x${smaller}/apps/pauzaro.png" "$SCEN_DIR/face-stretched.png" "$size" "${w}x${h}"
    sharp=$(_difference "$SCEN_DIR/icon-drawn.png" "$SCEN_DIR/face-sharp.png")
    stretched=$(_difference "$SCEN_DIR/icon-drawn.png" "$SCEN_DIR/face-stretched.png")
    ICON_WHY="$ICON_WHY: its ${w}x${h} face differs by $sharp from the ${larger:-256} px picture's at that size, by $stretched from the $smaller px one's stretched"
    awk -v a="$sharp" -v b="$stretched" 'BEGIN { exit !(a < b) }'
}
