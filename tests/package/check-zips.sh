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
ok() { echo "ok: $*"; }

# imports OBJDUMP EXE : "dll!function" per line. The C runtime (msvcrt) and kernel32 carry the
# compiler's own start-up and unwinding, which differ by architecture, so they are left out;
# the Ptr forms of the window-long calls are macros for the plain ones on 32-bit Windows.
imports() {
    "$1" -p "$2" | awk '/DLL Name:/ { dll = tolower($3) }
        /^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_]/ { print dll "!" $3 }' |
        grep -v -e '^msvcrt\.dll!' -e '^kernel32\.dll!' | sed 's/LongPtr\([AW]\)$/Long\1/' | sort -u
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
    if [ "$names" = "$expected" ]; then ok "$arch zip holds $(tr '\n' ' ' <<<"$names")"
    else fail "$arch zip holds"$'\n'"$names"$'\n'"expected"$'\n'"$expected"; fi

    mkdir -p "$work/$arch" && python3 -m zipfile -e "$zip" "$work/$arch" || { fail "cannot unpack $zip"; return; }
    local exe=$work/$arch/$top/pauzaro.exe
    cmp -s "$exe" "$dir/pauzaro.exe" && ok "$arch zip has the built pauzaro.exe" \
        || fail "$arch zip's pauzaro.exe differs from $dir/pauzaro.exe"
    "$objdump" -p "$exe" | grep -q "^Magic.*($magic)" && ok "$arch pauzaro.exe is $magic" \
        || fail "$arch pauzaro.exe is not $magic"

    local resources="${objdump%objdump}windres"
    local rc; rc=$("$resources" -i "$exe" -O rc 2>/dev/null)
    grep -q "VALUE \"ProductVersion\", \"$version\"" <<<"$rc" && ok "$arch version resource says $version" \
        || fail "$arch pauzaro.exe has no version resource with ProductVersion $version"
    grep -q 'requestedExecutionLevel level=""asInvoker""' <<<"$rc" && ok "$arch manifest asks for asInvoker" \
        || fail "$arch pauzaro.exe has no manifest with asInvoker"

    imports "$objdump" "$exe" > "$work/$arch.imports"
    [ -s "$work/$arch.imports" ] || fail "no imports read from the $arch pauzaro.exe"

    local readme=$work/$arch/$top/お読みください.txt
    [ -f "$readme" ] && head -c 3 "$readme" | cmp -s - <(printf '\xef\xbb\xbf') && grep -q $'pauzaro.cnf.*\r$' "$readme" \
        && ok "$arch read-me is UTF-8 with a byte-order mark and Windows line ends" \
        || fail "$arch read-me lacks the byte-order mark, the Windows line ends or the settings file's name"
    cmp -s "$work/$arch/$top/LICENSE.txt" <(sed 's/$/\r/' "$source_dir/LICENSE") \
        && ok "$arch LICENSE.txt is the licence" || fail "$arch LICENSE.txt is not the licence with Windows line ends"
}

check_zip win64 "$dir64" x86_64-w64-mingw32-objdump PE32+
check_zip win32 "$dir32" i686-w64-mingw32-objdump PE32
if [ -s "$work/win64.imports" ] && [ -s "$work/win32.imports" ]; then
    if diff "$work/win64.imports" "$work/win32.imports" > "$work/imports.diff"; then
        ok "both call the same $(wc -l < "$work/win64.imports") Windows functions"
    else
        fail "the two executables call different Windows functions (< win64, > win32):"$'\n'"$(cat "$work/imports.diff")"
    fi
fi
[ "$failures" -eq 0 ]
