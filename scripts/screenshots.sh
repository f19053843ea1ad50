#!/usr/bin/env bash
# Makes the pictures in docs/screenshots/: Kolmun's windows under a private Xvfb, each cut from the
# screen, once at 96 DPI (NAME.png) and once at 144 DPI, 150 % scaling (NAME-144dpi.png). They show
# the player's 32-bit Kolmun.exe from the release archive (build/win32, built if needed); where this
# machine runs no 32-bit program, the x86_64 one of the win64 build, and the script says so.
# Usage: scripts/screenshots.sh [BUILD_DIR]   (a win64 build for the shots program and the x86_64
# Kolmun.exe; default build/win64, built if needed)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
# ImageMagick 6 by its Debian names, which no other program called convert or import can shadow.
import=/usr/bin/import-im6.q16
convert=/usr/bin/convert-im6.q16

if [ "${1:-}" = --in-session ]; then
  # Second stage, inside the Wine session: the shots program opens the windows and waits for each
  # picture; NAME.ready holds the window's geometry, NAME.done lets it go on.
  build=$2 out=$3 work=$4 suffix=$5
  cd "$work"
  /usr/lib/wine/wine64 "$build/bin/kolmun_e2e_shots.exe" >shots.log 2>&1 &
  shots=$!
  while kill -0 "$shots" 2>/dev/null; do
    for ready in *.ready; do
      [ -e "$ready" ] || continue
      name=${ready%.ready}
      "$import" -window root "$work/screen.png"
      "$convert" "$work/screen.png" -crop "$(cat "$ready")" +repage "$out/$name$suffix.png"
      echo "$out/$name$suffix.png"
      rm "$ready"
      touch "$name.done"
    done
    sleep 0.05
  done
  wait "$shots" || { cat shots.log >&2; exit 1; }
  exit 0
fi

"$repo/scripts/install-deps.sh" screenshots
build=$(realpath -m "${1:-$repo/build/win64}")
if [ ! -f "$build/bin/kolmun_e2e_shots.exe" ]; then
  (cd "$repo" && cmake --preset win64 >/dev/null)
fi
cmake --build "$build" --target Kolmun kolmun_e2e_shots >/dev/null
out=$repo/docs/screenshots
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/96dpi" "$work/144dpi"
if ! reason=$("$repo/scripts/runs-32bit.sh"); then
  unset KOLMUN_E2E_PROGRAM
elif [ ! -x /usr/lib/wine/wine ]; then
  reason="the 32-bit Wine is not installed"
  unset KOLMUN_E2E_PROGRAM
else
  reason=""
  (cd "$repo" && cmake --preset win32 >/dev/null && cmake --build build/win32 --target release >/dev/null)
  mkdir "$work/program"
  (cd "$work/program" && cmake -E tar xf "$repo"/build/win32/Kolmun-*-win32.zip)
  # The shots program takes it from here, as a Windows path (Wine shows the Unix root as Z:).
  export KOLMUN_E2E_PROGRAM="Z:${work//\//\\}\\program\\Kolmun.exe"
fi
[ -z "$reason" ] || echo "screenshots: the x86_64 Kolmun.exe is shown ($reason)" >&2
"$repo/scripts/wine-session.sh" "$0" --in-session "$build" "$out" "$work/96dpi" ""
# The DPI belongs to the prefix, so 144 DPI has a prefix of its own.
KOLMUN_WINEPREFIX=$repo/build/wineprefix-144dpi KOLMUN_WINE_DPI=144 \
  "$repo/scripts/wine-session.sh" "$0" --in-session "$build" "$out" "$work/144dpi" -144dpi
