#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a bounded time each (default 20 s), from the
# corpus it grew before and the seeds kept for it in tests/fuzz/seeds/<target>, if any. As many
# targets run at once as the machine has cores; each one's report is printed whole once it ends.
# Usage: scripts/fuzz.sh BUILD_DIR [SECONDS]
set -uo pipefail
build=${1:?usage: fuzz.sh BUILD_DIR [SECONDS]}
seconds=${2:-20}
repo=$(cd "$(dirname "$0")/.." && pwd)
mapfile -t fuzzers < <(find "$build/bin" -maxdepth 1 -type f -name '*_fuzzer' -perm -u+x | sort)
[ ${#fuzzers[@]} -gt 0 ] || { echo "no fuzzers in $build/bin" >&2; exit 1; }
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT

# One target's run: its last lines, or everything it said if it found a fault.
fuzz_one() {
  local fuzzer=$1 name corpus seeds=()
  name=$(basename "$fuzzer")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  [ -d "$repo/tests/fuzz/seeds/$name" ] && seeds=("$repo/tests/fuzz/seeds/$name")
  echo "-- $name, ${seconds}s"
  if "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "${seeds[@]}" \
    >"$reports/$name.log" 2>&1; then
    tail -n 3 "$reports/$name.log"
  else
    cat "$reports/$name.log"
    return 1
  fi
}

at_once=$(nproc)
status=0
for ((first = 0; first < ${#fuzzers[@]}; first += at_once)); do
  pids=()
  for fuzzer in "${fuzzers[@]:first:at_once}"; do
    fuzz_one "$fuzzer" >"$reports/$(basename "$fuzzer").out" &
    pids+=($!)
  done
  for pid in "${pids[@]}"; do
    wait "$pid" || status=1
  done
  for fuzzer in "${fuzzers[@]:first:at_once}"; do
    cat "$reports/$(basename "$fuzzer").out"
  done
done
exit "$status"
