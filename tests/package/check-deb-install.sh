#!/usr/bin/env bash
# check-deb-install.sh DEB_DIR : installs the Debian package that build-deb.sh made there
# on this machine with apt-get, starts the program under a private Xvfb as a normal user
# and as root, removes it, purges it, and checks what it leaves: the settings folder in
# each user's ~/.config (never a file beside /usr/bin/pauzaro), nothing a session would
# start once the program is removed, and after the purge not one file of the package in
# /usr or /etc. Needs root; holds a lock so that two checks never install at once.
set -uo pipefail
deb=$(ls "$(realpath "$1")"/pauzaro_*.deb) || exit 1
if [ "$(id -u)" -ne 0 ]; then echo "SKIP: installing the package needs root"; exit 77; fi
for tool in Xvfb xdpyinfo xdotool strace setpriv flock apt-get; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done

exec 9>/run/lock/pauzaro-package-check.lock
flock -w 600 9 || { echo "FAIL: another package check holds the lock"; exit 1; }
if dpkg-query -W -f='${db:Status-Status}' pauzaro 2>/dev/null | grep -qv '^not-installed$'; then
    echo "FAIL: pauzaro is already on this machine ($(dpkg-query -W -f='${db:Status-Status}' pauzaro)); this check installs and purges its own"
    exit 1
fi

work=$(mktemp -d /tmp/pauzaro-deb-install.XXXXXX)
chmod 755 "$work"
user=pauzaro-check made_user='' xvfb=''
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    # A check that failed half-way leaves no package behind either.
    dpkg-query -W -f='${db:Status-Status}' pauzaro 2>/dev/null | grep -qv '^not-installed$' &&
        apt-get purge -y -q -o DPkg::Lock::Timeout=600 pauzaro >/dev/null 2>&1
    [ -n "$made_user" ] && userdel --remove "$user" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() {
    local what=$1; shift
    if "$@"; then echo "ok: $what"; else fail "$what"; return 1; fi
}
installed_status() { dpkg-query -W -f='${db:Status-Status}' pauzaro 2>/dev/null; }
apt() { DEBIAN_FRONTEND=noninteractive apt-get -y -q --no-install-recommends -o DPkg::Lock::Timeout=600 "$@" >>"$work/apt.log" 2>&1; }

# The normal user exists before the first list of files is taken: its entries in /etc are
# none of the package's business.
if ! id "$user" >/dev/null 2>&1; then
    useradd --create-home --user-group --shell /bin/sh "$user" || { echo "FAIL: cannot add $user"; exit 1; }
    made_user=1
fi
user_home=$(getent passwd "$user" | cut -d: -f6)
rm -rf "$user_home/.config/pauzaro"

# files : every path under /usr and /etc, sorted.
files() { find /usr /etc -xdev 2>/dev/null | LC_ALL=C sort; }
files >"$work/before"

check "apt-get installs the package" apt install "$deb" || { cat "$work/apt.log"; exit 1; }
check "dpkg has it installed" test "$(installed_status)" = installed
check "pauzaro is on the PATH as /usr/bin/pauzaro" test "$(command -v pauzaro)" = /usr/bin/pauzaro

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(head -1 "$work/display")

# wait_display [setpriv options] : the virtual display answers a client of that user
# within 10 s.
wait_display() {
    local i
    for ((i = 0; i < 100; i++)); do
        setpriv "$@" -- env -i DISPLAY="$display" xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    return 1
}

