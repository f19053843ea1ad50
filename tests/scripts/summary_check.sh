#!/usr/bin/env bash
# Checks that scripts/test.sh counts what it ran as it was: a step that could not test what it is
# for as skipped, never as passed (win32-e2e on a machine that says it runs no 32-bit programs,
# KOLMUN_NO_32BIT=1, narrowed to the architecture checks so that it takes seconds); and a test that
# fails as failed, never as passed, beside one that passes and one that passes only on its retry
# (a folder of three CTest tests of this check's own, run by the step "probe" as the Windows tests
# are run). Each inner run has logs of its own.
# Usage: tests/scripts/summary_check.sh   (from anywhere; needs the win64 build)
set -uo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
mkdir -p "$repo/build"
work=$(mktemp -d "$repo/build/summary-check.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

# The inner run's output is shown only when the check fails: its test counts are not this step's.
fail() {
  echo "$output" | sed 's/^/  inner run | /'
  echo "summary-check: $1" >&2
  exit 1
}

# Its summary, which must be its last line.
summary_of() {
  summary=$(grep '^Summary: ' <<<"$output" | tail -n 1)
  [ "$(tail -n 1 <<<"$output")" = "$summary" ] || fail "the summary is not the run's last line"
}

probe=$work/probe
mkdir "$probe"
cat >"$probe/CTestTestfile.cmake" <<'CMAKE'
add_test(passes "true")
add_test(fails "false")
add_test(flaky "sh" "-c" "[ -f flaky-failed-once ] || { touch flaky-failed-once; exit 1; }")
CMAKE
output=$(KOLMUN_TEST_PROBE=$probe KOLMUN_TEST_LOGS=$work/probe-logs "$repo/scripts/test.sh" probe 2>&1)
status=$?
[ $status -ne 0 ] || fail "a run with a failing test ends with status 0"
summary_of
[ "$summary" = "Summary: 2 passed, 1 failed" ] ||
  fail "the summary \"$summary\" does not count one failed test and two passed"
grep -qxF 'Failed steps: probe' <<<"$output" || fail "the failed step is not named"
grep -qxF 'Passed only on retry: probe: flaky' <<<"$output" ||
  fail "the test that passed only on its retry is not named"
echo "summary-check: the failing test is counted as failed, the one passed on its retry is named"

output=$(KOLMUN_NO_32BIT=1 KOLMUN_E2E_ONLY='^ArchitectureTest\.' KOLMUN_TEST_LOGS=$work/skip-logs \
  "$repo/scripts/test.sh" win32-e2e 2>&1)
skip_line='win32-e2e: skipped, this kernel runs no 32-bit programs; the x86_64 build was tested instead'
grep -qxF "$skip_line" <<<"$output" || fail "the skip line is missing from the run's output"
summary_of
[[ $summary =~ ^Summary:\ [1-9][0-9]*\ passed,\ 0\ failed,\ 1\ skipped$ ]] ||
  fail "the summary \"$summary\" does not count the step as skipped"
echo "summary-check: the skipped step is counted as skipped"
