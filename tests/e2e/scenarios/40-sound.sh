# shellcheck shell=bash
# Sounds, heard through PulseAudio's null sink: the start-up sound plays while the start-up
# window shows and ends by itself; nothing plays until the first break; at the break the
# fallback sound plays for about the length of its file and then stops.

sound_begin
make_wav "$SCEN_DIR/start.wav" 1500
make_wav "$SCEN_DIR/break.wav" 3000
# A break 6 s after the start leaves the window hidden for about 4 s between the start-up
# window and the break, long enough to be seen hidden on a loaded machine.
write_sound_settings "$SETTINGS" 6000 2000 0 \
    0 0 0 1 "$(win_path "$SCEN_DIR/start.wav")" \
    9 0 0 1 "$(win_path "$SCEN_DIR/break.wav")"

app_start
wait_shown "$TITLE" 20          # start-up window
check "start-up window is 360x128 (is ${GW}x${GH})" test "$GW" -eq 360 -a "$GH" -eq 128
check "start-up sound plays while the start-up window shows" sound_playing
wait_silent 4                   # a 1.5 s file
wait_hidden "$TITLE" 8

silent_until_shown 10           # first break
check "break window is 360x164 (is ${GW}x${GH})" test "$GW" -eq 360 -a "$GH" -eq 164
wait_sound 10
wait_silent 30
played_ms=$((SILENT_AT - SOUND_AT))
check "break sound stops by itself, not before the end of the 3 s file (after ${played_ms} ms)" \
    not_before_ms "$played_ms" 2300
wait_labels "休憩時間" "Total count : 1" 2
check "break window still shown after the sound" find_main "$TITLE"
