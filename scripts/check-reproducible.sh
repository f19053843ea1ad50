#!/usr/bin/env bash
# Checks that the release is the same bytes from every build: builds it here (scripts/release.sh)
# and once more from a copy of this tree in another folder, in another time zone and under another
# umask, compares every release file byte for byte, the Kolmun.exe in the archive too, and checks
# the release's SHA256SUMS with "sha256sum -c". The copy holds the files as they are here, changes
# not yet committed included.
# Usage: check-reproducible.sh
#        check-reproducible.sh --compare TREE OTHER_TREE   (only the comparison of two trees' builds,
#                                                          for a test of this check)
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(Kolmun VERSION \([0-9]*\.[0-9]*\)\..*/\1/p' CMakeLists.txt)
# The release's files, relative to the tree that built them.
files=("build/win32/release/Kolmun-$version-win32/Kolmun.exe"
       build/release/{"Kolmun-$version-win32.zip","Kolmun-$version-site.zip","Kolmun-$version-web.html",SHA256SUMS})

status=0
ok() { echo "ok   $1"; }
fail() { echo "FAIL $1"; status=1; }

# Compares the release built in tree $1 with the one built in tree $2, and checks tree $1's
# SHA256SUMS as a player who downloaded the release would, in the folder $3.
compare_releases() {
  local first=$1 second=$2 download=$3 file listed expected
  # A tree compared with itself would pass whatever its build.
  if [ "$(realpath "$first")" = "$(realpath "$second")" ]; then
    fail "both builds are the one in $(realpath "$first")"
  fi
  for file in "${files[@]}"; do
    if cmp -s "$first/$file" "$second/$file"; then
      ok "$(basename "$file") is the same bytes from both builds"
    else
      fail "$(basename "$file") differs between the builds ($(cmp -l "$first/$file" "$second/$file" 2>&1 | wc -l) bytes)"
    fi
  done

  # What a player has who downloaded everything and unpacked the archive beside the list.
  mkdir -p "$download"
  cp "$first"/build/release/* "$download/"
  (cd "$download" && cmake -E tar xf "Kolmun-$version-win32.zip" Kolmun.exe)
  if (cd "$download" && sha256sum --strict -c SHA256SUMS); then
    ok "SHA256SUMS matches the release"
  else
    fail "SHA256SUMS does not match the release"
  fi
  listed=$(cut -d' ' -f3- "$first/build/release/SHA256SUMS" | LC_ALL=C sort | tr '\n' ' ')
  expected="Kolmun-$version-site.zip Kolmun-$version-web.html Kolmun-$version-win32.zip Kolmun.exe "
  if [ "$listed" = "$expected" ]; then
    ok "SHA256SUMS names the four release files"
  else
    fail "SHA256SUMS names: $listed"
  fi
}

scratch=$(mktemp -d /tmp/kolmun-second-build-XXXXXXXX)
trap 'rm -rf "$scratch"' EXIT

if [ "${1:-}" = --compare ]; then
  [ $# -eq 3 ] || { echo "usage: check-reproducible.sh --compare TREE OTHER_TREE" >&2; exit 2; }
  compare_releases "$2" "$3" "$scratch/download"
  exit $status
fi

echo "== the release, built here"
scripts/release.sh
copy=$scratch/tree
mkdir "$copy"
git ls-files -z --cached --others --exclude-standard \
  | while IFS= read -r -d '' file; do [ ! -e "$file" ] || printf '%s\0' "$file"; done \
  | tar --null -T - -cf - | tar -xf - -C "$copy"
echo "== the release, built again in $copy"
start=$SECONDS
# A time zone of a whole number of hours and three quarters, given by its rule: no zone files needed.
(cd "$copy" && umask 077 && TZ=KOL-5:45 scripts/release.sh)
echo "The second build took $((SECONDS - start)) s"

compare_releases . "$copy" "$scratch/download"
exit $status
