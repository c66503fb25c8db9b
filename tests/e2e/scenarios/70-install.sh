# shellcheck shell=bash disable=SC2034  # APP_PATH is read by app_start
# drivers: wine
# The x64 installer in a fresh prefix. A silent install puts the program, its two shortcuts
# and its Uninstall entry in place; the installed program starts and its tray icon comes up.
# Installing again over the running program ends it through its own window, replaces it and
# keeps a hand-written settings file byte for byte. A silent uninstall, again over the running
# program, removes the program, the shortcuts and the entry and keeps the settings file.
# Last, the installer run interactively shows its first page in Japanese, installs with the
# default choices and starts the program from its last page.

installer_begin
version=${TITLE##* }
installed_exe=$INST_DIR/$APP_EXE_NAME
installed_settings=$INST_DIR/$SETTINGS_NAME
installed_exe_win=$(windows_path_of "$installed_exe")
uninstaller=$INST_DIR/uninstall.exe

# ---- silent install
wine "$INSTALLER" /S >"$SCEN_DIR/install.out" 2>&1
check "silent install succeeds" test $? -eq 0
check "the installed program is the built one" same_file "$installed_exe" "$BUILT_EXE"
for text in "${INSTALLED_TEXTS[@]}" uninstall.exe; do
    check "$text is installed" test -s "$INST_DIR/$text"
done
check "no settings file is made" test ! -e "$installed_settings"
for link in "$START_MENU_LNK" "$STARTUP_LNK"; do
    check "shortcut $(basename "$(dirname "$link")")/$(basename "$link") exists" test -f "$link"
    target=$(lnk_target "$link")
    check "it starts $installed_exe_win (starts '$target')" test "$target" = "$installed_exe_win"
done

uninstall_entry || fail "no Uninstall entry $UNINSTALL_KEY"
log "Uninstall entry:"$'\n'"$UNINSTALL_VALUES"
expect_value() {
    local got; got=$(uninstall_value "$1")
    check "Uninstall entry $1 is '$2' (is '$got')" test "$got" = "$2"
}
expect_value DisplayName "パウザロ"
expect_value DisplayVersion "$version"
expect_value Publisher "パウザロ contributors"
expect_value DisplayIcon "$installed_exe_win,0"
expect_value UninstallString "\"$(windows_path_of "$uninstaller")\""
expect_value QuietUninstallString "\"$(windows_path_of "$uninstaller")\" /S"
size=$(uninstall_value EstimatedSize)
check "EstimatedSize is the size in KiB, about that of the exe (is $size)" \
    test $((size)) -ge $(( $(stat -c %s "$BUILT_EXE") / 1024 ))

# ---- the installed program runs, with a settings file written by hand
write_settings "$installed_settings" 1500000 120000 1
cp "$installed_settings" "$SCEN_DIR/settings.orig"
# One byte more makes the copy that runs now differ from what the upgrade installs.
printf 'x' >> "$installed_exe"
APP_PATH=$installed_exe
start_past_startup
wait_for 5 "no tray icon for the installed program" has_tray_icon
log "ok: the installed program runs, with its tray icon"

# ---- upgrade over the running program
run_in_desktop "$INSTALLER" /S
wait_process_done "$INSTALLER" 60 "the upgrade install"
check "the upgrade ended the running program" not app_running
check "the upgrade replaced the program" same_file "$installed_exe" "$BUILT_EXE"
check "the upgrade kept the settings file byte for byte" same_file "$installed_settings" "$SCEN_DIR/settings.orig"
check "both shortcuts are still there" test -f "$START_MENU_LNK" -a -f "$STARTUP_LNK"
wait_desktop_exit 20

# ---- silent uninstall over the running program
start_past_startup
run_in_desktop "$uninstaller" /S
# The uninstaller runs from a copy of itself in the temporary folder: wait for its work.
wait_for 60 "the uninstaller did not remove the program" not test -e "$installed_exe"
wait_for 20 "the uninstaller did not remove itself" not test -e "$uninstaller"
wait_app_exit 5
for text in "${INSTALLED_TEXTS[@]}"; do
    check "$text is removed" test ! -e "$INST_DIR/$text"
done
check "the Start-menu shortcut is removed" test ! -e "$START_MENU_LNK"
check "the Startup shortcut is removed" test ! -e "$STARTUP_LNK"
wait_for 10 "the Uninstall entry is still there" not uninstall_entry
check "a silent uninstall keeps the settings file" same_file "$installed_settings" "$SCEN_DIR/settings.orig"
wait_desktop_exit 20

# ---- the first page of the installer, interactive
run_in_desktop "$INSTALLER"
setup_title="パウザロ $version セットアップ"
# The window of the installer (its caption gains a space on the last page); sets WIN and geometry.
find_setup() {
    local w
    for w in $(xdotool search --name "$(_title_regex "$setup_title" | sed 's/\$$//')" 2>/dev/null); do
        geometry "$w" && [ "$GMAP" = IsViewable ] && [ "$GW" -ge 300 ] && { WIN=$w; return 0; }
    done
    return 1
}
# The first and the last page have the tall picture on their left; the others do not.
WIZARD_PICTURE=#00004C
wizard_picture_shown() {
    find_setup && screenshot "$SCEN_DIR/setup-root.png" &&
        [ "$(pixel "$SCEN_DIR/setup-root.png" $((GX + 20)) $((GY + 200)))" = "$WIZARD_PICTURE" ]
}
wait_for 20 "installer window '$setup_title' not shown" find_setup
wait_for 10 "the installer's first page is not drawn" wizard_picture_shown
wait_settled "$WIN"   # the texts are drawn after the picture
convert "$SHOT" -crop "${GW}x${GH}+${SX}+${SY}" +repage "$SCEN_DIR/installer.png"
# Kept with the results: it is the picture of the installer in the README (docs/installer.png).
[ -n "${SCEN_RESULTS:-}" ] && cp "$SCEN_DIR/installer.png" "$SCEN_RESULTS/installer.png"
# The welcome page's heading, right of the picture.
convert "$SCEN_DIR/installer.png" -crop "$((GW - 180))x70+175+30" +repage -colorspace Gray -resize 300% \
    -bordercolor white -border 16 "$SCEN_DIR/setup-heading.png"
heading=$(tesseract "$SCEN_DIR/setup-heading.png" - -l jpn --psm 6 2>/dev/null | tr -d '[:space:]')
log "ocr heading: '$heading'"
check "the welcome page reads in Japanese ('$heading')" grep -q 'ようこそ' <<<"$heading"
# Below it, what this installer does.
convert "$SCEN_DIR/installer.png" -crop "$((GW - 180))x180+175+85" +repage -colorspace Gray -resize 300% \
    -bordercolor white -border 16 "$SCEN_DIR/setup-text.png"
text=$(tesseract "$SCEN_DIR/setup-text.png" - -l jpn --psm 6 2>/dev/null | tr -d '[:space:]')
log "ocr welcome text: '$text'"
for phrase in このユーザーだけのためにインストールします ショートカット ログオン そのまま残ります; do
    check "the welcome page says '$phrase'" grep -q "$phrase" <<<"$text"
done
check "the welcome page does not ask to close other applications" not grep -q 'アプリケーション' <<<"$text"
check "the installer's close box is drawn as a cross (Wine's symbol font)" \
    close_glyph_is_cross "$SCEN_DIR/installer.png" $((GW - 19)) 6

# ---- through the pages with the default choices; the last page starts the program
for _page in welcome components folder; do
    wait_settled "$WIN"
    press_key Return "$WIN"
    wait_for 10 "the installer stayed on its $_page page" look_changed "$WIN" "$SETTLED_LOOK"
done
wait_for 30 "the interactive install did not finish" test -f "$STARTUP_LNK"
wait_for 10 "the installer's last page is not shown" wizard_picture_shown
press_key Return "$WIN"        # 完了, with パウザロを起動する ticked
wait_for 20 "the last page did not start the program" find_main "$TITLE"
check "the program that runs is the installed one" process_running "$installed_exe_win"
