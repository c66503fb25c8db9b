# shellcheck shell=bash
# One copy of the program runs per settings file. Started again while it runs (at log-in,
# then from the menu), the second start brings the running copy's window up, as
# "ウィンドウを開く" does, and ends at once with status 0: one icon, one countdown. A copy
# killed outright leaves nothing behind that blocks the next start, and copies in two
# folders, each with its own settings file, run side by side.

write_settings "$SETTINGS" 3600000 300000 0
settings_before=$(file_hash "$SETTINGS")

start_past_startup
wait_for 15 "no tray icon after the start-up window" has_tray_icon

start_copy "$APP_PATH" 20
check "the second start ends with status 0 (got $COPY_RC)" test "$COPY_RC" = 0
wait_shown "$TITLE" 10
wait_labels "パウザロ" "Quellmark 2.0.0" 3
wait_active 5                   # the user asked for it: it takes the keyboard
check "one copy runs" test "$(copies_running "$APP_PATH")" = 1
check "one tray icon" test "$(tray_icon_count)" = 1
check "the settings file is as it was" test "$(file_hash "$SETTINGS")" = "$settings_before"

# A crash: the next start is not blocked by anything the killed copy held.
app_kill
start_past_startup              # its own start-up window: it did not hand over
still_running_for 2

# Another folder with a settings file of its own runs beside it.
other=$E2E_WORK/s-$SCEN_NAME-other
mkdir -p "$other"
cp "$BUILT_EXE" "$other/$APP_EXE_NAME"
start_copy "$other/$APP_EXE_NAME" 6
check "a copy in another folder keeps running beside the first (got $COPY_RC)" test "$COPY_RC" = running
check "the first copy still runs" app_running
check "one copy in each folder" test "$(copies_running "$APP_PATH").$(copies_running "$other/$APP_EXE_NAME")" = 1.1
