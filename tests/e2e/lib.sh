# shellcheck shell=bash disable=SC2034  # globals are for the scenarios
# End-to-end helpers: run pauzaro.exe under wine64 in a Wine virtual desktop on a private Xvfb
# and observe it from outside (X window state, screenshots, OCR, taskbar pixels).
#
# Suite level (run.sh):     e2e_setup; ...; e2e_cleanup (installed as EXIT trap by e2e_setup)
# Scenario level:           scenario_begin NAME EXE; <scenario commands>; scenario_end
# Every wait_* helper polls with a bounded timeout and calls `fail` with a readable reason.
# Helpers that find something report it in globals (WIN, GX GY GW GH, OCR1 OCR2, ...) rather
# than on stdout, because `fail` inside $(...) could not end the scenario.

E2E_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The program's window as Wine draws it in the virtual desktop.
TITLE="パウザロ 2.0.0"
APP_EXE_NAME=pauzaro.exe
SETTINGS_NAME=pauzaro.cnf
SETTINGS_SIZE=5256
DESKTOP_SIZE=1024x768
CLIENT_DX=3           # dialog frame
CLIENT_DY=22          # frame + caption bar
MAIN_MIN_WIDTH=100    # the hidden application window has the same title but no size
MAIN_WIDTH=360        # the main window; the program's message boxes, of the same title, are not
TRAY_ICON_X=1013      # first (only) icon of the notification area
TRAY_ICON_Y=757
TASKBAR_BUTTON_X=150  # inside the first taskbar button
TASKBAR_BUTTON_Y=757
TASKBAR_ACTIVE=#3296FA
YELLOW=#FFFF00
CAPTION_ACTIVE=#3296FA  # Wine's caption bar colours in this prefix
CAPTION_INACTIVE=#808080
OPEN_DIALOG_TITLE="開く"
FILE_LIST_BOX=446x248+102+58  # inside the file dialog's list, from the window's top left
# The system's text for a sound file that is not there (MCI's, as Wine words it).
MCI_FILE_NOT_FOUND_TEXT="指定されたファイルは見つかりません。ファイル名とパスを確認して下さい。"

PY=/usr/bin/python3
[ -x "$PY" ] || PY=python3

# ---------------------------------------------------------------- logging and failing

now_ms() { date +%s%3N; }

# _ms SECONDS : whole milliseconds; SECONDS may have a fraction ("1.5").
_ms() { awk -v s="$1" 'BEGIN { printf "%d", s * 1000 }'; }

# log MSG... : timestamped line on stderr (the runner keeps it in the scenario log).
log() { printf '[%6.1fs] %s\n' "$(( $(now_ms) - ${E2E_T0:-$(now_ms)} ))e-3" "$*" >&2; }

# fail REASON : take a screenshot for the results folder and end the scenario.
fail() {
    local reason="$*"
    log "FAIL: $reason"
    if [ -n "${SCEN_RESULTS:-}" ]; then
        mkdir -p "$SCEN_RESULTS"
        import -window root "$SCEN_RESULTS/fail.png" 2>/dev/null
    fi
    [ -n "${SCEN_REASON_FILE:-}" ] && printf '%s\n' "$reason" > "$SCEN_REASON_FILE"
    exit 1
}

# check DESCRIPTION COMMAND... : fail with DESCRIPTION unless COMMAND succeeds.
check() { local what=$1; shift; "$@" || fail "check failed: $what"; log "ok: $what"; }

# not COMMAND... : succeeds when COMMAND fails.
not() { ! "$@"; }

# wait_for SECONDS WHAT COMMAND... : poll COMMAND until it succeeds; fail with WHAT when it has
# not within SECONDS.
wait_for() {
    local t=$1 what=$2; shift 2
    local end=$(( $(now_ms) + $(_ms "$t") ))
    until "$@"; do
        [ "$(now_ms)" -lt "$end" ] || fail "$what (waited ${t}s)"
        sleep 0.1
    done
}

# holds_for SECONDS WHAT COMMAND... : COMMAND keeps succeeding for SECONDS; fail with WHAT the
# first time it does not.
holds_for() {
    local what=$2 end=$(( $(now_ms) + $(_ms "$1") )); shift 2
    while [ "$(now_ms)" -lt "$end" ]; do
        "$@" || fail "$what"
        sleep 0.2
    done
}

# ---------------------------------------------------------------- suite setup / cleanup

_e2e_need_locale() {
    locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8' && return 0
    echo "e2e: ja_JP.UTF-8 locale missing, generating it with localedef" >&2
    localedef -i ja_JP -f UTF-8 ja_JP.UTF-8 >&2 || true
    locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8' && return 0
    echo "e2e: the ja_JP.UTF-8 locale is missing and localedef could not create it" \
         "(install the 'locales' package, run: localedef -i ja_JP -f UTF-8 ja_JP.UTF-8)." \
         "Without it Wine silently runs with code page 1252 and Japanese text breaks." >&2
    return 1
}

