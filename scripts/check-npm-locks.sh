#!/usr/bin/env bash
# Checks that "npm ci" takes the lock file of every folder that has one: in a copy of the folder's
# package.json and package-lock.json, "npm ci --dry-run" must find them in step, which asks the
# registry about every range the lock must satisfy (npm ci refuses a lock that a new release of a
# dependency asked for by a tag such as "latest" no longer satisfies). And every dependency that a
# locked package asks for by a tag must be pinned by an override in the folder's package.json, so
# that no release can put the lock out of step again.
# Usage: scripts/check-npm-locks.sh [FOLDER...]   (default: every folder of the repository with a
#                                                 package-lock.json)
set -uo pipefail
cd "$(dirname "$0")/.." || exit 1
if [ $# -gt 0 ]; then
  folders=("$@")
else
  mapfile -t folders < <(git ls-files '*package-lock.json' | xargs -r -n 1 dirname)
fi
[ ${#folders[@]} -gt 0 ] || { echo "FAIL no package-lock.json found"; exit 1; }

status=0
ok() { echo "ok   $1"; }
fail() { echo "FAIL $1"; status=1; }

# The dependencies that a locked package asks for by a tag and that no override pins, one line
# each: "PACKAGE asks for NAME@TAG".
unpinned_tags() {
  node - "$1" <<'JS'
const fs = require('fs');
const path = require('path');
const folder = process.argv[2];
const manifest = JSON.parse(fs.readFileSync(path.join(folder, 'package.json'), 'utf8'));
const lock = JSON.parse(fs.readFileSync(path.join(folder, 'package-lock.json'), 'utf8'));
const pinned = new Set(Object.keys(manifest.overrides ?? {}));
// A tag is a word, not a range, a version or an address ("x" is the range of every version).
const isTag = (wanted) => /^[a-z][\w.-]*$/i.test(wanted) && !/^(x|v?\d.*)$/i.test(wanted);
for (const [where, entry] of Object.entries(lock.packages ?? {})) {
  for (const kind of ['dependencies', 'optionalDependencies', 'devDependencies']) {
    for (const [name, wanted] of Object.entries(entry[kind] ?? {})) {
      if (isTag(wanted) && !pinned.has(name)) {
        console.log(`${where.replace(/^.*node_modules\//, '') || 'package.json'} asks for ${name}@${wanted}`);
      }
    }
  }
}
JS
}

for folder in "${folders[@]}"; do
  if [ ! -f "$folder/package.json" ] || [ ! -f "$folder/package-lock.json" ]; then
    fail "$folder: no package.json and package-lock.json"
    continue
  fi
  copy=$(mktemp -d)
  cp "$folder/package.json" "$folder/package-lock.json" "$copy/"
  if (cd "$copy" && npm ci --dry-run --ignore-scripts --no-audit --no-fund) >"$copy/npm.log" 2>&1; then
    ok "$folder: npm ci takes package-lock.json"
  else
    fail "$folder: npm ci refuses package-lock.json:"
    grep -E '^npm error (Missing|Invalid|code)|^npm error .*(in sync|ERR)' "$copy/npm.log" | sed 's/^/     /'
  fi
  if ! tags=$(unpinned_tags "$folder"); then
    fail "$folder: package.json or package-lock.json is not JSON"
  elif [ -n "$tags" ]; then
    fail "$folder: dependencies asked for by a tag, not pinned by an override in package.json:"
    sed 's/^/     /' <<<"$tags"
  else
    ok "$folder: every dependency asked for by a tag is pinned by an override"
  fi
  rm -rf "$copy"
done
exit $status
