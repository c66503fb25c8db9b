# shellcheck shell=bash
# A desktop session of the kind users have, on a private Xvfb: a window manager, a panel with
# a notification area and, for panels that host StatusNotifierItems, a session bus.
#
#   desktop_start KIND FOLDER SIZE   starts it; exports DISPLAY (and DBUS_SESSION_BUS_ADDRESS
#                                    for a bus), DESKTOP_KIND, DESKTOP_TRAY (xembed or sni)
#   desktop_running                  every part of it is still there
#   desktop_stop                     ends everything desktop_start started
#   desktop_panel_stop               ends the panel alone: no notification area (the bus and,
#                                    for sni, the watcher stay, with no host registered)
#   desktop_panel_start              starts the panel (again)
#   desktop_scale_set PERCENT        serves another scale of the screen (DESKTOP_SCALE set)
#   desktop_notifications            the notifications the desktop holds, one a line
#
# Every panel of our own making sits at the bottom edge, DESKTOP_PANEL_SIZE pixels high (24 by
# default), and shows nothing that changes by itself (no clock): the notification area is what
# moves. KDE's and GNOME's are theirs as users have them: KDE's at the bottom, GNOME's top bar
# (DESKTOP_PANEL_EDGE says which edge). GNOME Shell draws its menus on its own stage, not as X
# windows: DESKTOP_STAGE_MENUS is their background colour, to find them in a screenshot.
#
# KIND    window manager   notification area
# bare    none             trayer (XEmbed), no session bus
# openbox openbox          trayer (XEmbed), no session bus
# xfce    xfwm4            xfce4-panel's systray (StatusNotifierItem host and XEmbed)
# lxqt    openbox          lxqt-panel's status notifier (StatusNotifierItem only)
# sni     openbox          status-notifier-watcher with gtk-sni-tray (StatusNotifierItem only)
# kde     kwin_x11         plasmashell (Plasma 5.27), its watcher in kded5
# gnome   gnome-shell      the shell itself (GNOME 43) with its AppIndicator extension: the shell
#                          is window manager and panel at once, so the panel's restart is the shell's
# mate    marco            mate-panel's notification area, its own watcher
# kde-wayland kwin_wayland  plasmashell (Plasma 5.27) on Wayland, the program through XWayland
#                          (sessions/kde-wayland.sh)
# gnome-wayland            GNOME 43 on Wayland, no Xvfb: the shell on a virtual monitor with its
#                          AppIndicator extension, XWayland for the program (sessions/gnome-wayland.sh)
# sway    sway (Wayland)   waybar's tray; the program through XWayland (sessions/sway.sh)
#
# DESKTOP_SCALE, a percentage, is the screen's scale as a laptop's settings give it: the
# session's settings daemon (xsettingsd, standing in for xfsettingsd, MATE's and GNOME's) serves
# it as XSETTINGS' Xft/DPI, at 200 % with the window scale GTK takes, and the X resource Xft.dpi
# says the same, as those daemons write it. Unset, the session has neither (96 dpi).
#
# Qt picks the tray protocol by itself: with a StatusNotifierWatcher on the session bus it
# speaks StatusNotifierItem, otherwise XEmbed. Every wait is bounded and says what failed.

DESKTOP_KINDS="bare openbox xfce lxqt sni kde gnome mate gnome-wayland gnome-wayland-2x kde-wayland sway"
DESKTOP_PIDS=${DESKTOP_PIDS:-}  # exported, so that scenarios in processes of their own see them
DESKTOP_PANEL_SIZE=${DESKTOP_PANEL_SIZE:-24}
# A scenario in a process of its own may end the panel and start it again: its id lives in
# a file of the session ($DESKTOP_DIR/panel.pid).

