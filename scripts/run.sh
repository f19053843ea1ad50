#!/usr/bin/env bash
# Quick start: installs what is missing, builds Kolmun.exe and starts it under Wine on this display.
# Kolmun runs in the current directory, so its settings file Kolmun.cfg lands there.
set -euo pipefail

if [ -z "${DISPLAY:-}" ]; then
  echo "No display to show Kolmun on: run it as 'xvfb-run scripts/run.sh', or solve on the command line with kolmun-solve (build/native/bin/kolmun-solve)." >&2
  exit 1
fi

repo=$(cd "$(dirname "$0")/.." && pwd)
"$repo/scripts/install-deps.sh" windows
(cd "$repo" && cmake --preset win64 >/dev/null && cmake --build build/win64 --target Kolmun >/dev/null)

export WINEARCH=win64 WINEDEBUG=-all
exec /usr/lib/wine/wine64 "$repo/build/win64/bin/Kolmun.exe"
