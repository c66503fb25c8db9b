#!/usr/bin/env bash
# check-deb.sh BUILD_DIR : builds the Debian package there with CPack and checks what it
# installs: the program, its menu entry and icon, and the log-in start (an XDG autostart
# entry, kept as a configuration file), with the run-time parts it loads as dependencies.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
deb=$(ls "$work"/pauzaro_*.deb)
dpkg-deb -x "$deb" "$work/root"
dpkg-deb -e "$deb" "$work/control"
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$work/root/usr/bin/pauzaro" ] || fail "no /usr/bin/pauzaro"
for entry in usr/share/applications/pauzaro.desktop etc/xdg/autostart/pauzaro.desktop; do
    [ -f "$work/root/$entry" ] || fail "no /$entry"
    grep -qx 'Exec=pauzaro' "$work/root/$entry" || fail "/$entry does not start pauzaro"
    grep -qx 'Icon=pauzaro' "$work/root/$entry" || fail "/$entry names no icon"
done
grep -qx 'Categories=Utility;Clock;' "$work/root/usr/share/applications/pauzaro.desktop" || fail "menu entry has no category"
python3 - "$work/root/usr/share/icons/hicolor/32x32/apps/pauzaro.png" <<'PY' || fail "no 32x32 PNG icon"
import struct, sys
head = open(sys.argv[1], 'rb').read(24)
sys.exit(head[:8] != b'\x89PNG\r\n\x1a\n' or struct.unpack('>II', head[16:24]) != (32, 32))
PY
grep -qx '/etc/xdg/autostart/pauzaro.desktop' "$work/control/conffiles" || fail "autostart entry is no conffile"
depends=$(grep '^Depends:' "$work/control/control")
for package in qt6-qpa-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good libqt6widgets6 libgstreamer1.0-0; do
    grep -q "$package" <<<"$depends" || fail "Depends lacks $package"
done
echo "ok: $(basename "$deb")"
