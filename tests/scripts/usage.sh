#!/usr/bin/env bash
# Every script in scripts/ answers --help and -h with its usage on stdout (status 0) and an
# argument it does not take with its usage on stderr (status 2), before it installs, builds or
# starts anything: the commands that would are stubs here that note being called.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/pauzaro-usage.XXXXXX)
trap 'rm -rf "$work"' EXIT

mkdir "$work/bin"
for command in apt-get dpkg-query sudo localedef cmake ctest ninja flock gcc python3 \
               Xvfb trayer xdpyinfo xdotool wine wineboot wineserver; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$command" "$work/called" >"$work/bin/$command"
  chmod +x "$work/bin/$command"
done

# SCRIPT STATUS ARGUMENTS...
cases=()
for script in "$root"/scripts/*.sh; do
  name=$(basename "$script")
  cases+=("$name 0 --help" "$name 0 -h" "$name 2 --no-such-option")
done
cases+=(
  "setup.sh 2 --lock-wait"
  "setup.sh 2 --lock-wait soon"
  "setup.sh 2 --lock-wait 60 --help"
  "setup.sh 2 program everything"
  "setup.sh 2 wine --lock-wait"
  "run.sh 2 --wine --no-such-option"
  "run.sh 0 --wine --help"
  "run.sh 2 --native"
  "run-wine.sh 2 --wine"
  "fuzz.sh 2 ten"
  "fuzz.sh 2 60 60"
  "fuzz.sh 2 -60"
  "random-use.sh 2 many"
  "random-use.sh 2 1000 1000"
  "random-use.sh 2 --seed"
  "random-use.sh 2 --seed soon"
  "random-use.sh 2 --seed 5 1000 1000"
  "random-use.sh 0 --seed 5 --help"
  "bench.sh 2 --runs"
  "bench.sh 2 --runs none"
  "bench.sh 2 --only"
  "bench.sh 2 --only everything"
  "bench.sh 2 --subject lonely"
  "bench.sh 2 --short --no-such-option"
  "bench.sh 0 --short --help"
)

failed=0
for case in "${cases[@]}"; do
  read -r name want args <<<"$case"
  rm -f "$work/called"
  # shellcheck disable=SC2086  # the arguments are words
  (cd "$work" && PATH="$work/bin:$PATH" "$root/scripts/$name" $args >"$work/out" 2>"$work/err")
  status=$?
  if [ "$want" = 0 ]; then usage_in=$work/out quiet=$work/err; else usage_in=$work/err quiet=$work/out; fi
  problem=''
  if [ "$status" != "$want" ]; then problem="status $status"
  elif ! head -1 "$usage_in" | grep -q '^Usage: scripts/'; then problem="no usage on $(basename "$usage_in")"
  elif [ -s "$quiet" ]; then problem="$(basename "$quiet") not empty: $(head -c 200 "$quiet")"
  elif [ -s "$work/called" ]; then problem="ran $(head -1 "$work/called")"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL scripts/$name $args: $problem (expected status $want)"
    failed=$((failed + 1))
  else
    echo "PASS scripts/$name $args"
  fi
done
echo "${#cases[@]} cases, $failed failed"
[ "$failed" -eq 0 ]
