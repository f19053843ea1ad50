#!/usr/bin/env bash
# Builds everything and runs every test: the native unit and solver tests, the same under
# AddressSanitizer and UBSan, a short fuzz run, the Windows build's unit tests under Wine, the
# end-to-end tests on the player's 32-bit Kolmun.exe from the release archive, the checks of that
# program (its DLL imports and its size) and of the archive, the npm lock files, and the web page's
# and site's build, checks and browser tests; the page's speed on a slow phone only when named
# (web-perf). Ends with one summary. Named steps run alone, with the builds they need.
# Usage: scripts/test.sh [STEP...]   (scripts/test.sh --help lists the steps)
set -uo pipefail
cd "$(dirname "$0")/.."

# The steps in the order a run takes them, each with what it does.
step_table=(
  "native-build|the native build (preset native): core, kolmun-solve, unit tests, benchmarks"
  "native-tests|its unit and solver tests"
  "first-pulls|the table of a game's first two pulls against the exact search (only when named)"
  "sanitizer-build|the native build under AddressSanitizer and UBSan (preset sanitize)"
  "sanitizer-tests|its unit tests"
  "fuzz-build|the libFuzzer targets (preset fuzz)"
  "fuzz-run|20 seconds of each fuzz target, as many at once as there are cores"
  "win64-build|the x86_64 Windows build (preset win64): Kolmun.exe, unit tests, the test driver"
  "win64-tests|its unit tests under Wine"
  "win32-build|the i686 Windows build (preset win32): Kolmun.exe and the release archive"
  "win32-imports|the DLL imports of the shipped Kolmun.exe"
  "win32-size|its size: at most 110 KB (112,640 bytes)"
  "release-archive|what the release archive holds"
  "win32-e2e|the end-to-end tests on the release archive's Kolmun.exe, a 32-bit process (*)"
  "win64-e2e|the end-to-end tests on the x86_64 Kolmun.exe of build/win64 (only when named)"
  "npm-locks|npm ci takes every package-lock.json (asks the registry), and its check can fail"
  "browser-driver|npm ci of the browser tests' driver"
  "web-build|the web page and the site (preset web)"
  "web-page|the page's check: size, nothing fetched from outside"
  "web-site|the site's check: its files, size, relative addresses only"
  "web-tests|the browser tests of the page and the site"
  "web-perf|Lighthouse and a learning at 4x slowdown: no long task, Performance 0.98 (only when named)"
  "summary-check|this script's summary: a skipped step counts as skipped, a failed test as failed"
  "release-repro|the release built once more in another folder: the same bytes; its SHA256SUMS"
)
# What a step needs before it: a step named on the command line brings these along.
declare -A needs=(
  [native-tests]=native-build [sanitizer-tests]=sanitizer-build [fuzz-run]=fuzz-build
  [first-pulls]=native-build
  [win64-tests]=win64-build [win32-imports]=win32-build [win32-size]=win32-build
  [release-archive]=win32-build [win32-e2e]="win64-build win32-build" [win64-e2e]=win64-build
  [web-page]=web-build [web-site]=web-build [web-tests]="native-build browser-driver web-build"
  [summary-check]=win64-build [release-repro]="win32-build web-build"
  [web-perf]="browser-driver web-build"
)
# Steps that a run without names leaves out. The end-to-end tests on the x86_64 program are the
# same tests as win32-e2e's, which falls back to that program where no 32-bit one runs; they would
# add two to five minutes (as the load of other builds goes) to a run that must stay within 15 on a
# 2-core machine.
named_only=(win64-e2e)
# The exact search for every start's first two pulls takes about a minute on six cores.
named_only+=(first-pulls)
# The page's speed is measured against what a slow phone needs, not tested: its figures move with
# the machine's load, and a run takes minutes.
named_only+=(web-perf)
# The steps fall into three chains that run side by side, each step after the one before it in its
# chain: the native builds and their tests, the Windows builds and the tests under Wine, the web
# build and the browser tests. Most of a chain's time is spent waiting (on Wine, on Chromium, on
# the linker), so on two cores the chains side by side end sooner than one after the other. A step
# that needs a step of another chain waits for it. KOLMUN_TEST_CHAINS=1 runs one chain after another.
chain_table=(
  "native|native-build native-tests first-pulls sanitizer-build sanitizer-tests fuzz-build fuzz-run"
  "windows|win64-build win64-tests win32-build win32-imports win32-size release-archive win32-e2e win64-e2e summary-check release-repro"
  "web|npm-locks browser-driver web-build web-page web-site web-tests web-perf"
)
# A test of this script names a folder of CTest tests of its own (KOLMUN_TEST_PROBE), which the step
# "probe" runs as the Windows tests are run, retry included: so the counting that leads to the
# summary is tried on tests that fail.
if [ -n "${KOLMUN_TEST_PROBE:-}" ]; then
  step_table+=("probe|the tests in $KOLMUN_TEST_PROBE, for a test of this script")
  chain_table+=("probe|probe")
  named_only+=(probe)
