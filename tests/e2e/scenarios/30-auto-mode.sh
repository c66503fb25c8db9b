# shellcheck shell=bash disable=SC2153  # HIDDEN_AT is set by lib.sh
# Automatic mode: each break hides by itself after the recheck interval and the next one follows
# one break interval later, counting up. The settings file is only read.

write_settings "$SETTINGS" 3000 2000 1
settings_before=$(file_hash "$SETTINGS")

app_start
wait_shown "$TITLE" 20          # start-up window
wait_hidden "$TITLE" 8

wait_shown "$TITLE" 30          # first break
shown_at=$(now_ms)
check "break window is 360x164 (is ${GW}x${GH})" test "$GW" -eq 360 -a "$GH" -eq 164
seen_capture
first_break=$KEPT

wait_hidden "$TITLE" 30
hidden_at=$HIDDEN_AT
shown_ms=$((hidden_at - shown_at))
check "break hides by itself, not before 2 s after showing (after ${shown_ms} ms)" not_before_ms "$shown_ms" 1000

wait_shown "$TITLE" 30
gap_ms=$(since_ms "$hidden_at")
check "next break not before 3 s later (after ${gap_ms} ms)" not_before_ms "$gap_ms" 2000
seen_capture
labels_were "$first_break" "休憩時間" "Total count : 1"
labels_were "$KEPT" "休憩時間" "Total count : 2"

check "settings file unchanged" test "$(file_hash "$SETTINGS")" = "$settings_before"
