#!/usr/bin/env bash
# Runs every test: the unit tests and a bounded random use on the simulated platform,
# both again under the sanitizers, a minute of fuzzing, the tests of the native Linux
# build (its Qt backend, its end-to-end scenarios, its Debian package), then the
# end-to-end tests of the Windows build under Wine. Builds the 32-bit release executable
# as well, and the release packages of both (the tests check the zips and install the
# x64 installer), and runs a short version of every benchmark so that none of them
# rots (its figures are printed, never checked).
set -euo pipefail

usage() {
  cat <<'TEXT'
Usage: scripts/test.sh
Installs what is missing, builds every preset and runs every test, as continuous
integration does.
  -h, --help  this text
TEXT
}

case "$#:${1:-}" in
  0:) ;;
  1:-h | 1:--help) usage; exit 0 ;;
  *) usage >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."

bash scripts/setup.sh

# The shell scripts: shellcheck over all of them, every script's answer to --help and to an
# argument it does not know, and the set-up's wait for another package manager's lock.
bash tests/scripts/shellcheck.sh
bash tests/scripts/usage.sh
bash tests/scripts/setup-lock.sh

cmake --preset sim >/dev/null
cmake --build --preset sim
ctest --preset sim

# The unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and a
# minute of fuzzing the settings file.
cmake --preset asan >/dev/null
cmake --build --preset asan
ctest --preset asan
bash scripts/fuzz.sh 60

cmake --preset linux >/dev/null
cmake --build --preset linux
ctest --preset linux

cmake --preset win32 >/dev/null
cmake --build --preset win32
cmake --build --preset win32 --target package   # the zip and the installer

cmake --preset win64 >/dev/null
cmake --build --preset win64
cmake --build --preset win64 --target package   # the zip and the installer
ctest --preset e2e

# The README's run commands as a newcomer types them, both builds being up to date.
bash tests/scripts/run-command.sh

bash scripts/bench.sh --short
