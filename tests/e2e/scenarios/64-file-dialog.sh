# shellcheck shell=bash disable=SC2153  # SETTINGS is set by lib.sh
# The file dialog of the sound schedule dialog opens in the folder of the row's file, where
# its first filter shows the sound files only; with no file in the row it opens in the
# user's music folder. Confirming a name typed there gives the row that folder's file (so
# the name alone proves where the dialog stood); cancelling empties the row, as ever.

DIALOG="マルチメディア再生ファイルの指定"
mkdir -p "$SCEN_DIR/sounds" "$SCEN_DIR/docs"
make_wav "$SCEN_DIR/sounds/chime.wav" 300
make_wav "$SCEN_DIR/sounds/a-rather-long-name-for-the-afternoon-chime.wav" 300
echo "not a sound" > "$SCEN_DIR/docs/notes.txt"
music=$(music_folder)
make_wav "$music/bell.wav" 300
chime=$(win_path "$SCEN_DIR/sounds/chime.wav")
write_sound_settings "$SETTINGS" 3600000 60000 0 \
    1 $((8 * 3600)) $((9 * 3600 + 59)) 1 "$chime" \
    2 $((10 * 3600)) $((11 * 3600 + 59)) 1 "$(win_path "$SCEN_DIR/docs/old.wav")"

start_past_startup
tray_menu 2                     # サウンド設定
wait_shown "$DIALOG" 5
dialog_win=$WIN

# browse ROW_TOP : click the "..." of the row at that top; the file dialog is up (WIN).
browse() {
    click_client 716 $(($1 + 12)) "$dialog_win"
    wait_shown "$OPEN_DIALOG_TITLE" 10
    wait_settled "$WIN"         # its list filled
}

browse 64                       # row 1: sounds/chime.wav
check "the dialog lists the sounds of the row's folder" file_list_has_ink
file_list_readable "a-rather-long-name-for-the-afternoon-chime.wav"
xdotool type --delay 30 "chime.wav"; xdotool key Return
wait_hidden "$OPEN_DIALOG_TITLE" 5

browse 96                       # row 2: docs/old.wav, a folder with no sound in it
check "the sound filter shows no file in a folder of none" not file_list_has_ink
xdotool key Escape
wait_hidden "$OPEN_DIALOG_TITLE" 5

browse 336                      # the fallback row, empty: the music folder
xdotool type --delay 30 "bell.wav"; xdotool key Return
wait_hidden "$OPEN_DIALOG_TITLE" 5

click_client 24 348 "$dialog_win"       # 設定時刻以外の指定
click_client 256 392 "$dialog_win"      # 設定
wait_hidden "$DIALOG" 3
settings=$(read_settings "$SETTINGS")
log "settings: $(tr '\n' '|' <<<"$settings")"
check "row 1 holds the file confirmed in its folder" grep -qxF "1 $((8 * 3600)) $((9 * 3600 + 59)) 1 $chime" <<<"$settings"
check "the cancelled row 2 was emptied" not grep -q '^2 ' <<<"$settings"
check "the fallback holds the file confirmed in the music folder" grep -qxF "9 0 0 1 $(music_file bell.wav)" <<<"$settings"
