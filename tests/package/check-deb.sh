#!/usr/bin/env bash
# check-deb.sh DEB_DIR : checks the Debian package that build-deb.sh made there, without
# installing it: lintian finds nothing to say, both desktop entries and the AppStream
# metainfo pass their validators, and the package holds what a Debian package of a
# desktop program holds: the stripped, hardened program; its menu entry and the log-in
# start (an XDG autostart entry that is a configuration file and starts nothing once the
# program is gone); its icons at every size the hicolor theme asks for; Japanese and
# English manual pages; the copyright file and the changelog; and the run-time parts it
# loads as dependencies.
set -uo pipefail
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
deb=$(ls "$1"/pauzaro_*.deb) || exit 1
work=$(mktemp -d /tmp/pauzaro-deb.XXXXXX)
trap 'rm -rf "$work"' EXIT
dpkg-deb -x "$deb" "$work/root" && dpkg-deb -e "$deb" "$work/control" || exit 1
root=$work/root
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# check WHAT COMMAND... : prints "ok: WHAT" if COMMAND succeeds, else counts a failure.
check() {
    local what=$1; shift
    if "$@"; then echo "ok: $what"; else fail "$what"; return 1; fi
}
# quiet TOOL ARGS... : the tool succeeds and prints no error or warning (lines that start
# with "E:", "W:" or hold "error"/"warning"); what it prints is shown on failure.
quiet() {
    local output
    output=$("$@" 2>&1)
    local rc=$?
    if [ "$rc" -ne 0 ] || grep -qiE '^[EW]: |error|warning' <<<"$output"; then
        printf '%s\n' "$output"
        return 1
    fi
}

# lintian prints nothing at its default level; with --pedantic and the informational tags
# it still finds no error or warning (those it does print are shown). What it says on its
# standard error (that it runs as root) is no finding.
lintian_output=$(lintian "$deb" 2>/dev/null)
check "lintian prints nothing" test -z "$lintian_output" || printf '%s\n' "$lintian_output"
pedantic_output=$(lintian -I --pedantic "$deb" 2>/dev/null)
[ -n "$pedantic_output" ] && printf 'lintian -I --pedantic says:\n%s\n' "$pedantic_output"
check "lintian -I --pedantic finds no error or warning" test -z "$(grep -E '^[EW]: ' <<<"$pedantic_output")"

exe=$root/usr/bin/pauzaro
check "/usr/bin/pauzaro is an executable" test -x "$exe"
check "/usr/bin/pauzaro is stripped" test -z "$(readelf -S --wide "$exe" | grep -E ' \.(symtab|debug_[a-z]+) ')"
dynamic=$(readelf -d --wide "$exe")
check "/usr/bin/pauzaro binds every symbol at start (full RELRO)" grep -qE 'FLAGS.*\bNOW\b|BIND_NOW' <<<"$dynamic"
check "/usr/bin/pauzaro has a RELRO segment" grep -q GNU_RELRO <(readelf -l --wide "$exe")
check "/usr/bin/pauzaro is position-independent" grep -q 'Type: *DYN' <(readelf -h "$exe")
check "/usr/bin/pauzaro has the stack protector" grep -q '__stack_chk_fail' <(readelf --dyn-syms --wide "$exe")
check "/usr/bin/pauzaro carries no compiler notes" test -z "$(readelf -S --wide "$exe" | grep -E ' \.comment ')"

