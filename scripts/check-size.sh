#!/usr/bin/env bash
# Checks that a Windows program file, stripped as the release strips it, stays within a size limit.
# Usage: check-size.sh PROGRAM.exe MAX_KB
set -euo pipefail
exe=${1:?usage: check-size.sh PROGRAM.exe MAX_KB}
max_kb=${2:?usage: check-size.sh PROGRAM.exe MAX_KB}
stripped=$(mktemp)
trap 'rm -f "$stripped"' EXIT
i686-w64-mingw32-strip --strip-all -o "$stripped" "$exe"
bytes=$(stat -c %s "$stripped")
if [ "$bytes" -le $((max_kb * 1024)) ]; then
  echo "ok   $(basename "$exe") stripped is $bytes bytes (limit $max_kb KB)"
else
  echo "FAIL $(basename "$exe") stripped is $bytes bytes, more than $max_kb KB"
  exit 1
fi
