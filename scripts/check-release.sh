#!/usr/bin/env bash
# Lists the player's download Kolmun-<version>-win32.zip and checks what is in it: exactly the stripped
# 32-bit Kolmun.exe without a build time, mode 0755, LIESMICH.txt (UTF-8 with byte-order mark,
# Windows line ends) and LICENSE, both 0644.
# Usage: check-release.sh BUILD_DIR_OR_ZIP  (a build directory of the win32 preset, or the archive itself)
set -euo pipefail
target=${1:?usage: check-release.sh BUILD_DIR_OR_ZIP}
if [ -d "$target" ]; then
  shopt -s nullglob
  archives=("$target"/Kolmun-*-win32.zip)
  [ ${#archives[@]} -eq 1 ] || { echo "FAIL expected one Kolmun-*-win32.zip in $target, found ${#archives[@]}"; exit 1; }
  zip=${archives[0]}
else
  zip=$target
fi
zip=$(cd "$(dirname "$zip")" && pwd)/$(basename "$zip")
version=$(sed -n 's/^project(Kolmun VERSION \([0-9]*\.[0-9]*\)\..*/\1/p' "$(dirname "$0")/../CMakeLists.txt")

status=0
ok() { echo "ok   $1"; }
fail() { echo "FAIL $1"; status=1; }

[ "$(basename "$zip")" = "Kolmun-$version-win32.zip" ] && ok "archive named for version $version" \
  || fail "archive $(basename "$zip") is not named Kolmun-$version-win32.zip"

echo "Content of $(basename "$zip"):"
listing=$(cmake -E tar tvf "$zip")
sed 's/^/     /' <<<"$listing"
names=$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')
[ "$names" = "Kolmun.exe LICENSE LIESMICH.txt " ] && ok "exactly Kolmun.exe, LIESMICH.txt and LICENSE" \
  || fail "unexpected content: $names"

# The program must unpack as one (a Unix file manager, or Wine started from a shell, runs no file
# without its execute bit); the texts unpack as plain files.
mode_of() { awk -v name="$1" '$NF == name { print $1 }' <<<"$listing"; }
for entry in Kolmun.exe:-rwxr-xr-x LIESMICH.txt:-rw-r--r-- LICENSE:-rw-r--r--; do
  name=${entry%%:*}
  wanted=${entry#*:}
  mode=$(mode_of "$name")
  [ "$mode" = "$wanted" ] && ok "$name unpacks with mode $wanted" \
    || fail "$name unpacks with mode ${mode:-none}, not $wanted"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
(cd "$scratch" && cmake -E tar xf "$zip")

# Reads an unsigned little-endian number of $3 bytes at offset $2 of file $1.
number() { od -An -t "u$3" -j "$2" -N "$3" --endian=little "$1" | tr -d ' '; }

exe=$scratch/Kolmun.exe
if [ -f "$exe" ]; then
  pe=$(number "$exe" 60 4)
  signature=$(od -An -c -j "$pe" -N 4 "$exe" | tr -d ' ')
  machine=$(number "$exe" $((pe + 4)) 2)
  link_time=$(number "$exe" $((pe + 8)) 4)
  symbol_count=$(number "$exe" $((pe + 16)) 4)
  magic=$(number "$exe" $((pe + 24)) 2)
  subsystem=$(number "$exe" $((pe + 24 + 68)) 2)
  [ "$signature" = 'PE\0\0' ] && [ "$machine" = 332 ] && [ "$magic" = 267 ] && ok "Kolmun.exe is PE32 for i386" \
    || fail "Kolmun.exe is not a PE32 i386 program (machine $machine, magic $magic)"
  [ "$subsystem" = 2 ] && ok "Kolmun.exe is a GUI program" || fail "Kolmun.exe has subsystem $subsystem, not GUI (2)"
  # A build time would make every build's program differ from the release's sums.
  [ "$link_time" = 0 ] && ok "Kolmun.exe carries no build time" \
    || fail "Kolmun.exe carries a build time ($link_time) in its PE header"
  # strip leaves the symbol-table pointer at an empty string table; the count is what tells.
  [ "$symbol_count" = 0 ] && ok "Kolmun.exe has no symbols" \
    || fail "Kolmun.exe is not stripped ($symbol_count symbols)"
  if command -v i686-w64-mingw32-objdump >/dev/null; then
    debug=$(i686-w64-mingw32-objdump -h "$exe" | awk '$2 ~ /^\.debug/ {print $2}' | tr '\n' ' ')
    [ -z "$debug" ] && ok "Kolmun.exe has no debug sections" || fail "Kolmun.exe has debug sections: $debug"
  fi
else
  fail "Kolmun.exe missing"
fi

readme=$scratch/LIESMICH.txt
if [ -f "$readme" ]; then
  [ "$(head -c 3 "$readme" | od -An -t x1 | tr -d ' ')" = efbbbf ] && ok "LIESMICH.txt starts with a UTF-8 byte-order mark" \
    || fail "LIESMICH.txt has no UTF-8 byte-order mark"
  iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null 2>&1 && ok "LIESMICH.txt is valid UTF-8" || fail "LIESMICH.txt is not UTF-8"
  lines=$(wc -l <"$readme")
  crlf=$(grep -c $'\r$' "$readme" || true)
  [ "$lines" -gt 0 ] && [ "$crlf" = "$lines" ] && ok "LIESMICH.txt has Windows line ends" \
    || fail "LIESMICH.txt: $crlf of $lines lines end in CR LF"
  grep -q "Kolmun $version " "$readme" && ok "LIESMICH.txt names version $version" \
    || fail "LIESMICH.txt does not name version $version"
  ! grep -q '@[A-Z_]*@' "$readme" && ok "LIESMICH.txt has no unfilled placeholder" \
    || fail "LIESMICH.txt has an unfilled placeholder"
fi
if [ -f "$scratch/LICENSE" ]; then
  grep -q 'MIT License' "$scratch/LICENSE" && grep -q 'Copyright (c) 2026 Die Kolmun-Entwickler' "$scratch/LICENSE" \
    && ok "LICENSE is the MIT license of the Kolmun developers" || fail "LICENSE is not the expected MIT license"
fi
exit $status
