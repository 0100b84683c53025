#!/usr/bin/env bash
# A long run of the real game window: the autoplay pilot (tarvolin-autoplay) plays on a virtual
# X display, game after game, while this script samples the process once a minute. It prints
# per minute the resident memory (VmRSS), the CPU share of one core over that minute, and the
# ticks the game timer delivered with their rate; then a summary, and fails when the memory at
# the end lies more than 1 MB above the value after the first minute, or the tick rate strays
# from 64 a second by more than one tick in any minute.
#
#   tools/measure/soak.sh [-l] [BUILD_DIR [MINUTES]]      (defaults: build, 5; an hour: 60)
#
# -l keeps both cores busy meanwhile (`stress-ng --cpu 2` at normal priority), as a desktop
# busy with other work would: the pace must hold all the same. Needs Xvfb, and stress-ng for -l
# (TARVOLIN_SETUP_DESKTOP_TOOLS=1 tools/setup.sh installs them).
#
# A sanitizer build (`tools/measure/soak.sh build-sanitize 5`, after `make test` or a build with
# TARVOLIN_SANITIZE) runs with the options its configuration wrote (BUILD_DIR/sanitizer.env), and
# fails on any report of AddressSanitizer, LeakSanitizer (at the pilot's end) or
# UndefinedBehaviorSanitizer, which it prints. Its memory is shown but not judged: the sanitizer
# holds freed memory back for a long while to catch late uses of it.
set -euo pipefail
# shellcheck source=tools/measure/session.sh
source "$(dirname "$0")/session.sh"

load=0
while getopts lh opt; do
  case $opt in
    l) load=1 ;;
    *) echo "usage: tools/measure/soak.sh [-l] [BUILD_DIR [MINUTES]]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

build_dirs "${1:-}"
build=${builds[0]}
minutes=${2:-5}
interval=${SOAK_INTERVAL:-60} # seconds between samples
[ "$minutes" -ge 1 ] 2>/dev/null || { echo "$(basename "$0"): MINUTES must be a whole number from 1" >&2; exit 2; }

sanitized=0
if [ -f "$build/sanitizer.env" ]; then
  sanitized=1
  # shellcheck source=/dev/null
  source "$build/sanitizer.env"
fi

need Xvfb
[ "$load" = 0 ] || need stress-ng
built "$build/tarvolin-autoplay"
xvfb_start
if [ "$load" = 1 ]; then
  stress-ng --cpu 2 --quiet &
  pids+=($!)
  echo "load: stress-ng --cpu 2"
fi

span=$((minutes * interval))
# The pilot keeps its high-score files in the folder it runs in, the scratch folder.
(cd "$work" && exec "$build/tarvolin-autoplay" --seconds $((span + 5)) --report "$interval") \
  2>"$work/pilot.log" &
pilot=$!
pids+=($pilot)

rss_kb() { awk '$1 == "VmRSS:" {print $2}' "/proc/$1/status"; }
# The sanitizers' reports in the pilot's log, each from its first line on.
reports_found() {
  grep -nE -A 30 '^==[0-9]+==ERROR: |runtime error: ' "$work/pilot.log"
}

printf '%6s %10s %8s %8s %9s\n' minute rss_kB cpu_% ticks ticks/s
c0=$(cpu_ticks "$pilot")
t0=$(date +%s%N)
rows=()
reports() { grep -c '^report:' "$work/pilot.log" || true; }
for ((m = 1; m <= minutes; m++)); do
  # Each sample follows the pilot's own report of the same span.
  while [ "$(reports)" -lt "$m" ]; do
    if ! kill -0 "$pilot" 2>/dev/null; then
      echo "$(basename "$0"): the pilot ended early" >&2
      reports_found >&2 || true
      exit 1
    fi
    sleep 0.2
  done
  c1=$(cpu_ticks "$pilot")
  t1=$(date +%s%N)
  rss=$(rss_kb "$pilot")
  # The pilot's own report of the same minute: ticks delivered and their rate.
  report=$(grep '^report:' "$work/pilot.log" | sed -n "${m}p")
  ticks=$(sed -E 's/.*ticks=([0-9]+).*/\1/' <<<"$report")
  rate=$(sed -E 's/.*rate=([0-9.]+).*/\1/' <<<"$report")
  cpu=$(cpu_percent $((c1 - c0)) $((t1 - t0)))
  printf '%6d %10d %8s %8s %9s\n' "$m" "$rss" "$cpu" "${ticks:-?}" "${rate:-?}"
  rows+=("$m $rss $cpu ${ticks:-0} ${rate:-0}")
  c0=$c1
  t0=$t1
done
pilot_status=0
wait "$pilot" || pilot_status=$?
echo "games lost: $(grep -c '^\[TARVOLIN!!!\] Game Over' "$work/pilot.log" || true)"
san_bad=0
if [ "$sanitized" = 1 ]; then
  if reports_found; then
    echo "FAIL: the sanitizers reported (above)"
    san_bad=1
  elif [ "$pilot_status" != 0 ]; then
    echo "FAIL: the pilot ended with status $pilot_status"
    san_bad=1
  else
    echo "sanitizers: no report from AddressSanitizer, LeakSanitizer or UndefinedBehaviorSanitizer"
  fi
fi

printf '%s\n' "${rows[@]}" | awk -v sanitized="$sanitized" -v san_bad="$san_bad" '
  { rss[NR] = $2; cpu[NR] = $3; rate[NR] = $5 }
  END {
    first = rss[1]; last = rss[NR]
    lo = hi = cpu[1]; rlo = rhi = rate[1]
    for (i = 2; i <= NR; i++) {
      if (cpu[i] < lo) lo = cpu[i]; if (cpu[i] > hi) hi = cpu[i]
      if (rate[i] < rlo) rlo = rate[i]; if (rate[i] > rhi) rhi = rate[i]
    }
    growth = last - first
    printf "memory: %d kB after the first minute, %d kB at the end (%+d kB)\n", first, last, growth
    printf "cpu: %.2f%% to %.2f%% of one core per minute\n", lo, hi
    printf "tick rate: %.2f to %.2f per second\n", rlo, rhi
    bad = san_bad
    if (sanitized) print "memory: not judged in a sanitizer build"
    else if (growth > 1024) { print "FAIL: memory grew by more than 1 MB"; bad = 1 }
    if (rlo < 63 || rhi > 65) { print "FAIL: the tick rate strayed from 64 a second"; bad = 1 }
    if (!bad) print "PASS"
    exit bad
  }'
