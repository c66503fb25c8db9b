#!/bin/bash
# run.sh EXE [SCENARIO...] : run the end-to-end scenarios against EXE (a win64 pauzaro.exe).
#
# SCENARIO is a file in scenarios/ given by path, by file name ("20-manual-mode.sh") or by
# name ("manual-mode"); without any, all of scenarios/*.sh run in order. One Xvfb and one Wine
# prefix serve the whole run; each scenario gets a fresh folder with its own copy of the exe.
#
# Prints "PASS name" or "FAIL name: reason" per scenario and "N passed, N failed" at the end;
# exits non-zero if any failed. Logs and failure screenshots go to $E2E_RESULTS
# (default tests/e2e/results/<name>/).
#   E2E_VERBOSE=1            also print the scenario logs
#   E2E_KEEP=1               keep the work dir (/tmp/pauzaro-e2e.*) afterwards
#   E2E_SCENARIO_TIMEOUT=180 seconds before a scenario is stopped
set -u

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ $# -lt 1 ] || [ ! -f "$1" ]; then
    echo "usage: $0 EXE [SCENARIO...]   (EXE: ${1:-missing} is not a file)" >&2
    exit 2
fi
exe=$(realpath "$1"); shift
# A Windows executable runs under Wine; anything else is the native Linux build.
case $exe in *.exe) E2E_DRIVER=wine ;; *) E2E_DRIVER=native ;; esac
export E2E_DRIVER

# shellcheck source=lib.sh
source "$here/lib.sh"

scenario_name() { local b; b=$(basename "$1" .sh); echo "${b#[0-9][0-9]-}"; }

# A scenario that holds a line "# drivers: wine" runs only under that driver (it looks at
# Wine's own parts: its registry, its installer); any other runs under both.
serves_driver() { ! grep -q '^# drivers:' "$1" || grep -q "^# drivers:.*\b$E2E_DRIVER\b" "$1"; }

# A scenario that holds a line "# desktop: KIND" needs that desktop session (desktop-session.sh):
# a run of all scenarios takes it only on that desktop, and a run of named scenarios starts
# it unless E2E_DESKTOP says otherwise.
scenario_desktop() { sed -n 's/^# desktop: *\([a-z]*\).*/\1/p' "$1" | head -1; }
serves_desktop() { local d; d=$(scenario_desktop "$1"); [ -z "$d" ] || [ "$d" = "${E2E_DESKTOP:-bare}" ]; }

files=()
if [ $# -eq 0 ]; then
    for f in "$here"/scenarios/*.sh; do
        serves_driver "$f" && serves_desktop "$f" && files+=("$f")
    done
else
    for a in "$@"; do
        found=
        for f in "$a" "$here/scenarios/$a" "$here/scenarios/$a.sh" "$here"/scenarios/[0-9][0-9]-"$a".sh; do
            [ -f "$f" ] && { found=$(realpath "$f"); break; }
        done
        [ -n "$found" ] || { echo "no scenario '$a' in $here/scenarios" >&2; exit 2; }
        files+=("$found")
        [ -z "${E2E_DESKTOP:-}" ] && [ -n "$(scenario_desktop "$found")" ] && E2E_DESKTOP=$(scenario_desktop "$found")
    done
fi
[ -n "${E2E_DESKTOP:-}" ] && export E2E_DESKTOP

results=${E2E_RESULTS:-$here/results}
mkdir -p "$results"

passed=0 failed=0
if ! e2e_setup 2>"$results/setup.log"; then
    echo "FAIL setup: $(tail -1 "$results/setup.log")"
    echo "0 passed, ${#files[@]} failed"
    exit 1
fi
[ -n "${E2E_VERBOSE:-}" ] && cat "$results/setup.log" >&2

for f in "${files[@]}"; do
    name=$(scenario_name "$f")
    out=$results/$name
    rm -rf "$out"; mkdir -p "$out"
    reason_file=$E2E_WORK/$name.reason
    rm -f "$reason_file"
    # A process of its own per scenario: `fail` may simply exit, and the timeout ends
    # everything the scenario left behind in its process group.
    # shellcheck disable=SC2016  # the inner shell expands its arguments
    timeout -k 5 "${E2E_SCENARIO_TIMEOUT:-180}" bash -c '
        source "$1/lib.sh"
        SCEN_RESULTS=$4 SCEN_REASON_FILE=$5
        scenario_begin "$2" "$3"
        source "$6"
    ' _ "$here" "$name" "$exe" "$out" "$reason_file" "$f" >"$out/log" 2>&1
    rc=$?
    [ -n "${E2E_VERBOSE:-}" ] && sed 's/^/    /' "$out/log" >&2
    if [ $rc -eq 0 ]; then
        passed=$((passed + 1)); echo "PASS $name"
    else
        failed=$((failed + 1))
        if [ -s "$reason_file" ]; then reason=$(head -1 "$reason_file")
        elif [ $rc -eq 124 ] || [ $rc -eq 137 ]; then reason="timed out after ${E2E_SCENARIO_TIMEOUT:-180}s"
        else reason="exit status $rc, see $out/log"; fi
        [ -f "$out/fail.png" ] || import -window root "$out/fail.png" 2>/dev/null
        cp "$E2E_WORK/s-$name"/*.png "$out/" 2>/dev/null
        echo "FAIL $name: $reason"
    fi
    # End whatever the scenario left running in the prefix.
    e2e_pulse_stop
    e2e_after_scenario
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
