# shellcheck shell=bash disable=SC2034  # globals are for the scenarios
# Helpers for the sound scenarios: settings files with sound entries, test WAV files, waiting
# for the program's PulseAudio stream to come or go, and the error message box.

# sound_begin : PulseAudio with its null sink for this scenario (the runner ends it afterwards).
sound_begin() {
    e2e_pulse_start || fail "PulseAudio null sink did not come up (see $E2E_WORK/pulse.log)"
}

# write_sound_settings FILE BREAK_MS RECHECK_MS AUTO [ENTRY START END ENABLED WINPATH]... :
# a configured settings file with the given sound entries (0 start-up, 1-8 time ranges,
# 9 fallback); START/END are seconds of the day, WINPATH is stored in CP932.
write_sound_settings() {
    "$PY" - "$@" <<'EOF'
import struct, sys
a = sys.argv[1:]
path, brk, rechk, auto = a[0], int(a[1]), int(a[2]), int(a[3])
rest = a[4:]
assert len(rest) % 5 == 0, 'entries take ENTRY START END ENABLED WINPATH'
entries = [struct.pack('<ii512sB3x', 0, 0, b'', 0) for _ in range(10)]
for i in range(0, len(rest), 5):
    k, start, end, enabled, p = int(rest[i]), int(rest[i + 1]), int(rest[i + 2]), int(rest[i + 3]), rest[i + 4]
    raw = p.encode('cp932')
    assert len(raw) < 512, 'path too long'
    entries[k] = struct.pack('<ii512sB3x', start, end, raw, enabled)
data = struct.pack('<iiB3xB3x', brk, rechk, auto, 1) + b''.join(entries)
assert len(data) == 5256, len(data)
open(path, 'wb').write(data)
EOF
}

# make_wav FILE MS : a 16-bit mono 22050 Hz sine tone of MS milliseconds.
make_wav() {
    "$PY" - "$1" "$2" <<'EOF'
import math, struct, sys, wave
path, ms = sys.argv[1], int(sys.argv[2])
rate = 22050
n = rate * ms // 1000
with wave.open(path, 'wb') as w:
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(rate)
    w.writeframes(b''.join(struct.pack('<h', int(8000 * math.sin(2 * math.pi * 440 * i / rate)))
                           for i in range(n)))
EOF
}

# wait_sound [TIMEOUT=3] : the program's stream appears; SOUND_AT is when it was first seen.
wait_sound() {
    wait_for "${1:-3}" "no sound from $APP_EXE_NAME" sound_playing
    SOUND_AT=$(now_ms)
    log "sound playing"
}

# wait_silent [TIMEOUT=3] : the program's stream is gone; SILENT_AT is when that was first seen.
wait_silent() {
    wait_for "${1:-3}" "sound from $APP_EXE_NAME still playing" not sound_playing
    SILENT_AT=$(now_ms)
    log "no sound"
}

# find_box : sets BOX to a shown message box of the program (is_box) and its geometry; 1 if
# there is none.
find_box() {
    local w
    BOX=
    for w in $(xdotool search --name "$(_title_regex "$TITLE")" 2>/dev/null); do
        geometry "$w" || continue
        [ "$GMAP" = IsViewable ] && [ "$GW" -ge "$MAIN_MIN_WIDTH" ] || continue
        is_box "$w" || continue
        BOX=$w
        return 0
    done
    return 1
}

# wait_box [TIMEOUT=5] : a message box is shown; sets BOX and its geometry (GX GY GW GH).
wait_box() {
    wait_for "${1:-5}" "no message box '$TITLE'" _box_shown
    log "message box: $BOX ${GW}x${GH}+${GX}+${GY}"
}

_box_shown() {
    find_box && return 0
    app_running || fail "$APP_EXE_NAME is not running (waiting for a message box)"
    return 1
}

# no_box : no message box of the program is shown.
no_box() { ! find_box; }

# wait_no_box [TIMEOUT=3] : no message box of the program is shown.
wait_no_box() {
    wait_for "${1:-3}" "message box still shown" not find_box
    log "message box gone"
}

