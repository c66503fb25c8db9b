#!/usr/bin/env bash
# Fuzzes the settings file: builds the fuzzer (preset `fuzz`, clang's libFuzzer with
# both sanitizers) and runs it for the given number of seconds, 60 unless told, from
# the seed corpus and the inputs that once failed. Inputs that reach new code collect
# in build/fuzz/corpus; an input that fails lands in build/fuzz/crashes/ (fix the
# fault, then copy the input to fuzz/regressions/).
#   scripts/fuzz.sh          # about a minute, as in CI
#   scripts/fuzz.sh 3600     # an hour
set -euo pipefail

usage() {
  cat <<'TEXT'
Usage: scripts/fuzz.sh [SECONDS]
Builds the settings-file fuzzer and runs it for SECONDS (60 unless told). A failing input
lands in build/fuzz/crashes/.
  -h, --help  this text
TEXT
}

case "$#:${1:-}" in
  0:) seconds=60 ;;
  1:-h | 1:--help) usage; exit 0 ;;
  1:*[!0-9]* | 1:) usage >&2; exit 2 ;;
  1:*) seconds=$1 ;;
  *) usage >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/corpus build/fuzz/crashes
build/fuzz/fuzz/settings_fuzzer -max_total_time="$seconds" -max_len=8192 -timeout=20 -print_final_stats=1 \
  -artifact_prefix=build/fuzz/crashes/ build/fuzz/corpus fuzz/corpus fuzz/regressions
