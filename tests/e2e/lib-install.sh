# shellcheck shell=bash disable=SC2034  # globals are for the scenarios
# Helpers for the installer scenario: where the per-user installer puts things in the Wine
# prefix, its Uninstall entry, the targets of its shortcuts, and processes run in the desktop.

UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\pauzaro'
INSTALLED_TEXTS=("お読みください.txt" LICENSE.txt)

# installer_begin : INSTALLER (the x64 installer beside the built exe, of this version), and
# the places it installs to in the prefix: INST_DIR, START_MENU_LNK, STARTUP_LNK (Unix paths).
installer_begin() {
    INSTALLER=$(dirname "$BUILT_EXE")/pauzaro-${TITLE##* }-setup-x64.exe
    [ -f "$INSTALLER" ] || fail "no installer $INSTALLER: build it with cmake --build --preset win64 --target package"
    [ "$INSTALLER" -nt "$BUILT_EXE" ] || fail "$INSTALLER is older than $BUILT_EXE: package again"
    local profile
    profile=$(find "$WINEPREFIX/drive_c/users" -mindepth 1 -maxdepth 1 -type d ! -name Public | head -1)
    [ -n "$profile" ] || fail "no user profile in the Wine prefix"
    INST_DIR=$profile/AppData/Local/Programs/パウザロ
    local programs="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
    START_MENU_LNK=$programs/パウザロ.lnk
    STARTUP_LNK=$programs/StartUp/パウザロ.lnk
    log "installer $INSTALLER, installs to $INST_DIR"
}

# uninstall_entry : 0 if the Uninstall key exists; its values are in UNINSTALL_VALUES, one
# "name type data" line each, in UTF-8.
uninstall_entry() {
    local out
    out=$(wine reg query "$UNINSTALL_KEY" 2>/dev/null) || return 1
    UNINSTALL_VALUES=$(iconv -f CP932 -t UTF-8 <<<"$out" | tr -d '\r')
}

# uninstall_value NAME : prints the data of one value of the last uninstall_entry.
uninstall_value() {
    awk -v n="$1" '$1 == n { $1 = ""; $2 = ""; sub(/^ +/, ""); print }' <<<"$UNINSTALL_VALUES"
}

# lnk_target FILE : prints the local path a shell link points to (its LinkInfo), in UTF-8.
lnk_target() {
    "$PY" - "$1" <<'PYEOF'
import struct, sys
d = open(sys.argv[1], 'rb').read()
flags = struct.unpack_from('<I', d, 0x14)[0]
pos = 0x4C
if flags & 1:                                   # HasLinkTargetIDList
    pos += 2 + struct.unpack_from('<H', d, pos)[0]
if not flags & 2:                               # HasLinkInfo
    sys.exit('no LinkInfo in ' + sys.argv[1])
header = struct.unpack_from('<I', d, pos + 4)[0]
base, suffix = struct.unpack_from('<I', d, pos + 16)[0], struct.unpack_from('<I', d, pos + 24)[0]
def ansi(off):
    return d[pos + off:d.index(b'\0', pos + off)].decode('cp932')
def wide(off):
    end = pos + off
    while d[end:end + 2] != b'\0\0':
        end += 2
    return d[pos + off:end].decode('utf-16le')
if header >= 0x24:
    ubase, usuffix = struct.unpack_from('<II', d, pos + 28)
    print(wide(ubase) + wide(usuffix))
else:
    print(ansi(base) + ansi(suffix))
PYEOF
}

# windows_path_of UNIX_PATH : the path inside drive C: of the prefix as Windows names it.
windows_path_of() {
    local rel=${1#"$WINEPREFIX/drive_c"}
    printf 'C:%s\n' "${rel//\//\\}"
}

# run_in_desktop EXE [ARGS...] : start EXE (a Unix path) in the program's virtual desktop,
# where it can see the program's windows; does not wait.
run_in_desktop() {
    local exe=$1; shift
    (cd "$SCEN_DIR" && exec wine explorer "$DESKTOP_ARG" "$(win_path "$exe")" "$@" >>"$SCEN_DIR/.desktop-runs" 2>&1) &
    log "started $(basename "$exe") $* in the desktop"
}

# wait_process_done EXE TIMEOUT WHAT : the Wine process of EXE (a Unix path) has come and gone.
wait_process_done() {
    local win; win=$(win_path "$1")
    wait_for 10 "$3 did not start" process_running "$win"
    wait_for "$2" "$3 did not finish" not process_running "$win"
}
