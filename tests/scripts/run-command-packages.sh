#!/usr/bin/env bash
# What the README's commands install on a fresh Debian machine, measured without installing:
# `scripts/run.sh` without a display, `scripts/run.sh --wine` and scripts/setup.sh as
# scripts/test.sh runs it. Each runs with stubs for apt-get, dpkg-query (nothing installed)
# and cmake, which note what they were asked; apt-get's simulation then resolves that list
# against the package lists of this machine (apt-get update made them; nothing is fetched)
# for a machine that has only Debian's base (its packages of priority "required", with what
# they need). It passes when the run commands ask for no package of the test world and
# build the program alone; it prints packages, download and unpacked size for each.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/pauzaro-run-packages.XXXXXX)
trap 'rm -rf "$work"' EXIT

if ! compgen -G '/var/lib/apt/lists/*_Packages*' >/dev/null; then
  echo "FAIL no package lists in /var/lib/apt/lists: run apt-get update (scripts/setup.sh does)"
  exit 1
fi

# apt_sim ARGUMENTS... : the real apt-get, simulating against the status file $work/status
# (nothing installed until the base is made); writes nothing of the machine's.
mkdir "$work/archives" && : >"$work/status"
apt_sim() {
  /usr/bin/apt-get -q -o Dir::State::status="$work/status" -o Dir::Cache::pkgcache= \
    -o Dir::Cache::srcpkgcache= -o Dir::Cache::Archives="$work/archives" \
    -o APT::Architectures="$(dpkg --print-architecture)" --no-install-recommends "$@"
}

# The base: Debian's required packages with what they depend on, as the lists give them.
mapfile -t base < <(apt_sim -s install '?priority(required)' 2>/dev/null | awk '$1 == "Inst" {print $2}')
if ((${#base[@]} < 20)); then
  echo "FAIL the base of Debian could not be resolved from the package lists (${#base[@]} packages)"
  exit 1
fi
apt-cache show --no-all-versions "${base[@]}" | sed 's/^Package: .*/&\nStatus: install ok installed/' >"$work/status.base"
mv "$work/status.base" "$work/status"

# Stubs: nothing is installed, apt-get and cmake note their arguments; a build stops the run.
mkdir "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/xdpyinfo"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/localedef"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
printf '#!/bin/sh\necho "$*" >>"%s/apt-get"\n' "$work" >"$work/bin/apt-get"
printf '#!/bin/sh\necho "$*" >>"%s/cmake"\ncase " $* " in *" --build "*) exit 1 ;; esac\n' "$work" >"$work/bin/cmake"
chmod +x "$work/bin"/*
# A copy of the scripts, so that their build folder and its lock are the test's own.
mkdir "$work/repo"
cp -r "$root/scripts" "$work/repo/"

failed=0
# measure NAME WORLD COMMAND... : runs the command with the stubs, then simulates installing
# what it asked for; fails on a package whose name matches the regular expression WORLD.
measure() {
  local name=$1 world=$2
  shift 2
  rm -f "$work/apt-get" "$work/cmake"
  (cd "$work/repo" && unset DISPLAY WAYLAND_DISPLAY &&
    PATH="$work/bin:$PATH" bash "$@" >"$work/out" 2>&1)
  local asked
  asked=$(sed -n 's/^.*install -y -q --no-install-recommends //p' "$work/apt-get" 2>/dev/null)
  if [ -z "$asked" ]; then
    echo "FAIL $name asked apt-get to install nothing: $(tail -3 "$work/out")"
    failed=$((failed + 1))
    return
  fi
  local -a packages
  read -r -a packages <<<"$asked"
  # The files apt-get would download, with their sizes: every package it would install.
  local uris=$work/uris.${#measured[@]}
  if ! apt_sim -qq --print-uris install "${packages[@]}" >"$uris" 2>"$work/err"; then
    echo "FAIL $name: apt-get cannot install what it asks for: $(head -c 300 "$work/err")"
    failed=$((failed + 1))
    return
  fi
  local -a installed
  mapfile -t installed < <(awk '{sub(/_.*/, "", $2); print $2}' "$uris")
  local stray
  stray=$(printf '%s\n' "${installed[@]}" | grep -E "$world" | tr '\n' ' ')
  if [ -n "$stray" ]; then
    echo "FAIL $name asks for packages of the test world: $stray"
    failed=$((failed + 1))
  fi
  printf '%s\n' "${installed[@]}" >"$work/installed.${#measured[@]}"
  measured+=("$name")
}
measured=()

# figures : packages, download and unpacked size of each command measured.
figures() {
  local sizes i
  sizes=$(cat "$work"/installed.* | sort -u | xargs apt-cache show --no-all-versions |
    awk '/^Package:/ {p = $2} /^Installed-Size:/ {print p, $2}')
  for i in "${!measured[@]}"; do
    awk -v name="${measured[i]}:" -v sizes="$sizes" '
      BEGIN { n = split(sizes, s, "\n"); for (j = 1; j <= n; j++) { split(s[j], f, " "); kb[f[1]] = f[2] } }
      FILENAME ~ /uris/ { bytes += $3; next }
      { count++; unpacked += kb[$1] }
      END { printf "%-22s %4d packages, %6.1f MB to download, %6.1f MB unpacked\n", name, count, bytes / 1e6, unpacked * 1024 / 1e6 }
    ' "$work/uris.$i" "$work/installed.$i"
  done
}

# pass_if NAME PROBLEM : prints PASS NAME, or FAIL NAME: PROBLEM and counts it.
pass_if() {
  if [ -n "$2" ]; then echo "FAIL $1: $2"; failed=$((failed + 1)); else echo "PASS $1"; fi
}

# What only the tests, their desktop sessions and the packages need.
tests_world='^(gnome-shell|plasma-|kwin-|mate-|marco|xfce4-|xfwm4|lxqt-|openbox|weston|sway|tesseract|imagemagick|lintian|clang|libclang|nsis|shellcheck|libgtest|librapidcheck|pulseaudio$)'
# builds_alone NAME PRESET : the command's build was the preset's program, not its tests.
builds_alone() {
  local built
  built=$(grep -- '--build' "$work/cmake" 2>/dev/null | tr '\n' ';')
  [ "$built" = "--build --preset $2 --target pauzaro;" ] && built=''
  pass_if "$1 builds the program alone" "${built:+it ran cmake $built}"
}

measure "scripts/run.sh" "$tests_world|^(wine|libwine|fonts-wine|.*mingw)" scripts/run.sh
builds_alone "scripts/run.sh" linux
measure "scripts/run.sh --wine" "$tests_world|^(qt6-|libqt6|libgstreamer1.0-dev)" scripts/run.sh --wine
builds_alone "scripts/run.sh --wine" win64
measure "scripts/test.sh" '^$' scripts/setup.sh
figures

[ "$failed" -eq 0 ]
