#!/usr/bin/env bash
# Runs every test: the unit tests and a bounded random use on the simulated platform under
# the sanitizers, a minute of fuzzing, the tests of the native Linux build (its Qt backend,
# its end-to-end scenarios, its Debian package) side by side with the end-to-end tests of
# the Windows build under Wine, and beside them the README's run commands and a short
# version of every benchmark so that none of them rots (its figures are printed, never
# checked). Builds the 32-bit release executable as well, and the release packages of both
# (the tests check the zips and install the x64 installer). Each stage prints its time
# ("stage NAME: N s").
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

# stage NAME COMMAND... : runs the command and says how long it took; a stage that fails
# ends the run, and says so with its time.
stage_name=''
stage() {
  stage_name=$1 stage_start=$SECONDS
  shift
  "$@"
  echo "stage $stage_name: $((SECONDS - stage_start)) s"
  stage_name=''
}
background=()
# on_exit : names the stage that failed, and ends what still runs in the background.
on_exit() {
  local status=$?
  [ -z "$stage_name" ] || echo "stage $stage_name: $((SECONDS - stage_start)) s, failed (status $status)"
  local pid
  for pid in "${background[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
}
trap on_exit EXIT

# in_background NAME FUNCTION : runs a function of this script in a process group of its
# own, its output in build/NAME.log. finish_background NAME PID : waits for it, then prints
# that output; fails if it failed.
in_background() {
  mkdir -p build
  export -f "${2?}"
  setsid bash -euo pipefail -c "$2" >"build/$1.log" 2>&1 &
  background+=($!)
}
finish_background() {
  local status=0 start=$SECONDS
  wait "$2" || status=$?
  echo "== build/$1.log (waited $((SECONDS - start)) s for it)"
  cat "build/$1.log"
  return "$status"
}

# The shell scripts: shellcheck over all of them, every script's answer to --help and to an
# argument it does not know, the set-up's wait for another package manager's lock, and what
# the run commands would install on a fresh machine.
scripts() {
  bash tests/scripts/shellcheck.sh
  bash tests/scripts/usage.sh
  bash tests/scripts/setup-lock.sh
  bash tests/scripts/run-command-packages.sh
}

# The unit tests and the random use, under AddressSanitizer and UndefinedBehaviorSanitizer:
# the same tests as the sim preset holds, on the same code in the same build type, with
# faults of memory and undefined behaviour caught on top.
unit_tests_build() {
  cmake --preset asan >/dev/null
  cmake --build --preset asan
}

# The 32-bit release and the release benchmarks' build need no test of their own: one core
# compiles them while the random use and the fuzzer, each on one core, keep the other busy.
release_builds() {
  cmake --preset win32 >/dev/null
  cmake --build --preset win32 -j 1 --target package   # the executable, its zip and its installer
  cmake --preset bench >/dev/null
  cmake --build --preset bench -j 1
}

builds() {
  cmake --preset linux -DBUILD_TESTING=ON >/dev/null
  cmake --build --preset linux
  cmake --preset win64 -DBUILD_TESTING=ON >/dev/null
  cmake --build --preset win64
  cmake --build --preset win64 --target package   # the zip and the installer
}

# The tests of the native build (ctest --preset linux) and of the Windows build under Wine
# (ctest --preset e2e) in one run of CTest, side by side: each scenario has a display of its
# own, the Wine scenarios take turns on theirs, and a test that must run alone still does.
# In the same run, with both builds up to date: the README's run commands as a newcomer
# types them, and a short version of every benchmark, its tables kept in build/bench.log.
linux_and_wine_tests() {
  mkdir -p build/ci
  {
    printf 'subdirs("%s")\n' "$PWD/build/linux" "$PWD/build/win64"
    printf 'add_test(run-commands bash "%s/tests/scripts/run-command.sh")\n' "$PWD"
    printf 'add_test(bench bash -o pipefail -c "bash scripts/bench.sh --short 2>&1 | tee build/bench.log")\n'
    printf 'set_tests_properties(run-commands bench PROPERTIES WORKING_DIRECTORY "%s" TIMEOUT 900 COST 100)\n' "$PWD"
  } >build/ci/CTestTestfile.cmake
  ctest --test-dir build/ci --output-on-failure --no-tests=error -j 3
  cat build/bench.log
}

stage setup bash scripts/setup.sh
in_background scripts scripts   # on a core the compiler leaves, while the unit tests build
scripts_pid=$!
stage unit-tests-build unit_tests_build
stage scripts finish_background scripts "$scripts_pid"
in_background release-builds release_builds
release_builds_pid=$!
stage unit-tests ctest --preset asan
stage fuzzing bash scripts/fuzz.sh 60   # a minute of fuzzing the settings file
stage release-builds finish_background release-builds "$release_builds_pid"
stage builds builds
stage linux-and-wine-tests linux_and_wine_tests
