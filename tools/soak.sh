#!/usr/bin/env bash
# A long run of the real game window: the autoplay pilot (tarvolin-autoplay) plays on a virtual
# X display, game after game, while this script samples the process once a minute. It prints
# per minute the resident memory (VmRSS), the CPU share of one core over that minute, and the
# ticks the game timer delivered with their rate; then a summary, and fails when the memory at
# the end lies more than 1 MB above the value after the first minute, or the tick rate strays
# from 64 a second by more than one tick in any minute.
#
#   tools/soak.sh [BUILD_DIR [MINUTES]]      (defaults: build, 5; an hour: 60)
#
# Needs Xvfb (TARVOLIN_SETUP_DESKTOP_TOOLS=1 tools/setup.sh installs it).
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
minutes=${2:-5}
interval=${SOAK_INTERVAL:-60} # seconds between samples
hz=$(getconf CLK_TCK)

command -v Xvfb >/dev/null || { echo "soak.sh: Xvfb is missing" >&2; exit 1; }
[ -x "$build/tarvolin-autoplay" ] || { echo "soak.sh: no $build/tarvolin-autoplay" >&2; exit 1; }

# shellcheck source=tools/xvfb_session.sh
source "$root/tools/xvfb_session.sh"
xvfb_start

span=$((minutes * interval))
(cd "$work" && exec "$build/tarvolin-autoplay" --seconds $((span + 5)) --report "$interval" \
  --dir "$work") 2>"$work/pilot.log" &
pilot=$!
pids+=($pilot)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kb() { awk '$1 == "VmRSS:" {print $2}' "/proc/$1/status"; }

printf '%6s %10s %8s %8s %9s\n' minute rss_kB cpu_% ticks ticks/s
c0=$(cpu_ticks "$pilot")
t0=$(date +%s%N)
first_rss=
rows=()
reports() { grep -c '^report:' "$work/pilot.log" || true; }
for ((m = 1; m <= minutes; m++)); do
  # Each sample follows the pilot's own report of the same span.
  while [ "$(reports)" -lt "$m" ]; do
    kill -0 "$pilot" 2>/dev/null || { echo "soak.sh: the pilot ended early" >&2; exit 1; }
    sleep 0.2
  done
  c1=$(cpu_ticks "$pilot")
  t1=$(date +%s%N)
  rss=$(rss_kb "$pilot")
  # The pilot's own report of the same minute: ticks delivered and their rate.
  report=$(grep '^report:' "$work/pilot.log" | sed -n "${m}p")
  ticks=$(sed -E 's/.*ticks=([0-9]+).*/\1/' <<<"$report")
  rate=$(sed -E 's/.*rate=([0-9.]+).*/\1/' <<<"$report")
  cpu=$(awk -v c=$((c1 - c0)) -v hz="$hz" -v ns=$((t1 - t0)) \
    'BEGIN { printf "%.2f", 100 * c / hz / (ns / 1e9) }')
  printf '%6d %10d %8s %8s %9s\n' "$m" "$rss" "$cpu" "${ticks:-?}" "${rate:-?}"
  rows+=("$m $rss $cpu ${ticks:-0} ${rate:-0}")
  [ -n "$first_rss" ] || first_rss=$rss
  c0=$c1
  t0=$t1
done
last_rss=$rss
wait "$pilot" || true
echo "games lost: $(grep -c '^\[TARVOLIN!!!\] Game Over' "$work/pilot.log" || true)"

printf '%s\n' "${rows[@]}" | awk -v first="$first_rss" -v last="$last_rss" '
  { cpu[NR] = $3; rate[NR] = $5 }
  END {
    lo = hi = cpu[1]; rlo = rhi = rate[1]
    for (i = 2; i <= NR; i++) {
      if (cpu[i] < lo) lo = cpu[i]; if (cpu[i] > hi) hi = cpu[i]
      if (rate[i] < rlo) rlo = rate[i]; if (rate[i] > rhi) rhi = rate[i]
    }
    growth = last - first
    printf "memory: %d kB after the first minute, %d kB at the end (%+d kB)\n", first, last, growth
    printf "cpu: %.2f%% to %.2f%% of one core per minute\n", lo, hi
    printf "tick rate: %.2f to %.2f per second\n", rlo, rhi
    bad = 0
    if (growth > 1024) { print "FAIL: memory grew by more than 1 MB"; bad = 1 }
    if (rlo < 63 || rhi > 65) { print "FAIL: the tick rate strayed from 64 a second"; bad = 1 }
    if (!bad) print "PASS"
    exit bad
  }'
