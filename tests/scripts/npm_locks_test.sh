#!/usr/bin/env bash
# Checks that scripts/check-npm-locks.sh can fail, on lock files of two packages the project uses
# anyway: a lock out of step with its package.json must be reported, and so must a locked package
# that asks for a dependency by the tag "latest" while the lock holds an older release and no
# override pins it; with the override the same lock passes.
# Usage: tests/scripts/npm_locks_test.sh   (from anywhere; asks the npm registry)
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
check=$repo/scripts/check-npm-locks.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# A folder with this package.json and a lock of axe-core whose own dependencies are $3.
folder() {
  mkdir "$work/$1"
  printf '%s\n' "$2" >"$work/$1/package.json"
  cat >"$work/$1/package-lock.json" <<JSON
{ "name": "probe", "lockfileVersion": 3, "requires": true,
  "packages": {
    "": { "name": "probe", "devDependencies": { "axe-core": "4.10.0" } },
    "node_modules/axe-core": { "version": "4.10.0", "dev": true, "dependencies": { $3 } }$4 } }
JSON
}

# Expects the check to fail on folder $1 with a line that holds $2.
expect_reported() {
  if "$check" "$work/$1" >"$work/out" 2>&1; then
    fail "$1 passes: $(cat "$work/out")"
  fi
  grep -qF -- "$2" "$work/out" || fail "$1 is not reported with '$2': $(cat "$work/out")"
}

folder out-of-step '{ "name": "probe", "devDependencies": { "axe-core": "4.14.1" } }' '' ''
expect_reported out-of-step "lock file's axe-core@4.10.0 does not satisfy axe-core@4.14.1"

# legacy-javascript has had a release after 0.0.3, so "latest" no longer means 0.0.3.
old_latest=', "node_modules/legacy-javascript": { "version": "0.0.3", "dev": true }'
folder latest '{ "name": "probe", "devDependencies": { "axe-core": "4.10.0" } }' \
  '"legacy-javascript": "latest"' "$old_latest"
expect_reported latest "axe-core asks for legacy-javascript@latest"
expect_reported latest "npm ci refuses package-lock.json"

folder pinned '{ "name": "probe", "devDependencies": { "axe-core": "4.10.0" },
  "overrides": { "legacy-javascript": "0.0.3" } }' '"legacy-javascript": "latest"' "$old_latest"
"$check" "$work/pinned" >"$work/out" 2>&1 || fail "a lock pinned by an override fails: $(cat "$work/out")"
echo "check-npm-locks.sh reports a lock out of step and a tag that no override pins"
