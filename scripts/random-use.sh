#!/usr/bin/env bash
# Random use of the whole program against the model of its rules, for about as many
# steps as asked (100,000 unless told). Prints the seed; a failure prints the shortest
# list of steps that still fails, and RC_PARAMS with which to run exactly that again.
#   scripts/random-use.sh              # about 100,000 steps, as in CI
#   scripts/random-use.sh 5000000      # millions
set -euo pipefail

usage() {
  cat <<'TEXT'
Usage: scripts/random-use.sh [STEPS]
Drives the whole program on the simulated platform with about STEPS random steps (100000
unless told) and compares it with the model of its rules after each. RC_PARAMS in the
environment adds to RapidCheck's settings (a failure prints the ones that replay it).
  -h, --help  this text
TEXT
}

case "$#:${1:-}" in
  0:) steps=100000 ;;
  1:-h | 1:--help) usage; exit 0 ;;
  1:*[!0-9]* | 1:) usage >&2; exit 2 ;;
  1:*) steps=$1 ;;
  *) usage >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."

cmake --preset sim >/dev/null
cmake --build --preset sim --target random_use_test
# At size 400 a test case takes about 100 steps.
RC_PARAMS="max_success=$(((10#$steps + 99) / 100)) max_size=400 ${RC_PARAMS:-}" build/sim/tests/model/random_use_test
