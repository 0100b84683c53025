#!/usr/bin/env bash
# Shows that two builds play the same game: for a change that must not change behaviour (a
# restructuring, a faster step), build the commit before it and the change, then
#
#   tools/compare_builds.sh OLD_BUILD NEW_BUILD
#
# Both runners play every scenario script of tests/scenarios and one script made from each input
# of the game fuzz corpus (by OLD_BUILD's replay driver, with a `dump` at the end), each in a
# fresh scores folder; their standard output up to the end of the program, exit status and both
# score files must be identical. Then both builds' bots play their four whole games and must print the same `bot:`
# lines. Exits 1 at the first kind of difference, naming the scripts.
set -euo pipefail

[ $# -eq 2 ] || { echo "usage: $0 OLD_BUILD NEW_BUILD" >&2; exit 2; }
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The player's name must not come from this session: every variable a build may read is cleared.
unset NWUSERNAME LOGIN USERNAME LOGNAME USER

# Runs SCRIPT through BUILD's runner in a fresh folder OUT; ENV_FILE may set variables.
play() {
  local build=$1 script=$2 out=$3 envfile=${4:-}
  mkdir -p "$out/scores"
  (
    if [ -n "$envfile" ] && [ -f "$envfile" ]; then
      while IFS= read -r line; do export "${line?}"; done <"$envfile"
    fi
    set +e
    "$build/tarvolin-sim" --dir "$out/scores" <"$script" >"$out/stdout" 2>"$out/stderr"
    echo $? >"$out/status"
  )
  # What the runner prints after the end of the program (a `dump` there shows the model as the
  # program left it) is left out: runners before that rule printed nothing there.
  sed -i -e "s|$out/scores|SCORES|g" -e '/^end$/q' "$out/stdout"
}

mkdir -p "$work/scripts"
for s in "$root"/tests/scenarios/*.sim; do
  [ -f "${s%.sim}.blocked" ] && continue # needs a folder below a plain file; ctest covers it
  cp "$s" "$work/scripts/"
  [ -f "${s%.sim}.env" ] && cp "${s%.sim}.env" "$work/scripts/"
done
for f in "$root"/tests/proof/corpus/game/*; do
  name=corpus-$(basename "$f")
  TARVOLIN_FUZZ_SCRIPT=1 "$old/tests/proof/tarvolin_fuzz_game_replay" "$f" \
    >"$work/scripts/$name.sim" 2>/dev/null
  echo dump >>"$work/scripts/$name.sim"
done

differ=()
count=0
for s in "$work"/scripts/*.sim; do
  n=$(basename "$s" .sim)
  play "$old" "$s" "$work/old/$n" "${s%.sim}.env"
  play "$new" "$s" "$work/new/$n" "${s%.sim}.env"
  diff -rq "$work/old/$n" "$work/new/$n" >/dev/null || differ+=("$n")
  count=$((count + 1))
done
if [ ${#differ[@]} -gt 0 ]; then
  echo "DIFFER: ${#differ[@]} of $count scripts: ${differ[*]:0:10}"
  n=${differ[0]}
  diff -r "$work/old/$n" "$work/new/$n" | head -20
  exit 1
fi
echo "same: $count scripts (stdout, exit status, both score files)"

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
