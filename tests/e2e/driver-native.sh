# shellcheck shell=bash disable=SC2034  # globals are for the scenarios
# The native driver: the same scenarios against the native Linux build (Qt), inside a desktop
# session on a private Xvfb (desktop-session.sh). E2E_DESKTOP names its kind; by default an
# XEmbed notification area (trayer) at the bottom right, where Wine's desktop has its own, and
# no window manager. Sourced by lib.sh after everything else, it replaces only what differs
# from Wine.
#
# Without a window manager an X window is a form's client area alone. The program keeps the
# frame of a Windows form in its bounds (3 px at the sides and bottom, 22 px on top for a
# dialog frame), so `geometry` puts that frame back around the program's framed windows and
# the scenarios' outer sizes and client offsets hold for both builds.

APP_EXE_NAME=pauzaro
OPEN_DIALOG_TITLE="開く"
FILE_LIST_BOX=585x320+124+86  # Qt's file dialog: its list of files below the column heads

# shellcheck source=desktop-session.sh
source "$E2E_DIR/desktop-session.sh"

_e2e_need_tools() {
    local t missing=
    for t in xdotool xwininfo xprop import convert tesseract pactl; do
        command -v "$t" >/dev/null || missing="$missing $t"
    done
    tesseract --list-langs 2>/dev/null | grep -qx jpn || missing="$missing tesseract-ocr-jpn"
    if [ -n "$missing" ]; then echo "e2e: missing tools:$missing" >&2; return 1; fi
}

# e2e_setup : private work dir and a desktop session of the kind $E2E_DESKTOP names
# (desktop-session.sh; by default trayer's XEmbed tray with no window manager and no bus).
e2e_setup() {
    _e2e_need_tools || return 1
    _e2e_need_locale || return 1
    E2E_T0=$(now_ms); export E2E_T0
    E2E_WORK=$(mktemp -d /tmp/pauzaro-e2e-native.XXXXXX) || return 1
    export E2E_WORK
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM

    export HOME=$E2E_WORK/home XDG_RUNTIME_DIR=$E2E_WORK/xdg XDG_CONFIG_HOME=$E2E_WORK/home/.config
    mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    for v in $(compgen -e | grep '^LC_'); do unset "$v"; done
    unset LANGUAGE QT_QPA_PLATFORMTHEME
    export LANG=ja_JP.UTF-8 QT_QPA_PLATFORM=xcb

    desktop_start "${E2E_DESKTOP:-bare}" "$E2E_WORK/desktop" "$DESKTOP_SIZE" || return 1
    log "setup: work dir $E2E_WORK, DISPLAY=$DISPLAY, desktop $DESKTOP_KIND ($DESKTOP_TRAY tray)"
}

e2e_cleanup() {
    local rc=$?
    trap - EXIT
    e2e_after_scenario
    e2e_pulse_stop
    desktop_stop
    if [ -n "${E2E_WORK:-}" ] && [ -d "$E2E_WORK" ]; then
        if [ -n "${E2E_KEEP:-}" ]; then echo "e2e: kept $E2E_WORK" >&2; else rm -rf "$E2E_WORK"; fi
    fi
    exit "$rc"
}

# The program's process: its id is kept in the scenario folder by app_start.
_app_pid() { cat "$SCEN_DIR/.app-pid" 2>/dev/null; }

e2e_after_scenario() {
    local f pid
    for f in "$E2E_WORK"/s-*/.app-pid "$E2E_WORK"/s-*/.copy-pid; do
        [ -f "$f" ] || continue
        while read -r pid; do kill "$pid" 2>/dev/null; done <"$f"
    done
    return 0
}

scenario_end() { e2e_after_scenario; }

# Paths are the same inside and outside the program.
win_path() { printf '%s\n' "$1"; }

# The user's music folder is the XDG_MUSIC_DIR of the user's folders file, written here as
# a desktop's own tools keep it (made if missing).
music_folder() {
    mkdir -p "$XDG_CONFIG_HOME" "$HOME/音楽"
    # shellcheck disable=SC2016  # the file names $HOME itself
    printf 'XDG_MUSIC_DIR="$HOME/音楽"\n' > "$XDG_CONFIG_HOME/user-dirs.dirs"
    echo "$HOME/音楽"
}
music_file() { printf '%s\n' "$HOME/音楽/$1"; }

