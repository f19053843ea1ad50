#!/usr/bin/env bash
# Makes the web page's pictures in docs/screenshots/ with headless Chromium, the installed app's too.
# Usage: scripts/web-screenshots.sh   (builds the page and installs the test driver if needed)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"
scripts/install-deps.sh web
[ -d tests/browser/node_modules ] || npm ci --prefix tests/browser --no-audit --no-fund
cmake --preset web >/dev/null && cmake --build build/web >/dev/null
mkdir -p docs/screenshots
node tests/browser/shots.mjs "$repo/docs/screenshots"
node tests/browser/app_shot.mjs "$repo/docs/screenshots"