# The folder of this file, the scenarios' and the test clients' sources beside it.
DESKTOP_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The Wayland sessions, each in a file of its own.
for _session in "$DESKTOP_HERE"/sessions/*.sh; do
    # shellcheck source=/dev/null
    source "$_session"
done
unset _session

desktop_tools() {
    case $1 in
    bare) echo "Xvfb trayer xdotool" ;;
    openbox) echo "Xvfb openbox trayer xdotool xprop" ;;
    xfce) echo "Xvfb xfwm4 xfce4-panel dbus-daemon dbus-send xprop" ;;
    lxqt) echo "Xvfb openbox lxqt-panel dbus-daemon dbus-send xprop" ;;
    sni) echo "Xvfb openbox status-notifier-watcher gtk-sni-tray-standalone dbus-daemon dbus-send xprop" ;;
    kde) echo "Xvfb kwin_x11 plasmashell dbus-daemon dbus-send dbus-update-activation-environment xprop" ;;
    gnome) echo "Xvfb gnome-shell dbus-daemon dbus-send xprop gdbus python3" ;;
    mate) echo "Xvfb marco mate-panel dbus-daemon dbus-send xprop" ;;
    kde-wayland) echo "kwin_wayland plasmashell weston-terminal dbus-run-session dbus-monitor dbus-send unshare nsenter wayland-scanner gcc xprop" ;;
    gnome-wayland*) echo "gnome-shell unshare dbus-daemon dbus-send gdbus python3 foot xprop" ;;
    sway) echo "sway swaymsg waybar grim foot wtype gdbus dbus-daemon dbus-send xdotool python3 setpriv unshare wayland-scanner gcc" ;;
    *) return 1 ;;
    esac
}

_desktop_started() { DESKTOP_PIDS="$DESKTOP_PIDS $1"; export DESKTOP_PIDS; }

_desktop_say() { echo "desktop ($DESKTOP_KIND): $*" >&2; }

# _desktop_build_wayland_client SOURCE XML : builds a small client of a compositor's protocol,
# SOURCE.c beside the scenarios, once per session, into $DESKTOP_DIR/SOURCE/SOURCE; its code
# for the protocol comes from the protocol's description XML (NAME.xml gives NAME-client-protocol.h).
_desktop_build_wayland_client() {
    local out=$DESKTOP_DIR/$1 xml=$2 protocol
    protocol=$(basename "$xml" .xml)
    mkdir -p "$out"
    [ -f "$xml" ] || { _desktop_say "no $xml, the protocol $1 speaks"; return 1; }
    wayland-scanner client-header "$xml" "$out/$protocol-client-protocol.h" &&
        wayland-scanner private-code "$xml" "$out/$protocol-protocol.c" &&
        gcc -O1 -Wall -Wextra -I"$out" -o "$out/$1" "$DESKTOP_HERE/$1.c" "$out/$protocol-protocol.c" \
            -lwayland-client 2>"$out/gcc.log" ||
        { _desktop_say "could not build $1: $(head -3 "$out/gcc.log")"; return 1; }
}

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
    export DBUS_SESSION_BUS_ADDRESS=$address DESKTOP_BUS=$address
    if ! _desktop_wait 30 dbus-send --session --dest=org.freedesktop.DBus --print-reply / \
        org.freedesktop.DBus.ListNames; then
        _desktop_say "the session bus did not start: $(tail -1 "$DESKTOP_DIR/bus.log")"
        return 1
    fi
    case $DESKTOP_KIND in
    # Services the bus starts (kded5, which holds KDE's StatusNotifierWatcher) need the display.
    kde) dbus-update-activation-environment --all >>"$DESKTOP_DIR/bus.log" 2>&1 ;;
    # Where systemd runs, the shell asks logind over the system bus and stops without an
    # answer: a bus of the session's own stands in for the system's, with no logind on it.
    gnome | gnome-wayland*)
        local system=unix:path=$XDG_RUNTIME_DIR/system_bus
        dbus-daemon --session --nofork --address="$system" >"$DESKTOP_DIR/system-bus.log" 2>&1 &
        _desktop_started $!
        export DBUS_SYSTEM_BUS_ADDRESS=$system ;;
    esac
}

# _desktop_scale : the screen's scale, served before any toolkit starts, when DESKTOP_SCALE is
# set. xsettingsd holds a connection to the display for the session's life, so the X resource
# set here outlives the connection that set it (Xvfb resets itself when its last client leaves).
_desktop_scale() {
    [ -n "${DESKTOP_SCALE:-}" ] || return 0
    _desktop_scale_settings "$DESKTOP_SCALE" >"$DESKTOP_DIR/xsettingsd.conf"
    xsettingsd --config "$DESKTOP_DIR/xsettingsd.conf" >"$DESKTOP_DIR/xsettingsd.log" 2>&1 &
    _desktop_started $!
    echo $! >"$DESKTOP_DIR/xsettingsd.pid"
    _desktop_wait 30 grep -q 'Took ownership of selection _XSETTINGS_S0' "$DESKTOP_DIR/xsettingsd.log" ||
        { _desktop_say "xsettingsd did not serve the scale: $(tail -1 "$DESKTOP_DIR/xsettingsd.log")"; return 1; }
    echo "Xft.dpi: $((96 * DESKTOP_SCALE / 100))" | xrdb -merge
}

# _desktop_scale_settings PERCENT : what the settings daemon serves for that scale. GTK scales
# by whole factors: at 200 % it doubles and takes the rest from the DPI, as Xfce's does.
_desktop_scale_settings() {
    echo "Xft/DPI $((96 * $1 * 1024 / 100))"
    if (($1 % 100 == 0)); then
        echo "Gdk/WindowScalingFactor $(($1 / 100))"
        echo "Gdk/UnscaledDPI $((96 * 1024))"
    fi
}

# desktop_scale_set PERCENT : the user sets another scale: the settings daemon serves it to
# the programs running (each takes it as it will) and to those that start from now on.
desktop_scale_set() {
    local pid
    pid=$(cat "$DESKTOP_DIR/xsettingsd.pid" 2>/dev/null) || { _desktop_say "no settings daemon (DESKTOP_SCALE unset)"; return 1; }
    _desktop_scale_settings "$1" >"$DESKTOP_DIR/xsettingsd.conf"
    kill -HUP "$pid"
    echo "Xft.dpi: $((96 * $1 / 100))" | xrdb -merge
    DESKTOP_SCALE=$1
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
    cat >"$XDG_CONFIG_HOME/lxqt/panel.conf" <<EOF
[General]
panels=panel1

[panel1]
plugins=spacer, statusnotifier
position=Bottom
panelSize=$DESKTOP_PANEL_SIZE
iconSize=$((DESKTOP_PANEL_SIZE - 4))

[spacer]
type=spacer

[statusnotifier]
type=statusnotifier
EOF
}

# One panel at the bottom with a notification area whose icons fill the panel's height,
# instead of the default two panels with a clock and launchers.
_desktop_xfce_config() {
    local folder=$XDG_CONFIG_HOME/xfce4/xfconf/xfce-perchannel-xml
    mkdir -p "$folder"
    cat >"$folder/xfce4-panel.xml" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=10;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="$DESKTOP_PANEL_SIZE"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
        <value type="int" value="2"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="separator">
      <property name="expand" type="bool" value="true"/>
      <property name="style" type="uint" value="0"/>
    </property>
    <property name="plugin-2" type="string" value="systray">
      <property name="square-icons" type="bool" value="true"/>
      <property name="icon-size" type="int" value="0"/>
    </property>
  </property>
</channel>
EOF
}

# GNOME's and MATE's settings, read from a file of the session (the keyfile backend of
# GSettings) instead of dconf: the session's own, written before anything reads it.
_desktop_gsettings() {
    export GSETTINGS_BACKEND=keyfile
    mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
    cat >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
}

# One panel at the bottom with the notification area alone, instead of the default two
# panels whose applets fail without the rest of MATE.
_desktop_mate_config() {
    _desktop_gsettings <<EOF
[org/mate/panel/general]
toplevel-id-list=['bottom']
object-id-list=['notification-area']

[org/mate/panel/toplevels/bottom]
orientation='bottom'
size=$DESKTOP_PANEL_SIZE
expand=true

[org/mate/panel/objects/notification-area]
object-type='applet'
applet-iid='NotificationAreaAppletFactory::NotificationArea'
toplevel-id='bottom'
position=0
panel-right-stick=true
EOF
}

_desktop_panel_started() { echo "$1" >"$DESKTOP_DIR/panel.pid"; }

# _desktop_host_registered PID : the panel of that process hosts StatusNotifierItems. KDE's
# watcher (in kded5, which the bus starts when it is first asked for) goes on saying a host
# is there once one was: Plasma's host is known by its own name on the bus.
_desktop_host_registered() {
    case $DESKTOP_KIND in
    kde | kde-wayland) _desktop_has_name "org.kde.StatusNotifierHost-$1" && sni_host_registered ;;
    *) sni_host_registered ;;
    esac
}

_desktop_has_name() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        "string:$1" 2>/dev/null | grep -q 'boolean true'
}

_desktop_host_up() {
    _desktop_wait "${2:-30}" _desktop_host_registered "$(cat "$DESKTOP_DIR/panel.pid")" ||
        { _desktop_say "$1 hosts no StatusNotifierItems"; return 1; }
    DESKTOP_TRAY=sni
}

# The shell shows its overview once it has started: the desktop is what users work on.
_desktop_overview() {
    dbus-send --session --print-reply --dest=org.gnome.Shell /org/gnome/Shell org.freedesktop.DBus.Properties.Get \
        string:org.gnome.Shell string:OverviewActive 2>/dev/null | grep -q "boolean $1"
}

# Asked while its start-up animation still runs, the shell stays there: ask until it has left.
_desktop_overview_left() {
    dbus-send --session --print-reply --dest=org.gnome.Shell /org/gnome/Shell org.freedesktop.DBus.Properties.Set \
        string:org.gnome.Shell string:OverviewActive variant:boolean:false >/dev/null 2>&1
    sleep 0.5
    _desktop_overview false
}

_desktop_leave_overview() {
    _desktop_wait 15 _desktop_overview true
    _desktop_wait 20 _desktop_overview_left || { _desktop_say "the shell stays in its overview"; return 1; }
}

desktop_panel_start() {
    case $DESKTOP_KIND in
    bare | openbox)
        trayer --edge bottom --align right --widthtype request --height "$DESKTOP_PANEL_SIZE" \
            --SetDockType false >>"$DESKTOP_DIR/panel.log" 2>&1 &
        _desktop_panel_started $!
        _desktop_wait 30 xdotool search --name '^panel$' || { _desktop_say "trayer did not start"; return 1; }
        DESKTOP_TRAY=xembed ;;
    xfce)
        xfce4-panel --disable-wm-check >>"$DESKTOP_DIR/panel.log" 2>&1 &
        _desktop_panel_started $!
        _desktop_host_up xfce4-panel || return 1 ;;
    lxqt)
        lxqt-panel >>"$DESKTOP_DIR/panel.log" 2>&1 &
        _desktop_panel_started $!
        _desktop_host_up lxqt-panel || return 1 ;;
    sni)
        gtk-sni-tray-standalone --bottom >>"$DESKTOP_DIR/panel.log" 2>&1 &
        _desktop_panel_started $!
        _desktop_host_up gtk-sni-tray || return 1 ;;
    kde)
        plasmashell --no-respawn >>"$DESKTOP_DIR/panel.log" 2>&1 &
        _desktop_panel_started $!
        _desktop_host_up plasmashell 60 || return 1 ;;
    gnome)
        gnome-shell --x11 --replace >>"$DESKTOP_DIR/panel.log" 2>&1 &
        _desktop_panel_started $!
        _desktop_wait 60 _desktop_wm_running || { _desktop_say "gnome-shell did not start"; return 1; }
        _desktop_host_up gnome-shell 30 || return 1
        _desktop_wait 20 _gnome_eval_ready || { _desktop_say "gnome-shell does not answer Eval"; return 1; }
        _desktop_leave_overview || return 1
        _gnome_wait_banners || return 1 ;;
    mate)
        mate-panel >>"$DESKTOP_DIR/panel.log" 2>&1 &
        _desktop_panel_started $!
        _desktop_host_up mate-panel || return 1 ;;
    kde-wayland) _kde_wayland_panel_start || return 1 ;;
    gnome-wayland*) _gnome_wayland_panel_start || return 1 ;;
    sway) _sway_panel_start || return 1 ;;
    esac
    export DESKTOP_TRAY
}

_desktop_panel_gone() {
    case $DESKTOP_KIND in
    bare | openbox) ! xdotool search --name '^panel$' ;;
    kde | kde-wayland) ! _desktop_has_name "org.kde.StatusNotifierHost-$1" ;;
    *) ! sni_host_registered ;;
    esac
}

desktop_panel_stop() {
    local pid
    case $DESKTOP_KIND in gnome-wayland*) _gnome_wayland_panel_stop; return ;; esac
    pid=$(cat "$DESKTOP_DIR/panel.pid" 2>/dev/null) || return 0
    kill "$pid" 2>/dev/null
    rm -f "$DESKTOP_DIR/panel.pid"
    # A panel that is the window manager too (GNOME's shell) must be gone before the next
    # one takes the screen.
    _desktop_wait 20 _desktop_ended "$pid" || { _desktop_say "the panel's process is still there"; return 1; }
    _desktop_wait 20 _desktop_panel_gone "$pid" || { _desktop_say "the panel is still there"; return 1; }
}

# _desktop_ended PID : the process has ended (a zombie not yet reaped has no command line).
_desktop_ended() { [ -z "$(tr -d '\0' <"/proc/$1/cmdline" 2>/dev/null)" ]; }

_desktop_panel() {
    case $DESKTOP_KIND in
    xfce) _desktop_xfce_config ;;
    lxqt) _desktop_lxqt_config ;;
    gnome | gnome-wayland*) _gnome_shell_config ;;
    mate) _desktop_mate_config ;;
    sni)
        _desktop_bg watcher status-notifier-watcher
        _desktop_wait 30 sni_watcher_running ||
            { _desktop_say "status-notifier-watcher did not start"; return 1; } ;;
    esac
    desktop_panel_start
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
    unset DBUS_SESSION_BUS_ADDRESS DESKTOP_BUS WAYLAND_DISPLAY
    _desktop_environment
    case $DESKTOP_KIND in sway) _sway_start "$size" && desktop_overrides || return 1; export DESKTOP_TRAY; return 0 ;; esac
    case $DESKTOP_KIND in kde-wayland) _kde_wayland_start "$size" && desktop_overrides; return ;; esac
    case $DESKTOP_KIND in gnome-wayland*) ;; *) _desktop_xvfb "$size" && _desktop_scale || return 1 ;; esac
    case $DESKTOP_KIND in bare | openbox) ;; *) _desktop_bus || return 1 ;; esac
    case $DESKTOP_KIND in
    openbox | lxqt | sni) _desktop_wm openbox --sm-disable || return 1 ;;
    xfce) _desktop_wm xfwm4 --compositor=off --sm-client-disable || return 1 ;;
    kde) KWIN_COMPOSE=N _desktop_wm kwin_x11 || return 1 ;;
    mate) _desktop_wm marco --no-composite || return 1 ;;
    esac
    _desktop_panel || return 1
    desktop_overrides
}

# What a session of that desktop tells its programs, the program under test included, as
# its session manager would; where its panel is, how its menus are drawn, and whether its
# notification area opens an icon's menu on a left click too (DESKTOP_TRAY_LEFT_CLICK=menu:
# GNOME's AppIndicator extension does, for every icon, and closes it again on the next press).
_desktop_environment() {
    DESKTOP_PANEL_EDGE=bottom DESKTOP_STAGE_MENUS='' DESKTOP_TRAY_LEFT_CLICK=''
    case $DESKTOP_KIND in
    kde) export XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 LIBGL_ALWAYS_SOFTWARE=1 ;;
    gnome)
        export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=x11 LIBGL_ALWAYS_SOFTWARE=1
        DESKTOP_PANEL_EDGE=top DESKTOP_STAGE_MENUS='#303030' DESKTOP_TRAY_LEFT_CLICK=menu ;;
    gnome-wayland*)
        export XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland LIBGL_ALWAYS_SOFTWARE=1
        DESKTOP_PANEL_EDGE=top DESKTOP_STAGE_MENUS='#303030' DESKTOP_TRAY_LEFT_CLICK=menu ;;
    mate) export XDG_CURRENT_DESKTOP=MATE ;;
    esac
    export DESKTOP_PANEL_EDGE DESKTOP_STAGE_MENUS DESKTOP_TRAY_LEFT_CLICK
}

# desktop_notifications : one line per notification the desktop holds, as a banner or in its
# list; nothing where no notification server runs.
desktop_notifications() {
    case $DESKTOP_KIND in
    gnome | gnome-wayland*) _gnome_notifications ;;
    esac
}

# desktop_overrides : the scenario helpers (lib-wm.sh, driver-native.sh) a session gives in
# its own way, in place of X11's.
desktop_overrides() {
    case ${DESKTOP_KIND:-} in
    gnome-wayland*) _gnome_wayland_overrides ;;
    kde-wayland) _kde_wayland_overrides ;;
    sway) _sway_overrides ;;
    esac
}

# desktop_running : every part of the session is still there.
desktop_running() {
    local pid
    for pid in $DESKTOP_PIDS $(cat "$DESKTOP_DIR/panel.pid" 2>/dev/null); do kill -0 "$pid" 2>/dev/null || return 1; done
    [ -n "$DESKTOP_PIDS" ] && [ -s "$DESKTOP_DIR/panel.pid" ]
}

# desktop_stop : ends the parts in the reverse order of their start, the display last.
desktop_stop() {
    local pid reversed=
    case ${DESKTOP_KIND:-} in kde-wayland) _kde_wayland_stop ;; esac
    [ -n "${DESKTOP_DIR:-}" ] && reversed=$(cat "$DESKTOP_DIR/panel.pid" 2>/dev/null)
    for pid in $DESKTOP_PIDS; do reversed="$pid $reversed"; done
    # A part that does not end on SIGTERM (unshare, which holds a Wayland session's namespace,
    # ignores it under CTest) is killed outright: its namespace ends with it.
    for pid in $reversed; do
        kill "$pid" 2>/dev/null || continue
        _desktop_wait 5 _desktop_ended "$pid" || kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    # shellcheck disable=SC2046  # one id a word
    [ -n "${DESKTOP_BUS:-}" ] && kill $(_desktop_leftovers) 2>/dev/null
    DESKTOP_PIDS=
    case ${DESKTOP_KIND:-} in sway) _sway_stop ;; esac
    return 0
}

# The processes the session's services left behind: those started on their own outside our
# reach (KDE's kioslaves), known by the session's bus in their environment, this shell aside.
_desktop_leftovers() {
    local f pid
    for f in /proc/[0-9]*/environ; do
        pid=${f#/proc/} && pid=${pid%/environ}
        [ "$pid" = $$ ] || [ "$pid" = "$BASHPID" ] && continue
        { tr '\0' '\n' <"$f"; } 2>/dev/null | grep -qF "DBUS_SESSION_BUS_ADDRESS=$DESKTOP_BUS" && echo "$pid"
    done
}
