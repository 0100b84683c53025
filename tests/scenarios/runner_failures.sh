#!/usr/bin/env bash
# The runner's failures end as failures: each case below ends with its status and exactly one
# line on standard error, never with 0.
#
#   tests/scenarios/runner_failures.sh SIM
set -uo pipefail
sim=$1
work=$PWD/runner-failures
rm -rf "$work" && mkdir -p "$work" || exit 1
big=$(head -c 1000000 /dev/zero | tr '\0' x)
forty=${big:0:40}

failed=0
# expect STATUS MESSAGE COMMAND...: the command's status and its one line on standard error.
expect() {
  local want=$1 message=$2 status lines
  shift 2
  "$@" 2>"$work/err"
  status=$?
  lines=$(wc -l <"$work/err")
  if [ "$status" != "$want" ] || [ "$lines" != 1 ] || [ "$(cat "$work/err")" != "$message" ]; then
    echo "FAIL: $message: status $status (want $want), $lines lines:"
    head -c 300 "$work/err"
    failed=1
  fi
}
# A runner that does not end within a minute has failed too.
run() { timeout 60 "$sim" --dir "$work" "$@"; }

expect 1 "tarvolin-sim: line 1: cannot read standard input: Is a directory" \
  eval 'run <"$work" >/dev/null'
expect 1 "tarvolin-sim: standard input is closed" eval 'run <&- >/dev/null'
expect 1 "tarvolin-sim: standard output is closed" eval 'echo dump | run >&-'
expect 1 "tarvolin-sim: cannot write standard output: No space left on device" \
  eval 'echo dump | run >/dev/full'
expect 2 "tarvolin-sim: --dir needs a folder name" eval 'timeout 60 "$sim" --dir "" </dev/null >/dev/null'
expect 2 "tarvolin-sim: line 2: unknown command '$forty...'" \
  eval 'printf "print Score\n%s\n" "$big" | run >/dev/null'
expect 2 "tarvolin-sim: line 1: tick takes a count from 0 to 100000000" \
  eval 'echo "tick 9223372036854775807" | run >/dev/null'
# A line of three million bytes is refused once it passes the longest a line may be.
expect 2 "tarvolin-sim: line 1: longer than 1048576 bytes" \
  eval 'head -c 3000000 /dev/zero | run >/dev/null'
[ "$failed" = 0 ] && echo "every failure reported"
exit "$failed"