# file_list_readable NAME : the list of Qt's file dialog in the last capture shows NAME
# whole, and on its line a size and a date with its time (read by OCR; commas may read as
# points and letters change case).
file_list_readable() {
    local w h x y picture=$SCEN_DIR/file-list.png text line
    IFS='x+' read -r w h x y <<<"$FILE_LIST_BOX"
    # shellcheck disable=SC2153  # SHOT is the last capture's
    convert "$SHOT" -crop "${w}x${h}+$((SX + x))+$((SY + y))" +repage -colorspace Gray -resize 200% "$picture"
    text=$(tesseract "$picture" - -l eng --psm 6 2>/dev/null | tr 'A-Z,' 'a-z.' | tr -d ' ')
    log "file list: $(tr '\n' '|' <<<"$text")"
    line=$(grep -F "$1" <<<"$text" | head -1)
    check "the file list shows $1 whole" test -n "$line"
    check "its size is readable" grep -q '[0-9]kib' <<<"$line"
    check "its date and time are readable" grep -q "$(date +%Y)/[0-9]*/[0-9]*[0-9]:[0-9][0-9]" <<<"$line"
}

# The program starts as a desktop or a terminal starts it: SIGINT not ignored, as a
# background job of this script would have it.
app_start() {
    rm -f "$SCEN_DIR/.app-rc" "$SCEN_DIR/.app-pid"
    TRAY_ICON_X='' TRAY_ICON_Y=''
    (
        cd "$SCEN_DIR" || exit 1
        env --default-signal=INT "./$APP_EXE_NAME" "$@" >"$SCEN_DIR/.app-out" 2>&1 &
        echo $! > "$SCEN_DIR/.app-pid"
        wait $!
        echo $? > "$SCEN_DIR/.app-rc"
    ) &
    APP_PID=$!
    APP_T0=$(now_ms)
    log "started $APP_EXE_NAME (job $APP_PID)"
    wait_for 20 "$APP_EXE_NAME did not start" app_running
}

# Alive and not a zombie (an exited, unreaped child keeps its id).
app_running() {
    local pid first=
    pid=$(_app_pid) && [ -n "$pid" ] || return 1
    { IFS= read -r -d '' first < "/proc/$pid/cmdline"; } 2>/dev/null
    [ -n "$first" ]
}
helper_done() { return 0; }

# app_kill : the program is killed outright, as a crash ends it.
app_kill() {
    kill -KILL "$(_app_pid)" 2>/dev/null
    wait_desktop_exit 10
    log "program killed"
}

# start_copy EXE [SECONDS=15] : starts another copy of the program from EXE, in EXE's folder
# and as app_start does, and waits at most SECONDS for it to end. COPY_RC is its exit status,
# or "running" (the scenario's end ends it).
start_copy() {
    local folder end
    folder=$(dirname "$1") end=$(( $(now_ms) + $(_ms "${2:-15}") ))
    (cd "$folder" && exec env --default-signal=INT "$1" >"$folder/.copy-out" 2>&1) &
    COPY_PID=$!
    echo "$COPY_PID" >>"$folder/.copy-pid"
    log "started another copy of $1 ($COPY_PID)"
    while pid_alive "$COPY_PID" && [ "$(now_ms)" -lt "$end" ]; do sleep 0.1; done
    if pid_alive "$COPY_PID"; then COPY_RC=running; else wait "$COPY_PID"; COPY_RC=$?; fi
    log "that copy: $COPY_RC"
}

# copies_running EXE : how many copies of the program run from EXE (its sound processes,
# the same executable, left out).
copies_running() {
    local exe count=0
    while IFS= read -r exe; do
        tr '\0' '\n' <"${exe%/exe}/cmdline" 2>/dev/null | grep -q -- '--pauzaro-sound-process' && continue
        count=$((count + 1))
    done < <(find /proc/[0-9]*/exe -maxdepth 0 -lname "$(realpath "$1")" 2>/dev/null)
    echo "$count"
}
keep_desktop() { return 0; }
desktop_present() { desktop_running; }

wait_desktop_exit() {
    wait_for "${1:-15}" "the program did not return" test -s "$SCEN_DIR/.app-rc"
    APP_RC=$(cat "$SCEN_DIR/.app-rc")
    wait "$APP_PID" 2>/dev/null; APP_PID=
}

sound_playing() { pactl list sink-inputs 2>/dev/null | grep -qi "application.process.binary = \"$APP_EXE_NAME\""; }

