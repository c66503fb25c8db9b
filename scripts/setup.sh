#!/usr/bin/env bash
# Installs what building and testing need on Debian, once; a second run does nothing.
set -euo pipefail

usage() {
  cat <<'TEXT'
Usage: scripts/setup.sh [--lock-wait SECONDS]
Installs with apt-get what building and testing need on Debian (as root, or through sudo),
and the ja_JP.UTF-8 locale; a second run does nothing. While another package manager (an
unattended upgrade, a second install) holds the package lock, it waits and says so.
  --lock-wait SECONDS  wait at most this long for the package lock (default 900)
  -h, --help           this text
TEXT
}

lock_wait=900
case "$#:${1:-}" in
  0:) ;;
  1:-h | 1:--help) usage; exit 0 ;;
  2:--lock-wait)
    [[ $2 =~ ^[0-9]+$ ]] || { usage >&2; exit 2; }
    lock_wait=$2 ;;
  *) usage >&2; exit 2 ;;
esac

packages=(
  cmake ninja-build g++ libgtest-dev                          # the unit tests
  librapidcheck-dev clang libclang-rt-14-dev                  # random use, the fuzzer, the sanitizers
  g++-mingw-w64-x86-64-win32 g++-mingw-w64-i686-win32         # the Windows builds
  nsis                                                        # the installers
  wine wine64 xvfb xdotool x11-utils imagemagick locales      # running them under Wine
  fonts-wine                                                  # Wine's own fonts: its symbol font draws the caption buttons
  fonts-ipafont-gothic fonts-ipafont-mincho fonts-dejavu-core
  tesseract-ocr tesseract-ocr-eng tesseract-ocr-jpn pulseaudio pulseaudio-utils  # what the end-to-end tests observe
  qt6-base-dev qt6-translations-l10n libxcb1-dev dpkg-dev       # the native Linux program and its package
  lintian desktop-file-utils appstream man-db procps            # the checks of that package
  libgstreamer1.0-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio
  trayer x11-utils                                              # its end-to-end tests' notification area
  libsm-dev                                                     # their session manager, to log out
  openbox xfwm4 xfce4-panel lxqt-panel dbus dbus-x11 wmctrl    # its end-to-end tests' desktop sessions
  haskell-status-notifier-item-utils haskell-gtk-sni-tray-utils weston qt6-wayland
  plasma-workspace plasma-desktop kwin-x11                     # KDE Plasma, GNOME and MATE sessions for them
  gnome-shell gnome-shell-extension-appindicator mate-panel marco mate-settings-daemon-common
  sway waybar xwayland grim foot wtype                         # a sway session with waybar's tray for them
  qt6-gtk-platformtheme gnome-themes-extra                     # a dark desktop theme for them
  python3 strace gcc libx11-dev                                # the benchmarks (scripts/bench.sh)
  shellcheck                                                   # the check of every shell script
)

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
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
