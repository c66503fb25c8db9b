# shellcheck shell=bash
# A desktop session of the kind users have, on a private Xvfb: a window manager, a panel with
# a notification area and, for panels that host StatusNotifierItems, a session bus.
#
#   desktop_start KIND FOLDER SIZE   starts it; exports DISPLAY (and DBUS_SESSION_BUS_ADDRESS
#                                    for a bus), DESKTOP_KIND, DESKTOP_TRAY (xembed or sni)
#   desktop_running                  every part of it is still there
#   desktop_stop                     ends everything desktop_start started
#
# KIND    window manager   notification area
# bare    none             trayer (XEmbed), no session bus
# openbox openbox          trayer (XEmbed), no session bus
# xfce    xfwm4            xfce4-panel's systray (StatusNotifierItem host and XEmbed)
# lxqt    openbox          lxqt-panel's status notifier (StatusNotifierItem only)
# sni     openbox          status-notifier-watcher with gtk-sni-tray (StatusNotifierItem only)
#
# Qt picks the tray protocol by itself: with a StatusNotifierWatcher on the session bus it
# speaks StatusNotifierItem, otherwise XEmbed. Every wait is bounded and says what failed.

DESKTOP_KINDS="bare openbox xfce lxqt sni"
DESKTOP_PIDS=${DESKTOP_PIDS:-}  # exported, so that scenarios in processes of their own see them

desktop_tools() {
    case $1 in
    bare) echo "Xvfb trayer xdotool" ;;
    openbox) echo "Xvfb openbox trayer xdotool xprop" ;;
    xfce) echo "Xvfb xfwm4 xfce4-panel dbus-daemon dbus-send xprop" ;;
    lxqt) echo "Xvfb openbox lxqt-panel dbus-daemon dbus-send xprop" ;;
    sni) echo "Xvfb openbox status-notifier-watcher gtk-sni-tray-standalone dbus-daemon dbus-send xprop" ;;
    *) return 1 ;;
    esac
}

_desktop_started() { DESKTOP_PIDS="$DESKTOP_PIDS $1"; export DESKTOP_PIDS; }

_desktop_say() { echo "desktop ($DESKTOP_KIND): $*" >&2; }

# _desktop_wait SECONDS COMMAND... : poll until COMMAND succeeds; false when it never does.
_desktop_wait() {
    local tries=$(($1 * 10)); shift
    while ((tries-- > 0)); do
        "$@" >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

_desktop_bg() {
    local name=$1; shift
    "$@" >"$DESKTOP_DIR/$name.log" 2>&1 &
    _desktop_started $!
}

_desktop_xvfb() {
    local size=$1
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$DESKTOP_DIR/display" \
        >"$DESKTOP_DIR/xvfb.log" 2>&1 &
    _desktop_started $!
    if ! _desktop_wait 20 test -s "$DESKTOP_DIR/display"; then
        _desktop_say "the virtual display did not start: $(tail -1 "$DESKTOP_DIR/xvfb.log")"
        return 1
    fi
    DISPLAY=:$(head -1 "$DESKTOP_DIR/display")
    export DISPLAY
}

_desktop_bus() {
    local address=unix:path=$XDG_RUNTIME_DIR/bus
    dbus-daemon --session --nofork --address="$address" >"$DESKTOP_DIR/bus.log" 2>&1 &
    _desktop_started $!
    export DBUS_SESSION_BUS_ADDRESS=$address
    if ! _desktop_wait 10 dbus-send --session --dest=org.freedesktop.DBus --print-reply / \
        org.freedesktop.DBus.ListNames; then
        _desktop_say "the session bus did not start: $(tail -1 "$DESKTOP_DIR/bus.log")"
        return 1
    fi
}

_desktop_wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }

_desktop_wm() {
    _desktop_bg wm "$@"
    _desktop_wait 20 _desktop_wm_running || { _desktop_say "the window manager $1 did not start"; return 1; }
}