# read_box [WIN=$BOX] : OCR of the box's text area (jpn, all white space removed) into BOX_TEXT.
# The text sits right of the icon, above the button row.
read_box() {
    local w=${1:-$BOX} shot=$SCEN_DIR/box.png
    geometry "$w" || fail "message box vanished before it could be read"
    screenshot "$shot"
    convert "$shot" -crop "$((GW - 60))x$((GH - 22 - 45))+$((GX + 55))+$((GY + 22))" +repage \
        -colorspace Gray -resize 400% -bordercolor white -border 16 "$SCEN_DIR/box-text.png"
    BOX_TEXT=$(tesseract "$SCEN_DIR/box-text.png" - -l jpn --psm 6 2>/dev/null | tr -d '[:space:]')
    log "ocr box: '$BOX_TEXT'"
}

# silent_until_shown [TIMEOUT=8] : the main window shows within TIMEOUT and the program plays
# nothing before it does (a sound found together with the window counts as after it).
silent_until_shown() {
    local t=${1:-8} end=$(( $(now_ms) + $(_ms "${1:-8}") ))
    until find_main "$TITLE"; do
        sound_playing && ! find_main "$TITLE" && fail "sound from $APP_EXE_NAME while its window was hidden"
        [ "$(now_ms)" -lt "$end" ] || fail "window '$TITLE' not shown within ${t}s"
        app_running || fail "$APP_EXE_NAME is not running (waiting for '$TITLE')"
        sleep 0.1
    done
    log "shown: '$TITLE' $WIN ${GW}x${GH}+${GX}+${GY}, no sound before"
}

# box_has_stop_icon [WIN=$BOX] : the box shows the red error (stop) icon at its left; an
# information or warning icon has no red.
box_has_stop_icon() {
    local w=${1:-$BOX} shot=$SCEN_DIR/box-icon.png red
    geometry "$w" || return 1
    screenshot "$shot"
    red=$(convert "$shot" -crop "50x60+$GX+$((GY + 22))" +repage \
        -fx '(r>0.6 && g<0.4 && b<0.4) ? 1 : 0' -format '%[fx:round(mean*w*h)]' info: 2>/dev/null)
    log "box icon: $red red pixels"
    [ "${red:-0}" -gt 100 ]
}


# box_close_is_cross [WIN=$BOX] : the close box in the box's caption bar shows a cross, drawn
# with Wine's symbol font Marlett, not the letter that stands for it in any other font ("r").
# The glyph inside the button must be at least 5x5 and its own mirror image left to right and
# top to bottom, as a cross is and a letter is not.
box_close_is_cross() {
    local w=${1:-$BOX} shot=$SCEN_DIR/box-close.png
    geometry "$w" || return 1
    screenshot "$shot"
    close_glyph_is_cross "$shot" $((GX + GW - 19)) $((GY + 6))
}

# close_glyph_is_cross PNG X Y : the 12x11 button face at X,Y of the screenshot holds a cross.
close_glyph_is_cross() {
    local glyph=${1%.png}-glyph.png size flop flip
    convert "$1" -crop "12x11+$2+$3" +repage -colorspace Gray -threshold 50% -trim +repage "$glyph" \
        || return 1
    size=$(identify -format '%w %h' "$glyph")
    flop=$(_pixels_unlike "$glyph" -flop)
    flip=$(_pixels_unlike "$glyph" -flip)
    log "close glyph: ${size/ /x}, ${flop} pixels differ from its mirror image, ${flip} upside down"
    read -r gw gh <<<"$size"
    [ "$gw" -ge 5 ] && [ "$gh" -ge 5 ] && [ "$flop" = 0 ] && [ "$flip" = 0 ]
}

# _pixels_unlike PNG OPERATION : how many pixels of a black-and-white image change under OPERATION.
_pixels_unlike() {
    convert "$1" \( +clone "$2" \) -compose difference -composite -format '%[fx:round(mean*w*h)]' info:
}
