#!/usr/bin/env bash
# Two copies of the game ending a game at the same moment in one scores folder, as the runner
# (tarvolin-sim) plays them, in two ways that have lost entries:
#   slow     both save on a disk whose every fsync takes 1.7 s (strace's fault injection);
#   stalled  ANNA's copy is stopped (SIGSTOP) in the middle of its save, holding the folder's
#            lock, while BORIS's copy ends its game; then ANNA's goes on.
# After each round the runner starts once more (its load reads the table as the window's first
# board does), and the round counts as kept when the table holds both ANNA and BORIS and the
# folder nothing but the two files. Prints one line per round and a summary.
#
#   tools/faults/colliding_saves.sh slow|stalled SIM [ROUNDS]      (default: 3 rounds)
#
# Needs strace and flock.
set -euo pipefail

mode=${1:-}
[ "$mode" = slow ] || [ "$mode" = stalled ] || {
  echo "usage: tools/faults/colliding_saves.sh slow|stalled SIM [ROUNDS]" >&2
  exit 2
}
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
  start=$(date +%s.%N)
  NWUSERNAME=ANNA "${slow[@]}" "$sim" --dir "$folder" <"$(game 500)" >"$work/a.out" 2>&1 &
  tracer=$!
  if [ "$mode" = slow ]; then
    NWUSERNAME=BORIS "${slow[@]}" "$sim" --dir "$folder" <"$(game 400)" >"$work/b.out" 2>&1
    took=$(echo "$(date +%s.%N) - $start" | bc)
    wait "$tracer"
  else
    # Until ANNA's copy holds the lock, in the middle of its slow save; then it stops.
    until ! flock -n -x "$folder" -c true 2>/dev/null; do sleep 0.02; done
    anna=$(pgrep -P "$tracer")
    kill -STOP "$anna"
    start=$(date +%s.%N)
    NWUSERNAME=BORIS "$sim" --dir "$folder" <"$(game 400)" >"$work/b.out" 2>&1
    took=$(echo "$(date +%s.%N) - $start" | bc)
    kill -CONT "$anna"
    wait "$tracer"
  fi
  echo "click mnuQuit" | NWUSERNAME=CHECK "$sim" --dir "$folder" >/dev/null 2>&1
  names=$(tr -d '\r' <"$folder/Tarvolin-Names.txt" | grep -v '^""$' | tr '\n' ' ')
  files=$(ls -A "$folder" | tr '\n' ' ')
  boxes=$(cat "$work"/a.out "$work"/b.out | grep -c "could not be saved" || true)
  echo "round $r: BORIS's copy ran ${took:0:4} s; after the next start: [$names]; folder: [$files]; failed-save boxes: $boxes"
  [ "$names" = '"ANNA" "BORIS" ' ] && [ "$files" = "Tarvolin-Names.txt Tarvolin-Scores.txt " ] &&
    kept=$((kept + 1))
done
echo "$mode: rounds with both entries kept: $kept of $rounds"
[ "$kept" -eq "$rounds" ]
