#!/usr/bin/env bash
# The web page's speed on a slow phone, the step web-perf of scripts/test.sh: Lighthouse's mobile
# preset on the site (bench/lighthouse.mjs --check: Performance, Total Blocking Time and long tasks
# while opening, each the best of three against an empty page) and a whole learning and three games
# more in the page at four times slower processor (bench/learning_flow.mjs --check: long tasks),
# then the figures of the first load (bench/first_load.mjs) and of the planner's decisions on the
# page (bench/planner_page.mjs). Fails if a check fails or a benchmark does not run; every figure is
# printed either way, and the checks that failed once more at the end.
# Usage: scripts/web-perf.sh   (needs the web build and "npm ci --prefix tests/browser"; installs
#                              Lighthouse from bench/package-lock.json)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

npm ci --prefix bench --no-audit --no-fund --loglevel=error || { echo "FAIL npm ci --prefix bench"; exit 1; }

status=0
# Runs one benchmark, its output shown as it comes and kept for the end.
measure() {
  local name=$1
  shift
  echo "== $name"
  if ! node "$@" 2>&1 | tee "$out/$name.log"; then
    status=1
    grep -q '^FAIL' "$out/$name.log" || echo "FAIL $name did not run to its end" | tee -a "$out/$name.log"
  fi
}
measure lighthouse bench/lighthouse.mjs --check
measure learning-flow bench/learning_flow.mjs --check
measure first-load bench/first_load.mjs
measure planner bench/planner_page.mjs

echo
if [ $status -eq 0 ]; then
  echo "web-perf: every check passed"
else
  echo "web-perf: failed:"
  cat "$out"/*.log | grep '^FAIL' | sed 's/^/  /'
  # Where the flow found long tasks, it says what ran then; Lighthouse names no script for work
  # inside an idle callback (it names its own).
  grep -h '^  a task of' "$out/learning-flow.log" | sed 's/^  /  learning flow: /'
fi
exit $status
