# shellcheck shell=bash disable=SC2034  # globals are for the scenarios
# GNOME 43 on Wayland, as its users have it: gnome-shell on a virtual monitor of its own
# (headless), XWayland started on demand for X11 programs such as ours, banners on.
# gnome-wayland-2x is the same at scale 2: a monitor of twice as many pixels, and GNOME's
# settings daemon telling X11 programs to scale themselves (Xft.dpi 192).
#
# X11 sees the program's windows only: the user's own window is a native Wayland one, and
# the shell draws the panel and its menus. So the scenario helpers that look at windows,
# take pictures and give input ask the shell itself (gnome-shell.sh's gnome_eval): its
# window list and stacking, its focus, its screenshot, and Clutter's virtual input devices,
# which reach Wayland and X11 windows and the shell's own panel alike. A window is named by
# its X11 id for an X11 window, by "w" and the shell's id for a native one.
#
# The shell runs in a PID namespace of its own, so that ending it ends everything it started.

_gnome_wayland_scale() { case $DESKTOP_KIND in gnome-wayland-2x) echo 2 ;; *) echo 1 ;; esac; }

# _gnome_wayland_start SIZE : the shell on a monitor of SIZE logical pixels; exports DISPLAY
# and XAUTHORITY for XWayland, WAYLAND_DISPLAY for native programs.
_gnome_wayland_start() {
    local size=$1 scale width height
    scale=$(_gnome_wayland_scale)
    width=$((${size%x*} * scale)) height=$((${size#*x} * scale))
    # XWayland puts its socket there and gives up when it cannot.
    mkdir -p /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix
    WAYLAND_DISPLAY=wayland-e2e
    export WAYLAND_DISPLAY
    unshare --pid --fork --kill-child --mount-proc \
        gnome-shell --wayland --headless --virtual-monitor "${width}x${height}" --wayland-display "$WAYLAND_DISPLAY" \
        >>"$DESKTOP_DIR/panel.log" 2>&1 &
    _desktop_panel_started $!
    _desktop_wait 90 _gnome_eval_ready || { _desktop_say "gnome-shell did not start (or does not answer Eval)"; return 1; }
    [ "$scale" = 1 ] || _gnome_wayland_set_scale "$scale" || return 1
    DISPLAY=$(gnome_eval 'imports.gi.GLib.getenv("DISPLAY")')
    XAUTHORITY=$(gnome_eval 'imports.gi.GLib.getenv("XAUTHORITY")')
    [ -n "$XAUTHORITY" ] || XAUTHORITY=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name '.mutter-Xwaylandauth.*' | head -1)
    [ -n "$DISPLAY" ] || { _desktop_say "gnome-shell offers no X11 display"; return 1; }
    export DISPLAY XAUTHORITY
    # What gnome-session starts for X11 programs: their scale and fonts (XSETTINGS, Xft.dpi).
    _desktop_bg xsettings /usr/libexec/gsd-xsettings
    _desktop_wait 30 _gnome_wayland_xsettings || { _desktop_say "gsd-xsettings did not start"; return 1; }
    _desktop_host_up gnome-shell 30 || return 1
    _desktop_leave_overview || return 1
    _gnome_wait_banners
}

_gnome_wayland_xsettings() { xprop -root RESOURCE_MANAGER | grep -q "Xft.dpi:[^0-9]*$((96 * $(_gnome_wayland_scale)))\\b"; }

# _gnome_wayland_set_scale SCALE : the monitor's scale, as its user would choose it in the
# settings (org.gnome.Mutter.DisplayConfig, for the session only).
_gnome_wayland_set_scale() {
    local state serial connector mode
    state=$(gdbus call --session --dest org.gnome.Mutter.DisplayConfig --object-path /org/gnome/Mutter/DisplayConfig \
        --method org.gnome.Mutter.DisplayConfig.GetCurrentState) || { _desktop_say "no display configuration"; return 1; }
    serial=$(sed -n 's/^(uint32 \([0-9]*\),.*/\1/p' <<<"$state")
    connector=$(sed -n "s/^[^[]*\[(('\([^']*\)'.*/\1/p" <<<"$state")
    mode=$(sed -n "s/^[^[]*\[(([^)]*), \[('\([^']*\)'.*/\1/p" <<<"$state")
    gdbus call --session --dest org.gnome.Mutter.DisplayConfig --object-path /org/gnome/Mutter/DisplayConfig \
        --method org.gnome.Mutter.DisplayConfig.ApplyMonitorsConfig "$serial" 1 \
        "[(0, 0, $1.0, 0, true, [('$connector', '$mode', @a{sv} {})])]" '@a{sv} {}' >/dev/null ||
        { _desktop_say "the monitor's scale could not be set to $1 ($connector, $mode)"; return 1; }
}

# The notification area goes and comes back: the AppIndicator extension is turned off and on
# (the shell is the whole session here; ending it would end XWayland and the program).
_GW_INDICATORS=ubuntu-appindicators@ubuntu.com

_gnome_wayland_panel_stop() {
    gnome_eval "Main.extensionManager.disableExtension('$_GW_INDICATORS')" >/dev/null
    _desktop_wait 20 _desktop_panel_gone || { _desktop_say "the notification area is still there"; return 1; }
}

_gnome_wayland_panel_start() {
    if [ -s "$DESKTOP_DIR/panel.pid" ] && kill -0 "$(cat "$DESKTOP_DIR/panel.pid")" 2>/dev/null; then
        gnome_eval "Main.extensionManager.enableExtension('$_GW_INDICATORS')" >/dev/null
        _desktop_host_up gnome-shell 30
    else
        _gnome_wayland_start "$DESKTOP_SIZE"
    fi
}

# ---------------------------------------------------------------- the scenarios' helpers

# JavaScript that names windows as above, finds one by name, and lists them bottom up.
_GW_JS='const key = w => w.get_client_type() === imports.gi.Meta.WindowClientType.X11
            ? String(parseInt(w.get_description(), 16)) : "w" + w.get_id();
        const windows = () => global.display.sort_windows_by_stacking(global.display.list_all_windows());
        const find = k => windows().find(w => key(w) === k);'

# _gw_name WIN : a window's name in the shell's terms (X11 ids in decimal).
_gw_name() { case $1 in w*) echo "$1" ;; *) echo $(($1)) ;; esac; }

