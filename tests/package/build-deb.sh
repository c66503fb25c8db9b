#!/usr/bin/env bash
# build-deb.sh BUILD_DIR DEB_DIR : builds the Debian package of BUILD_DIR with CPack into
# DEB_DIR, where the package checks find it as DEB_DIR/pauzaro_*.deb.
set -euo pipefail
build=$1 out=$(realpath -m "$2")
rm -rf "$out"
mkdir -p "$out"
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log") || { cat "$out/cpack.log" >&2; exit 1; }
ls "$out"/pauzaro_*.deb
