#!/usr/bin/env bash
# Builds everything and runs every test: the native unit and solver tests, the same under
# AddressSanitizer and UBSan, a short fuzz run, the Windows build's unit and end-to-end tests under
# Wine, the checks of the shipped 32-bit program (its DLL imports and its size) and its release
# archive, and the web page's and site's build, checks and browser tests. Ends with one summary.
set -uo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh all || { echo "Summary: 0 passed, 1 failed"; exit 1; }

passed=0
failed=0
failures=()
retried=() # "step: test ..." for each step with tests that passed only on their retry
log_dir=build/test-logs
mkdir -p "$log_dir"

# Adds a ctest run's counts ("N% tests passed, F tests failed out of T") to the totals.
count_ctest() {
  local line total failed_here
  line=$(grep -E 'tests failed out of [0-9]+' "$1" | tail -n 1)
  if [ -z "$line" ]; then
    return 1
  fi
  failed_here=$(sed -E 's/.* ([0-9]+) tests failed out of ([0-9]+).*/\1/' <<<"$line")
  total=$(sed -E 's/.* tests failed out of ([0-9]+).*/\1/' <<<"$line")
  passed=$((passed + total - failed_here))
  failed=$((failed + failed_here))
  [ "$failed_here" -eq 0 ]
}

# Runs one named step; a step that is not a ctest run counts as one check.
step() {
  local name=$1 log="$log_dir/$1.log"
  shift
  echo "== $name"
  if "$@" >"$log" 2>&1; then status=0; else status=1; fi
  if grep -qE 'tests failed out of' "$log"; then
    count_ctest "$log" || status=1
    grep -E 'tests passed|tests failed out of' "$log" | tail -n 1
  elif [ $status -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
  if grep -q '^Passed only on retry: ' "$log"; then
    retried+=("$name: $(sed -n 's/^Passed only on retry: //p' "$log" | tail -n 1)")
    echo "   passed only on retry: ${retried[-1]#*: }"
  fi
  if [ $status -ne 0 ]; then
    failures+=("$name")
    echo "   FAILED: $name (log: $log)"
    tail -n 40 "$log" | sed 's/^/   | /'
  fi
}

build() { cmake --preset "$1" >/dev/null && cmake --build "build/$1" "${@:2}"; }

# Runs the tests of build folder $1, through the command in the other arguments if any (a Wine
# session), then once more those that failed (ctest --rerun-failed). A test that passes on its retry
# counts as passed but is named ("Passed only on retry: ..."), so that a retry never hides a fault
# that comes and goes. Ends with one line in ctest's summary form for both runs, which step() counts.
ctest_with_retry() {
  local dir=$1 failed_log first_log status total first_failed still_failed=() on_retry=() name
  shift
  failed_log=$dir/Testing/Temporary/LastTestsFailed.log
  first_log=$(mktemp)
  rm -f "$failed_log" # a run without failures leaves an earlier run's list in place
  "$@" ctest --test-dir "$dir" --output-on-failure | tee "$first_log"
  status=${PIPESTATUS[0]}
  total=$(sed -nE 's/.* tests failed out of ([0-9]+).*/\1/p' "$first_log" | tail -n 1)
  rm -f "$first_log"
  if [ "$status" -eq 0 ] || [ -z "$total" ] || [ ! -s "$failed_log" ]; then
    return "$status"
  fi
  mapfile -t first_failed < <(cut -d: -f2- "$failed_log")
  echo "== retrying: ${first_failed[*]}"
  "$@" ctest --test-dir "$dir" --output-on-failure --rerun-failed
  status=$?
  if [ $status -ne 0 ]; then
    # The list stays as it was if the retry didn't get to run its tests: then none passed.
    mapfile -t still_failed < <(cut -d: -f2- "$failed_log")
  fi
  for name in "${first_failed[@]}"; do
    [[ " ${still_failed[*]} " == *" $name "* ]] || on_retry+=("$name")
  done
  if [ ${#on_retry[@]} -gt 0 ]; then
    echo "Passed only on retry: ${on_retry[*]}"
  fi
  echo "$(((total - ${#still_failed[@]}) * 100 / total))% tests passed," \
    "${#still_failed[@]} tests failed out of $total"
  return "$status"
}

step native-build build native
step native-tests ctest --test-dir build/native --output-on-failure -j2
step sanitizer-build build sanitize
step sanitizer-tests ctest --test-dir build/sanitize --output-on-failure -j2
step fuzz-build build fuzz
step fuzz-run scripts/fuzz.sh build/fuzz 20
step win64-build build win64
# Now and then Wine's loader fails an assertion while a test program exits after its test passed
# ("Inconsistency detected by ld.so: dl-fini.c"); a test that fails is run once more, in a new
# session, so only a fault that shows twice fails the step, and the summary names the test.
step win64-tests ctest_with_retry build/win64 scripts/wine-session.sh
step win32-build build win32 --target Kolmun release
step win32-imports scripts/check-imports.sh build/win32/bin/Kolmun.exe
step win32-size scripts/check-size.sh build/win32/bin/Kolmun.exe 128
step release-archive scripts/check-release.sh build/win32
step browser-driver npm ci --prefix tests/browser --no-audit --no-fund
step web-build build web --target all release
step web-page scripts/check-page.sh build/web
step web-site scripts/check-site.sh build/web
step web-tests ctest --test-dir build/web --output-on-failure

echo
if [ ${#failures[@]} -gt 0 ]; then
  echo "Failed steps: ${failures[*]}"
fi
if [ ${#retried[@]} -gt 0 ]; then
  retried_list=$(printf '%s; ' "${retried[@]}")
  echo "Passed only on retry: ${retried_list%; }"
fi
echo "Summary: $passed passed, $failed failed"
[ $failed -eq 0 ] && [ ${#failures[@]} -eq 0 ]
