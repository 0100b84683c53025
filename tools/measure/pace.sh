#!/usr/bin/env bash
# The pace of play with the cores idle and under load: the autoplay pilot plays the real game
# window (tarvolin-autoplay --log) and the floor animates (tarvolin-floor --log), each for SECONDS
# on a virtual X display, one at a time, first on an idle machine and then with stress-ng beside
# them at normal priority (`--cpu 2`, or the arguments of -l). From the logs of their ticks,
# paints and key presses, leaving out the first second (start-up):
#
#   ticks/s    the ticks delivered in each whole second: lowest, highest, and each count with the
#              seconds that had it ("64x58 63x1 65x1")
#   ticks      the intervals between two ticks, in ms: p1, p50, p99 and the longest, with when it
#              began (seconds from the first tick; the pilot's report of each second, kept with
#              -k, tells what the game was doing); then "<12": how many intervals were shorter
#              than 12 ms although no key press came between their two ticks. Such an interval is
#              a tick run early or a catch-up after a late one: a jolt in the motion. A press may
#              pull its tick forward (the floor has none). In brackets, how many of them came
#              within four ticks after a tick so late that less than 12 ms were left to the next
#              one's regular time (an interval over 19.25 ms): the pace keeps its regular times,
#              and after a wake-up a period or more late runs up to three ticks at once
#   calm       p50 and p99 of the tick intervals away from key presses: 17 ticks or more after the
#              last one, when the lead a pulled tick took is all given back (the intervals while
#              it is are longer by TickPace::kLeadReturn), so this is the timer's own evenness
#   presses/s  the key presses the pilot made a second
#   frames     the paints of the playfield (the floor's window) a second, and the intervals
#              between them: p50, p99 and the longest, in ms
#   >50 ms     how many intervals between two ticks were longer than 50 ms, a stall a player
#              would see, and how many of those the sleepers shared (below)
#
# Beside each program a sleeper on each processor (tarvolin-sleeper, at the programs' priority)
# sleeps a millisecond at a time and notes when it woke more than 5 ms late. A stall that a
# sleeper's gap covers for at least half its length is the machine's (that processor was given to
# others, or, in a virtual machine, its host stopped the processor or the whole machine), not the
# program's. A line is marked STALL when a second had fewer than 63 ticks or a stall was not the
# machine's.
#
#   tools/measure/pace.sh [-s SECONDS] [-n RUNS] [-k DIR] [-l STRESS_ARGS] [-r PRIORITY] [-w]
#                         [BUILD [BUILD2]]          (defaults: 60 s, 1 run, -l "--cpu 2", build)
#
# -r PRIORITY runs Xvfb, the games, the floor and the sleepers at that real-time priority (SCHED_FIFO, through
# chrt; needs root or CAP_SYS_NICE), as a player might run a game, while the load, the session bus
# and the window manager stay at normal priority. -w starts a window manager (openbox) on the
# display, as on a desktop. With two builds both play in every block, one after the other, so a
# change is measured before and after under the same load. The floor comes from the first build,
# the sleeper from the first that has one.
# -k DIR keeps the logs and the programs' output there.
#
# What a program waited on in a stall: record the scheduler of the whole machine beside a run
# (`perf sched record -a -o perf.data -- sleep SECONDS`, as root) and read `perf sched timehist
# -i perf.data`. For the game's main thread (tarvolin-autopl) it gives each wait, the scheduling
# delay (ready, but given no processor) and the run that followed; the lines of the same
# processor around the stall show whether it ran anything else at all. A long wait is a program
# sleeping on something (the X server, the session bus, a lock); a long delay on a processor that
# logged nothing meanwhile is a processor that its virtual machine's host stopped. Needs Xvfb and stress-ng
# (TARVOLIN_SETUP_DESKTOP_TOOLS=1 tools/setup.sh). The load average is printed before each block:
# the figures are only as quiet as the machine was, so compare the programs within one run.
set -euo pipefail
# shellcheck source=tools/measure/session.sh
source "$(dirname "$0")/session.sh"

