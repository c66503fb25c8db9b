# shellcheck shell=bash
# Manual mode: a break stays on screen, counting no further breaks, until the user presses its
# button; the next break comes one break interval later. The settings file is only read.

write_settings "$SETTINGS" 3000 2000 0
settings_before=$(file_hash "$SETTINGS")

app_start
wait_shown "$TITLE" 20          # start-up window
wait_hidden "$TITLE" 8

wait_shown "$TITLE" 30          # first break
check "break window is 360x164 (is ${GW}x${GH})" test "$GW" -eq 360 -a "$GH" -eq 164
wait_labels "休憩時間" "Total count : 1" 3

# Longer than both intervals: nothing may hide it or count another break.
stays_shown 4
wait_labels "休憩時間" "Total count : 1" 2

# The button takes a mouse click.
pressed_at=$(now_ms)
click_client 176 116           # the middle of the button
wait_hidden "$TITLE" 10
wait_shown "$TITLE" 30
gap_ms=$(since_ms "$pressed_at")
check "next break not before 3 s after the button (after ${gap_ms} ms)" not_before_ms "$gap_ms" 2000
wait_labels "休憩時間" "Total count : 2" 3

# And the keyboard: a break comes up without it, and once the user has clicked the window,
# space presses its focused button.
click_client 20 20             # the window, beside its labels
wait_active 2
press_key space "$WIN"
wait_hidden "$TITLE" 10
wait_shown "$TITLE" 30
wait_labels "休憩時間" "Total count : 3" 3

check "settings file unchanged" test "$(file_hash "$SETTINGS")" = "$settings_before"
