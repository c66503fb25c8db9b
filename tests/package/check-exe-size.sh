#!/bin/bash
# check-exe-size.sh EXE LIMIT : the stripped release executable holds at most LIMIT bytes.
# Over it, the linker's map beside it (pauzaro.map) tells what each part comes from.
set -u
exe=$1 limit=$2
size=$(stat -c %s "$exe") || exit 1
echo "$exe: $size bytes (at most $limit)"
if [ "$size" -gt "$limit" ]; then
    echo "FAIL: $((size - limit)) bytes too many; $(dirname "$exe")/pauzaro.map tells what each part comes from"
    exit 1
fi
