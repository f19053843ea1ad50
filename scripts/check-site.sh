#!/usr/bin/env bash
# Checks the site of the release: the zip next to the page holds exactly the site folder, the
# folder is within its size budget, and every address in it is relative, so that it works in any
# folder of any host.
# Usage: check-site.sh BUILD_DIR   (a build directory of the web preset, after its target release)
set -euo pipefail
build=${1:?usage: check-site.sh BUILD_DIR}
version=$(sed -n 's/^project(Kolmun VERSION \([0-9]*\.[0-9]*\)\..*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
site=$build/site
zip=$build/Kolmun-$version-site.zip
budget=$((256 * 1024))
files=(index.html kolmun_site_core.wasm manifest.webmanifest sw.js icon-192.png icon-512.png
  icon-maskable-512.png apple-touch-icon.png favicon.ico)

status=0
ok() { echo "ok   $1"; }
fail() { echo "FAIL $1"; status=1; }

for file in "${files[@]}"; do
  [ -f "$site/$file" ] || fail "$site/$file missing"
done
[ $status -eq 0 ] && ok "the site folder holds all ${#files[@]} files"
size=$(cat "$site"/* | wc -c)
[ "$size" -le $budget ] && ok "$size bytes in all, within the budget of $budget" \
  || fail "$size bytes in all, over the budget of $budget"
for file in "${files[@]}"; do
  echo "     $(stat -c %s "$site/$file") $file"
done
[ -f "$zip" ] || { echo "FAIL $zip missing"; exit 1; }
listed=$(python3 -c 'import sys, zipfile; print("\n".join(sorted(zipfile.ZipFile(sys.argv[1]).namelist())))' \
  "$zip")
expected=$(printf 'site/%s\n' "${files[@]}" | sort)
[ "$listed" = "$expected" ] && ok "$(basename "$zip") holds the site folder" \
  || fail "$(basename "$zip") holds: $listed"
# An address that starts at the host's root or names a host would tie the site to one place.
absolute=$(grep -EHo '(href|src)="(/|[a-z]+:)[^"]*"|"(src|start_url|scope|id)": *"(/|[a-z]+:)[^"]*"' \
  "$site/index.html" "$site/manifest.webmanifest" || true)
[ -z "$absolute" ] && ok "every address is relative" \
  || fail "addresses tied to one place: $absolute"
exit $status
