#!/usr/bin/env bash
# The README's run commands as a newcomer types them on a machine without a display:
# `scripts/run.sh` and `scripts/run.sh --wine` from the repository's root, with no DISPLAY,
# WAYLAND_DISPLAY or WINEPREFIX and a HOME of their own. Each passes when the program's start-up
# window shows on the virtual display that the run script names and reads as it should, and
# its icon is in the notification area; then 終了 in the tray menu ends the program, and the
# run script has to end with status 0 and take its virtual display and notification area along.
# The run script builds first: run this with both builds up to date, and that finds nothing
# to do.
#   tests/scripts/run-command.sh [native|wine]...      (both unless told)
# Logs and a screenshot of a failure go to $RESULTS/<way>/ (default build/run-command/).
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
results=${RESULTS:-$root/build/run-command}

usage() { echo "Usage: tests/scripts/run-command.sh [native|wine]..."; }
ways=("$@")
((${#ways[@]})) || ways=(native wine)
for way in "${ways[@]}"; do
  case $way in native | wine) ;; *) usage >&2; exit 2 ;; esac
done

# run_way WAY : runs the README's command for that way; exits the (sub)shell with 1 on a failure.
run_way() {
  local way=$1
  export E2E_DRIVER=$way
  # shellcheck source=../e2e/lib.sh
  source "$root/tests/e2e/lib.sh"
  SCEN_DIR=$(mktemp -d "/tmp/pauzaro-run-command.XXXXXX")
  SCEN_RESULTS=$results/$way SCEN_REASON_FILE=$SCEN_DIR/reason
  E2E_T0=$(now_ms)
  RUN_PID=''
  trap run_cleanup EXIT

  # A newcomer's shell: no display, no Wine prefix, no session bus, a home of its own.
  for v in $(compgen -e | grep '^LC_'); do unset "$v"; done
  unset DISPLAY WAYLAND_DISPLAY WINEPREFIX DBUS_SESSION_BUS_ADDRESS XDG_CONFIG_HOME LANGUAGE
  export HOME=$SCEN_DIR/home XDG_RUNTIME_DIR=$SCEN_DIR/xdg LANG=C.UTF-8
  mkdir -p "$HOME" && mkdir -m 700 "$XDG_RUNTIME_DIR"

  local command=(scripts/run.sh)
  [ "$way" = wine ] && command+=(--wine)
  log "running ${command[*]} in $root"
  # A process group of its own, so that whatever it leaves behind can be found and ended.
  (cd "$root" && exec setsid "${command[@]}") >"$SCEN_DIR/run.out" 2>&1 &
  RUN_PID=$!

  # Installing, configuring and the build that finds nothing to do take a while.
  wait_for 300 "${command[*]} named no virtual display" virtual_display_named
  DISPLAY=$VIRTUAL_DISPLAY; export DISPLAY
  log "the run script says the program runs on $DISPLAY"

  # Making the Wine prefix in the new home takes a minute or two.
  wait_for 300 "the start-up window '$TITLE' did not show on $DISPLAY" start_up_window_shown
  log "shown: '$TITLE' $WIN ${GW}x${GH}+${GX}+${GY}"
  seen_capture
  wait_for 30 "no icon in the notification area" has_tray_icon
  log "ok: the icon is in the notification area"
  labels_were "$KEPT" "パウザロ" "Quellmark 2.0.0"
  wait_hidden "$TITLE" 10

  tray_rclick
  wait_menu 5
  check "the tray menu has four items (has $MENU_ITEMS)" test "$MENU_ITEMS" -eq 4
  menu_click 3                    # 終了
  wait_for 60 "${command[*]} did not end after 終了" not run_script_alive
  wait "$RUN_PID"
  local status=$?
  check "${command[*]} ended with status 0 (status $status)" test "$status" -eq 0
  check "its virtual display and notification area are gone" not helpers_left
  RUN_PID=''
}

# virtual_display_named : the run script has said which virtual display the program runs on
# (sets VIRTUAL_DISPLAY); ends the test if the script ended first.
virtual_display_named() {
  VIRTUAL_DISPLAY=$(sed -n 's/.*the program runs on the virtual display \(:[0-9][0-9]*\)\..*/\1/p' \
    "$SCEN_DIR/run.out" | head -1)
  [ -n "$VIRTUAL_DISPLAY" ] && return 0
  fail_if_run_script_ended "before it named a virtual display"
}

start_up_window_shown() {
  find_main "$TITLE" && return 0
  fail_if_run_script_ended "before the start-up window showed"
}

# fail_if_run_script_ended WHEN : ends the test if the run script has ended; 1 otherwise (not yet).
fail_if_run_script_ended() {
  run_script_alive && return 1
  wait "$RUN_PID"
  fail "the run script ended (status $?) $1: $(tail -3 "$SCEN_DIR/run.out")"
}

# run_script_alive : the run script runs (an ended child is a zombie until waited for).
run_script_alive() {
  local state
  state=$(ps -o stat= -p "$RUN_PID" 2>/dev/null) && [ -n "$state" ] && [ "${state#Z}" = "$state" ]
}

# helpers_left : a virtual display or notification area of the run script's is still running.
helpers_left() { pgrep -g "$RUN_PID" -x 'Xvfb|trayer' >/dev/null; }

run_cleanup() {
  local rc=$?
  trap - EXIT
  mkdir -p "$SCEN_RESULTS"
  cp "$SCEN_DIR/run.out" "$SCEN_RESULTS/run.out" 2>/dev/null
  [ -z "$RUN_PID" ] || kill -- "-$RUN_PID" 2>/dev/null
  local prefix=$HOME/.local/share/pauzaro-wine
  [ ! -d "$prefix" ] || { WINEPREFIX=$prefix wineserver -k 2>/dev/null; WINEPREFIX=$prefix timeout 15 wineserver -w 2>/dev/null; }
  [ -z "$RUN_PID" ] || wait "$RUN_PID" 2>/dev/null
  rm -rf "$SCEN_DIR"
  exit "$rc"
}

failed=0
for way in "${ways[@]}"; do
  mkdir -p "$results/$way"
  rm -f "$results/$way"/*
  if (run_way "$way") 2>"$results/$way/log"; then
    echo "PASS run command ($way)"
  else
    failed=$((failed + 1))
    echo "FAIL run command ($way): $(grep -m1 'FAIL:' "$results/$way/log" | sed 's/.*FAIL: //')"
    echo "  (log and run script output in $results/$way/)"
  fi
done
((failed == 0))
