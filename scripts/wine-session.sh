#!/usr/bin/env bash
# Runs a command inside a throw-away Wine session: own Xvfb display, prepared prefix, cleaned up after.
# Usage: scripts/wine-session.sh COMMAND [ARGS...]   e.g. scripts/wine-session.sh ctest --test-dir build/win64
# KOLMUN_WINEPREFIX overrides the prefix (default: build/wineprefix of the repository). A session
# restarts the prefix's Wine server: sessions that run side by side need a prefix each.
# KOLMUN_WINE_DPI sets the prefix's screen DPI (default 96), e.g. 144 for 150 % scaling; the setting
# stays with the prefix, so give each DPI a prefix of its own.
# Where the machine runs 32-bit programs (scripts/runs-32bit.sh) and the 32-bit Wine is installed,
# the prefix runs 32-bit Windows programs beside 64-bit ones; a prefix made before that is made anew.
set -uo pipefail

[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }

repo=$(cd "$(dirname "$0")/.." && pwd)
wine_dir=/usr/lib/wine
export WINEPREFIX=${KOLMUN_WINEPREFIX:-$repo/build/wineprefix}
export WINEDEBUG=-all
dpi=${KOLMUN_WINE_DPI:-96}
# The wine64 loader lives outside PATH on Debian; tools that start Windows programs look for it here.
export PATH=$wine_dir:$PATH

xvfb_pid=""
display_file=""
command_pid=""
cleanup() {
  [ -z "$command_pid" ] || kill -TERM "$command_pid" 2>/dev/null || true
  "$wine_dir/wineserver" -k >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  [ -z "$display_file" ] || rm -f "$display_file"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Let Xvfb pick a free display itself and tell us which one, so parallel sessions never collide.
display_file=$(mktemp)
exec {display_fd}>"$display_file"
Xvfb -displayfd "$display_fd" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec {display_fd}>&-
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || { echo "wine-session: Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$display_file" ] || { echo "wine-session: Xvfb gave no display" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$display_file")"

# wineboot fills the prefix's 32-bit system folder (syswow64) only when the 32-bit Wine is there and
# WINEARCH does not ask for a purely 64-bit prefix. Without that folder no 32-bit program starts, so
# a prefix of ours made before the 32-bit Wine was installed is thrown away.
if [ -x "$wine_dir/wine" ] && "$repo/scripts/runs-32bit.sh" >/dev/null; then
  unset WINEARCH
  if [ -f "$WINEPREFIX/.kolmun-ready" ] &&
    [ ! -f "$WINEPREFIX/drive_c/windows/syswow64/kernel32.dll" ]; then
    "$wine_dir/wineserver" -k >/dev/null 2>&1 || true
    rm -rf "$WINEPREFIX"
  fi
else
  export WINEARCH=win64
fi

mkdir -p "$WINEPREFIX"
# A server left over from an earlier run would ignore -p; start a fresh persistent one. It keeps the
# registry in memory and saves it when the cleanup stops it.
"$wine_dir/wineserver" -k >/dev/null 2>&1 || true
"$wine_dir/wineserver" -p

if [ ! -f "$WINEPREFIX/.kolmun-ready" ]; then
  mkdir -p "$WINEPREFIX"
  # Wine's helpers inherit stderr and keep a pipe open for seconds: send their output to a file.
  "$wine_dir/wine64" wineboot -i >"$WINEPREFIX/wineboot.log" 2>&1 || {
    echo "wine-session: wineboot failed, see $WINEPREFIX/wineboot.log" >&2
    exit 1
  }
  # Without a window manager Wine waits ~2 s after each closed window unless it manages none.
  "$wine_dir/wine64" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
    >>"$WINEPREFIX/wineboot.log" 2>&1
  # Caption buttons are drawn with Marlett; without it they show as letters.
  if [ -f /usr/share/wine/fonts/marlett.ttf ]; then
    mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
  touch "$WINEPREFIX/.kolmun-ready"
fi

# The screen DPI, as the display settings of Windows store it; the ready mark remembers it. A new
# prefix gets here too.
if [ "$(cat "$WINEPREFIX/.kolmun-ready")" != "dpi=$dpi" ]; then
  "$wine_dir/wine64" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
    >>"$WINEPREFIX/wineboot.log" 2>&1
  echo "dpi=$dpi" >"$WINEPREFIX/.kolmun-ready"
  # The DPI takes effect only with a new server. A new prefix, too, goes on setting itself up in
  # the background after wineboot returns, and a session run on top of that (a second
  # services.exe, a desktop that keeps failing) slows every window program by seconds more each
  # time until they time out. Stop it all (the registry is saved on the way) and start afresh, as
  # any later session does.
  "$wine_dir/wineserver" -k >/dev/null 2>&1 || true
  "$wine_dir/wineserver" -w
  "$wine_dir/wineserver" -p
fi

# Start Wine's background processes now, with their output in a file: started later by a test run,
# they would inherit its pipes and hold them open, and ctest would wait for them.
"$wine_dir/wine64" wineboot >"$WINEPREFIX/session.log" 2>&1

# In the background, so that an interrupt is handled at once and not after the command has ended.
"$@" &
command_pid=$!
wait "$command_pid"
status=$?
command_pid=""
exit $status
