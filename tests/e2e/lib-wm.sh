# shellcheck shell=bash disable=SC2034  # globals are for the scenarios
# Helpers for scenarios inside a desktop session with a window manager (desktop-session.sh,
# E2E_DESKTOP=openbox or xfce): what the window manager does to the program's windows and
# asks of them, what a panel's task list would show, and another program that the user types
# in. They talk to the window manager the way panels and users do: EWMH requests and keys.

# wm_net_state WIN : the window's _NET_WM_STATE atoms, one a line.
wm_net_state() {
    xprop -id "$1" _NET_WM_STATE 2>/dev/null | sed -n 's/^_NET_WM_STATE(ATOM) = //p' | tr ',' '\n' | tr -d ' '
}

# wm_state WIN : Normal, Iconic or Withdrawn, as the window manager keeps it in WM_STATE.
wm_state() {
    local state
    state=$(xprop -id "$1" WM_STATE 2>/dev/null | sed -n 's/^[[:space:]]*window state: //p')
    echo "${state:-Withdrawn}"
}

# wm_settled WIN : the window manager has dealt with the window's last map or unmap: a
# viewable window is managed (WM_STATE Normal, its frame extents set by the window manager),
# an unmapped one withdrawn. What the window manager does to a window is looked at only
# once it is settled, so that a check that something did not happen does not pass merely
# because the window manager had not got to it yet.
wm_settled() {
    if [ "$(map_state "$1")" = IsViewable ]; then
        [ "$(wm_state "$1")" = Normal ] && xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = '
    else
        [ "$(wm_state "$1")" = Withdrawn ]
    fi
}

# wait_wm_settled WIN [SECONDS=5] : wait, bounded, until the window manager has settled WIN.
wait_wm_settled() {
    wait_for "${2:-5}" "the window manager did not settle window $1 (map state $(map_state "$1"), $(wm_state "$1"))" \
        wm_settled "$1"
}

# taskbar_entries : the program's windows that a panel's task list shows: mapped, managed
# (not override-redirect) windows with a title that do not ask to be left off the taskbar.
taskbar_entries() {
    local w
    for w in $(xdotool search --onlyvisible --class "^${APP_EXE_NAME}\$" 2>/dev/null); do
        [ -n "$(xdotool getwindowname "$w" 2>/dev/null)" ] || continue
        xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && continue
        wm_net_state "$w" | grep -qx _NET_WM_STATE_SKIP_TASKBAR && continue
        echo "$w"
    done
}

# taskbar_entry_count : how many entries the task list shows for the program.
taskbar_entry_count() { taskbar_entries | wc -l; }

# wm_close WIN : a close request, as a taskbar's "close" sends it (_NET_CLOSE_WINDOW to the
# window manager, which passes it on as WM_DELETE_WINDOW).
wm_close() {
    wmctrl -i -c "$1" || fail "wmctrl could not ask to close window $1"
    log "close request to $1"
}

# wm_key_close WIN : Alt+F4 on the window, once the window manager has made it active.
wm_key_close() {
    wm_activate "$1"
    xdotool key alt+F4
    log "alt+F4 on $1"
}

# wm_activate WIN : ask the window manager to make WIN the active window, and wait until it is.
wm_activate() {
    xdotool windowactivate "$1" 2>/dev/null
    wait_for 3 "window $1 did not become active" wm_is_active "$1"
}

# wm_is_active WIN : the window manager names WIN as the active window.
wm_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# wm_in_front WIN OTHER : the window manager stacks WIN above OTHER (_NET_CLIENT_LIST_STACKING
# lists its windows from the bottom up).
wm_in_front() {
    local w i=0 above=0 below=0
    for w in $(xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | sed -n 's/^[^#]*# //p' | tr -d ','); do
        i=$((i + 1))
        [ $((w)) -eq "$1" ] && above=$i
        [ $((w)) -eq "$2" ] && below=$i
    done
    [ "$below" -gt 0 ] && [ "$above" -gt "$below" ]
}

# wm_minimise WIN : the window manager minimises (iconifies) the window, as its caption
# button does.
wm_minimise() {
    xdotool windowminimize "$1" || fail "could not minimise window $1"
    wait_for 3 "window $1 was not minimised" test "$(wm_state "$1")" = Iconic
    log "minimised $1"
}

# motif_functions WIN : the functions the program allows its window in _MOTIF_WM_HINTS (as a
# number; 1 is "all"), or "all" when it restricts none.
motif_functions() {
    local hints flags functions
    hints=$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null | sed -n 's/^_MOTIF_WM_HINTS([^)]*) = //p')
    [ -n "$hints" ] || { echo all; return; }
    IFS=', ' read -r flags functions _ <<<"$hints"
    if (( (flags & 1) == 0 || (functions & 1) == 1 )); then echo all; else echo $((functions)); fi
}

# asks_no_caption_buttons WIN : the window allows neither minimising, maximising nor closing
# from its caption bar (MWM_FUNC_MINIMIZE 8, MAXIMIZE 16, CLOSE 32).
asks_no_caption_buttons() {
    local f
    f=$(motif_functions "$1")
    [ "$f" != all ] && (( (f & 56) == 0 ))
}

# typing_target_start [GEOMETRY=300x200+40+40] : another program the user types in: xev in a
# window of its own, active, its key presses logged (kept with the results). Sets TYPING_WIN
# and TYPING_LOG.
typing_target_start() {
    TYPING_LOG=${SCEN_RESULTS:-$SCEN_DIR}/typing.log
    xev -name e2e-typing -geometry "${1:-300x200+40+40}" >"$TYPING_LOG" 2>&1 &
    TYPING_PID=$!
    wait_for 5 "the typing window did not appear" _typing_window
    wm_activate "$TYPING_WIN"
    log "typing window $TYPING_WIN active"
}

_typing_window() {
    TYPING_WIN=$(xdotool search --onlyvisible --name '^e2e-typing$' 2>/dev/null | head -1)
    [ -n "$TYPING_WIN" ]
}

typing_target_stop() { [ -n "${TYPING_PID:-}" ] && kill "$TYPING_PID" 2>/dev/null; TYPING_PID=; }

# typed_text : the text the typing window has received so far (key presses of letters,
# digits and spaces).
typed_text() {
    awk '/^KeyPress event/ { press = 1; next }
         press && /keysym 0x[0-9a-f]+, / {
             match($0, /keysym 0x[0-9a-f]+, [^)]*\)/)
             name = substr($0, RSTART, RLENGTH); sub(/^keysym 0x[0-9a-f]+, /, "", name); sub(/\)$/, "", name)
             if (name == "space") printf " "; else if (length(name) == 1) printf "%s", name
             press = 0 }' "$TYPING_LOG"
}

# type_in_work TEXT : the user types TEXT on the keyboard, in whichever window has it.
type_in_work() { xdotool type --delay 110 "$1"; }
