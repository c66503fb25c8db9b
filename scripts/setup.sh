#!/usr/bin/env bash
# Installs on Debian what building, running and testing need, by what for; a second run does nothing.
set -euo pipefail

# Every package once, under what it is for. `scripts/setup.sh GROUP...` installs the groups
# named; without a group, every one (what scripts/test.sh needs).
#   GROUP      PACKAGES                                                      # WHAT FOR
package_list='
build      cmake ninja-build                                               # every build
program    g++ pkg-config dpkg-dev                                         # the native program: its compiler, the build flags of Debian
program    qt6-base-dev qt6-translations-l10n libxcb1-dev                  # its windows, the Japanese texts of Qt itself, its requests of X11
program    libgstreamer1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio  # its sounds
wayland    qt6-wayland                                                     # its windows on a Wayland display without XWayland
fonts      fonts-ipafont-gothic fonts-ipafont-mincho fonts-dejavu-core     # the faces in which the forms of both programs draw
display    x11-utils xdotool                                               # whether a display answers, and its windows
display    xvfb trayer                                                     # a virtual display with a notification area, where there is none
wine       g++-mingw-w64-x86-64-win32                                      # the x86_64 Windows program
wine       wine wine64 locales                                             # it under Wine, in a Japanese setting
wine       fonts-wine                                                      # the fonts of Wine itself: its symbol font draws the caption buttons
tests      libgtest-dev librapidcheck-dev                                  # the unit tests and the random use
tests      clang libclang-rt-14-dev                                        # the fuzzer and the sanitizers
tests      imagemagick tesseract-ocr tesseract-ocr-eng tesseract-ocr-jpn   # what the end-to-end tests see
tests      pulseaudio pulseaudio-utils                                     # what they hear
tests      libsm-dev                                                       # their session manager, to log out
tests      procps strace python3                                           # processes, system calls and locks the checks watch
tests      shellcheck                                                      # the check of every shell script
desktops   openbox xfwm4 xfce4-panel lxqt-panel dbus dbus-x11 wmctrl       # the desktop sessions the end-to-end tests run in
desktops   haskell-status-notifier-item-utils haskell-gtk-sni-tray-utils
desktops   plasma-workspace plasma-desktop kwin-x11                        # KDE Plasma, GNOME and MATE
desktops   gnome-shell gnome-shell-extension-appindicator mate-panel marco mate-settings-daemon-common
desktops   qt6-gtk-platformtheme gnome-themes-extra                        # a dark desktop theme
desktops   xwayland kwin-wayland plasma-workspace-wayland weston           # the Wayland sessions
desktops   sway waybar grim foot wtype xsettingsd
desktops   qdbus-qt5 python3-dbus libwayland-dev libwayland-bin plasma-wayland-protocols
desktops   gnome-settings-daemon libglib2.0-bin                            # GNOME on Wayland: its XSETTINGS, gdbus
packaging  g++-mingw-w64-i686-win32                                        # the 32-bit Windows program of the release
packaging  nsis                                                            # the installers
packaging  lintian desktop-file-utils appstream man-db                     # the checks of the Debian package
bench      gcc libx11-dev                                                  # the benchmarks (scripts/bench.sh)
'
groups_known=$(awk 'NF && !seen[$1]++ {printf "%s ", $1}' <<<"$package_list")

usage() {
  cat <<TEXT
Usage: scripts/setup.sh [--lock-wait SECONDS] [GROUP]...
Installs with apt-get what the groups named need on Debian (as root, or through sudo), and
for Wine the ja_JP.UTF-8 locale; without a group, what building and testing everything
needs. A second run does nothing. While another package manager (an unattended upgrade, a
second install) holds the package lock, it waits and says so.
  GROUP                one of: ${groups_known% }
                       (the list atop scripts/setup.sh gives each its packages, and why)
  --lock-wait SECONDS  wait at most this long for the package lock (default 900)
  -h, --help           this text
TEXT
}

lock_wait=900
groups=()
case "$#:${1:-}" in
  1:-h | 1:--help) usage; exit 0 ;;
esac
while (($#)); do
  case $1 in
    --lock-wait)
      [[ ${2:-} =~ ^[0-9]+$ ]] || { usage >&2; exit 2; }
      lock_wait=$2; shift 2 ;;
    *)
      [[ " $groups_known" == *" $1 "* ]] || { usage >&2; exit 2; }
      groups+=("$1"); shift ;;
  esac
done
((${#groups[@]})) || read -r -a groups <<<"$groups_known"

packages=()
while read -r group names; do
  [[ " ${groups[*]} " == *" $group "* ]] || continue
  read -r -a names <<<"${names%%#*}"
  packages+=("${names[@]}")
done <<<"$package_list"

# The locks that apt-get and dpkg take, whichever of them runs.
package_locks=(/var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock)

# lock_holder : prints "process PID (NAME)" for a process that holds one of the package locks;
# false when none does. The kernel lists every lock in /proc/locks by device and inode.
lock_holder() {
  local lock device inode id pid rest
  for lock in "${package_locks[@]}"; do
    read -r device inode < <(stat -L -c '%d %i' "$lock" 2>/dev/null) || continue
    id=$(printf '%02x:%02x:%s' $(((device >> 8) & 0xfff | (device >> 32) & ~0xfff)) \
      $((device & 0xff | (device >> 12) & ~0xff)) "$inode")
    while read -r _ _ _ _ pid rest; do
      if [ "${rest%% *}" = "$id" ] && [ -d "/proc/$pid" ]; then
        echo "process $pid ($(cat "/proc/$pid/comm" 2>/dev/null || echo gone)) holding $lock"
        return 0
      fi
    done < <(sed 's/ -> / /' /proc/locks 2>/dev/null)
  done
  return 1
}

waited_since=$SECONDS
# wait_for_package_locks : returns once no process holds a package lock; ends the script when
# one has held it for longer than --lock-wait allows in all.
wait_for_package_locks() {
  local holder said=
  while holder=$(lock_holder); do
    if [ "$holder" != "$said" ]; then
      echo "Waiting for the package lock: $holder (another package manager; at most ${lock_wait}s in all)"
      said=$holder
    fi
    if ((SECONDS - waited_since >= lock_wait)); then
      echo "setup.sh: gave up after ${lock_wait}s: the package lock is still held by $holder." \
        "Run scripts/setup.sh again once it has finished." >&2
      exit 1
    fi
    sleep 2
  done
}

# apt_get ARGUMENTS... : apt-get once the package locks are free; run again when another
# package manager took a lock between the wait and apt-get's own start, which apt-get
# update does not wait for. apt-get install waits for dpkg's lock by itself.
apt_get() {
  while :; do
    wait_for_package_locks
    local left=$((lock_wait - (SECONDS - waited_since)))
    $sudo apt-get -o DPkg::Lock::Timeout=$((left > 0 ? left : 0)) "$@" && return 0
    lock_holder >/dev/null || return 1
  done
}

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  apt_get update -q
  DEBIAN_FRONTEND=noninteractive apt_get install -y -q --no-install-recommends "${missing[@]}"
fi

# Wine takes the ANSI code page from the locale: Japanese needs ja_JP.UTF-8.
if [[ " ${groups[*]} " == *" wine "* ]] && ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
