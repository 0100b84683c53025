#!/usr/bin/env bash
# The pace of play with the cores idle and with both cores busy: the autoplay pilot plays the
# real game window (tarvolin-autoplay --log) and the floor animates (tarvolin-floor --log), each
# for SECONDS on a virtual X display, one at a time, first on an idle machine and then with
# `stress-ng --cpu 2` at normal priority beside them. From the logs of their ticks and paints,
# leaving out the first second (start-up):
#
#   ticks/s    the ticks delivered in each whole second: lowest, highest, and each count with the
#              seconds that had it ("64x58 63x1 65x1")
#   gap        the longest time between two ticks, in ms, and when it began (seconds from the first
#              tick; the pilot's report of each second, kept with -k, tells what the game was doing)
#   frames/s   the paints of the playfield (the floor's window), and the intervals between them:
#              p50, p99 and the longest, in ms
#
# A line is marked STALL when a second had fewer than 63 ticks or two ticks lay more than 50 ms
# apart: a stall a player would see.
#
#   tools/measure/pace.sh [-s SECONDS] [-n RUNS] [-k DIR] [BUILD [BUILD2]]
#                         (defaults: 60 s, 1 run, build)
#
# With two builds both play in every block, one after the other. The floor comes from the first
# build. -k DIR keeps the logs and the programs' output there. Needs Xvfb and stress-ng (TARVOLIN_SETUP_DESKTOP_TOOLS=1 tools/setup.sh). The load
# average is printed before each block: the figures are only as quiet as the machine was.
set -euo pipefail
# shellcheck source=tools/measure/session.sh
source "$(dirname "$0")/session.sh"

usage() {
  echo "usage: tools/measure/pace.sh [-s SECONDS] [-n RUNS] [-k DIR] [BUILD [BUILD2]]" >&2
  exit 2
}
seconds=60 runs=1 keep=
while getopts s:n:k:h opt; do
  case $opt in
    s) seconds=$OPTARG ;;
    n) runs=$OPTARG ;;
    k) keep=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[ $# -le 2 ] || usage
[ "$seconds" -ge 3 ] 2>/dev/null || { echo "$(basename "$0"): SECONDS must be 3 or more" >&2; exit 2; }

build_dirs "$@"
need Xvfb stress-ng
built "${builds[0]}/tarvolin-floor" "${builds[@]/%//tarvolin-autoplay}"
xvfb_start

# pace LOG: the figures of one log, on one line.
pace() {
  awk '
    function pct(a, n, q) { return n ? a[int(q * (n - 1) + 0.5) + 1] : 0 }
    function sort(a, n,   i, j, t) {
      for (i = 2; i <= n; i++) { t = a[i]; for (j = i - 1; j >= 1 && a[j] > t; j--) a[j + 1] = a[j]; a[j + 1] = t }
    }
    $1 == "tick" { t[++nt] = $2 / 1e6; k[nt] = $3 }
    $1 == "paint" { p[++np] = $2 / 1e6 }
    END {
      if (nt < 2) { print "no ticks logged"; exit 1 }
      from = t[1] + 1000
      whole = int((t[nt] - from) / 1000)
      for (i = 1; i <= nt; i++) {
        if (t[i] < from) continue
        s = int((t[i] - from) / 1000)
        if (s < whole) perSecond[s]++
        if (i > 1 && t[i - 1] >= from && k[i] == k[i - 1] + 1 && t[i] - t[i - 1] > gap) {
          gap = t[i] - t[i - 1]; gapAt = (t[i - 1] - t[1]) / 1000 }
      }
      lo = 1e9; hi = 0
      for (s = 0; s < whole; s++) {
        c = perSecond[s] + 0; seen[c]++
        if (c < lo) lo = c; if (c > hi) hi = c
        if (c < 63) short++
      }
      counts = ""
      for (c = hi; c >= lo; c--) if (seen[c]) counts = counts sprintf(" %dx%d", c, seen[c])
      n = 0; frames = 0
      for (i = 1; i <= np; i++) {
        if (p[i] < from || p[i] >= from + whole * 1000) continue
        frames++
        if (last) iv[++n] = p[i] - last
        last = p[i]
      }
      sort(iv, n)
      printf "%3d s  ticks/s %2d-%2d (%s)  gap %5.1f ms at %4.1f s  frames/s %5.1f  intervals %4.1f / %4.1f / %5.1f ms%s\n",
        whole, lo, hi, substr(counts, 2), gap, gapAt, frames / whole, pct(iv, n, .5), pct(iv, n, .99), iv[n],
        (short || gap > 50) ? "  STALL" : ""
    }' "$1"
}

# The programs' output goes beside their logs: the pilot reports each second its level and games.
run_pilot() { # run_pilot BUILD LOG
  mkdir -p "$work/pilot"
  rm -f "$work/pilot"/Tarvolin-*.txt
  (cd "$work/pilot" && exec "$1/tarvolin-autoplay" --seconds "$seconds" --report 1 --log "$2") \
    >"${2%.log}.out" 2>&1
}
run_floor() { # run_floor LOG
  "${builds[0]}/tarvolin-floor" --seconds "$seconds" --log "$1" >"${1%.log}.out" 2>&1
}

stress=
stop_load() {
  [ -n "$stress" ] || return 0
  kill "$stress" 2>/dev/null || true
  wait "$stress" 2>/dev/null || true
  stress=
}

echo "display $DISPLAY, $runs run(s) of $seconds s for each program, idle and with stress-ng --cpu 2"
for i in "${!builds[@]}"; do echo "build $((i + 1)): ${builds[i]}"; done
printf '%-8s %-6s %s\n' program load figures
for ((run = 1; run <= runs; run++)); do
  for load in idle cpu2; do
    echo "-- run $run, $load: load average $(cut -d' ' -f1-3 /proc/loadavg)"
    if [ "$load" = cpu2 ]; then
      stress-ng --cpu 2 --quiet &
      stress=$!
      pids+=("$stress")
      sleep 2
    fi
    for i in "${!builds[@]}"; do
      name=game$([ ${#builds[@]} -eq 1 ] || echo $((i + 1)))
      log=$work/$name-$load-$run.log
      run_pilot "${builds[i]}" "$log"
      printf '%-8s %-6s %s\n' "$name" "$load" "$(pace "$log")"
    done
    log=$work/floor-$load-$run.log
    run_floor "$log"
    printf '%-8s %-6s %s\n' floor "$load" "$(pace "$log")"
    stop_load
  done
done
if [ -n "$keep" ]; then
  mkdir -p "$keep"
  cp "$work"/*.log "$work"/*.out "$keep"/
fi
