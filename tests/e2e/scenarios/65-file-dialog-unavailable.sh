# shellcheck shell=bash disable=SC2034  # APP_EXE_NAME is read by lib.sh
# drivers: wine
# The sound schedule dialog's "..." when the system's common dialogs library cannot be
# loaded (the program loads it only then): an error box says the file-open dialog cannot
# be shown and why; after OK no file-open dialog appears, the sound schedule dialog is still
# there, and the program goes on.

DIALOG="マルチメディア再生ファイルの指定"
# A copy of the program under a name of its own, for which Wine refuses comdlg32.dll.
APP_EXE_NAME=pauzaro-nodialog.exe APP_PATH=$SCEN_DIR/pauzaro-nodialog.exe
cp "$BUILT_EXE" "$APP_PATH"
SETTINGS=$SCEN_DIR/pauzaro-nodialog.cnf
wine reg add 'HKCU\Software\Wine\AppDefaults\pauzaro-nodialog.exe\DllOverrides' /v comdlg32 /d "" /f \
    >"$SCEN_DIR/reg.log" 2>&1 || fail "cannot turn comdlg32.dll off: $(tail -1 "$SCEN_DIR/reg.log")"
write_settings "$SETTINGS" 3600000 60000 0 0    # no break during the scenario, no sounds

app_start
wait_shown "$TITLE" 20          # start-up window
wait_hidden "$TITLE" 8

tray_menu 2                     # サウンド設定
wait_shown "$DIALOG" 5
dialog_win=$WIN
click_client 716 348 "$dialog_win"      # the fallback row's "..."
wait_box 5
check "box shows the error icon" box_has_stop_icon
read_box
check "box says the file-open dialog cannot be shown ('$BOX_TEXT')" \
    grep -q "^ファイルを開くダイアログ" <<<"$BOX_TEXT"  # the OCR is not sure of every character
press_key Return "$BOX"
wait_no_box 3
check "no file-open dialog" not find_main "開く"
check "the sound schedule dialog is still shown" find_main "$DIALOG"
check "the program still runs" app_running
