#!/usr/bin/env bash
# Random use of the whole program against the model of its rules, for about as many
# steps as asked (100,000 unless told). Prints the seed; a failure prints the shortest
# list of steps that still fails, and RC_PARAMS with which to run exactly that again.
#   scripts/random-use.sh              # about 100,000 steps, as in CI
#   scripts/random-use.sh 5000000      # millions
set -euo pipefail
cd "$(dirname "$0")/.."
steps="${1:-100000}"

cmake --preset native >/dev/null
cmake --build --preset native --target random_use_test
# At size 400 a test case takes about 100 steps.
RC_PARAMS="max_success=$(((steps + 99) / 100)) max_size=400 ${RC_PARAMS:-}" build/native/tests/model/random_use_test
