#!/usr/bin/env bash
# `tarvolin --replay FILE` as a player runs it.
#   tests/ui/replay_cli.sh PROGRAM RECORDINGS
# RECORDINGS holds before_checkpoints.tarvolin and its .start/ folder: a short game recorded by an
# earlier version of the game, which ends with Ctrl+X in play (so the replay saves a score).
#
# 1. Files that cannot be replayed: status 2 and one line, before any window opens (there is no
#    display to open one on); a pipe is refused at once. A file that can be replayed, with no display: Qt's status 1, and no
#    temporary folder left.
# 2. The recording replayed in the window (offscreen), from a copy of the program with score files
#    of its own beside it: status 0, nothing on standard error from the game, the score files
#    beside the program and FILE.start/ untouched, and no temporary folder left; the same with
#    its lines ended by lone carriage returns.
# 3. The same recording with its final model altered: status 1 and one line naming the tick and
#    the value.
set -uo pipefail

program=$(realpath "$1")
recordings=$(realpath "$2")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

rec=$scratch/rec
mkdir -p "$rec" "$scratch/tmp" "$scratch/runtime" "$scratch/game"
chmod 700 "$scratch/runtime"
cp -r "$recordings/before_checkpoints.tarvolin" "$recordings/before_checkpoints.tarvolin.start" "$rec/"
game=$rec/before_checkpoints.tarvolin

# A recording of a newer format, one with no .start/, an empty file and one that is no recording.
printf '# Tarvolin 9.0: a game recorded in the window, format 3; watch it with ...\ntick 5\n' \
  >"$rec/newer.tarvolin"
mkdir "$rec/newer.tarvolin.start"
cp "$game" "$rec/alone.tarvolin"
: >"$rec/empty.tarvolin"
mkdir "$rec/empty.tarvolin.start"
printf 'click mnuNew\ntick 10\n' >"$rec/scenario.tarvolin"
mkdir "$rec/scenario.tarvolin.start"

# What is not a regular file: a pipe with no writer (it would block for ever) and a folder.
mkfifo "$rec/pipe.tarvolin"
mkdir "$rec/pipe.tarvolin.start" "$rec/folder.tarvolin" "$rec/folder.tarvolin.start"

refused() { # FILE EXPECTED-LINE
  local err status
  err=$(cd "$rec" && QT_QPA_PLATFORM= DISPLAY= WAYLAND_DISPLAY= timeout 20 "$program" --replay "$1" 2>&1 >/dev/null)
  status=$?
  [ "$status" = 2 ] || fail "--replay $1: status $status, expected 2"
  [ "$err" = "$2" ] || fail "--replay $1 said: '$err'; expected '$2'"
}
refused newer.tarvolin "tarvolin: newer.tarvolin is a recording made by a newer version of the game (format 3); this version reads format 2 and older"
refused alone.tarvolin "tarvolin: cannot replay alone.tarvolin without alone.tarvolin.start/, the high scores it began from: No such file or directory"
refused empty.tarvolin "tarvolin: empty.tarvolin is not a recording of a game (tarvolin --record FILE makes one)"
refused scenario.tarvolin "tarvolin: scenario.tarvolin is not a recording of a game (tarvolin --record FILE makes one)"
refused missing.tarvolin "tarvolin: cannot read missing.tarvolin: No such file or directory"
refused pipe.tarvolin "tarvolin: cannot replay pipe.tarvolin: not a regular file"
refused folder.tarvolin "tarvolin: cannot replay folder.tarvolin: not a regular file"

# A recording that can be replayed, where no display can be opened: the program says so and
# leaves no copy of FILE.start/ behind.
err=$(cd "$rec" && TMPDIR=$scratch/tmp QT_QPA_PLATFORM= DISPLAY= WAYLAND_DISPLAY= "$program" --replay "$game" 2>&1 >/dev/null)
status=$?
[ "$status" = 1 ] || fail "--replay with no display: status $status, expected 1 ($err)"
grep -q 'no display could be opened' <<<"$err" || fail "--replay with no display said: '$err'"
[ -z "$(ls -A "$scratch/tmp")" ] || fail "--replay with no display left $(ls "$scratch/tmp")"

# A copy of the program with the player's own score files beside it, which a replay never touches.
cp "$program" "$scratch/game/tarvolin"
printf '900\r\n' >"$scratch/game/Tarvolin-Scores.txt"
printf '"OWNER"\r\n' >"$scratch/game/Tarvolin-Names.txt"
touch -d '2020-01-01 00:00' "$scratch/game/"Tarvolin-*.txt
cp -a "$scratch/game" "$scratch/game-before"
cp -r "$game.start" "$scratch/start-before"

replay() { # FILE: runs the replay; its status in $status, its standard error in $err
  err=$(cd "$scratch/game" && TMPDIR=$scratch/tmp XDG_RUNTIME_DIR=$scratch/runtime \
    QT_QPA_PLATFORM=offscreen timeout 120 ./tarvolin --replay "$1" 2>&1 >/dev/null)
  status=$?
  # Qt's own remarks on the offscreen platform are not the game's.
  err=$(grep -v 'propagateSizeHints' <<<"$err")
}

replay "$game"
[ "$status" = 0 ] || fail "the replay ended with status $status: $err"
[ -z "$err" ] || fail "the replay said: $err"
diff -r "$scratch/game-before" "$scratch/game" >/dev/null || fail "the score files beside the program changed"
[ "$(stat -c %Y "$scratch/game/Tarvolin-Scores.txt")" = "$(stat -c %Y "$scratch/game-before/Tarvolin-Scores.txt")" ] ||
  fail "the scores file beside the program was written"
diff -r "$scratch/start-before" "$game.start" >/dev/null || fail "FILE.start/ changed"
[ -z "$(ls -A "$scratch/tmp")" ] || fail "the replay left $(ls "$scratch/tmp") in the temporary folder"

# The same recording with its lines ended by a lone carriage return, as an old Mac editor saves
# it: it replays alike.
tr '\n' '\r' <"$game" >"$rec/cr.tarvolin"
cp -r "$game.start" "$rec/cr.tarvolin.start"
replay "$rec/cr.tarvolin"
[ "$status" = 0 ] || fail "the replay of lone-CR lines ended with status $status: $err"
[ -z "$err" ] || fail "the replay of lone-CR lines said: $err"

hits=$(grep -o '"PaddleHits":[0-9]*' "$game" | cut -d: -f2)
sed "s/\"PaddleHits\":$hits,/\"PaddleHits\":$((hits + 1)),/" "$game" >"$rec/altered.tarvolin"
cp -r "$game.start" "$rec/altered.tarvolin.start"
final_line=$(grep -n '^# final ' "$rec/altered.tarvolin" | cut -d: -f1)
ticks=$(awk '$1 == "tick" {n += $2} END {print n}' "$game")
replay "$rec/altered.tarvolin"
[ "$status" = 1 ] || fail "the altered replay ended with status $status"
want="tarvolin: $rec/altered.tarvolin: line $final_line: the replay departs from the recording at tick $ticks: the final PaddleHits is $hits, recorded $((hits + 1))"
[ "$err" = "$want" ] || fail "the altered replay said '$err'; expected '$want'"

[ "$failures" = 0 ] && echo "replay_cli: all passed"
exit $((failures > 0))
