#!/usr/bin/env bash
# Runs every test: the unit tests on the simulated platform, the end-to-end tests of the
# native Linux build, then those of the Windows build under Wine. Builds the 32-bit
# release executable as well.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native

cmake --preset linux >/dev/null
cmake --build --preset linux
ctest --preset linux

cmake --preset win32 >/dev/null
cmake --build --preset win32

cmake --preset win64 >/dev/null
cmake --build --preset win64
ctest --preset e2e