_e2e_need_tools() {
    local t missing=
    for t in wine wineserver wineboot Xvfb xdotool xwininfo import convert tesseract iconv; do
        command -v "$t" >/dev/null || missing="$missing $t"
    done
    tesseract --list-langs 2>/dev/null | grep -qx jpn || missing="$missing tesseract-ocr-jpn"
    if [ -n "$missing" ]; then echo "e2e: missing tools:$missing" >&2; return 1; fi
}

# e2e_setup : private work dir, Xvfb, Wine prefix with our registry settings. Exports all
# state in the environment so scenario processes inherit it.
e2e_setup() {
    _e2e_need_tools || return 1
    _e2e_need_locale || return 1
    E2E_T0=$(now_ms); export E2E_T0
    E2E_WORK=$(mktemp -d /tmp/pauzaro-e2e.XXXXXX) || return 1
    export E2E_WORK
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM

    export HOME=$E2E_WORK/home XDG_RUNTIME_DIR=$E2E_WORK/xdg
    mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"
    for v in $(compgen -e | grep '^LC_'); do unset "$v"; done
    unset LANGUAGE
    export LANG=ja_JP.UTF-8
    export WINEPREFIX=$E2E_WORK/pfx WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEARCH=win64

    # Xvfb picks a free display itself and reports it once it accepts connections.
    Xvfb -displayfd 3 -screen 0 "${DESKTOP_SIZE}x24" -nolisten tcp \
        3>"$E2E_WORK/display" >"$E2E_WORK/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!; export E2E_XVFB_PID
    local i
    for ((i = 0; i < 100; i++)); do
        [ -s "$E2E_WORK/display" ] && break
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    [ -s "$E2E_WORK/display" ] || { echo "e2e: Xvfb did not start:" >&2; cat "$E2E_WORK/xvfb.log" >&2; return 1; }
    DISPLAY=:$(head -1 "$E2E_WORK/display"); export DISPLAY

    log "setup: work dir $E2E_WORK, DISPLAY=$DISPLAY; creating Wine prefix"
    wineboot -i >"$E2E_WORK/wineboot.log" 2>&1 || { echo "e2e: wineboot -i failed" >&2; return 1; }
    _e2e_link_wine_fonts || return 1
    { printf '\xff\xfe'; iconv -f UTF-8 -t UTF-16LE "$E2E_DIR/wine-e2e.reg.txt"; } > "$E2E_WORK/wine-e2e.reg"
    wine regedit /S "$(win_path "$E2E_WORK/wine-e2e.reg")" >>"$E2E_WORK/wineboot.log" 2>&1 \
        || { echo "e2e: registry import failed" >&2; return 1; }
    # Let the server write the registry to disk before the first scenario.
    wineserver -w
    _e2e_check_registry || return 1
    log "setup: prefix ready"
}

# Debian's Wine 8 never finds the fonts of its fonts-wine package in its data folder, so
# caption buttons would be drawn with letters ("r" for the close box) instead of the symbol
# font Marlett. The prefix's own font folder is searched by every Wine: link them there.
WINE_FONTS_DIR=/usr/share/wine/fonts
_e2e_link_wine_fonts() {
    [ -f "$WINE_FONTS_DIR/marlett.ttf" ] \
        || { echo "e2e: $WINE_FONTS_DIR/marlett.ttf missing (install the 'fonts-wine' package)" >&2; return 1; }
    ln -sf "$WINE_FONTS_DIR"/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
}

# The font substitutes must be in place, or labels render in the wrong face.
_e2e_check_registry() {
    local reg=$WINEPREFIX/system.reg
    if ! iconv -f UTF-8 -t UTF-8 "$reg" 2>/dev/null | grep -q 'IPAPMincho'; then
        echo "e2e: font substitutes missing from $reg after import" >&2; return 1
    fi
}

# e2e_pulse_start : PulseAudio with a null sink, so that the program's sounds play in real time
# and show up in `pactl list sink-inputs`. It runs until e2e_pulse_stop (the runner calls that
# after each scenario). pactl's labels are translated under the Japanese locale: read them in C.
e2e_pulse_start() {
    [ -n "${E2E_PULSE_PID:-}" ] && return 0
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
        -L "module-null-sink sink_name=nullsink" -L module-native-protocol-unix \
        >"$E2E_WORK/pulse.log" 2>&1 &
    E2E_PULSE_PID=$!; export E2E_PULSE_PID
    local i
    for ((i = 0; i < 50; i++)); do
        LC_ALL=C pactl info 2>/dev/null | grep -q 'Default Sink: nullsink' && return 0
        sleep 0.1
    done
    echo "e2e: PulseAudio null sink did not come up" >&2; return 1
}