usage() {
  echo "usage: tools/measure/pace.sh [-s SECONDS] [-n RUNS] [-k DIR] [-l STRESS_ARGS] [-r PRIORITY] [-w] [BUILD [BUILD2]]" >&2
  exit 2
}
seconds=60 runs=1 keep='' stress_args='--cpu 2' priority='' wm=0
while getopts s:n:k:l:r:wh opt; do
  case $opt in
    s) seconds=$OPTARG ;;
    n) runs=$OPTARG ;;
    k) keep=$OPTARG ;;
    l) stress_args=$OPTARG ;;
    r) priority=$OPTARG ;;
    w) wm=1 ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -le 2 ] || usage
[ "$seconds" -ge 3 ] 2>/dev/null || { echo "$(basename "$0"): SECONDS must be 3 or more" >&2; exit 2; }

build_dirs "$@"
need Xvfb stress-ng taskset
built "${builds[0]}/tarvolin-floor" "${builds[@]/%//tarvolin-autoplay}"
# The sleeper from the first build that has one (an older build may not).
sleeper=''
for b in "${builds[@]}"; do
  [ -x "$b/tools/measure/tarvolin-sleeper" ] && { sleeper=$b/tools/measure/tarvolin-sleeper; break; }
done
[ -n "$sleeper" ] || built "${builds[0]}/tools/measure/tarvolin-sleeper"
# The programs measured, and the display they draw on, run at the real-time priority asked for.
if [ -n "$priority" ]; then
  need chrt
  chrt -f "$priority" true 2>/dev/null ||
    { echo "$(basename "$0"): cannot run at real-time priority $priority (root or CAP_SYS_NICE)" >&2; exit 1; }
  measured=(chrt -f "$priority")
fi
xvfb_start
[ "$wm" = 0 ] || window_manager

# pace LOG: the figures of one log, on one line; the sleepers' logs beside it are LOG's name with
# .sleeperN for .log.
pace() {
  awk '
    function pct(a, n, q) { return n ? a[int(q * (n - 1) + 0.5) + 1] : 0 }
    function sort(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    }
    # A press between two ticks marks the second tick as one the press may have pulled forward;
    # a tick 17 or more after the last press is calm.
    BEGIN { sincePress = 1e9; sinceLate = 1e9 }
    $1 == "press" { pressed = 1; sincePress = 0; pt[++npt] = $2 / 1e6 }
    $1 == "tick" {
      t[++nt] = $2 / 1e6; k[nt] = $3; byPress[nt] = pressed; pressed = 0; calm[nt] = ++sincePress > 16
    }
    $1 == "paint" { p[++np] = $2 / 1e6 }
    $1 == "gap" { sa[++ns] = $2 / 1e6; sb[ns] = $3 / 1e6 }
    END {
      if (nt < 2) { print "no ticks logged"; exit 1 }
      from = t[1] + 1000
      whole = int((t[nt] - from) / 1000)
      for (i = 1; i <= nt; i++) {
        if (t[i] < from) continue
        s = int((t[i] - from) / 1000)
        if (s < whole) perSecond[s]++
        if (i > 1 && t[i - 1] >= from && k[i] == k[i - 1] + 1) {
          d = t[i] - t[i - 1]
          ti[++nti] = d
          if (d > gap) { gap = d; gapAt = (t[i - 1] - t[1]) / 1000 }
          if (d > 50) {
            stalls++
            for (j = 1; j <= ns; j++) {
              shared = (sb[j] < t[i] ? sb[j] : t[i]) - (sa[j] > t[i - 1] ? sa[j] : t[i - 1])
              if (shared >= d / 2) { machine++; break }
            }
          }
          sinceLate = d > 19.25 ? 0 : sinceLate + 1
          if (d < 12 && !byPress[i]) { early++; if (sinceLate <= 4) catchUp++ }
          if (calm[i]) tc[++ntc] = d
        }
      }
      lo = 1e9; hi = 0
      for (s = 0; s < whole; s++) {
        c = perSecond[s] + 0; seen[c]++
        if (c < lo) lo = c; if (c > hi) hi = c
        if (c < 63) short++
      }
      counts = ""
      for (c = hi; c >= lo; c--) if (seen[c]) counts = counts sprintf(" %dx%d", c, seen[c])
      for (i = 1; i <= npt; i++) if (pt[i] >= from && pt[i] < from + whole * 1000) presses++
      n = 0; frames = 0
      for (i = 1; i <= np; i++) {
        if (p[i] < from || p[i] >= from + whole * 1000) continue
        frames++
        if (last) iv[++n] = p[i] - last
        last = p[i]
      }
      sort(iv, n)
      sort(ti, nti)
      sort(tc, ntc)
      printf "%3d s  ticks/s %2d-%2d (%s)  ticks %5.2f / %5.2f / %5.2f / %6.2f ms at %5.1f s  <12 %3d (%d)  calm %5.2f / %5.2f  presses/s %4.1f  frames/s %5.1f  %5.2f / %5.2f / %6.2f ms  >50 ms %d (machine %d)%s\n",
        whole, lo, hi, substr(counts, 2), pct(ti, nti, .01), pct(ti, nti, .5), pct(ti, nti, .99),
        gap, gapAt, early, catchUp, pct(tc, ntc, .5), pct(tc, ntc, .99), presses / whole, frames / whole,
        pct(iv, n, .5), pct(iv, n, .99), iv[n], stalls, machine,
        (short || stalls > machine) ? "  STALL" : ""
    }' "$1" "${1%.log}".sleeper*
}