fi

steps=()
declare -A about=()
for entry in "${step_table[@]}"; do
  steps+=("${entry%%|*}")
  about[${entry%%|*}]=${entry#*|}
done

usage() {
  echo "usage: scripts/test.sh [STEP...]"
  echo "Runs the named steps, each with the steps it needs first (its builds); without names, every"
  echo "step but ${named_only[*]}. Ends with \"Summary: N passed, M failed\". Steps:"
  for name in "${steps[@]}"; do
    printf '  %-16s %s\n' "$name" "${about[$name]}"
  done
  echo "(*) Where this machine runs no 32-bit program (or KOLMUN_NO_32BIT=1 says so), win32-e2e tests"
  echo "    the x86_64 Kolmun.exe instead and the summary says so; that counts as skipped, not passed."
}

declare -A chosen=()
choose() {
  local name=$1 need
  [ -z "${chosen[$name]:-}" ] || return 0
  chosen[$name]=1
  for need in ${needs[$name]:-}; do
    choose "$need"
  done
}
case "${1:-}" in
  -h | --help) usage; exit 0 ;;
esac
if [ $# -eq 0 ]; then
  for name in "${steps[@]}"; do
    [[ " ${named_only[*]} " == *" $name "* ]] || chosen[$name]=1
  done
else
  for name in "$@"; do
    if [ -z "${about[$name]:-}" ]; then
      echo "scripts/test.sh: there is no step \"$name\"" >&2
      usage >&2
      exit 2
    fi
    choose "$name"
  done
fi

scripts/install-deps.sh all || { echo "Summary: 0 passed, 1 failed"; exit 1; }

passed=0
failed=0
failures=()
declare -A failed_step=()
retried=() # "step: test ..." for each step with tests that passed only on their retry
skipped=() # the line of each step that could not run what it is for, saying what it ran instead
# A run of this script inside a test of it keeps its logs apart from those of the run around it.
log_dir=${KOLMUN_TEST_LOGS:-build/test-logs}
status_dir=$log_dir/status # one file per finished step: "ok" or "failed", for the other chains
rm -rf "$status_dir"
mkdir -p "$log_dir" "$status_dir"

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

# Runs one named step; a step that is not a ctest run counts as one check. A step whose needed step
# failed is not run and counts as failed. A step that could not test what it is for says so in its
# log on a line "NAME: skipped, ...", which the summary repeats; a skip never counts as passed.
step() {
  local name=$1 log="$log_dir/$1.log" need
  shift
  echo "== $name"
  for need in ${needs[$name]:-}; do
    await_step "$need"
    if [ -n "${failed_step[$need]:-}" ] || [ "$(cat "$status_dir/$need" 2>/dev/null)" = failed ]; then
      echo "   FAILED: $name not run: it needs $need, which failed"
      failed=$((failed + 1))
      failures+=("$name")
      failed_step[$name]=1
      echo failed >"$status_dir/$name"
      return
    fi
  done
  local started=$SECONDS
  if "$@" >"$log" 2>&1; then status=0; else status=1; fi
  echo "   took $((SECONDS - started)) s"
  if grep -qE 'tests failed out of' "$log"; then
    # A step that failed although its tests passed (a check after them) counts one failure more.
    if count_ctest "$log"; then
      [ $status -eq 0 ] || failed=$((failed + 1))
    else
      status=1
    fi
    grep -E 'tests passed|tests failed out of' "$log" | tail -n 1
  elif [ $status -eq 0 ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
  fi
  if grep -q "^$name: skipped, " "$log"; then
    skipped+=("$(grep "^$name: skipped, " "$log" | tail -n 1)")
    echo "   ${skipped[-1]}"
  fi
  if grep -q '^Passed only on retry: ' "$log"; then
    retried+=("$name: $(sed -n 's/^Passed only on retry: //p' "$log" | tail -n 1)")
    echo "   passed only on retry: ${retried[-1]#*: }"
  fi
  if [ $status -ne 0 ]; then
    failures+=("$name")
    failed_step[$name]=1
    echo "   FAILED: $name (log: $log)"
    tail -n 40 "$log" | sed 's/^/   | /'
  fi
  if [ $status -eq 0 ]; then echo ok >"$status_dir/$name"; else echo failed >"$status_dir/$name"; fi
}

# Waits until a chosen step has finished, in whichever chain it runs.
await_step() {
  [ -n "${chosen[$1]:-}" ] || return 0
  while [ ! -f "$status_dir/$1" ]; do
    sleep 1
  done
}

build() { cmake --preset "$1" >/dev/null && cmake --build "build/$1" "${@:2}"; }

# Runs the tests of build folder $1 that the ctest options after it choose, through the command
# after "--" if any (a Wine session), then once more those that failed (ctest --rerun-failed). A
# test that passes on its retry counts as passed but is named ("Passed only on retry: ..."), so that
# a retry never hides a fault that comes and goes. Ends with one line in ctest's summary form for
# both runs, which step() counts.
ctest_with_retry() {
  local dir=$1 options=() failed_log first_log status total first_failed still_failed=() on_retry=()
  local name
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do
    options+=("$1")
    shift
  done
  [ $# -eq 0 ] || shift
  failed_log=$dir/Testing/Temporary/LastTestsFailed.log
  first_log=$(mktemp)
  rm -f "$failed_log" # a run without failures leaves an earlier run's list in place
  "$@" ctest --test-dir "$dir" --output-on-failure "${options[@]}" | tee "$first_log"
  status=${PIPESTATUS[0]}
  total=$(sed -nE 's/.* tests failed out of ([0-9]+).*/\1/p' "$first_log" | tail -n 1)
  rm -f "$first_log"
  if [ "$status" -eq 0 ] || [ -z "$total" ] || [ ! -s "$failed_log" ]; then
    return "$status"
  fi
  mapfile -t first_failed < <(cut -d: -f2- "$failed_log")
  echo "== retrying: ${first_failed[*]}"
  "$@" ctest --test-dir "$dir" --output-on-failure "${options[@]}" --rerun-failed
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

# The end-to-end tests of the win64 build (its driver, a 64-bit program, steers a 32-bit Kolmun.exe
# as well) on one program: $1 the architecture the run expects of it, i686 or x86_64; $2 the program
# as a Windows path, or none for the Kolmun.exe of the win64 build. Every test checks that the
# program file and its running process are of that architecture.
# Now and then Wine's loader fails an assertion while a test program exits after its test passed
# ("Inconsistency detected by ld.so: dl-fini.c"); a test that fails is run once more, in a new
# session, so only a fault that shows twice fails the step, and the summary names the test.
e2e_suite() (
  export KOLMUN_E2E_ARCH=$1
  unset KOLMUN_E2E_PROGRAM
  [ -z "${2:-}" ] || export KOLMUN_E2E_PROGRAM=$2
  echo "End-to-end tests on ${2:-the Kolmun.exe of build/win64}, expected to run as $1"
  # KOLMUN_E2E_ONLY, a ctest regular expression, narrows the suite (for a test of this script).
  ctest_with_retry build/win64 -L e2e ${KOLMUN_E2E_ONLY:+-R "$KOLMUN_E2E_ONLY"} -- scripts/wine-session.sh
)

# What a player gets: the Kolmun.exe of the release archive, unpacked into a folder of its own.
win32_e2e() {
  local reason archives program
  if ! reason=$(scripts/runs-32bit.sh); then
    echo "$reason"
    echo "win32-e2e: skipped, this kernel runs no 32-bit programs; the x86_64 build was tested instead"
    e2e_suite x86_64
    return
  fi
  if [ ! -x /usr/lib/wine/wine ]; then
    echo "The 32-bit Wine (/usr/lib/wine/wine, package wine32:i386) is missing:" \
      "scripts/install-deps.sh windows installs it"
    return 1
  fi
  shopt -s nullglob
  archives=(build/win32/Kolmun-*-win32.zip)
  shopt -u nullglob
  if [ ${#archives[@]} -ne 1 ]; then
    echo "Expected one release archive build/win32/Kolmun-*-win32.zip, found ${#archives[@]}"
    return 1
  fi
  program=$PWD/build/win32-e2e/Kolmun.exe
  rm -rf build/win32-e2e
  mkdir -p build/win32-e2e
  (cd build/win32-e2e && cmake -E tar xf "../../${archives[0]}") || return 1
  [ -f "$program" ] || { echo "No Kolmun.exe in ${archives[0]}"; return 1; }
  # Wine shows the Unix root as drive Z:.
  e2e_suite i686 "Z:${program//\//\\}"
}

# The table of a game's first two pulls against the exact search; first, that the check reports
# a table with one first pull, and one with one second pull, changed.
first_pulls() {
  local check=build/native/bin/kolmun_make_first_pulls table=logic/learning/first_pulls_table.h
  for planted in first second; do
    if "$check" --check --planted "$planted" "$table" | sed 's/^/  planted: /'; then
      echo "the check passed a table with one $planted pull changed"
      return 1
    fi
  done
  echo "ok   the check reports a table with one first or one second pull changed"
  "$check" --check "$table"
}

run_step() {
  case $1 in
    native-build) build native ;;
    native-tests) ctest --test-dir build/native --output-on-failure -j2 ;;
    first-pulls) first_pulls ;;
    sanitizer-build) build sanitize ;;
    sanitizer-tests) ctest --test-dir build/sanitize --output-on-failure -j2 ;;
    fuzz-build) build fuzz ;;
    fuzz-run) scripts/fuzz.sh build/fuzz 20 ;;
    win64-build) build win64 ;;
    win64-tests) ctest_with_retry build/win64 -LE e2e -- scripts/wine-session.sh ;;
    win32-build) build win32 --target Kolmun release ;;
    win32-imports) scripts/check-imports.sh build/win32/bin/Kolmun.exe ;;
    win32-size) scripts/check-size.sh build/win32/bin/Kolmun.exe 110 ;;
    release-archive) scripts/check-release.sh build/win32 ;;
    win32-e2e) win32_e2e ;;
    win64-e2e) e2e_suite x86_64 ;;
    browser-driver) npm ci --prefix tests/browser --no-audit --no-fund ;;
    web-build) build web --target all release ;;
    web-page) scripts/check-page.sh build/web ;;
    web-site) scripts/check-site.sh build/web ;;
    release-repro) scripts/check-reproducible.sh ;;
    web-tests) ctest --test-dir build/web --output-on-failure -j2 ;;
    summary-check) tests/scripts/summary_check.sh ;;
    npm-locks) tests/scripts/npm_locks_test.sh && scripts/check-npm-locks.sh ;;
    web-perf) scripts/web-perf.sh ;;
    probe) ctest_with_retry "$KOLMUN_TEST_PROBE" ;;
  esac
}