# e2e_pulse_stop : end the PulseAudio daemon of this work dir, whoever started it.
e2e_pulse_stop() {
    local pidfile=$XDG_RUNTIME_DIR/pulse/pid pid
    [ -s "$pidfile" ] || return 0
    pid=$(cat "$pidfile")
    kill "$pid" 2>/dev/null
    for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    rm -f "$pidfile"
}

# sound_playing : 0 if the program has a PulseAudio stream open. Wine names the stream after the
# product name in the executable's version resource.
APP_PRODUCT_NAME=パウザロ
sound_playing() { pactl list sink-inputs 2>/dev/null | grep -q "application.name = \"$APP_PRODUCT_NAME\""; }

e2e_cleanup() {
    local rc=$?
    trap - EXIT
    if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
        wineserver -k 2>/dev/null
        timeout 15 wineserver -w 2>/dev/null
    fi
    e2e_pulse_stop
    [ -n "${E2E_XVFB_PID:-}" ] && kill "$E2E_XVFB_PID" 2>/dev/null && wait "$E2E_XVFB_PID" 2>/dev/null
    if [ -n "${E2E_WORK:-}" ] && [ -d "$E2E_WORK" ]; then
        if [ -n "${E2E_KEEP:-}" ]; then echo "e2e: kept $E2E_WORK" >&2; else rm -rf "$E2E_WORK"; fi
    fi
    exit "$rc"
}

# e2e_after_scenario : end whatever the scenario left running (every process of the prefix).
e2e_after_scenario() {
    wineserver -k 2>/dev/null
    timeout 15 wineserver -w 2>/dev/null
}

# desktop_present : the desktop (with its notification area) is still on screen.
desktop_present() { xdotool search --name "^e2e - Wine desktop\$" >/dev/null 2>&1; }

# ---------------------------------------------------------------- paths and files

# win_path UNIX_PATH : the same file as Wine sees it through drive Z:.
win_path() { local p=$1; printf 'Z:%s\n' "${p//\//\\}"; }

# music_folder : the user's music folder (made if missing), where a file dialog with nothing
# else to go by opens. Wine links Windows' Music folder to the home folder here.
music_folder() {
    local folder=$WINEPREFIX/drive_c/users/${USER:-$(id -un)}/Music
    mkdir -p "$folder/" && echo "$folder"
}
# music_file NAME : that file of the music folder as the program names it.
music_file() { printf 'C:\\users\\%s\\Music\\%s\n' "${USER:-$(id -un)}" "$1"; }

# write_settings FILE BREAK_MS RECHECK_MS AUTO [CONFIGURED=1] : a settings file with no sounds.
write_settings() {
    "$PY" - "$@" <<'EOF'
import struct, sys
path, brk, rechk, auto = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
configured = int(sys.argv[5]) if len(sys.argv) > 5 else 1
data = struct.pack('<iiB3xB3x', brk, rechk, auto, configured) + bytes(10 * 524)
assert len(data) == 5256, len(data)
open(path, 'wb').write(data)
EOF
}

# read_settings FILE : prints "BREAK_MS RECHECK_MS AUTO CONFIGURED" and one line per
# enabled/non-empty sound entry "i start end enabled path".
read_settings() {
    "$PY" - "$1" <<'EOF'
import struct, sys
d = open(sys.argv[1], 'rb').read()
if len(d) != 5256:
    sys.exit('bad settings size %d' % len(d))
brk, rechk, auto, conf = struct.unpack_from('<iiB3xB3x', d, 0)
print(brk, rechk, auto, conf)
for i in range(10):
    s, e = struct.unpack_from('<ii', d, 16 + 524 * i)
    p = d[24 + 524 * i: 24 + 524 * i + 512].split(b'\0')[0].decode('cp932')
    en = d[16 + 524 * i + 520]
    if s or e or p or en:
        print(i, s, e, en, p)
EOF
}

file_hash() { sha256sum "$1" | cut -d' ' -f1; }

# same_file A B : byte-identical.
same_file() { cmp -s "$1" "$2"; }

# ---------------------------------------------------------------- scenario lifecycle

# scenario_begin NAME EXE : fresh folder with the program copied in as pauzaro.exe, which
# app_start runs (APP_PATH; a scenario may point it at another copy). BUILT_EXE is EXE.
scenario_begin() {
    SCEN_NAME=$1
    SCEN_DIR=$E2E_WORK/s-$1
    rm -rf "$SCEN_DIR"; mkdir -p "$SCEN_DIR"
    cp "$2" "$SCEN_DIR/$APP_EXE_NAME" || fail "cannot copy $2"
    BUILT_EXE=$2 APP_PATH=$SCEN_DIR/$APP_EXE_NAME
    SETTINGS=$SCEN_DIR/$SETTINGS_NAME
    APP_PID='' HELPER_PID=''
    E2E_T0=$(now_ms)
}

