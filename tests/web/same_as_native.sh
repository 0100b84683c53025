#!/usr/bin/env bash
# The scenario runner compiled to WebAssembly plays every runner case of the given kinds exactly
# as the native runner does: the same standard output and error, exit status and score files,
# byte for byte (the cases and how a run is laid out: tools/runner_cases.sh).
#
#   same_as_native.sh NODE NATIVE_BUILD WEB_BUILD WORK KIND...
#
# The scenarios and the recordings run the WebAssembly runner as the program build-web/tarvolin-sim
# (node started for each, the process's own environment and standard streams); the fuzz corpora,
# over a thousand cases, run in one node process (run_cases.js), which gives each case a fresh
# instance of the same module. Exits 1 when a case differs, showing the first difference.
set -euo pipefail

[ $# -ge 5 ] || { echo "usage: $0 NODE NATIVE_BUILD WEB_BUILD WORK KIND..." >&2; exit 2; }
node=$1 native=$2 web=$3 work=$4
shift 4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tools/runner_cases.sh"

rm -rf "$work"
mkdir -p "$work"
for kind; do runner_cases "$kind" "$native" "$work/cases"; done

list=$work/in-one-process
: >"$list"
for c in "$work"/cases/*; do
  n=$(basename "$c")
  play_case "$native/tarvolin-sim" "$c" "$work/native/$n"
  case $n in
    scenarios-* | recordings-*) play_case "$web/tarvolin-sim" "$c" "$work/web/$n" ;;
    *)
      folder=$(prepare_play "$c" "$work/web/$n")
      printf '%s\t%s\t%s\n' "$c" "$work/web/$n" "$folder" >>"$list"
      ;;
  esac
done
if [ -s "$list" ]; then
  "$node" "$here/run_cases.js" "$web/tarvolin-sim.js" "$list"
  while IFS=$'\t' read -r c out folder; do mark_folder "$out" "$folder"; done <"$list"
fi

differ=()
count=0
for c in "$work"/cases/*; do
  n=$(basename "$c")
  diff -rq "$work/native/$n" "$work/web/$n" >/dev/null || differ+=("$n")
  count=$((count + 1))
done
if [ ${#differ[@]} -gt 0 ]; then
  echo "DIFFER: ${#differ[@]} of $count cases: ${differ[*]:0:10}"
  diff -r "$work/native/${differ[0]}" "$work/web/${differ[0]}" | head -20 | cut -c1-400
  exit 1
fi
echo "same: $count cases of $* (stdout, standard error, exit status, both score files)"
