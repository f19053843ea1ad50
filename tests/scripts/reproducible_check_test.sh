#!/usr/bin/env bash
# Checks that scripts/check-reproducible.sh can fail: two trees with the same small stand-in release
# must pass its comparison, a tree compared with itself must not, and a second tree whose file
# differs in one byte, one file at a time, must be reported by the file's name; so must a
# SHA256SUMS that does not match the files.
# Usage: tests/scripts/reproducible_check_test.sh   (from anywhere; needs no build)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
check=$repo/scripts/check-reproducible.sh
version=$(sed -n 's/^project(Kolmun VERSION \([0-9]*\.[0-9]*\)\..*/\1/p' "$repo/CMakeLists.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A release of a few bytes a file, laid out as scripts/release.sh leaves it in a tree.
make_release() {
  local program=$1/build/win32/release/Kolmun-$version-win32 release=$1/build/release
  mkdir -p "$program" "$release"
  printf 'MZ program\n' >"$program/Kolmun.exe"
  (cd "$program" && python3 "$repo/tools/make_zip.py" "$release/Kolmun-$version-win32.zip" Kolmun.exe)
  printf 'site\n' >"$release/Kolmun-$version-site.zip"
  printf '<!doctype html>\n' >"$release/Kolmun-$version-web.html"
  (cd "$program" && sha256sum Kolmun.exe) >"$release/SHA256SUMS"
  (cd "$release" && sha256sum "Kolmun-$version-win32.zip" "Kolmun-$version-site.zip" \
    "Kolmun-$version-web.html") >>"$release/SHA256SUMS"
}

# Turns the byte in the middle of a file into another one.
change_one_byte() {
  python3 - "$1" <<'PY'
import pathlib, sys
path = pathlib.Path(sys.argv[1])
data = bytearray(path.read_bytes())
data[len(data) // 2] ^= 0x01
path.write_bytes(bytes(data))
PY
}

make_release "$work/here"
cp -a "$work/here" "$work/same"
"$check" --compare "$work/here" "$work/same" >"$work/out" 2>&1 ||
  fail "two trees with the same release are reported as different: $(cat "$work/out")"

if "$check" --compare "$work/here" "$work/here/." >"$work/out" 2>&1; then
  fail "a tree compared with itself passes: $(cat "$work/out")"
fi

for file in build/win32/release/Kolmun-$version-win32/Kolmun.exe \
  build/release/{"Kolmun-$version-win32.zip","Kolmun-$version-site.zip","Kolmun-$version-web.html",SHA256SUMS}; do
  rm -rf "$work/other"
  cp -a "$work/here" "$work/other"
  change_one_byte "$work/other/$file"
  if "$check" --compare "$work/here" "$work/other" >"$work/out" 2>&1; then
    fail "a $(basename "$file") that differs in one byte passes: $(cat "$work/out")"
  fi
  grep -qxF "FAIL $(basename "$file") differs between the builds (1 bytes)" "$work/out" ||
    fail "a $(basename "$file") that differs in one byte is not named: $(cat "$work/out")"
done

# Sums that do not match what was downloaded, though both builds agree on them.
change_one_byte "$work/here/build/release/Kolmun-$version-web.html"
cp -a "$work/here/build/release/Kolmun-$version-web.html" "$work/same/build/release/"
if "$check" --compare "$work/here" "$work/same" >"$work/out" 2>&1; then
  fail "a release that its SHA256SUMS does not match passes: $(cat "$work/out")"
fi
grep -qxF "FAIL SHA256SUMS does not match the release" "$work/out" ||
  fail "a SHA256SUMS that does not match is not reported: $(cat "$work/out")"
echo "check-reproducible.sh reports a file that differs in one byte, and sums that do not match"