# scenario_end : end every Wine process of the prefix (program, desktop) before the next one.
scenario_end() {
    wineserver -k 2>/dev/null
    timeout 15 wineserver -w 2>/dev/null
    [ -n "${APP_PID:-}" ] && wait "$APP_PID" 2>/dev/null
    [ -n "${HELPER_PID:-}" ] && wait "$HELPER_PID" 2>/dev/null
    APP_PID='' HELPER_PID=''
    return 0
}

DESKTOP_ARG="/desktop=e2e,$DESKTOP_SIZE"

# app_start [ARGS...] : start the program in the virtual desktop. The program's `wine explorer`
# creates the desktop and stays until the desktop closes, about 4 s after the program ends;
# APP_PID is that background job and its exit status lands in $SCEN_DIR/.app-rc.
app_start() {
    rm -f "$SCEN_DIR/.app-rc"
    (
        cd "$SCEN_DIR" || exit 1
        wine explorer "$DESKTOP_ARG" "$(win_path "$APP_PATH")" "$@" \
            >"$SCEN_DIR/.app-out" 2>&1
        echo $? > "$SCEN_DIR/.app-rc"
    ) &
    APP_PID=$!
    APP_T0=$(now_ms)
    log "started $APP_EXE_NAME (job $APP_PID)"
    # Wine's taskbar misses buttons of windows that are shown later with ShowWindow until some
    # window is created or a process comes and goes; a hidden helper process that runs once in
    # the desktop makes the button state reliable. It must not be the one that creates the
    # desktop: the desktop closes when its creator's process ends, and may take the program
    # with it.
    wait_for 20 "Wine desktop did not appear" _desktop_up
    (cd "$SCEN_DIR" && exec wine explorer "$DESKTOP_ARG" rundll32.exe >/dev/null 2>&1) &
    HELPER_PID=$!
    # The program's own process comes up a little after the desktop.
    wait_for 20 "$APP_EXE_NAME did not start" app_running
}

_desktop_up() {
    [ -s "$SCEN_DIR/.app-rc" ] && fail "wine explorer ended at once: $(head -c 300 "$SCEN_DIR/.app-out")"
    xdotool search --name "^e2e - Wine desktop\$" >/dev/null 2>&1
}