sni_watcher_running() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.kde.StatusNotifierWatcher 2>/dev/null | grep -q 'boolean true'
}

# A StatusNotifierItem host is there once the watcher says one has registered.
sni_host_registered() {
    dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher \
        org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher \
        string:IsStatusNotifierHostRegistered 2>/dev/null | grep -q 'boolean true'
}


_desktop_lxqt_config() {
    mkdir -p "$XDG_CONFIG_HOME/lxqt"
    cat >"$XDG_CONFIG_HOME/lxqt/panel.conf" <<'EOF'
[General]
panels=panel1

[panel1]
plugins=spacer, statusnotifier
position=Bottom
panelSize=32
iconSize=22

[spacer]
type=spacer

[statusnotifier]
type=statusnotifier
EOF
}

_desktop_panel() {
    case $DESKTOP_KIND in
    bare | openbox)
        _desktop_bg trayer trayer --edge bottom --align right --widthtype request --height 24 --SetDockType false
        _desktop_wait 10 xdotool search --name '^panel$' || { _desktop_say "trayer did not start"; return 1; }
        DESKTOP_TRAY=xembed ;;
    xfce)
        _desktop_bg panel xfce4-panel --disable-wm-check
        _desktop_wait 30 sni_host_registered || { _desktop_say "xfce4-panel hosts no StatusNotifierItems"; return 1; }
        DESKTOP_TRAY=sni ;;
    lxqt)
        _desktop_lxqt_config
        _desktop_bg panel lxqt-panel
        _desktop_wait 30 sni_host_registered || { _desktop_say "lxqt-panel hosts no StatusNotifierItems"; return 1; }
        DESKTOP_TRAY=sni ;;
    sni)
        _desktop_bg watcher status-notifier-watcher
        _desktop_wait 10 sni_watcher_running ||
            { _desktop_say "status-notifier-watcher did not start"; return 1; }
        _desktop_bg panel gtk-sni-tray-standalone --bottom
        _desktop_wait 30 sni_host_registered || { _desktop_say "gtk-sni-tray hosts no StatusNotifierItems"; return 1; }
        DESKTOP_TRAY=sni ;;
    esac
    export DESKTOP_TRAY
}

desktop_start() {
    DESKTOP_KIND=$1 DESKTOP_DIR=$2
    local size=$3 tool missing=
    export DESKTOP_KIND DESKTOP_DIR
    for tool in $(desktop_tools "$DESKTOP_KIND" || { _desktop_say "no such desktop (one of: $DESKTOP_KINDS)"; return 1; }); do
        command -v "$tool" >/dev/null || missing="$missing $tool"
    done
    [ -z "$missing" ] || { _desktop_say "missing tools:$missing"; return 1; }
    mkdir -p "$DESKTOP_DIR"
    unset DBUS_SESSION_BUS_ADDRESS WAYLAND_DISPLAY
    _desktop_xvfb "$size" || return 1
    case $DESKTOP_KIND in xfce | lxqt | sni) _desktop_bus || return 1 ;; esac
    case $DESKTOP_KIND in
    openbox | lxqt | sni) _desktop_wm openbox --sm-disable || return 1 ;;
    xfce) _desktop_wm xfwm4 --compositor=off --sm-client-disable || return 1 ;;
    esac
    _desktop_panel
}

# desktop_running : every part of the session is still there.
desktop_running() {
    local pid
    for pid in $DESKTOP_PIDS; do kill -0 "$pid" 2>/dev/null || return 1; done
    [ -n "$DESKTOP_PIDS" ]
}

# desktop_stop : ends the parts in the reverse order of their start, the display last.
desktop_stop() {
    local pid reversed=
    for pid in $DESKTOP_PIDS; do reversed="$pid $reversed"; done
    for pid in $reversed; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    DESKTOP_PIDS=
    return 0
}
