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
  # Each refusal is one line that says what is wrong, in German, the core's messages unbroken;
  # for the arguments a second line points to the help.
  while IFS='|' read -r args message; do
    set +e
    # shellcheck disable=SC2086  # the table's arguments are split on purpose
    (cd empty && "$solve" $args) >out 2>err
    status=$?
    set -e
    [ $status -eq 2 ] || fail "'$args' exit status $status"
    [ ! -s out ] || fail "'$args' printed on stdout: $(cat out)"
    [ "$(head -n 1 err)" = "kolmun-solve: $message" ] || fail "'$args' stderr: $(cat err)"
    [ "$(tail -n +2 err)" = "" ] || [ "$(tail -n +2 err)" = "Mehr dazu: kolmun-solve --help" ] ||
      fail "'$args' stderr: $(cat err)"
  done <<'TABLE'
--code 9h9e98cw1c0k7k8w1w7 0|Der Hebel-Wirkungs-Code muß 18 Zeichen umfassen
--all --code 9h9e98cw1c0k7k8w1.|Der Hebel-Wirkungs-Code darf nur Zeichen von 1-9 und von a-z umfassen.
--code zz9e98cw1c0k7k8w1w 0|Dieser Hebel-Wirkungs-Code ist ungültig.
--verbose 0|unbekannte Option '--verbose'
0 b gu gu|ZUSTAND 'b gu gu' ist weder eine Zahl von 0 bis 511 noch fünf Wörter wie 'b gu gu gu bu'
1000|ZUSTAND '1000' ist weder eine Zahl von 0 bis 511 noch fünf Wörter wie 'b gu gu gu bu'
--all --steps|--steps gehört zu ZUSTAND-Angaben, nicht zu --all
learn 0 6|nach dem Zug an Hebel 6 fehlt der ZUSTAND
learn 0 0 20|HEBEL '0' ist keine Zahl von 1 bis 9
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
  grep -qF 'Nach Zug 2 (Hebel 4, von 20 nach 325) passt keine Hebel-Tabelle' err ||
    fail "no table fits: stderr: $(cat err)"

  # More pulls than any game has are refused at once, however many: a learning's work grows
  # faster than its pulls, and 20,000 would take minutes. Lever 1 is alike in every usual table,
  # so these pulls would fit.
  for count in 200 201 20000:20.000; do
    pulls=${count%:*}
    args=(learn 0)
    for ((pull = 1; pull <= pulls; ++pull)); do
      args+=(1 $((pull % 2 ? 341 : 0)))
    done
    set +e
    (cd empty && "$solve" "${args[@]}") >out 2>err
    status=$?
    set -e
    if [ "$pulls" -le 200 ]; then
      if [ $status -ne 0 ] || [ "$(head -n 1 out)" != "candidates 1728" ]; then
        fail "$pulls pulls: status $status, $(cat out err)"
      fi
    else
      if [ $status -ne 2 ] || [ -s out ]; then
        fail "$pulls pulls: status $status, $(cat out)"
      fi
      grep -qF "learn nimmt höchstens 200 Züge, hier sind es ${count#*:}." err ||
        fail "$pulls pulls: stderr: $(cat err)"
    fi
  done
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

  # A code that the lever settings would refuse (levers 2 and 3 alike) is used as it is, as the
  # Windows program loads it, after a warning that names the broken rule.
  printf '\x12%s' 9h9898ck1c0k7k8w1w >cfg/Kolmun.cfg
  (cd cfg && "$solve" --all) >from-file 2>err
  (cd empty && "$solve" --all --code 9h9898ck1c0k7k8w1w) >from-option 2>/dev/null
  cmp -s from-file from-option || fail "the code of Kolmun.cfg that breaks a rule is not used"
  rule="Achten Sie darauf, daß unter 'Umfärbung' insgesamt alle 5 Säulen zugeordnet sind."
  if [ "$(wc -l <err)" != 1 ] || ! grep -qF "Kolmun.cfg" err || ! grep -qF "$rule" err; then
    fail "the rule that the code of Kolmun.cfg breaks is not named: $(cat err)"
  fi
  ;;
*)
  fail "unknown case $case_name"
  ;;
esac
