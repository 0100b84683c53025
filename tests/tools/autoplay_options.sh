#!/usr/bin/env bash
# tarvolin-autoplay refuses a command line it does not understand with status 2 and says why,
# before it connects to a display (the test runs with none, so a program that went on would end
# with Qt's own abort instead). Qt's options pass: -platform offscreen runs a short game.
#
#   tests/tools/autoplay_options.sh PROGRAM
set -uo pipefail
program=$1
failed=0
# A folder of the run's own, for its output and the pilot's high-score files.
work=$(mktemp -d) && trap 'rm -rf "$work"' EXIT || exit 1
out=$work/out.txt

# expect STATUS TEXT ARGS...: the run ends with STATUS and its output holds TEXT.
expect() {
  local want=$1 text=$2 status
  shift 2
  timeout 60 "$program" "$@" >"$out" 2>&1
  status=$?
  if [ "$status" != "$want" ] || ! grep -qF -- "$text" "$out"; then
    echo "FAIL: $* ended with $status (want $want), output:"
    cat "$out"
    failed=1
  fi
}

expect 2 "Unknown option 'levle'" --levle 3
expect 2 "--level needs a number, not 'three'" --level three
expect 2 "--seconds needs a number, not '1s'" --seconds 1s
expect 2 "unexpected argument 'extra'" --seconds 1 extra
expect 2 "Missing value after '--dir'" --dir
expect 0 "usage: tarvolin-autoplay" --help
expect 0 "level 2 after" -platform offscreen --level 2 --seconds 0.2 --dir "$work"
exit $failed
