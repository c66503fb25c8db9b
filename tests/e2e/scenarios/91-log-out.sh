# shellcheck shell=bash
# drivers: native
# A log-out through the session manager (XSMP, as the desktops' own session managers speak
# it: session-manager.c beside this file), while the start-up sound's process hangs
# (stopped). The program saves at once without asking anything, asks not to be started
# again by the session (its autostart entry starts it), and on "die" ends as through 終了:
# status 0, its sound process gone with it, the log-out held up by nothing.

manager=$E2E_WORK/session-manager
gcc -O1 -o "$manager" "$E2E_DIR/session-manager.c" -lSM -lICE 2>"$SCEN_DIR/gcc.log" ||
    fail "the session manager does not build: $(head -c 300 "$SCEN_DIR/gcc.log")"

sound_begin
make_wav "$SCEN_DIR/long.wav" 60000
write_sound_settings "$SETTINGS" 3600000 300000 0 0 0 0 1 "$(win_path "$SCEN_DIR/long.wav")"

manager_log=${SCEN_RESULTS:-$SCEN_DIR}/session-manager.log
"$manager" 10 >"$SCEN_DIR/session-manager.out" 2>"$manager_log" &
manager_pid=$!
wait_for 5 "the session manager did not start" test -s "$SCEN_DIR/session-manager.out"
SESSION_MANAGER=$(sed -n 's/^SESSION_MANAGER=//p' "$SCEN_DIR/session-manager.out")
export SESSION_MANAGER

app_start
wait_for 10 "the program did not register with the session manager" grep -q 'client registered' "$manager_log"
wait_for 15 "no tray icon" has_tray_icon
stop_sound_process

kill -USR1 "$manager_pid"
log "log-out"
wait "$manager_pid"
manager_rc=$?
sed 's/^/    session manager: /' "$manager_log" >&2
check "the program ends within 10 s of the log-out (session manager: status $manager_rc)" test "$manager_rc" = 0
check "it asks nothing of the user" not grep -q 'asks to interact' "$manager_log"
check "it asks not to be restarted with the session (RestartNever, 3)" grep -q "restart style hint: 3" "$manager_log"
wait_desktop_exit 10
check "it ends with status 0 (got $APP_RC)" test "$APP_RC" = 0
wait_for 5 "the stopped sound process $SOUND_PID outlives the program" not pid_alive "$SOUND_PID"
log "ok: no sound process left"
