#!/usr/bin/env bash
# Runs every test: the unit tests and a bounded random use on the simulated platform,
# both again under the sanitizers, a minute of fuzzing, the tests of the native Linux
# build (its Qt backend, its end-to-end scenarios, its Debian package), then the
# end-to-end tests of the Windows build under Wine. Builds the 32-bit release executable
# as well, and the release packages of both (the tests check the zips and install the
# x64 installer), and runs a short version of every benchmark so that none of them
# rots (its figures are printed, never checked).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native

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

bash scripts/bench.sh --short
