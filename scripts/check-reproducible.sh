#!/usr/bin/env bash
# Checks that the release is the same bytes from every build: builds it here (scripts/release.sh)
# and once more from a copy of this tree in another folder, in another time zone and under another
# umask, compares every release file byte for byte, the Kolmun.exe in the archive too, and checks
# the release's SHA256SUMS with "sha256sum -c". The copy holds the files as they are here, changes
# not yet committed included.
# Usage: check-reproducible.sh
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(Kolmun VERSION \([0-9]*\.[0-9]*\)\..*/\1/p' CMakeLists.txt)
program=build/win32/release/Kolmun-$version-win32/Kolmun.exe
files=("$program" build/release/{"Kolmun-$version-win32.zip","Kolmun-$version-site.zip","Kolmun-$version-web.html",SHA256SUMS})

status=0
ok() { echo "ok   $1"; }
fail() { echo "FAIL $1"; status=1; }

copy=$(mktemp -d /tmp/kolmun-second-build-XXXXXXXX)
trap 'rm -rf "$copy"' EXIT

echo "== the release, built here"
scripts/release.sh
git ls-files -z --cached --others --exclude-standard \
  | while IFS= read -r -d '' file; do [ ! -e "$file" ] || printf '%s\0' "$file"; done \
  | tar --null -T - -cf - | tar -xf - -C "$copy"
echo "== the release, built again in $copy"
start=$SECONDS
# A time zone of a whole number of hours and three quarters, given by its rule: no zone files needed.
(cd "$copy" && umask 077 && TZ=KOL-5:45 scripts/release.sh)
echo "The second build took $((SECONDS - start)) s"

for file in "${files[@]}"; do
  if cmp -s "$file" "$copy/$file"; then
    ok "$(basename "$file") is the same bytes from both builds"
  else
    fail "$(basename "$file") differs between the builds ($(cmp -l "$file" "$copy/$file" 2>&1 | wc -l) bytes)"
  fi
done

# What a player has who downloaded everything and unpacked the archive beside the list.
download=$copy/download
mkdir "$download"
cp build/release/* "$download/"
(cd "$download" && cmake -E tar xf "Kolmun-$version-win32.zip" Kolmun.exe)
if (cd "$download" && sha256sum --strict -c SHA256SUMS); then
  ok "SHA256SUMS matches the release"
else
  fail "SHA256SUMS does not match the release"
fi
listed=$(cut -d' ' -f3- build/release/SHA256SUMS | LC_ALL=C sort | tr '\n' ' ')
expected="Kolmun-$version-site.zip Kolmun-$version-web.html Kolmun-$version-win32.zip Kolmun.exe "
[ "$listed" = "$expected" ] && ok "SHA256SUMS names the four release files" \
  || fail "SHA256SUMS names: $listed"
exit $status
