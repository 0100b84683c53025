# The cases on which two scenario runners must agree, and how a runner plays one. Sourced by
# tools/compare_builds.sh (two builds of the game) and tests/web/same_as_native.sh (the native
# runner and the one compiled to WebAssembly).
#
# A case is a folder:
#   script.sim  the runner's standard input
#   env         optional: NAME=value entries, each ended by a NUL byte, set for the run; the five
#               player-name variables are cleared first, so the name comes from here alone
#   start/      optional: what the scores folder holds when the run begins
#   blocked     optional: the scores folder lies below a plain file, where nothing can be made
#
#   runner_cases KIND BUILD OUT   writes the cases of one kind as OUT/KIND-NAME:
#     scenarios   tests/scenarios/NAME.sim, with NAME.env and NAME.blocked
#     recordings  tests/script/recordings/NAME.tarvolin, with NAME.tarvolin.start/
#     game        each input of the game fuzz corpus, as the script BUILD's replay driver makes of
#                 it, with a `dump` at the end
#     scores      each input of the score-file fuzz corpus: the files, the name and the script that
#                 BUILD's replay driver makes of it (none from a driver older than that)
#   play_case RUNNER CASE OUT     runs RUNNER --dir FOLDER on the case, FOLDER made in OUT by
#                                 prepare_play, and leaves in OUT its standard output and error
#                                 (FOLDER's path written as SCORES), its exit status and FOLDER

runner_cases_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The variables a player's name may come from (kPlayerNameVariables, scores/store.h).
runner_cases_names=(NWUSERNAME LOGIN USERNAME LOGNAME USER)

runner_cases() {
  local kind=$1 build=$2 out=$3 f dir name
  mkdir -p "$out"
  case $kind in
    scenarios)
      for f in "$runner_cases_root"/tests/scenarios/*.sim; do
        name=${f%.sim}
        dir=$out/scenarios-$(basename "$name")
        mkdir -p "$dir"
        cp "$f" "$dir/script.sim"
        if [ -f "$name.env" ]; then tr '\n' '\0' <"$name.env" >"$dir/env"; fi
        if [ -f "$name.blocked" ]; then : >"$dir/blocked"; fi
      done
      ;;
    recordings)
      for f in "$runner_cases_root"/tests/script/recordings/*.tarvolin; do
        dir=$out/recordings-$(basename "$f" .tarvolin)
        mkdir -p "$dir"
        cp "$f" "$dir/script.sim"
        if [ -d "$f.start" ]; then cp -r "$f.start" "$dir/start"; fi
      done
      ;;
    game)
      for f in "$runner_cases_root"/tests/proof/corpus/game/*; do
        dir=$out/game-$(basename "$f")
        mkdir -p "$dir"
        TARVOLIN_FUZZ_SCRIPT=1 "$build/tests/proof/tarvolin_fuzz_game_replay" "$f" \
          >"$dir/script.sim" 2>/dev/null
        echo dump >>"$dir/script.sim"
      done
      ;;
    scores)
      for f in "$runner_cases_root"/tests/proof/corpus/scores/*; do
        dir=$out/scores-$(basename "$f")
        TARVOLIN_FUZZ_CASE=$dir "$build/tests/proof/tarvolin_fuzz_scores_replay" "$f" 2>/dev/null
        if [ ! -f "$dir/script.sim" ]; then rm -rf "$dir"; fi
      done
      ;;
    *)
      echo "runner_cases: no kind $kind" >&2
      return 2
      ;;
  esac
}

# Makes OUT afresh with the scores folder the case begins with, and prints that folder's path.
prepare_play() {
  local case=$1 out=$2 folder
  rm -rf "$out"
  mkdir -p "$out"
  folder=$out/scores
  if [ -f "$case/blocked" ]; then
    : >"$out/plain-file"
    folder=$out/plain-file/scores
  elif [ -d "$case/start" ]; then
    cp -r "$case/start" "$folder"
  else
    mkdir "$folder"
  fi
  echo "$folder"
}

# Writes the scores folder's path in a run's standard output and error as SCORES, so that runs in
# different folders can be compared.
mark_folder() {
  local out=$1 folder=$2
  sed -i "s|$folder|SCORES|g" "$out/stdout" "$out/stderr"
}

play_case() {
  local runner=$1 case=$2 out=$3 folder
  folder=$(prepare_play "$case" "$out")
  (
    unset "${runner_cases_names[@]}"
    if [ -f "$case/env" ]; then
      # mapfile splits at NUL bytes byte by byte (read -d '' would take a NUL after a byte that
      # begins a UTF-8 sequence as part of that sequence).
      local entries entry
      mapfile -d '' entries <"$case/env"
      for entry in "${entries[@]}"; do export "${entry?}"; done
    fi
    set +e
    "$runner" --dir "$folder" <"$case/script.sim" >"$out/stdout" 2>"$out/stderr"
    echo $? >"$out/status"
  )
  mark_folder "$out" "$folder"
}