# pid_alive PID : the process exists and is not a zombie (an exited, unreaped child keeps its
# PID, so kill -0 is not enough). Its state is read, not its command line: the command line
# is empty for a moment while the process executes another program.
pid_alive() {
    local stat=
    { IFS= read -r stat <"/proc/$1/stat"; } 2>/dev/null || return 1
    stat=${stat##*) }           # the state follows the command name's closing bracket
    [ -n "$stat" ] && [ "${stat:0:1}" != Z ] && [ "${stat:0:1}" != X ]
}

# helper_done [TIMEOUT=10] : the taskbar helper process has come and gone.
helper_done() {
    [ -n "${HELPER_PID:-}" ] || return 0
    wait_for "${1:-10}" "taskbar helper process still running" not pid_alive "$HELPER_PID"
    wait "$HELPER_PID" 2>/dev/null; HELPER_PID=
}

# app_running : 0 while a live Wine process runs our copy of the exe: its first argument is the
# exe's path (zombies have none). The `wine explorer` that started it carries the path as a
# later argument and lives on while the desktop does, so it does not count.
app_running() { process_running "$(win_path "$APP_PATH")"; }

# process_running WINDOWS_PATH : a live Wine process runs this executable (case ignored).
process_running() { [ -n "$(process_ids "$1")" ]; }

# process_ids WINDOWS_PATH : the ids of the live Wine processes that run this executable.
process_ids() {
    local want=${1,,} first f
    for f in /proc/[0-9]*/cmdline; do
        first=
        { IFS= read -r -d '' first < "$f"; } 2>/dev/null
        [ "${first,,}" = "$want" ] || continue
        f=${f%/cmdline}
        echo "${f#/proc/}"
    done
}

# copies_running EXE : how many Wine processes run the program from EXE (a Unix path).
copies_running() { process_ids "$(win_path "$1")" | wc -l; }

# app_kill : the program's process is killed outright, as a crash ends it.
app_kill() {
    local pid
    for pid in $(process_ids "$(win_path "$APP_PATH")"); do kill -KILL "$pid" 2>/dev/null; done
    wait_app_exit 10
    log "program killed"
}

# start_copy EXE [SECONDS=15] : starts another copy of the program from EXE (a Unix path) in
# the program's desktop, from EXE's folder, and waits at most SECONDS for it to end. COPY_RC
# is its exit status (as a batch file's start /wait reads it), or "running".
start_copy() {
    local folder end
    folder=$(dirname "$1") end=$(( $(now_ms) + $(_ms "${2:-15}") ))
    rm -f "$folder/.copy-rc"
    printf '@start /wait "" "%s"\r\n@echo %%errorlevel%%>"%s"\r\n' "$(win_path "$1")" \
        "$(win_path "$folder/.copy-rc")" >"$folder/.copy.bat"
    (cd "$folder" && exec wine explorer "$DESKTOP_ARG" cmd.exe /c "$(win_path "$folder/.copy.bat")" \
        >>"$folder/.copy-out" 2>&1) &
    log "started another copy of $1"
    until [ -s "$folder/.copy-rc" ] || [ "$(now_ms)" -ge "$end" ]; do sleep 0.1; done
    if [ -s "$folder/.copy-rc" ]; then COPY_RC=$(tr -d '\r\n ' <"$folder/.copy-rc"); else COPY_RC=running; fi
    log "that copy: $COPY_RC"
}

# start_past_startup : start the program and let its start-up window come and go.
start_past_startup() {
    app_start
    wait_shown "$TITLE" 20
    wait_hidden "$TITLE" 8
    helper_done 10
}

# wait_app_exit [TIMEOUT=10] : the program's process has ended.
wait_app_exit() {
    wait_for "${1:-10}" "$APP_EXE_NAME still running" not app_running
    log "program has exited"
}

# wait_desktop_exit [TIMEOUT=15] : `wine explorer` (the desktop) has returned; sets APP_RC.
wait_desktop_exit() {
    wait_for "${1:-15}" "wine explorer did not return" test -s "$SCEN_DIR/.app-rc"
    APP_RC=$(cat "$SCEN_DIR/.app-rc")
    wait "$APP_PID" 2>/dev/null; APP_PID=
}

# still_running_for SECONDS : the program must not end during this time.
still_running_for() { holds_for "$1" "$APP_EXE_NAME ended unexpectedly" app_running; }

# ---------------------------------------------------------------- windows

_title_regex() { printf '^%s$' "$(printf '%s' "$1" | sed 's/[][\.*^$?+(){}|]/\\&/g')"; }

# geometry WIN : GX GY (absolute, in the root window) GW GH (outer size) and GMAP (map state).
# xdotool getwindowgeometry is wrong for windows inside the virtual desktop (doubles x/y).
geometry() {
    local info
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    read -r GX GY GW GH GMAP < <(awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
        /^ *Width:/{w=$2} /^ *Height:/{h=$2} /Map State:/{m=$3} END{print x, y, w, h, m}' <<<"$info")
}

# map_state WIN : prints IsViewable, IsUnMapped or IsUnviewable.
map_state() { geometry "$1" && echo "$GMAP"; }

# is_box WIN : a window with the application's title (geometry already read) is one of the
# program's message boxes: owned by another window (WM_TRANSIENT_FOR), as the main window is
# too, but not as wide as the main window.
is_box() {
    [ "$GW" -ne "$MAIN_WIDTH" ] && xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | grep -q 'WM_TRANSIENT_FOR(WINDOW)'
}

# find_main TITLE : sets WIN to the program's shown main window with that exact title
# (at least MAIN_MIN_WIDTH wide, viewable, not a message box of the same title), with its
# geometry; 1 if there is none.
find_main() {
    local w
    WIN=
    for w in $(xdotool search --name "$(_title_regex "$1")" 2>/dev/null); do
        geometry "$w" || continue
        [ "$GW" -ge "$MAIN_MIN_WIDTH" ] && [ "$GMAP" = IsViewable ] || continue
        [ "$1" = "$TITLE" ] && is_box "$w" && continue
        WIN=$w
        return 0
    done
    return 1
}

# wait_shown [TITLE] [TIMEOUT=10] : the main window is shown; sets WIN and geometry.
wait_shown() {
    local title=${1:-$TITLE}
    wait_for "${2:-10}" "window '$title' not shown" _main_shown "$title"
    log "shown: '$title' $WIN ${GW}x${GH}+${GX}+${GY}"
}

_main_shown() {
    find_main "$1" && return 0
    app_running || fail "$APP_EXE_NAME is not running (waiting for '$1')"
    return 1
}

# main_hidden [TITLE] : 0 if no main window with that title is shown, confirmed by a second
# look 100 ms later (xdotool search can come back empty while Wine creates or destroys other
# windows). HIDDEN_AT is the time of the first look.
main_hidden() {
    local title=${1:-$TITLE}
    HIDDEN_AT=$(now_ms)
    find_main "$title" && return 1
    sleep 0.1
    ! find_main "$title"
}

# wait_hidden [TITLE] [TIMEOUT=10] : no main window with that title is shown; HIDDEN_AT is
# when that was first seen.
wait_hidden() {
    local title=${1:-$TITLE}
    wait_for "${2:-10}" "window '$title' still shown" main_hidden "$title"
    log "hidden: '$title'"
}

# stays_shown SECONDS [TITLE] : the main window remains shown for that long.
stays_shown() { holds_for "$1" "window '${2:-$TITLE}' was hidden within ${1}s" not main_hidden "${2:-$TITLE}"; }

# stays_hidden SECONDS [TITLE] : the main window does not show for that long.
stays_hidden() { holds_for "$1" "window '${2:-$TITLE}' was shown within ${1}s" not find_main "${2:-$TITLE}"; }

# since_ms T0 : milliseconds since the time stamp T0 (from now_ms).
since_ms() { echo $(( $(now_ms) - $1 )); }

# not_before_ms VALUE LOW : LOW <= VALUE. Real time on a loaded machine only ever runs late, so
# scenarios check that an event did not come early and wait for it with a generous time-out;
# exact timings are the simulated platform's to test.
not_before_ms() { [ "$1" -ge "$2" ]; }

# ---------------------------------------------------------------- screen

# screenshot FILE : the whole root window.
screenshot() { import -window root "$1" 2>/dev/null || fail "screenshot failed"; }

# pixel PNG X Y : prints the colour as #RRGGBB.
pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | tail -1 | grep -o '#[0-9A-Fa-f]\{6\}' | head -1
}

# client_pixel CX CY [SHOT] : pixel at client coordinates of the main window in the last capture.
client_pixel() { pixel "${3:-$SHOT}" $((SX + CLIENT_DX + $1)) $((SY + CLIENT_DY + $2)); }

# capture [WIN] : screenshot while the main window WIN is shown; sets SHOT (the file) and
# SX SY (the window's position then). 1 if the window was hidden or moved around the shot.
capture() {
    [ -n "${1:-}" ] && WIN=$1
    CAPTURE_N=$(( ${CAPTURE_N:-0} + 1 ))
    SHOT=$SCEN_DIR/shot-$CAPTURE_N.png
    geometry "$WIN" && [ "$GMAP" = IsViewable ] || return 1
    SX=$GX SY=$GY
    screenshot "$SHOT"
    geometry "$WIN" && [ "$GMAP" = IsViewable ] && [ "$GX.$GY" = "$SX.$SY" ]
}

# window_look [WIN] : a capture of WIN (as capture) and LOOK, the window's picture in it (a
# file). 1 if the window was hidden or moved around the shot.
window_look() {
    capture "$@" || return 1
    LOOK=${SHOT%.png}-window.png
    convert "$SHOT" -crop "${GW}x${GH}+${SX}+${SY}" +repage "$LOOK"
}

# looks_alike LOOK LOOK : two looks at a window differ in no more pixels than a blinking caret
# takes (a focused field's caret comes and goes while nothing else changes).
looks_alike() {
    local differ
    [ "$(identify -format %wx%h "$1")" = "$(identify -format %wx%h "$2")" ] || return 1
    differ=$(compare -metric AE "$1" "$2" null: 2>&1)
    [[ $differ =~ ^[0-9]+$ ]] && [ "$differ" -le 60 ]
}

# settled_look [WIN] : a look at WIN that shows it as the look before it did (SETTLED_LOOK).
settled_look() {
    local before=${SETTLED_LOOK:-}
    SETTLED_LOOK=
    window_look "$@" || return 1
    SETTLED_LOOK=$LOOK
    [ -n "$before" ] && looks_alike "$before" "$LOOK"
}

# wait_settled [WIN] [TIMEOUT=10] : the shown window WIN (default: the last one found) looks
# the same in two captures in a row: it has been painted and nothing in it changes any more.
# SHOT, SX and SY are the last capture's.
wait_settled() {
    [ -n "${1:-}" ] && WIN=$1
    SETTLED_LOOK=
    wait_for "${2:-10}" "window $WIN did not settle (hidden, moving or still being painted)" settled_look "$WIN"
}

# look_changed WIN LOOK : WIN no longer looks as LOOK (a look from window_look).
look_changed() { window_look "$1" && ! looks_alike "$2" "$LOOK"; }

# read_labels [SHOT] : OCR of the main window's two labels in the last capture.
# OCR1 = label 1 (Japanese), OCR2 = label 2 (Latin); both with all white space removed.
read_labels() {
    local shot=${1:-$SHOT} cx=$((SX + CLIENT_DX)) cy=$((SY + CLIENT_DY))
    local base=${shot%.png}
    # Label 1: 64 px mincho at client (48,0) 256x64; cropped wider, the text may overhang.
    convert "$shot" -crop "330x66+$((cx + 10))+$((cy - 1))" +repage -colorspace Gray \
        -threshold 50% -bordercolor white -border 16 "$base-l1.png"
    # Label 2: 21 px serif at client (16,72) 321x23; gray and doubled reads digits reliably.
    convert "$shot" -crop "321x23+$((cx + 16))+$((cy + 72))" +repage -colorspace Gray \
        -resize 200% -bordercolor white -border 16 "$base-l2.png"
    OCR1=$(tesseract "$base-l1.png" - -l jpn --psm 7 2>/dev/null | tr -d '[:space:]')
    OCR2=$(tesseract "$base-l2.png" - -l eng --psm 7 2>/dev/null | tr -d '[:space:]')
    log "ocr $(basename "$shot"): label1='$OCR1' label2='$OCR2'"
}

# labels_painted [SHOT] : label 1 of the last capture has some dark (text) pixels; a window
# that has just been mapped may not have painted its labels yet.
labels_painted() {
    local shot=${1:-$SHOT} mean
    mean=$(convert "$shot" -crop "256x64+$((SX + CLIENT_DX + 48))+$((SY + CLIENT_DY))" +repage \
        -colorspace Gray -threshold 50% -format '%[fx:mean]' info: 2>/dev/null)
    awk -v m="${mean:-1}" 'BEGIN { exit !(m < 0.99) }' || { log "labels not painted yet"; return 1; }
}

# painted_capture : a capture of the shown main window with its labels painted.
painted_capture() { capture && labels_painted; }

# seen_capture [TIMEOUT=1.5] : a screenshot of the shown main window once its labels are
# painted; keeps in KEPT what labels_were needs to read it later, after the window has gone (OCR is
# slow, and timings are measured meanwhile).
seen_capture() {
    wait_for "${1:-1.5}" "main window hidden before its labels were painted" painted_capture
    KEPT="$SHOT $SX $SY"
}

# labels_were KEPT L1 L2 : the screenshot kept by seen_capture reads L1 and L2.
labels_were() {
    read -r SHOT SX SY <<<"$1"
    expect_labels "$2" "$3"
}

# labels_seen L1 L2 [TIMEOUT=1.5] : the shown main window, once painted, reads L1 and L2.
labels_seen() {
    seen_capture "${3:-1.5}"
    labels_were "$KEPT" "$1" "$2"
}

# labels_are L1 L2 : the last reading matches (white space ignored; an empty L skips that label).
labels_are() {
    local want1=${1//[[:space:]]/} want2=${2//[[:space:]]/}
    { [ -z "$want1" ] || [ "$OCR1" = "$want1" ]; } && { [ -z "$want2" ] || [ "$OCR2" = "$want2" ]; }
}

# expect_labels L1 L2 : the labels in the last capture read L1 and L2.
expect_labels() {
    read_labels
    labels_are "$1" "$2" || fail "labels read '$OCR1' / '$OCR2', expected '$1' / '$2'"
    log "ok: labels '$1' / '$2'"
}

# wait_labels L1 L2 [TIMEOUT=5] : capture and read the shown main window until it reads L1 and
# L2. Retried because painting may lag behind a show.
wait_labels() {
    local t=${3:-5}
    local end=$(( $(now_ms) + $(_ms "$t") ))
    while :; do
        main_hidden "$TITLE" && fail "main window not shown while waiting for labels '$1' / '$2'"
        if capture && labels_painted; then
            read_labels
            labels_are "$1" "$2" && { log "ok: labels '$1' / '$2'"; return 0; }
        fi
        [ "$(now_ms)" -lt "$end" ] || fail "labels read '$OCR1' / '$OCR2', expected '$1' / '$2'"
        sleep 0.2
    done
}

# caption_state [SHOT] : prints active or inactive (or the colour found) for the caption bar of
# the main window in the last capture: tells whether Wine treats it as the foreground window.
caption_state() {
    local c
    c=$(pixel "${1:-$SHOT}" $((SX + 250)) $((SY + 10)))
    case $c in "$CAPTION_ACTIVE") echo active;; "$CAPTION_INACTIVE") echo inactive;; *) echo "$c";; esac
}

