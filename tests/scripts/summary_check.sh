#!/usr/bin/env bash
# Checks that scripts/test.sh counts a step that could not test what it is for as skipped, never as
# passed: win32-e2e is run on a machine that says it runs no 32-bit programs (KOLMUN_NO_32BIT=1),
# narrowed to the architecture checks so that it takes seconds, with logs of its own.
# Usage: tests/scripts/summary_check.sh   (from anywhere; needs the win64 build)
set -uo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
logs=$(mktemp -d "$repo/build/summary-check.XXXXXX") || exit 1
trap 'rm -rf "$logs"' EXIT

output=$(KOLMUN_NO_32BIT=1 KOLMUN_E2E_ONLY='^ArchitectureTest\.' KOLMUN_TEST_LOGS=$logs \
  "$repo/scripts/test.sh" win32-e2e 2>&1)

# The inner run's output is shown only when the check fails: its test counts are not this step's.
fail() {
  echo "$output" | sed 's/^/  inner run | /'
  echo "summary-check: $1" >&2
  exit 1
}
skip_line='win32-e2e: skipped, this kernel runs no 32-bit programs; the x86_64 build was tested instead'
grep -qxF "$skip_line" <<<"$output" || fail "the skip line is missing from the run's output"
summary=$(grep '^Summary: ' <<<"$output" | tail -n 1)
[[ $summary =~ ^Summary:\ [1-9][0-9]*\ passed,\ 0\ failed,\ 1\ skipped$ ]] ||
  fail "the summary \"$summary\" does not count the step as skipped"
[ "$(tail -n 1 <<<"$output")" = "$summary" ] || fail "the summary is not the run's last line"
echo "summary-check: the skipped step is counted as skipped"
