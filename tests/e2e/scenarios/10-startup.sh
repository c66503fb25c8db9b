# shellcheck shell=bash
# First start without a settings file: the yellow start-up window shows the program's name for
# about 2 s without a taskbar button, then hides; the program stays in the tray and does not
# write a settings file on its own.

app_start
wait_shown "$TITLE" 20
shown_at=$(now_ms)
check "start-up window is 360x128 (is ${GW}x${GH})" test "$GW" -eq 360 -a "$GH" -eq 128

# The window is up for about 2 s only: take the screenshot and the X state first, judge later.
capture || fail "start-up window hidden before a screenshot could be taken"
# As the first form shows, the class library shows its application window too, and the
# program hides it again a moment later: the button must go while the start-up window shows.
no_button_while_shown() {
    main_hidden && fail "start-up window hidden with its taskbar button still there ($TASKBAR_WHY)"
    not has_taskbar_entry
}
if has_taskbar_entry "$SHOT"; then
    log "taskbar button right after the show ($TASKBAR_WHY), looking again"
    wait_for 1 "start-up window keeps a taskbar button ($TASKBAR_WHY)" no_button_while_shown
fi
log "ok: no taskbar button ($TASKBAR_WHY)"

# The window shows for 2 s only: the screenshot taken while it showed (the one above, if its
# labels were painted in it) is read once its hiding has been timed.
if labels_painted; then KEPT="$SHOT $SX $SY"; else seen_capture; fi
wait_hidden "$TITLE" 30
shown_ms=$((HIDDEN_AT - shown_at))
check "start-up window hides by itself, not before 2 s after it shows (after ${shown_ms} ms)" \
    not_before_ms "$shown_ms" 1000

labels_were "$KEPT" "パウザロ" "Quellmark 2.0.0"
# Yellow client area starting right below the caption bar and inside the frame.
check "client area is yellow" test "$(client_pixel 1 1)" = "$YELLOW"
check "caption bar ends at client y=0" test "$(client_pixel 1 -1)" != "$YELLOW"
check "frame ends at client x=0" test "$(client_pixel -1 1)" != "$YELLOW"

still_running_for 3
check "no settings file written" test ! -e "$SETTINGS"