# window_has_keyboard WIN : the program's window WIN (shown) is the active window, the one
# keys reach: Wine draws its caption in the active colour.
window_has_keyboard() { capture "$1" && [ "$(caption_state)" = active ]; }

# wait_active [TIMEOUT=3] : the shown main window becomes the active (foreground) window, so
# that keys reach its focused control.
wait_active() {
    local t=${1:-3} st=
    local end=$(( $(now_ms) + $(_ms "$t") ))
    while :; do
        main_hidden "$TITLE" && fail "main window hidden while waiting for it to become active"
        if capture; then
            st=$(caption_state)
            [ "$st" = active ] && { log "ok: main window is active"; return 0; }
        fi
        [ "$(now_ms)" -lt "$end" ] || fail "main window is not the active window after ${t}s (caption $st)"
        sleep 0.2
    done
}

# ---------------------------------------------------------------- taskbar, tray, menu, keys

# taskbar_state [PNG] : prints one of
#   none    Wine has not drawn a taskbar (it does so once the first tray icon exists)
#   active  the first button is drawn active (blue)
#   button  the first button is there, not active (its caption is drawn in dark text)
#   empty   taskbar drawn, no button
taskbar_state() {
    local png=${1:-}
    if [ -z "$png" ]; then png=$SCEN_DIR/taskbar.png; screenshot "$png"; fi
    local strip=$SCEN_DIR/taskbar-strip.png
    # The bar is 20 px high at the bottom; the start button sits left of x=80.
    convert "$png" -crop "1024x20+0+748" +repage "$strip"
    if [ "$(convert "$strip" -crop 400x1+300+1 +repage -fuzz 10% -fill black +opaque white \
            -format '%[fx:mean]' info:)" != 1 ]; then
        echo none; return
    fi
    if [ "$(pixel "$png" "$TASKBAR_BUTTON_X" "$TASKBAR_BUTTON_Y")" = "$TASKBAR_ACTIVE" ]; then
        echo active; return
    fi
    # An inactive button: a raised frame and dark caption text between x=82 and x=260.
    local dark
    dark=$(convert "$strip" -crop 178x16+82+2 +repage -colorspace Gray -threshold 50% -negate \
            -format '%[fx:mean*w*h]' info:)
    if [ "${dark%.*}" -gt 20 ]; then echo button; else echo empty; fi
}

