#!/usr/bin/env bash
# Shows that two builds play the same game: for a change that must not change behaviour (a
# restructuring, a faster step), build the commit before it and the change, then
#
#   tools/compare_builds.sh OLD_BUILD NEW_BUILD
#
# Both runners play the cases of tools/runner_cases.sh, made by OLD_BUILD's replay drivers: every
# scenario script of tests/scenarios, every recording of tests/script/recordings, and one case from
# each input of the two fuzz corpora, each in a fresh scores folder; their standard output up to
# the end of the program, standard error, exit status and both score files must be identical.
# Then both builds' bots play their four whole games and must print the same `bot:` lines. Exits
# 1 at the first kind of difference, naming the cases.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 OLD_BUILD NEW_BUILD" >&2; exit 2; }
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The cases both runners play (tools/runner_cases.sh), made by OLD_BUILD's replay drivers.
. "$root/tools/runner_cases.sh"
for kind in scenarios recordings game scores; do runner_cases $kind "$old" "$work/cases"; done
[ -n "$(ls -d "$work"/cases/scores-* 2>/dev/null)" ] ||
  echo "note: OLD_BUILD's score-file replay driver writes no runner cases; those are left out"

differ=()
count=0
for c in "$work"/cases/*; do
  n=$(basename "$c")
  play_case "$old/tarvolin-sim" "$c" "$work/old/$n"
  play_case "$new/tarvolin-sim" "$c" "$work/new/$n"
  # What the runner prints after the end of the program (a `dump` there shows the model as the
  # program left it) is left out: runners before that rule printed nothing there.
  for side in old new; do sed -i '/^end$/q' "$work/$side/$n/stdout"; done
  diff -rq "$work/old/$n" "$work/new/$n" >/dev/null || differ+=("$n")
  count=$((count + 1))
done
if [ ${#differ[@]} -gt 0 ]; then
  echo "DIFFER: ${#differ[@]} of $count cases: ${differ[*]:0:10}"
  n=${differ[0]}
  diff -r "$work/old/$n" "$work/new/$n" | head -20
  exit 1
fi
echo "same: $count cases (stdout, standard error, exit status, both score files)"

bots() {
  "$1/tests/proof/tarvolin_bot_test" 2>/dev/null | grep '^bot:' | sed 's/, [0-9.e+-]* s$//'
}
bots "$old" >"$work/bot-old"
bots "$new" >"$work/bot-new"
if ! diff "$work/bot-old" "$work/bot-new"; then
  echo "DIFFER: the bots' games"
  exit 1
fi
echo "same: $(wc -l <"$work/bot-new") bot games"
cat "$work/bot-new"
