# shellcheck shell=bash
# A break whose sound file does not exist: the break window shows, then the program's error
# box with the system's text for the failed open. After OK the break waits for its button as
# any manual break does, counting nothing more; the button starts the next countdown, and the
# next break reports the file again.

write_sound_settings "$SETTINGS" 3000 2000 0 9 0 0 1 "$(win_path "$SCEN_DIR/missing.wav")"

app_start
wait_shown "$TITLE" 20          # start-up window
wait_hidden "$TITLE" 8

wait_shown "$TITLE" 8           # first break
check "break window is 360x164 (is ${GW}x${GH})" test "$GW" -eq 360 -a "$GH" -eq 164
wait_box 5
check "box shows the error icon" box_has_stop_icon
# Wine draws the box's caption with its own symbol font; natively the window manager does.
if [ "$E2E_DRIVER" = wine ]; then
    check "box's close button shows a cross, not the letter r" box_close_is_cross
fi
read_box
check "box reads the file-not-found text, with the \".\" the exception box adds" test "$BOX_TEXT" = "$MCI_FILE_NOT_FOUND_TEXT."
press_key Return "$BOX"
wait_no_box 3

# Manual mode: the break stays, its timer off, for longer than the break interval.
stays_shown 4
check "no new box" no_box
wait_labels "休憩時間" "Total count : 1" 2

click_client 176 116            # the button
wait_hidden "$TITLE" 3
wait_shown "$TITLE" 8           # second break
wait_box 5
press_key Return "$BOX"
wait_no_box 3
wait_labels "休憩時間" "Total count : 2" 2
