#!/usr/bin/env bash
# Installs what building and testing need on Debian, once; a second run does nothing.
set -euo pipefail

usage() {
  cat <<'TEXT'
Usage: scripts/setup.sh
Installs with apt-get what building and testing need on Debian (as root, or through sudo),
and the ja_JP.UTF-8 locale; a second run does nothing.
  -h, --help  this text
TEXT
}

case "$#:${1:-}" in
  0:) ;;
  1:-h | 1:--help) usage; exit 0 ;;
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
  openbox xfwm4 xfce4-panel lxqt-panel dbus dbus-x11 wmctrl    # its end-to-end tests' desktop sessions
  haskell-status-notifier-item-utils haskell-gtk-sni-tray-utils weston qt6-wayland
  plasma-workspace plasma-desktop kwin-x11                     # KDE Plasma, GNOME and MATE sessions for them
  gnome-shell gnome-shell-extension-appindicator mate-panel marco mate-settings-daemon-common
  qt6-gtk-platformtheme gnome-themes-extra                     # a dark desktop theme for them
  python3 strace gcc libx11-dev                                # the benchmarks (scripts/bench.sh)
  shellcheck                                                   # the check of every shell script
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Wine takes the ANSI code page from the locale: Japanese needs ja_JP.UTF-8.
if ! locale -a 2>/dev/null | grep -qi '^ja_JP\.utf-\?8$'; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo localedef -i ja_JP -f UTF-8 ja_JP.UTF-8
fi
