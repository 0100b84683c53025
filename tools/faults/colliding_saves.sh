#!/usr/bin/env bash
# Two copies of the game ending a game at the same moment in one scores folder, as the runner
# (tarvolin-sim) plays them, in three ways that have lost entries:
#   slow     both save on a disk whose every fsync takes 1.7 s (strace's fault injection);
#   stalled  ANNA's copy is stopped (SIGSTOP) in the middle of its save, holding the folder's
#            lock, while BORIS's copy ends its game; then ANNA's goes on;
#   linked   as slow, but each copy has a scores folder of its own whose two files are symbolic
#            links to one shared pair in a third folder.
# After each round the runner starts once more (its load reads the table as the window's first
# board does; with linked, in each of the two folders), and the round counts as kept when the
# table holds both ANNA and BORIS, no score without a name, and the folders nothing but the two
# files (or the two links). Prints one line per round and a summary.
#
#   tools/faults/colliding_saves.sh slow|stalled|linked SIM [ROUNDS]      (default: 3 rounds)
#
# Needs strace and flock.
set -euo pipefail

mode=${1:-}
case $mode in
  slow | stalled | linked) ;;
  *)
    echo "usage: tools/faults/colliding_saves.sh slow|stalled|linked SIM [ROUNDS]" >&2
    exit 2
    ;;
esac
sim=$(realpath "$2")
rounds=${3:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A game of `name` ending with `score` points; with `slow`, on a disk whose fsync takes 1.7 s
# (strace runs the runner then, as its child).
slow=(strace -f -o /dev/null -e trace=fsync -e inject=fsync:delay_exit=1700000)
game() {
  printf 'click mnuNew\nset Score %d\nclick mnuEnd\nclick mnuQuit\n' "$1" >"$work/game-$1"
  echo "$work/game-$1"
}

kept=0
for ((r = 1; r <= rounds; r++)); do
  folder=$work/round-$r
  mkdir "$folder"
  # Where each copy saves, and where the files are.
  anna_dir=$folder boris_dir=$folder files=$folder
  if [ "$mode" = linked ]; then
    files=$folder/pair anna_dir=$folder/anna boris_dir=$folder/boris
    mkdir "$files" "$anna_dir" "$boris_dir"
    for d in "$anna_dir" "$boris_dir"; do
      ln -s ../pair/Tarvolin-Scores.txt "$d/Tarvolin-Scores.txt"
      ln -s ../pair/Tarvolin-Names.txt "$d/Tarvolin-Names.txt"
    done
  fi
  start=$(date +%s.%N)
  NWUSERNAME=ANNA "${slow[@]}" "$sim" --dir "$anna_dir" <"$(game 500)" >"$work/a.out" 2>&1 &
  tracer=$!
  if [ "$mode" = stalled ]; then
    # Until ANNA's copy holds the lock, in the middle of its slow save; then it stops.
    until ! flock -n -x "$folder" -c true 2>/dev/null; do sleep 0.02; done
    anna=$(pgrep -P "$tracer")
    kill -STOP "$anna"
    start=$(date +%s.%N)
    NWUSERNAME=BORIS "$sim" --dir "$boris_dir" <"$(game 400)" >"$work/b.out" 2>&1
    took=$(echo "$(date +%s.%N) - $start" | bc)
    kill -CONT "$anna"
    wait "$tracer"
  else
    NWUSERNAME=BORIS "${slow[@]}" "$sim" --dir "$boris_dir" <"$(game 400)" >"$work/b.out" 2>&1
    took=$(echo "$(date +%s.%N) - $start" | bc)
    wait "$tracer"
  fi
  for d in "$anna_dir" "$boris_dir"; do
    echo "click mnuQuit" | NWUSERNAME=CHECK "$sim" --dir "$d" >/dev/null 2>&1
  done
  names=$(tr -d '\r' <"$files/Tarvolin-Names.txt" | grep -v '^""$' | tr '\n' ' ')
  # A score above 0 beside an empty name: an entry scrambled out of its name.
  nameless=$(paste -d' ' <(tr -d '\r' <"$files/Tarvolin-Scores.txt") \
    <(tr -d '\r' <"$files/Tarvolin-Names.txt") | awk '$1 > 0 && $2 == "\"\"" { n++ } END { print n + 0 }')
  listing=$(for d in $(printf '%s\n' "$files" "$anna_dir" "$boris_dir" | sort -u); do
    ls -A "$d" | tr '\n' ' '
  done)
  want_listing=$(for d in $(printf '%s\n' "$files" "$anna_dir" "$boris_dir" | sort -u); do
    printf 'Tarvolin-Names.txt Tarvolin-Scores.txt '
  done)
  [ "$mode" = linked ] && want_listing="anna boris pair $want_listing"
  [ "$mode" = linked ] && listing="$(ls -A "$folder" | tr '\n' ' ')$listing"
  boxes=$(cat "$work"/a.out "$work"/b.out | grep -c "could not be saved" || true)
  echo "round $r: BORIS's copy ran ${took:0:4} s; after the next start: [$names]; nameless: $nameless; folders: [$listing]; failed-save boxes: $boxes"
  [ "$names" = '"ANNA" "BORIS" ' ] && [ "$nameless" = 0 ] && [ "$listing" = "$want_listing" ] &&
    kept=$((kept + 1))
done
echo "$mode: rounds with both entries kept: $kept of $rounds"
[ "$kept" -eq "$rounds" ]
