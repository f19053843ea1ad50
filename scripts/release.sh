#!/usr/bin/env bash
# Builds the release and puts it together in build/release/: the Windows archive
# Kolmun-<version>-win32.zip, the page Kolmun-<version>-web.html and the site Kolmun-<version>-site.zip,
# with SHA256SUMS beside them: the SHA-256 of each and of the archive's Kolmun.exe, in the form that
# "sha256sum -c" reads. Every clean build of the same source gives the same bytes, so anyone can
# build it again and compare, and a player can check a download against the sums.
# Needs what "scripts/install-deps.sh windows" and "scripts/install-deps.sh web" install.
# Usage: scripts/release.sh
set -euo pipefail
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(Kolmun VERSION \([0-9]*\.[0-9]*\)\..*/\1/p' CMakeLists.txt)

cmake --preset win32 >/dev/null
cmake --build build/win32 --target release
cmake --preset web >/dev/null
cmake --build build/web --target release

release=build/release
files=("Kolmun-$version-win32.zip" "Kolmun-$version-site.zip" "Kolmun-$version-web.html")
rm -rf "$release"
mkdir -p "$release"
cp "build/win32/${files[0]}" "build/web/${files[1]}" "build/web/${files[2]}" "$release/"
# The program is listed by its name alone: a player who unpacks it beside the list checks it too.
{
  (cd "build/win32/release/Kolmun-$version-win32" && sha256sum Kolmun.exe)
  (cd "$release" && sha256sum "${files[@]}")
} >"$release/SHA256SUMS"
echo "The release, in $release:"
cat "$release/SHA256SUMS"