_gnome_wayland_wm_in_front() {
    [ "$(gnome_eval "(() => { $_GW_JS const s = windows().map(key);
        const a = s.indexOf('$(_gw_name "$1")'), b = s.indexOf('$(_gw_name "$2")'); return b >= 0 && a > b; })()")" = true ]
}

_gnome_wayland_wm_is_active() {
    [ "$(gnome_eval "(() => { $_GW_JS const f = global.display.focus_window; return f ? key(f) : ''; })()")" = "$(_gw_name "$1")" ]
}

_gnome_wayland_wm_activate() {
    gnome_eval "(() => { $_GW_JS const w = find('$(_gw_name "$1")'); if (w) w.activate(global.get_current_time()); return !!w; })()" >/dev/null
    wait_for 3 "window $1 did not become active" wm_is_active "$1"
}

# At scale 2 the scenarios see the screen in logical pixels, as its user does: X11's window
# geometry and the screenshots at half their pixels, the pointer's positions doubled.

# The shell's own picture of its stage, as a screenshot tool takes it.
_gnome_wayland_screenshot() {
    local scale
    scale=$(_gnome_wayland_scale)
    gdbus call --session --dest org.gnome.Shell --object-path /org/gnome/Shell/Screenshot \
        --method org.gnome.Shell.Screenshot.Screenshot false false "$1" >/dev/null 2>&1 && [ -s "$1" ] ||
        fail "screenshot failed"
    [ "$scale" = 1 ] || convert "$1" -scale "$((100 / scale))%" "$1" || fail "screenshot not scaled"
}

_gnome_wayland_xwininfo() {
    local info
    info=$(command xwininfo "$@") || return 1
    awk -v s="$(_gnome_wayland_scale)" '/(Absolute|Relative) upper-left [XY]:|^ *(Width|Height):/ { $NF = int($NF / s) }
        { print }' <<<"$info"
}

# _gw_keys COMBO : JavaScript that presses a key with its modifiers (alt+F4) and lets go in
# reverse.
_gw_keys() {
    local part sym down='' up='' parts
    IFS=+ read -r -a parts <<<"$1"
    for part in "${parts[@]}"; do
        sym=$(_gw_keysym "$part") || fail "no key named $part"
        down="$down keyboard.notify_keyval(t(), $sym, Clutter.KeyState.PRESSED);"
        up="keyboard.notify_keyval(t(), $sym, Clutter.KeyState.RELEASED); $up"
    done
    printf '%s' "$down $up"
}

# _gw_keysym NAME : the X keysym of a key's name as xdotool takes it.
_gw_keysym() {
    case $1 in
    [a-zA-Z0-9]) printf '%d' "'$1" ;;
    space) echo 32 ;; BackSpace) echo $((0xff08)) ;; Tab) echo $((0xff09)) ;; Return) echo $((0xff0d)) ;;
    Escape) echo $((0xff1b)) ;; Home) echo $((0xff50)) ;; Left) echo $((0xff51)) ;; Up) echo $((0xff52)) ;;
    Right) echo $((0xff53)) ;; Down) echo $((0xff54)) ;; End) echo $((0xff57)) ;; Delete) echo $((0xffff)) ;;
    F[1-9] | F1[0-2]) echo $((0xffbd + ${1#F})) ;;
    shift) echo $((0xffe1)) ;; ctrl) echo $((0xffe3)) ;; alt) echo $((0xffe9)) ;; super) echo $((0xffeb)) ;;
    *) return 1 ;;
    esac
}

