# shellcheck shell=bash disable=SC2153  # SETTINGS is set by lib.sh
# The sound schedule dialog from the tray menu: a WAV file chosen through the real file-open
# dialog for the fallback row is stored in the settings file by 設定, and the next break
# plays it.

DIALOG="マルチメディア再生ファイルの指定"
sound_begin
make_wav "$SCEN_DIR/chime.wav" 3000
wav_path=$(win_path "$SCEN_DIR/chime.wav")
write_settings "$SETTINGS" 3000 60000 0 0     # manual mode, no sounds yet

app_start
wait_shown "$TITLE" 20          # start-up window
wait_hidden "$TITLE" 8
wait_shown "$TITLE" 8           # the first break waits for its button, silently
break_win=$WIN
check "no sound while none is set" not sound_playing

tray_menu 2                     # サウンド設定
wait_shown "$DIALOG" 5
dialog_win=$WIN
click_client 716 348 "$dialog_win"      # the fallback row's "..."
wait_shown "$OPEN_DIALOG_TITLE" 10
log "file dialog open"
xdotool type --delay 30 "$wav_path"
xdotool key Return
wait_hidden "$OPEN_DIALOG_TITLE" 5
click_client 24 348 "$dialog_win"       # 設定時刻以外の指定
click_client 256 392 "$dialog_win"      # 設定
wait_hidden "$DIALOG" 3

settings=$(read_settings "$SETTINGS")
log "settings: $(tr '\n' '|' <<<"$settings")"
check "the file is configured" test "$(head -1 <<<"$settings" | cut -d' ' -f4)" = 1
check "the fallback entry holds the chosen file, enabled" \
    grep -qxF "9 0 0 1 $wav_path" <<<"$settings"
check "no other entry is in use" test "$(wc -l <<<"$settings")" -eq 2

click_client 176 116 "$break_win"       # the break window's button
wait_hidden "$TITLE" 3
wait_shown "$TITLE" 8
wait_sound 3
check "the next break plays the chosen file" sound_playing