# The programs' output goes beside their logs: the pilot reports each second its level and games.
run_pilot() { # run_pilot BUILD LOG
  mkdir -p "$work/pilot"
  rm -f "$work/pilot"/Tarvolin-*.txt
  (cd "$work/pilot" && exec "${measured[@]}" "$1/tarvolin-autoplay" \
    --seconds "$seconds" --report 1 --log "$2") >"${2%.log}.out" 2>&1
}
run_floor() { # run_floor LOG
  "${measured[@]}" "${builds[0]}/tarvolin-floor" --seconds "$seconds" --log "$1" \
    >"${1%.log}.out" 2>&1
}
# beside LOG COMMAND...: runs the command with a sleeper on each processor beside it, their logs
# beside LOG.
beside() {
  local log=$1 cpu naps=()
  shift
  for ((cpu = 0; cpu < $(nproc); cpu++)); do
    taskset -c "$cpu" "${measured[@]}" "$sleeper" --seconds $((seconds + 5)) \
      --log "${log%.log}.sleeper$cpu" &
    naps+=($!)
    pids+=($!)
  done
  "$@"
  kill "${naps[@]}" 2>/dev/null || true
  wait "${naps[@]}" 2>/dev/null || true
}

stress=
stop_load() {
  [ -n "$stress" ] || return 0
  kill "$stress" 2>/dev/null || true
  wait "$stress" 2>/dev/null || true
  stress=
}

echo "display $DISPLAY, $runs run(s) of $seconds s for each program, idle and with stress-ng $stress_args"
[ -z "$priority" ] || echo "Xvfb and the programs at real-time priority $priority (SCHED_FIFO)"
[ "$wm" = 0 ] || echo "window manager: openbox"
for i in "${!builds[@]}"; do echo "build $((i + 1)): ${builds[i]}"; done
echo "figures: seconds; ticks a second; tick intervals p1 / p50 / p99 / longest and when it began;"
echo "         intervals under 12 ms with no press (after a late tick); calm tick intervals p50 / p99;"
echo "         presses a second;"
echo "         frames a second; frame intervals p50 / p99 / longest; stalls (the machine's)"
for ((run = 1; run <= runs; run++)); do
  for load in idle loaded; do
    echo "-- run $run, $load: load average $(cut -d' ' -f1-3 /proc/loadavg)"
    if [ "$load" = loaded ]; then
      # shellcheck disable=SC2086 # the arguments are words for stress-ng
      stress-ng $stress_args --quiet &
      stress=$!
      pids+=("$stress")
      sleep 2
    fi
    for i in "${!builds[@]}"; do
      name=game$([ ${#builds[@]} -eq 1 ] || echo $((i + 1)))
      log=$work/$name-$load-$run.log
      beside "$log" run_pilot "${builds[i]}" "$log"
      printf '%-6s %-6s %s\n' "$name" "$load" "$(pace "$log")"
    done
    log=$work/floor-$load-$run.log
    beside "$log" run_floor "$log"
    printf '%-6s %-6s %s\n' floor "$load" "$(pace "$log")"
    stop_load
  done
done
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$work"/*.log "$work"/*.out "$work"/*.sleeper* "$keep"/
fi