# xdotool, where it gives input, through the shell (X11 input would reach X11 windows alone,
# behind the shell's back), all of one command at once; anything else (finding X11 windows)
# is xdotool's own.
_gnome_wayland_xdotool() {
    case $1 in
    mousemove | click | key | type) ;;
    *) command xdotool "$@"; return ;;
    esac
    local js='' repeat delay text i scale
    scale=$(_gnome_wayland_scale)
    while [ $# -gt 0 ]; do
        case $1 in
        mousemove) js="$js pointer.notify_absolute_motion(t(), $(($2 * scale)), $(($3 * scale))); GLib.usleep(50000);"; shift 3 ;;
        click)
            shift; repeat=1 delay=100
            while [ $# -gt 1 ]; do
                case $1 in --repeat) repeat=$2; shift 2 ;; --delay) delay=$2; shift 2 ;; *) break ;; esac
            done
            while ((repeat-- > 0)); do
                js="$js pointer.notify_button(t(), $1, Clutter.ButtonState.PRESSED);
                    pointer.notify_button(t(), $1, Clutter.ButtonState.RELEASED);"
                ((repeat > 0)) && js="$js GLib.usleep($((delay * 1000)));"
            done
            shift ;;
        key) shift; while [ $# -gt 0 ]; do js="$js $(_gw_keys "$1") GLib.usleep(20000);"; shift; done ;;
        type)
            shift; [ "$1" = --delay ] && shift 2
            text=$1
            for ((i = 0; i < ${#text}; i++)); do
                case ${text:i:1} in " ") js="$js $(_gw_keys space)" ;; *) js="$js $(_gw_keys "${text:i:1}")" ;; esac
            done
            shift ;;
        *) shift ;;
        esac
    done
    gnome_input "$js" || fail "the shell took no input (xdotool $*)"
}

# The user's window: foot, a native Wayland terminal, whose shell writes what it gets to a
# file as it comes (no line editing, no echo).
_gnome_wayland_typing_target_start() {
    local geometry=${1:-300x200+40+40} w h x y scale
    IFS='x+' read -r w h x y <<<"$geometry"
    scale=$(_gnome_wayland_scale)
    w=$((w * scale)) h=$((h * scale)) x=$((x * scale)) y=$((y * scale))
    TYPING_LOG=${SCEN_RESULTS:-$SCEN_DIR}/typing.log
    rm -f "$TYPING_LOG"
    # shellcheck disable=SC2016  # the inner shell expands its argument
    foot --app-id=e2e-typing --title=e2e-typing --window-size-pixels="${w}x${h}" \
        sh -c 'stty raw -echo && exec cat >"$0"' "$TYPING_LOG" >"${TYPING_LOG%.log}.out" 2>&1 &
    TYPING_PID=$!
    wait_for 10 "the typing window did not appear" _gw_typing_window
    wait_for 10 "the typing window's shell does not read the keys" test -e "$TYPING_LOG"
    gnome_eval "(() => { $_GW_JS find('$TYPING_WIN').move_frame(true, $x, $y); return 'ok'; })()" >/dev/null
    wm_activate "$TYPING_WIN"
    log "typing window $TYPING_WIN active"
}

_gw_typing_window() {
    TYPING_WIN=$(gnome_eval "(() => { $_GW_JS const w = windows().find(w => w.get_title() === 'e2e-typing');
        return w ? key(w) : ''; })()")
    [ -n "$TYPING_WIN" ]
}

_gnome_wayland_typed_text() { tr -cd '[:alnum:] ' <"$TYPING_LOG"; }

_gnome_wayland_typing_target_stop() { [ -n "${TYPING_PID:-}" ] && kill "$TYPING_PID" 2>/dev/null; TYPING_PID=; }

# The shell draws the icon's menu once it has the menu's items from the program, over D-Bus:
# in its own time on a busy machine.
# shellcheck disable=SC2153  # has_tray_icon sets both
_gnome_wayland_tray_rclick() {
    [ -n "$TRAY_ICON_X" ] || wait_for 15 "no tray icon in the panel" has_tray_icon
    sleep 0.6
    xdotool mousemove "$TRAY_ICON_X" "$TRAY_ICON_Y" click 3
    wait_for 10 "no menu opened from the icon" find_menu
}

# _gnome_wayland_overrides : the scenario helpers above in place of X11's.
# shellcheck disable=SC2317  # called by the scenarios
_gnome_wayland_overrides() {
    wm_in_front() { _gnome_wayland_wm_in_front "$@"; }
    wm_is_active() { _gnome_wayland_wm_is_active "$@"; }
    wm_activate() { _gnome_wayland_wm_activate "$@"; }
    window_has_keyboard() { _gnome_wayland_wm_is_active "$@"; }
    screenshot() { _gnome_wayland_screenshot "$@"; }
    xdotool() { _gnome_wayland_xdotool "$@"; }
    typing_target_start() { _gnome_wayland_typing_target_start "$@"; }
    typed_text() { _gnome_wayland_typed_text "$@"; }
    typing_target_stop() { _gnome_wayland_typing_target_stop "$@"; }
    xwininfo() { _gnome_wayland_xwininfo "$@"; }
    tray_rclick() { _gnome_wayland_tray_rclick "$@"; }
    # What a failed scenario leaves to look at: the screen, not XWayland's empty root window.
    import() { if [ "$1 $2" = "-window root" ] && [ $# = 3 ]; then _gnome_wayland_screenshot "$3"; else command import "$@"; fi; }
}
