#!/bin/bash
# check-zips.sh VERSION WIN64_BUILD_DIR WIN32_BUILD_DIR : the release zips of both architectures
# hold exactly the executable, the Japanese read-me and the licence in one folder; their
# executables are the ones built (PE32+ for x64, PE32 for x86), carry the version and the
# manifest, and call the same Windows functions.
set -u
version=$1 dir64=$2 dir32=$3
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d /tmp/pauzaro-zips.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
# check WHAT COMMAND... : prints "ok: WHAT" if COMMAND succeeds, else counts a failure.
check() {
    local what=$1; shift
    if "$@"; then echo "ok: $what"; else fail "$what"; return 1; fi
}

# imports OBJDUMP EXE : "dll!function" per line. Left out, as they differ by architecture: the
# C runtime (msvcrt), the 64-bit unwinding (Rtl*, RaiseException, __C_specific_handler) and the 32-bit runtime's
# own look-ups of libraries. The Ptr forms of the window-long calls are macros for the plain
# ones on 32-bit Windows.
imports() {
    "$1" -p "$2" | awk '/DLL Name:/ { dll = tolower($3) }
        /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ { print dll "!" $3 }' |
        grep -v -E -e '^msvcrt\.dll!' \
            -e '^kernel32\.dll!(Rtl[A-Za-z]+|RaiseException|__C_specific_handler|LoadLibraryA|GetModuleHandleA|FreeLibrary)$' |
        sed 's/LongPtr\([AW]\)$/Long\1/' | sort -u
}

check_zip() {  # ARCH BUILD_DIR OBJDUMP PE_MAGIC
    local arch=$1 dir=$2 objdump=$3 magic=$4
    local zip=$dir/pauzaro-$version-$arch.zip top=pauzaro-$version-$arch
    if [ ! -f "$zip" ]; then
        fail "$zip is missing: run cmake --build --preset $arch --target package"; return
    fi
    [ "$zip" -nt "$dir/pauzaro.exe" ] || fail "$zip is older than $dir/pauzaro.exe: package again"

    # The names as stored, with their UTF-8 flag: a Japanese name without it would be read
    # in the system's code page by some unzip tools.
    local names expected
    names=$(python3 - "$zip" <<'PY'
import sys, zipfile
for info in sorted(zipfile.ZipFile(sys.argv[1]).infolist(), key=lambda i: i.filename):
    utf8 = info.flag_bits & 0x800 or info.filename.isascii()
    print(info.filename + ('' if utf8 else ' (no UTF-8 flag)'))
PY
)
    expected=$(printf '%s\n' "$top/LICENSE.txt" "$top/pauzaro.exe" "$top/お読みください.txt" | LC_ALL=C sort)
    names=$(LC_ALL=C sort <<<"$names")
    check "$arch zip holds exactly ${expected//$'\n'/ }" test "$names" = "$expected" || echo "it holds: ${names//$'\n'/ }"

    mkdir -p "$work/$arch"
    python3 -m zipfile -e "$zip" "$work/$arch" || { fail "cannot unpack $zip"; return; }
    local exe=$work/$arch/$top/pauzaro.exe
    check "$arch zip has the built pauzaro.exe" cmp -s "$exe" "$dir/pauzaro.exe"
    check "$arch pauzaro.exe is $magic" grep -q "^Magic.*($magic)" <("$objdump" -p "$exe")

    local resources="${objdump%objdump}windres"
    local rc; rc=$("$resources" -i "$exe" -O rc 2>/dev/null)
    check "$arch version resource says $version" grep -q "VALUE \"ProductVersion\", \"$version\"" <<<"$rc"
    check "$arch manifest asks for asInvoker" grep -q 'requestedExecutionLevel level=""asInvoker""' <<<"$rc"
    # The 96-dpi layouts stay (not DPI aware); Windows 10 and later draw their text and
    # controls at the screen's resolution when it scales them.
    check "$arch manifest keeps the program unaware of DPI" grep -q '<dpiAware [^>]*>false</dpiAware>' <<<"$rc"
    check "$arch manifest asks for GDI scaling" \
        grep -q '<gdiScaling xmlns=""http://schemas.microsoft.com/SMI/2017/WindowsSettings"">true</gdiScaling>' <<<"$rc"

    imports "$objdump" "$exe" > "$work/$arch.imports"
    [ -s "$work/$arch.imports" ] || fail "no imports read from the $arch pauzaro.exe"

    local readme=$work/$arch/$top/お読みください.txt
    check "$arch read-me starts with a UTF-8 byte-order mark" cmp -s -n 3 "$readme" <(printf '\xef\xbb\xbf')
    check "$arch read-me has Windows line ends and names the settings file" grep -q $'pauzaro.cnf.*\r$' "$readme"
    check "$arch LICENSE.txt is the licence with Windows line ends" \
        cmp -s "$work/$arch/$top/LICENSE.txt" <(sed 's/$/\r/' "$source_dir/LICENSE")
}

check_zip win64 "$dir64" x86_64-w64-mingw32-objdump PE32+
check_zip win32 "$dir32" i686-w64-mingw32-objdump PE32
if [ -s "$work/win64.imports" ] && [ -s "$work/win32.imports" ]; then
    diff "$work/win64.imports" "$work/win32.imports" > "$work/imports.diff"
    check "both call the same $(wc -l < "$work/win64.imports") Windows functions" test ! -s "$work/imports.diff"
    [ -s "$work/imports.diff" ] && echo "(< win64, > win32)" && cat "$work/imports.diff"
fi
[ "$failures" -eq 0 ]
