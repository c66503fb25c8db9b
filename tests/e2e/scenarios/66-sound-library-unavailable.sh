# shellcheck shell=bash disable=SC2034  # APP_EXE_NAME is read by lib.sh
# drivers: wine
# A break sound when the system's multimedia library cannot be loaded (the program loads it
# only for its first sound): the program starts and counts down as usual; at the break the
# window shows, then an error box says the sound cannot be played and why. After OK the
# break waits for its button as any manual break does.

# A copy of the program under a name of its own, for which Wine refuses winmm.dll.
APP_EXE_NAME=pauzaro-nosound.exe APP_PATH=$SCEN_DIR/pauzaro-nosound.exe
cp "$BUILT_EXE" "$APP_PATH"
SETTINGS=$SCEN_DIR/pauzaro-nosound.cnf
wine reg add 'HKCU\Software\Wine\AppDefaults\pauzaro-nosound.exe\DllOverrides' /v winmm /d "" /f \
    >"$SCEN_DIR/reg.log" 2>&1 || fail "cannot turn winmm.dll off: $(tail -1 "$SCEN_DIR/reg.log")"
make_wav "$SCEN_DIR/break.wav" 1000
write_sound_settings "$SETTINGS" 3000 2000 0 9 0 0 1 "$(win_path "$SCEN_DIR/break.wav")"

app_start
wait_shown "$TITLE" 20          # start-up window: no sound set for it, no library needed
wait_hidden "$TITLE" 8

wait_shown "$TITLE" 8           # first break
wait_box 5
check "box shows the error icon" box_has_stop_icon
read_box
check "box says the system's library cannot be loaded ('$BOX_TEXT')" \
    grep -q "^システムの" <<<"$BOX_TEXT"  # the OCR is not sure of every character
press_key Return "$BOX"
wait_no_box 3
stays_shown 4
check "no new box" no_box
wait_labels "休憩時間" "Total count : 1" 2
