# shellcheck shell=bash
# Every value from 0 to 59 shows whole in the 41-pixel spin edits of the sound schedule
# dialog: two digits, not one and a fragment of the next. Each value is read back from the
# screen (OCR) and holds as many inked pixel columns as its digits do when each stands
# alone, so that a digit cut at the field's edge fails even where OCR guesses it right. The
# break interval dialog's fields show theirs whole too.

DIALOG="マルチメディア再生ファイルの指定"
PROPERTIES="パウザロプロパティ"
FIELD=(24 22)       # a spin edit's text, inside its frame and left of its arrows

# schedule FILE BREAK_MIN RECHECK_MIN VALUE x32 : a settings file whose eight time ranges
# show these hours and minutes, four to a row (start hour and minute, end hour and minute).
schedule() {
    "$PY" - "$@" <<'PY'
import struct, sys
path, brk, rechk, values = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), list(map(int, sys.argv[4:]))
data = bytearray(struct.pack('<iiB3xB3x', brk * 60000, rechk * 60000, 0, 1) + bytes(10 * 524))
for k in range(1, 9):
    h1, m1, h2, m2 = values[4 * k - 4:4 * k]
    entry = 16 + 524 * k
    struct.pack_into('<ii', data, entry, h1 * 3600 + m1 * 60, h2 * 3600 + m2 * 60 + 59)
    data[entry + 8:entry + 13] = b'x.wav'
    data[entry + 520] = 1
open(path, 'wb').write(data)
PY
}

# The text of the spin edits of the eight rows, row by row: start hour, start minute, end
# hour, end minute (the fields are at left 8, 48, 120 and 160, a row every 32 pixels).
ROW_FIELDS=()
for k in 0 1 2 3 4 5 6 7; do
    for left in 8 48 120 160; do ROW_FIELDS+=("$((left + 2)),$((64 + 32 * k + 2))"); done
done

declare -A DIGIT_INK   # inked columns of each digit shown alone
# shown_whole VALUE... : the last read_numbers read these values, and each two-digit value
# holds the ink of both its digits (smoothed text may join two digits in a column or lose
# one at a faint edge: two columns are let go).
shown_whole() {
    check "the fields read $*" numbers_read_as "$@"
    local values=("$@") i value want
    for ((i = 0; i < $#; i++)); do
        value=${values[$i]}
        if [ "$value" -lt 10 ]; then DIGIT_INK[$value]=${INKS[$i]}; fi
    done
    for ((i = 0; i < $#; i++)); do
        value=${values[$i]}
        [ "$value" -ge 10 ] || continue
        want=$((DIGIT_INK[${value:0:1}] + DIGIT_INK[${value:1:1}]))
        check "$value shows both digits whole (${INKS[$i]} inked columns of $want)" test "${INKS[$i]}" -ge $((want - 2))
    done
}

# shows_schedule VALUE x32 : the program, started afresh on a schedule of these values, shows
# them whole in its sound schedule dialog (left open, DIALOG_WIN).
shows_schedule() {
    scenario_end
    schedule "$SETTINGS" 59 45 "$@"
    start_past_startup
    tray_menu 2                     # サウンド設定
    wait_shown "$DIALOG" 5
    DIALOG_WIN=$WIN
    wait_settled "$DIALOG_WIN"
    read_numbers "${FIELD[@]}" "${ROW_FIELDS[@]}"
    shown_whole "$@"
}

# The single digits first (hours 0 to 9 tell each digit's ink), then 10 to 55.
shows_schedule 0 24 8 25 1 26 9 27 2 28 10 29 3 30 11 31 4 32 12 33 5 34 13 35 6 36 14 37 7 38 15 39
shows_schedule 16 40 20 41 17 42 21 43 18 44 22 45 19 46 23 47 16 48 20 49 17 50 21 51 18 52 22 53 19 54 23 55

# 56 to 59 typed, as a person sets them, and shown once the focus has left each field: the
# minutes of rows 1 and 2.
typed=(56 57 58 59)
spots=("50,66" "162,66" "50,98" "162,98")
for i in 0 1 2 3; do type_into_field $((${spots[$i]%,*} + 8)) $((${spots[$i]#*,} + 11)) "${typed[$i]}" "$DIALOG_WIN"; done
click_client 400 76 "$DIALOG_WIN"       # into row 1's file name
wait_settled "$DIALOG_WIN"
read_numbers "${FIELD[@]}" "${spots[@]}"
shown_whole "${typed[@]}"
click_client 488 392 "$DIALOG_WIN"     # 取り消し
wait_hidden "$DIALOG" 3

# The break interval dialog's 57-pixel fields.
tray_menu 1                     # プロパティ
wait_shown "$PROPERTIES" 5
wait_settled "$WIN"
read_numbers 37 "${FIELD[1]}" 234,34 234,146
shown_whole 59 45