# unowned_windows : prints the program's shown top-level windows that would get a taskbar
# button by the Windows rules (named, not owned, not a menu, tooltip or tool window), as seen
# from X: Wine marks owned windows with WM_TRANSIENT_FOR and gives the window type.
unowned_windows() {
    local w props
    for w in $(xdotool search --onlyvisible --class "^${APP_EXE_NAME//./\\.}\$" 2>/dev/null); do
        [ -n "$(xdotool getwindowname "$w" 2>/dev/null)" ] || continue
        [ "$(map_state "$w")" = IsViewable ] || continue
        props=$(xprop -id "$w" WM_TRANSIENT_FOR _NET_WM_WINDOW_TYPE 2>/dev/null)
        grep -q 'WM_TRANSIENT_FOR(WINDOW)' <<<"$props" && continue
        grep -q -e MENU -e TOOLTIP -e UTILITY -e NOTIFICATION <<<"$props" && continue
        echo "$w"
    done
}

# has_taskbar_entry [PNG] : 0 if the program has a taskbar button, by the taskbar's pixels or, as
# Wine's taskbar may be missing or late, by a shown unowned window. TASKBAR_WHY says which.
has_taskbar_entry() {
    local st u
    st=$(taskbar_state "${1:-}")
    u=$(unowned_windows | head -1)
    TASKBAR_WHY="taskbar=$st unowned=${u:-none}"
    case $st in active|button) return 0;; esac
    [ -n "$u" ]
}

