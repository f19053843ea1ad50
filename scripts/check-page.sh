#!/usr/bin/env bash
# Checks the web page of the release: named for the version, within its size budget, the same as
# the built page, and self-contained (nothing that a browser would fetch).
# Usage: check-page.sh BUILD_DIR   (a build directory of the web preset, after its target release)
set -euo pipefail
build=${1:?usage: check-page.sh BUILD_DIR}
version=$(sed -n 's/^project(Kolmun VERSION \([0-9]*\.[0-9]*\)\..*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
page=$build/Kolmun-$version-web.html
budget=150000

status=0
ok() { echo "ok   $1"; }
fail() { echo "FAIL $1"; status=1; }

[ -f "$page" ] || { echo "FAIL $page missing"; exit 1; }
ok "$(basename "$page") is there"
cmp -s "$page" "$build/Kolmun.html" && ok "it is the built Kolmun.html" || fail "it differs from $build/Kolmun.html"
size=$(stat -c %s "$page")
[ "$size" -le $budget ] && ok "$size bytes, within the budget of $budget" \
  || fail "$size bytes, over the budget of $budget"
# Anything a browser would load: a source or link attribute, a style import or an address in url().
fetched=$(grep -Eio '<(script|img|iframe|link|source)[^>]*(src|href)=|@import|url\([^)]*//' "$page" || true)
[ -z "$fetched" ] && ok "nothing to fetch: scripts, styles and the module are inside" \
  || fail "the page loads something from outside: $fetched"
grep -q 'data:application/octet-stream;base64,' "$page" && ok "the WebAssembly module is inside" \
  || fail "no WebAssembly module inside the page"
exit $status
