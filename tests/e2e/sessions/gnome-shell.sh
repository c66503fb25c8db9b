# shellcheck shell=bash
# What GNOME Shell's sessions share, on X11 (DESKTOP_KIND gnome) and on Wayland
# (gnome-wayland.sh): their settings as GNOME ships them, and a way to ask the shell itself
# what it shows (its windows, its focus, its notifications) and to give it input.
#
# The shell answers org.gnome.Shell.Eval only in its unsafe mode, which a small extension of
# the session's own turns on as the shell enables it.

GNOME_EVAL_EXTENSION=e2e-eval@pauzaro.test

# _gnome_shell_config : the session's settings (the keyfile backend of GSettings, read from a
# file of the session): the AppIndicator extension and ours on; banners as GNOME ships them.
_gnome_shell_config() {
    local folder=${XDG_DATA_HOME:-$HOME/.local/share}/gnome-shell/extensions/$GNOME_EVAL_EXTENSION
    mkdir -p "$folder"
    cat >"$folder/metadata.json" <<EOJ
{"uuid": "$GNOME_EVAL_EXTENSION", "name": "End-to-end", "description": "Opens org.gnome.Shell.Eval to the tests",
 "shell-version": ["43", "44"]}
EOJ
    cat >"$folder/extension.js" <<'EOJ'
function init() {
    return { enable() { global.context.unsafe_mode = true; }, disable() { global.context.unsafe_mode = false; } };
}
EOJ
    _desktop_gsettings <<EOK
[org/gnome/shell]
enabled-extensions=['ubuntu-appindicators@ubuntu.com', '$GNOME_EVAL_EXTENSION']
EOK
}

# gnome_eval JS : prints what the JavaScript expression gives inside the shell (a string as
# it is, anything else as JSON); fails when the shell does not answer or the code throws.
# gdbus reads an argument that parses as a GVariant ("…", 1) as one: a leading ";" keeps
# the code a string of its own.
gnome_eval() {
    local reply value
    reply=$(gdbus call --session --timeout 20 --dest org.gnome.Shell --object-path /org/gnome/Shell \
        --method org.gnome.Shell.Eval ";$1" 2>/dev/null) || return 1
    # Most answers carry no escapes: a JSON string or word in a quoted string of GVariant's.
    if [[ $reply =~ ^\(true,\ \'([^\'\\]*)\'\)$ ]]; then
        value=${BASH_REMATCH[1]}
        if [[ $value =~ ^\"(.*)\"$ ]]; then printf '%s\n' "${BASH_REMATCH[1]}"
        elif [ -n "$value" ]; then printf '%s\n' "$value"; fi
        return 0
    fi
    python3 -c '
import ast, json, re, sys
found = re.fullmatch(r"\((true|false), (.*)\)", sys.argv[1], re.S)
if not found:
    sys.exit(1)
out = ast.literal_eval(found.group(2))
if found.group(1) != "true":
    print(out, file=sys.stderr)
    sys.exit(1)
value = json.loads(out) if out else None
if value is not None:
    print(value if isinstance(value, str) else json.dumps(value, ensure_ascii=False))
' "$reply"
}

# _gnome_eval_ready : the shell answers Eval (its extensions are enabled).
_gnome_eval_ready() { [ "$(gnome_eval '1 + 1' 2>/dev/null)" = 2 ]; }

# _gnome_notifications : one line per notification the shell holds, banner or list entry:
# its source's title, its own title and its text.
_gnome_notifications() {
    gnome_eval 'Main.messageTray.getSources().flatMap(s => s.notifications.map(
        n => [s.title, n.title, n.bannerBodyText].filter(t => t).join(": "))).join(String.fromCharCode(10))'
}

# gnome_input JS : runs JS (false when it fails) with `pointer` and `keyboard`, Clutter's virtual devices (made once),
# and `t()`, the time of an event.
gnome_input() {
    gnome_eval "(() => { const { Clutter, GLib } = imports.gi;
        const seat = Clutter.get_default_backend().get_default_seat();
        global._e2ePointer = global._e2ePointer || seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE);
        global._e2eKeyboard = global._e2eKeyboard || seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
        const pointer = global._e2ePointer, keyboard = global._e2eKeyboard, t = () => GLib.get_monotonic_time();
        $1; return 'ok'; })()" >/dev/null
}

# _gnome_banners_done : the shell shows no banner and has none waiting. It greets a session
# with a few (a session as root, the unsafe mode of our extension): the session is ready once
# they have gone by into the list, and cover nothing. A banner stays until the user is
# active: the pointer moves a little, as a user's hand would.
_gnome_banners_done() {
    gnome_input "const [x] = global.get_pointer(); pointer.notify_absolute_motion(t(), x === 500 ? 501 : 500, 600)"
    [ "$(gnome_eval 'Main.messageTray._notificationState === 0 && Main.messageTray._notificationQueue.length === 0')" = true ]
}
_gnome_wait_banners() {
    _desktop_wait 90 _gnome_banners_done || { _desktop_say "the shell's banners do not go"; return 1; }
}