# sound_process : sets SOUND_PID to the program's sound process (the program started afresh
# to play one sound, SoundProcess.h).
sound_process() {
    SOUND_PID=$(pgrep -P "$(_app_pid)" -f -- '--pauzaro-sound-process' | head -1)
    [ -n "$SOUND_PID" ]
}

# stop_sound_process : the program's sound process hangs: stopped (state T), as SIGSTOP leaves it.
stop_sound_process() {
    wait_for 10 "no sound process" sound_process
    kill -STOP "$SOUND_PID"
    wait_for 3 "the sound process did not stop" _process_stopped "$SOUND_PID"
    log "sound process $SOUND_PID stopped"
}
_process_stopped() { [ "$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -d' ' -f1)" = T ]; }

# The program's windows with a title of their own (forms, message boxes, the file dialog)
# carry a frame on Windows; its menus and tray icon are named after the program.
geometry() {
    local info name
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    read -r GX GY GW GH GMAP < <(awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /^ *Width:/{w=$2} /^ *Height:/{h=$2} /Map State:/{m=$3} END{print x, y, w, h, m}' <<<"$info")
    name=$(sed -n 's/^xwininfo: Window id: [^ ]* "\(.*\)"$/\1/p' <<<"$info" | head -1)
    if [ -n "$name" ] && [ "$name" != "$APP_EXE_NAME" ] && [ "$name" != "$APP_NAME" ]; then
        GX=$((GX - CLIENT_DX)) GY=$((GY - CLIENT_DY)) GW=$((GW + 2 * CLIENT_DX)) GH=$((GH + CLIENT_DY + CLIENT_DX))
    fi
}

# No window manager, no caption colours: the active window is the one with the input focus.
wait_active() {
    local t=${1:-3} focus
    local end=$(( $(now_ms) + $(_ms "$t") ))
    while :; do
        main_hidden "$TITLE" && fail "main window hidden while waiting for it to become active"
        focus=$(xdotool getwindowfocus 2>/dev/null)
        [ "$focus" = "$WIN" ] && { log "ok: main window is active"; return 0; }
        [ "$(now_ms)" -lt "$end" ] || fail "main window is not the active window after ${t}s (focus $focus)"
        sleep 0.2
    done
}

# Under a window manager the active window is the one it names; without one, the focus.
window_has_keyboard() {
    if _desktop_wm_running 2>/dev/null; then wm_is_active "$1"; else [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; fi
}

# Without a window manager keys go to the window with the focus, or the one under the
# pointer. Under one, a window the program showed by itself (a break's box) may not have the
# keyboard: the user gives it the keyboard first, as with a click on its caption.
press_key() {
    if [ -n "${2:-}" ]; then
        geometry "$2" || fail "window $2 vanished before key $1"
        xdotool mousemove $((GX + GW / 2)) $((GY + CLIENT_DY + 2))
        if _desktop_wm_running 2>/dev/null && ! wm_is_active "$2"; then wm_activate "$2"; fi
    fi
    xdotool key "$1"
    log "key $1"
}

# There is no taskbar to look at: only the windows' own state tells.
taskbar_state() { echo none; }

# Named, viewable top-level windows of the program that a taskbar would list: not owned
# (transient), not a menu, tooltip or utility window, not asking to be left off the taskbar.
unowned_windows() {
    local w props
    for w in $(xdotool search --onlyvisible --class "^${APP_EXE_NAME}\$" 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && continue
        props=$(xprop -id "$w" WM_TRANSIENT_FOR _NET_WM_WINDOW_TYPE _NET_WM_STATE 2>/dev/null)
        grep -q 'WM_TRANSIENT_FOR(WINDOW)' <<<"$props" && continue
        grep -q -e MENU -e TOOLTIP -e UTILITY -e NOTIFICATION -e SKIP_TASKBAR <<<"$props" && continue
        grep -q '_NET_WM_WINDOW_TYPE(ATOM)' <<<"$props" || continue  # the tray icon's window has no type
        echo "$w"
    done
}

# ---------------------------------------------------------------- tray icon and menu
# Nothing here knows where a panel puts the icon or how its host draws the menu: the icon
# is the yellow of the clock in the panel's band, and a menu is any unmanaged window of a
# menu's size (the program's own on XEmbed, the panel's on a StatusNotifierItem host),
# whose items are its rows of text; or, where the host draws its menus on its own stage
# (GNOME Shell), a patch of its menus' colour on screen.

APP_NAME=パウザロ      # what Qt names the program's windows that have no title of their own
TRAY_ICON_X='' TRAY_ICON_Y=''
PANEL_BAND=80          # every panel of desktop-session.sh sits at an edge, at most this high
ICON_YELLOW=#FFE628    # the clock's face

# _yellow_box PNG X TOP : the box of the clock's yellow in the panel's band from x=X to its
# right end (WxH+X+Y in the band's coordinates), nothing when there is none.
_yellow_box() {
    convert "$1" -crop "$((${DESKTOP_SIZE%x*} - $2))x${PANEL_BAND}+$2+$3" +repage \
        -alpha off -fuzz 6% -transparent "$ICON_YELLOW" -alpha extract -negate -format '%@' info: 2>/dev/null
}

# _icon_box PNG : prints where the clock's yellow is in the panel's band (WxH+X+Y in
# screen coordinates), nothing when it is not there. A task list (KDE's) may show a
# window's icon, the same clock, left of the notification area: the icon is the rightmost.
_icon_box() {
    local height=${DESKTOP_SIZE#*x} box w h x y top=0 from=0
    [ "${DESKTOP_PANEL_EDGE:-bottom}" = top ] || top=$((height - PANEL_BAND))
    box=$(_yellow_box "$1" 0 "$top")
    IFS='x+' read -r w h x y <<<"$box"
    if [ "${w:-0}" -gt "$PANEL_BAND" ]; then
        from=$((x + w - PANEL_BAND))
        box=$(_yellow_box "$1" "$from" "$top")
        IFS='x+' read -r w h x y <<<"$box"
    fi
    [ "${w:-0}" -ge 4 ] && [ "${h:-0}" -ge 4 ] && [ "$w" -le "$PANEL_BAND" ] || return 0
    echo "${w}x${h}+$((x + from))+$((y + top))"
}

# tray_icon_state [PNG] : icon when the clock is in the panel, blank when it is not.
tray_icon_state() {
    local png=${1:-}
    if [ -z "$png" ]; then png=$SCEN_DIR/tray.png; screenshot "$png"; fi
    if [ -n "$(_icon_box "$png")" ]; then echo icon; else echo blank; fi
}

# has_tray_icon : the icon is in the panel; sets TRAY_ICON_X/Y to its centre.
has_tray_icon() {
    local png=$SCEN_DIR/tray.png box w h x y
    screenshot "$png"
    box=$(_icon_box "$png")
    [ -n "$box" ] || return 1
    IFS='x+' read -r w h x y <<<"$box"
    TRAY_ICON_X=$((x + w / 2)) TRAY_ICON_Y=$((y + h / 2))
    log "tray icon at $TRAY_ICON_X,$TRAY_ICON_Y (${w}x${h})"
}

# tray_icon_count : how many icons of the program the notification area holds: the items
# registered with the StatusNotifierItem watcher, or the program's windows that an XEmbed
# tray has docked (small, unmanaged, named after the program).
tray_icon_count() {
    if [ "${DESKTOP_TRAY:-xembed}" = sni ]; then
        dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
            org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
            string:RegisteredStatusNotifierItems 2>/dev/null | grep -c 'string "'
        return
    fi
    local w count=0
    for w in $(xdotool search --onlyvisible --class "^${APP_EXE_NAME}\$" 2>/dev/null); do
        [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$APP_NAME" ] || continue
        geometry "$w" && [ "$GW" -le 64 ] && [ "$GMAP" = IsViewable ] && count=$((count + 1))
    done
    echo "$count"
}

tray_rclick() {
    [ -n "$TRAY_ICON_X" ] || wait_for 15 "no tray icon in the panel" has_tray_icon
    sleep 0.6
    xdotool mousemove "$TRAY_ICON_X" "$TRAY_ICON_Y" click 3
}

# The panel alone goes and comes back (desktop-session.sh).
tray_host_stop() { desktop_panel_stop || fail "the panel did not end"; log "panel ended"; }
tray_host_start() { desktop_panel_start || fail "the panel did not start"; log "panel started"; }

# _text_rows PNG : prints the middle (y) of each row of text of a menu's picture, its frame
# left out: rows that differ from the menu's background, apart by at least 3 px.
_text_rows() {
    local bg
    bg=$(pixel "$1" 6 6)
    convert "$1" -shave 4x4 \( +clone -fill "$bg" -colorize 100 \) -compose difference -composite \
        -colorspace gray -threshold 20% -scale "1x$(identify -format %h "$1")!" -depth 8 txt:- 2>/dev/null |
        awk -F'[,:() ]+' 'NR > 1 { ink = ($3 + 0 > 0) }
            NR > 1 && ink && !inrow { inrow = 1; top = $2 }
            NR > 1 && !ink && inrow { if ($2 - top >= 5) print int((top + $2) / 2) + 4; inrow = 0 }'
}

# _menu_rows SHOT ITEMS : the picture of a menu at GX GY has at least ITEMS rows of text;
# sets MENU_ROWS (the screen y of each row) and MENU_ITEMS.
_menu_rows() {
    MENU_ROWS=$(_text_rows "$1" | awk -v y="$GY" '{ printf "%d ", y + $1 }')
    MENU_ITEMS=$(wc -w <<<"$MENU_ROWS")
    [ "$MENU_ITEMS" -ge "$2" ]
}

# _drawn_menu SHOT ITEMS : a menu the host drew on its own stage, as a solid patch of its
# menus' colour off the panel (whose band is as high as twice the icon's distance from its
# edge); text and shadows of that colour are too thin to count. Sets its geometry GX GY GW GH
# (MENU_WIN is empty).
_drawn_menu() {
    local box height=${DESKTOP_SIZE#*x} top=0 bottom thin=4
    bottom=$height
    if [ "${DESKTOP_PANEL_EDGE:-bottom}" = top ]; then top=$((2 * TRAY_ICON_Y)); else bottom=$((2 * TRAY_ICON_Y - height)); fi
    screenshot "$1.screen.png"
    box=$(convert "$1.screen.png" -crop "${DESKTOP_SIZE%x*}x$((bottom - top))+0+$top" +repage -alpha off -fuzz 3% \
        -fill black +opaque "$DESKTOP_STAGE_MENUS" -fill white -opaque "$DESKTOP_STAGE_MENUS" -colorspace gray \
        -morphology Erode "Square:$thin" -format '%@' info: 2>/dev/null)
    IFS='x+' read -r GW GH GX GY <<<"$box"
    GW=$((${GW:-0} + 2 * thin)) GH=$((${GH:-0} + 2 * thin)) GX=$((${GX:-0} - thin)) GY=$((${GY:-0} + top - thin))
    if [ "$GW" -le 40 ] || [ "$GH" -lt 50 ] || [ "$GH" -ge 600 ]; then return 1; fi
    convert "$1.screen.png" -crop "${GW}x${GH}+$GX+$GY" +repage "$1" 2>/dev/null || return 1
    MENU_WIN=
    _menu_rows "$1" "$2"
}

# find_menu [ITEMS=1] : an open popup menu with at least ITEMS rows; sets MENU_WIN,
# MENU_ITEMS, MENU_ROWS (the screen y of each row) and its geometry GX GY GW GH.
find_menu() {
    local w line size shot=$SCEN_DIR/.menu.png
    [ -z "${DESKTOP_STAGE_MENUS:-}" ] || { _drawn_menu "$shot" "${1:-1}"; return; }
    while read -r w line; do
        size=$(grep -o '[0-9]\+x[0-9]\++-\?[0-9]\++-\?[0-9]\+' <<<"$line" | head -1)
        IFS='x+' read -r GW GH GX GY <<<"$size"
        if [ "${GW:-0}" -le 40 ] || [ "${GH:-0}" -lt 50 ] || [ "$GH" -ge 600 ]; then continue; fi
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' || continue
        xwininfo -id "$w" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
        import -window root -crop "${GW}x${GH}+$GX+$GY" +repage "$shot" 2>/dev/null || continue
        _menu_rows "$shot" "${1:-1}" || continue
        MENU_WIN=$w
        return 0
    done < <(xwininfo -root -children 2>/dev/null | awk '/^ +0x/ { w = $1; $1 = ""; print w, $0 }')
    return 1
}

menu_click() {
    wait_for 3 "no open popup menu with an item $1" find_menu $(($1 + 1))
    local rows
    read -r -a rows <<<"$MENU_ROWS"
    xdotool mousemove $((GX + 30)) "${rows[$1]}" click 1
    log "clicked menu item $1 at $((GX + 30)),${rows[$1]}"
}

# A Wayland session sees through its compositor what the helpers above see through X11.
case ${DESKTOP_KIND:-} in
sway) _sway_overrides ;;
esac