menu=$root/usr/share/applications/pauzaro.desktop autostart=$root/etc/xdg/autostart/pauzaro.desktop
for entry in "$menu" "$autostart"; do
    name=${entry#"$root"}
    check "$name exists" test -f "$entry" || continue
    check "$name starts pauzaro" grep -qx 'Exec=pauzaro' "$entry"
    check "$name names the icon pauzaro" grep -qx 'Icon=pauzaro' "$entry"
    check "desktop-file-validate accepts $name" quiet desktop-file-validate "$entry"
done
check "the menu entry is in Utility and Clock" grep -qx 'Categories=Utility;Clock;' "$menu"
# A session starts an autostart entry only if its TryExec program is there: once the
# package is removed (its configuration file stays until purged), nothing is started.
check "the autostart entry starts nothing once pauzaro is gone" grep -qx 'TryExec=pauzaro' "$autostart"
check "the autostart entry is a configuration file" grep -qx '/etc/xdg/autostart/pauzaro.desktop' "$work/control/conffiles"

# png_size FILE : "WIDTHxHEIGHT" of a PNG file, nothing for anything else.
png_size() {
    python3 - "$1" <<'PY'
import struct, sys
head = open(sys.argv[1], 'rb').read(24)
if head[:8] == b'\x89PNG\r\n\x1a\n':
    print('%dx%d' % struct.unpack('>II', head[16:24]))
PY
}
for size in 16 22 24 32 48 64 128 256; do
    icon=$root/usr/share/icons/hicolor/${size}x$size/apps/pauzaro.png
    check "a ${size}x$size icon" test "$(png_size "$icon" 2>/dev/null)" = "${size}x$size"
done
check "a scalable icon" grep -q '<svg' "$root/usr/share/icons/hicolor/scalable/apps/pauzaro.svg"
check "no icon outside the theme's folders" test -z "$(find "$root/usr/share" -name '*.png' ! -path '*/icons/hicolor/*/apps/*')"

metainfo=$(ls "$root"/usr/share/metainfo/*.metainfo.xml 2>/dev/null)
if check "one AppStream metainfo file" test "$(wc -w <<<"$metainfo")" -eq 1; then
    check "appstreamcli validate --no-net accepts it" quiet appstreamcli validate --no-net "$metainfo"
    check "its file is named after its id" \
        grep -q "<id>$(basename "$metainfo" .metainfo.xml)</id>" "$metainfo"
    check "it launches the menu entry" grep -q '<launchable type="desktop-id">pauzaro.desktop</launchable>' "$metainfo"
    # The program's pictures in the README's table of screenshots (not the Windows installer's).
    for shot in $(grep -E '^\| !\[' "$source_dir/README.md" | grep -oE '\(docs/[a-z-]+\.png\)' | tr -d '()'); do
        check "it shows the README's $shot" grep -q "<image>[^<]*/$shot</image>" "$metainfo"
    done
fi

doc=$root/usr/share/doc/pauzaro
copyright=$doc/copyright
check "a machine-readable copyright file" \
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright"
check "it names LICENSE's copyright under the Expat (MIT) licence" \
    grep -qx "Copyright: $(sed -n 's/^Copyright (c) //p' "$source_dir/LICENSE")" "$copyright"
check "it holds LICENSE's text" \
    cmp -s <(awk '/^License: Expat$/ { text = ""; inside = 1; next } inside { text = text $0 "\n" }
                  END { printf "%s", text }' "$copyright" | sed 's/^ \.$//; s/^ //') \
        <(sed -n '/^Permission/,$p' "$source_dir/LICENSE")
# gzip -9n: no file name and no time stamp in the header (flags byte 0, time 0), and the
# extra flags of the best compression (2).
gzip_n() { test "$(od -An -tx1 -j3 -N6 "$1" | tr -d ' \n')" = 000000000002; }
for gz in "$doc/changelog.gz" "$root/usr/share/man/man1/pauzaro.1.gz" "$root/usr/share/man/ja/man1/pauzaro.1.gz"; do
    check "${gz#"$root"} is compressed with gzip -9n" gzip_n "$gz"
done
check "the changelog's newest entry is this package's version" \
    test "$(zcat "$doc/changelog.gz" | dpkg-parsechangelog -l - -S Version)" = "$(dpkg-deb -f "$deb" Version)"
for page in man1/pauzaro.1.gz ja/man1/pauzaro.1.gz; do
    text=$(MANWIDTH=80 man -l "$root/usr/share/man/$page" 2>&1)
    check "$page names the settings file" grep -q '\.config/pauzaro/pauzaro\.cnf' <<<"$text"
    check "$page tells how to stop the start at log-in" grep -q 'Hidden=true' <<<"$text"
done

depends=$(dpkg-deb -f "$deb" Depends)
for package in qt6-qpa-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good libqt6widgets6 libgstreamer1.0-0; do
    check "Depends names $package" grep -q "$package" <<<"$depends"
done
check "no file outside /usr and /etc/xdg/autostart" \
    test -z "$(cd "$root" && find . -type f ! -path './usr/*' ! -path './etc/xdg/autostart/*')"

[ "$failures" -eq 0 ] && echo "ok: $(basename "$deb")"
[ "$failures" -eq 0 ]
