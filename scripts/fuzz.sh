#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a bounded time each (default 20 s), from the
# corpus it grew before and the seeds kept for it in tests/fuzz/seeds/<target>, if any.
# Usage: scripts/fuzz.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=${1:?usage: fuzz.sh BUILD_DIR [SECONDS]}
seconds=${2:-20}
repo=$(cd "$(dirname "$0")/.." && pwd)
mapfile -t fuzzers < <(find "$build/bin" -maxdepth 1 -type f -name '*_fuzzer' -perm -u+x | sort)
[ ${#fuzzers[@]} -gt 0 ] || { echo "no fuzzers in $build/bin" >&2; exit 1; }
for fuzzer in "${fuzzers[@]}"; do
  name=$(basename "$fuzzer")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  [ -d "$repo/tests/fuzz/seeds/$name" ] && seeds=("$repo/tests/fuzz/seeds/$name")
  echo "-- $name, ${seconds}s"
  "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "${seeds[@]}" 2>&1 | tail -n 3
done
