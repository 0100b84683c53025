#!/usr/bin/env bash
# Crashes a copy of the game in the middle of its saves, again and again, and checks the score
# files after each crash. Each round starts the runner (tarvolin-sim) on one scores folder under
# one of five players, feeds it game after game (New Game, a score, a ball speed, End Game, each
# score beating the player's last), and kills it with SIGKILL after a random moment; then starts
# the runner once more, whose load reads the table as the window's first board does, and checks
# what the folder holds:
#   - the two files and nothing else;
#   - twenty lines each;
#   - every entry a score its own player made: player i scores only numbers ending in i, so a
#     name beside another player's score shows;
#   - each block best first, and no player twice in a block.
# Prints one line per faulty round and a summary; fails when any round was faulty.
#
#   tools/faults/interrupted_saves.sh [-n ROUNDS] [-s SEED] SIM [FOLDER]
#
# SIM is a tarvolin-sim of any build (this one's, or another to compare with); FOLDER (default: a
# scratch folder) is the scores folder, kept between rounds. ROUNDS defaults to 300.
set -euo pipefail

rounds=300
seed=$$
while getopts n:s:h opt; do
  case $opt in
    n) rounds=$OPTARG ;;
    s) seed=$OPTARG ;;
    *) echo "usage: tools/faults/interrupted_saves.sh [-n ROUNDS] [-s SEED] SIM [FOLDER]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: tools/faults/interrupted_saves.sh [-n ROUNDS] [-s SEED] SIM [FOLDER]" >&2; exit 2; }
sim=$(realpath "$1")
scratch=""
if [ $# -ge 2 ]; then
  folder=$2
  mkdir -p "$folder"
else
  scratch=$(mktemp -d)
  folder=$scratch
fi
trap '[ -n "$scratch" ] && rm -rf "$scratch"' EXIT
RANDOM=$seed
players=(ANNA BORIS CARL DORA EVA)

# The games of one round: player `p` (0 to 4), scores rising from `k`.
games() {
  local p=$1 k=$2 g
  for ((g = 0; g < 400; g++)); do
    printf 'click mnuNew\nset LowestSpeed %d\nset Score %d\nclick mnuEnd\n' \
      $((1 + g % 4)) $(((k + g) % 3200 * 10 + p))
  done
  echo "click mnuQuit"
}

# What is wrong with the folder, one word per fault; nothing when it is sound.
faults() {
  local extra
  extra=$(ls -A "$folder" | grep -v -x -e Tarvolin-Scores.txt -e Tarvolin-Names.txt | tr '\n' ' ')
  [ -z "$extra" ] || echo "stray-files:$extra"
  awk -v players="${players[*]}" '
    BEGIN { n = split(players, p, " "); for (i = 1; i <= n; i++) index_of[p[i]] = i - 1 }
    FNR == 1 { file++ }
    { sub(/\r$/, "") }
    file == 1 { score[FNR] = $0; scores = FNR }
    file == 2 { gsub(/"/, ""); name[FNR] = $0; names = FNR }
    END {
      if (scores != 20 || names != 20) { print "lines:" scores "/" names; exit }
      for (k = 1; k <= 20; k++) {
        if (name[k] == "" && score[k] == 0) continue
        if (!(name[k] in index_of) || score[k] % 10 != index_of[name[k]]) {
          print "mixed:slot" k "=" name[k] "/" score[k]
        }
        b = int((k - 1) / 5)
        if (k % 5 != 1 && score[k] + 0 > score[k - 1] + 0) print "unsorted:slot" k
        if (name[k] != "" && seen[b, name[k]]++) print "twice:" name[k]
      }
    }' "$folder/Tarvolin-Scores.txt" "$folder/Tarvolin-Names.txt"
}

faulty=0
left_after_kill=0
declare -A kinds=()
for ((i = 1; i <= rounds; i++)); do
  p=$((RANDOM % 5))
  NWUSERNAME=${players[$p]} "$sim" --dir "$folder" < <(games "$p" $((i * 7))) >/dev/null 2>&1 &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 1000)))"
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # What the crash left beside the two files, before the next start tidies it.
  extra=$(ls -A "$folder" | grep -c -v -x -e Tarvolin-Scores.txt -e Tarvolin-Names.txt || true)
  [ "$extra" -eq 0 ] || left_after_kill=$((left_after_kill + 1))
  # The next start: the runner's load reads the table as the window's first board does.
  echo "click mnuQuit" | NWUSERNAME=CHECK "$sim" --dir "$folder" >/dev/null 2>&1 || true
  found=$(faults | tr '\n' ' ')
  if [ -n "$found" ]; then
    faulty=$((faulty + 1))
    echo "round $i: $found"
    for kind in $(faults | cut -d: -f1 | sort -u); do kinds[$kind]=$((${kinds[$kind]:-0} + 1)); done
  fi
done
echo "rounds: $rounds, faulty after the next start: $faulty" \
  "(by kind, in rounds:$(for k in "${!kinds[@]}"; do printf ' %s %d' "$k" "${kinds[$k]}"; done))," \
  "rounds whose crash left files beside the two: $left_after_kill"
[ "$faulty" -eq 0 ]
