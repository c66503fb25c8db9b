#!/usr/bin/env bash
# scripts/setup.sh beside another package manager: while another process holds a package
# lock it waits, says which process holds which lock, and runs apt-get only once the lock
# is free; after --lock-wait seconds it gives up with a message, having run nothing.
#
# It runs in a mount namespace of its own whose package folders are empty, so that the
# machine's real locks are neither seen nor taken; apt-get, dpkg-query and localedef are
# stubs (dpkg-query finds nothing installed, apt-get notes each call and whether a lock
# was held then).
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)

if [ "${1:-}" != --inside ]; then
  as_root=()
  [ "$(id -u)" -eq 0 ] || as_root=(--map-root-user)
  exec unshare --mount --propagation private "${as_root[@]}" bash "$0" --inside
fi

for folder in /var/lib/dpkg /var/lib/apt/lists /var/cache/apt/archives; do
  mkdir -p "$folder" && mount -t tmpfs tmpfs "$folder" || { echo "FAIL cannot mount a private $folder"; exit 1; }
  touch "$folder/lock"
done
touch /var/lib/dpkg/lock-frontend

work=$(mktemp -d /tmp/pauzaro-setup-lock.XXXXXX)
holder=''
trap '[ -n "$holder" ] && kill "$holder" 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/apt-get" <<EOF
#!/bin/sh
if ! flock -n /var/lib/dpkg/lock-frontend true || ! python3 -c 'import fcntl, sys; fcntl.lockf(open("/var/lib/apt/lists/lock", "w"), fcntl.LOCK_EX | fcntl.LOCK_NB)' 2>/dev/null; then
  echo "apt-get \$* while a lock was held" >>"$work/called"
else
  echo "apt-get \$*" >>"$work/called"
fi
EOF
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/localedef"
chmod +x "$work/bin"/*

failed=0
result() {
  if [ -n "$2" ]; then echo "FAIL $1: $2"; failed=$((failed + 1)); else echo "PASS $1"; fi
}

# hold LOCK SECONDS : another process holds LOCK for that long, as dpkg and apt do (fcntl);
# waits until it does.
hold() {
  python3 -c 'import fcntl, sys, time
f = open(sys.argv[1], "w"); fcntl.lockf(f, fcntl.LOCK_EX); open(sys.argv[3], "w").close(); time.sleep(float(sys.argv[2]))' \
    "$1" "$2" "$work/holding" &
  holder=$!
  for _ in $(seq 50); do [ -e "$work/holding" ] && break; sleep 0.1; done
  rm -f "$work/holding"
}

# setup ARGUMENTS... : runs scripts/setup.sh with the stubs; its status in $status, its
# output in $work/out and $work/err, how long it took in $took (seconds).
setup() {
  rm -f "$work/called"
  local start=$SECONDS
  PATH="$work/bin:$PATH" bash "$root/scripts/setup.sh" "$@" >"$work/out" 2>"$work/err"
  status=$? took=$((SECONDS - start))
}

# 1. Another apt-get updates its lists for 4 s: setup waits, names the holder, then installs.
hold /var/lib/apt/lists/lock 4
setup --lock-wait 60
problem=''
if [ "$status" != 0 ]; then problem="status $status: $(head -c 300 "$work/err")"
elif ! grep -q "^Waiting for the package lock: process $holder (python3) holding /var/lib/apt/lists/lock" "$work/out"; then
  problem="no word of the holder: $(head -c 300 "$work/out")"
elif grep -q 'while a lock was held' "$work/called"; then problem="$(grep -m1 'while' "$work/called")"
elif ! grep -q '^apt-get .*update' "$work/called" || ! grep -q '^apt-get .*install' "$work/called"; then
  problem="apt-get not run for update and install: $(tr '\n' ';' <"$work/called")"
elif [ "$took" -lt 3 ]; then problem="done after ${took}s, before the lock was free"
fi
result "setup.sh waits for a held lists lock, names it, then installs" "$problem"
wait "$holder" 2>/dev/null

# 2. dpkg's lock stays held: after --lock-wait 3 setup gives up, having run nothing.
hold /var/lib/dpkg/lock-frontend 60
setup --lock-wait 3
problem=''
if [ "$status" = 0 ]; then problem="status 0"
elif ! grep -q "gave up after 3s: the package lock is still held by process $holder (python3)" "$work/err"; then
  problem="no reason given: $(head -c 300 "$work/err")"
elif [ -s "$work/called" ]; then problem="ran $(head -1 "$work/called")"
elif [ "$took" -lt 3 ] || [ "$took" -gt 20 ]; then problem="gave up after ${took}s"
fi
result "setup.sh gives up on a lock held beyond --lock-wait, running nothing" "$problem"
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
holder=''

echo "2 cases, $failed failed"
[ "$failed" -eq 0 ]