# Runs the chosen steps of one chain in order, then leaves its counts for the summary: one line
# each of passed, failed, the failed steps, the skip lines and the steps passed only on retry.
run_chain() {
  local name
  for name in "$@"; do
    [ -z "${chosen[$name]:-}" ] || step "$name" run_step "$name"
  done
  {
    echo "$passed"
    echo "$failed"
    echo "${failures[*]}"
    printf '%s\t' "${skipped[@]}"
    echo
    printf '%s\t' "${retried[@]}"
    echo
  } >"$chain_result"
}

chain_pids=()
chain_names=()
for entry in "${chain_table[@]}"; do
  chain=${entry%%|*}
  chain_names+=("$chain")
  chain_result=$log_dir/chain-$chain.result
  rm -f "$chain_result"
  # Each chain in a shell of its own, with totals of its own.
  if [ "${KOLMUN_TEST_CHAINS:-}" = 1 ]; then
    (run_chain ${entry#*|})
  else
    (run_chain ${entry#*|}) >"$log_dir/chain-$chain.out" 2>&1 &
    chain_pids+=($!)
  fi
done
for pid in "${chain_pids[@]}"; do
  wait "$pid"
done
if [ "${KOLMUN_TEST_CHAINS:-}" != 1 ]; then
  for chain in "${chain_names[@]}"; do
    cat "$log_dir/chain-$chain.out"
  done
fi
passed=0
failed=0
failures=()
skipped=()
retried=()
for chain in "${chain_names[@]}"; do
  result=$log_dir/chain-$chain.result
  if [ ! -f "$result" ]; then
    failed=$((failed + 1))
    failures+=("chain-$chain")
    continue
  fi
  mapfile -t lines <"$result"
  passed=$((passed + lines[0]))
  failed=$((failed + lines[1]))
  [ -z "${lines[2]}" ] || failures+=(${lines[2]})
  IFS=$'\t' read -r -a more <<<"${lines[3]}" && skipped+=("${more[@]}")
  IFS=$'\t' read -r -a more <<<"${lines[4]}" && retried+=("${more[@]}")
done

echo
if [ ${#failures[@]} -gt 0 ]; then
  echo "Failed steps: ${failures[*]}"
fi
if [ ${#retried[@]} -gt 0 ]; then
  retried_list=$(printf '%s; ' "${retried[@]}")
  echo "Passed only on retry: ${retried_list%; }"
fi
summary="Summary: $passed passed, $failed failed"
if [ ${#skipped[@]} -gt 0 ]; then
  printf '%s\n' "${skipped[@]}"
  summary+=", ${#skipped[@]} skipped"
fi
echo "$summary"
[ $failed -eq 0 ] && [ ${#failures[@]} -eq 0 ]
