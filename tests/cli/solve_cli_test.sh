#!/usr/bin/env bash
# Runs the real kolmun-solve program: answers, --all, --steps, learn, refused input, Kolmun.cfg of
# the current directory. Usage: solve_cli_test.sh CASE PATH_TO_KOLMUN_SOLVE
set -euo pipefail
case_name=$1
solve=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
mkdir empty cfg

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Counts the states per answer length in --all output (a key-state line counts as length 0).
pull_counts() {
  awk -F'\t' '
    $1 != NR - 1 { print "bad state column on line " NR; exit }
    { n = ($2 ~ /^Dies ist bereits/) ? 0 : split($2, levers, " "); count[n]++ }
    END { for (n = 0; n <= 7; n++) printf "%d ", count[n]; print NR }'
}

case $case_name in
table)
  (cd empty && "$solve" 0 187 42 260 511 && "$solve" b gu gu gu bu) >out
  printf '%s\n' '5 3 5 4 2 3 1 ' '6 4 ' '2 4 1 ' '9 6 5 2 3 4 1 ' \
    'Dies ist bereits der Schlüsselzustand...' '2 4 1 ' >expected
  cmp out expected || { diff out expected; fail "answers differ"; }
  ;;
all)
  (cd empty && "$solve" --all) >out
  counts=$(pull_counts <out)
  [ "$counts" = "1 9 44 117 168 117 48 8 512" ] || fail "pull counts: $counts"
  ;;
refused)
  while IFS='|' read -r args message; do
    set +e
    # shellcheck disable=SC2086  # the table's arguments are split on purpose
    (cd empty && "$solve" $args) >out 2>err
    status=$?
    set -e
    [ $status -eq 2 ] || fail "'$args' exit status $status"
    [ ! -s out ] || fail "'$args' printed on stdout: $(cat out)"
    grep -qF -- "$message" err || fail "'$args' stderr: $(cat err)"
  done <<'TABLE'
--code 9h9e98cw1c0k7k8w1w7 0|Der Hebel-Wirkungs-Code muß
--all --code 9h9e98cw1c0k7k8w1.|Der Hebel-Wirkungs-Code darf nur
--code zz9e98cw1c0k7k8w1w 0|Dieser Hebel-Wirkungs-Code ist ungültig.
--verbose 0|--verbose
0 b gu gu|malformed STATE 'b gu gu'
1000|malformed STATE
--all --steps|--steps goes with STATE arguments
learn 0 6|no STATE after the pull of lever 6
learn 0 0 20|malformed LEVER '0'
TABLE
  ;;
steps)
  (cd empty && "$solve" --steps 42 511) >out
  printf '2 4 1 \n2\t378 b gu go go bo\n4\t170 b gu gu gu gu\n1\t511 g go go go go\n%s\n' \
    'Dies ist bereits der Schlüsselzustand...' >expected
  cmp out expected || { diff out expected; fail "steps differ"; }
  ;;
learn)
  # The pulls that learn asks for, as the factory table answers them. A table of the usual shape
  # is known after five, whatever Kolmun.cfg says.
  printf '\x12%s' 9h9e98cw1c0k0k8w1w >cfg/Kolmun.cfg
  (cd cfg && "$solve" learn b bu bu bu bu 6 20 4 324 5 372 7 100 8 292) >out
  printf '%s\n' 'candidates 1' 'code 9h9e98cw1c0k7k8w1w' 'answer 4 7 2 3 2 1 ' >expected
  cmp out expected || { diff out expected; fail "learn output differs"; }

  set +e
  (cd empty && "$solve" learn 0 6 20 4 325) >out 2>err
  status=$?
  set -e
  [ $status -eq 3 ] || fail "no table fits: exit status $status"
  [ ! -s out ] || fail "no table fits: printed on stdout: $(cat out)"
  grep -qF 'after pull 2 (lever 4 from 20 to 325) no lever table' err ||
    fail "no table fits: stderr: $(cat err)"
  ;;
settings-file)
  # The factory code with levers 6 and 7 both moving pillars 2 and 3: other answers.
  alternative=9h9e98cw1c0k0k8w1w
  printf '\x12%s' "$alternative" >cfg/Kolmun.cfg
  cp -p cfg/Kolmun.cfg original.cfg
  touch -d '2001-01-01 00:00' cfg/Kolmun.cfg
  (cd cfg && "$solve" --all) >from-file
  (cd cfg && "$solve" --all --code 9h9e98cw1c0k7k8w1w) >overridden
  (cd empty && "$solve" --all --code "$alternative") >from-option
  (cd empty && "$solve" --all) >factory
  cmp -s from-file from-option || fail "Kolmun.cfg of the current directory not used"
  cmp -s overridden factory || fail "--code does not override Kolmun.cfg"
  ! cmp -s from-file factory || fail "the alternative code gives the factory answers"
  cmp -s cfg/Kolmun.cfg original.cfg || fail "Kolmun.cfg changed"
  [ "$(stat -c %Y cfg/Kolmun.cfg)" = "$(date -d '2001-01-01 00:00' +%s)" ] ||
    fail "Kolmun.cfg written"
  [ -z "$(ls -A empty)" ] || fail "files created in a directory without Kolmun.cfg: $(ls -A empty)"
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
