#!/usr/bin/env bash
# Quick start: installs what is missing, builds Kolmun.exe and starts it under Wine on this display.
# Kolmun runs in the current directory, so its settings file Kolmun.cfg lands there.
set -euo pipefail

# Nothing is installed or built yet on a fresh machine, so the hint gives every step.
if [ -z "${DISPLAY:-}" ]; then
  cat >&2 <<'HINT'
No display to show Kolmun on. Start it on a virtual display:
  scripts/install-deps.sh windows && xvfb-run scripts/run.sh
or solve on the command line with kolmun-solve:
  scripts/install-deps.sh core && cmake --preset native && cmake --build build/native --target kolmun-solve
  build/native/bin/kolmun-solve --help
HINT
  exit 1
fi

repo=$(cd "$(dirname "$0")/.." && pwd)
"$repo/scripts/install-deps.sh" windows
(cd "$repo" && cmake --preset win64 >/dev/null && cmake --build build/win64 --target Kolmun >/dev/null)

export WINEARCH=win64 WINEDEBUG=-all
exec /usr/lib/wine/wine64 "$repo/build/win64/bin/Kolmun.exe"
