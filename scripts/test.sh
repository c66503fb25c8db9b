#!/usr/bin/env bash
# Runs every test: the unit tests on the simulated platform, then the end-to-end tests
# of the Windows build under Wine. Builds the 32-bit release executable as well, and
# runs a short version of every benchmark so that none of them rots (its figures are
# printed, never checked).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

cmake --preset native >/dev/null
cmake --build --preset native
ctest --preset native

cmake --preset win32 >/dev/null
cmake --build --preset win32

cmake --preset win64 >/dev/null
cmake --build --preset win64
ctest --preset e2e

bash scripts/bench.sh --short