# tray_rclick : right-click the tray icon (at least 0.6 s after any earlier right-click, or
# Wine merges the two into a double-click).
tray_rclick() {
    sleep 0.6
    xdotool mousemove "$TRAY_ICON_X" "$TRAY_ICON_Y" click 3
}

# press_key KEY [WIN] : send a key; with WIN, first move the pointer over that window's
# caption so the key reaches it whatever Wine thinks has the focus.
press_key() {
    if [ -n "${2:-}" ]; then
        geometry "$2" || fail "window $2 vanished before key $1"
        xdotool mousemove $((GX + GW / 2)) $((GY + 10))
    fi
    xdotool key "$1"
    log "key $1"
}

# click_client CX CY [WIN] : left click at client coordinates of the shown window WIN
# (default: the last one found).
click_client() {
    [ -n "${3:-}" ] && WIN=$3
    geometry "$WIN" || fail "window $WIN vanished before a click at $1,$2"
    xdotool mousemove $((GX + CLIENT_DX + $1)) $((GY + CLIENT_DY + $2)) click 1
    log "clicked client $1,$2 of $WIN"
}

# Helpers that only some scenarios need live in lib-*.sh beside this file.
for _lib in "$E2E_DIR"/lib-*.sh; do
    # shellcheck source=/dev/null
    [ -f "$_lib" ] && source "$_lib"
done
unset _lib

# The same scenarios drive the native Linux build: its driver replaces what differs.
if [ "${E2E_DRIVER:-wine}" = native ]; then
    # shellcheck source=driver-native.sh
    source "$E2E_DIR/driver-native.sh"
fi