# run_program NAME HOME [setpriv options] : starts the installed program as a session
# would (its name, looked up on the PATH), with HOME and nothing else of this shell's
# environment, under strace; waits until a window of it is on show (the start-up window,
# shown once the settings have been read), then ends it. Passes if its
# window showed and it opened its settings file as HOME/.config/pauzaro/pauzaro.cnf.
# strace follows the one process only (setpriv and env become the program), and there
# is no session bus to start: nothing of the run outlives it, and a minute ends it.
run_program() {
    local name=$1 home=$2; shift 2
    local trace=$work/$name.trace
    # The display must answer this user first: a display number just freed by another
    # test's server may take a moment to serve a new one.
    if ! wait_display "$@"; then
        check "as $name, the virtual display $display answers" false
        return
    fi
    timeout -k 5 60 strace -qq -e trace=openat,mkdir -o "$trace" setpriv "$@" -- \
        env -i HOME="$home" PATH=/usr/local/bin:/usr/bin:/bin DISPLAY="$display" LANG=ja_JP.UTF-8 \
        QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled: pauzaro >"$work/$name.log" 2>&1 &
    local timer=$! tracer='' program='' window='' i
    for ((i = 0; i < 300; i++)); do
        tracer=${tracer:-$(pgrep -P "$timer" -x strace)}
        program=${program:-$([ -n "$tracer" ] && pgrep -P "$tracer" -x pauzaro)}
        [ -n "$program" ] && window=$(DISPLAY=$display xdotool search --onlyvisible --pid "$program" 2>/dev/null | head -1)
        [ -n "$window" ] && break
        kill -0 "$timer" 2>/dev/null || break
        sleep 0.1
    done
    check "as $name, pauzaro starts and shows a window" test -n "$window" || cat "$work/$name.log"
    [ -n "$program" ] && kill "$program" 2>/dev/null
    wait "$timer" 2>/dev/null
    local opened
    opened=$(grep -oE 'openat\([^"]*"[^"]*pauzaro\.cnf"' "$trace" | sed 's/.*"\(.*\)"/\1/' | sort -u)
    check "as $name, it reads its settings from $home/.config/pauzaro/pauzaro.cnf" \
        test "$opened" = "$home/.config/pauzaro/pauzaro.cnf" || echo "it opened: ${opened:-nothing}"
    check "as $name, its settings folder is in its home" test -d "$home/.config/pauzaro"
}
run_program "$user" "$user_home" --reuid="$user" --regid="$user" --init-groups
root_home=$work/root-home
mkdir -p "$root_home"
run_program root "$root_home"
check "no settings file beside the installed program" test -z "$(ls /usr/bin/pauzaro.cnf* 2>/dev/null)"
kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
xvfb=

autostart=/etc/xdg/autostart/pauzaro.desktop
check "apt-get removes the package" apt remove pauzaro || cat "$work/apt.log"
check "the program is gone" test ! -e /usr/bin/pauzaro
check "dpkg keeps only its configuration files" test "$(installed_status)" = config-files
check "the autostart entry stays until the purge" test -f "$autostart"
# A session runs an autostart entry only when its TryExec program is found.
try_exec=$(sed -n 's/^TryExec=//p' "$autostart")
session_finds() { [ -n "$1" ] && PATH=/usr/local/bin:/usr/bin:/bin command -v "$1" >/dev/null; }
check "the entry's TryExec (${try_exec:-none}) names a program that is no longer there" \
    test -n "$try_exec" -a "$(session_finds "$try_exec" && echo found)" = ""

check "apt-get purges the package" apt purge pauzaro || cat "$work/apt.log"
check "dpkg knows the package no more" test -z "$(installed_status | grep -v '^not-installed$')"
check "dpkg -S finds no file of it" test -z "$(dpkg -S pauzaro 2>/dev/null)"
check "the autostart entry is gone" test ! -e "$autostart"
files >"$work/after"
# Left-overs: every path that came and is no other package's. The system's own indexes
# (the icon cache, the desktop database), which triggers rebuild, may come, but without
# this package in them; and nothing named pauzaro stays at all.
leftovers=()
while IFS= read -r path; do
    case $path in
    */icon-theme.cache | /usr/share/applications/mimeinfo.cache)
        grep -aq pauzaro "$path" && leftovers+=("$path (mentions pauzaro)") ;;
    *pauzaro*) leftovers+=("$path") ;;
    *) dpkg -S "$path" >/dev/null 2>&1 || leftovers+=("$path") ;;
    esac
done < <(LC_ALL=C comm -13 "$work/before" "$work/after")
check "nothing of the package is left in /usr or /etc" test "${#leftovers[@]}" -eq 0 ||
    printf '  left: %s\n' "${leftovers[@]}"

[ "$failures" -eq 0 ] && echo "ok: $(basename "$deb") installs, runs, removes and purges cleanly"
[ "$failures" -eq 0 ]
