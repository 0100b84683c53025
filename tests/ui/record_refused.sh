#!/usr/bin/env bash
# `tarvolin --record FILE` refuses, before any window opens, with status 2 and one line on
# standard error, a FILE it cannot or may not record into, and leaves the high-score files as they
# were: a missing folder, what is not a regular file (a pipe without a reader must not hold the
# game up), the two score files however they are named, the names the table keeps for its own
# files (which the next turn at the table would remove, or read as a commit), a FILE.start that
# may not be written anew, and a FILE that cannot take its first line (a file-size limit, which
# must not kill the game either; nothing is left behind).
#
#   tests/ui/record_refused.sh PROGRAM program|data
#
# The second argument says where the build keeps its scores: beside the program, or in the data
# folder ($XDG_DATA_HOME/tarvolin). The program runs from a copy in a scratch folder, so that its
# score files are the test's own.
set -uo pipefail
program=$1 place=$2
work=$PWD/record-refused
rm -rf "$work" && mkdir -p "$work/bin" || exit 1
ln -f "$program" "$work/bin/tarvolin" 2>/dev/null || cp "$program" "$work/bin/tarvolin" || exit 1
if [ "$place" = data ]; then
  export XDG_DATA_HOME=$work/data
  scores=$work/data/tarvolin
else
  scores=$work/bin
fi
mkdir -p "$scores" "$work/folder"
printf '900\r\n500\r\n' >"$scores/Tarvolin-Scores.txt"
printf '"ANNA"\r\n"BORIS"\r\n' >"$scores/Tarvolin-Names.txt"
cp "$scores/Tarvolin-Scores.txt" "$scores/Tarvolin-Names.txt" "$work/"
mkfifo "$work/fifo"
ln -s "$scores/Tarvolin-Names.txt" "$work/names-link"
ln "$scores/Tarvolin-Scores.txt" "$work/scores-hard-link"
ln -s "$scores" "$work/game.start" # the copy of the score files would go into their own folder
mkdir "$work/elsewhere" && echo "kept" >"$work/elsewhere/Tarvolin-Scores.txt"
ln -s "$work/elsewhere" "$work/linked.start" # a start written through it would replace that file
mkdir "$work/plain.start" && echo "kept" >"$work/plain.start/Tarvolin-Scores.txt"
echo "not a recording" >"$work/plain" # so plain.start is no earlier start of it

failed=0
# refuse DIR TARGET REASON: run from DIR, the refusal must name TARGET and REASON.
refuse() {
  local dir=$1 target=$2 reason=$3 status lines
  # Standard error goes through a pipe, which a file-size limit does not stop.
  (cd "$dir" && ulimit -f "${FSIZE:-unlimited}" && exec timeout 20 "$work/bin/tarvolin" --record "$target") \
    2>&1 >/dev/null | cat >"$work/err"
  status=${PIPESTATUS[0]}
  lines=$(wc -l <"$work/err")
  if [ "$status" != 2 ] || [ "$lines" != 1 ] ||
    ! grep -qxF "tarvolin: cannot record into $target: $reason" "$work/err"; then
    echo "FAIL: --record $target (from $dir): status $status, $lines lines:"
    cat "$work/err"
    failed=1
  fi
  for f in Tarvolin-Scores.txt Tarvolin-Names.txt; do
    if [ -e "$work/$f" ] && ! cmp -s "$work/$f" "$scores/$f"; then
      echo "FAIL: --record $target changed $f"
      failed=1
    fi
  done
}

score="it is one of the game's high-score files"
refuse "$work" /nonexistent-folder/game.tarvolin "No such file or directory"
refuse "$work" fifo "not a regular file"
refuse "$work" folder "not a regular file"
refuse "$work" /dev/null "not a regular file"
refuse "$scores" Tarvolin-Scores.txt "$score"
refuse "$work" names-link "$score"
refuse "$work" scores-hard-link "$score"
refuse "$work" "$scores/../$(basename "$scores")/./Tarvolin-Names.txt" "$score"
refuse "$work" game "game.start would be the high-score folder"
own="the high-score folder keeps files of its own under that name"
refuse "$scores" Tarvolin-Commit "$own"
refuse "$scores" Tarvolin-Names.txt.new "$own"
refuse "$scores" Tarvolin-Pending-00000000000000000001-0000000001-000000.txt "$own"
refuse "$work" Tarvolin-Commit "$own" # another copy's folder, maybe
refuse "$work" linked "linked.start is a symbolic link"
refuse "$work" plain "plain.start is there already and is not this recording's"
for kept in "$work/elsewhere/Tarvolin-Scores.txt" "$work/plain.start/Tarvolin-Scores.txt"; do
  if [ "$(cat "$kept")" != kept ]; then
    echo "FAIL: a refused recording changed $kept"
    failed=1
  fi
done
# Nothing can be written: the first line is refused like a full disk, and the file made for it
# is not left behind, empty.
FSIZE=0 refuse "$work" new.tarvolin "File too large"
if [ -e "$work/new.tarvolin" ]; then
  echo "FAIL: the refused recording left new.tarvolin behind"
  failed=1
fi
# A score file not made yet is refused all the same, and not left made.
rm "$scores/Tarvolin-Names.txt" "$work/Tarvolin-Names.txt"
refuse "$scores" ./Tarvolin-Names.txt "$score"
if [ -e "$scores/Tarvolin-Names.txt" ]; then
  echo "FAIL: the refused recording left a names file behind"
  failed=1
fi
[ "$failed" = 0 ] && echo "every target refused"
exit "$failed"
