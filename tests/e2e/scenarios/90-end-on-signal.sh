# shellcheck shell=bash
# drivers: native
# The program ends as through 終了 when its session or a terminal asks it to end: on SIGTERM,
# SIGINT and SIGHUP it ends with status 0 and takes its sound process along, even one that
# hangs (stopped). Killed outright, it still leaves no sound process behind. Started with
# SIGHUP ignored (nohup), it keeps running when its terminal closes.

sound_begin
make_wav "$SCEN_DIR/long.wav" 60000
write_sound_settings "$SETTINGS" 3600000 300000 0 0 0 0 1 "$(win_path "$SCEN_DIR/long.wav")"

# start_with_hung_sound : the program runs, its icon is up and its sound process is stopped.
start_with_hung_sound() {
    app_start
    wait_for 15 "no tray icon" has_tray_icon
    stop_sound_process
}

for signal in TERM INT HUP KILL; do
    start_with_hung_sound
    kill -s "$signal" "$(_app_pid)"
    log "SIG$signal to the program"
    wait_desktop_exit 15
    want=0
    [ "$signal" = KILL ] && want=$((128 + 9))
    check "SIG$signal: the program ends with status $want (got $APP_RC)" test "$APP_RC" = "$want"
    wait_for 5 "SIG$signal: the stopped sound process $SOUND_PID outlives the program" not pid_alive "$SOUND_PID"
    log "ok: SIG$signal: no sound process left"
    wait_for 5 "SIG$signal: the tray icon stays after the end" not has_tray_icon
done

# As under nohup: SIGHUP ignored from the start stays ignored; SIGTERM still ends it.
trap '' HUP
app_start
trap - HUP
wait_for 15 "no tray icon" has_tray_icon
kill -s HUP "$(_app_pid)"
still_running_for 3
kill -s TERM "$(_app_pid)"
wait_desktop_exit 15
check "SIGTERM after an ignored SIGHUP: status 0 (got $APP_RC)" test "$APP_RC" = 0
