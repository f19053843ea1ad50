#!/usr/bin/env bash
# Checks that the release archive keeps the program a program, and that scripts/check-release.sh
# can tell: tools/make_zip.py packs stand-ins of the archive's three files, made under umask 077
# as the second build of check-reproducible.sh makes them, and the listing must show Kolmun.exe as
# 0755 and the texts as 0644; an archive whose Kolmun.exe is 0644 must fail the check.
# Usage: tests/scripts/release_zip_test.sh   (from anywhere; needs no build)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
version=$(sed -n 's/^project(Kolmun VERSION \([0-9]*\.[0-9]*\)\..*/\1/p' "$repo/CMakeLists.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
zip=Kolmun-$version-win32.zip

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mkdir "$work/files" "$work/packed" "$work/planted"
(
  cd "$work/files"
  umask 077
  printf 'MZ program\n' >Kolmun.exe
  chmod u+x Kolmun.exe
  printf 'Kolmun %s\r\n' "$version" >LIESMICH.txt
  printf 'MIT License\n' >LICENSE
  python3 "$repo/tools/make_zip.py" "$work/packed/$zip" Kolmun.exe LIESMICH.txt LICENSE
)
# The stand-ins are no real program: only the lines about the modes count here.
"$repo/scripts/check-release.sh" "$work/packed/$zip" >"$work/out" 2>&1 || true
grep -qE '^ +-rwxr-xr-x .* Kolmun\.exe$' "$work/out" ||
  fail "the listing does not show Kolmun.exe as -rwxr-xr-x: $(cat "$work/out")"
for line in 'ok   Kolmun.exe unpacks with mode -rwxr-xr-x' \
  'ok   LIESMICH.txt unpacks with mode -rw-r--r--' 'ok   LICENSE unpacks with mode -rw-r--r--'; do
  grep -qxF "$line" "$work/out" || fail "no line '$line' in: $(cat "$work/out")"
done

# The same archive with the program's execute bits lost.
python3 - "$work/packed/$zip" "$work/planted/$zip" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as source, zipfile.ZipFile(sys.argv[2], "w") as target:
    for info in source.infolist():
        if info.filename == "Kolmun.exe":
            info.external_attr = 0o100644 << 16
        target.writestr(info, source.read(info))
PY
if "$repo/scripts/check-release.sh" "$work/planted/$zip" >"$work/out" 2>&1; then
  fail "an archive whose Kolmun.exe is 0644 passes: $(cat "$work/out")"
fi
grep -qxF 'FAIL Kolmun.exe unpacks with mode -rw-r--r--, not -rwxr-xr-x' "$work/out" ||
  fail "an archive whose Kolmun.exe is 0644 is not reported: $(cat "$work/out")"
echo "make_zip.py packs Kolmun.exe as 0755, and check-release.sh refuses it as 0644"
