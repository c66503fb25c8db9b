#!/usr/bin/env bash
# Random use of the whole program against the model of its rules, for about as many
# steps as asked (100,000 unless told). Every run prints its seed; the same seed and
# steps repeat it step for step. A failure prints the shortest list of steps that still
# fails, the fields of the settings file that differ, and RC_PARAMS with which to run
# exactly that again.
#   scripts/random-use.sh                         # about 100,000 steps, as in CI
#   scripts/random-use.sh 5000000                 # millions
#   scripts/random-use.sh --seed 8471563199923525955 100000   # that run again
set -euo pipefail

usage() {
  cat <<'TEXT'
Usage: scripts/random-use.sh [--seed SEED] [STEPS]
Drives the whole program on the simulated platform with about STEPS random steps (100000
unless told) and compares it with the model of its rules after each. Every run prints its
seed ("random use: seed SEED, repeated by RC_PARAMS=..."); RapidCheck draws one unless told.
  --seed SEED  draw the steps from SEED (a number a run printed): the same SEED and STEPS
               repeat that run step for step
  -h, --help   this text
RC_PARAMS in the environment adds to RapidCheck's settings and wins over the script's:
RC_PARAMS="seed=SEED" does what --seed does, and the RC_PARAMS a run or a failure prints
repeats the whole run or only its shortest failing steps. The same works for the bounded
run of the unit tests: RC_PARAMS="seed=SEED" ctest --preset sim -R random_use
TEXT
}

steps=100000
seed=
while (($#)); do
  case "$1" in
    -h | --help) usage; exit 0 ;;
    --seed)
      [[ ${2:-} =~ ^[0-9]{1,20}$ ]] || { usage >&2; exit 2; }
      seed=$2
      shift 2
      ;;
    *[!0-9]* | '') usage >&2; exit 2 ;;
    *)
      [[ -z ${given_steps:-} ]] || { usage >&2; exit 2; }
      given_steps=1 steps=$1
      shift
      ;;
  esac
done
cd "$(dirname "$0")/.."

cmake --preset sim >/dev/null
cmake --build --preset sim --target random_use_test
# At size 400 a test case takes about 100 steps.
RC_PARAMS="max_success=$(((10#$steps + 99) / 100)) max_size=400${seed:+ seed=$seed} ${RC_PARAMS:-}" \
  build/sim/tests/model/random_use_test
